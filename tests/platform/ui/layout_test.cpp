// Layout files: instantiation with unknown widgets and fields, widgets found by name and path,
// and the grid, vertical and horizontal layout groups.
#include <gtest/gtest.h>

#include "platform/ui/box_layout_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/screen_panel.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {
// Builds small canvases from JSON text, lets the UI system load and arrange them, and reads the
// results back in screen pixels. Items generates numbered image children and TopLeftOf turns a
// widget's world corners into the point that the layout expectations are written in. The loading
// and lookup tests need nothing more than the spawned objects and the log. The group tests must
// call RefreshLayout after spawning, and again after changing a group or a child, before they read
// any position.
class LayoutTest : public UiFixture {
protected:
    // Returns a comma-separated run of widgets that fits straight into a parent's list of
    // children. The comma goes in front of each item but the first, so there is none at the end,
    // and n = 0 gives an empty string.
    static std::string Items(int n, float w = 50, float h = 40) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            if (i) out += ",";
            out += Widget("Item" + std::to_string(i), 0, 0, w, h, R"({"type": "Image"})");
        }
        return out;
    }
    Vector2 TopLeftOf(const std::string& name) {
        Vector3 c[4];
        // The corners run from bottom left to top left, top right and bottom right, so index 1 is
        // the top left. The widget must exist, as the pointer is used unchecked.
        Find<RectTransform>(name)->GetWorldCorners(c);
        return {c[1].x, c[1].y};
    }
};

TEST_F(LayoutTest, UnknownWidgetsAndFieldsAreLeftOutAndTheRestLoads) {
    SceneObject* root =
        SpawnCanvas(Widget("Title", 0, 300, 400, 60,
                           R"({"type": "Text", "text": "Hello", "glowStrength": 3}, {"type": "SparkleEmitter"})") +
                    "," + Widget("Icon", 0, 0, 64, 64, R"({"type": "Image", "fillAmount": "lots"})"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Find<Text>("Title")->text, "Hello");
    EXPECT_NE(Find<UiImage>("Icon"), nullptr);
    // The text value cannot be read as a number, so the field keeps its default of 1 while the
    // rest of the image still loads.
    EXPECT_FLOAT_EQ(Find<UiImage>("Icon")->FillAmount(), 1.0f);
    // Whatever is dropped has to be named in the log, so that an author can find the mistake in
    // the layout file.
    EXPECT_TRUE(world.Logs().Contains("glowStrength"));
    EXPECT_TRUE(world.Logs().Contains("SparkleEmitter"));
    EXPECT_TRUE(world.Logs().Contains("fillAmount"));
}

TEST_F(LayoutTest, ScreensFindWidgetsByNameAnywhereOrByPath) {
    SceneObject* root =
        SpawnCanvas(Widget("Panel", 0, 0, 400, 400, "",
                           Widget("Row", 0, 0, 100, 100, "", Widget("TxtCoin", 0, 0, 80, 30, R"({"type": "Text"})"))));
    auto* screen = root->AddComponent<ScreenPanel>();
    EXPECT_NE(screen->FindWidget<Text>("TxtCoin"), nullptr);
    EXPECT_NE(screen->FindWidget<Text>("Panel/Row/TxtCoin"), nullptr);
    EXPECT_EQ(screen->FindObject("Row/TxtCoin"), nullptr);  // paths start at the screen's children
    // The object exists but carries a Text, so asking for another widget type gives null and not a
    // wrong cast.
    EXPECT_EQ(screen->FindWidget<UiImage>("TxtCoin"), nullptr);
    EXPECT_EQ(screen->FindObject("BtnMissing"), nullptr);
    EXPECT_EQ(screen->FindObject("BtnMissing"), nullptr);
    // The same missing name was asked for twice but is logged once, which keeps a lookup repeated
    // each frame from flooding the log.
    EXPECT_EQ(world.Logs().Count("BtnMissing"), 1);
}

TEST_F(LayoutTest, AGridPlacesCellsInRowsFromTheTopLeft) {
    // 320 wide with 10 padding: room for 3 cells of 90 with 10 spacing.
    SpawnCanvas(Widget("Grid", 0, 0, 320, 400, R"({"type": "GridLayoutGroup", "cellSize": [90, 50], "spacing": [10, 5],
        "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10}})",
                       Items(7)));
    ui->RefreshLayout();
    // The grid's top-left pixel is (480, 560).
    EXPECT_EQ(TopLeftOf("Item0"), (Vector2{490, 550}));
    // Third cell of the first row: 490 + 2 * (90 + 10) = 690. A fourth would need 390 units where
    // 300 are free, so Item3 wraps.
    EXPECT_EQ(TopLeftOf("Item2"), (Vector2{690, 550}));
    // One row down is the cell height plus the vertical spacing: 550 - (50 + 5) = 495.
    EXPECT_EQ(TopLeftOf("Item3"), (Vector2{490, 495}));
    EXPECT_EQ(TopLeftOf("Item6"), (Vector2{490, 440}));
    // The items were created 50 x 40, and the grid overrides that with its cell size.
    EXPECT_EQ(Find<RectTransform>("Item4")->Size(), (Vector2{90, 50}));
    auto* grid = Find<GridLayoutGroup>("Grid");
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    world.GetWorld().Find("Item1")->SetActive(false);  // inactive children take no cell
    ui->RefreshLayout();
    // Two columns take 90 + 10 + 90 = 190 of the 300 units inside the padding. Half of the
    // remaining 110 shifts the block by 55, so it starts at 490 + 55 = 545.
    EXPECT_EQ(TopLeftOf("Item0"), (Vector2{545, 550}));
    // With Item1 inactive, Item2 moves up into the second cell of the first row and Item3 opens
    // the second row.
    EXPECT_EQ(TopLeftOf("Item2"), (Vector2{645, 550}));
    EXPECT_EQ(TopLeftOf("Item3"), (Vector2{545, 495}));
}

TEST_F(LayoutTest, ColumnsAndRowsStackTheirChildrenWithSpacing) {
    SpawnCanvas(Widget("Column", -300, 0, 200, 400,
                       R"({"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": true,
        "padding": {"top": 20}})",
                       Items(3)) +
                "," +
                Widget("Row", 300, 0, 400, 100,
                       R"({"type": "HorizontalLayoutGroup", "spacing": 5, "childAlignment": "MiddleRight"})",
                       Widget("R0", 0, 0, 50, 40, R"({"type": "Image"})") + "," +
                           Widget("R1", 0, 0, 70, 60, R"({"type": "Image"})")));
    ui->RefreshLayout();
    // Column top-left pixel (240, 560): items 40 high, stretched to the full 200 width.
    EXPECT_EQ(TopLeftOf("Item0"), (Vector2{240, 540}));
    // Each step down is the item's height plus the spacing, 40 + 10, starting 20 below the top
    // edge because of the padding.
    EXPECT_EQ(TopLeftOf("Item1"), (Vector2{240, 490}));
    EXPECT_EQ(TopLeftOf("Item2"), (Vector2{240, 440}));
    EXPECT_EQ(Find<RectTransform>("Item2")->Size(), (Vector2{200, 40}));
    // Row right-aligned and centred vertically in 400 x 100 at pixels 740..1140, 310..410.
    EXPECT_EQ(TopLeftOf("R1"), (Vector2{1070, 390}));
    // R1 ends at the right edge, 1140 - 70 = 1070, and R0 ends 5 units before it, 1070 - 5 - 50 =
    // 1015. Each is centred on y 360 by its own height, so their tops differ: 360 + 20 and 360 +
    // 30.
    EXPECT_EQ(TopLeftOf("R0"), (Vector2{1015, 380}));
}
}  // namespace
