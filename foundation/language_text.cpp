// LanguageText: the built-in English record.
#include "foundation/language_text.h"

namespace {
// Fills the record that stands behind every other one: LanguageManager::Parse starts each language
// from a copy of it. A member given no text here would be an empty string wherever the asset lacks
// it too.
LanguageText MakeEnglish() {
    LanguageText t;
    t.common = "Classic Mode";
    t.bomb = "Bomb Mode";
    t.hostage = "Hostage Mode";
    t.bombLock = "Watch videos to unlock Bomb Mode";
    t.hostageLock = "Watch videos to unlock Hostage Mode";
    t.talent = "Talents";
    t.weapon = "Arsenal";
    t.ranking = "Ranking";
    t.pause = "Paused";
    t.signIn = "Daily Sign-in";
    // The position is the chapter index: 0 is Factory and 5 is Desert Night.
    t.chapterNames = {"Factory", "Desert", "Snowfield", "Cargo Ship", "Snow Night", "Desert Night"};
    t.completion = "Completion";
    t.chapterLock = "Chapter locked";
    t.upGrade = "Upgrade";
    t.reload = "Reload";
    t.goldUpGrade = "Gold Bonus";
    t.clipSize = "Clip Size";
    t.robust = "Toughness";
    t.fireRate = "Fire Rate";
    t.damage = "Damage";
    t.weaponType = "Type";
    t.equipWeapon = "Equip";
    t.dailyReward = "Daily Reward";
    // The space at the end belongs to the caption and is kept as it stands.
    t.nextReward = "Next reward in ";
    t.exitGameTips = "Do you really want to quit the game?";
    t.yes = "Yes";
    t.no = "No";
    t.gift = "Gift";
    t.equipMent = "Equipment";
    t.coin = "Coins";
    t.medkit = "Medkit";
    t.grenade = "Grenade";
    t.free = "Free";
    t.goldCoin = "Gold Coins";
    t.record = "Record";
    t.name = "Name";
    t.setting = "Settings";
    t.sensitivity = "Sensitivity";
    t.sound = "Sound";
    t.muisc = "Music";
    t.privacy = "Privacy Policy";
    t.report = "Report";
    // Caption(record, "tips", 4) gives the last of these five and index 5 gives nullptr.
    t.tips = {"Aim for the head: head shots earn extra coins.", "Crouch behind cover to steady your aim.",
              "A grenade clears a group of enemies at once.", "Upgrade your talents to grow stronger.",
              "Every bomb has a 50-second fuse: defuse it in time."};
    t.tryNow = "Try Now";
    t.defuseTime = "Time left";
    t.noMoreMagazine = "Out of ammo!";
    t.filled = "Ammo refilled";
    t._continue = "Continue";
    t.menu = "Menu";
    t.settlement = "Results";
    t.total = "Total";
    t.next = "Next";
    t.restart = "Restart";
    t.back = "Back";
    t.moreFirePower = "Need more firepower?";
    t.confirm = "OK";
    t.cancel = "Cancel";
    t.wantMore = "Not enough coins. Want more?";
    t.Congratulations = "Congratulations!";
    t.reloadExplain = "Reload faster";
    t.goldUpGradeExplain = "Earn more coins after each level";
    t.clipSizeExplain = "More rounds in every clip";
    t.robustExplain = "More health";
    t.fireRateExplain = "Shoot faster";
    t.damageExplain = "More damage per hit";
    t.score = "Score";
    // The braces are stored as plain characters; Caption returns them unfilled.
    t.day = "Day {0}";
    t.on = "On";
    t.off = "Off";
    t.start = "Start";
    t.getNow = "Get Now";
    t.store = "Store";
    t.rate = "Rate Us";
    t.submit = "Submit";
    t.feedback = "Feedback";
    t.loading = "Loading...";
    t.noCoinToADS = "Not enough coins. Watch a video for free coins?";
    t.LoadADSFail = "No video available right now. Please try again later.";
    t.signInGet = "Claim";
    t.lvMax = "Max level";
    t.equipped = "Equipped";
    t.unLock = "Unlock";
    t.watchADUnLock = "Watch a video to unlock";
    t.watchADToGet = "Watch a video to get it";
    return t;
}
}  // namespace

namespace {
// Visitor for one look-up: Reflect offers it each member in turn, and `found` stays null unless
// the name and the index both fit.
struct CaptionFinder {
    const LanguageText& record;
    std::string_view member;
    size_t index;
    const std::string* found = nullptr;
    void Field(const char* name, std::string LanguageText::*m) {
        // The name is compared by its characters, not its address, because `member` is a
        // string_view. A plain string has entry 0 only, so ("loading", 1) finds nothing.
        if (name == member && index == 0) found = &(record.*m);
    }
    void Field(const char* name, std::vector<std::string> LanguageText::*m) {
        // The size test comes before the subscript, so an empty list or an index past its end
        // leaves `found` null.
        if (name == member && index < (record.*m).size()) found = &(record.*m)[index];
    }
};
}  // namespace

// The result points into `record` and is no copy: it holds only while that record lives and the
// member is not changed. A temporary record would leave it dangling at the end of the caller's
// statement.
const std::string* LanguageText::Caption(const LanguageText& record, std::string_view member, size_t index) {
    CaptionFinder finder{record, member, index};
    Reflect(finder);
    return finder.found;
}

// Made on the first call and kept until the process ends, so references to it may be held freely.
const LanguageText& LanguageText::BuiltInEnglish() {
    static const LanguageText english = MakeEnglish();
    return english;
}
