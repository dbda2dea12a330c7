// AttributionService: the outside install-attribution service: connected once with its key at
// the game's first frame and told when the application pauses and resumes. Found with
// World::GetService<AttributionService>(); main thread only. The key is never logged.
#pragma once

#include <string>

#include "platform/core/engine_service.h"

class AttributionService : public EngineService {
public:
    const char* ServiceName() const override { return "attribution"; }
    virtual void Connect(const std::string& apiKey) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};
