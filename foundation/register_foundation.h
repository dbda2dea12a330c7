// RegisterFoundationComponents: registers the foundation's scene components and their content
// fields with the component registry. Idempotent; app/ and tests call it.
#pragma once

void RegisterFoundationComponents();
