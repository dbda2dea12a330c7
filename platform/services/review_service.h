// ReviewService: the store's in-app review: request a review flow (answered later with a ticket
// or an error), then launch the flow with that ticket and hear when it has ended. Found with
// World::GetService<ReviewService>(); answers on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/engine_service.h"

struct ReviewTicket {
    uint64_t id = 0;
};

struct ReviewRequestAnswer {
    bool ok = false;
    ReviewTicket ticket;
    std::string error;
};

class ReviewService : public EngineService {
public:
    const char* ServiceName() const override { return "store review"; }
    virtual void RequestReviewFlow(std::function<void(const ReviewRequestAnswer&)> answer) = 0;
    // `ended` runs once the user has left the flow (also when the ticket is unknown).
    virtual void LaunchReviewFlow(ReviewTicket ticket, std::function<void()> ended) = 0;
};
