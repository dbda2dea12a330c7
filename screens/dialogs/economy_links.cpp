// EconomyLinks: the link slots.
#include "screens/dialogs/economy_links.h"

// Keeps each link in a function-local static, created on first use and returned by reference, so
// one accessor serves to set, read and, through Reset, empty it.
std::function<void()>& EconomyLinks::ArsenalEquipped() {
    static std::function<void()> f;
    return f;
}
std::function<void()>& EconomyLinks::OpenCoinStore() {
    static std::function<void()> f;
    return f;
}
std::function<void()>& EconomyLinks::SignInConfirmed() {
    static std::function<void()> f;
    return f;
}

void EconomyLinks::Reset() {
    ArsenalEquipped() = nullptr;
    OpenCoinStore() = nullptr;
    SignInConfirmed() = nullptr;
}
