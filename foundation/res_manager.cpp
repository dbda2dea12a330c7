// ResManager caches.
#include "foundation/res_manager.h"

#include <optional>

#include "foundation/configure.h"
#include "platform/core/log.h"

namespace {

// All that ResManager caches, held in one value so that a reset is a single assignment. An empty
// optional means "not asked for yet", which differs from a filled one whose entries are null.
struct Caches {
    std::optional<std::vector<ResManager::TemplatePtr>> enemys;
    ResManager::TemplatePtr player, bomb, hostage, ballistic, ballistic2;
    std::optional<ResManager::Images> setUpButtOn, levelChapter, levelIcon, chapterBg, signInItem, storeItem, dateBg,
        talent;
    std::optional<std::map<std::string, ResManager::ImagePtr>> weaponIcon;
    std::optional<ResManager::TemplateMap> weaponModeDic, equipment, effects;
    std::shared_ptr<LanguageManager> languageManager;
    std::shared_ptr<const TextAsset> unreadableLanguage;  // the text that failed to parse
};
// Built on first use, so a call made during static initialisation also finds it ready.
Caches& State() {
    static Caches c;
    return c;
}

// A failed load leaves the slot null, so the next call tries again. The caller gets its own shared
// pointer, which outlasts a reset.
ResManager::TemplatePtr Single(ResManager::TemplatePtr& slot, const char* path) {
    if (!slot) slot = Resources::Load<ObjectTemplate>(path);
    return slot;
}

template <class T>
const std::vector<std::shared_ptr<const T>>& Array(std::optional<std::vector<std::shared_ptr<const T>>>& slot,
                                                   const std::string& prefix, int count) {
    // Runs once, whatever the outcome: an entry that failed to load stays null and is not retried
    // before a reset. Its place is kept, so the other indices do not shift.
    if (!slot) {
        slot.emplace(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            (*slot)[static_cast<size_t>(i)] = Resources::Load<T>(prefix + std::to_string(i));
    }
    return *slot;
}

template <class T>
const std::map<std::string, std::shared_ptr<const T>>& WeaponMap(
    std::optional<std::map<std::string, std::shared_ptr<const T>>>& slot, const std::string& prefix) {
    // The weapon table is read on the first call only; weapons added to it later are missing here
    // until a reset. A weapon whose asset is absent still has a key, with a null value.
    if (!slot) {
        slot.emplace();
        for (const Weapon& w : Configure::Weapons()) (*slot)[w.name] = Resources::Load<T>(prefix + w.name);
    }
    return *slot;
}

const ResManager::TemplateMap& KeyedTemplates(std::optional<ResManager::TemplateMap>& slot,
                                              std::initializer_list<std::pair<const char*, const char*>> entries) {
    // The entries matter on the first call only; a filled slot is returned without looking at
    // them.
    if (!slot) {
        slot.emplace();
        for (auto& [key, path] : entries) (*slot)[key] = Resources::Load<ObjectTemplate>(path);
    }
    return *slot;
}

}  // namespace

const std::vector<ResManager::TemplatePtr>& ResManager::Enemys() { return Array(State().enemys, "Enemy/Bandit0", 5); }
ResManager::TemplatePtr ResManager::Player() { return Single(State().player, "FPS Main Backup"); }
ResManager::TemplatePtr ResManager::Bomb() { return Single(State().bomb, "Bomb"); }
ResManager::TemplatePtr ResManager::Hostage() { return Single(State().hostage, "Hostage"); }
ResManager::TemplatePtr ResManager::Ballistic() { return Single(State().ballistic, "FX/Preferb/Ballistic"); }
ResManager::TemplatePtr ResManager::Ballistic2() { return Single(State().ballistic2, "FX/Preferb/Ballistic2"); }

const ResManager::Images& ResManager::SetUpButtOn() { return Array(State().setUpButtOn, "UI/zanting/", 2); }
const ResManager::Images& ResManager::LevelChapter() { return Array(State().levelChapter, "UI/guanka/", 6); }
// Shares its folder with LevelChapter and ChapterBg; the letter in the prefix separates l0 to l2
// from 0 to 5 and d0 to d5.
const ResManager::Images& ResManager::LevelIcon() { return Array(State().levelIcon, "UI/guanka/l", 3); }
const ResManager::Images& ResManager::ChapterBg() { return Array(State().chapterBg, "UI/guanka/d", 6); }
const ResManager::Images& ResManager::SignInItem() { return Array(State().signInItem, "UI/7tian/", 4); }
const ResManager::Images& ResManager::StoreItem() { return Array(State().storeItem, "UI/shangcheng/", 3); }
const ResManager::Images& ResManager::DateBg() { return Array(State().dateBg, "UI/gerenzhongxin/", 2); }
const ResManager::Images& ResManager::Talent() { return Array(State().talent, "UI/tianfu/", 6); }

const std::map<std::string, ResManager::ImagePtr>& ResManager::WeaponIcon() {
    return WeaponMap(State().weaponIcon, "UI/wuqi/");
}
const ResManager::TemplateMap& ResManager::WeaponModeDic() { return WeaponMap(State().weaponModeDic, "Weapon/"); }

const ResManager::TemplateMap& ResManager::Equipment() {
    return KeyedTemplates(State().equipment, {{"Coin", "Equipment/Coin"},
                                              {"Ammo", "Equipment/Ammo"},
                                              {"FirstAidKit", "Equipment/FirstAidKit"},
                                              {"AKMS", "Equipment/AKMS"}});
}
const ResManager::TemplateMap& ResManager::Effects() {
    return KeyedTemplates(State().effects, {{"Blood", "FX/Preferb/Blood"}});
}

// Gives the parsed asset's manager once there is one, and otherwise an empty manager, so callers
// always get a usable reference.
LanguageManager& ResManager::GetLanguageManager() {
    Caches& c = State();
    if (!c.languageManager) {
        const char* path = "Language/LanguageText";
        auto asset = Resources::Load<TextAsset>(path);
        // A text that failed before is not parsed again while the same object comes back, which
        // keeps its errors from being logged on every call. Holding the pointer also stops a new
        // asset from taking the old address and being mistaken for it.
        if (asset && asset != c.unreadableLanguage) {
            c.languageManager = LanguageManager::Parse(asset->text, path);
            if (!c.languageManager) c.unreadableLanguage = asset;
        }
    }
    if (c.languageManager) return *c.languageManager;
    // Not stored, so the asset is tried again; one empty manager serves meanwhile. Its choice
    // is the built-in record whatever the language, so reusing it cannot go stale.
    static LanguageManager fallback;
    return fallback;
}

ResManager::ImagePtr ResManager::ImageAt(const Images& images, int index) {
    // The sign is tested first, so the cast below sees only valid indices. A null result without a
    // warning means the image itself did not load.
    if (index < 0 || index >= static_cast<int>(images.size())) {
        Log::Warning("ResManager: image index " + std::to_string(index) + " is out of range");
        return nullptr;
    }
    return images[static_cast<size_t>(index)];
}

ResManager::ImagePtr ResManager::WeaponIconOf(const std::string& weaponName) {
    const auto& icons = WeaponIcon();
    // find() leaves the cache unchanged for an unknown name. Null stands both for that and for an
    // icon that failed to load.
    auto it = icons.find(weaponName);
    return it == icons.end() ? nullptr : it->second;
}

// Destroys the cached lists, maps and language manager, so references returned earlier must not be
// used afterwards; copied shared pointers stay valid. The unreadable text is forgotten too and
// will be parsed again.
void ResManager::ResetProcessState() { State() = Caches{}; }
