// ImgLevelWindow: cards, level strip, unlocks and the start of a level.
#include "screens/menus/img_level_window.h"

#include <algorithm>
#include <cmath>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "missions/scene_effects/wait_twinkle.h"
#include "platform/content/instantiate.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "screens/level_flow/img_load_window.h"
#include "screens/level_flow/menu_links.h"

namespace {

// Gives null both for a null object and for one whose transform is not a RectTransform; callers
// test the result before using it.
RectTransform* RectOf(SceneObject* o) { return o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr; }

// Follows a slash-separated path one generation at a time: "ImgProgress/ImgValue" finds
// ImgProgress among the parent's children, then ImgValue among its children. A step without a
// match ends in null, and an empty path gives the parent. When siblings share a name, the last one
// is taken.
SceneObject* Child(SceneObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    Transform* t = parent->GetTransform();
    while (t && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* c : t->Children())
            if (c->Owner()->Name() == name) next = c;
        t = next;
        // With no slash left, the whole rest was the name just looked up, so the path becomes
        // empty and the loop ends.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t ? t->Owner() : nullptr;
}

void SetSprite(UiImage* image, const ResManager::ImagePtr& picture) {
    if (image && picture) image->sprite = Sprite::FromImage(picture);
}

// Reuses the component if the object has one, so a second call does not add another. The random
// wait, from 0 to at most 0.5, keeps the cards or buttons from all twinkling together.
void Twinkle(SceneObject* o) {
    WaitTwinkle* w = o->GetComponent<WaitTwinkle>();
    if (!w) w = o->AddComponent<WaitTwinkle>();
    w->waitTime = static_cast<float>(Random::Range(0, 100)) * 0.005f;
}

// The level strip's geometry (the layout's): buttons 74.4 wide and 7 apart, the selected one 93,
// the strip one spacing in from its window's left edge.
constexpr float kLevelPitch = 74.4f + 7, kSelectedGrowth = 93 - 74.4f, kLevelInset = 7;
// The margin ClampChapterStrip keeps at both ends of the row of cards.
constexpr float kChapterInset = 60;

// Looks the chapter up in the mode current at the time of the call, so the same index can mean
// another chapter after a mode change. Callers handle null, which stands for an index the mode
// lacks.
const ChapterVk* Chapter(int c) { return Configure::FindChapter(Configure::CurGameMode(), c); }

void DestroyNow(SceneObject* o) {
    if (o)
        if (World* w = World::Current()) w->DestroyImmediate(o);
}

}  // namespace

// A mode without an entry in the level table counts as having no chapters, which leaves OnOpen
// with no cards and makes SetCurChapter refuse every index.
int ImgLevelWindow::ChapterCount() const {
    auto it = Configure::AllLevels().find(Configure::CurGameMode());
    return it == Configure::AllLevels().end() ? 0 : static_cast<int>(it->second.chapterList.size());
}

int ImgLevelWindow::LevelCount(int chapter) const {
    const ChapterVk* c = Chapter(chapter);
    return c ? static_cast<int>(c->levelList.size()) : 0;
}

void ImgLevelWindow::OnCreate() {
    // Stores a default before any card is drawn, because ShowCardArt chooses pictures by the
    // player type.
    if (!Prefs::HasKey("playerType")) Configure::SetPlayerType(1);
    const std::pair<const char*, void (ImgLevelWindow::*)()> buttons[] = {
        {"BtnStart", &ImgLevelWindow::StartButton},
        {"BtnNextLevel", &ImgLevelWindow::NextLevelButton},
        {"BtnLastLevel", &ImgLevelWindow::LastLevelButton}};
    // The handler is copied into each lambda, since the table is a local array that is gone when a
    // button is clicked.
    for (const auto& [name, handler] : buttons)
        if (Button* b = FindWidget<Button>(name)) b->onClick.AddListener([this, h = handler] { (this->*h)(); }, this);
    if (Text* t = FindWidget<Text>("TxtStart")) t->text = ResManager::GetLanguageManager().CurLanguage().start;
    BindAction("DragChapterGrid", [this] { dragChapter = true; });
    // The flag is not cleared here but by a countdown in Update, so a click raised by the release
    // that ends the drag still finds dragChapter set and selects nothing.
    BindAction("EndDragChapterGrid", [this] { endDragChapterFrames_ = 1; });
    BindAction("DragLevelGrid", [this] { dragLevel = true; });
    BindAction("EndDragLevelGrid", [this] { endDragLevelFrames_ = 1; });
}

// For a nonzero player type in the common mode, the first and third cards exchange art: card 0
// shows picture 2, card 2 shows picture 0 and card 1 keeps its own. Only the look changes; the
// card still selects chapter i.
void ImgLevelWindow::ShowCardArt(SceneObject* card, int i) {
    int art = i;
    if (Configure::CurGameMode() == GameMode::CommonMode && Configure::PlayerType() != 0) {
        if (i == 0) art = 2;
        else if (i == 2) art = 0;
    }
    SetSprite(card->GetComponent<UiImage>(), ResManager::ImageAt(ResManager::LevelChapter(), art));
    // The name is taken by the art index, not the card index, so picture and name stay together.
    // An index past the list leaves the label's text alone.
    const auto& names = ResManager::GetLanguageManager().CurLanguage().chapterNames;
    if (SceneObject* n = Child(card, "TxtName"))
        if (Text* t = n->GetComponent<Text>(); t && art < static_cast<int>(names.size()))
            t->text = names[static_cast<size_t>(art)];
}

void ImgLevelWindow::OnOpen() {
    if (UIController* root = UIController::Instance()) {
        root->SetNativeAdSNum(root->NativeAdSNum() - 1);
        root->PutFullScreen(this);
    }
    // Forgetting the selection makes the SetCurChapter call at the end rebuild the levels even if
    // the same chapter is chosen again. Otherwise it would return early and the new cards would
    // get no selection mark.
    curChapter_ = -1;
    for (auto& c : allChapters) DestroyNow(c.Get());
    allChapters.clear();
    SceneObject* grid = FindObject("ChapterGrid");
    SceneObject* tpl = FindObject("BtnChapter");
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    const int chapters = ChapterCount();
    for (int i = 0; grid && tpl && i < chapters; ++i) {
        const ChapterVk* chapter = Chapter(i);
        SceneObject* card = Instantiate(tpl, grid->GetTransform());
        if (!card || !chapter) continue;
        card->SetActive(true);
        card->GetTransform()->SetLocalScale({1, 1, 1});
        allChapters.push_back(Handle<SceneObject>(card));
        const float completion = chapter->Completion();
        // A chapter counts as open when its first level is unlocked, which is the level
        // UnlockChapter unlocks. A chapter with no levels is shown locked.
        const bool open = !chapter->levelList.empty() && chapter->levelList[0].UnLock();
        if (SceneObject* v = Child(card, "ImgProgress/ImgValue"))
            if (UiImage* img = v->GetComponent<UiImage>()) img->SetFillAmount(completion);
        // The cast drops the fraction, so a completion of 0.667 reads 66% and 100% does not appear
        // before the value reaches 1.
        if (SceneObject* v = Child(card, "ImgProgress/TxtValue"))
            if (Text* t = v->GetComponent<Text>()) t->text = std::to_string(static_cast<int>(completion * 100)) + "%";
        if (SceneObject* v = Child(card, "ImgProgress/TxtLevel"))
            if (Text* t = v->GetComponent<Text>()) t->text = lang.completion;
        if (SceneObject* p = Child(card, "ImgProgress")) p->SetActive(open);
        Twinkle(card);
        ShowCardArt(card, i);
        if (SceneObject* lock = Child(card, "ImgLock")) {
            lock->SetActive(!open);
            if (SceneObject* t = Child(lock, "BtnUnLock/Txt"))
                if (Text* txt = t->GetComponent<Text>()) txt->text = lang.unLock;
            if (SceneObject* t = Child(lock, "TxtCondition"))
                if (Text* txt = t->GetComponent<Text>()) txt->text = lang.watchADUnLock;
            // The index is captured by value, because the loop variable is gone by the time the
            // button is pressed.
            if (SceneObject* b = Child(lock, "BtnUnLock"))
                if (Button* btn = b->GetComponent<Button>())
                    btn->onClick.AddListener([this, i] { UnlockChapter(i); }, this);
        }
        if (Button* b = card->GetComponent<Button>())
            b->onClick.AddListener([this, i] {
                AudioController::PlayClick();
                if (!dragChapter) SetCurChapter(i);
            }, this);
    }
    // Each card takes 306 of width, less 30 at the end: three chapters give 3 * 306 - 30 = 888.
    // The width must be set before the clamp that follows, which works from it.
    if (RectTransform* r = RectOf(grid)) r->SetSizeDelta({static_cast<float>(chapters) * 306 - 30, r->SizeDelta().y});
    ClampChapterStrip();
    // A chapter the mode does not have (the last level was played in another mode) selects chapter 0.
    const int c = Configure::CurChapter();
    SetCurChapter(c >= 0 && c < chapters ? c : 0);
}

void ImgLevelWindow::SetCurChapter(int c, bool rebuild) {
    // Out-of-range indexes are refused before anything is destroyed, so a bad call leaves the
    // present strip intact. A rebuild lets the selected chapter through, which UnlockChapter needs
    // after its first level opens.
    if ((c == curChapter_ && !rebuild) || c < 0 || c >= ChapterCount()) return;
    for (auto& l : allLevels) DestroyNow(l.Get());
    allLevels.clear();
    curChapter_ = c;
    SetSprite(FindWidget<UiImage>("ImgBg"), ResManager::ImageAt(ResManager::ChapterBg(), c));
    SceneObject* grid = FindObject("LevelGrid");
    SceneObject* tpl = FindObject("BtnLevel");
    const int n = LevelCount(c);
    for (int j = 0; grid && tpl && j < n; ++j) {
        SceneObject* b = Instantiate(tpl, grid->GetTransform());
        if (!b) continue;
        b->SetActive(true);
        b->GetTransform()->SetLocalScale({1, 1, 1});
        allLevels.push_back(Handle<SceneObject>(b));
        // The number label is expected to be the button's first child. Levels are counted from 0
        // in code and from 1 on screen.
        if (b->GetTransform()->ChildCount() > 0)
            if (Text* t = b->GetTransform()->GetChild(0)->Owner()->GetComponent<Text>()) t->text = std::to_string(j + 1);
        Twinkle(b);
        if (Button* btn = b->GetComponent<Button>())
            btn->onClick.AddListener([this, j] {
                AudioController::PlayClick();
                SetCurLevel(j);
            }, this);
    }
    // One selected button of 93 plus n - 1 steps of 81.4, since 93 - 11.6 = 81.4. Ten levels give
    // 930 - 104.4 = 825.6.
    if (RectTransform* r = RectOf(grid)) r->SetSizeDelta({93.0f * n - 11.6f * (n - 1), r->SizeDelta().y});
    // The old index belongs to the previous buttons. With -1, SetCurLevel accepts any existing
    // level, even one with the same number, and so draws the new strip.
    curLevel_ = -1;
    firstShownLevel_ = 0;
    const ChapterVk* chapter = Chapter(c);
    // A chapter without an open level may report a negative index, which SetCurLevel would ignore,
    // leaving nothing selected. Raising it to 0 selects the first button, drawn as locked.
    SetCurLevel(std::max(chapter ? chapter->NextLevel() : 0, 0));
    // Goes over all cards, not just the new one, so the mark also leaves the chapter selected
    // before.
    for (int i = 0; i < static_cast<int>(allChapters.size()); ++i)
        if (SceneObject* s = Child(allChapters[static_cast<size_t>(i)].Get(), "ImgSelect")) s->SetActive(i == c);
}

void ImgLevelWindow::SetCurLevel(int v) {
    // Selecting the current level again changes nothing, so its spin goes on from the same angle.
    if (v == curLevel_ || v < 0 || v >= static_cast<int>(allLevels.size())) return;
    const ChapterVk* chapter = Chapter(curChapter_);
    // Kept in a member because Update compares against it in every shown frame. With -1 every
    // button is drawn locked and none spins.
    nextLevel = chapter ? chapter->NextLevel() : -1;
    const auto& icons = ResManager::LevelIcon();
    for (int k = 0; k < static_cast<int>(allLevels.size()); ++k) {
        SceneObject* b = allLevels[static_cast<size_t>(k)].Get();
        if (!b) continue;
        // Locked is tested before selected. With nextLevel 3 and v 5, buttons 0 to 3 get image 0
        // and the rest image 2, button 5 included; only its larger size shows that it is selected.
        SetSprite(b->GetComponent<UiImage>(), ResManager::ImageAt(icons, k > nextLevel ? 2 : k == v ? 1 : 0));
        const float size = k == v ? 93 : 74.4f;
        if (RectTransform* r = RectOf(b)) r->SetSizeDelta({size, size});
        // The button selected before stopped at some angle, and its label was turned against it,
        // so both are set straight again.
        b->GetTransform()->SetLocalRotation(Quaternion::Identity());
        if (b->GetTransform()->ChildCount() > 0) b->GetTransform()->GetChild(0)->SetLocalRotation(Quaternion::Identity());
    }
    curLevel_ = v;
    spin_ = 0;
    // Placed last, because the strip's position depends on curLevel_.
    PlaceLevelStrip(true);
}

void ImgLevelWindow::ClampChapterStrip() {
    RectTransform* strip = RectOf(FindObject("ChapterGrid"));
    RectTransform* view = strip ? strip->ParentRect() : nullptr;
    if (!view) return;
    // The lowest x puts the strip's right end at the right margin. In a window 1000 wide, a strip
    // of 1500 moves between 1000 - 60 - 1500 = -560 and 60. A strip of 600 would give 340, so the
    // minimum pins it at 60 and keeps the bounds in the order std::clamp requires.
    const float lowest = std::min(kChapterInset, view->GetRect().width - kChapterInset - strip->SizeDelta().x);
    Vector2 at = strip->AnchoredPosition();
    at.x = std::clamp(at.x, lowest, kChapterInset);
    strip->SetAnchoredPosition(at);
}

// Works in whole buttons: it finds the index of the leftmost one, limits it, and turns it back
// into a position. The index is kept in firstShownLevel_, so the next selection starts from where
// a drag left the strip.
void ImgLevelWindow::PlaceLevelStrip(bool showSelected) {
    RectTransform* strip = RectOf(FindObject("LevelGrid"));
    RectTransform* view = strip ? strip->ParentRect() : nullptr;
    const int n = static_cast<int>(allLevels.size());
    if (!view || n == 0) return;
    // How many whole buttons the window shows with the selected one among them.
    const float room = view->GetRect().width - 2 * kLevelInset;
    // One selected button plus as many steps as fit. A window 600 wide leaves room for 586; (586 -
    // 93 + 7) / 81.4 is 6.14, so 7 buttons are shown. The small addition stops rounding from
    // losing a button on an exact fit, and a very narrow window still counts one.
    const int shown = std::max(1, static_cast<int>((room - 93 + 7) / kLevelPitch + 1e-3f) + 1);
    int first = firstShownLevel_;
    // Inverts the placement at the end of the method: at x = -240, (7 + 240) / 81.4 is 3.03, so
    // button 3 becomes the leftmost.
    if (!showSelected) {
        // Settle a dragged strip on the nearest whole button.
        first = static_cast<int>(std::lround((kLevelInset - strip->AnchoredPosition().x) / kLevelPitch));
    } else if (curLevel_ >= 0) {
        // The strip moves only as far as needed to bring the selected button in, and not at all if
        // it is in view. With 5 shown from button 0, selecting 6 makes button 2 the first.
        if (curLevel_ < first) first = curLevel_;
        if (curLevel_ > first + shown - 1) first = curLevel_ - shown + 1;
    }
    // Stops at the last full window: with 10 levels and 7 shown, the first is at most 3. When all
    // levels fit, the upper bound is 0.
    first = std::clamp(first, 0, std::max(0, n - shown));
    firstShownLevel_ = first;
    // A selected button scrolled off to the left is wider than a step and pushes the others right
    // by 18.6. With first 3 and button 1 selected, the edge is 244.2 + 18.6 = 262.8, not 244.2.
    const float leftEdge = static_cast<float>(first) * kLevelPitch + (curLevel_ >= 0 && curLevel_ < first ? kSelectedGrowth : 0);
    strip->SetAnchoredPosition({kLevelInset - leftEdge, strip->AnchoredPosition().y});
}

void ImgLevelWindow::Update() {
    if (!IsShown()) return;
    const float dx = Input::GetAxis("Mouse X");
    if (dragChapter)
        if (RectTransform* r = RectOf(FindObject("ChapterGrid"))) {
            // Limited after every move, so movement past an end does not add up and the strip
            // answers at once when the drag turns back.
            r->SetAnchoredPosition(r->AnchoredPosition() + Vector2{dx * 30, 0});
            ClampChapterStrip();
        }
    if (dragLevel)
        if (RectTransform* r = RectOf(FindObject("LevelGrid"))) {
            r->SetAnchoredPosition(r->AnchoredPosition() + Vector2{dx * 30, 0});
            // Within the strip's ends while it moves.
            if (RectTransform* view = r->ParentRect()) {
                const float lowest = std::min(kLevelInset, view->GetRect().width - kLevelInset - r->SizeDelta().x);
                r->SetAnchoredPosition({std::clamp(r->AnchoredPosition().x, lowest, kLevelInset), r->AnchoredPosition().y});
            }
        }
    // The countdown rests at -1. A finished drag sets it to 1: the first Update lowers it to 0,
    // the second clears the flag and returns it to -1.
    if (endDragChapterFrames_ >= 0 && endDragChapterFrames_-- == 0) dragChapter = false;
    // The strip settles on a whole button only here, once the drag is over, so it follows the
    // pointer freely until then.
    if (endDragLevelFrames_ >= 0 && endDragLevelFrames_-- == 0) {
        dragLevel = false;
        PlaceLevelStrip(false);
    }
    // Only an open selected level spins, half a turn a second. The label's world rotation is reset
    // after the button turns, which keeps the number upright.
    if (curLevel_ >= 0 && curLevel_ <= nextLevel && curLevel_ < static_cast<int>(allLevels.size()))
        if (SceneObject* b = allLevels[static_cast<size_t>(curLevel_)].Get()) {
            spin_ -= 180 * Time::DeltaTime();
            b->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, spin_));
            if (b->GetTransform()->ChildCount() > 0)
                b->GetTransform()->GetChild(0)->SetRotation(Quaternion::Identity());
        }
}

// The click sounds at the last level too, where the selection stays. An empty chapter compares -1
// with -1 and does nothing.
void ImgLevelWindow::NextLevelButton() {
    AudioController::PlayClick();
    if (curLevel_ < LevelCount(curChapter_) - 1) SetCurLevel(curLevel_ + 1);
}

void ImgLevelWindow::LastLevelButton() {
    AudioController::PlayClick();
    if (curLevel_ > 0) SetCurLevel(curLevel_ - 1);
}

// The mode is remembered at the press, so the reward opens the chapter that was asked for even if
// another mode is current when the advertisement ends. The handle covers a map destroyed in the
// meantime.
void ImgLevelWindow::UnlockChapter(int chapter) {
    auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp);
    if (!gate) return;
    Handle<ImgLevelWindow> self(this);
    const GameMode mode = Configure::CurGameMode();
    gate->LoadRewardADS("UnlockChapter", [self, chapter, mode] {
        // The chapter opens even when the map has gone meanwhile; only the redraw needs it.
        if (const LevelVk* level = Configure::FindLevel(mode, chapter, 0)) level->SetUnLock(true);
        ImgLevelWindow* map = self.Get();
        if (!map || mode != Configure::CurGameMode() || chapter >= static_cast<int>(map->allChapters.size())) return;
        // Forced, because a locked chapter can already be the selected one, and its level buttons
        // must be drawn again now that the first is open.
        map->SetCurChapter(chapter, true);
        if (SceneObject* card = map->allChapters[static_cast<size_t>(chapter)].Get()) {
            if (SceneObject* lock = Child(card, "ImgLock")) lock->SetActive(false);
            if (SceneObject* p = Child(card, "ImgProgress")) p->SetActive(true);
        }
    });
}

void ImgLevelWindow::StartButton() {
    AudioController::PlayClick();
    // The very first start goes straight to the level and leaves the key behind; later ones pass
    // through the interstitial. Only the key's presence is tested, so its value does not matter.
    if (Prefs::HasKey("Firest")) {
        Handle<ImgLevelWindow> self(this);
        // Once the gate is open, starting is left to its callback, and the return keeps
        // StartAction from running twice. If the gate cannot open, control falls through and the
        // level starts without it.
        if (auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp)) {
            gate->LoadInterstitialADS("StartGame", [self] {
                if (ImgLevelWindow* map = self.Get()) map->StartAction();
            });
            return;
        }
    } else {
        Prefs::SetString("Firest", "");
    }
    StartAction();
}

void ImgLevelWindow::StartAction() {
    const ChapterVk* chapter = Chapter(curChapter_);
    // Asked again instead of using nextLevel, which dates from the last selection.
    const int open = chapter ? chapter->NextLevel() : -1;
    if (curLevel_ >= 0 && curLevel_ <= open) {
        Configure::SetCurChapter(curChapter_);
        Configure::SetCurLevel(curLevel_);
    } else {
        // Takes the first chapter with an open level and stops there, so later chapters do not
        // replace it. If chapter 2 is selected but locked and chapter 0 is open up to index 4,
        // chapter 0, level 4 starts. With no open level in the mode, the stored choice stays as it
        // was.
        for (int c = 0; c < ChapterCount(); ++c)
            if (const ChapterVk* ch = Chapter(c); ch && ch->NextLevel() >= 0) {
                Configure::SetCurChapter(c);
                Configure::SetCurLevel(ch->NextLevel());
                break;
            }
    }
    // The chapter and level are stored before the loading screen opens, and the map hides itself
    // last.
    if (auto* loading = PanelManager::Open<ImgLoadWindow>(PanelLayer::PopUp)) loading->testWeapon = true;
    MenuLinks::HideTop();
    Hide();
}
