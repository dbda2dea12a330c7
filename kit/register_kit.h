// RegisterKitComponents: registers the shooter kit's components and their content fields with
// the component registry. Idempotent; app/ and tests call it.
#pragma once

void RegisterKitComponents();
// The climbing volumes and world props (part of RegisterKitComponents).
void RegisterKitProps();
