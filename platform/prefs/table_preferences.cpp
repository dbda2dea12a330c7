// Typed reads and writes over the in-memory table, forwarding each change to the hooks.
#include "platform/prefs/table_preferences.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

// Setters funnel into Set and getters into Get, so the lock, the look-up and the Stored call are
// written once. Set, DeleteKey, DeleteAll and Save run their hook while still holding mutex_,
// after any change to values_, so a derived class sees changes in the order the table took them.
// The mutex is not recursive: a hook that called a public method of this object would deadlock,
// and a slow hook keeps readers waiting too.
void TablePreferences::Set(std::string_view key, PrefValue value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    // Hands over the map's own pair, since `value` has been moved from by now.
    Stored(it->first, it->second);
}

template <class T>
T TablePreferences::Get(std::string_view key, T def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // The held type must match exactly, with no conversion: after SetInt("a", 3), GetFloat("a", 1)
    // gives 1.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return def;
}

void TablePreferences::SetInt(std::string_view key, int value) { Set(key, value); }

void TablePreferences::SetFloat(std::string_view key, float value) {
    // A NaN is always a fault upstream, and kept it would poison every later read of the key.
    if (std::isnan(value)) {
        Log::Warning("prefs: SetFloat(\"" + std::string(key) + "\") ignored a NaN value; the key keeps its value");
        return;
    }
    Set(key, value);
}

void TablePreferences::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

int TablePreferences::GetInt(std::string_view key, int def) const { return Get<int>(key, def); }

float TablePreferences::GetFloat(std::string_view key, float def) const { return Get<float>(key, def); }

std::string TablePreferences::GetString(std::string_view key, std::string def) const {
    return Get<std::string>(key, std::move(def));
}

bool TablePreferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void TablePreferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // Uses the caller's key, because the map's copy went with the entry.
    Erased(key);
}

void TablePreferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    // Runs even when the table was already empty, unlike the hook in DeleteKey.
    ErasedAll();
}

void TablePreferences::Save() {
    std::lock_guard lock(mutex_);
    Saved();
}

std::vector<std::string> TablePreferences::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::optional<PrefValue> TablePreferences::Peek(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}
