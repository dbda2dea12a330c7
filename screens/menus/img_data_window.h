// ImgDataWindow: the player record of the menu scene: the player's name with a name field to
// change it, lifetime kills and head shots, the combat score of the talents, and the weapon
// collection (every row of the weapon table, owned ones first, rebuilt at each opening). A name
// is kept exactly as typed and shown literally. Created on first opening, kept while hidden.
// Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/screen_panel.h"

class SceneObject;

struct ImgDataWindowData {};

class ImgDataWindow : public ScreenPanel {
public:
    // The longest name, in UTF-16 code units (a character beyond the basic plane counts two).
    static constexpr int kMaxNameUnits = 8;

    // The weapon entries made at the latest opening, in the order shown.
    std::vector<Handle<SceneObject>> weapons;

    // Takes the text of TxtMyName as the new player name: a name of 1 to kMaxNameUnits units is
    // stored and shown here and on the top bar; any other is ignored.
    void ChangeName();
    // The score increment of a talent level (see TalentScore).
    static int AddTalent(int lv, int addIndex);
    // UTF-16 code units of UTF-8 text.
    static int Utf16Length(const std::string& text);

    void OnCreate() override;
    void OnOpen() override;

private:
    void BuildCollection();
};
