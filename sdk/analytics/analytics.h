// Analytics: the SDK's static event API (namespace VkSDK::Analytics). Every analytics event is
// a plain name: names are joined from parts with "_", cut to 39 characters, held back until the
// analytics service's start-up check has reported (FireBaseMgr), then handed to
// FireBaseAnalytics, which writes each as a " Event: " log line at the dispatcher's next frame
// step. A name may be absent (std::nullopt): it is queued like any other and logs nothing.
// Main thread only.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace VkSDK::Analytics {

using EventName = std::optional<std::string>;

class Analytics {
public:
    // Raises one name.
    static void Event(const EventName& name);
    // Raises the name joined from `strs` and also each prefix that ends at an index listed in
    // `startIn`. An absent part adds no text but keeps its "_"; no parts raise one absent name.
    static void Event(std::initializer_list<EventName> strs, std::initializer_list<int> startIn = {});
    static void Event(const std::vector<EventName>& strs, const std::vector<int>& startIn);

    // The cut of Event: a name of MaxNameLength + 1 characters or more keeps its first
    // MaxNameLength (characters, not bytes).
    static EventName CheckEventNameLength(const EventName& name);
    static constexpr size_t MaxNameLength = 39;

    // Names raised before the start-up check reported, oldest first.
    static const std::vector<EventName>& EventList();
    // While false (after the check), new names are dropped and the queue is kept.
    static bool IsEnableAnalytics();
    static void SetIsEnableAnalytics(bool enabled);

    // Empties the queue and enables analytics again (tests).
    static void ResetProcessState();
};

}  // namespace VkSDK::Analytics
