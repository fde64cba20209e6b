#include "platform/ui/UiDraw.h"

#include "imgui.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace ws {

UiLayer::UiLayer(Renderer& renderer, const std::string&, const std::string&) : renderer_(renderer) {}
UiLayer::~UiLayer() = default;

void UiLayer::Draw(World&, ImDrawList&, float, float) {}

bool UiLayer::Pointer(World&, int, PointerPhase, float, float, float, float) { return false; }

void UiLayer::NodeDestroyed(SceneNode&) {}

}  // namespace ws
