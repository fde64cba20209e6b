/*
 * Builds a left-handed camera from the eye and target points, has the renderer fill an RGBA buffer
 * in memory, then encodes it to a temporary neighbour that a rename puts under the final name.
 */
#include "platform/window/ScenePicture.h"

#include <system_error>
#include <vector>

#include "stb_image_write.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Renderer.h"

namespace ws {

bool WriteScenePicture(Renderer& renderer, World& world, const PictureView& pv, int width, int height,
                       const std::filesystem::path& file, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    ViewSetup v;
    v.position = pv.eye;
    v.forward = (pv.at - pv.eye).Normalized();
    // The line of sight must not run parallel to Y, or its cross product with the up vector
    // vanishes.
    v.view = glm::lookAtLH(glm::vec3(pv.eye.x, pv.eye.y, pv.eye.z), glm::vec3(pv.at.x, pv.at.y, pv.at.z), glm::vec3(0, 1, 0));
    v.proj = glm::perspectiveLH_NO(glm::radians(pv.fieldOfView), static_cast<float>(width) / static_cast<float>(std::max(height, 1)),
                                   0.3f, pv.farClip);
    v.farClip = pv.farClip;
    std::vector<unsigned char> rgba;
    if (!renderer.DrawPicture(world, v, width, height, rgba)) return fail("the renderer cannot make a picture target");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // For a.png this is a.png.part in the same folder, so the rename stays within one file system.
    const std::filesystem::path part = file.string() + ".part";
    // Rows are tightly packed: 320 pixels take 1280 bytes.
    if (!stbi_write_png(part.string().c_str(), width, height, 4, rgba.data(), width * 4))
        return fail("cannot write " + part.string());
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return fail("cannot keep " + file.string() + ": " + ec.message());
    }
    return true;
}

}  // namespace ws
