#pragma once
// Which callbacks a component type overrides, found at compile time, so the frame only visits
// components for the callbacks they actually implement.
#include <cstdint>
#include <type_traits>

namespace ws {

enum CallbackBit : std::uint32_t {
    kOnFrame = 1u << 0,
    kOnLateFrame = 1u << 1,
    kOnPhysicsStep = 1u << 2,
    kOnGui = 1u << 3,
    kOnTriggerEnter = 1u << 4,
    kOnTriggerStay = 1u << 5,
    kOnTriggerExit = 1u << 6,
    kOnContactEnter = 1u << 7,
    kOnParticleHit = 1u << 8,
};

class Component;

// A member named in Component has the type "pointer to member of Component" unless some class between
// Component and T declares it again, i.e. overrides it.
#define WS_OVERRIDES(T, fn) (!std::is_same_v<decltype(&T::fn), decltype(&Base::fn)>)

template <class T, class Base = Component>
constexpr std::uint32_t CallbackMaskOf() {
    std::uint32_t m = 0;
    if constexpr (WS_OVERRIDES(T, OnFrame)) m |= kOnFrame;
    if constexpr (WS_OVERRIDES(T, OnLateFrame)) m |= kOnLateFrame;
    if constexpr (WS_OVERRIDES(T, OnPhysicsStep)) m |= kOnPhysicsStep;
    if constexpr (WS_OVERRIDES(T, OnGui)) m |= kOnGui;
    if constexpr (WS_OVERRIDES(T, OnTriggerEnter)) m |= kOnTriggerEnter;
    if constexpr (WS_OVERRIDES(T, OnTriggerStay)) m |= kOnTriggerStay;
    if constexpr (WS_OVERRIDES(T, OnTriggerExit)) m |= kOnTriggerExit;
    if constexpr (WS_OVERRIDES(T, OnContactEnter)) m |= kOnContactEnter;
    if constexpr (WS_OVERRIDES(T, OnParticleHit)) m |= kOnParticleHit;
    return m;
}

#undef WS_OVERRIDES

}  // namespace ws
