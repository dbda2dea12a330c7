// Review: the review routine.
#include "sdk/tools/review.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "sdk/tools/main_thread_dispatcher.h"

namespace VkSDK {

namespace {
// Empty means that no flow is in progress; IEShowReview fills and clears it.
std::optional<ReviewTicket>& Ticket() {
    static std::optional<ReviewTicket> ticket;
    return ticket;
}
}  // namespace

const std::optional<ReviewTicket>& Review::PlayReviewInfo() { return Ticket(); }
// Forgets the ticket but does not stop a routine that is already running.
void Review::ResetProcessState() { Ticket().reset(); }

void Review::ShowReview() {
    if (Tools::MainThreadDispatcher* dispatcher = Tools::MainThreadDispatcher::Instance())
        dispatcher->StartRoutine(IEShowReview());
}

Routine Review::IEShowReview() {
    World* world = World::Current();
    ReviewService* service = world ? world->GetService<ReviewService>() : nullptr;
    if (!service) {
        Log::Info("Review: the store's review flow is not available in this build");
        co_return;
    }
    auto answer = std::make_shared<std::optional<ReviewRequestAnswer>>();
    // The callback co-owns the answer, so it may arrive even after the routine is gone. The
    // optional separates "no answer yet" from an answer that reports an error.
    service->RequestReviewFlow([answer](const ReviewRequestAnswer& a) { *answer = a; });
    // The awaited condition holds a plain pointer: the frame keeps the answer alive.
    const std::optional<ReviewRequestAnswer>* got = answer.get();
    co_await WaitUntil([got] { return got->has_value(); });
    // An error leaves before the ticket is stored, so PlayReviewInfo never shows one for a failed
    // request.
    if (!(*answer)->ok) co_return;
    Ticket() = (*answer)->ticket;
    auto ended = std::make_shared<bool>(false);
    // Fetched anew, because the wait may span many frames. If the service is gone, the launch is
    // skipped and the ticket is still cleared below.
    service = world->GetService<ReviewService>();
    if (service) {
        service->LaunchReviewFlow(*Ticket(), [ended] { *ended = true; });
        const bool* done = ended.get();
        co_await WaitUntil([done] { return *done; });
    }
    Ticket().reset();
}

}  // namespace VkSDK
