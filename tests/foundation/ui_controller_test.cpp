// The UI root: one live copy that opens the menu screens once per process, the banner pop-up
// count-down, the stored level count and the back list of full screens.
#include "foundation/foundation_hooks.h"
#include "foundation/ui_controller.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/ui_system.h"
#include "tests/foundation/foundation_fixture.h"
#include "tests/sdk/fake_ad_layer.h"

namespace {

// Drives the UI root through scene loads, frame steps and direct calls, with empty panel types
// standing for the game's screens. The fixture's menu hook opens two panels but appends just the
// main one to the back list, which later tests rely on as entry zero. Loading scene 1 creates the
// controller, and a step after it is needed before a test may expect the menu to be open. Hooks,
// panels and the ad layer provider are reached through static calls, so tests and fixture undo
// what they set.
struct MainScreen : ScreenPanel {};
struct StoreScreen : ScreenPanel {};
struct TalentScreen : ScreenPanel {};
struct TopScreen : ScreenPanel {};

// An ad layer whose first banner manager reports a loaded banner or not.
class BannerAdLayer : public fake::AdLayer {
public:
    class Banner : public fake::Banner {
    public:
        bool IsLoaded() const override { return loaded; }
        bool loaded = false;
    };
    // The caller gets a pointer to a member, so this ad layer has to outlive its use as the
    // provider's result.
    VkSDK::Ad::IBannerManager* BannerManager() override { return &loadedBanner; }
    Banner loadedBanner;
};

class UIControllerTest : public FoundationTest {
protected:
    UIControllerTest() {
        world.GetWorld().AddService(std::make_unique<UiSystem>());
        FoundationHooks::Reset();
        // The hook captures the fixture, so the destructor has to reset it before the fixture is
        // gone. It also uses the instance, which must already be set when the menu is opened.
        FoundationHooks::OpenMenuScreens() = [this] {
            ++menuOpenings;
            PanelManager::Open<TopScreen>(PanelLayer::PopUp);
            UIController::Instance()->AppendScreen(PanelManager::Open<MainScreen>(PanelLayer::Common));
        };
        // Build indices follow this order: 0 is Boot, 1 is Menu and 2 is Level. Just the Menu
        // scene holds a UIController, so each load of index 1 brings another copy.
        world.UseScenes(
            {{"Boot", R"({"objects": []})"},
             {"Menu", R"({"objects": [{"name": "UIController", "components": [{"type": "UIController"}]}]})"},
             {"Level", R"({"objects": []})"}});
    }
    ~UIControllerTest() override {
        PanelManager::CloseAll();
        FoundationHooks::Reset();
    }

    int menuOpenings = 0;
};

TEST_F(UIControllerTest, TheFirstCopyOpensTheMenuOnceAndLaterCopiesDestroyThemselves) {
    world.LoadScene(1);
    world.Step();
    UIController* first = UIController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(menuOpenings, 1);
    EXPECT_NE(PanelManager::Find<TopScreen>(), nullptr);
    EXPECT_EQ(first->LastScreen(), PanelManager::Find<MainScreen>());

    world.LoadScene(2);
    // Coming back to the menu creates a second controller, which has to give way to the first
    // without opening the menu again.
    world.LoadScene(1);
    world.Step(3);
    EXPECT_EQ(UIController::Instance(), first);
    EXPECT_EQ(world.GetWorld().FindObjectsOfType<UIController>(true).size(), 1u);
    EXPECT_EQ(menuOpenings, 1);
    EXPECT_EQ(first->ScreenCount(), 1u);  // the main menu survived the loads
}

TEST_F(UIControllerTest, BannerCountDown) {
    BannerAdLayer ads;
    // The provider refers to the local ads object, so it is cleared at the end of the test, before
    // that object goes away.
    VkSDK::SetAdLayerProvider([&ads]() -> VkSDK::IAdLayer* { return &ads; });
    int popUps = 0;
    FoundationHooks::OpenBannerPopUp() = [&] { ++popUps; };
    world.LoadScene(1);
    UIController* ui = UIController::Instance();
    EXPECT_EQ(ui->NativeAdSNum(), 1);
    // A negative value restarts the count-down at 10 instead of being stored.
    ui->SetNativeAdSNum(-1);
    EXPECT_EQ(ui->NativeAdSNum(), 10);

    struct Case {
        bool loaded;
        int popUps;
    };
    // The expected pop-up counts are running totals. With no banner loaded, zero just restarts the
    // count at 10; with one loaded it also opens the pop-up. The second step in each round shows
    // that one zero does not trigger twice.
    for (Case c : {Case{false, 0}, Case{true, 1}}) {
        ads.loadedBanner.loaded = c.loaded;
        ui->SetNativeAdSNum(0);
        EXPECT_EQ(ui->NativeAdSNum(), 0);
        world.Step();
        EXPECT_EQ(popUps, c.popUps);
        EXPECT_EQ(ui->NativeAdSNum(), 10);
        world.Step();
        EXPECT_EQ(popUps, c.popUps);
    }
    // Stepping frames does not lower the number: a 3 is still 3 afterwards, so the count is moved
    // by its setter and restarted at zero.
    ui->SetNativeAdSNum(3);
    world.Step();
    EXPECT_EQ(ui->NativeAdSNum(), 3);
    VkSDK::SetAdLayerProvider(nullptr);
}

TEST_F(UIControllerTest, WithoutAnAdLayerTheCountDownStillRestarts) {
    world.LoadScene(1);
    UIController* ui = UIController::Instance();
    ui->SetNativeAdSNum(0);
    world.Step();
    EXPECT_EQ(ui->NativeAdSNum(), 10);
}

TEST_F(UIControllerTest, GameNumIsStoredAndNotWrittenByTheGetter) {
    EXPECT_EQ(UIController::GameNum(), 0);
    // Reading the default must leave no key behind, so this check comes after the getter and
    // before the setter.
    EXPECT_FALSE(world.Preferences().HasKey("gameNum"));
    UIController::SetGameNum(4);
    EXPECT_EQ(StoredInt("gameNum"), 4);
    EXPECT_EQ(UIController::GameNum(), 4);
}

TEST_F(UIControllerTest, SecondaryScreensTakeEntryOne) {
    world.LoadScene(1);
    world.Step();
    UIController* ui = UIController::Instance();
    auto* store = PanelManager::Open<StoreScreen>();
    ui->PutFullScreen(store);
    auto* talents = PanelManager::Open<TalentScreen>();
    // The talents take the store's place in entry one instead of stacking on it, so the count
    // stays at 2 with the main menu below.
    ui->PutFullScreen(talents);
    ASSERT_EQ(ui->ScreenCount(), 2u);
    EXPECT_EQ(ui->UiList()[0].Get(), PanelManager::Find<MainScreen>());
    EXPECT_EQ(ui->LastScreen(), talents);
}

TEST_F(UIControllerTest, EndedScreensAreSkipped) {
    world.LoadScene(1);
    world.Step();
    UIController* ui = UIController::Instance();
    ui->PutFullScreen(PanelManager::Open<StoreScreen>());
    PanelManager::Close<StoreScreen>();
    world.Step();
    EXPECT_EQ(ui->ScreenCount(), 1u);
    EXPECT_EQ(ui->LastScreen(), PanelManager::Find<MainScreen>());
}

TEST_F(UIControllerTest, SteppingBack) {
    world.LoadScene(1);
    world.Step();
    UIController* ui = UIController::Instance();
    std::vector<ScreenPanel*> reopened;
    auto reopen = [&](ScreenPanel* previous) { reopened.push_back(previous); };

    EXPECT_FALSE(ui->StepBack(reopen));  // only the main menu
    auto* store = PanelManager::Open<StoreScreen>();
    ui->PutFullScreen(store);
    // One step back hides the store, drops it from the list and passes the screen beneath it to
    // the callback.
    EXPECT_TRUE(ui->StepBack(reopen));
    EXPECT_FALSE(store->IsShown());
    EXPECT_EQ(reopened, std::vector<ScreenPanel*>{PanelManager::Find<MainScreen>()});
    EXPECT_EQ(ui->ScreenCount(), 1u);

    ui->ClearScreens();
    EXPECT_FALSE(ui->StepBack(reopen));
    ui->RemoveLastScreen();  // nothing to remove
    EXPECT_EQ(ui->LastScreen(), nullptr);
    // The count is still 1 because the failed step back on the empty list did not call the
    // callback.
    EXPECT_EQ(reopened.size(), 1u);
}

}  // namespace
