// Camera projection maths (headless) and the main-camera look-up.
#include <gtest/gtest.h>

#include "tests/platform/render/render_test_world.h"

namespace {

struct ProjectionCase {
    const char* name;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Rect rect;
    Vector3 world;
    Vector3 screen;  // hand-computed for 1280 x 720, fov 60: 640 / aspect = 360 px per unit of
                     // tan(30) * z, i.e. 623.538 px per metre at 1 m
};

class CameraProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjectionTest, WorldToScreenPointMatchesHandComputedValues) {
    const ProjectionCase& c = GetParam();
    RenderTestWorld t;
    Camera* cam = t.AddCamera("Cam", c.cameraPosition, c.cameraEuler);
    cam->rect = c.rect;
    const Vector3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.01f);
    EXPECT_NEAR(s.y, c.screen.y, 0.01f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    // And back again.
    const Vector3 w = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(Vector3::Distance(w, c.world), 0, 1e-3f);
}

const Rect kFull{0, 0, 1, 1};
INSTANTIATE_TEST_SUITE_P(
    Table, CameraProjectionTest,
    ::testing::Values(ProjectionCase{"centre", {0, 0, 0}, {0, 0, 0}, kFull, {0, 0, 10}, {640, 360, 10}},
                      ProjectionCase{"right", {0, 0, 0}, {0, 0, 0}, kFull, {1, 0, 10}, {702.3538f, 360, 10}},
                      ProjectionCase{"up", {0, 0, 0}, {0, 0, 0}, kFull, {0, 1, 10}, {640, 422.3538f, 10}},
                      ProjectionCase{"low left", {0, 0, 0}, {0, 0, 0}, kFull, {-2, -1, 5}, {390.5847f, 235.2923f, 5}},
                      ProjectionCase{"frustum edge", {0, 0, 0}, {0, 0, 0}, kFull, {10.26400f, 0, 10}, {1280, 360, 10}},
                      // Yawed 90 degrees right: forward is +X and right is -Z.
                      ProjectionCase{"yawed", {0, 0, -10}, {0, 90, 0}, kFull, {5, 1, -12}, {889.4153f, 484.7077f, 5}},
                      // Right half of the screen: 640 x 720 pixels starting at x = 640.
                      ProjectionCase{
                          "half viewport", {0, 0, 0}, {0, 0, 0}, {0.5f, 0, 0.5f, 1}, {0, 0, 10}, {960, 360, 10}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Camera, PointsBehindTheCameraHaveNegativeDepth) {
    RenderTestWorld t;
    Camera* cam = t.AddCamera("Cam", {0, 0, 0});
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 0, 5}).x, 0.5f, 1e-5f);
    // A point on the camera itself does not divide by zero.
    const Vector3 v = cam->WorldToViewportPoint({0, 0, 0});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST(Camera, ScreenPointToRayStartsOnTheNearPlaneAndAimsThroughThePixel) {
    RenderTestWorld t;
    Camera* cam = t.AddCamera("Cam", {1, 2, 3}, {0, 90, 0});
    const Ray centre = cam->ScreenPointToRay({640, 360, 0});
    EXPECT_EQ(centre.direction, Vector3::Right());
    EXPECT_NEAR(Vector3::Distance(centre.origin, Vector3{1 + cam->nearClipPlane, 2, 3}), 0, 1e-5f);
    // The ray through a pixel passes through every world point that projects onto that pixel.
    const Vector3 target{9, 3, 1};
    const Vector3 s = cam->WorldToScreenPoint(target);
    const Ray ray = cam->ScreenPointToRay(s);
    const Vector3 onRay = ray.GetPoint(Vector3::Dot(target - ray.origin, ray.direction));
    EXPECT_NEAR(Vector3::Distance(onRay, target), 0, 1e-3f);
}

TEST(Camera, ProjectionFollowsFieldOfViewChanges) {
    RenderTestWorld t;
    Camera* cam = t.AddCamera("Cam", {0, 0, 0});
    const float wide = cam->WorldToScreenPoint({1, 0, 10}).x;
    cam->fieldOfView = 30;  // aiming zooms in: the same point moves away from the centre
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, wide);
    cam->fieldOfView = -5;  // nonsense is clamped, not a broken matrix
    EXPECT_TRUE(std::isfinite(cam->WorldToScreenPoint({1, 0, 10}).x));
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    RenderTestWorld t;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* other = t.AddCamera("Other", {});
    Camera* first = t.AddCamera("First", {});
    Camera* second = t.AddCamera("Second", {});
    first->Owner()->SetTag("MainCamera");
    second->Owner()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->Owner()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first);
    DestroyImmediate(first->Owner());
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)other;
}

TEST(Camera, MainWorksWithoutARenderer) {
    TestWorld t;
    SceneObject* o = t.GetWorld().CreateObject("Cam");
    o->SetTag("MainCamera");
    Camera* cam = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
}

}  // namespace
