// Screen widgets by name: the small look-ups and writes every menu screen and dialog makes on its
// layout: a child found by name or by an "a/b" path, a caption, an active flag, a picture, a click
// handler. Every helper does nothing when the object or widget is missing (a screen logs a name
// its layout lacks once). Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/resources.h"
#include "platform/ui/screen_panel.h"

class SceneObject;

namespace ScreenWidgets {

// The object named `path` anywhere below `parent`, or at the "a/b" path from it; nullptr when absent.
SceneObject* Child(SceneObject* parent, std::string_view path);
// The text of the Text widget `name`, or of the Text on `o`.
void SetText(const ScreenPanel& screen, std::string_view name, const std::string& value);
void SetText(SceneObject* o, const std::string& value);
// The text of the Text widget `name`, shown exactly as given (rich-text tags are not parsed).
void SetLiteralText(const ScreenPanel& screen, std::string_view name, const std::string& value);
// The current text of the Text widget `name`, or "" without one.
std::string TextOf(const ScreenPanel& screen, std::string_view name);
// Shows or hides the object `name`, or `o`.
void SetActive(const ScreenPanel& screen, std::string_view name, bool on);
void SetActive(SceneObject* o, bool on);
// The picture of the Image widget `name`, or of the Image on `o`; nothing for an empty picture.
void SetImage(const ScreenPanel& screen, std::string_view name, const std::shared_ptr<const Image>& picture);
void SetImage(SceneObject* o, const std::shared_ptr<const Image>& picture);
// Runs `handler` on each click of the Button widget `name` while the screen lives.
void OnClick(ScreenPanel& screen, std::string_view name, std::function<void()> handler);
// OnClick that plays the click sound first.
void OnClickWithSound(ScreenPanel& screen, std::string_view name, std::function<void()> handler);
// `pattern` with "{0}" replaced by `argument` (every occurrence).
std::string WithArgument(std::string pattern, const std::string& argument);
// Calls a link that may not be set.
inline void Run(const std::function<void()>& link) {
    if (link) link();
}

}  // namespace ScreenWidgets
