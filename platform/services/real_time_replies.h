// RealTimeReplies: the answers a simulated service owes, each due after a delay in real seconds
// of its world (the wall clock, or the headless frame clock). The owning service runs the due
// ones from its platform-events hook, so every reply arrives on the main thread, unaffected by
// the game's time scale. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class World;

class RealTimeReplies {
public:
    explicit RealTimeReplies(World& world) : world_(world) {}

    // `reply` runs in the first platform-events phase at or after now + delaySeconds (a delay of
    // 0 or less: the next one).
    void Schedule(double delaySeconds, std::function<void()> reply);
    // Runs every due reply in the order they fell due; replies scheduled meanwhile wait.
    void RunDue();
    size_t Pending() const { return pending_.size(); }

private:
    struct Entry {
        double due;
        uint64_t order;
        std::function<void()> reply;
    };
    World& world_;
    std::vector<Entry> pending_;
    uint64_t nextOrder_ = 0;
};
