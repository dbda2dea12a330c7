// The frame's UI draw list: batching by texture, hierarchy and canvas order, clipping by masks,
// group alpha, hidden widgets, sprites from images and sheets, and the renderer hook.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/content/resources.h"
#include "platform/render/null_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {
// Fixture for tests that read one UiDrawList member in place. A later Build replaces what an
// earlier one left there, so a test that compares two states has to copy the first.
class DrawListTest : public UiFixture {
protected:
    UiDrawList& Build() {
        // Expected pixels in these tests follow from this 1280 x 720 screen: a widget at layout
        // position (0, 0) is centred on pixel (640, 360), so one 200 wide spans x 540..740.
        ui->BuildUiDrawList(list, 1280, 720);
        return list;
    }
    // The colour of the first vertex of each quad, in draw order, as "r" red / "g" green / ... .
    std::string QuadColours() {
        // Reads one vertex per quad, as each quad owns four in a row: 12 vertices give three
        // letters. Alpha and texture are not looked at, so a half-faded red quad still reads as
        // 'r'.
        std::string out;
        for (size_t i = 0; i < list.vertices.size(); i += 4) {
            const UiVertex& v = list.vertices[i];
            // The last branch is a fallback: white (255, 255, 255) fails the three tests because
            // each also wants another channel below 50, and so would any mixed colour such as
            // yellow.
            out += v.r > 200 && v.g < 50 ? 'r' : v.g > 200 && v.r < 50 ? 'g' : v.b > 200 && v.r < 50 ? 'b' : 'w';
        }
        return out;
    }
    // The colour is pasted into the JSON as it stands, so it must need no escaping. Widgets are 50
    // wide, so centres less than 50 apart overlap.
    static std::string Plain(const std::string& name, float x, const char* colour) {
        return Widget(name, x, 0, 50, 50, std::string(R"({"type": "Image", "color": ")") + colour + "\"}");
    }
    UiDrawList list;
};

TEST_F(DrawListTest, PlainImagesAndTextShareOneBatchAndSpritesSplitIt) {
    std::string children;
    // Centres run from -300 to 240 in steps of 60. Each entry ends in a comma because the label is
    // appended after the loop.
    for (int i = 0; i < 10; ++i) children += Plain("I" + std::to_string(i), i * 60.0f - 300, "#FFFFFF") + ",";
    children += Widget("Label", 0, 200, 400, 60, R"({"type": "Text", "text": "Score 100"})");
    SpawnCanvas(children);
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    // Images without a sprite draw from the font atlas texture, which is what lets them share a
    // batch with the text.
    EXPECT_EQ(list.commands[0].texture.get(), FontLibrary::Shared().Atlas().Texture().get());
    EXPECT_EQ(list.commands[0].textureVersion, FontLibrary::Shared().Atlas().Version());
    EXPECT_EQ(list.commands[0].indexCount, list.indices.size());
    // A widget with its own texture in the middle of the hierarchy splits the batch in three.
    auto image = std::make_shared<Image>();
    // Four pixels of four bytes make the 16 bytes filled below, all opaque white.
    image->width = image->height = 2;
    image->rgba.assign(16, 255);
    // I0 to I4 come before this widget, I6 to I9 and the label after it. The outer two runs use
    // the same texture but cannot be merged without changing what is drawn over what.
    Find<UiImage>("I5")->sprite = Sprite::FromImage(image);
    Build();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[1].texture.get(), image.get());
    EXPECT_EQ(list.commands[1].indexCount, 6u);
}

TEST_F(DrawListTest, WidgetsDrawInHierarchyOrderAndCanvasesBySortingOrder) {
    // The canvas with the higher order is spawned first, so drawing in order of creation would put
    // blue first and fail the check.
    SpawnCanvas(Plain("Top", 0, "#0000FF"), 5, "High");
    SpawnCanvas(
        Widget("Parent", 0, 0, 100, 100, R"({"type": "Image", "color": "#FF0000"})", Plain("Child", 0, "#00FF00")) +
            "," + Plain("Sibling", 100, "#FFFFFF"),
        0, "Low");
    Build();
    EXPECT_EQ(QuadColours(), "rgwb");
    // The widget moves ahead of Parent, whose child still follows it directly: "rgw" becomes
    // "wrg", and the blue canvas stays on top.
    world.GetWorld().Find("Sibling")->GetTransform()->SetAsFirstSibling();
    Build();
    EXPECT_EQ(QuadColours(), "wrgb");
}

TEST_F(DrawListTest, HiddenDisabledAndTransparentWidgetsAreSkippedAndGroupsFade) {
    SpawnCanvas(Widget("Group", 0, 0, 300, 300, R"({"type": "CanvasGroup", "alpha": 0.5})",
                       Plain("A", 0, "#FF0000") + "," + Plain("B", 60, "#00FF00")) +
                "," + Plain("C", -60, "#0000FF"));
    Build();
    ASSERT_EQ(list.vertices.size(), 12u);
    // A lies in the group: 0.5 * 255 = 127.5, rounded to 128. Vertex 8 begins the third quad,
    // which is C, outside the group and so at full alpha.
    EXPECT_EQ(list.vertices[0].a, 128);
    EXPECT_EQ(list.vertices[8].a, 255);
    // Two ways of hiding are covered: B's whole object is made inactive, while C's object stays
    // active and just its image is disabled.
    world.GetWorld().Find("B")->SetActive(false);
    Find<UiImage>("C")->SetEnabled(false);
    Build();
    EXPECT_EQ(QuadColours(), "r");
    Find<CanvasGroup>("Group")->alpha = 0;
    Build();
    // A group at alpha 0 drops its widgets from the list instead of adding quads that cannot be
    // seen.
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(DrawListTest, MasksClipTheirChildrenAndWidgetsOutOfViewAreCulled) {
    // A 200 x 200 viewport at the centre: pixels 540..740, 260..460.
    SpawnCanvas(Widget(
        "View", 0, 0, 200, 200, R"({"type": "Image"}, {"type": "RectMask"})",
        Plain("Inside", 0, "#FF0000") + "," + Plain("Edge", 90, "#00FF00") + "," + Plain("Far", 400, "#0000FF")));
    Build();
    // Relative to the centre the mask ends at 100. Edge spans 65..115, so it is kept and cut when
    // drawn; Far spans 375..425, wholly outside, so it adds no quad.
    EXPECT_EQ(QuadColours(), "wrg");
    // A change of clip splits the batch even where the texture stays the same: the first command
    // is the viewport's image, the second holds both children.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].clip);  // the viewport's own image is not clipped by itself
    const UiDrawCommand& clipped = list.commands[1];
    EXPECT_TRUE(clipped.clip);
    EXPECT_EQ(clipped.clipX, 540);
    EXPECT_EQ(clipped.clipY, 260);
    EXPECT_EQ(clipped.clipWidth, 200);
    EXPECT_EQ(clipped.clipHeight, 200);
}

TEST_F(DrawListTest, ARoundMaskCutsToItsInscribedCircleForDrawingAndPointing) {
    // A 200 x 300 mask at the centre: the circle of radius 100 around pixel (640, 360).
    SpawnCanvas(Widget("Radar", 0, 0, 200, 300, R"({"type": "RectMask", "circle": true})",
                       Widget("Blip", 0, 0, 200, 300, R"({"type": "Image", "color": "#FF0000"})")));
    Build();
    // The mask object has no image of its own, so the one command belongs to Blip, which fills the
    // whole mask rectangle.
    ASSERT_EQ(list.commands.size(), 1u);
    const UiDrawCommand& cmd = list.commands[0];
    EXPECT_TRUE(cmd.clip);
    EXPECT_TRUE(cmd.circle);
    EXPECT_FLOAT_EQ(cmd.circleX, 640);
    EXPECT_FLOAT_EQ(cmd.circleY, 360);
    // The radius is half the shorter side: min(200, 300) / 2 = 100.
    EXPECT_FLOAT_EQ(cmd.circleRadius, 100);
    SceneObject* blip = world.GetWorld().Find("Blip");
    EXPECT_EQ(ui->Raycast({640, 360}), blip);
    // This point is 95 from the centre, within the radius. The next is off by 95 on both axes,
    // about 134 away; the last is 140 away, though still inside the rectangle, which reaches 150.
    EXPECT_EQ(ui->Raycast({640, 455}), blip);
    EXPECT_EQ(ui->Raycast({735, 455}), nullptr);  // inside the rectangle, outside the circle
    EXPECT_EQ(ui->Raycast({640, 500}), nullptr);
}

TEST_F(DrawListTest, TextShadowAndOutlineAreCopiesOfTheGlyphsDrawnUnderThem) {
    if (!FontLibrary::Shared().HasFonts()) GTEST_SKIP() << "no fonts installed";
    SpawnCanvas(Widget("Label", 0, 0, 400, 60, R"({"type": "Text", "text": "HP", "color": "#FFFFFF"})"));
    Build();
    // This must be a copy, since the second Build overwrites the list these positions come from.
    const std::vector<UiVertex> plain = list.vertices;
    ASSERT_EQ(plain.size(), 8u);  // two glyphs
    Text* label = Find<Text>("Label");
    label->shadowOffset = {3, -2};
    label->shadowColor = Color(0, 0, 1, 1);
    label->outlineWidth = 2;
    label->outlineColor = Color(1, 0, 0, 1);
    label->color = Color(1, 1, 1, 0.5f);
    Build();
    // Vertices 0..7 are the shadow, 8..71 the eight outline copies and 72..79 the text. Later
    // quads draw over earlier ones, so the effects have to come first.
    ASSERT_EQ(list.vertices.size(), 8u * 10);  // shadow, eight outline copies, the text
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(list.vertices[i].x, plain[i].x + 3, 1e-3f);
        EXPECT_NEAR(list.vertices[i].y, plain[i].y - 2, 1e-3f);
        EXPECT_EQ(list.vertices[i].b, 255);
        EXPECT_EQ(list.vertices[i].a, 128);  // faded with the label
        const UiVertex& right = list.vertices[8 + i];  // the first outline copy, shifted right
        EXPECT_NEAR(right.x, plain[i].x + 2, 1e-3f);
        EXPECT_EQ(right.r, 255);
        EXPECT_EQ(right.g, 0);
        EXPECT_NEAR(list.vertices[72 + i].x, plain[i].x, 1e-3f);
        // Green tells the layers apart: the white text has 255, the red outline 0.
        EXPECT_EQ(list.vertices[72 + i].g, 255);
    }
}

// Writes real asset files to disk and points the test device at them, so sprites are loaded by
// path as in a running game.
class SpriteFiles : public DrawListTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("sortie_ui_sprites_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Resources" / "UI");
        // A 64 x 32 sheet: the left half red, the right half green.
        std::vector<uint8_t> rgba(64 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                // Rows are 64 pixels of four bytes: x = 32, y = 0 gives byte 128, the first green
                // pixel.
                uint8_t* p = &rgba[static_cast<size_t>(y * 64 + x) * 4];
                p[0] = x < 32 ? 255 : 0;
                p[1] = x < 32 ? 0 : 255;
                p[2] = 0;
                p[3] = 255;
            }
        const std::string png = (folder / "Resources" / "UI" / "atlas.png").string();
        ASSERT_TRUE(stbi_write_png(png.c_str(), 64, 32, 4, rgba.data(), 64 * 4));
        // The temporary stream closes at the end of this statement, so the sheet is fully written
        // before anything loads it. The "bad" entry is there to provoke a warning and must not
        // spoil "green".
        std::ofstream(folder / "Resources" / "UI" / "atlas.sheet.json")
            << R"({"sprites": {"green": {"rect": [32, 0, 32, 32], "border": [4, 4, 4, 4]}, "bad": {"rect": "x"}}})";
        world.Device().assetsPath = folder.string();
        Resources::ClearCache();
    }
    void TearDown() override {
        // The cache is shared by the tests of this process, so it is emptied before the files go;
        // otherwise a later test could be handed sprites from a deleted folder.
        Resources::ClearCache();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(SpriteFiles, SpritesComeFromImagesOrSheetRegionsAndMissingOnesShowAPlaceholder) {
    SpawnCanvas(
        Widget("Whole", -200, 0, 64, 32, R"({"type": "Image", "sprite": "UI/atlas"})") + "," +
        Widget("Region", 0, 0, 100, 100, R"({"type": "Image", "sprite": "UI/atlas#green", "imageType": "Sliced"})") +
        "," + Widget("Lost", 200, 0, 50, 50, R"({"type": "Image", "sprite": "UI/nothing_here"})") + "," +
        Widget("LostToo", 300, 0, 50, 50, R"({"type": "Image", "sprite": "UI/nothing_here"})") + "," +
        Widget("NoRegion", 400, 0, 50, 50, R"({"type": "Image", "sprite": "UI/atlas#blue"})"));
    auto* whole = Find<UiImage>("Whole");
    auto* region = Find<UiImage>("Region");
    ASSERT_TRUE(whole->sprite && region->sprite);
    EXPECT_EQ(whole->sprite->rect, (Rect{0, 0, 64, 32}));
    EXPECT_EQ(region->sprite->texture, whole->sprite->texture);  // one texture, shared
    // The region starts at 32 of 64 pixels and is 32 wide, hence 0.5 and 0.5; it takes the full
    // height.
    EXPECT_EQ(region->sprite->Uv(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(Find<UiImage>("Lost")->sprite->placeholder);
    EXPECT_TRUE(Find<UiImage>("NoRegion")->sprite->placeholder);
    // Two widgets ask for this path, yet the failure is logged once.
    EXPECT_EQ(world.Logs().Count("'UI/nothing_here'"), 1);
    EXPECT_TRUE(world.Logs().Contains("$.sprites.bad.rect"));
    Build();
    // Whole (1 quad) + sliced region (9 cells) share the sheet; the placeholders share theirs.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].indexCount, 10u * 6u);
    EXPECT_EQ(list.commands[1].texture, Sprite::Placeholder()->texture);
    // The sliced corner keeps its 4 units and samples the region's corner.
    const UiVertex& corner = list.vertices[4 + 2];
    EXPECT_NEAR(corner.x - list.vertices[4].x, 4, 1e-3f);
    EXPECT_NEAR(corner.u, (32 + 4) / 64.0f, 1e-5f);
}

TEST_F(DrawListTest, TheUiSystemBecomesTheRenderersDrawSource) {
    // The world owns the renderer; the raw pointer is kept just to inspect it.
    auto* renderer = static_cast<NullRenderer*>(world.GetWorld().AddService(std::make_unique<NullRenderer>()));
    SpawnCanvas(Plain("A", 0, "#FF0000"));
    // Build is not called here: the frame itself has to produce the list, one quad of four
    // vertices.
    world.Step(1);
    EXPECT_EQ(renderer->GetUiDrawSource(), ui);
    EXPECT_EQ(renderer->LastUiDrawList().vertices.size(), 4u);
}
}  // namespace
