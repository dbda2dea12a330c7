// UiBehaviour: the base of the UI components the UI system looks for while it walks a canvas
// (graphics, canvas groups, clipping masks); the kind tag spares a type test per component.
// Main thread.
#pragma once

#include "platform/core/behaviour.h"

class RectTransform;

class UiBehaviour : public Behaviour {
public:
    enum class Kind { Other, Graphic, Group, Mask };
    virtual Kind ElementKind() const { return Kind::Other; }
    // The object's layout rectangle, or nullptr when its transform is a plain one.
    RectTransform* GetRectTransform() const;
};
