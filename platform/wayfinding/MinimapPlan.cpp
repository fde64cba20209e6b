/*
 * Lends the first MinimapView this node as its anchor while the component is on, and hands it back
 * afterwards.
 */
#include "platform/wayfinding/MinimapPlan.h"

#include "platform/core/World.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

void MinimapPlan::OnEnable() {
    MinimapView* view = world().FindFirst<MinimapView>();
    if (!view) return;
    view_ = view;
    // Saved before the range is overwritten below, for OnDisable to restore.
    rangeBefore_ = view->range;
    view->anchor = &node();
    view->range = range;
}

void MinimapPlan::OnDisable() {
    MinimapView* view = view_.get();
    view_ = nullptr;
    if (!view || view->anchor.get() != &node()) return;  // another plan has taken the map since
    view->anchor = nullptr;
    view->range = rangeBefore_;
}

}  // namespace ws
