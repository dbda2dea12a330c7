// ImgWeaponWindow: the arsenal of the menu scene. A scrolling list of the eighteen weapon-table
// rows (item i of WeaponGrid is row i), the shown row's name, type icon and four stat bars, a coin
// button that buys a locked row and an equip button for an owned one, and the row's 3D model
// turning under the menu scene's weapon point ("WeponScene/Main Camera/WeponPoint", one child per
// weapon name), turned by a drag of the preview area.
//
// The weapon point and the model are held as handles: after the menu scene is loaded again the
// point is looked up anew by its path (and fitted to the screen shape, once per point), and a
// model that ended with its scene is simply gone. The preview is shown only while the screen is.
// A stored CurWeapon outside the table shows row 1 and writes nothing. Main thread.
#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/ui/screen_panel.h"

class SceneObject;
class Transform;

struct ImgWeaponWindowData {};

class ImgWeaponWindow : public ScreenPanel {
public:
    static constexpr const char* kWeaponPointPath = "WeponScene/Main Camera/WeponPoint";

    Handle<SceneObject> myWeapon;  // the preview model of the shown row
    float DragX = 0;               // turning speed in degrees per second / 50

    int curWeapon() const { return _curWeapon; }
    // Shows row `row` (bars, name, type, model, buttons); a row outside the table is ignored.
    void SetcurWeapon(int row);
    // The weapon point of the current menu scene, fitted to the screen shape; nullptr when the
    // scene has none.
    Transform* weaponsPoint();

    // The owned and in-use marks of every list item.
    void Refresh();
    void CoinBuy();
    void Equipped();
    void Drag();
    // 1 to 15 as Roman numerals; empty for any other number.
    static std::string GetRomanNum(int n);

    void OnCreate() override;
    void OnOpen() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;

private:
    void ShowPreview(bool shown);
    int _curWeapon = -1;
    Handle<SceneObject> weaponPoint_;
};
