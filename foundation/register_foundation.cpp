// The foundation's component registrations.
#include "foundation/register_foundation.h"

#include "platform/content/component_registry.h"

void RegisterFoundationComponents() {}
