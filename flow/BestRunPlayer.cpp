/*
 * Turns a run's text into a list of timed events, then replays them into an input source as the
 * world's clock passes each one. Parse comes before Start, as it fills the list that playback
 * walks through. Start adds the player to the world as a frame hook; from then on BeginFrame feeds
 * in the events that are due and AfterUpdate imposes the chosen speed on the time scale. Stop,
 * which the destructor also calls, takes the hook away.
 */
#include "flow/BestRunPlayer.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/ui/UiButton.h"

namespace ws {

namespace {
// Words of a line; "..." keeps spaces; # outside quotes ends it.
bool Split(const std::string& line, std::vector<std::string>& out) {
    for (size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        if (c == '#') break;
        if (c == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            out.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // An unquoted word runs to the next blank, so a # or a quote inside it, as in a#b, stays
        // part of it.
        const size_t end = line.find_first_of(" \t\r", i);
        out.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end == std::string::npos ? line.size() : end;
    }
    return true;
}

bool Number(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be used up: 1.5x fails, and so do an empty word and inf.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}
}  // namespace

BestRunPlayer::~BestRunPlayer() { Stop(); }

bool BestRunPlayer::Parse(const std::string& lines, std::string* error) {
    events_.clear();
    next_ = 0;
    std::istringstream in(lines);
    std::string line;
    double last = 0;
    for (int n = 1; std::getline(in, line); ++n) {
        std::vector<std::string> w;
        auto fail = [&](const char* why) {
            if (error) *error = fmt::format("line {}: {}", n, why);
            return false;
        };
        if (!Split(line, w)) return fail("a quote is not closed");
        if (w.empty()) continue;
        Event e;
        double v = 0;
        if (w.size() != 3 && w.size() != 4) return fail("not TIME VERB ARGS");
        // Equal times are allowed, a step back or a time below 0 is not; BeginFrame stops at the
        // first event not yet due and relies on this order.
        if (!Number(w[0], e.time) || e.time < last) return fail("the time is not a number in order");
        last = e.time;
        const std::string& verb = w[1];
        e.name = w[2];
        if (verb == "axis" && w.size() == 4 && Number(w[3], v) && std::fabs(v) <= 1) {
            e.verb = Verb::Axis;
            e.value = static_cast<float>(v);
        } else if ((verb == "key" || verb == "pointer") && w.size() == 4 && (w[3] == "down" || w[3] == "up")) {
            e.verb = verb == "key" ? Verb::Key : Verb::Pointer;
            e.on = w[3] == "down";
            if (e.verb == Verb::Key && !(Number(w[2], v) && v >= 0 && v < 100000)) return fail("not a key code");
            e.code = static_cast<int>(v);
        } else if (verb == "press" && w.size() == 3 && Number(w[2], v) && v >= 0 && v < 100000) {
            e.verb = Verb::Press;
            e.code = static_cast<int>(v);
        } else {
            return fail("not a line a best run plays (axis, key, press, pointer)");
        }
        events_.push_back(std::move(e));
    }
    return true;
}

void BestRunPlayer::Start(World& world, double start) {
    Stop();
    world_ = &world;
    start_ = start;
    next_ = 0;
    world.input().Source(kSource).ClearAxes();
    world.input().SetOnlySource(kSource);
    world.AddHook(this);
}

void BestRunPlayer::Stop() {
    // WorldDestroyed clears world_, so a later Stop or the destructor touches no dead world.
    if (!world_) return;
    world_->RemoveHook(this);
    world_->input().SetOnlySource("");
    if (heldStill_) world_->time().timeScale = 1;
    heldStill_ = false;
    world_ = nullptr;
}

// Speeds snap to three steps: 0.5 and 1.5 both become 1.
void BestRunPlayer::SetSpeed(float speed) { speed_ = speed <= 0 ? 0 : (speed >= 2 ? 2 : 1); }

std::string BestRunPlayer::Label() const {
    if (speed_ == 0) return "Best run paused";
    return speed_ == 2 ? "Best run 2x" : "Best run 1x";
}

void BestRunPlayer::BeginFrame(World& world) {
    InputSource& src = world.input().Source(kSource);
    // A press lasts one frame: its key goes up here, before the new events, so another press now
    // due can put it down again.
    for (int k : releaseNext_) src.SetKey(k, false);
    releaseNext_.clear();
    // With start_ at 10 and the clock at 12.5, events up to 2.5 play; the tiny addition keeps
    // rounding in the subtraction from delaying one by a frame.
    const double now = world.time().time - start_ + 1e-9;
    while (next_ < events_.size() && events_[next_].time <= now) {
        const Event& e = events_[next_++];
        switch (e.verb) {
            case Verb::Axis: src.SetAxis(e.name, e.value); break;
            case Verb::Key: src.SetKey(e.code, e.on); break;
            case Verb::Press:
                src.SetKey(e.code, true);
                releaseNext_.push_back(e.code);
                break;
            case Verb::Pointer: {
                SceneNode* node = world.FindIncludingInactive(e.name);
                UiButton* b = node ? node->GetComponent<UiButton>() : nullptr;
                if (b && e.on) b->PointerDown();
                else if (b) b->PointerUp(true);
                break;
            }
        }
    }
}

// The chosen speed holds unless the level itself stands still (a briefing or the pause panel).
void BestRunPlayer::AfterUpdate(World& world) {
    float& scale = world.time().timeScale;
    if (speed_ == 0) {
        // Set only if the level was still moving, so that ending the pause does not also end a
        // standstill of the level's own.
        if (scale != 0) heldStill_ = true;
        if (heldStill_) scale = 0;
        return;
    }
    // Playback's own pause left the scale at 0, which the test for a moving level below would not
    // restore.
    if (heldStill_) {
        heldStill_ = false;
        scale = speed_;
    } else if (scale > 0 && scale != speed_) {
        scale = speed_;
    }
}

}  // namespace ws
