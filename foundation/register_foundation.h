// RegisterFoundationComponents: registers the foundation's scene components and their content
// fields with the component registry (after the audio and UI modules' own registrations).
// Idempotent; app/ and tests call it.
#pragma once

void RegisterFoundationComponents();
