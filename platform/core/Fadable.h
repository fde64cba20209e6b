#pragma once
// A component whose opacity an animation can drive, without the animation knowing its type: UI groups,
// images and texts are fadable. When several on one node are, the one with the lowest rank is driven
// (a group before the image or text it holds).
namespace ws {

class Fadable {
public:
    virtual ~Fadable() = default;
    virtual void SetFade(float alpha) = 0;
    virtual int fadeRank() const = 0;
};

}  // namespace ws
