// AddToAudio: registration with the sound switch.
#include "foundation/add_to_audio.h"

#include "foundation/audio_controller.h"

void AddToAudio::Start() { AudioController::AddSoundSource(this, myAudioSource); }
