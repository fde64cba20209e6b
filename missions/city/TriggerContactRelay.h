#pragma once
// Relays contacts on this node's trigger volume to a scene event, filtered by tag and by the kind of
// contact (enter, stay every physics step, or exit).
#include "platform/core/Engine.h"

namespace ws {

enum class CaseTrigger : int { Enter = 0, Stay = 1, Exit = 2 };

class TriggerContactRelay : public Component {
public:
    bool useTag = false;
    bool usefade = false;
    bool hide_otherobect = false;
    std::string otherTag = "Player";
    CaseTrigger contactCase = CaseTrigger::Enter;
    SceneEvent onContact;

    void OnTriggerEnter(ContactVolume& other) override;
    void OnTriggerStay(ContactVolume& other) override;
    void OnTriggerExit(ContactVolume& other) override;
    static void Describe(TypeBuilder<TriggerContactRelay>& t);

private:
    void StayOrExit(ContactVolume& other, CaseTrigger which);
};

}  // namespace ws
