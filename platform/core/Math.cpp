/*
 * Does the rotation, interpolation and angle arithmetic too long to sit inline. Rotations are
 * built from axis-angle, Euler or direction input and assume unit quaternions, so the functions
 * that blend or derive them normalise their result. Near-degenerate input (zero length, parallel
 * or opposite directions, nearly equal rotations) takes a separate branch before a division or
 * inverse cosine could go wrong. The angle helpers all rest on Repeat, and the damping functions
 * keep their only state in the caller's velocity.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace ws {

Vec3 Vec3::Normalized() const {
    float m = Magnitude();
    return m > 1e-6f ? *this / m : Vec3{};
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.Magnitude();
    // Returns the target itself, so repeated steps end exactly on it; the second test keeps the
    // division below away from zero.
    if (dist <= maxDelta || dist < 1e-7f) return target;
    return current + d / dist * maxDelta;
}

bool NearlyEqual(Vec3 a, Vec3 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about Up gives (0, 0.707, 0, 0.707).
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // Z first, then X, then Y, all about fixed (parent) axes: q = qy * qx * qz.
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * conjugate(q) into two cross products, which holds only for a unit quaternion.
// With 90 degrees about Up, Forward becomes Right.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix of this quaternion; M = Ry * Rx * Rz gives m12 = -sin(x).
    float xx = x * x, yy = y * y, zz = z * z;
    float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    float m00 = 1 - 2 * (yy + zz), m02 = 2 * (xz + wy);
    float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz - wx);
    float m20 = 2 * (xz - wy), m22 = 1 - 2 * (xx + yy);
    // Round-off can push the sine slightly past 1, where asin returns NaN.
    float sx = Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.26 degrees of vertical, the terms used by the other branch shrink towards
    // zero and their atan2 would return noise.
    if (std::fabs(sx) > 0.99999f) {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        ex = std::asin(sx);
        ez = 0;
        ey = std::atan2(-m20, m00);
    } else {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    // Read-back is snapped to 1e-4 degrees so that an angle written as exactly 10 reads as 10, not
    // 9.999998: joint limits compare these values strictly.
    auto snap = [](float rad) { return WrapAngle(std::round(rad * kRad2Deg * 1e4f) / 1e4f); };
    // asin and atan2 give signed angles; the wrap in snap turns a pitch of -10 into 350.
    return {snap(ex), snap(ey), snap(ez)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return Identity();
    Vec3 r = Cross(up, f);
    // A zero-length up lands here as well. The replacement axis depends on f.y so that it cannot
    // itself be parallel to f.
    if (r.SqrMagnitude() < 1e-10f) {
        // Up is parallel to forward: pick any perpendicular right.
        r = Cross(std::fabs(f.y) < 0.9f ? Vec3::Up() : Vec3::Forward(), f);
    }
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    // Columns of the rotation matrix are right, up, forward.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    Quat q;
    float trace = m00 + m11 + m22;
    // Each branch solves first for a component that is well away from zero, with s being four
    // times that component, and divides by s for the rest. A half turn about Up has w = 0 and
    // trace -1, so it takes the m11 branch: s = 4, y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite directions have no unique axis and a vanishing cross product, so any axis
    // perpendicular to a serves; Up steps in when a lies along Right.
    if (d < -0.999999f) {
        Vec3 axis = Cross(Vec3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which is the half-angle quaternion times
    // a common factor. At 90 degrees both are 1 and normalise to 0.707.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos in its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // The cutoff makes rotations less than about 0.16 degrees apart read as 0, which SameRotation
    // and RotateTowards inherit.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    Quat r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
           a.w + (b.w * sign - a.w) * t};
    return r.Normalized();
}

Quat Slerp(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float d = Dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Below about 3.6 degrees of rotation sin(theta) gets too small to divide by, and the linear
    // blend is almost identical.
    if (d > 0.9995f) return Nlerp(a, b, t);
    float theta = std::acos(Clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-5f) return to;
    // The step becomes a fraction of the whole arc: 30 degrees out of 90 gives t = 1/3, and the
    // cap at 1 prevents passing the target.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

bool SameRotation(const Quat& a, const Quat& b, float tol) { return Angle(a, b) <= tol; }

float MoveTowardsF(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float v, float length) {
    // floor, unlike truncation, brings negatives into range: -30 with length 360 gives 330. A tiny
    // negative v can round up to length itself, which the next line turns into 0.
    float r = v - std::floor(v / length) * length;
    return r >= length ? 0.0f : r;
}

float WrapAngle(float degrees) {
    float r = Repeat(degrees, 360.0f);
    // Round-off just under 360 (e.g. 359.99997 from -0.00003) reads as 0.
    if (r > 359.9999f) r = 0.0f;
    return r;
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and returns
    // -20.
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    // Leaves velocity untouched, so a paused frame does not disturb the motion.
    if (dt <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A rational approximation of e^-x that stays between 0 and 1 for any positive x, so long
    // frames remain stable.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // With the distance limited by maxSpeed, the step aims at this nearer point; originalTo keeps
    // the real target for the overshoot check.
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (out > originalTo)) {
        out = originalTo;
        velocity = (out - originalTo) / dt;
    }
    return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // Moves the target next to current, so 350 to 10 is damped as 350 to 370. The result is not
    // wrapped back into [0, 360).
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

// Each axis is damped on its own, so maxSpeed limits the components and a diagonal move can be
// faster.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

}  // namespace ws
