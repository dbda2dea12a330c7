// SimulatedReviewService: our stand-in for the store's review flow. Requests answer after a
// delay in real seconds (with an error when so configured); a launched flow logs one line and
// ends after its configured length. Main thread only.
#pragma once

#include <vector>

#include "platform/services/real_time_replies.h"
#include "platform/services/review_service.h"

struct SimulatedReviewSettings {
    double requestDelaySeconds = 0.3;
    bool requestFails = false;
    double flowSeconds = 1.0;
};

class SimulatedReviewService : public ReviewService {
public:
    SimulatedReviewService(World& world, SimulatedReviewSettings settings = {});

    void RequestReviewFlow(std::function<void(const ReviewRequestAnswer&)> answer) override;
    void LaunchReviewFlow(ReviewTicket ticket, std::function<void()> ended) override;
    void OnPlatformEvents(World& /*world*/) override { replies_.RunDue(); }

    SimulatedReviewSettings& Settings() { return settings_; }
    int Requests() const { return requests_; }
    const std::vector<uint64_t>& LaunchedTickets() const { return launched_; }
    int FlowsEnded() const { return ended_; }

private:
    SimulatedReviewSettings settings_;
    RealTimeReplies replies_;
    uint64_t nextTicket_ = 1;
    int requests_ = 0;
    int ended_ = 0;
    std::vector<uint64_t> launched_;
};
