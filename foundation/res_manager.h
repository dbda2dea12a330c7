// ResManager: the game's lazily filled resource caches (object templates, images and the
// language asset), each loaded by a fixed path under assets/Resources on first use and kept
// for the process. A failed load gives an empty pointer, which every user checks:
//   - single templates and the language asset are tried again on the next call;
//   - arrays have their fixed size; an element that failed stays empty and is not retried;
//   - maps have one entry per key (weapon maps one per weapon-table row, keyed by name).
// Main thread only; returned references stay valid for the process.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/language_manager.h"
#include "platform/content/object_template.h"
#include "platform/content/resources.h"

class ResManager {
public:
    using TemplatePtr = std::shared_ptr<const ObjectTemplate>;
    using ImagePtr = std::shared_ptr<const Image>;
    using Images = std::vector<ImagePtr>;
    using TemplateMap = std::map<std::string, TemplatePtr>;

    ResManager() = delete;

    static const std::vector<TemplatePtr>& Enemys();  // "Enemy/Bandit00" ... "Enemy/Bandit04"
    static TemplatePtr Player();                      // "FPS Main Backup"
    static TemplatePtr Bomb();                        // "Bomb"
    static TemplatePtr Hostage();                     // "Hostage"
    static TemplatePtr Ballistic();                   // "FX/Preferb/Ballistic"
    static TemplatePtr Ballistic2();                  // "FX/Preferb/Ballistic2"

    static const Images& SetUpButtOn();   // 2: "UI/zanting/" + i, switch off / on
    static const Images& LevelChapter();  // 6: "UI/guanka/" + i, chapter cards
    static const Images& LevelIcon();     // 3: "UI/guanka/l" + i, open / selected / locked
    static const Images& ChapterBg();     // 6: "UI/guanka/d" + i
    static const Images& SignInItem();    // 4: "UI/7tian/" + i
    static const Images& StoreItem();     // 3: "UI/shangcheng/" + i
    static const Images& DateBg();        // 2: "UI/gerenzhongxin/" + i
    static const Images& Talent();        // 6: "UI/tianfu/" + i, in talent order

    // Weapon name -> "UI/wuqi/" + name, one entry per weapon-table row.
    static const std::map<std::string, ImagePtr>& WeaponIcon();
    // Weapon name -> "Weapon/" + name.
    static const TemplateMap& WeaponModeDic();
    // "Coin", "Ammo", "FirstAidKit", "AKMS" -> "Equipment/" + key.
    static const TemplateMap& Equipment();
    // "Blood" -> "FX/Preferb/Blood".
    static const TemplateMap& Effects();

    // The language asset "Language/LanguageText". While it cannot be read this is an empty
    // manager (whose CurLanguage() is the built-in English record), and the next call tries
    // the asset again.
    static LanguageManager& GetLanguageManager();

    // Checked look-ups: nullptr for an index out of range or an unknown key.
    static ImagePtr ImageAt(const Images& images, int index);
    static ImagePtr WeaponIconOf(const std::string& weaponName);

    // Forgets every cache, as at process start (tests).
    static void ResetProcessState();
};
