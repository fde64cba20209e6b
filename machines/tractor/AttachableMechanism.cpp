#include "machines/tractor/AttachableMechanism.h"

#include <string>

#include "machines/tractor/ControlsMechanism.h"

namespace ws {

namespace {

// Tool `id` of a list; an id outside the list is a missing reference, which ends the operation there.
SceneNode& Tool(const std::vector<Ref<SceneNode>>& list, int id, const char* listName) {
    if (id < 0 || static_cast<size_t>(id) >= list.size())
        throw MissingReference(std::string(listName) + "[" + std::to_string(id) + "] (no such tool)");
    return *list[static_cast<size_t>(id)];
}

// Hides the tool shown now (unless it is the one chosen), shows the chosen one and remembers it. The
// chosen id is checked first, so a bad id never leaves the tractor without a tool.
void Swap(const std::vector<Ref<SceneNode>>& list, int& shown, int id, const char* listName) {
    SceneNode& chosen = Tool(list, id, listName);
    if (id != shown) Tool(list, shown, listName).SetActive(false);
    chosen.SetActive(true);
    shown = id;
}

}  // namespace

void AttachableMechanism::FrontAttachme(int id) {
    Swap(FrontAttachments, FrontPreviousID, id, "FrontAttachments");
    auto& panels = Controls->RequireComponent<ControlsMechanism>("ControlsMechanism");
    panels.closePanel(ControlsMechanism::kFrontPanel);
    panels.FronBtn(1);
    FrontControllers(id);
    ToolsAnmOff();
}

void AttachableMechanism::RearAttachme(int id) {
    Swap(RearAttachments, RearPreviousID, id, "RearAttachments");
    auto& panels = Controls->RequireComponent<ControlsMechanism>("ControlsMechanism");
    panels.closePanel(ControlsMechanism::kRearPanel);
    panels.RearBtn(1);
    RearControllers();
    ToolsAnmOff();
}

void AttachableMechanism::FrontControllers(int Cid) {
    RearControls->SetActive(false);
    if (Cid < 0 || Cid > 2) return;
    FrontLiftControls->SetActive(Cid == 0);
    BucketControls->SetActive(Cid == 1);
    LifterControls->SetActive(Cid == 2);
}

void AttachableMechanism::RearControllers() {
    RearControls->SetActive(true);
    BucketControls->SetActive(false);
    LifterControls->SetActive(false);
    FrontLiftControls->SetActive(false);
}

void AttachableMechanism::ToolsAnmOff() { log().Line("ToolsAnm off"); }

void AttachableMechanism::Describe(TypeBuilder<AttachableMechanism>& t) {
    using C = AttachableMechanism;
    t.Field("RearAttachments", &C::RearAttachments).Field("FrontAttachments", &C::FrontAttachments);
    t.Field("Controls", &C::Controls).Field("RearControls", &C::RearControls);
    t.Field("BucketControls", &C::BucketControls).Field("LifterControls", &C::LifterControls);
    t.Field("FrontLiftControls", &C::FrontLiftControls);
    t.Field("FrontPreviousID", &C::FrontPreviousID).Field("RearPreviousID", &C::RearPreviousID);
    t.Method("FrontAttachme", &C::FrontAttachme).Method("RearAttachme", &C::RearAttachme);
    t.Method("FrontControllers", &C::FrontControllers).Method("RearControllers", &C::RearControllers);
    t.Method("ToolsAnmOff", &C::ToolsAnmOff);
}

}  // namespace ws
