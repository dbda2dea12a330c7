// Screens of every shape: the main menu, the arsenal, the HUD and the results (won and lost) laid out and drawn offscreen at
// 1280 x 720, at 2340 x 1080 (a phone held sideways) and at 1024 x 768. On each, no button or
// text is off the screen (and no other picture wholly off it; a scrolling list's rows are cut
// by its mask), no two sibling buttons or text
// boxes overlap (round buttons by their discs), nothing lies under the top bar where it is shown, and every text fits its box: all its lines shown, no glyph outside. A new
// screen joins with one line of the table. Frames are saved in the temporary folder for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/render/gl_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/menus/img_main_window.h"
#include "screens/menus/img_top_window.h"
#include "screens/menus/img_weapon_window.h"
#include "tests/platform/render/offscreen_renderer.h"
#include "tests/screens/screen_fixture.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};

struct Screen {
    const char* name;
    std::function<ScreenPanel*()> open;
    bool underTopBar = false;  // shown with the top bar over it
};

const Screen kScreens[] = {
    {"main_menu", [] { return PanelManager::Open<ImgMainWindow>(PanelLayer::Common); }, true},
    {"arsenal", [] { return PanelManager::Open<ImgWeaponWindow>(PanelLayer::Common); }, true},
    {"hud", [] { return PanelManager::Open<ImgGameWindow>(PanelLayer::Common); }},
    {"results_won",
     [] {
         auto* s = PanelManager::Open<ImgSettlementWindow>(PanelLayer::Common);
         s->ShowResult(true);
         return s;
     },
     true},
    {"results_lost",
     [] {
         auto* s = PanelManager::Open<ImgSettlementWindow>(PanelLayer::Common);
         s->ShowResult(false);
         return s;
     },
     true},
};

constexpr float kSlack = 2;  // pixels (or a text box's units) of rounding allowed

// Inside a masked view (a scrolling list): what lies outside the mask is cut off on purpose.
bool Masked(const Transform& t) {
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        if (p->Owner()->GetComponent<RectMask>()) return true;
    return false;
}

bool Visible(const Graphic& g) { return g.IsActiveAndEnabled() && g.color.a > 0.01f; }

std::string Describe(const RectTransform& r) {
    const Rect w = r.WorldRect();
    std::string path = r.Owner()->Name();
    for (const Transform* p = r.Parent(); p && p->Parent(); p = p->Parent()) path = p->Owner()->Name() + "/" + path;
    char box[96];
    std::snprintf(box, sizeof box, " at (%.0f, %.0f) %.0f x %.0f", w.x, w.y, w.width, w.height);
    return path + box;
}

bool Inside(const Rect& r, float width, float height) {
    return r.XMin() >= -kSlack && r.YMin() >= -kSlack && r.XMax() <= width + kSlack && r.YMax() <= height + kSlack;
}
bool Touches(const Rect& r, float width, float height) {
    return r.XMax() > 0 && r.YMax() > 0 && r.XMin() < width && r.YMin() < height;
}
// Square buttons are drawn as discs (the HUD's round controls): two of them overlap only where
// their discs do. Anything else overlaps where its boxes do.
bool Square(const Rect& r) { return std::fabs(r.width - r.height) < 1; }
bool Overlap(const Rect& a, const Rect& b) {
    if (Square(a) && Square(b)) {
        const float dx = (a.x + a.width / 2) - (b.x + b.width / 2), dy = (a.y + a.height / 2) - (b.y + b.height / 2);
        return std::sqrt(dx * dx + dy * dy) < (a.width + b.width) / 2 - kSlack;
    }
    return std::min(a.XMax(), b.XMax()) - std::max(a.XMin(), b.XMin()) > kSlack &&
           std::min(a.YMax(), b.YMax()) - std::max(a.YMin(), b.YMin()) > kSlack;
}

// A widget the checks are about: shown, with a button or a text of its own.
bool Boxed(const SceneObject& o) {
    if (!o.ActiveInHierarchy()) return false;
    if (o.GetComponent<Button>()) return true;
    const Text* t = o.GetComponent<Text>();
    return t && Visible(*t) && !t->text.empty();
}

// No two shown buttons or texts under one parent overlap, at any depth below `parent`.
void CheckSiblings(const Transform& parent) {
    std::vector<RectTransform*> boxed;
    for (Transform* c : parent.Children()) {
        if (!c->Owner()->ActiveInHierarchy()) continue;
        if (auto* r = dynamic_cast<RectTransform*>(c); r && Boxed(*c->Owner())) boxed.push_back(r);
        CheckSiblings(*c);
    }
    for (size_t i = 0; i < boxed.size(); ++i)
        for (size_t j = i + 1; j < boxed.size(); ++j)
            EXPECT_FALSE(Overlap(boxed[i]->WorldRect(), boxed[j]->WorldRect()))
                << Describe(*boxed[i]) << " overlaps its sibling " << Describe(*boxed[j]);
}

// The shown buttons and texts of a screen, at any depth.
void CollectBoxed(const Transform& parent, std::vector<RectTransform*>& out) {
    for (Transform* c : parent.Children()) {
        if (!c->Owner()->ActiveInHierarchy()) continue;
        if (auto* r = dynamic_cast<RectTransform*>(c); r && Boxed(*c->Owner())) out.push_back(r);
        CollectBoxed(*c, out);
    }
}

// No picture, button or text of the screen lies under the top bar's buttons and texts (the
// screen's backdrops, as wide as the screen, aside).
void CheckClearOfTopBar(ScreenPanel& screen, ScreenPanel& topBar, float width) {
    std::vector<RectTransform*> mine, bar;
    for (Graphic* g : screen.Owner()->GetComponentsInChildren<Graphic>())
        if (auto* r = dynamic_cast<RectTransform*>(g->GetTransform());
            r && Visible(*g) && !Masked(*r) && r->WorldRect().width < 0.9f * width)
            mine.push_back(r);
    CollectBoxed(*topBar.Owner()->GetTransform(), bar);
    for (RectTransform* a : mine)
        for (RectTransform* b : bar)
            EXPECT_FALSE(Overlap(a->WorldRect(), b->WorldRect()))
                << Describe(*a) << " lies under the top bar's " << Describe(*b);
}

void CheckShape(ScreenPanel& screen, float width, float height) {
    for (Graphic* g : screen.Owner()->GetComponentsInChildren<Graphic>()) {
        auto* r = dynamic_cast<RectTransform*>(g->GetTransform());
        if (!r || !Visible(*g)) continue;
        const Rect box = r->WorldRect();
        auto* text = dynamic_cast<Text*>(g);
        if (text && !text->text.empty()) {
            // A text: all its lines shown, every glyph inside its box, and the glyphs on the screen
            // (its box may reach past the edge where the words do not).
            const TextGeometry& layout = text->Layout();
            const Rect local = r->GetRect();
            EXPECT_LE(layout.preferredHeight, local.height + kSlack)
                << Describe(*r) << ": \"" << text->text << "\" has lines cut off";
            const float sx = local.width > 0 ? box.width / local.width : 1,
                        sy = local.height > 0 ? box.height / local.height : 1;
            for (const TextQuad& q : layout.quads) {
                if (q.position.XMin() < local.XMin() - kSlack || q.position.XMax() > local.XMax() + kSlack) {
                    ADD_FAILURE() << Describe(*r) << ": \"" << text->text << "\" runs out of its box";
                    break;
                }
                const Rect glyph{box.x + (q.position.x - local.x) * sx, box.y + (q.position.y - local.y) * sy,
                                 q.position.width * sx, q.position.height * sy};
                if (!Masked(*r) && !Inside(glyph, width, height)) {
                    ADD_FAILURE() << Describe(*r) << ": \"" << text->text << "\" is not wholly on the screen";
                    break;
                }
            }
        } else if (!Masked(*r)) {
            if (Boxed(*g->Owner()))
                EXPECT_TRUE(Inside(box, width, height)) << Describe(*r) << " is not wholly on the screen";
            else EXPECT_TRUE(Touches(box, width, height)) << Describe(*r) << " is off the screen";
        }
    }
    CheckSiblings(*screen.Owner()->GetTransform());
}

class ScreenShapes : public ScreenTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapes, EveryWidgetOnScreenApartAndFitting) {
    const Shape shape = GetParam();
    std::unique_ptr<GlRenderer> owned = OpenOffscreenRenderer(shape.width, shape.height);
    if (!owned) GTEST_SKIP() << kNoOffscreenGl;
    GlRenderer* gl = owned.get();
    world.GetWorld().AddService(std::move(owned));
    world.SetScreenSize(shape.width, shape.height);
    for (const Screen& entry : kScreens) {
        SCOPED_TRACE(std::string(entry.name) + " at " + shape.name);
        ScreenPanel* screen = entry.open();
        ASSERT_NE(screen, nullptr);
        ScreenPanel* topBar = entry.underTopBar ? PanelManager::Open<ImgTopWindow>(PanelLayer::PopUp) : nullptr;
        Frames(90);  // openings, count-ups and fly-ins settle
        gl->RequestCapture();
        Frames(1);
        CheckShape(*screen, static_cast<float>(shape.width), static_cast<float>(shape.height));
        if (topBar) {
            CheckShape(*topBar, static_cast<float>(shape.width), static_cast<float>(shape.height));
            CheckClearOfTopBar(*screen, *topBar, static_cast<float>(shape.width));
        }
        gl->SaveFramePng((std::filesystem::temp_directory_path() /
                          ("sortie_shape_" + std::string(entry.name) + "_" + shape.name + ".png"))
                             .string());
        screen->Close();
        if (topBar) topBar->Close();
        Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(Shape{"1280x720", 1280, 720}, Shape{"2340x1080", 2340, 1080},
                                           Shape{"1024x768", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
