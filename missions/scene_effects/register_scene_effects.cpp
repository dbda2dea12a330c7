// The scene effects' component registrations.
#include "missions/scene_effects/register_scene_effects.h"

#include "missions/scene_effects/icon_ani.h"
#include "missions/scene_effects/snow.h"
#include "missions/scene_effects/wait_twinkle.h"
#include "missions/scene_effects/weapon_reload_sound.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip_field.h"
#include "platform/content/component_registry.h"

// Gives content a name for each scene effect and the fields it may set. IconAni lists its fields
// in its own Register, the other three are described here, and Snow has no fields to set.
void RegisterSceneEffectsComponents() {
    IconAni::Register();
    ComponentRegistry::Register<Snow>("Snow");
    ComponentRegistry::Register<WaitTwinkle>("WaitTwinkle")
        .Field("myAnimator", &WaitTwinkle::myAnimator)
        .Field("waitTime", &WaitTwinkle::waitTime);
    ComponentRegistry::Register<WeaponReloadSound>("WeaponReloadSound").Field("sounds", &WeaponReloadSound::sounds);
}
