// Layout rectangles: anchor and pivot maths, propagation, direct moves, reparenting and the
// canvas fit to the screen.
#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace {
::testing::AssertionResult Near(const Vector2& got, const Vector2& want) {
    // Written as a positive test, so a NaN in either part makes the comparison false and the check
    // fail. The result carries both vectors, which a plain boolean would not print.
    if (std::fabs(got.x - want.x) < 1e-3f && std::fabs(got.y - want.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y
                                         << ")";
}

// The first five vectors are set on the child and the last three are what must come out. The rules
// behind them are size = anchor span * parent size + sizeDelta, and pivot position = the pivot's
// share of the anchor span + anchoredPosition. The top right case puts the pivot at (200 - 10, 100
// - 10) = (190, 90), which is pixel (830, 450), and taking off the 80 x 40 size gives (750, 410).
struct AnchorCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Example for the inset case: 400 - 40 by 200 - 40, so 360 x 160.
    Vector2 size;        // expected rectangle size
    Vector2 local;       // expected local position (the pivot in the parent's units)
    Vector2 bottomLeft;  // expected world corner 0
};

// Parent: 400 x 200 at the centre of a 1280 x 720 canvas, pivot in the middle, so its own
// rectangle spans (-200, -100) .. (200, 100) and its centre sits at pixel (640, 360).
const AnchorCase kCases[] = {
    {"centred child", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {0, 0}, {590, 335}},
    {"offset from the centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {30, -20},
     {100, 50},
     {100, 50},
     {30, -20},
     {620, 315}},
    {"pivot at its bottom left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {100, 50}, {0, 0}, {640, 360}},
    {"anchored to the top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 40}, {80, 40}, {190, 90}, {750, 410}},
    {"anchored to the bottom left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {10, 10}, {-195, -95}, {445, 265}},
    {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200}, {0, 0}, {440, 260}},
    {"stretched with a 20 unit inset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -40},
     {360, 160},
     {0, 0},
     {460, 280}},
    {"stretched across the top edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {400, 30}, {0, 100}, {440, 430}},
    {"left half, pivot right", {0, 0}, {0.5f, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {200, 200}, {0, 0}, {440, 260}},
};

class RectTransformTest : public UiFixture {
protected:
    void SetUp() override {
        SpawnCanvas(Widget("Parent", 0, 0, 400, 200, "", Widget("Child", 0, 0, 100, 100)));
        parent = Find<RectTransform>("Parent");
        child = Find<RectTransform>("Child");
        // The tests use the child pointer unchecked, so a failed spawn has to stop them here.
        ASSERT_NE(child, nullptr);
    }
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

TEST_F(RectTransformTest, AnchorAndPivotTable) {
    for (const AnchorCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The same child goes through the whole table, so each case sets all five values and
        // nothing is left over from the case before.
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_TRUE(Near(child->Size(), c.size));
        const Vector3 local = child->LocalPosition();
        EXPECT_TRUE(Near({local.x, local.y}, c.local));
        Vector3 corners[4];
        child->GetWorldCorners(corners);
        EXPECT_TRUE(Near({corners[0].x, corners[0].y}, c.bottomLeft));
        // Corner 2 lies opposite corner 0. With no rotation or scale they differ by exactly the
        // size.
        EXPECT_TRUE(Near({corners[2].x, corners[2].y}, c.bottomLeft + c.size));
    }
}

TEST_F(RectTransformTest, ParentResizeMovesAndResizesAnchoredChildren) {
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 0});  // stretched along the bottom edge
    child->SetPivot({0.5f, 0});
    child->SetSizeDelta({-20, 40});
    child->SetAnchoredPosition({0, 10});
    parent->SetSizeDelta({600, 300});
    // The width follows the parent, 600 - 20 = 580, while the height is fixed at 40 because both
    // anchors share the same y.
    EXPECT_TRUE(Near(child->Size(), {580, 40}));
    // The parent now spans pixels 340 to 940 and 210 to 510. The child is centred on 640, so it
    // starts at 640 - 290 = 350, and sits 10 above the bottom edge.
    EXPECT_TRUE(Near(child->WorldRect().Min(), {350, 220}));
    parent->SetPivot({0, 0});  // the parent's rectangle now starts at its position
    // The parent's bottom left moves to (640, 360), so its bottom middle is at x 940 and the child
    // starts at 940 - 290 = 650.
    EXPECT_TRUE(Near(child->WorldRect().Min(), {650, 370}));
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyUpdatesTheAnchoredPosition) {
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->GetTransform()->SetPosition({700, 400, 0});
    // The anchor is the parent's top right corner at pixel (840, 460), so the anchored position
    // becomes (-140, -60).
    EXPECT_TRUE(Near(child->AnchoredPosition(), {700 - 840, 400 - 460}));
    // A later resize of the parent keeps the child where its anchored position says.
    parent->SetSizeDelta({500, 200});
    const Vector3 p = child->Position();
    // Widening the parent by 100 moves its right edge by 50 to 890, and 890 - 140 = 750. The
    // height did not change, so y stays.
    EXPECT_TRUE(Near({p.x, p.y}, {750, 400}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPoseOrTheAnchoredPosition) {
    // Its centre is at pixel (940, 360), so the same pixel gives the child different offsets under
    // each parent.
    SceneObject* other = world.Spawn(Widget("Other", 300, 0, 200, 200), Find<Canvas>("Canvas")->GetTransform());
    child->SetAnchoredPosition({10, 20});  // pixel (650, 380)
    // With true the pixel position is kept and the anchored position is worked out again; with
    // false, below, the anchored position is kept and the child jumps to the new parent's frame.
    child->SetParent(other->GetTransform(), true);
    EXPECT_TRUE(Near({child->Position().x, child->Position().y}, {650, 380}));
    EXPECT_TRUE(Near(child->AnchoredPosition(), {650 - 940, 20}));
    child->SetParent(parent, false);
    EXPECT_TRUE(Near(child->AnchoredPosition(), {-290, 20}));
    EXPECT_TRUE(Near({child->Position().x, child->Position().y}, {640 - 290, 380}));
}

TEST_F(RectTransformTest, RotationAndScaleApplyToCornersAndHitTests) {
    child->SetSizeDelta({100, 20});
    child->SetLocalEulerAngles({0, 0, 90});
    child->SetLocalScale({2, 1, 1});
    // The scale acts on the child's own x axis before the turn: 100 x 20 becomes 200 x 20 and then
    // stands upright, covering pixels 630 to 650 and 260 to 460.
    const Rect r = child->WorldRect();
    EXPECT_NEAR(r.width, 20, 1e-3f);
    EXPECT_NEAR(r.height, 200, 1e-3f);
    EXPECT_TRUE(child->ContainsWorldPoint({640, 450}));
    // This point would be inside the unrotated 200 x 20 bar, so it fails if the hit test ignores
    // the rotation.
    EXPECT_FALSE(child->ContainsWorldPoint({700, 360}));
}

TEST_F(RectTransformTest, NonFiniteValuesAreRefusedWithALogLine) {
    child->SetAnchoredPosition({std::nanf(""), 0});
    child->SetSizeDelta({INFINITY, 1});
    // One bad component rejects the whole vector: the height stays 100 and does not become 1.
    EXPECT_TRUE(Near(child->Size(), {100, 100}));
    EXPECT_TRUE(world.Logs().Contains("non-finite"));
}

struct ScreenCase {
    int width, height;
    float scale;        // pixels per canvas unit
    float canvasWidth;  // canvas units
    float widthFactor;  // (w * 720 / h) / 1280
};

TEST(CanvasFit, ScreensOfEveryShapeKeepTheCanvas720UnitsHigh) {
    const ScreenCase cases[] = {
        {1280, 720, 1.0f, 1280, 1.0f}, {1920, 1080, 1.5f, 1280, 1.0f}, {2400, 1080, 1.5f, 1600, 1.25f},
        {960, 720, 1.0f, 960, 0.75f},  {640, 360, 0.5f, 1280, 1.0f},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each screen shape gets its own world. Components are registered and the service and
        // screen size are set before the spawn, so the canvas is created at its final size.
        TestWorld world;
        RegisterUiComponents();
        world.GetWorld().AddService(std::make_unique<UiSystem>());
        world.SetScreenSize(c.width, c.height);
        SceneObject* root = world.Spawn(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
            {"name": "TopRight", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
              "pivot": [1, 1], "sizeDelta": [100, 100]}]}]})");
        auto* canvas = root->GetComponent<Canvas>();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
        EXPECT_NEAR(canvas->GetRectTransform()->Size().x, c.canvasWidth, 1e-2f);
        EXPECT_NEAR(canvas->GetRectTransform()->Size().y, 720, 1e-3f);
        EXPECT_NEAR(Canvas::WidthFactor(), c.widthFactor, 1e-5f);
        EXPECT_NEAR(Canvas::PixelsToUnits(), 720.0f / c.height, 1e-6f);
        // A widget pinned to the top-right corner ends at the screen's top-right pixel.
        auto* corner = root->GetTransform()->Find("TopRight");
        Vector3 corners[4];
        // The cast relies on the layout above giving this child a RectTransform.
        static_cast<RectTransform*>(corner)->GetWorldCorners(corners);
        EXPECT_NEAR(corners[2].x, c.width, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.height, 1e-2f);
        // 100 units are 100 * scale pixels: on the 2400 wide screen the left edge is at 2400 - 150
        // = 2250.
        EXPECT_NEAR(corners[0].x, c.width - 100 * c.scale, 1e-2f);
    }
}

TEST_F(RectTransformTest, TheCanvasFollowsAScreenResize) {
    world.SetScreenSize(1920, 1080);
    // Runs one frame after the size change before the corners are read.
    world.Step(1);
    Vector3 corners[4];
    parent->GetWorldCorners(corners);
    // At scale 1.5 the parent measures 600 x 300 pixels around the new centre (960, 540), so its
    // corner is at (660, 390).
    EXPECT_NEAR(corners[0].x, 960 - 300, 1e-2f);
    EXPECT_NEAR(corners[0].y, 540 - 150, 1e-2f);
}
}  // namespace
