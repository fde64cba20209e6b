/*
 * Runs the first stage as a timed routine on the node whose children are the road workers. It
 * changes the props and worker animations after fixed waits, fades to black, then switches on the
 * second stage's node and switches off its own.
 */
#include "cutscenes/Level3CutScene.h"

#include "cutscenes/Fader.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/scene/AnimationDriver.h"
#include "platform/ui/UiGroup.h"

namespace ws {

namespace {
void HideHud() { GameManager::Current().hudGroup->SetAlpha(0); }
}  // namespace

void Level3CutScene::OnStart() {
    sahiJaga->SetActive(false);
    StartRoutine(Cutscene());
    HideHud();
}

TimedRoutine Level3CutScene::Cutscene() {
    // The second stage holds its own from the moment it is switched on, before this one ends.
    SkippableScene skippable(world());
    HideHud();
    co_await WaitSeconds(2.0f);
    cracker->SetActive(true);
    TootiJaga->SetActive(false);
    paticle->SetActive(false);
    // The workers are found by position: they must be the first four children of this node.
    // Another child placed before them would be taken for a worker, and with fewer than four the
    // routine stops with an error that names the missing index.
    for (int i = 0; i < 4; ++i) {
        if (i >= node().childCount()) throw MissingReference("road worker " + std::to_string(i) + " (child of " + node().name() + ")");
        node().child(i)->RequireComponent<AnimationDriver>("AnimationDriver").SetBool("isIdle", true);
    }
    co_await WaitSeconds(1.0f);
    // Sets only "FadeIN" and leaves "FadeOut" as it stands; the `SetFade` call below writes both.
    FaderOf(*fader).SetBool("FadeIN", true);
    co_await WaitSeconds(2.0f);
    SetFade(*fader, false, true);
    cutscene2->SetActive(true);
    node().SetActive(false);
}

void Level3CutScene::Describe(TypeBuilder<Level3CutScene>& t) {
    using C = Level3CutScene;
    t.Field("cracker", &C::cracker).Field("TootiJaga", &C::TootiJaga).Field("paticle", &C::paticle);
    t.Field("fader", &C::fader).Field("cutscene2", &C::cutscene2).Field("sahiJaga", &C::sahiJaga);
}

}  // namespace ws
