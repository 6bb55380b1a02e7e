/*
 * Sizes and places children in a grid of equal cells. CellCounts turns the number of children into
 * columns and rows; PreferredSize derives the group's size from them and Arrange the position of
 * each child. Both count the list from LayoutRebuilder::LayoutChildren, so measuring and placing
 * agree.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroupFields.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFields.h"

namespace Platform {

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    // Keeps a zero or negative constraintCount from reaching the divisions below.
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        // Rounds up, so a partly filled row counts: 7 children in 3 columns take (7 + 2) / 3 = 3
        // rows.
        rows = std::max(1, (n + count - 1) / count);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = std::max(1, (n + count - 1) / count);
    } else {
        // The flexible count depends on the current width, so the preferred height changes with
        // it.
        float width = rectTransform()->size().x - padding.horizontal();
        float step = cellSize.x + spacing.x;
        // The last column has no gap after it, so one spacing is added to the width before
        // dividing. A width of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
        // The 0.001 keeps an exact fit from losing a column to float rounding, and a step of zero
        // or less yields one column.
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step))) : 1;
        rows = std::max(1, (n + columns - 1) / columns);
    }
    if (n == 0) columns = rows = 0;
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int n = static_cast<int>(LayoutRebuilder::LayoutChildren(*gameObject()).size());
    int columns = 0, rows = 0;
    CellCounts(n, columns, rows);
    int cells = axis == 0 ? columns : rows;
    float cell = axis == 0 ? cellSize.x : cellSize.y;
    float gap = axis == 0 ? spacing.x : spacing.y;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // n cells take n - 1 gaps; an empty grid so comes to its padding less one gap.
    return pad + cells * cell + (cells - 1) * gap;
}

void GridLayoutGroup::Arrange() {
    auto children = LayoutRebuilder::LayoutChildren(*gameObject());
    int n = static_cast<int>(children.size());
    int columns = 0, rows = 0;
    CellCounts(n, columns, rows);
    if (n == 0) return;
    // With a fixed row count filled row-first, a row holds as many cells as there are columns.
    int usedColumns = std::min(columns, startAxis == 0 ? n : columns);
    // Rows left empty by a short column-first fill are not part of the content, so alignment
    // ignores them: a fixed count of 4 rows with 2 children uses 2.
    int usedRows = std::min(rows, startAxis == 1 ? n : rows);
    Vector2 content{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                    usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    float startX = StartOffset(0, content.x), startY = StartOffset(1, content.y);
    for (int i = 0; i < n; ++i) {
        // Child 5 lands in column 2, row 1 when filling row-first with 3 columns, and in column 1,
        // row 2 when filling column-first with 3 rows.
        int col = startAxis == 0 ? i % columns : i / rows;
        int row = startAxis == 0 ? i / columns : i % rows;
        children[static_cast<size_t>(i)]->SetAlongAxisFromTopLeft(0, startX + col * (cellSize.x + spacing.x),
                                                                  cellSize.x);
        children[static_cast<size_t>(i)]->SetAlongAxisFromTopLeft(1, startY + row * (cellSize.y + spacing.y),
                                                                  cellSize.y);
    }
}

void GridLayoutGroup::DescribeType(ComponentTypeBuilder<GridLayoutGroup>& t) {
    using G = GridLayoutGroup;
    DescribeLayoutGroupFields(t);
    t.Field("cellSize", &G::cellSize);
    t.Field("spacing", &G::spacing);
    t.Field("startAxis", &G::startAxis);
    EnumField(t, "constraint", &G::constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"});
    t.Field("constraintCount", &G::constraintCount);
}

}  // namespace Platform
