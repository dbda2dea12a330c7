// GridLayoutGroup: cell counts and placement.
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

// Settles a column and row count from the constraint, aligns the block they span inside the padded
// area, then walks the active children in order and places each in its cell. Counts round up, so 7
// children in 3 columns take 3 rows. With no active children it does nothing.
void GridLayoutGroup::Arrange() {
    const auto children = ActiveChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vector2 inner = InnerSize();
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    auto fit = [](float available, float step) {
        // A run of n cells needs n * step - spacing, hence the callers add one spacing: width 320,
        // cell 100 and spacing 10 give 330 / 110 = 3. The small additions keep rounding from
        // losing a cell that fits exactly, and the minimum of 1 keeps the divisors below nonzero.
        return step > 0 ? std::max(1, static_cast<int>(std::floor((available + 0.001f) / step + 0.0001f))) : 1;
    };
    int columns = 1, rows = 1;
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = count;
            rows = (n + columns - 1) / columns;
            break;
        case GridConstraint::FixedRowCount:
            rows = count;
            columns = (n + rows - 1) / rows;
            break;
        case GridConstraint::Flexible:
            if (startAxis == GridAxis::Horizontal) {
                columns = std::min(n, fit(inner.x + spacing.x, stepX));
                rows = (n + columns - 1) / columns;
            } else {
                rows = std::min(n, fit(inner.y + spacing.y, stepY));
                columns = (n + rows - 1) / rows;
            }
            break;
    }
    const float usedX = columns * cellSize.x + (columns - 1) * spacing.x;
    const float usedY = rows * cellSize.y + (rows - 1) * spacing.y;
    const float startX = AlignedStart(0, inner.x, usedX);
    const float startY = AlignedStart(1, inner.y, usedY);
    const bool flipX = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool flipY = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col = startAxis == GridAxis::Horizontal ? i % columns : i / rows;
        int row = startAxis == GridAxis::Horizontal ? i / columns : i % rows;
        // Mirrors within the full grid, so a short last row starts at the chosen side: filling
        // rows of 3 from the right, child 3 lands in column 2.
        if (flipX) col = columns - 1 - col;
        if (flipY) row = rows - 1 - row;
        Place(children[static_cast<size_t>(i)], startX + col * stepX, startY + row * stepY, cellSize);
    }
}
