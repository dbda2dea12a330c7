// LanguageText: one language's user-interface captions, one member per caption (two are lists:
// the six chapter names by chapter index and the loading-screen tips). Member names are the
// ones screens and content use, spellings included (`muisc`, `equipMent`, `_continue`).
// Records are read from the language asset by LanguageManager; BuiltInEnglish() is the record
// used when no asset can be read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Holds one language's captions as plain members and also makes them reachable by name. Reflect
// passes each member's name and pointer to a visitor, and the member's type selects the visitor's
// Field overload. The asset reader, the check for unknown keys and Caption all work through that
// one list. A new caption therefore needs three edits: the member here, its line in Reflect and
// its English text in MakeEnglish. A default-made record has empty strings and empty lists;
// BuiltInEnglish and the records from LanguageManager::Parse start out filled.
struct LanguageText {
    std::string common;
    std::string bomb;
    std::string hostage;
    std::string bombLock;
    std::string hostageLock;
    std::string talent;
    std::string weapon;
    std::string ranking;
    std::string pause;
    std::string signIn;
    // A list from the asset replaces this one whole, and its length is not checked against the
    // number of chapters, so test size() before indexing directly.
    std::vector<std::string> chapterNames;
    std::string completion;
    std::string chapterLock;
    std::string upGrade;
    std::string reload;
    std::string goldUpGrade;
    std::string clipSize;
    std::string robust;
    std::string fireRate;
    std::string damage;
    std::string weaponType;
    std::string equipWeapon;
    std::string dailyReward;
    std::string nextReward;
    std::string exitGameTips;
    std::string yes;
    std::string no;
    std::string gift;
    std::string equipMent;
    std::string coin;
    std::string medkit;
    std::string grenade;
    std::string free;
    std::string goldCoin;
    // A caption like its neighbours ("Record" in English), not a reference to a language record.
    std::string record;
    std::string name;
    std::string setting;
    std::string sensitivity;
    std::string sound;
    // The spelling is also the key in the asset. A record with "music" instead would get a warning
    // for an unknown member and keep the English text.
    std::string muisc;
    std::string privacy;
    std::string report;
    // May have any number of entries: an empty list in the asset is accepted and leaves none, so
    // code that picks a tip must allow for that.
    std::vector<std::string> tips;
    std::string tryNow;
    std::string defuseTime;
    std::string noMoreMagazine;
    std::string filled;
    // `continue` is a C++ keyword and cannot name a member; the key in the asset has the
    // underscore as well.
    std::string _continue;
    std::string menu;
    std::string settlement;
    std::string total;
    std::string next;
    std::string restart;
    std::string back;
    std::string moreFirePower;
    std::string confirm;
    std::string cancel;
    std::string wantMore;
    // Names are matched with their case, so the capital C is part of the key, as the capital L is
    // in LoadADSFail.
    std::string Congratulations;
    // The six Explain members hold the longer descriptions for reload, goldUpGrade, clipSize,
    // robust, fireRate and damage, in that order.
    std::string reloadExplain;
    std::string goldUpGradeExplain;
    std::string clipSizeExplain;
    std::string robustExplain;
    std::string fireRateExplain;
    std::string damageExplain;
    std::string score;
    // The English text is "Day {0}". Neither the reader nor Caption replaces the placeholder, so
    // whoever shows the caption has to put the number in.
    std::string day;
    std::string on;
    std::string off;
    std::string start;
    std::string getNow;
    std::string store;
    std::string rate;
    std::string submit;
    std::string feedback;
    std::string loading;
    std::string noCoinToADS;
    std::string LoadADSFail;
    std::string signInGet;
    std::string lvMax;
    std::string equipped;
    std::string unLock;
    std::string watchADUnLock;
    std::string watchADToGet;

    // The English captions compiled into the game.
    static const LanguageText& BuiltInEnglish();
    // The caption of a member by its name (entry `index` of a list member), or nullptr for an
    // unknown member or an index past the list's end.
    static const std::string* Caption(const LanguageText& record, std::string_view member, size_t index = 0);

    // Visits every member with its name, in declaration order: f.Field("name", &LanguageText::m).
    template <class F>
    static void Reflect(F& f) {
        // The string is the asset key and look-up name, and the pointer tells where the text is
        // kept, so both must name the same member. A mismatched pair still compiles, because the
        // plain strings share one type, and would put one caption in another's place. A member
        // without a line here compiles too, but its key is then reported as unknown and Caption
        // gives nullptr for it. The order decides only the order in which the reader's type
        // warnings appear.
        f.Field("common", &LanguageText::common);
        f.Field("bomb", &LanguageText::bomb);
        f.Field("hostage", &LanguageText::hostage);
        f.Field("bombLock", &LanguageText::bombLock);
        f.Field("hostageLock", &LanguageText::hostageLock);
        f.Field("talent", &LanguageText::talent);
        f.Field("weapon", &LanguageText::weapon);
        f.Field("ranking", &LanguageText::ranking);
        f.Field("pause", &LanguageText::pause);
        f.Field("signIn", &LanguageText::signIn);
        // A list member: the pointer's type picks the vector overload, so a visitor needs a Field
        // for strings and one for lists, or a template that takes both.
        f.Field("chapterNames", &LanguageText::chapterNames);
        f.Field("completion", &LanguageText::completion);
        f.Field("chapterLock", &LanguageText::chapterLock);
        f.Field("upGrade", &LanguageText::upGrade);
        f.Field("reload", &LanguageText::reload);
        f.Field("goldUpGrade", &LanguageText::goldUpGrade);
        f.Field("clipSize", &LanguageText::clipSize);
        f.Field("robust", &LanguageText::robust);
        f.Field("fireRate", &LanguageText::fireRate);
        f.Field("damage", &LanguageText::damage);
        f.Field("weaponType", &LanguageText::weaponType);
        f.Field("equipWeapon", &LanguageText::equipWeapon);
        f.Field("dailyReward", &LanguageText::dailyReward);
        f.Field("nextReward", &LanguageText::nextReward);
        f.Field("exitGameTips", &LanguageText::exitGameTips);
        f.Field("yes", &LanguageText::yes);
        f.Field("no", &LanguageText::no);
        f.Field("gift", &LanguageText::gift);
        f.Field("equipMent", &LanguageText::equipMent);
        f.Field("coin", &LanguageText::coin);
        f.Field("medkit", &LanguageText::medkit);
        f.Field("grenade", &LanguageText::grenade);
        f.Field("free", &LanguageText::free);
        f.Field("goldCoin", &LanguageText::goldCoin);
        f.Field("record", &LanguageText::record);
        f.Field("name", &LanguageText::name);
        f.Field("setting", &LanguageText::setting);
        f.Field("sensitivity", &LanguageText::sensitivity);
        f.Field("sound", &LanguageText::sound);
        f.Field("muisc", &LanguageText::muisc);
        f.Field("privacy", &LanguageText::privacy);
        f.Field("report", &LanguageText::report);
        f.Field("tips", &LanguageText::tips);
        f.Field("tryNow", &LanguageText::tryNow);
        f.Field("defuseTime", &LanguageText::defuseTime);
        f.Field("noMoreMagazine", &LanguageText::noMoreMagazine);
        f.Field("filled", &LanguageText::filled);
        f.Field("_continue", &LanguageText::_continue);
        f.Field("menu", &LanguageText::menu);
        f.Field("settlement", &LanguageText::settlement);
        f.Field("total", &LanguageText::total);
        f.Field("next", &LanguageText::next);
        f.Field("restart", &LanguageText::restart);
        f.Field("back", &LanguageText::back);
        f.Field("moreFirePower", &LanguageText::moreFirePower);
        f.Field("confirm", &LanguageText::confirm);
        f.Field("cancel", &LanguageText::cancel);
        f.Field("wantMore", &LanguageText::wantMore);
        f.Field("Congratulations", &LanguageText::Congratulations);
        f.Field("reloadExplain", &LanguageText::reloadExplain);
        f.Field("goldUpGradeExplain", &LanguageText::goldUpGradeExplain);
        f.Field("clipSizeExplain", &LanguageText::clipSizeExplain);
        f.Field("robustExplain", &LanguageText::robustExplain);
        f.Field("fireRateExplain", &LanguageText::fireRateExplain);
        f.Field("damageExplain", &LanguageText::damageExplain);
        f.Field("score", &LanguageText::score);
        f.Field("day", &LanguageText::day);
        f.Field("on", &LanguageText::on);
        f.Field("off", &LanguageText::off);
        f.Field("start", &LanguageText::start);
        f.Field("getNow", &LanguageText::getNow);
        f.Field("store", &LanguageText::store);
        f.Field("rate", &LanguageText::rate);
        f.Field("submit", &LanguageText::submit);
        f.Field("feedback", &LanguageText::feedback);
        f.Field("loading", &LanguageText::loading);
        f.Field("noCoinToADS", &LanguageText::noCoinToADS);
        f.Field("LoadADSFail", &LanguageText::LoadADSFail);
        f.Field("signInGet", &LanguageText::signInGet);
        f.Field("lvMax", &LanguageText::lvMax);
        f.Field("equipped", &LanguageText::equipped);
        f.Field("unLock", &LanguageText::unLock);
        f.Field("watchADUnLock", &LanguageText::watchADUnLock);
        // Field's result is not looked at, so a visitor cannot end the walk early; CaptionFinder
        // is still shown the remaining members after a match.
        f.Field("watchADToGet", &LanguageText::watchADToGet);
    }
};
