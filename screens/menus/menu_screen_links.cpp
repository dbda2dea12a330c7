// MenuScreenLinks: the openers and their checked helpers.
#include "screens/menus/menu_screen_links.h"

#include <set>
#include <string>

#include "platform/core/log.h"

namespace {
// Keeps each opener in a function-local static returned by reference, so one accessor serves to
// set, test and call it. Most wrappers go through Call, which runs the opener or, when it is
// empty, logs its name once and returns nullptr.
template <class F, class... Args>
ScreenPanel* Call(const std::function<F>& f, const char* what, Args... args) {
    if (f) return f(args...);
    // Each instantiation of the template has its own set, so a name is logged once per opener
    // signature.
    static std::set<std::string> logged;
    if (logged.insert(what).second) Log::Info(std::string("MenuScreenLinks: no ") + what + " in this build");
    return nullptr;
}
}  // namespace

std::function<ScreenPanel*()>& MenuScreenLinks::OpenTalentWindow() {
    // Built on first use, so it is ready however early registration runs.
    static std::function<ScreenPanel*()> f;
    return f;
}
std::function<ScreenPanel*(bool)>& MenuScreenLinks::OpenStoreWindow() {
    static std::function<ScreenPanel*(bool)> f;
    return f;
}
std::function<ScreenPanel*()>& MenuScreenLinks::OpenSignInWindow() {
    static std::function<ScreenPanel*()> f;
    return f;
}
std::function<ScreenPanel*()>& MenuScreenLinks::FindSignInWindow() {
    static std::function<ScreenPanel*()> f;
    return f;
}
std::function<ScreenPanel*()>& MenuScreenLinks::OpenConfirmWindow() {
    static std::function<ScreenPanel*()> f;
    return f;
}

ScreenPanel* MenuScreenLinks::TalentWindow() { return Call(OpenTalentWindow(), "talent screen"); }
ScreenPanel* MenuScreenLinks::StoreWindow(bool refresh) { return Call(OpenStoreWindow(), "store", refresh); }
ScreenPanel* MenuScreenLinks::SignInWindow() { return Call(OpenSignInWindow(), "daily sign-in"); }
// Bypasses Call, so an unset finder gives nullptr without a log entry.
ScreenPanel* MenuScreenLinks::ExistingSignInWindow() { return FindSignInWindow() ? FindSignInWindow()() : nullptr; }
ScreenPanel* MenuScreenLinks::ConfirmWindow() { return Call(OpenConfirmWindow(), "reward confirmation"); }

// Empties the functions but not the logged names, so a missing opener already reported stays quiet
// afterwards.
void MenuScreenLinks::Reset() {
    OpenTalentWindow() = nullptr;
    OpenStoreWindow() = nullptr;
    OpenSignInWindow() = nullptr;
    FindSignInWindow() = nullptr;
    OpenConfirmWindow() = nullptr;
}
