// PostToUnit: how a network unit hands an ad-network call-back to the main thread. The action is
// queued on the dispatcher's frame queue (safe from any thread) and runs there with the unit,
// unless the unit is gone by then. Nothing else of the unit is touched on the calling thread.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "sdk/tools/main_thread_dispatcher.h"

namespace VkSDK::Ad {

template <class Unit>
void PostToUnit(std::weak_ptr<Unit> unit, std::function<void(Unit&)> action) {
    VkSDK::Tools::MainThreadDispatcher::executeInUpdate([unit = std::move(unit), action = std::move(action)] {
        if (auto u = unit.lock()) action(*u);
    });
}

}  // namespace VkSDK::Ad
