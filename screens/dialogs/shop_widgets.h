// ShopWidgets: the small look-ups the economy screens share: a child found by name or by an
// "a/b" path below an object, and writing a caption, a picture or a shown flag through a found
// widget. Every helper does nothing when the object or widget is missing. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Image;
class SceneObject;
class ScreenPanel;

namespace ShopWidgets {

// The object named `path` anywhere below `parent`, or at the "a/b" path from it; nullptr when absent.
SceneObject* Child(SceneObject* parent, std::string_view path);
// The Text on `o` (if any) takes `text`.
void SetText(SceneObject* o, const std::string& text);
// The named widget of a screen takes `text`.
void SetText(const ScreenPanel& screen, std::string_view name, const std::string& text);
// The UiImage on `o` (if any) shows `picture`.
void SetPicture(SceneObject* o, const std::shared_ptr<const Image>& picture);
void SetActive(SceneObject* o, bool active);
void SetActive(const ScreenPanel& screen, std::string_view name, bool active);
// The named button of `screen` plays the click sound, then runs `action`.
void OnClick(ScreenPanel& screen, std::string_view name, std::function<void()> action);
// `pattern` with "{0}" replaced by `argument` (every occurrence).
std::string WithArgument(std::string pattern, const std::string& argument);
// Calls a link that may not be set.
inline void Run(const std::function<void()>& link) {
    if (link) link();
}

}  // namespace ShopWidgets
