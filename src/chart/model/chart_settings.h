// A chart's page, grid and defaults for new objects. The stored form is in files/records/chart_record.
#pragma once

#include "chart/model/line_route.h"
#include "files/shapes/attributes.h"
#include "text/model/text_format.h"

#include <array>
#include <string>
#include <vector>

namespace luma {

using platform::AnsiString, platform::BYTE, platform::COLORREF, platform::Flags, platform::RECT, platform::WORD,
    platform::kBlack;

enum class PageUnits : BYTE { Inches = 0, Centimeters = 1 };

enum class PageOrientation : BYTE { Portrait = 0, Landscape = 1, Unknown = 0xFF };

struct PageSetup {
    int left = 0; ///< The margins.
    int top = 0;
    int right = 0;
    int bottom = 0;
    int cx = 0; ///< As oriented: a landscape page has its long side here.
    int cy = 0;
    PageUnits units = PageUnits::Inches;
    PageOrientation orientation = PageOrientation::Portrait;

    // As last taken from the printer.
    int paperCode = 0; ///< -1 when the size matches no listed paper.
    int scale = 0;
    int copies = 0;
    int defaultSource = 0;
    int printQuality = 0;
    int color = 0;
    int duplex = 0;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

enum class GridMode : BYTE { Placeholder = 0, Fine = 1 };

/// What the drawing tool does.
enum class Placement : WORD { Shapes = 0x0001, Connectors = 0x0002, ManualTool = 0x8000 };

enum class ViewFlag : WORD {
    OwnPaletteVisibility = 0x01, ///< PaletteShown applies, not the program's setting.
    PaletteShown = 0x02,
    SavedPaletteShown = 0x04, ///< The program's setting, kept while this chart is active.
    GridInitialised = 0x08,
    SnapToGrid = 0x10, ///< The grid is also shown.
};

enum class NumberOrder : BYTE { TopToBottom = 0, LeftToRight = 1, RightToLeft = 2 };

/// How a shape with a note, a link or a launch is marked.
struct Indicator {
    bool noShadow = false;
    AnsiString mark; ///< Up to four characters for the shape's label.
};

struct ChartSettings {
    static constexpr std::size_t kStoredSize = 1825;
    static constexpr std::size_t kDefaultStyleCount = 69;

    GridMode bGridMode = GridMode::Placeholder;
    bool fPyramidInverted = false;
    Flags<ViewFlag> wViewFlags;
    COLORREF crPage = kBlack;
    COLORREF crGrid = kBlack;
    COLORREF crTickMarks = kBlack;

    PageSetup pageSetup;
    int nPagesAcross = 0; ///< How many pages the chart's space holds.
    int nPagesDown = 0;
    int nPrintCx = 0; ///< The page without its margins.
    int nPrintCy = 0;

    // The screen on which the chart was made.
    int nDpiX = 0;
    int nDpiY = 0;
    int nScreenCx = 0;
    int nScreenCy = 0;

    // New text.
    TextFormat tfDefault;
    bool textOpaque = false;
    int bTextLayout = 0;                 ///< The alignment: row * 3 + column.
    std::vector<TextFormat> textPresets; ///< Not stored.

    // New shapes.
    ShapeStyle shapeDefaults;
    std::array<ShapeStyle, kDefaultStyleCount> defaultStyles; ///< By style index; they have no second fill.
    int nDefShapeCx = 0;
    int nDefShapeCy = 0;
    std::string szPaletteFile;
    Flags<Placement> placementMode;

    // New connectors and grouped dividers.
    Stroke lineStroke;
    LineEnd firstEnd;
    LineEnd lastEnd;
    Effect lineEffect;
    int lineEffectDepth = 0;
    int nDefShape2Cx = 0; ///< The size of a connector's text rectangle.
    int nDefShape2Cy = 0;
    ConnectorRouteKind connectorKind = 0;
    bool chainConnectors = false; ///< Control inverts it.
    bool chainFromStart = false;  ///< Shift inverts it.

    // New lines of the drawing tools.
    Stroke toolLineStroke;
    BYTE toolLineFirstShape = 0;
    BYTE toolLineLastShape = 0;
    BYTE toolLineEndSize = 0;
    Effect toolLineEffect;
    int toolLineEffectDepth = 0;

    // A shape's label: its number and its indicators.
    bool fShowShapeNumbers = false;
    NumberOrder numberOrder = NumberOrder::TopToBottom;
    int labelFontIndex = 0; ///< Into the chart's FontTable.
    COLORREF labelColor = kBlack;
    Indicator noteIndicator; ///< The indicators are not stored, and nothing sets them.
    Indicator linkIndicator;
    Indicator launchIndicator;

    // Given values in a new chart and stored, but never read.
    COLORREF spareColor = kBlack; ///< Blue once a template is set up.
    BYTE revisionMark = 0;        ///< 57.

    /// The record as it was read, so that its reserved bytes are written back.
    std::array<BYTE, kStoredSize> stored{};

    bool SnapsToGrid() const { return wViewFlags.Has(ViewFlag::SnapToGrid); }
    bool HasFineGrid() const { return bGridMode != GridMode::Placeholder; }
    /// The pages that tile the chart's space, from its top left corner.
    RECT PageArea() const { return {0, 0, nPagesAcross * nPrintCx, nPagesDown * nPrintCy}; }
};

} // namespace luma
