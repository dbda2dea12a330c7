// The in-memory preferences back end: nothing is written anywhere. Tests install it to run game
// code against a clean profile and inspect what it stored (Keys, Peek from the base class), and
// the facade uses one when no other back end is set.
#pragma once

#include "platform/prefs/table_preferences.h"

class MemoryPreferences : public TablePreferences {
public:
    // Forgets every key and the save count.
    void Reset();
    // How many times Save was called since construction or the last Reset.
    int SaveCount() const;

protected:
    void Saved() override { ++saveCount_; }

private:
    int saveCount_ = 0;
};
