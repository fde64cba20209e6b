/*
 * Turns a seed into a script for ScriptedInput: a click at 0.5 s, then axis moves and button
 * presses at random gaps up to the given length. The other two functions work on a live world: one
 * lists button paths to pass in, the other hides result panels.
 */
#include "app/RandomPlay.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "app/ScriptedInput.h"
#include "platform/core/World.h"
#include "platform/ui/UiButton.h"

namespace ws {

std::string RandomPlayScript(unsigned seed, double seconds, const std::vector<std::string>& buttons,
                             const std::filesystem::path& contentRoot) {
    std::mt19937 rng(seed);
    std::vector<std::string> names;
    for (auto& a : ScriptedInput::AxesOf(contentRoot))
        if (a.rfind("Mouse", 0) != 0) names.push_back(a);
    std::ostringstream s;
    // Paths and names are quoted: some hold spaces ("Camera X").
    s << "0.5 click \"Canvas/Mission/Close\"\n";
    // value yields -1, 0 or 1, so an axis is pushed fully or let go. The draws share rng: adding
    // or reordering one changes the script a seed gives.
    std::uniform_real_distribution<double> gap(0.2, 3.0);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(names.size()) - 1), value(-1, 1);
    // press gives 0 about once in 20 draws, which makes the line a click. The max keeps button's
    // range valid without buttons.
    std::uniform_int_distribution<int> press(0, 19), button(0, std::max(0, static_cast<int>(buttons.size()) - 1));
    for (double t = 1; t < seconds; t += gap(rng)) {
        if (!buttons.empty() && press(rng) == 0) s << t << " click \"" << buttons[static_cast<size_t>(button(rng))] << "\"\n";
        else s << t << " axis \"" << names[static_cast<size_t>(pick(rng))] << "\" " << value(rng) << "\n";
    }
    return s.str();
}

void RandomPlayPutResultsAway(World& world) {
    for (const char* path : {"Canvas/LevelComplete", "Canvas/GameOver"})
        if (SceneNode* n = world.Find(path)) n->SetActive(false);
}

std::vector<std::string> RandomPlayButtons(const World& world, int level) {
    std::vector<std::string> out;
    if (world.FindIncludingInactive("Canvas/GamePlayPanel/ResetVehicle")) out.push_back("Canvas/GamePlayPanel/ResetVehicle");
    if (SceneNode* panels = world.FindIncludingInactive("Levels/Level" + std::to_string(level) + "/Panels"))
        for (UiButton* b : panels->GetComponentsInChildren<UiButton>(true)) out.push_back(b->node().Path());
    return out;
}

}  // namespace ws
