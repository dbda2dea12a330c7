// LanguageManager: reading the asset and choosing the record.
#include "foundation/language_manager.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_document.h"
#include "platform/core/log.h"

namespace {

using Json = nlohmann::json;

// Reads one record's members, reporting each wrong one and keeping its earlier value.
struct RecordReader {
    // The reader only borrows its three references, so it must not outlive the loop pass in Parse
    // that makes it.
    const Json& record;
    // Arrives filled with the built-in English, so a member that is skipped or rejected still has
    // a text.
    LanguageText& out;
    const std::string& where;

    void Report(const char* name, const char* expected) const {
        Log::Warning(where + "." + name + ": expected " + expected + "; keeping the English text");
    }
    // LanguageText::Reflect calls this overload for the plain strings. An absent key is passed
    // over silently; only a value of the wrong type is logged.
    void Field(const char* name, std::string LanguageText::*member) {
        auto it = record.find(name);
        if (it == record.end()) return;
        if (!it->is_string()) return Report(name, "a string");
        out.*member = it->get<std::string>();
    }
    void Field(const char* name, std::vector<std::string> LanguageText::*member) {
        auto it = record.find(name);
        if (it == record.end()) return;
        if (!it->is_array()) return Report(name, "a list of strings");
        // Items gather in a local list first, so one bad item rejects the whole list: ["a", 3]
        // keeps the English entries instead of leaving a list of one.
        std::vector<std::string> items;
        for (const Json& item : *it) {
            if (!item.is_string()) return Report(name, "a list of strings");
            items.push_back(item.get<std::string>());
        }
        // The new list replaces the English one whole: two tips in the asset leave two, not two
        // followed by three English ones.
        out.*member = std::move(items);
    }
};

// Collects the member names, to tell unknown keys apart.
struct NameCollector {
    std::vector<std::string> names;
    // One template takes both strings and lists, since the member pointer's type is of no interest
    // here.
    template <class M>
    void Field(const char* name, M LanguageText::*) {
        names.emplace_back(name);
    }
};

// Collected from Reflect on the first call and kept, so the check for unknown keys follows the
// same list as the reader.
const std::vector<std::string>& MemberNames() {
    static const std::vector<std::string> names = [] {
        NameCollector c;
        LanguageText::Reflect(c);
        return c.names;
    }();
    return names;
}

bool IsMember(const std::string& key) {
    for (const auto& n : MemberNames())
        if (n == key) return true;
    return false;
}

}  // namespace

// Fails as a whole only when the root is not an object or has no list in "dataArray"; anything
// wrong further in costs a warning and leaves English text.
std::shared_ptr<LanguageManager> LanguageManager::Parse(const std::string& text, const std::string& file) {
    std::string error;
    const std::optional<Json> parsed = ParseJsonDocument(text, error);
    if (!parsed || !parsed->is_object()) {
        // The parser's message is added only when parsing failed. Valid JSON of another kind, such
        // as a bare list, has none.
        Log::Error(file + ": not a JSON object" + (parsed ? "" : " (" + error + ")") +
                   "; the language asset is not used");
        return nullptr;
    }
    const Json& root = *parsed;
    for (auto key = root.begin(); key != root.end(); ++key)
        if (key.key() != "dataArray") Log::Warning(file + ": $." + ClipForLog(key.key()) + ": unknown key; ignored");
    auto it = root.find("dataArray");
    if (it == root.end() || !it->is_array()) {
        Log::Error(file + ": \"dataArray\" is missing or not a list; the language asset is not used");
        return nullptr;
    }
    auto manager = std::make_shared<LanguageManager>();
    // A record's position is its language, so each element adds exactly one record, even a broken
    // one. Dropping element 2 would move German from 4 to 3, and a German device would then read
    // the Russian texts.
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& record = (*it)[i];
        const std::string where = file + ": dataArray[" + std::to_string(i) + "]";
        LanguageText text = LanguageText::BuiltInEnglish();
        if (!record.is_object()) {
            Log::Warning(where + ": not an object; the record keeps the English texts");
        } else {
            RecordReader reader{record, text, where};
            LanguageText::Reflect(reader);
            // A second pass finds keys the reader never asked for. "language" is let through
            // although it is no LanguageText member and its value is not used.
            for (auto& [key, value] : record.items())
                if (key != "language" && !IsMember(key))
                    Log::Warning(where + ": unknown member '" + ClipForLog(key) + "' ignored");
        }
        manager->dataArray.push_back(std::move(text));
    }
    return manager;
}

int LanguageManager::RecordFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return 0;
        case SystemLanguage::English:
            return 1;
        case SystemLanguage::French:
            return 2;
        case SystemLanguage::German:
            return 4;
        case SystemLanguage::Russian:
            return 5;
        case SystemLanguage::Korean:
            return 6;
        case SystemLanguage::Italian:
            return 7;
        default:
            return 1;
    }
}

// Chooses an index once and looks the record up by it on each call. With three records a German
// device wants 4 and gets 1; with a single record an English device wants 1 and gets 0.
const LanguageText& LanguageManager::CurLanguage() {
    if (chosen_ == kNotChosen) {
        const int wanted = RecordFor(Application::GetSystemLanguage());
        const int count = static_cast<int>(dataArray.size());
        if (wanted < count) {
            chosen_ = wanted;
        } else if (count > 0) {
            chosen_ = count > 1 ? 1 : 0;
            Log::Warning("LanguageManager: the language asset has no record " + std::to_string(wanted) +
                         "; using record " + std::to_string(chosen_));
        } else {
            // Differs from kNotChosen, so the choice counts as made and the warning is not
            // repeated on later calls.
            chosen_ = kBuiltIn;
            Log::Warning("LanguageManager: the language asset has no records; using the built-in English texts");
        }
    }
    // The range is tested again because dataArray is public and may have shrunk since the choice;
    // kBuiltIn, being -1, fails the same test.
    if (chosen_ >= 0 && chosen_ < static_cast<int>(dataArray.size())) return dataArray[static_cast<size_t>(chosen_)];
    return LanguageText::BuiltInEnglish();
}
