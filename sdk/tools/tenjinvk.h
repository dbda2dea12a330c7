// Tenjinvk: the install-attribution hook (namespace VkSDK). SDKMgr calls Start on its first
// frame and ApplicationPause when the application pauses or resumes; both hand over to the
// attribution service when one is present. The key comes from the keys file and is never logged.
#pragma once

#include <string>

namespace VkSDK {

class Tenjinvk {
public:
    static const std::string& API_KEY();
    static void Start();
    static void ApplicationPause(bool pauseStatus);
};

}  // namespace VkSDK
