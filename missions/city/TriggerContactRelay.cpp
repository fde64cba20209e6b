/*
 * Filters trigger contacts down to onContact calls. Each callback compares its own kind with
 * contactCase, so an instance reacts to one kind at a time; entering has extra rules, while stay
 * and exit share StayOrExit.
 */
#include "missions/city/TriggerContactRelay.h"

#include "platform/physics/ContactVolume.h"

namespace ws {

void TriggerContactRelay::OnTriggerEnter(ContactVolume& other) {
    if (contactCase != CaseTrigger::Enter) return;
    const bool match = other.node().CompareTag(otherTag);
    // Hiding goes by the tag even when useTag is off.
    if (hide_otherobect && match) {
        other.node().SetActive(false);
        onContact.Invoke();  // once per entry, even when the untagged rule would also apply
    } else if (!useTag) {
        onContact.Invoke();
    } else if (match && !usefade) {
        // With usefade set, a matching entry gets no event from this branch; only the hiding
        // branch can still report it.
        onContact.Invoke();
    }
}

void TriggerContactRelay::StayOrExit(ContactVolume& other, CaseTrigger which) {
    if (contactCase != which) return;
    // Neither usefade nor hide_otherobect has a say here.
    if (!useTag || other.node().CompareTag(otherTag)) onContact.Invoke();
}

void TriggerContactRelay::OnTriggerStay(ContactVolume& other) { StayOrExit(other, CaseTrigger::Stay); }
void TriggerContactRelay::OnTriggerExit(ContactVolume& other) { StayOrExit(other, CaseTrigger::Exit); }

void TriggerContactRelay::Describe(TypeBuilder<TriggerContactRelay>& t) {
    using C = TriggerContactRelay;
    t.Field("useTag", &C::useTag).Field("usefade", &C::usefade).Field("hide_otherobect", &C::hide_otherobect);
    t.Field("otherTag", &C::otherTag);
    t.Field("contactCase", &C::contactCase, {{"Enter", 0}, {"Stay", 1}, {"Exit", 2}});
    t.Field("onContact", &C::onContact);
}

}  // namespace ws
