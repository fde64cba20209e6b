// Pictures drawn for the UI: the world from a view into a target of its own, read back.
#include <vector>

#include "platform/render/Renderer.h"

namespace ws {

bool Renderer::DrawPicture(World& world, const ViewSetup& view, int width, int height, std::vector<unsigned char>& rgba) {
    if (width <= 0 || height <= 0) return false;
    GLint frame = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    RenderTarget target;
    bool ok = target.Ensure(width, height, 0, true);
    if (ok) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        const RenderStats frameStats = stats_;  // the picture does not count in the frame's figures
        DrawView(world, view, 0, 0, width, height);
        stats_ = frameStats;
        rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        std::vector<unsigned char> rows(rgba.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        const size_t stride = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y)  // GL's rows run from the bottom
            std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride, rgba.data() + static_cast<size_t>(y) * stride);
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    }
    target.Release();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return ok;
}

}  // namespace ws
