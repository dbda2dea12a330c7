// RegisterSdkComponents: registers the SDK's component types for content (the persistent SDK
// objects, the service starters and the "GameAnalytics" settings). Idempotent; app/ and tests
// call it.
#pragma once

void RegisterSdkComponents();
