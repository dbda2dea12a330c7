// HudLink: the link slots.
#include "screens/level_flow/hud_link.h"

// The slot is a function-local static, built on first use, so it exists however early a link is
// assigned through the reference.
std::function<ScreenPanel*()>& HudLink::Open() {
    static std::function<ScreenPanel*()> f;
    return f;
}
std::function<ScreenPanel*()>& HudLink::Find() {
    static std::function<ScreenPanel*()> f;
    return f;
}
std::function<void()>& HudLink::Close() {
    static std::function<void()> f;
    return f;
}
std::function<void(ScreenPanel*, bool)>& HudLink::SetCanMove() {
    static std::function<void(ScreenPanel*, bool)> f;
    return f;
}
// Empty slots make the wrappers do nothing or return nullptr again.
void HudLink::Reset() {
    Open() = nullptr;
    Find() = nullptr;
    Close() = nullptr;
    SetCanMove() = nullptr;
}
