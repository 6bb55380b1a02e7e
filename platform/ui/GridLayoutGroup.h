#pragma once
#include "platform/core/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace Platform {

/// Children in a grid of equal cells, filled row by row (startAxis 0) or column by column
/// (startAxis 1) from the upper-left corner. The constraint fixes the column or row count;
/// flexible fits as many columns as the width allows.
class GridLayoutGroup : public LayoutGroup {
public:
    static void DescribeType(ComponentTypeBuilder<GridLayoutGroup>& t);
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    int startAxis = 0;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
    float PreferredSize(int axis) const override;
    float MinSize(int axis) const override { return PreferredSize(axis); }

    /// Columns and rows for n children at the current width.
    void CellCounts(int n, int& columns, int& rows) const;

protected:
    uint64_t LayoutFieldsHash() const override {
        return HashOf(BaseFieldsHash(), cellSize, spacing, startAxis, constraint, constraintCount);
    }
};

}  // namespace Platform
