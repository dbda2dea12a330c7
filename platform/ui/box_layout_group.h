// HorizontalLayoutGroup and VerticalLayoutGroup: place their children in a row or a column with
// spacing between them. Along the row (or column) each child keeps its own size unless
// childControl and childForceExpand are both set for that axis, which share the space equally;
// across it a child keeps its size, or fills the padded rectangle when childControl and
// childForceExpand are set for that axis. The row is aligned by childAlignment. Main thread.
#pragma once

#include "platform/ui/layout_group.h"

class BoxLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Arrange() override;

protected:
    explicit BoxLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0: a row, 1: a column
};

class HorizontalLayoutGroup : public BoxLayoutGroup {
public:
    HorizontalLayoutGroup() : BoxLayoutGroup(0) {}
};

class VerticalLayoutGroup : public BoxLayoutGroup {
public:
    VerticalLayoutGroup() : BoxLayoutGroup(1) {}
};
