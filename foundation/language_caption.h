// LanguageCaption: a scene component that writes one caption of the current language record
// (ResManager's language asset, LanguageManager::CurLanguage) into the Text widget on its
// object when it is created: `member` names the LanguageText member ("loading", "tips"), and
// `index` picks an entry of a list member. An unknown member is logged and the text is left as
// the layout set it. For layouts whose captions need no code of their own (the boot screen).
#pragma once

#include <string>

#include "platform/core/behaviour.h"

class LanguageCaption : public Behaviour {
public:
    std::string member;
    int index = 0;

    void Awake() override;
};
