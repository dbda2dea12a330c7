// GridLayoutGroup: places its children in a grid of equal cells (cellSize, spacing), filling
// rows first (startAxis Horizontal) or columns first, from the chosen corner; the number of
// columns follows the width (Flexible) or is fixed (FixedColumnCount), or the rows are fixed
// (FixedRowCount). The whole grid is aligned inside the padded rectangle. Main thread.
#pragma once

#include "platform/ui/layout_group.h"

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
};
