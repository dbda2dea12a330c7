// FoundationHooks storage.
#include "foundation/foundation_hooks.h"

// Returns the stored hook by reference, so callers assign and test the same object; it starts
// empty.
std::function<void()>& FoundationHooks::OpenMenuScreens() {
    static std::function<void()> hook;
    return hook;
}
std::function<void()>& FoundationHooks::OpenBannerPopUp() {
    static std::function<void()> hook;
    return hook;
}

void FoundationHooks::Reset() {
    OpenMenuScreens() = nullptr;
    OpenBannerPopUp() = nullptr;
}
