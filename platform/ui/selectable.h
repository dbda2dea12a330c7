// Selectable: the base of widgets that take input (button, toggle, slider, text field). It can be
// made non-interactable (itself, or through a canvas group above), and tints its target graphic
// for the pressed and disabled states (colour multiplied into the graphic's own colour; the
// change is immediate). The target graphic defaults to the graphic on the same object.
// Main thread.
#pragma once

#include "platform/content/enum_names.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_behaviour.h"

enum class SelectableTransition { None, ColorTint };
SORTIE_ENUM_NAMES(SelectableTransition, {"None", SelectableTransition::None},
                  {"ColorTint", SelectableTransition::ColorTint})

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 0.5f};
    float colorMultiplier = 1;

    template <class F>
    static void Reflect(F& f) {
        f.Field("normalColor", &ColorBlock::normalColor);
        f.Field("pressedColor", &ColorBlock::pressedColor);
        f.Field("disabledColor", &ColorBlock::disabledColor);
        f.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    }
};

class Selectable : public UiBehaviour, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;

    // Its own flag and every canvas group above it allow input.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void ApplyTint();
    bool pressed_ = false;
};
