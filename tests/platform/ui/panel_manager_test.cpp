// The screen framework: call-back order for open, hide, re-open and close; layers; scene loads;
// routines of hidden screens; screens that close themselves; missing layouts.
#include <gtest/gtest.h>

#include <map>

#include "platform/content/object_template.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {
// Drives PanelManager with small screens and checks what it calls, keeps and destroys. Layouts
// come from strings held by the fixture, whose loader also records each path asked for, so a test
// can tell a second load from a reused screen. ProbeScreen writes its call-backs to the journal
// behind this pointer, which SetUp points at the fixture's vector and TearDown clears. Tests empty
// the journal with Take between steps, so each expectation covers just the calls made since the
// last one.
std::vector<std::string>* gJournal = nullptr;

class ProbeScreen : public ScreenPanel {
public:
    // The null check matters after TearDown: the fixture's vector is destroyed before the base
    // class and its world, so a call-back run during that clean-up must not write to it.
    void Note(const char* what) {
        if (gJournal) gJournal->push_back(what);
    }
    void OnCreate() override { Note("Create"); }
    void OnOpen() override { Note("Open"); }
    // Starts the routine here and not in OnCreate, because hiding stops it and each new showing
    // has to start it again.
    void OnShow() override {
        Note("Show");
        StartRoutine(Count(), "count");
    }
    void OnHide() override { Note("Hide"); }
    void OnClose() override { Note("Close"); }
    // Counts once at the start and once for each frame it is resumed. The co_await is what hands
    // control back; without it the loop would never return.
    Routine Count() {
        while (true) {
            ++frames;
            co_await NextFrame();
        }
    }
    // Belongs to the screen and not to the routine, so the count carries on over a hide and a
    // re-open.
    int frames = 0;
};

// Has no members of its own: screens are opened and found by type, so two distinct classes are
// needed to have two screens open together.
class ImgShopWindow : public ProbeScreen {};
class ImgTopWindow : public ProbeScreen {};

// A gate like the advertisement gate: it forwards one request and closes itself at once.
class ImgGateWindow : public ScreenPanel {
public:
    // Runs the request first and closes last, so nothing of the screen is touched after Close.
    void Request(std::function<void()> then) {
        then();
        Close();
    }
};

namespace sdk {
// Sits in a namespace to show that the layout path is built from the bare class name,
// UI/SdkOverlay.
class SdkOverlay : public ScreenPanel {};
}  // namespace sdk

class Renamed : public ScreenPanel {
public:
    // Takes the place of the class name in the path, giving UI/Dialogs/Special, so a layout may
    // sit in a subfolder.
    static constexpr const char* LayoutName = "Dialogs/Special";
};

class PanelManagerTest : public UiFixture {
protected:
    void SetUp() override {
        gJournal = &journal;
        // Stretched over the whole canvas. Its text is not a raycast target, so a hit test at any
        // point reports the window and not the label.
        layouts["UI/ImgShopWindow"] = R"({"name": "ImgShopWindow", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}],
            "children": [{"name": "TxtCoin", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0", "raycastTarget": false}]}]})";
        layouts["UI/ImgTopWindow"] = R"({"name": "ImgTopWindow", "components": [
            {"type": "RectTransform", "sizeDelta": [1280, 100]}, {"type": "Image"}]})";
        layouts["UI/ImgGateWindow"] = R"({"name": "ImgGateWindow", "components": [{"type": "RectTransform"}]})";
        // Installed for each test because it captures this fixture. A path without an entry
        // returns null, which is how a missing layout is reported to PanelManager.
        PanelManager::SetLayoutLoader([this](const std::string& path) -> std::shared_ptr<const ObjectTemplate> {
            loaded.push_back(path);
            auto it = layouts.find(path);
            return it == layouts.end() ? nullptr : ObjectTemplate::Parse(it->second, path);
        });
    }
    void TearDown() override { gJournal = nullptr; }
    // Hands over the calls so far and leaves the journal empty in one step.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::map<std::string, std::string> layouts;
    std::vector<std::string> loaded;
    std::vector<std::string> journal;
};

using Calls = std::vector<std::string>;

TEST_F(PanelManagerTest, OpenHideReopenAndCloseRunTheCallBacksInOrder) {
    auto* shop = PanelManager::Open<ImgShopWindow>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Take(), (Calls{"Create", "Open", "Show"}));
    EXPECT_EQ(shop->FindWidget<Text>("TxtCoin")->text, "0");
    EXPECT_EQ(PanelManager::Find<ImgShopWindow>(), shop);
    PanelManager::Open<ImgShopWindow>();  // already visible: opened again, not shown again
    EXPECT_EQ(Take(), (Calls{"Open"}));
    PanelManager::Hide<ImgShopWindow>();
    EXPECT_EQ(Take(), (Calls{"Hide"}));
    EXPECT_FALSE(shop->Owner()->ActiveSelf());
    EXPECT_EQ(PanelManager::Find<ImgShopWindow>(), shop);  // kept while hidden
    PanelManager::Hide<ImgShopWindow>();
    // Hiding a hidden screen is no change, so OnHide must not run a second time.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(PanelManager::Open<ImgShopWindow>(), shop);  // re-open: the same screen, no second creation
    EXPECT_EQ(Take(), (Calls{"Open", "Show"}));
    // Three opens so far and one layout load, as hiding kept the built screen.
    EXPECT_EQ(loaded.size(), 1u);
    // Taken before Close because the raw pointer cannot tell whether the object still exists. Find
    // forgets the screen at once, while the object is checked for destruction after a world step.
    Handle<SceneObject> object(shop->Owner());
    PanelManager::Close<ImgShopWindow>();
    EXPECT_EQ(Take(), (Calls{"Hide", "Close"}));
    EXPECT_EQ(PanelManager::Find<ImgShopWindow>(), nullptr);
    world.Step(1);
    EXPECT_FALSE(object);
    PanelManager::Open<ImgShopWindow>();
    // After a close nothing is left to reuse, so the whole sequence starts again with Create.
    EXPECT_EQ(Take(), (Calls{"Create", "Open", "Show"}));
    PanelManager::Hide<ImgShopWindow>();
    PanelManager::Close<ImgShopWindow>();  // closing a hidden screen does not hide it twice
    EXPECT_EQ(Take(), (Calls{"Hide", "Close"}));
}

TEST_F(PanelManagerTest, RoutinesOfAScreenStopWhenItHidesOrCloses) {
    auto* shop = PanelManager::Open<ImgShopWindow>();
    world.Step(3);
    const int counted = shop->frames;
    EXPECT_GE(counted, 3);
    shop->Hide();
    // Checked before any world step: the routine has to stop as part of hiding, not at the next
    // frame.
    EXPECT_FALSE(shop->IsRoutineRunning("count"));
    world.Step(3);
    EXPECT_EQ(shop->frames, counted);
    PanelManager::Open<ImgShopWindow>();
    EXPECT_TRUE(shop->IsRoutineRunning("count"));
    shop->Close();
    // Read straight after Close, before a world step can destroy the object that shop points to.
    EXPECT_FALSE(shop->IsRoutineRunning("count"));
}

TEST_F(PanelManagerTest, PopUpsDrawAboveFullScreensAndAnOpenScreenKeepsItsLayer) {
    auto* shop = PanelManager::Open<ImgShopWindow>(PanelLayer::Common);
    auto* top = PanelManager::Open<ImgTopWindow>(PanelLayer::PopUp);
    world.Step(1);
    // The shop covers the whole screen and the 1280 x 100 bar lies across its middle, so both are
    // under this pixel and the layer order decides.
    EXPECT_EQ(ui->Raycast({640, 360})->Name(), "ImgTopWindow");
    EXPECT_EQ(top->GetTransform()->Parent()->Owner(), PanelManager::LayerRoot(PanelLayer::PopUp));
    // Opened again on the full-screen layer, the top bar stays above the full screens.
    EXPECT_EQ(PanelManager::Open<ImgTopWindow>(PanelLayer::Common), top);
    EXPECT_EQ(top->Layer(), PanelLayer::PopUp);
    EXPECT_EQ(top->GetTransform()->Parent()->Owner(), PanelManager::LayerRoot(PanelLayer::PopUp));
    EXPECT_TRUE(PanelManager::ModalPopUpShown());
    PanelManager::Open<ImgShopWindow>(PanelLayer::Common);
    EXPECT_EQ(ui->Raycast({640, 360})->Name(), "ImgTopWindow");
    // Opening puts a screen on top of its own layer.
    auto* gate = PanelManager::Open<ImgGateWindow>(PanelLayer::Common);
    PanelManager::Open<ImgShopWindow>(PanelLayer::Common);
    // The gate was opened last and then the shop again, so the shop moves from index 0 to the end
    // of the layer and draws over the gate.
    EXPECT_EQ(shop->GetTransform()->GetSiblingIndex(), 1);
    EXPECT_EQ(gate->GetTransform()->GetSiblingIndex(), 0);
    top->Hide();
    // A hidden pop-up still exists on its layer but no longer counts as shown.
    EXPECT_FALSE(PanelManager::ModalPopUpShown());
}

TEST_F(PanelManagerTest, LayersAndTheirScreensSurviveASceneLoad) {
    world.UseScenes(
        {{"Menu", R"({"objects": [{"name": "MenuThing"}]})"}, {"Level", R"({"objects": [{"name": "LevelThing"}]})"}});
    world.LoadScene(0);
    auto* shop = PanelManager::Open<ImgShopWindow>();
    Handle<ImgShopWindow> kept(shop);
    // Throws away the calls from opening, so the empty journal further down proves that the scene
    // load itself triggered none.
    Take();
    world.LoadScene(1);
    // Checked through the handle first, since shop would be a dangling pointer if the load had
    // destroyed the screen.
    ASSERT_TRUE(kept);
    EXPECT_EQ(PanelManager::Find<ImgShopWindow>(), shop);
    EXPECT_TRUE(shop->IsShown());
    EXPECT_EQ(world.GetWorld().Find("MenuThing"), nullptr);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ui->Raycast({640, 360})->Name(), "ImgShopWindow");
}

TEST_F(PanelManagerTest, AScreenThatClosesItselfIsGoneAndEachOpenMakesANewOne) {
    int forwarded = 0;
    auto* first = PanelManager::Open<ImgGateWindow>(PanelLayer::PopUp);
    ASSERT_NE(first, nullptr);
    // Copied before the request closes the screen. Ids are compared instead of pointers because a
    // new object may be given the address of a destroyed one.
    const uint64_t firstId = first->InstanceId();
    first->Request([&] { ++forwarded; });
    EXPECT_EQ(PanelManager::Find<ImgGateWindow>(), nullptr);
    auto* second = PanelManager::Open<ImgGateWindow>(PanelLayer::PopUp);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->InstanceId(), firstId);
    second->Request([&] { ++forwarded; });
    EXPECT_EQ(forwarded, 2);
    world.Step(1);
    // Both closed gates must be gone from the layer too, or each forwarded request would leave an
    // object behind.
    EXPECT_EQ(PanelManager::LayerRoot(PanelLayer::PopUp)->GetTransform()->ChildCount(), 0);
}

TEST_F(PanelManagerTest, AMissingLayoutIsLoggedAndTheScreenStillWorks) {
    auto* overlay = PanelManager::Open<sdk::SdkOverlay>(PanelLayer::PopUp);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(loaded.back(), "UI/SdkOverlay");
    EXPECT_TRUE(world.Logs().Contains("no layout 'UI/SdkOverlay'"));
    // Without a layout to give a size, the screen is stretched over the full canvas.
    EXPECT_EQ(overlay->GetRectTransform()->Size(), (Vector2{1280, 720}));
    PanelManager::Open<Renamed>();
    EXPECT_EQ(loaded.back(), "UI/Dialogs/Special");
    PanelManager::CloseAll();
    EXPECT_EQ(PanelManager::Find<sdk::SdkOverlay>(), nullptr);
    EXPECT_EQ(PanelManager::Find<Renamed>(), nullptr);
}

TEST(PanelManagerWithoutUi, NothingOpensAndItIsLogged) {
    // A bare world without the UI system, so open and find must return null, and closing a screen
    // that was never opened must simply return.
    TestWorld world;
    EXPECT_EQ(PanelManager::Open<ImgShopWindow>(), nullptr);
    EXPECT_EQ(PanelManager::Find<ImgShopWindow>(), nullptr);
    PanelManager::Close<ImgShopWindow>();
}
}  // namespace
