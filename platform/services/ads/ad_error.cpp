// Text form of an ad error.
#include "platform/services/ads/ad_error.h"

namespace AdNetwork {

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

}  // namespace AdNetwork
