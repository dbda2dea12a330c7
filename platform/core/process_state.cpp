// ProcessState: the list of resets.
#include "platform/core/process_state.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<ProcessState::ResetFn>& Resets() {
    static std::vector<ProcessState::ResetFn> resets;
    return resets;
}
}  // namespace

bool ProcessState::AddReset(ResetFn reset) {
    auto& resets = Resets();
    if (reset && std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
    return true;
}

void ProcessState::Reset() {
    // A reset may make state that adds another reset: walk a copy.
    const std::vector<ResetFn> resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}
