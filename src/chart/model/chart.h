// Everything that the program keeps about one open chart. The stored form is in files/records/chart_record.
#pragma once

#include "chart/model/active_chart.h"
#include "chart/model/chart_object.h"
#include "chart/model/chart_settings.h"
#include "chart/model/file_header.h"
#include "files/streams/stream.h"

#include <memory>
#include <string>
#include <vector>

namespace luma {

using platform::AnsiString, platform::BYTE, platform::DWORD, platform::POINT, platform::RECT;

struct FontTable;
struct ShapeDefTable;
struct Template;

enum class ChartWindowState : BYTE { Minimized = 0, Normal = 1, Maximized = 2 };

enum class ZoomMode : BYTE { ActualSize = 0, FitPage = 1, FitUsedPages = 2, Percentage = 3 };

/// The document's stored fields; this much can be copied.
struct DocumentFields {
    static constexpr std::size_t kStoredSize = 299;
    /// In ptPalettePos.x: the palette has not been placed yet.
    static constexpr int kPaletteNotPlaced = -32767;

    std::string szPath; ///< The title, while the chart has no file.
    std::string szKindName;
    bool fModified = false;
    int nObjects = 0;
    DWORD dwNextSerial = 0;
    AnsiString szNextShapeNumber;
    bool fVennShade = false;

    ChartWindowState bWindowState = ChartWindowState::Minimized;
    RECT rcWindow; ///< In the MDI client, while the window is normal; all zero for the default place.
    POINT ptPalettePos;

    ZoomMode bZoomMode = ZoomMode::ActualSize;
    int nZoomExtX = 0; ///< Chart units to the screen's inch: 320 is 100 %.
    int nZoomExtY = 0;
    int nScrollX = 0; ///< In steps of 40 units.
    int nScrollY = 0;
    POINT ptViewOrigin;
    POINT ptCornerOrigin;
    POINT ptColHeadOrigin;
    POINT ptRowHeadOrigin;

    int nRulerParamX = 0; ///< The used extent of the grid.
    int nRulerParamY = 0;
    bool fRulerToggle = false; ///< The two rulers' extent markers move together.
    RECT rcSelGroup;           ///< The bounds of a selection that moves as one.

    /// The record as it was read, so that its reserved bytes are written back.
    std::array<BYTE, kStoredSize> stored{};
};

struct Chart : DocumentFields {
    Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;
    ~Chart();

    FileHeader header;
    ChartSettings settings;
    std::unique_ptr<Template> descTemplate;
    std::unique_ptr<ShapeDefTable> hShapeDefTable;
    std::unique_ptr<FontTable> lpFontTable;

    /// Owns the objects of the ring and those set aside, in no order. Every other pointer to an object borrows.
    std::vector<std::unique_ptr<ChartObject>> objectStore;
    ObjectIdTable idTable;
    ChartObject* lpObjects = nullptr;   ///< The head of the ring.
    ChartObject* lpOrderHead = nullptr; ///< The rearmost.
    ChartObject* lpOrderTail = nullptr;
    ChartObject* lpLastHit = nullptr;
    std::vector<ChartObject*> selection; ///< In the order of selection. Change it through chart/select/selection.h.

    bool fTourChart = false;
    /// Set by the chart window that owns the chart, for its life. Only the routes of a chart so shown keep to its pages
    /// and clear its shapes by a pixel of the view, as they are drawn there.
    bool inWindow = false;
    /// Set while a grid refresh rebuilds the chart: free ends are then taken from their grid positions.
    bool replacingObjects = false;
    int hChartTask = 0;       ///< The background task that tells an embedding container of changes.
    StreamHandle hLockStream; ///< The chart's file, kept open as a lock.
};

/// The chart whose object table this is, among the charts that exist, shown in a window or not; null for a table of
/// no chart's.
Chart* ChartOfTable(const ObjectIdTable* table);

} // namespace luma
