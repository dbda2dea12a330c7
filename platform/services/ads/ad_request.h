// AdRequest: what an ad load sends with it: named extras (the only one the game sets is
// "npa" = "1", non-personalised ads). Built with AdRequest::Builder; a plain value.
#pragma once

#include <map>
#include <string>

namespace AdNetwork {

class AdRequest {
public:
    class Builder {
    public:
        Builder& AddExtra(std::string key, std::string value) {
            extras_[std::move(key)] = std::move(value);
            return *this;
        }
        AdRequest Build() const { return AdRequest(extras_); }

    private:
        std::map<std::string, std::string> extras_;
    };

    AdRequest() = default;
    const std::map<std::string, std::string>& Extras() const { return extras_; }
    // The extra's value, or "" when the request does not carry it.
    std::string Extra(const std::string& key) const {
        auto it = extras_.find(key);
        return it == extras_.end() ? std::string() : it->second;
    }

private:
    explicit AdRequest(std::map<std::string, std::string> extras) : extras_(std::move(extras)) {}
    std::map<std::string, std::string> extras_;
};

}  // namespace AdNetwork
