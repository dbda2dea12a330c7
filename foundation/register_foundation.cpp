// The foundation's component registrations.
#include "foundation/register_foundation.h"

#include "foundation/add_to_audio.h"
#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/foundation_hooks.h"
#include "foundation/img_load_scene.h"
#include "foundation/language_caption.h"
#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/audio/audio_clip_field.h"
#include "platform/content/component_registry.h"
#include "platform/core/process_state.h"

// Hands the process-state resets to ProcessState, then describes the foundation's components to
// the registry. Each component gets a type name and, where it has content fields, pairs of field
// name and member pointer. The resets are only stored here, as function addresses; this function
// clears nothing itself.
void RegisterFoundationComponents() {
    // The profile tables and selection, resource caches, event tables, sound switch lists and the
    // menu hooks: what a new session or a test starts without.
    ProcessState::AddReset(&Configure::ResetProcessState);
    // Also drops the language manager, so the record is chosen anew from the system language
    // afterwards.
    ProcessState::AddReset(&ResManager::ResetProcessState);
    ProcessState::AddReset(&EventManagement::Clear);
    ProcessState::AddReset(&AudioController::ResetProcessState);
    ProcessState::AddReset(&FoundationHooks::Reset);
    ComponentRegistry::Register<AudioController>("AudioController")
        .Field("musicAudio", &AudioController::musicAudio)
        .Field("soundAudio", &AudioController::soundAudio)
        .Field("click", &AudioController::click)
        .Field("talentJump", &AudioController::talentJump)
        .Field("talentUpgrade", &AudioController::talentUpgrade)
        .Field("win", &AudioController::win)
        .Field("fail", &AudioController::fail)
        .Field("headshoot", &AudioController::headshoot)
        .Field("explosion", &AudioController::explosion);
    ComponentRegistry::Register<AddToAudio>("AddToAudio").Field("myAudioSource", &AddToAudio::myAudioSource);
    // Registered by name alone, with no content fields.
    ComponentRegistry::Register<UIController>("UIController");
    // `index` starts at 0 in the class, which is the one index that fits a plain string caption.
    ComponentRegistry::Register<LanguageCaption>("LanguageCaption")
        .Field("member", &LanguageCaption::member)
        .Field("index", &LanguageCaption::index);
    // `asyncLoad` is left out because it is run-time state of the loading routine; only the bar's
    // handle comes from content.
    ComponentRegistry::Register<ImgLoadScene>("ImgLoadScene").Field("ImgLoad", &ImgLoadScene::ImgLoad);
}
