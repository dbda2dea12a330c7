// RectMask: clips the widgets below it (not its own graphic) to its rectangle: they are drawn
// only inside it and pointer events outside it pass them by. Scroll views put one on their
// viewport. The clip is the axis-aligned screen bounds of the rectangle; nested masks intersect.
// With `circle` the widgets are also cut to the circle inscribed in the rectangle (its centre,
// half its shorter side), with a soft one-pixel edge: the radar's round face. An inner circle
// replaces an outer one. Main thread.
#pragma once

#include "platform/ui/ui_behaviour.h"

class RectMask : public UiBehaviour {
public:
    Kind ElementKind() const override { return Kind::Mask; }
    bool circle = false;
};
