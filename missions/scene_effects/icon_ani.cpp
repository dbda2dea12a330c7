// IconAni: the pulse curve and the per-frame scale.
#include "missions/scene_effects/icon_ani.h"

#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

// Builds a 0-1-0 curve once, then on each update turns its value into a factor on the size saved
// at start and advances a clock that ignores time scaling. Start has to come before Update,
// because an empty curve evaluates to 0 and would pin the factor at maxSize.
void IconAni::Start() {
    ani_ = AnimationCurve();
    ani_.AddKey(0.0f, 0.0f);
    ani_.AddKey(0.5f, 1.0f);
    ani_.AddKey(1.0f, 0.0f);
    startSize_ = GetTransform()->LocalScale();
}

void IconAni::Update() {
    // The curve pulls from maxSize towards minSize: with 1 and 0.92, curTime 0.25 evaluates to 0.5
    // and gives a factor of 0.96.
    const float s = maxSize - (maxSize - minSize) * ani_.Evaluate(curTime);
    GetTransform()->SetLocalScale(startSize_ * s);
    // The negated test also catches NaN; curTime then stays put.
    if (!(loopTime > 0.0f) || !std::isfinite(loopTime)) {
        if (!warnedLoopTime_)
            Log::Warning("IconAni: loopTime " + std::to_string(loopTime) + " on " + Owner()->Name() +
                         " is not above 0; the icon holds its size");
        warnedLoopTime_ = true;
        return;
    }
    curTime += Time::UnscaledDeltaTime();
    // fmod keeps the time inside the loop even after a long frame (several loops at once).
    if (curTime >= loopTime) curTime = std::fmod(curTime, loopTime);
}

void IconAni::Register() {
    ComponentRegistry::Register<IconAni>("IconAni")
        .Field("maxSize", &IconAni::maxSize)
        .Field("minSize", &IconAni::minSize)
        .Field("loopTime", &IconAni::loopTime)
        .Field("curTime", &IconAni::curTime);
}
