// LanguageManager: the language asset ("Language/LanguageText", a JSON data asset with one
// LanguageText record per language in "dataArray") and the record chosen for this process from
// the device's system language. ResManager loads and keeps it; screens read CurLanguage() when
// they are created. Main thread only.
//
// Record order: 0 Chinese, 1 English, 2 French, 3 Spanish (never chosen), 4 German, 5 Russian,
// 6 Korean, 7 Italian.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/language_text.h"
#include "platform/core/application.h"

class LanguageManager {
public:
    // The asset's records; each member missing from a record keeps the built-in English text.
    std::vector<LanguageText> dataArray;

    // Reads the asset text. A malformed file gives nullptr; a wrong member is logged with the
    // file and JSON path and keeps its English text.
    static std::shared_ptr<LanguageManager> Parse(const std::string& text, const std::string& file);

    // The record for this process, chosen on the first call from the system language and kept.
    // An index the asset does not have falls back to record 1, then 0; an asset without records
    // gives the built-in English record. The reference stays valid while this manager lives and
    // dataArray is not changed.
    const LanguageText& CurLanguage();
    // Whether CurLanguage() has chosen yet.
    bool HasChosen() const { return chosen_ != kNotChosen; }

    // The record a system language asks for: 0 for every Chinese, 1 English, 2 French, 4 German,
    // 5 Russian, 6 Korean, 7 Italian, 1 for any other language.
    static int RecordFor(SystemLanguage language);

private:
    static constexpr int kNotChosen = -2;
    static constexpr int kBuiltIn = -1;
    int chosen_ = kNotChosen;  // record index, or kBuiltIn
};
