// RegisterNavComponents: makes the navigation components known to content files
// (NavMeshAgent, NavMeshSurface). Idempotent; app/ and tests call it once at start.
#pragma once

void RegisterNavComponents();
