// RegisterAnimComponents: Animator fields and the clip and controller resource loaders.
#include "platform/anim/register_anim.h"

#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/content/resources.h"

// Ties content names to C++: content files can then name an "Animator" and set its three listed
// fields, and Resources can load clips and controllers. Each loader is chosen by its file ending
// and passes the raw bytes as text to that class's Parse.
void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime);
    Resources::RegisterLoader<AnimationClip>(
        {".anim.json"}, [](const std::string& path, const std::vector<uint8_t>& bytes) {
            // The path goes along as the file name for the parser's log lines.
            return AnimationClip::Parse(std::string(bytes.begin(), bytes.end()), path);
        });
    Resources::RegisterLoader<AnimatorController>(
        {".controller.json"}, [](const std::string& path, const std::vector<uint8_t>& bytes) {
            return AnimatorController::Parse(std::string(bytes.begin(), bytes.end()), path);
        });
}
