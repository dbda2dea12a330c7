// PanelLayer: where a screen opens: Common for full screens, PopUp for pop-ups, drawn above
// every Common screen.
#pragma once

enum class PanelLayer { Common, PopUp };
