// The template of a chart: the grid of columns and rows (or rings, or placeholders) into which its shapes snap.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "layout/template/grid_types.h"
#include "platform/base/flags.h"
#include "platform/base/types.h"

namespace luma {

using platform::DWORD, platform::Flags, platform::POINT, platform::RECT, platform::WORD;

/// No boundary lies beyond this coordinate; one that lies on it is outside the grid.
inline constexpr int kGridLimit = 32000;
/// A shape that is stacked on another in its cell sits this far right of and below it.
inline constexpr int kStackOffset = 40;
/// No shape is made narrower or lower than this.
inline constexpr int kMinShapeSize = 20;

inline constexpr int kChecklistRowBounds = 400;
inline constexpr int kMinPlaceholders = 2;
inline constexpr int kMaxPlaceholders = 32;
/// Ring rotations are counted in 512ths of a turn.
inline constexpr int kRingTurn = 512;
inline constexpr int kRingQuarter = kRingTurn / 4;

/// X runs across the columns, Y across the rows.
enum class Axis { X, Y };
inline constexpr std::array kBothAxes{Axis::X, Axis::Y};

[[nodiscard]] constexpr Axis OtherAxis(Axis axis) {
    return axis == Axis::X ? Axis::Y : Axis::X;
}

enum class AxisStyle { Linear = 0, PlaceholderRing = 2, Pyramid = 3, Radial = 4 };
enum class ListMode { None = 0, Netmap = 1, CircleSpoke = 2, Venn = 3 };

/// What Insert and Delete can act on, in the order of their dialogs' buttons.
enum class GridEdit { Column = 0, Row = 1, SpaceAlongRow = 2, SpaceAlongColumn = 3 };

/// The bits of a placement mode.
inline constexpr int kPlaceShapes = 1;
inline constexpr int kDrawConnectors = 2;

enum class TemplateFlag : DWORD {
    PairColumns = 1U << 0, ///< the ruler moves cell and gap boundaries in pairs
    PairRows = 1U << 1,
    EditColumns = 1U << 17,
    EditRows = 1U << 18,
    EditSpaceAlongRow = 1U << 19,
    EditSpaceAlongColumn = 1U << 20,
    AreaAsOneRect = 1U << 21,   ///< a dragged grid area is one rectangle, not a set of cells
    SelectsRelated = 1U << 22,  ///< pressing a shape selects the objects related to it
    MarkEveryColumn = 1U << 23, ///< the ruler marks all boundaries alike, whatever their class
    MarkEveryRow = 1U << 24,
    RulerButton = 1U << 25,
    HeadingPanes = 1U << 26,
    DeleteSpaceByArea = 1U << 27, ///< Delete Space removes the shapes of the area, not the selected ones
};

/// The template's flag word. Copied objects carry it to the clipboard as `bits`.
struct TemplateFlags {
    DWORD bits = 0;

    [[nodiscard]] constexpr bool Has(TemplateFlag flag) const { return (bits & static_cast<DWORD>(flag)) != 0; }
    [[nodiscard]] constexpr AxisStyle ColumnStyle() const { return static_cast<AxisStyle>(Get(kColumnStyle)); }
    [[nodiscard]] constexpr AxisStyle RowStyle() const { return static_cast<AxisStyle>(Get(kRowStyle)); }
    [[nodiscard]] constexpr ListMode GetListMode() const { return static_cast<ListMode>(Get(kListMode)); }
    /// What the drawing tool does in a new chart: kPlaceShapes, kDrawConnectors or both.
    [[nodiscard]] constexpr int PlacementMode() const { return Get(kPlacementMode); }
    [[nodiscard]] constexpr GridEdit DefaultEdit() const { return static_cast<GridEdit>(Get(kDefaultEdit)); }
    [[nodiscard]] constexpr bool IsLinear() const {
        return ColumnStyle() == AxisStyle::Linear && RowStyle() == AxisStyle::Linear;
    }
    [[nodiscard]] constexpr bool Allows(GridEdit edit) const {
        return (bits & (static_cast<DWORD>(TemplateFlag::EditColumns) << static_cast<int>(edit))) != 0;
    }

    constexpr void Set(TemplateFlag flag) { bits |= static_cast<DWORD>(flag); }
    constexpr void SetColumnStyle(AxisStyle style) { Put(kColumnStyle, static_cast<int>(style)); }
    constexpr void SetRowStyle(AxisStyle style) { Put(kRowStyle, static_cast<int>(style)); }
    constexpr void SetListMode(ListMode mode) { Put(kListMode, static_cast<int>(mode)); }
    constexpr void SetPlacementMode(int mode) { Put(kPlacementMode, mode); }
    constexpr void SetDefaultEdit(GridEdit edit) { Put(kDefaultEdit, static_cast<int>(edit)); }

private:
    struct Field {
        int shift;
        DWORD mask;
    };
    static constexpr Field kColumnStyle{4, 7}, kRowStyle{7, 7}, kListMode{10, 3}, kPlacementMode{13, 3},
        kDefaultEdit{15, 3};

    [[nodiscard]] constexpr int Get(Field field) const { return static_cast<int>((bits >> field.shift) & field.mask); }
    constexpr void Put(Field field, int value) {
        bits = (bits & ~(field.mask << field.shift)) | ((static_cast<DWORD>(value) & field.mask) << field.shift);
    }
};

enum class CellFlag : WORD {
    MergesDown = 0x01,
    MergesRight = 0x02,
    MergesUp = 0x04,
    MergesLeft = 0x08,
    TakesShapes = 0x10,
    Unmarked = 0x20, ///< shapes may sit here, but the cell is neither outlined nor offered for selection
    Heading = 0x40,
};

struct CellClass {
    SnapType snap;
    Flags<CellFlag> flags;

    [[nodiscard]] bool TakesShapes() const { return flags.Has(CellFlag::TakesShapes); }
    [[nodiscard]] bool IsOutlined() const { return TakesShapes() && !flags.Has(CellFlag::Unmarked); }
};

/// The marker that the ruler shows at the far boundary of a column or row.
enum class BoundaryStyle { None = 0, Gap = 1, Cell = 2 };

/// A class of columns or of rows, with its sizes in chart units.
struct AxisClass {
    BoundaryStyle style = BoundaryStyle::None;
    int defaultSize = 0;
    int minSize = 0;
    int maxSize = 0;
};

/// One axis of a template, for code that treats columns and rows alike. Valid until the template changes.
struct GridAxis {
    AxisStyle style;
    std::span<const AxisClass> classes;
    int nHeadClasses;
    int nHead;
    int nSnapStep;
    int nFine;
    std::span<const int> bounds;

    [[nodiscard]] int BoundCount() const { return static_cast<int>(bounds.size()); }
    [[nodiscard]] int CellCount() const { return BoundCount() - 1; }
    /// How many classes the cells after the headings cycle through.
    [[nodiscard]] int BodyPeriod() const { return static_cast<int>(classes.size()) - nHeadClasses; }
    /// The class of a column or row, counted from 1.
    [[nodiscard]] int ClassOf(int cell) const;
    /// A boundary by an index that may come from a file: one outside the grid gives the nearest.
    [[nodiscard]] int Bound(int index) const;
};

/// A quarter ellipse from (a, 0) to (0, b), one point per 512th of a turn.
using RingPointTable = std::array<POINT, kRingQuarter + 1>;

struct Template {
    TemplateKind bKind{}; ///< with the custom bit
    std::string szName{};
    TemplateFlags dwFlags;

    std::vector<AxisClass> colClasses;
    std::vector<AxisClass> rowClasses;
    int nHeadColClasses = 0; ///< the first classes serve the heading columns
    int nHeadRowClasses = 0;
    std::vector<CellClass> lpCellClasses; ///< row by row; see Cell()

    int nColSnapStep = 1; ///< a snapped shape moves this many columns at a time
    int nRowSnapStep = 1;
    int nColFine = 1; ///< positions within a cell
    int nRowFine = 1;

    int xOrigin = 0;
    int xOriginMin = 0;
    int xOriginMax = 0;
    int yOrigin = 0; ///< an inverted pyramid keeps its upright apex here
    int yOriginMin = 0;
    int yOriginMax = 0;

    int nHeadCols = 0;
    int nHeadRows = 0;
    /// Column i (from 1) lies between lpxBounds[i - 1] and lpxBounds[i]. On ring templates element 0 is the centre;
    /// on a pyramid it is the apex, and lpxBounds[1] - lpxBounds[0] is the half-angle in tenths of a degree.
    std::vector<int> lpxBounds;
    std::vector<int> lpyBounds;

    int nPlaceholders = 0;
    int nRingRotation = 0;
    RingPointTable lpRingPoints{};

    DWORD abHeaderFlags = 0; ///< the file header's state flags; set them before ReadTemplateGrid

    [[nodiscard]] int nColClasses() const { return static_cast<int>(colClasses.size()); }
    [[nodiscard]] int nRowClasses() const { return static_cast<int>(rowClasses.size()); }
    [[nodiscard]] int nColBounds() const { return static_cast<int>(lpxBounds.size()); }
    [[nodiscard]] int nRowBounds() const { return static_cast<int>(lpyBounds.size()); }

    /// Boundaries by an index that may come from a file: one outside the grid gives the nearest.
    [[nodiscard]] int X(int index) const { return Along(Axis::X).Bound(index); }
    [[nodiscard]] int Y(int index) const { return Along(Axis::Y).Bound(index); }
    /// The rectangle between the boundaries of a cell span.
    [[nodiscard]] RECT SpanRect(const RECT& span) const;

    [[nodiscard]] GridAxis Along(Axis axis) const;
    [[nodiscard]] std::vector<int>& Bounds(Axis axis) { return axis == Axis::X ? lpxBounds : lpyBounds; }
    [[nodiscard]] int& HeadCount(Axis axis) { return axis == Axis::X ? nHeadCols : nHeadRows; }

    [[nodiscard]] const CellClass& ClassPair(int columnClass, int rowClass) const;
    /// The class of the cell at a column and a row, both counted from 1.
    [[nodiscard]] const CellClass& Cell(int column, int row) const;
    [[nodiscard]] bool CornersTakeShapes(const RECT& span) const;
    /// How many cells beyond a cell are merged with it in the direction of one of the four merge flags.
    [[nodiscard]] int MergedNeighbours(int column, int row, CellFlag direction) const;

    /// Gives the cells from boundary `first` on the default sizes of their classes.
    void FillDefaultBounds(Axis axis, int first);
    /// Gives the rings of a target the radii of the changed axis on the other axis too.
    void KeepRingsRound(Axis changed);
    /// Gives a checklist as many whole items after its heading rows as it can hold.
    void FitChecklistRows();

    [[nodiscard]] bool Has(TemplateFlag flag) const { return dwFlags.Has(flag); }
    [[nodiscard]] ListMode GetListMode() const { return dwFlags.GetListMode(); }
    [[nodiscard]] bool IsLinear() const { return dwFlags.IsLinear(); }
    [[nodiscard]] bool IsList() const { return GetListMode() != ListMode::None; }
    [[nodiscard]] bool IsPyramid() const { return dwFlags.ColumnStyle() == AxisStyle::Pyramid; }
    [[nodiscard]] bool IsRadial() const {
        return dwFlags.ColumnStyle() == AxisStyle::Radial || dwFlags.RowStyle() == AxisStyle::Radial;
    }
};

/// The grid that a kind starts with, whatever its custom bit; null for a kind without a grid of its own.
[[nodiscard]] std::unique_ptr<Template> AllocTemplate(TemplateKind kind);

/// The class of a column or row, counted from 1.
[[nodiscard]] int GetColumnClass(const Template& tmpl, int column);
[[nodiscard]] int GetRowClass(const Template& tmpl, int row);

/// Widens a cell span (boundary indices) over the cells that are merged with its corners.
void ExpandSpanOverMergedCells(const Template& tmpl, RECT& span);

/// The boundary indices that enclose a rectangle in chart units.
[[nodiscard]] RECT GetCellRangeOfRect(const Template& tmpl, const RECT& rect);

/// The nearest number of fine steps from the lower (or upper) of two boundaries; 0 in a cell of no size.
[[nodiscard]] int ScaleToFineSteps(int coordinate, int boundA, int boundB, int steps, bool fromLow);

} // namespace luma
