// RoutineScheduler: keeps the started routines of one world and resumes them in the frame phases
// of the engine contract: physics-step waits after each step, every other wait in the routine
// phase, in start order. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

class Behaviour;
struct TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. The owner may be null (world-owned).
    RoutineHandle Start(Behaviour* owner, Routine routine, std::string name);
    // A stop requested from inside the routine itself takes effect at its next wait.
    void Stop(RoutineHandle handle);
    void StopNamed(const Behaviour* owner, const std::string& name);
    void StopAllOwnedBy(const Behaviour* owner);
    void StopNamedPrefix(const Behaviour* owner, const std::string& prefix);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    bool IsNamedRunning(const Behaviour* owner, const std::string& name) const;

    void ResumeFrame();    // next-frame, scaled, real, condition and routine waits
    void ResumePhysics();  // physics-step waits
    size_t Count() const { return routines_.size(); }

    const TimeState& Time() const { return time_; }

private:
    struct Entry {
        uint64_t id = 0;
        Routine::CoHandle co;
        ObjectId owner;
        std::string name;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };
    void Resume(Entry& e);
    bool Ready(const Entry& e) const;
    // Stops (with a log line) a routine whose owning behaviour no longer exists.
    bool OwnerGone(Entry& e);
    void Kill(Entry& e);
    void Compact();

    const TimeState& time_;
    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Entry>> routines_;
    std::unordered_map<uint64_t, Entry*> byId_;
    int resumeDepth_ = 0;
    bool needsCompact_ = false;
};
