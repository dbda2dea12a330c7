// The player's key-value preferences: integer, float and string values under string keys.
// IPreferences is the service every back end implements; Prefs is the static facade game code
// calls, routed to the current back end (a process-wide in-memory one until app/ or a test sets
// another). Back ends are safe to call from any thread; the facade does not own its back end.
#pragma once

#include <string>
#include <string_view>
#include <utility>

class IPreferences {
public:
    IPreferences() = default;
    IPreferences(const IPreferences&) = delete;
    IPreferences& operator=(const IPreferences&) = delete;
    // A back end that is destroyed while it is the facade's current one unregisters itself, so
    // the facade falls back to its in-memory back end instead of dangling.
    virtual ~IPreferences();

    // Setting a key replaces its value whatever type it had before.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;

    // A missing key, or a key that holds another type, reads as the caller's default.
    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string def = "") const = 0;

    // True for a key of any type, including one that holds an empty string.
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Sets are already crash-safe when they return; Save additionally flushes to the disk
    // itself (safe against power loss) and retries any write that failed earlier.
    virtual void Save() = 0;
};

class Prefs {
public:
    // nullptr restores the process-wide in-memory back end. The caller keeps ownership.
    static void SetBackend(IPreferences* backend);
    // The current back end; never null.
    static IPreferences& Backend();

    static void SetInt(std::string_view key, int value) { Backend().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Backend().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string value) { Backend().SetString(key, std::move(value)); }
    static int GetInt(std::string_view key, int def = 0) { return Backend().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.0f) { return Backend().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string def = "") {
        return Backend().GetString(key, std::move(def));
    }
    static bool HasKey(std::string_view key) { return Backend().HasKey(key); }
    static void DeleteKey(std::string_view key) { Backend().DeleteKey(key); }
    static void DeleteAll() { Backend().DeleteAll(); }
    static void Save() { Backend().Save(); }

private:
    friend class IPreferences;
    // Clears the current back end if it is `backend`.
    static void Forget(IPreferences* backend);
};
