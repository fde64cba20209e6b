#pragma once
// Which tools the tractor carries: one front tool and one rear tool out of their lists of models, and
// the on-screen control group of the tool chosen last. Choosing a tool also closes its selection
// panel. Front tool ids: 0 shows the front-lift controls, 1 the bucket controls, 2 the lifter controls.
#include <vector>

#include "platform/core/Engine.h"

namespace ws {

class AttachableMechanism : public Component {
public:
    std::vector<Ref<SceneNode>> RearAttachments;
    std::vector<Ref<SceneNode>> FrontAttachments;
    Ref<SceneNode> Controls;
    Ref<SceneNode> RearControls;
    Ref<SceneNode> BucketControls;
    Ref<SceneNode> LifterControls;
    Ref<SceneNode> FrontLiftControls;
    int FrontPreviousID = 0;
    int RearPreviousID = 0;

    void FrontAttachme(int id);
    void RearAttachme(int id);
    void FrontControllers(int Cid);
    void RearControllers();
    void ToolsAnmOff();

    static void Describe(TypeBuilder<AttachableMechanism>& t);
};

}  // namespace ws
