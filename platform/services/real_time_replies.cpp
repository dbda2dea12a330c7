// RealTimeReplies implementation.
#include "platform/services/real_time_replies.h"

#include <algorithm>

#include "platform/core/world.h"

// Keeps delayed replies with an absolute due time and runs those that have come due; a negative
// delay counts as zero.
void RealTimeReplies::Schedule(double delaySeconds, std::function<void()> reply) {
    if (!reply) return;
    pending_.push_back({world_.Time().realtime + std::max(0.0, delaySeconds), nextOrder_++, std::move(reply)});
}

void RealTimeReplies::RunDue() {
    if (pending_.empty()) return;
    const double now = world_.Time().realtime;
    std::vector<Entry> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small tolerance absorbs rounding in the sum of time and delay.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Equal due times fall back to scheduling order.
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // Runs from the local list, so a reply may call Schedule without disturbing this loop.
    for (auto& e : due) e.reply();
}
