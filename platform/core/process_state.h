// ProcessState: the one place that puts process-wide state back to how the process started.
// Whoever keeps such state (the event tables, the profile and resource caches, the menu hooks,
// the SDK's singletons, the ad layer's dialogs, the resource cache, the preferences back end,
// the device) adds its reset once, when it registers its components or first creates the state;
// test harnesses, benchmarks and the end of a game session call Reset(). Live objects are not
// process state: they end with their world, and handles to them read as empty afterwards.
// Main thread only.
#pragma once

class ProcessState {
public:
    using ResetFn = void (*)();

    ProcessState() = delete;

    // Adds a reset; adding the same function again changes nothing. Returns true, so that a
    // function-local static can add one the first time its state is made.
    static bool AddReset(ResetFn reset);
    // Runs every reset, the latest added first (state built on other state goes first).
    static void Reset();
};
