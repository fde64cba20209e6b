// Covers: under an ad, the turn-your-phone notice or a full-screen panel the level stands still, and
// what the game had set runs again when the last cover goes.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/UiModal.h"
#include "tests/TestUtil.h"

using namespace ws;
using wstest::kFrame;

namespace {

class Clockwork : public Component {
public:
    int steps = 0;
    bool gameWaitOver = false, realWaitOver = false;
    void OnPhysicsStep() override { ++steps; }
    void OnStart() override {
        StartRoutine(GameWait());
        StartRoutine(RealWait());
    }
    TimedRoutine GameWait() {
        co_await WaitSeconds(1);
        gameWaitOver = true;
    }
    TimedRoutine RealWait() {
        co_await WaitRealSeconds(1);
        realWaitOver = true;
    }
};

}  // namespace

TEST(Covers, UnderACoverNothingOfTheLevelMovesAndTheGamesOwnScaleComesBack) {
    World w;
    auto& c = w.CreateNode("Level").AddComponent<Clockwork>();
    w.time().timeScale = 0.5f;  // what the game (say, the slow-motion key) had set
    w.Frame(kFrame);
    Covers& covers = w.services().covers();
    int ad = 0, notice = 0;
    covers.Raise(&ad, "ad");
    covers.Raise(&ad, "ad");  // once per owner
    covers.Raise(&notice, "notice");
    EXPECT_EQ(covers.names(), (std::vector<std::string>{"ad", "notice"}));
    const double before = w.time().time;
    const int stepsBefore = c.steps;
    w.RunSeconds(2, kFrame);
    EXPECT_EQ(w.time().time, before);
    EXPECT_EQ(c.steps, stepsBefore) << "no physics step under a cover";
    EXPECT_FALSE(c.gameWaitOver);
    EXPECT_TRUE(c.realWaitOver) << "real time goes on";
    EXPECT_TRUE(w.services().audioPaused());
    EXPECT_TRUE(w.time().covered);
    EXPECT_EQ(w.time().timeScale, 0.5f) << "a cover leaves the game's scale alone";

    covers.Lower(&ad);
    w.RunSeconds(1, kFrame);
    EXPECT_EQ(w.time().time, before) << "one cover is still up";
    covers.Lower(&notice);
    covers.Lower(&notice);  // lowering what is not up does nothing
    EXPECT_FALSE(w.services().audioPaused());
    w.RunSeconds(2.1f, kFrame);
    EXPECT_NEAR(w.time().time - before, 1.05, 0.01) << "on at the game's own half speed";
    EXPECT_TRUE(c.gameWaitOver);
    EXPECT_GT(c.steps, stepsBefore);

    // The game's own audio pause is its own: a cover going does not lift it.
    w.services().SetAudioPaused(true);
    covers.Raise(&ad, "ad");
    covers.Lower(&ad);
    EXPECT_TRUE(w.services().audioPaused());
}

TEST(Covers, AFullScreenPanelIsACoverWhileItIsShown) {
    World w;
    auto& panel = w.CreateNode("Canvas").AddComponent<UiModal>();
    w.Frame(kFrame);
    Covers& covers = w.services().covers();
    EXPECT_EQ(covers.names(), std::vector<std::string>{"panel Canvas"});
    panel.node().SetActive(false);
    EXPECT_FALSE(covers.up());
    panel.node().SetActive(true);
    EXPECT_TRUE(covers.up());
    panel.SetEnabled(false);
    EXPECT_FALSE(covers.up());
    panel.SetEnabled(true);
    w.Destroy(panel.node());
    w.Frame(kFrame);
    EXPECT_FALSE(covers.up()) << "a destroyed panel takes its cover with it";

    // A panel over a menu may be no cover: the menu's music goes on while its settings are open.
    auto& menuPanel = w.CreateNode("MenuSettings").AddComponent<UiModal>();
    menuPanel.node().SetActive(false);
    menuPanel.cover = false;
    menuPanel.node().SetActive(true);
    w.Frame(kFrame);
    EXPECT_FALSE(covers.up());
    EXPECT_FALSE(w.services().audioPaused());
}
