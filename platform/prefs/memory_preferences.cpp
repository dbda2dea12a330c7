// Inspection helpers of the in-memory back end.
#include "platform/prefs/memory_preferences.h"

void MemoryPreferences::Reset() {
    DeleteAll();
    std::lock_guard lock(Mutex());
    saveCount_ = 0;
}

int MemoryPreferences::SaveCount() const {
    std::lock_guard lock(Mutex());
    return saveCount_;
}
