// Analytics: joining, cutting and queueing names.
#include "sdk/analytics/analytics.h"

#include <algorithm>

#include "sdk/analytics/fire_base_analytics.h"
#include "sdk/analytics/fire_base_mgr.h"

namespace VkSDK::Analytics {

namespace {
// Joins name parts, cuts the result by characters and either stores it or passes it on, depending
// on FireBaseMgr's FirebaseInitialized flag. The overloads that take parts end in the single-name
// Event, so cutting and queueing happen in one place. The queue and the switch share one
// function-local static. No timer drains the queue: stored names go out with the next Event call
// that finds the check reported and analytics enabled, ahead of that call's own name.
struct State {
    std::vector<EventName> eventList;
    bool isEnableAnalytics = true;
};
State& Shared() {
    static State state;
    return state;
}
}  // namespace

EventName Analytics::CheckEventNameLength(const EventName& name) {
    if (!name) return name;
    size_t characters = 0;
    for (size_t i = 0; i < name->size(); ++i) {
        const auto byte = static_cast<unsigned char>((*name)[i]);
        if ((byte & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
        // Byte i starts the 40th character here, so the cut never splits a multi-byte character.
        if (characters == MaxNameLength) return name->substr(0, i);
        ++characters;
    }
    return name;
}

void Analytics::Event(const EventName& name) {
    const EventName cut = CheckEventNameLength(name);
    State& s = Shared();
    // The enable switch is not consulted before the check has reported, so names raised while
    // disabled are still stored.
    if (!FireBaseMgr::Instance()->FirebaseInitialized) {
        s.eventList.push_back(cut);
        return;
    }
    if (!s.isEnableAnalytics) return;
    auto queued = std::move(s.eventList);
    s.eventList.clear();
    for (const auto& q : queued) FireBaseAnalytics::Event(q);
    FireBaseAnalytics::Event(cut);
}

void Analytics::Event(std::initializer_list<EventName> strs, std::initializer_list<int> startIn) {
    Event(std::vector<EventName>(strs), std::vector<int>(startIn));
}

// For {"A", "B", "C"} with startIn {1} this raises A_B and then A_B_C. A single absent part stays
// absent, while an absent first part followed by "B" gives "_B".
void Analytics::Event(const std::vector<EventName>& strs, const std::vector<int>& startIn) {
    if (strs.empty()) {
        Event(EventName{});
        return;
    }
    auto listed = [&](int i) { return std::find(startIn.begin(), startIn.end(), i) != startIn.end(); };
    EventName running;
    for (size_t i = 0; i < strs.size(); ++i) {
        if (i == 0) {
            running = strs[0];
        } else {
            running = running.value_or("") + "_" + strs[i].value_or("");
        }
        if (listed(static_cast<int>(i))) Event(running);
    }
    // The full name is raised here only if the loop has not already done so, so listing the last
    // index does not raise it twice.
    if (!listed(static_cast<int>(strs.size() - 1))) Event(running);
}

const std::vector<EventName>& Analytics::EventList() { return Shared().eventList; }
bool Analytics::IsEnableAnalytics() { return Shared().isEnableAnalytics; }
void Analytics::SetIsEnableAnalytics(bool enabled) { Shared().isEnableAnalytics = enabled; }

void Analytics::ResetProcessState() { Shared() = State{}; }

}  // namespace VkSDK::Analytics
