#include <gtest/gtest.h>

#include "platform/core/Math.h"

using namespace ws;

namespace {
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(SignedAngle, Table) {
    struct Case { float in, out; };
    for (Case c : {Case{179.5f, 179.5f}, {180, 180}, {180.5f, -179.5f}, {359, -1}, {-4, -4}, {361, 1}, {0, 0}}) {
        EXPECT_FLOAT_EQ(SignedAngle(c.in), c.out) << c.in;
    }
}

TEST(Euler, WriteReadRoundTripsReportInZeroTo360) {
    struct Case { Vec3 written, readBack; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -30}, {0, 0, 330}},
        {{10, 370, 0}, {10, 10, 0}},
        // x beyond 90 comes back as the equivalent triple with x in [-90, 90].
        {{120, 0, 0}, {60, 180, 180}},
    };
    for (auto& c : cases) {
        Vec3 e = Quat::Euler(c.written).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        ExpectVec(e, c.readBack, 0.01f);
        EXPECT_TRUE(SameRotation(Quat::Euler(e), Quat::Euler(c.written)));
    }
}

TEST(Euler, OrderIsZThenXThenYAboutParentAxes) {
    // Turning about Y by 90 takes forward (Z) to right (X): left-handed, Y up.
    ExpectVec(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    // X by 90 takes forward down.
    ExpectVec(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    // Z first, then X, then Y: the right vector under (0, 90, 90).
    Vec3 v = Quat::AngleAxis(90, Vec3::Up()) * (Quat::AngleAxis(90, Vec3::Forward()) * Vec3::Right());
    ExpectVec(Quat::Euler(0, 90, 90) * Vec3::Right(), v);
}

TEST(Rotation, LookRotationNlerpSlerp) {
    Quat q = Quat::LookRotation({1, 0, 1}, Vec3::Up());
    ExpectVec(q * Vec3::Forward(), Vec3{1, 0, 1}.Normalized());
    ExpectVec(q * Vec3::Up(), Vec3::Up());
    // Up hint parallel to forward still gives a valid rotation.
    ExpectVec(Quat::LookRotation(Vec3::Up(), Vec3::Up()) * Vec3::Forward(), Vec3::Up());

    // Interpolation takes the shorter arc even when the quaternion signs differ.
    Quat a = Quat::Euler(0, 10, 0), b = Quat::Euler(0, 350, 0);
    Quat bNeg{-b.x, -b.y, -b.z, -b.w};
    for (Quat target : {b, bNeg}) {
        EXPECT_NEAR(Slerp(a, target, 0.5f).EulerAngles().y, 0.0f, 0.01f);
        float y = Nlerp(a, target, 0.5f).EulerAngles().y;
        EXPECT_TRUE(y < 0.01f || y > 359.99f) << y;
    }
}

TEST(SmoothDampAngle, GoesTheShortWayAndSettles) {
    float v = 0, a = 350;
    float first = SmoothDampAngle(a, 10, v, 0.3f, 0.02f);
    EXPECT_GT(first, 350.0f);  // heads up through 360, not down through 180
    for (int i = 0; i < 500; ++i) a = SmoothDampAngle(a, 10, v, 0.3f, 0.02f);
    EXPECT_NEAR(WrapAngle(a), 10.0f, 0.01f);
    EXPECT_NEAR(v, 0.0f, 0.01f);
}

TEST(Scalars, ClampsAndAxisState) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(AxisState(0.999f), 0);
    EXPECT_EQ(AxisState(1.0f), 1);
    EXPECT_EQ(AxisState(-1.0f), -1);
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(WrapAngle(-0.00001f), 0);
}
