// Keyboard shortcuts for on-screen buttons: one click per press, on the first button that can be used.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/KeyClick.h"
#include "platform/ui/UiButton.h"

using namespace ws;

TEST(KeyClick, APressClicksTheFirstUsableButtonOnceAndHiddenOnesNever) {
    World w;
    InputSource& keys = w.input().Source("script");
    SceneNode& panel = w.CreateNode("Panel");
    SceneNode& out = w.CreateNode("Out", &panel);
    SceneNode& in = w.CreateNode("In", &panel);
    in.SetActive(false);
    auto& outBtn = out.AddComponent<UiButton>();
    auto& inBtn = in.AddComponent<UiButton>();
    int outs = 0, ins = 0;
    // The two buttons take turns on one spot, as a chute's out and in buttons do.
    outBtn.onClick.AddListener([&] { ++outs; out.SetActive(false); in.SetActive(true); });
    inBtn.onClick.AddListener([&] { ++ins; in.SetActive(false); out.SetActive(true); });
    auto& k = panel.AddComponent<KeyClick>();
    k.key = KeyCodeFromName("C");
    k.buttons = {Ref<UiButton>(outBtn), Ref<UiButton>(inBtn)};
    auto press = [&] {
        keys.SetKey(k.key.code, true);
        w.Frame(1.0f / 60);
        w.Frame(1.0f / 60);  // held: no second click
        keys.SetKey(k.key.code, false);
        w.Frame(1.0f / 60);
    };
    press();
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ins, 0);
    press();
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ins, 1);
    panel.SetActive(false);  // the panel is hidden: its key does nothing
    press();
    EXPECT_EQ(outs + ins, 2);
}
