// An offscreen image of a layout with English, Russian, Chinese and Korean text, drawn by the GL
// renderer. It checks pixel properties (text shows as bright strokes in each row over the
// background, a filled bar covers its share), not exact images. Skipped without an offscreen
// OpenGL context.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/ui/font_library.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/render/offscreen_renderer.h"
#include "tests/support/test_world.h"

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Rows of the layout in canvas units from the top (the canvas is 720 high, 1280 wide).
const char* kRows[] = {"Sortie: Mission 12", "Вылет: задание 12", "出击：任务十二", "출격: 임무 12"};

std::string Layout() {
    std::string rows;
    for (int i = 0; i < 4; ++i) {
        if (i) rows += ",";
        rows += R"({"name": "Row)" + std::to_string(i) +
                R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
            "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [40, )" +
                std::to_string(-40 - 140 * i) + R"(],
            "sizeDelta": [900, 120]}, {"type": "Text", "fontSize": 80, "color": "#FFFFFF", "text": ")" +
                kRows[i] + R"("}]})";
    }
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Background", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Image", "color": "#203060"}]},
        {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
            "anchoredPosition": [-40, 40], "sizeDelta": [200, 40]}, {"type": "Image", "color": "#E01010", "imageType": "Filled",
            "fillMethod": "Horizontal", "fillAmount": 0.5}]},
        )" +
           rows + "]}";
}

// A world drawing its UI offscreen at kWidth x kHeight.
class UiImage : public ::testing::Test {
protected:
    void SetUp() override {
        auto renderer = OpenOffscreenRenderer(kWidth, kHeight);
        if (!renderer) GTEST_SKIP() << kNoOffscreenGl;
        gl = renderer.get();
        world.GetWorld().AddService(std::move(renderer));
        world.SetScreenSize(kWidth, kHeight);
        world.GetWorld().AddService(std::make_unique<UiSystem>());
        RegisterUiComponents();
    }
    // Lays the UI out for a frame, then draws and captures the next one.
    const CapturedFrame& Capture() {
        world.Step(1);
        gl->RequestCapture();
        world.Step(1);
        return gl->LastCapture();
    }

    TestWorld world;
    GlRenderer* gl = nullptr;
};

TEST_F(UiImage, AllFourScriptsShowAsTextOverTheBackground) {
    if (!FontLibrary::Shared().HasFonts()) GTEST_SKIP() << "DejaVu Sans / Droid Sans Fallback are not installed";
    ASSERT_NE(world.Spawn(Layout()), nullptr);
    const CapturedFrame& frame = Capture();
    ASSERT_FALSE(frame.Empty());
    const std::string saved = (std::filesystem::temp_directory_path() / "sortie_ui_scripts.png").string();
    gl->SaveFramePng(saved);
    RecordProperty("image", saved);

    const float s = static_cast<float>(frame.height) / 720.0f;  // pixels per canvas unit
    auto bright = [](Color32 c) { return c.r > 180 && c.g > 180 && c.b > 180; };
    auto background = [](Color32 c) { return c.b > c.r + 40 && c.r < 80; };
    int previousCount = -1;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kRows[i]);
        const int top = frame.height - static_cast<int>((40 + 140 * i) * s);
        const int bottom = top - static_cast<int>(120 * s);
        int lit = 0, blue = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = static_cast<int>(40 * s); x < static_cast<int>(940 * s); ++x) {
                const Color32 c = frame.Pixel(x, y);
                lit += bright(c);
                blue += background(c);
            }
        const int area = (top - bottom) * static_cast<int>(900 * s);
        EXPECT_GT(lit, area / 40) << "too few text pixels";
        EXPECT_GT(blue, area / 3) << "text should not cover its row";
        EXPECT_NE(lit, previousCount);
        previousCount = lit;
    }
    // The bar is half filled from the left: red on its left half, background on its right.
    const int barY = static_cast<int>(60 * s);
    const int barRight = frame.width - static_cast<int>(40 * s);
    const Color32 filled = frame.Pixel(barRight - static_cast<int>(150 * s), barY);
    const Color32 empty = frame.Pixel(barRight - static_cast<int>(50 * s), barY);
    EXPECT_GT(filled.r, 180);
    EXPECT_LT(filled.b, 80);
    EXPECT_TRUE(background(empty));
}

TEST_F(UiImage, ARoundMaskShowsItsChildOnlyInsideTheCircle) {
    // A 400 x 400 canvas-unit radar in the middle (200 x 200 pixels at this size), all red inside.
    ASSERT_NE(world.Spawn(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Radar", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
            {"type": "RectMask", "circle": true}],
         "children": [{"name": "Face", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
            {"type": "Image", "color": "#FF0000"}]}]}]})"),
              nullptr);
    const CapturedFrame& frame = Capture();
    ASSERT_FALSE(frame.Empty());
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_GT(frame.Pixel(cx, cy).r, 200);
    EXPECT_GT(frame.Pixel(cx + 95, cy).r, 200);  // just inside the edge
    EXPECT_GT(frame.Pixel(cx, cy - 95).r, 200);
    EXPECT_LT(frame.Pixel(cx + 90, cy + 90).r, 40);  // a corner of the square, outside the circle
    EXPECT_LT(frame.Pixel(cx - 90, cy - 90).r, 40);
}

TEST_F(UiImage, AnImageCutToWhatShowsDrawsTheSamePixels) {
    // A soft disc with a transparent margin, scaled and turned over a coloured backdrop: the image
    // drawn through its outline and drawn as the whole rectangle (a full fill) match exactly.
    auto picture = std::make_shared<Image>();
    picture->name = "disc";
    picture->width = picture->height = 64;
    picture->rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = x + 0.5f - 30, dy = y + 0.5f - 34, d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &picture->rgba[(y * 64 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = 90;
            p[3] = static_cast<uint8_t>(d < 18 ? 255 : d < 26 ? (26 - d) * 31 : 0);
        }
    SceneObject* canvas = world.Spawn(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Backdrop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Image", "color": "#406080"}]},
        {"name": "Disc", "components": [{"type": "RectTransform", "sizeDelta": [333, 271]},
            {"type": "Image", "color": "#FFFFFFC0"}]}]})");
    ASSERT_NE(canvas, nullptr);
    auto* disc = canvas->GetTransform()->Find("Disc")->Owner()->GetComponent<::UiImage>();
    ASSERT_NE(disc, nullptr);
    disc->GetTransform()->SetLocalEulerAngles({0, 0, 23});
    disc->sprite = Sprite::FromImage(picture);
    ASSERT_FALSE(disc->sprite->Outline().whole);
    const std::vector<uint8_t> cut = Capture().rgba;
    ASSERT_FALSE(cut.empty());
    disc->type = ImageType::Filled;
    disc->fillMethod = FillMethod::Horizontal;
    disc->SetFillAmount(1);
    const std::vector<uint8_t> whole = Capture().rgba;
    // The same picture: the polygon's triangles interpolate the texture coordinates a rounding
    // apart from the rectangle's, so a few channels may differ by one step.
    ASSERT_EQ(cut.size(), whole.size());
    size_t differing = 0;
    for (size_t i = 0; i < cut.size(); ++i) {
        const int d = std::abs(static_cast<int>(cut[i]) - static_cast<int>(whole[i]));
        EXPECT_LE(d, 1) << "channel " << i;
        if (d) ++differing;
    }
    EXPECT_LT(differing, cut.size() / 1000);
    EXPECT_NE(Capture().Pixel(kWidth / 2, kHeight / 2).g, 0x60);  // the disc shows
}

TEST_F(UiImage, WidgetsWithDifferentPicturesDrawInOneCallAndKeepTheirOwnPixels) {
    // Three pictures of one colour each, side by side over a backdrop, with a caption between
    // them: one draw for the whole UI, and each picture shows its own colour up to its edges.
    const Color32 colours[3] = {{230, 20, 20, 255}, {20, 230, 20, 255}, {20, 20, 230, 255}};
    SceneObject* canvas = world.Spawn(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Backdrop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Image", "color": "#000000"}]},
        {"name": "P0", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 0], "sizeDelta": [200, 200]},
            {"type": "Image"}]},
        {"name": "Caption", "components": [{"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [400, 80]},
            {"type": "Text", "fontSize": 40, "text": "Sortie"}]},
        {"name": "P1", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [200, 200]},
            {"type": "Image"}]},
        {"name": "P2", "components": [{"type": "RectTransform", "anchoredPosition": [400, 0], "sizeDelta": [200, 200]},
            {"type": "Image"}]}]})");
    ASSERT_NE(canvas, nullptr);
    for (int i = 0; i < 3; ++i) {
        auto picture = std::make_shared<Image>();
        picture->name = "colour" + std::to_string(i);
        picture->width = picture->height = 16;
        picture->rgba.resize(16 * 16 * 4);
        for (size_t k = 0; k < picture->rgba.size(); k += 4)
            std::memcpy(&picture->rgba[k], &colours[i], 4);
        canvas->GetTransform()->Find("P" + std::to_string(i))->Owner()->GetComponent<::UiImage>()->sprite =
            Sprite::FromImage(picture);
    }
    const CapturedFrame& frame = Capture();
    ASSERT_FALSE(frame.Empty());
    EXPECT_EQ(gl->LastStats().drawCalls, 1);
    // 200 canvas units are 100 pixels at this size; the pictures' centres are 200 pixels apart.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int cx = kWidth / 2 + (i - 1) * 200, cy = kHeight / 2;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {-48, -48}, {48, 48}, {-48, 48}, {48, -48}}) {
            const Color32 p = frame.Pixel(cx + dx, cy + dy);
            EXPECT_EQ(p.r, colours[i].r);
            EXPECT_EQ(p.g, colours[i].g);
            EXPECT_EQ(p.b, colours[i].b);
        }
        EXPECT_EQ(frame.Pixel(cx + 53, cy).r + frame.Pixel(cx + 53, cy).g + frame.Pixel(cx + 53, cy).b, 0);
    }
}
}  // namespace
