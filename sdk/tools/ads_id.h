// AdsId: an older store-page opener kept beside SdkTools (global namespace): the maker's three
// other games and a store link that goes through the URL opener when no store app is present.
// Nothing in the game calls it. Main thread only.
#pragma once

#include <string>

class AdsId {
public:
    static constexpr const char* game1 = "com.sortiegames.rooftop";
    static constexpr const char* game2 = "com.sortiegames.tankline";
    static constexpr const char* game3 = "com.sortiegames.harbor";

    // The store page of `pName`: through the store app when it is present, else as an address.
    static void OpenGooglePlay(const std::string& pName);
    // Whether `pName` has a launch intent; false (with a log line) when nobody can tell.
    static bool ChecakPacakge(const std::string& pName);
};
