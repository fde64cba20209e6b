/*
 * Stands in for a windowed build: opening always fails, giving the reason through error.
 */
#include "platform/render/Window.h"

namespace ws {

std::unique_ptr<Window> Window::Open(World&, const WindowOptions&, std::string* error) {
    if (error) *error = "this build has no window support yet";
    return nullptr;
}

}  // namespace ws
