// What the road's tests share: which screens are up, a ledger of every change of the profile's
// "Coin", the process's resident memory, and the stored profile read back from its file.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/data_folder.h"
#include "platform/prefs/preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/screen_panel.h"

namespace road_test {

// The names of the screens shown, for failure messages.
inline std::string ShownScreens(World& world) {
    std::string names;
    for (ScreenPanel* p : world.FindObjectsOfType<ScreenPanel>())
        if (p->IsShown()) names += p->Owner()->Name() + " ";
    return names;
}

// The screen of class T when it is open and shown, else null.
template <class T>
T* Shown() {
    T* screen = PanelManager::Find<T>();
    return screen && screen->IsShown() ? screen : nullptr;
}

// CoinLedger: stands in front of the session's preferences and adds up every change written to
// "Coin" (from what the key held before, 0 when missing), so a run can find the stored balance
// equal to the sum of what it saw. It becomes the current back end for its lifetime and must go
// before the back end it forwards to.
class CoinLedger : public IPreferences {
public:
    explicit CoinLedger(IPreferences& inner) : inner_(inner) { Prefs::SetBackend(this); }
    ~CoinLedger() override { Prefs::SetBackend(&inner_); }

    long long Sum() const { return sum_; }
    int Changes() const { return changes_; }

    void SetInt(std::string_view key, int value) override {
        if (key == "Coin") {
            const int before = inner_.HasKey(key) ? inner_.GetInt(key) : 0;
            sum_ += static_cast<long long>(value) - before;
            changes_ += value != before;
        }
        inner_.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override { inner_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string value) override { inner_.SetString(key, std::move(value)); }
    int GetInt(std::string_view key, int def) const override { return inner_.GetInt(key, def); }
    float GetFloat(std::string_view key, float def) const override { return inner_.GetFloat(key, def); }
    std::string GetString(std::string_view key, std::string def) const override {
        return inner_.GetString(key, std::move(def));
    }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }
    void Save() override { inner_.Save(); }

private:
    IPreferences& inner_;
    long long sum_ = 0;
    int changes_ = 0;
};

// Resident memory of this process in MiB.
inline double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// An integer of the profile file in `dataDir`, read back from the disk (-1 when missing).
inline int StoredInt(const std::filesystem::path& dataDir, const std::string& key) {
    std::unique_ptr<IPreferences> prefs = SqlitePreferences::Open(ProfilePath(dataDir));
    return prefs && prefs->HasKey(key) ? prefs->GetInt(key) : -1;
}

// A fresh folder for a profile, removed with the object.
struct TemporaryFolder {
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sortie-road-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace road_test
