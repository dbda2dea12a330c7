// SimulatedReviewService implementation.
#include "platform/services/simulated_review_service.h"

#include "platform/core/log.h"

// Hands out numbered tickets and plays the rating flow as two delayed replies, one for the request
// and one for the end of the flow, both run by OnPlatformEvents.
SimulatedReviewService::SimulatedReviewService(World& world, SimulatedReviewSettings settings)
    : settings_(settings), replies_(world) {}

void SimulatedReviewService::RequestReviewFlow(std::function<void(const ReviewRequestAnswer&)> answer) {
    ++requests_;
    ReviewRequestAnswer reply;
    // The answer is fixed at the time of the request; a failed one uses up no ticket number.
    if (settings_.requestFails) {
        reply.error = "the review service is not available";
    } else {
        reply.ok = true;
        reply.ticket.id = nextTicket_++;
    }
    replies_.Schedule(settings_.requestDelaySeconds, [answer = std::move(answer), reply] {
        if (answer) answer(reply);
    });
}

void SimulatedReviewService::LaunchReviewFlow(ReviewTicket ticket, std::function<void()> ended) {
    launched_.push_back(ticket.id);
    Log::Info("Review: the store's rating card is shown");
    replies_.Schedule(settings_.flowSeconds, [this, ended = std::move(ended)] {
        // Counted before the callback, so FlowsEnded already includes this flow inside it.
        ++ended_;
        if (ended) ended();
    });
}
