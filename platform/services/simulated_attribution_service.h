// SimulatedAttributionService: our stand-in for install attribution. It sends nothing: it only
// counts connections and pauses (and whether a key was given) for tests.
#pragma once

#include "platform/services/attribution_service.h"

class SimulatedAttributionService : public AttributionService {
public:
    void Connect(const std::string& apiKey) override {
        ++connects_;
        hadKey_ = !apiKey.empty();
    }
    void OnApplicationPause(bool paused) override { paused ? ++pauses_ : ++resumes_; }

    int Connects() const { return connects_; }
    bool HadKey() const { return hadKey_; }
    int Pauses() const { return pauses_; }
    int Resumes() const { return resumes_; }

private:
    int connects_ = 0;
    int pauses_ = 0;
    int resumes_ = 0;
    bool hadKey_ = false;
};
