// The part every preferences back end shares: the typed values held in memory, guarded by one
// lock, with the contract's read rules. Back ends that keep a copy somewhere else (a file)
// derive from it and mirror each change in the hooks, which run under the lock after the
// in-memory table has changed. All reads are served from memory.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/prefs/preferences.h"

// One stored value; the alternative held is the type the key was last set with.
using PrefValue = std::variant<int, float, std::string>;

class TablePreferences : public IPreferences {
public:
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string value) override;
    int GetInt(std::string_view key, int def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string def = "") const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    // Every key, sorted.
    std::vector<std::string> Keys() const;
    // The value a key holds, with its type; empty when the key is missing.
    std::optional<PrefValue> Peek(std::string_view key) const;

protected:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

    // Hooks, called with the lock held. Erased runs only for a key that existed.
    virtual void Stored(std::string_view /*key*/, const PrefValue& /*value*/) {}
    virtual void Erased(std::string_view /*key*/) {}
    virtual void ErasedAll() {}
    virtual void Saved() {}

    // Direct access for derived classes: inside a hook (lock held) or before the object is shared.
    ValueMap& Values() { return values_; }
    std::mutex& Mutex() const { return mutex_; }

private:
    void Set(std::string_view key, PrefValue value);
    template <class T>
    T Get(std::string_view key, T def) const;

    mutable std::mutex mutex_;
    ValueMap values_;
};
