// UiSystem: canvas registry, layout pass, raycasts, event dispatch and the batched draw list.
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh_writer.h"

namespace {
// Keeps the registered canvases and layout groups in order and runs everything that needs the
// widget tree. Drawing and raycasting share one traversal, Walk, so the order in which widgets are
// painted is also the order in which they are hit. WalkNode carries alpha, raycast blocking and
// clip down the tree in a WalkState, and a visitor decides what to do with each graphic.
// RefreshLayout runs before pointer dispatch and before the draw list is built, so both see
// arranged positions; Raycast and RaycastAll do not call it themselves. Canvases and groups are
// held by handle, and dead handles are dropped before use.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that do not meet give size zero, not a negative one: 0 to 10 against 20 to 30 has
    // x0 = 20 and x1 = 10, so the right edge is raised to 20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool Inside(const Rect& r, const Vector2& p) {
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

// Inside the walk's clip: its rectangle and its round cut.
template <class State>
bool InsideClip(const State& s, const Vector2& p) {
    if (!s.clip) return true;
    if (!Inside(s.clipRect, p)) return false;
    // Comparing squares avoids a square root; the rectangle test above still applies to a round
    // cut.
    return !s.circle || (p - s.circleCentre).SqrMagnitude() <= s.circleRadius * s.circleRadius;
}

// A root has depth 1 and null has depth 0.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->Parent()) ++d;
    return d;
}
}  // namespace

UiSystem::UiSystem() : panels_(std::make_unique<PanelManagerState>()) {}
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    World* w = World::Current();
    return w ? w->GetService<UiSystem>() : nullptr;
}

UiSystem* UiSystem::Require(const char* user) {
    if (UiSystem* ui = Current()) return ui;
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard lock(mutex);
    // insert reports true only the first time a name is seen. The set is static, so a name stays
    // silent for the rest of the process, even in a later world.
    if (told.insert(user).second)
        Log::Error(std::string(user) + ": no UI system in the current world; nothing is done");
    return nullptr;
}

void UiSystem::OnBeforeUpdate(World& world) {
    // Checked on each update, so a renderer that appears later, or whose source was replaced, is
    // picked up.
    if (Renderer* r = world.GetService<Renderer>(); r && r->GetUiDrawSource() != this) r->SetUiDrawSource(this);
}

void UiSystem::OnPointerDispatch(World& /*world*/) {
    // Layout comes first so that events are tested against current positions.
    RefreshLayout();
    events_.Process();
    gestures_.Dispatch();
}

void UiSystem::AddCanvas(Canvas* canvas) {
    Handle<Canvas> h(canvas);
    // Adding a canvas twice keeps its first order number. Removing and adding it again gives a
    // higher one, which puts it above others of equal sorting order.
    if (std::find(canvases_.begin(), canvases_.end(), h) != canvases_.end()) return;
    canvas->enableOrder_ = ++nextCanvasOrder_;
    canvases_.push_back(h);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, Handle<Canvas>(canvas)); }

void UiSystem::AddLayoutGroup(LayoutGroup* group) {
    Handle<LayoutGroup> h(group);
    // A group listed twice would be arranged twice per pass.
    if (std::find(layoutGroups_.begin(), layoutGroups_.end(), h) == layoutGroups_.end()) layoutGroups_.push_back(h);
}

void UiSystem::RemoveLayoutGroup(LayoutGroup* group) { std::erase(layoutGroups_, Handle<LayoutGroup>(group)); }

std::vector<Canvas*> UiSystem::RootCanvases() {
    // Must come before the loop, which uses each handle's pointer without a null check.
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    std::vector<Canvas*> roots;
    for (auto& h : canvases_) {
        Canvas* c = h.Get();
        if (c->IsActiveAndEnabled() && c->IsRootCanvas() && c->GetRectTransform()) roots.push_back(c);
    }
    // Lowest first, so the last canvas is on top. With (sorting order, enable order) of (5, 1),
    // (0, 2) and (5, 3), the result is (0, 2), (5, 1), (5, 3).
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableOrder_ < b->enableOrder_;
    });
    return roots;
}

void UiSystem::RefreshLayout() {
    // Root canvases get their size first, because the groups beneath them are arranged inside it.
    for (Canvas* c : RootCanvases()) c->FitToScreen(Screen::Width(), Screen::Height());
    std::erase_if(layoutGroups_, [](const Handle<LayoutGroup>& g) { return !g; });
    if (layoutGroups_.empty()) return;
    // A separate list of handles lets Arrange add, remove or destroy groups without upsetting the
    // loop; each handle is resolved again just before use.
    std::vector<std::pair<int, Handle<LayoutGroup>>> order;
    order.reserve(layoutGroups_.size());
    for (auto& g : layoutGroups_)
        if (g->IsActiveAndEnabled()) order.emplace_back(Depth(g->GetTransform()), g);
    // Shallow groups go first, so a nested group is arranged after the groups above it have placed
    // it.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, g] : order)
        if (LayoutGroup* group = g.Get()) group->Arrange();
}

template <class Visit>
void UiSystem::WalkNode(Transform* node, WalkState state, Visit& visit, bool skipInvisible) {
    SceneObject* object = node->Owner();
    // An inactive object hides its whole subtree, from raycasts as well as from drawing.
    if (!object->ActiveSelf()) return;
    const RectMask* mask = nullptr;
    const auto& components = object->Components();
    // Group and mask settings are gathered in a pass of their own, so a graphic gets its object's
    // group values whatever the component order.
    for (const auto& c : components) {
        auto* ui = dynamic_cast<UiBehaviour*>(c.get());
        if (!ui || !ui->Enabled()) continue;
        const UiBehaviour::Kind kind = ui->ElementKind();
        if (kind == UiBehaviour::Kind::Group) {
            auto* g = static_cast<CanvasGroup*>(ui);
            // With 0.5 inherited and 0.8 here, the result is 0.8 when parents are ignored and 0.4
            // otherwise.
            if (g->ignoreParentGroups) {
                state.alpha = g->alpha;
                state.blocks = g->blocksRaycasts;
            } else {
                state.alpha *= g->alpha;
                state.blocks = state.blocks && g->blocksRaycasts;
            }
        } else if (kind == UiBehaviour::Kind::Mask) {
            mask = static_cast<const RectMask*>(ui);
        }
    }
    // Only drawing skips here. Raycasts pass false, so a transparent target can still take the
    // pointer.
    if (skipInvisible && state.alpha <= 0) return;
    for (const auto& c : components) {
        auto* ui = dynamic_cast<UiBehaviour*>(c.get());
        if (ui && ui->Enabled() && ui->ElementKind() == UiBehaviour::Kind::Graphic)
            visit(static_cast<Graphic*>(ui), state);
    }
    // Applied after the object's own graphics were visited: a mask clips its descendants, not the
    // graphic beside it.
    if (mask) {
        const Rect r = static_cast<RectTransform*>(node)->WorldRect();
        state.clipRect = state.clip ? Intersect(state.clipRect, r) : r;
        state.clip = true;
        if (mask->circle) {
            state.circle = true;
            state.circleCentre = r.Center();
            // The circle fits the shorter side, so 80 by 60 gives a radius of 30. It comes from
            // the mask's own rectangle, not the intersected one, so an outer mask does not shrink
            // or move it.
            state.circleRadius = std::min(r.width, r.height) * 0.5f;
        }
        if (skipInvisible && (state.clipRect.width <= 0 || state.clipRect.height <= 0)) return;
    }
    // The state is passed by value, so changes made in one child's subtree do not leak into its
    // siblings.
    for (Transform* child : node->Children()) WalkNode(child, state, visit, skipInvisible);
}

template <class Visit>
void UiSystem::Walk(Visit&& visit, bool skipInvisible) {
    for (Canvas* canvas : RootCanvases()) WalkNode(canvas->GetTransform(), WalkState{}, visit, skipInvisible);
}

std::vector<SceneObject*> UiSystem::RaycastAll(const Vector2& point) {
    std::vector<SceneObject*> hits;
    Walk(
        [&](Graphic* g, const WalkState& s) {
            if (!g->raycastTarget || !s.blocks) return;
            if (!InsideClip(s, point)) return;
            if (g->HitTest(point)) hits.push_back(g->Owner());
        },
        false);
    // The walk runs from bottom to top; callers want the topmost first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

SceneObject* UiSystem::Raycast(const Vector2& point) {
    SceneObject* top = nullptr;
    Walk(
        [&](Graphic* g, const WalkState& s) {
            if (!g->raycastTarget || !s.blocks) return;
            if (!InsideClip(s, point)) return;
            // Each later hit overwrites the earlier one, so the last drawn wins. The walk cannot
            // stop at the first hit.
            if (g->HitTest(point)) top = g->Owner();
        },
        false);
    return top;
}

void UiSystem::BuildUiDrawList(UiDrawList& out, int /*screenWidth*/, int /*screenHeight*/) {
    out.Clear();
    RefreshLayout();
    UiMeshWriter writer(out);
    Walk(
        [&](Graphic* g, const WalkState& s) {
            // A product of zero would add triangles that change no pixel.
            if (g->color.a * g->Tint().a * s.alpha <= 0) return;
            if (s.clip) {
                // A graphic without a rect transform counts as empty and is skipped under a clip.
                const Rect r = g->GetRectTransform() ? g->GetRectTransform()->WorldRect() : Rect{};
                const Rect visible = Intersect(r, s.clipRect);
                if (visible.width <= 0 || visible.height <= 0) return;  // scrolled out of view
            }
            // Set for every graphic, clipped or not, because the writer would otherwise keep the
            // previous graphic's clip.
            writer.SetClip(s.clip, s.clipRect);
            writer.SetCircle(s.circle, s.circleCentre, s.circleRadius);
            g->Draw(writer, s.alpha);
        },
        true);
    // The glyph atlas may have gained glyphs while the list was built: every command drawing
    // from it names the final pixels.
    GlyphAtlas& atlas = FontLibrary::Shared().Atlas();
    // Matching by texture pointer also catches plain-colour images, which were queued with version
    // 0.
    for (UiDrawCommand& cmd : out.commands)
        if (cmd.texture.get() == atlas.Texture().get()) cmd.textureVersion = atlas.Version();
}
