#pragma once
// Counts the objects named `objectName` (or, with `objectTag` set, those tagged so) inside its trigger
// volume (a truck bed, a skip) and hides each
// one's marker (its first child) while it is inside. With `counterText` set, the count is shown on
// the HUD as "`label` N / `goal`" (or "`label` N" without a goal). With a goal, `full` is switched on
// the first time the count reaches it (a skip's "full" check, a finish relay), and stays on.
#include "platform/core/Engine.h"

namespace ws {

class UiText;

class LoadingObjects : public Component {
public:
    std::string objectName;
    std::string objectTag;  // counts by tag instead of name when not empty
    int no = 0;
    Ref<SceneNode> lastEntered;
    Ref<UiText> counterText;
    std::string label = "Loaded";
    int goal = 0;
    Ref<SceneNode> full;

    void OnStart() override { ShowCount(); }
    void OnTriggerEnter(ContactVolume& other) override;
    void OnTriggerExit(ContactVolume& other) override;
    static void Describe(TypeBuilder<LoadingObjects>& t);

private:
    void ShowCount();
    bool Counts(const SceneNode& n) const { return objectTag.empty() ? n.name() == objectName : n.CompareTag(objectTag); }
};

}  // namespace ws
