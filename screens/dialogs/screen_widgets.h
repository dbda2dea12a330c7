// Screen widgets by name: the small writes every menu screen and dialog makes on its layout (a
// caption, an active flag, a picture, a click handler). A widget the layout lacks is skipped
// (the screen logs it once). Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/content/resources.h"
#include "platform/ui/screen_panel.h"

namespace ScreenWidgets {

// The text of the Text widget `name`.
void SetText(const ScreenPanel& screen, const char* name, const std::string& value);
// The text of the Text widget `name`, shown exactly as given (rich-text tags are not parsed).
void SetLiteralText(const ScreenPanel& screen, const char* name, const std::string& value);
// The current text of the Text widget `name`, or "" without one.
std::string TextOf(const ScreenPanel& screen, const char* name);
// Shows or hides the object `name`.
void SetActive(const ScreenPanel& screen, const char* name, bool on);
// The picture of the Image widget `name`; nothing for an empty picture.
void SetImage(const ScreenPanel& screen, const char* name, const std::shared_ptr<const Image>& picture);
// Runs `handler` on each click of the Button widget `name` while the screen lives.
void OnClick(ScreenPanel& screen, const char* name, std::function<void()> handler);

}  // namespace ScreenWidgets
