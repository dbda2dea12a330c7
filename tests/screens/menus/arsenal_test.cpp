// The arsenal: the list and the shown row from the profile, the buy, equip and not-enough-coins
// roads with the buy-weapon dialog, the turning preview, and the weapon point found again and
// fitted once per menu-scene instance.
#include <gtest/gtest.h>

#include "foundation/configure.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "screens/dialogs/img_buy_weapon_window.h"
#include "screens/dialogs/img_coin_insufficient_window.h"
#include "screens/menus/img_weapon_window.h"
#include "tests/screens/menus/shop_fixture.h"

namespace {

// Open stores the screen that the other helpers read, so a test has to call it before Item,
// Marked, Fill or ModelSlot.
class ArsenalTest : public ShopTest {
protected:
    ImgWeaponWindow* Open() {
        arsenal = PanelManager::Open<ImgWeaponWindow>(PanelLayer::Common);
        return arsenal;
    }
    // A row's child index in the grid is also its index in Configure::Weapons(), so row 5 is AWM
    // in both.
    SceneObject* Item(int row) { return arsenal->FindObject("WeaponGrid")->GetTransform()->GetChild(row)->Owner(); }
    // Collects in ascending order the rows on which the named mark is visible, so a test can
    // compare the whole list and also notice a mark left on a wrong row. The 18 has to match the
    // number of rows in the grid.
    std::vector<int> Marked(const char* mark) {
        std::vector<int> rows;
        for (int i = 0; i < 18; ++i)
            if (Shown(Child(Item(i), mark))) rows.push_back(i);
        return rows;
    }
    float Fill(const char* bar) { return arsenal->FindWidget<UiImage>(bar)->FillAmount(); }
    // Looked up by path on every call and not kept, because LoadMenu replaces the scene and the
    // point with it.
    Transform* Point() { return world.GetWorld().Find("WeponScene/Main Camera/WeponPoint")->GetTransform(); }
    // The slot (a child of the weapon point) the preview model sits in.
    std::string ModelSlot() {
        SceneObject* model = arsenal->myWeapon.Get();
        return model ? model->GetTransform()->Parent()->Owner()->Name() : "<none>";
    }
    ImgWeaponWindow* arsenal = nullptr;
};

TEST_F(ArsenalTest, OpeningShowsTheEquippedRowWithItsBarsMarksAndModel) {
    LoadMenu();
    // Opening the arsenal takes one off this counter, so the 5 set here is expected to read 4
    // below.
    UIController::Instance()->SetNativeAdSNum(5);
    Open();
    auto* grid = dynamic_cast<RectTransform*>(arsenal->FindObject("WeaponGrid")->GetTransform());
    EXPECT_EQ(grid->ChildCount(), 18);
    EXPECT_FLOAT_EQ(grid->SizeDelta().y, 2589);
    EXPECT_EQ(TextOf(Child(Item(5), "TxtName")), "AWM");
    EXPECT_EQ(arsenal->curWeapon(), 1);
    EXPECT_EQ(TextOf(arsenal, "TxtWeaponName"), "M4A1");
    // The bars are filled as a fraction of a full scale: damage 40 of 300 and a clip of 20 of 150
    // both give about 0.133.
    EXPECT_FLOAT_EQ(Fill("ImgDamageValue"), 40.0f / 300);
    EXPECT_FLOAT_EQ(Fill("ImgFireRateValue"), 0.5f);
    EXPECT_FLOAT_EQ(Fill("ImgClipSizeValue"), 20.0f / 150);
    EXPECT_FLOAT_EQ(Fill("ImgReloadValue"), 0.5f);
    EXPECT_TRUE(Shown(arsenal, "ImgRifle"));
    EXPECT_FALSE(Shown(arsenal, "ImgSniper"));
    EXPECT_EQ(Marked("ImgUse"), std::vector<int>{1});
    std::vector<int> locked;
    // Rows 0 and 1 are owned in this profile, which leaves 2 to 17 locked.
    for (int i = 2; i < 18; ++i) locked.push_back(i);
    EXPECT_EQ(Marked("ImgUnLock"), locked);
    // Row 1 is owned and already in use, so there is nothing to buy and nothing to equip.
    EXPECT_FALSE(Shown(arsenal, "BtnEquipped"));
    EXPECT_FALSE(Shown(arsenal, "BtnBuyCoin"));
    EXPECT_FALSE(Shown(arsenal, "TxtSignIn"));
    EXPECT_EQ(ModelSlot(), "M4A1");
    EXPECT_NEAR(Point()->EulerAngles().y, 30, 1e-3);
    EXPECT_FLOAT_EQ(arsenal->DragX, -1);
    EXPECT_EQ(UIController::Instance()->NativeAdSNum(), 4);
    EXPECT_EQ(UIController::Instance()->LastScreen(), arsenal);

    // Rows: AWM is sold for 45000 coins; M4 PRO is locked but never sold; CZ83 is owned.
    struct Case {
        int row;
        bool buy, equip;
        const char* price;
    } cases[] = {{5, true, false, "45000"}, {7, false, false, "0"}, {0, false, true, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The counter runs on through the presses, so each case compares it with its own starting
        // value.
        const int clicks = Clicks();
        Press(Item(c.row));
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(arsenal->curWeapon(), c.row);
        EXPECT_EQ(ModelSlot(), Configure::Weapons()[size_t(c.row)].name);
        EXPECT_EQ(Shown(arsenal, "BtnBuyCoin"), c.buy);
        EXPECT_EQ(Shown(arsenal, "BtnEquipped"), c.equip);
        EXPECT_EQ(TextOf(arsenal, "TxtPriceCoin"), c.price);
    }
    // Only one preview model exists at a time.
    int models = 0;
    // Counting over all slots catches a model left behind in the slot of an earlier row, which
    // ModelSlot would not notice.
    for (Transform* slot : Point()->Children()) models += slot->ChildCount();
    EXPECT_EQ(models, 1);
}

TEST_F(ArsenalTest, BuyingSucceedsWithExactlyThePriceAndOneCoinLessOpensTheCoinDialog) {
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{45000, true}, {44999, false}};
    LoadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // The first case buys row 5, so it is locked again for the second; the coins are also set
        // before opening.
        Configure::Weapons()[5].SetUnLock(0);
        Configure::SetCoin(c.coins);
        Open()->SetcurWeapon(5);
        const int refreshes = Refreshes(), clicks = Clicks();
        Press(arsenal, "BtnBuyCoin");
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(Configure::Weapons()[5].UnLock(), c.bought);
        // 45000 - 45000 leaves 0, while the refused purchase leaves the 44999 untouched.
        EXPECT_EQ(Configure::Coin(), c.bought ? 0 : 44999);
        EXPECT_EQ(Refreshes(), refreshes + (c.bought ? 1 : 0));
        EXPECT_EQ(Shown(arsenal, "BtnBuyCoin"), !c.bought);
        EXPECT_EQ(Shown(arsenal, "BtnEquipped"), c.bought);
        EXPECT_EQ(Shown(Child(Item(5), "ImgUnLock")), !c.bought);
        auto* dialog = PanelManager::Find<ImgBuyWeaponWindow>();
        // A dialog from the earlier case may still exist while hidden, so being found is not
        // enough: it must also be shown.
        EXPECT_EQ(dialog && dialog->IsShown(), c.bought);
        if (dialog && c.bought) {
            EXPECT_EQ(dialog->weapomID, 5);
            EXPECT_EQ(TextOf(dialog, "TxtWeaponName"), "AWM");
        }
        auto* short_ = PanelManager::Find<ImgCoinInsufficientWindow>();
        EXPECT_EQ(short_ && short_->IsShown(), !c.bought);
        // Buying alone does not equip; row 1 stays in use after either outcome.
        EXPECT_EQ(Configure::CurWeapon(), 1);
        PanelManager::CloseAll();
    }
    StepReal(0.2);
    const auto events = EventLines();
    // Two presses but one event: the refused purchase must not be reported.
    EXPECT_EQ(std::count(events.begin(), events.end(), "CoinBuyWeapon_AWM"), 1);
}

TEST_F(ArsenalTest, EquippingMovesTheInUseMarkFromTheArsenalOrFromTheBuyDialog) {
    LoadMenu();
    // Has to cover two purchases: row 5 takes 45000, and the remaining 55000 must pay for row 3.
    Configure::SetCoin(100000);
    Open()->SetcurWeapon(0);
    Press(arsenal, "BtnEquipped");
    EXPECT_EQ(Configure::CurWeapon(), 0);
    EXPECT_EQ(Marked("ImgUse"), std::vector<int>{0});
    EXPECT_FALSE(Shown(arsenal, "BtnEquipped"));

    // Confirm in the buy dialog leaves the equipped weapon; Equip equips the bought row at once.
    arsenal->SetcurWeapon(5);
    Press(arsenal, "BtnBuyCoin");
    // This pointer is used again for the second purchase, so the test relies on the dialog object
    // surviving its closing and being shown again.
    auto* dialog = PanelManager::Find<ImgBuyWeaponWindow>();
    Press(dialog, "BtnConfirm");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Configure::CurWeapon(), 0);
    EXPECT_TRUE(Shown(arsenal, "BtnEquipped"));
    arsenal->SetcurWeapon(3);
    Press(arsenal, "BtnBuyCoin");
    const int clicks = Clicks();
    Press(dialog, "BtnEquip");
    EXPECT_EQ(Clicks(), clicks + 1);
    // Equip acts on the row just bought, 3, and takes the in-use mark from row 0 without a further
    // press in the arsenal.
    EXPECT_EQ(Configure::CurWeapon(), 3);
    EXPECT_EQ(Marked("ImgUse"), std::vector<int>{3});
    EXPECT_FALSE(Shown(arsenal, "BtnEquipped"));
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(ArsenalTest, AStoredWeaponOutsideTheTableShowsRowOneAndWritesNothing) {
    // The last row is 17, so 99 matches none. The screen falls back to row 1 for display, and the
    // stored value must still be 99 afterwards.
    Prefs::SetInt("CurWeapon", 99);
    Open();
    EXPECT_EQ(arsenal->curWeapon(), 1);
    EXPECT_EQ(Marked("ImgUse"), std::vector<int>{1});
    EXPECT_FALSE(Shown(arsenal, "BtnEquipped"));
    EXPECT_EQ(Prefs::GetInt("CurWeapon", 0), 99);
}

TEST_F(ArsenalTest, ThePreviewTurnsSlowsAndRestartsWithEachRow) {
    LoadMenu();
    Open();
    Frames(30);  // half a second at -50 degrees per second, slowing down
    const float turned = Point()->EulerAngles().y;
    // At a constant speed half a second would turn 25 degrees, from 30 to 5. The slowing cuts that
    // to about 20, so the angle must lie between 5 and 15.
    EXPECT_LT(turned, 30 - 15);
    EXPECT_GT(turned, 30 - 25);
    EXPECT_GT(arsenal->DragX, -1);
    arsenal->SetcurWeapon(5);
    // Choosing a row resets both the angle and the speed; otherwise the new model would start
    // where the last one had turned to.
    EXPECT_NEAR(Point()->EulerAngles().y, 30, 1e-3);
    EXPECT_FLOAT_EQ(arsenal->DragX, -1);
    Frames(1);  // each frame takes the frame time's fraction off the speed
    EXPECT_FLOAT_EQ(arsenal->DragX, -1 + 1.0f / 60);
    input->MouseMoveRelative({12, 0});
    Frames(1);
    // The expected speed is built from the axis as Input reports it after a frame, not from the 12
    // moved. A zero axis would prove neither the sign nor the factor, hence the assertion.
    const float axis = Input::GetAxis("Mouse X");
    ASSERT_NE(axis, 0);
    // Starting from 5 tells replacing from adding: adding would end at 5 + axis * -2.
    arsenal->DragX = 5;
    arsenal->Drag();  // the drag replaces the speed
    EXPECT_FLOAT_EQ(arsenal->DragX, axis * -2);
    // The preview is shown only with the arsenal.
    SceneObject* point = Point()->Owner();
    // The object was fetched before hiding, so the checks do not depend on finding an inactive
    // object by its path.
    arsenal->Hide();
    EXPECT_FALSE(point->ActiveSelf());
    Open();
    EXPECT_TRUE(point->ActiveSelf());
}

TEST_F(ArsenalTest, TheWeaponPointIsFittedOncePerMenuSceneAndFoundAgainAfterAReload) {
    struct Case {
        int width, height;
        // The factor is the screen's aspect ratio over 16:9: 1280 / 720 gives 1, and 2400 / 1080 =
        // 2.222 over 1.778 gives 1.25.
        float f;
    } cases[] = {{1280, 720, 1.0f}, {2400, 1080, 1.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        world.SetScreenSize(c.width, c.height);
        LoadMenu();
        // Read after the scene loads and before the arsenal opens, since the opening moves the
        // point.
        const Vector3 p0 = Point()->LocalPosition();
        Open();
        arsenal->Hide();
        Open();  // a second opening fits nothing more
        // A second fitting would show here as 1.25 * 1.25 = 1.5625 times the start. Only x and y
        // are scaled; z keeps its value.
        EXPECT_NEAR(Point()->LocalPosition().x, p0.x * c.f, 1e-5);
        EXPECT_NEAR(Point()->LocalPosition().y, p0.y * c.f, 1e-5);
        EXPECT_NEAR(Point()->LocalPosition().z, p0.z, 1e-5);
        EXPECT_NEAR(Point()->LocalScale().x, c.f, 1e-5);
        // The screen outlives the scene: after a reload the new point is found, fitted and used.
        LoadMenu();
        Open();
        EXPECT_NEAR(Point()->LocalScale().x, c.f, 1e-5);
        EXPECT_EQ(ModelSlot(), "M4A1");
        // The model hangs in a slot and the slot under the point, so two steps up must reach the
        // new scene's point, not the one of the replaced scene.
        EXPECT_EQ(arsenal->myWeapon->GetTransform()->Parent()->Parent(), Point());
        PanelManager::CloseAll();
    }
}

// Needs no fixture, as the function is static. The samples cover both forms of result: single
// Unicode numeral characters, as for 1 and 12, and composed text from 13 on, where 13 is a Latin X
// followed by the one character for three. Just outside the range, 0 and 16 give an empty string.
TEST(ArsenalNumerals, RomanNumeralsOneToFifteen) {
    EXPECT_EQ(ImgWeaponWindow::GetRomanNum(1), "\u2160");
    EXPECT_EQ(ImgWeaponWindow::GetRomanNum(12), "\u216B");
    EXPECT_EQ(ImgWeaponWindow::GetRomanNum(13), "X\u2162");
    EXPECT_EQ(ImgWeaponWindow::GetRomanNum(14), "XIV");
    EXPECT_EQ(ImgWeaponWindow::GetRomanNum(15), "XV");
    EXPECT_EQ(ImgWeaponWindow::GetRomanNum(0), "");
    EXPECT_EQ(ImgWeaponWindow::GetRomanNum(16), "");
}

}  // namespace
