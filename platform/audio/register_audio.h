// RegisterAudioComponents: registration of the audio module with the content system: the AudioSource and
// AudioListener component types with their fields, and the clip resource loader (".wav", then ".ogg").
#pragma once

// Idempotent; app/ and tests call it before loading content.
void RegisterAudioComponents();
