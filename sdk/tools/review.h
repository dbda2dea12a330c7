// Review: the store's in-app review flow (namespace VkSDK). ShowReview runs the review routine
// on the main-thread dispatcher's object (creating the dispatcher when needed): request a
// flow, and unless the answer is an error keep its ticket, launch the flow and wait for its
// end, then forget the ticket. A failed request ends quietly. Main thread only.
#pragma once

#include <optional>

#include "platform/core/routine.h"
#include "platform/services/review_service.h"

namespace VkSDK {

class Review {
public:
    static void ShowReview();
    static Routine IEShowReview();
    // The ticket of the flow in progress, if any.
    static const std::optional<ReviewTicket>& PlayReviewInfo();
    static void ResetProcessState();
};

}  // namespace VkSDK
