// UI benchmarks: one frame of layout and batching for a 300-widget screen, and the layout of
// 1,000 glyphs of mixed scripts with the glyph atlas warm.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/content/instantiate.h"
#include "platform/content/object_template.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/font_library.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_system.h"

namespace {
// Times two pieces of UI work: rebuilding the draw list of a whole screen after one label changes,
// and laying out one fixed block of mixed-script text. Rect and ScreenJson write the screen as
// template text, which is parsed and instantiated once before timing starts. Each benchmark also
// runs its work once untimed, and reports its counters from the output of the last pass.
std::string Rect(float x, float y, float w, float h) {
    return R"({"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + "," + std::to_string(y) +
           R"(], "sizeDelta": [)" + std::to_string(w) + "," + std::to_string(h) + "]}";
}

// 20 cards, each: a sliced background, a title text, a button with its caption and a grid of
// 11 icons: 15 widgets a card, 300 in all.
std::string ScreenJson() {
    std::string cards;
    for (int c = 0; c < 20; ++c) {
        // Five columns and four rows, from the remainder and the integer quotient: card 7 is
        // column 2, row 1, so x is 0 and y is 70.
        const float x = -540 + (c % 5) * 270.0f, y = 240 - (c / 5) * 170.0f;
        std::string icons;
        for (int i = 0; i < 11; ++i) {
            // The comma goes before every icon but the first, because JSON allows no trailing
            // comma.
            if (i) icons += ",";
            icons += R"({"name": "Icon)" + std::to_string(i) + R"(", "components": [)" + Rect(0, 0, 20, 20) +
                     R"(, {"type": "Image", "color": "#FFCC00"}]})";
        }
        if (c) cards += ",";
        // Card, Title, Btn, Caption and the icons give the 15 widgets; Grid only arranges its
        // children and is not counted. The icons all carry position 0,0 and leave their placing to
        // the grid.
        cards += R"({"name": "Card)" + std::to_string(c) + R"(", "components": [)" + Rect(x, y, 250, 150) +
                 R"(, {"type": "Image", "color": "#334455"}], "children": [
            {"name": "Title", "components": [)" +
                 Rect(0, 50, 230, 30) + R"(, {"type": "Text", "text": "Mission )" + std::to_string(c + 1) +
                 R"( <color=#FF0000>hard</color>", "fontSize": 20}]},
            {"name": "Btn", "components": [)" +
                 Rect(70, -50, 90, 30) + R"(, {"type": "Image"}, {"type": "Button"}], "children": [
                {"name": "Caption", "components": [)" +
                 Rect(0, 0, 90, 30) + R"(, {"type": "Text", "text": "Play", "alignment": "MiddleCenter"}]}]},
            {"name": "Grid", "components": [)" +
                 Rect(-40, -20, 150, 80) + R"(, {"type": "GridLayoutGroup", "cellSize": [20, 20],
                "spacing": [4, 4]}], "children": [)" +
                 icons + "]}]}";
    }
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + cards + "]}";
}

void BM_LayoutAndBatch300(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    RegisterUiComponents();
    World world;
    World::SetCurrent(&world);
    auto* ui = static_cast<UiSystem*>(world.AddService(std::make_unique<UiSystem>()));
    auto tpl = ObjectTemplate::Parse(ScreenJson(), "bench-screen");
    SceneObject* screen = Instantiate(*tpl);
    // The path must match the names written by ScreenJson, since each step is dereferenced without
    // a check.
    Text* coins = screen->GetTransform()->Find("Card0/Title")->Owner()->GetComponent<Text>();
    UiDrawList list;
    ui->BuildUiDrawList(list, 1280, 720);  // warm the glyph atlas
    int frame = 0;
    for (auto _ : state) {
        // The count wraps, so frame 100 shows "Mission 0". Titles 1 to 20 already use all ten
        // digits, so the new label needs no glyph that the warm-up has not seen.
        coins->text = "Mission " + std::to_string(++frame % 100);  // one label changes every frame
        ui->BuildUiDrawList(list, 1280, 720);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
    // The world is a local, so the current-world pointer is cleared before it goes out of scope.
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_LayoutAndBatch300)->Unit(benchmark::kMicrosecond);

void BM_TextLayout1000(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    // 1,000 visible characters: Latin, Cyrillic, Chinese and Korean words with spaces.
    const std::string words[] = {"Sortie ", "Вылет ", "出击任务 ", "출격 임무 "};
    std::string text;
    StyledText styled;
    // The length is counted in code points, not bytes, so the whole text is parsed again after
    // each word. The four words add 24 code points a round: 41 rounds give 984, and three more
    // words end the loop at 1,002.
    for (int i = 0; styled.codePoints.size() < 1000; ++i) {
        text += words[i % 4];
        styled = StyledText::Parse(text, false);
    }
    // Both arrays are cut to the same length, because styleOf runs parallel to codePoints.
    styled.codePoints.resize(1000);
    styled.styleOf.resize(1000);
    TextSettings s;
    s.fontSize = 24;
    s.rect = {0, 0, 1200, 700};
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextGeometry g;
    FontLibrary& fonts = FontLibrary::Shared();
    TextLayout::Build(styled, s, fonts, g);  // warm the atlas
    for (auto _ : state) {
        TextLayout::Build(styled, s, fonts, g);
        benchmark::DoNotOptimize(g.quads.data());
    }
    state.counters["quads"] = static_cast<double>(g.quads.size());
    state.counters["lines"] = g.lineCount;
}
BENCHMARK(BM_TextLayout1000)->Unit(benchmark::kMicrosecond);
}  // namespace
