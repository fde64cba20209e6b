#include "flow/AutoType2.h"

namespace ws {

void AutoType2::OnStart() {
    txtStory = GetComponent<UiText>();
    txtStory.SetFieldName("txtStory (a UiText on the node)");
    message = txtStory->text;
    txtStory->SetText("");
    StartRoutine(Run());
}

TimedRoutine AutoType2::Run() {
    // The typing runs inside this routine so that closing the panel follows its last pause.
    const std::u16string units = ToUtf16(message);
    for (size_t i = 0; i < units.size(); ++i) {
        AppendTextUnit(*txtStory, units, i);
        co_await NextFrame();
        co_await WaitSeconds(letterPause);
    }
    co_await WaitSeconds(5);
    SceneNode* panel = node().parent();
    if (!panel) throw MissingReference("parent (the story panel)");
    panel->SetActive(false);
}

}  // namespace ws
