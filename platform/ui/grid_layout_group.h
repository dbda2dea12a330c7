// GridLayoutGroup: places its children in a grid of equal cells (cellSize, spacing), filling
// rows first (startAxis Horizontal) or columns first, from the chosen corner; the number of
// columns follows the width (Flexible) or is fixed (FixedColumnCount), or the rows are fixed
// (FixedRowCount). The whole grid is aligned inside the padded rectangle. Main thread.
#pragma once

#include "platform/content/enum_names.h"
#include "platform/ui/layout_group.h"

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
SORTIE_ENUM_NAMES(GridCorner, {"UpperLeft", GridCorner::UpperLeft}, {"UpperRight", GridCorner::UpperRight},
                  {"LowerLeft", GridCorner::LowerLeft}, {"LowerRight", GridCorner::LowerRight})
enum class GridAxis { Horizontal, Vertical };
SORTIE_ENUM_NAMES(GridAxis, {"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical})
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
SORTIE_ENUM_NAMES(GridConstraint, {"Flexible", GridConstraint::Flexible},
                  {"FixedColumnCount", GridConstraint::FixedColumnCount},
                  {"FixedRowCount", GridConstraint::FixedRowCount})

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
