// ImgGameWindow: the in-level head-up display and its touch controls, one full screen on the
// Common layer for the life of a level. The display (img_game_window.cpp) follows the event bus:
// health, ammunition, counters, the count-down, the radar, the crosshair, hits, damage numbers
// and notices; the HUD never polls game objects for them. The controls
// (img_game_window_controls.cpp) turn touches into the flags of InputControl and into "MOVE" and
// "ROTATE", run the weapon switch list, the grenade and medkit buttons with their refill offer,
// the trial and pause buttons, and end the level through the "GameOver" interstitial into the
// results screen. On the desktop HudDesktopControls drives the same handlers from the keyboard
// and the mouse. Positions written into the canvas are in canvas units (pixels x 720 / screen
// height). Main thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/screen_panel.h"

class CanvasGroup;
class InputControl;
class RectTransform;
class SceneObject;
class Transform;
class WeaponBehavior;

struct ImgGameWindowData {};

class ImgGameWindow : public ScreenPanel {
public:
    // --- state --------------------------------------------------------------------------------
    std::map<std::string, Handle<SceneObject>> enemyRadarDic;
    std::map<std::string, Handle<SceneObject>> bombRadarDic;
    std::map<std::string, Handle<SceneObject>> hostageRadarDic;
    std::vector<Handle<SceneObject>> injuredList;
    std::vector<Handle<SceneObject>> unLockWeapons;  // every switch-list item of a rebuild
    std::vector<Handle<SceneObject>> lockWeapons;    // cleared with the list, never filled
    bool isOver = false;
    Color countDownColor = Color::White();
    // Item granted before the level: 0 medkit, 1 grenade, -1 none; consumed by the next opening.
    static inline int giftID = -1;
    bool canMove = false;
    float curWeaponRecoil = 0;
    float sizeY = 151.6f;
    float sizeYMin = 141.6f;
    float starSpread = 0;
    RoutineHandle ieHeadShoot, ieHitEnemy, ieGetEquipment, ieNoMagazine;
    Handle<CanvasGroup> cg;  // the pick-up notice shown last
    float fireRate = 1;
    Vector3 moveStartPos, moveV3, moveDir;
    int moveFingerIndex = -1;
    int rotateFingerIndex = -1;

    static constexpr Color kRed{232 / 255.0f, 7 / 255.0f, 11 / 255.0f, 1};
    static constexpr Color kGreen{11 / 255.0f, 253 / 255.0f, 34 / 255.0f, 1};

    // --- display (event handlers) ------------------------------------------------------------
    void Reading(float f);
    void CountDown(float seconds);
    void SurplusTarget(const std::string& text);
    void ChangeStar(float spread);
    void Hit(Transform* player, const Vector3& attacker);
    void ShowKill(const std::string& text);
    void ShowAmmo(const std::string& text);
    void ChangeWeaponIcon(float row);
    void ShowHp(float hp, float max);
    void AddEnemyToRadar(const std::string& id) { AddToRadar(enemyRadarDic, "EnemyPoint", id); }
    void AddBombToRadar(const std::string& id) { AddToRadar(bombRadarDic, "BombPoint", id); }
    void AddHostageToRadar(const std::string& id) { AddToRadar(hostageRadarDic, "HostagePoint", id); }
    void MoveEnemyToRadar(const std::string& id, const Vector3& v) { MoveOnRadar(enemyRadarDic, id, v); }
    void MoveBombToRadar(const std::string& id, const Vector3& v) { MoveOnRadar(bombRadarDic, id, v); }
    void MoveHostageToRadar(const std::string& id, const Vector3& v) { MoveOnRadar(hostageRadarDic, id, v); }
    void RemoveEnemyToRadar(const std::string& id) { RemoveFromRadar(enemyRadarDic, id); }
    void RemoveBombToRadar(const std::string& id) { RemoveFromRadar(bombRadarDic, id); }
    void RemoveHostageToRadar(const std::string& id) { RemoveFromRadar(hostageRadarDic, id); }
    void HeadShoot();
    void ChangeStarColor(const Color& colour);
    void OpenAim(bool on);
    void Revive();
    void HurtNum(const std::string& text, const Vector3& position);
    void GetEquipment(const std::string& kind);
    void NoMagazine();
    void CoroutineOver();
    void SetCrouch(const std::string& crouching);
    void StartGrenadeFlyIn() { StartRoutine(IEGetItem(true), "IEGetGrenade"); }
    void StartMedkitFlyIn() { StartRoutine(IEGetItem(false), "IEGetMidkit"); }

    // The count-down text's pulse for the last 10 seconds.
    bool CountDownAnimating() const { return countDownAnimating_; }

    // --- controls -------------------------------------------------------------------------------
    void MyTouchMoveStart(int finger, const Vector2& pixels);
    void MyTouchMoveDown(int finger, const Vector2& pixels);
    void MyTouchMoveUp(int finger, const Vector2& pixels);
    void MyTouchRotateStart(int finger, const Vector2& pixels);
    void MyTouchRotateDown(int finger, const Vector2& delta);
    void MyTouchRotateUp(int finger);
    void FireStart();
    void FireEnd();
    // Aiming held by the desktop's right mouse button: the zoom flag while held.
    void AimHold(bool held);
    void Jump();
    void Reload();
    void Crouch();
    void Grenade();
    void Heal();
    void BuyEquipment();
    void CancelBuyEquipment();
    void OpenChangeWeapon();
    void HideChangeWeapon();
    void TestWeapon();
    void Pause();
    // Clicks the owned item at a place of the switch list (0-based); false when there is none.
    bool ChooseListedWeapon(int place);
    int ListedWeaponCount() const { return static_cast<int>(listedWeapons_.size()); }
    int ListedPlace() const { return listedPlace_; }
    void AddUnLockWeapon(float row);
    void GameOver(bool isWin);
    // Rebuilds the switch list and the item counts (part of each opening).
    void RebuildWeaponList();

    // The HUD's own finger ids for the desktop's synthetic stick and look fingers.
    static constexpr int kDesktopMoveFinger = 1000;
    static constexpr int kDesktopLookFinger = 1001;

    void OnCreate() override;
    void OnOpen() override;
    void OnClose() override;
    void Update() override;

private:
    void AddToRadar(std::map<std::string, Handle<SceneObject>>& dic, const char* templateName, const std::string& id);
    void MoveOnRadar(std::map<std::string, Handle<SceneObject>>& dic, const std::string& id, const Vector3& v);
    void RemoveFromRadar(std::map<std::string, Handle<SceneObject>>& dic, const std::string& id);
    void SubscribeEvents();
    void SubscribeTouches();
    void ShowItemCounts();
    void StartTalentPanel();
    void ChooseWeapon(int index, bool writeCurWeapon);
    bool ControlsRefused() const;
    WeaponBehavior* CurrentWeaponComponent() const;

    Routine IEHeadShoot();
    Routine IEHitEnemy();
    Routine IEInjured(Handle<SceneObject> arrow, Handle<Transform> player, Vector3 attacker);
    Routine IEHurtNum(Handle<SceneObject> number, Vector3 world, float side);
    Routine IEGetEquipment(Handle<CanvasGroup> notice);
    Routine IENoMagazine();
    Routine IETalent();
    Routine IEGetItem(bool grenade);
    Routine IEFireOnce();
    Routine IEPulse(Handle<InputControl> input, bool InputControl::*flag);

    bool countDownAnimating_ = false;
    bool gameOverAsked_ = false;
    std::vector<int> touchIds_;
    // The switch indices of the owned items in list order (a trial item i is stored as -1 - i).
    std::vector<int> listedWeapons_;
    int listedPlace_ = 0;
};
