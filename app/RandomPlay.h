#pragma once
// Random play, as a careless player would play a level: the briefing closed first (behind it the level
// stands still), then every axis the input maps know moved now and then, and now and then a press of
// one of the level's own buttons (its panels and the vehicle reset), for the whole run. The soak test
// and the put-back benchmark play the same scripts.
#include <filesystem>
#include <string>
#include <vector>

namespace ws {

class World;

// A script in the scripted-input format, the same for the same seed.
std::string RandomPlayScript(unsigned seed, double seconds, const std::vector<std::string>& buttons,
                             const std::filesystem::path& contentRoot);
// The level stands still behind its results: random play goes on in the finished level (its script
// names the level's own nodes, which the next level's loading would take away for a while), so the
// results and game-over panels are put away.
void RandomPlayPutResultsAway(World& world);
// The buttons a player of level `level` presses besides the axes: its own panels' and the vehicle reset.
std::vector<std::string> RandomPlayButtons(const World& world, int level);

}  // namespace ws
