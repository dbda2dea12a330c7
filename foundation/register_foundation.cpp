// The foundation's component registrations.
#include "foundation/register_foundation.h"

#include "foundation/add_to_audio.h"
#include "foundation/audio_controller.h"
#include "foundation/img_load_scene.h"
#include "foundation/language_caption.h"
#include "foundation/ui_controller.h"
#include "platform/audio/audio_clip_field.h"
#include "platform/content/component_registry.h"

void RegisterFoundationComponents() {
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
    ComponentRegistry::Register<UIController>("UIController");
    ComponentRegistry::Register<LanguageCaption>("LanguageCaption")
        .Field("member", &LanguageCaption::member)
        .Field("index", &LanguageCaption::index);
    ComponentRegistry::Register<ImgLoadScene>("ImgLoadScene").Field("ImgLoad", &ImgLoadScene::ImgLoad);
}
