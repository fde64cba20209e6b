/*
 * Enters the UI component classes into the shared type registry, each under a text name.
 */
#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/ControlSlot.h"
#include "platform/ui/KeyClick.h"
#include "platform/ui/KeyToggle.h"
#include "platform/ui/OnScreenHoldButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/OnScreenKeyButton.h"
#include "platform/ui/OnScreenPedal.h"
#include "platform/ui/OnScreenSteering.h"
#include "platform/ui/ShownWhileActive.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiIcon.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModal.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace ws {

// Run this before anything looks these types up by name, since the names are added by these calls
// and not by including the headers. A new UI component needs its header above and a line here.
void RegisterUiTypes() {
    auto& r = TypeRegistry::Instance();
    // The string is the lookup key and nothing ties it to the class name at compile time: renaming
    // a class leaves its key as it was, while changing the string breaks data that uses the old
    // one.
    r.Register<UiCanvas>("UiCanvas");
    r.Register<UiRect>("UiRect");
    r.Register<UiGroup>("UiGroup");
    r.Register<UiModal>("UiModal");
    r.Register<UiImage>("UiImage");
    r.Register<UiText>("UiText");
    r.Register<UiButton>("UiButton");
    r.Register<UiToggle>("UiToggle");
    r.Register<KeyToggle>("KeyToggle");
    r.Register<UiSlider>("UiSlider");
    r.Register<KeyClick>("KeyClick");
    r.Register<OnScreenHoldButton>("OnScreenHoldButton");
    r.Register<OnScreenJoystick>("OnScreenJoystick");
    r.Register<OnScreenKeyButton>("OnScreenKeyButton");
    r.Register<OnScreenPedal>("OnScreenPedal");
    r.Register<OnScreenSteering>("OnScreenSteering");
    r.Register<ShownWhileActive>("ShownWhileActive");
    r.Register<ControlSlot>("ControlSlot");
    r.Register<UiIcon>("UiIcon");
}

}  // namespace ws
