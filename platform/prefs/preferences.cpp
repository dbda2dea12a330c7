// The facade's current back end, and the in-memory one it falls back to.
#include "platform/prefs/preferences.h"

#include <atomic>

#include "platform/core/process_state.h"
#include "platform/prefs/memory_preferences.h"

namespace {
// Routes the static facade through one atomic pointer, where null selects the in-memory back end
// built on first use.
std::atomic<IPreferences*> current{nullptr};

IPreferences& Fallback() {
    static MemoryPreferences fallback;
    return fallback;
}
}  // namespace

IPreferences::~IPreferences() { Prefs::Forget(this); }

void Prefs::SetBackend(IPreferences* backend) {
    // The static initialiser registers the reset hook once, on the first call.
    static const bool tracked = ProcessState::AddReset([] { Prefs::SetBackend(nullptr); });
    (void)tracked;
    current.store(backend, std::memory_order_release);
}

IPreferences& Prefs::Backend() {
    IPreferences* backend = current.load(std::memory_order_acquire);
    return backend ? *backend : Fallback();
}

void Prefs::Forget(IPreferences* backend) {
    // Compare-and-swap clears the pointer only while it still holds this back end, so destroying a
    // replaced one leaves its successor current.
    current.compare_exchange_strong(backend, nullptr, std::memory_order_acq_rel);
}
