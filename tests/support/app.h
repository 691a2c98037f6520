// The driver on the real program, with settings of its own and verbs for working on charts.
#pragma once

#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "shell/util/commands.h"
#include "support/driver.h"

#include <optional>

namespace test {

using platform::HWND, platform::POINT, platform::RECT;

using luma::ObjectId;

/// A cell of the chart's grid; both count from 1, and gaps between cells count too.
struct Cell {
    int column;
    int row;
};

/// Objects are named by id, which undo and reloading keep. Points are in chart units, in the active chart.
class App : public Driver {
public:
    explicit App(std::vector<std::string> arguments = {}, int displayScale = 1);
    /// Leaves a picture of the screen in the folder that LUMADRAFT_TEST_SHOTS names, if it names one.
    ~App();

    /// Picks the kind in the gallery, which it opens when necessary, and for a custom kind its grid. The drawing tool
    /// is then in hand.
    void NewChart(luma::TemplateKind kind);
    luma::Chart& Chart() const;
    /// What the active chart's window keeps beside the chart.
    luma::ChartView& ViewState() const;
    HWND View() const { return luma::GetChartWindow(Chart()); }

    // ---- Gestures

    /// The pixel of View() at which a point shows.
    POINT Pixel(POINT point) const;
    RECT CellRect(Cell cell) const;
    POINT Centre(Cell cell) const;
    POINT Centre(ObjectId id) const;
    /// The middle of a shape's cell in the client area of ViewState().hwndChartPalette.
    POINT PalettePixel(std::string_view shape) const;

    /// Drags a shape from the palette. kNoObject when none comes of it.
    ObjectId DropShape(std::string_view shape, Cell cell) { return DropShape(shape, Centre(cell)); }
    ObjectId DropShape(std::string_view shape, POINT point);
    /// Drags a connector from one shape to the other with the drawing tool, which must be set to draw connectors.
    ObjectId Connect(ObjectId from, ObjectId to);
    /// These take the pointer in hand first.
    void Select(std::initializer_list<ObjectId> ids);
    void Drag(ObjectId id, Cell to) { DragPoint(Centre(id), Centre(to)); }
    void DragPoint(POINT from, POINT to);
    void ClickPoint(POINT point);
    /// Selects the shape, types the text into it and ends the edit.
    void Label(ObjectId id, std::string_view text);
    using Driver::Drag;

    // ---- Looking

    /// Throws when there is no such object.
    luma::ChartObject& Object(ObjectId id) const;
    RECT Bounds(ObjectId id) const { return Object(id).rcBounds; }
    std::vector<POINT> Points(ObjectId line) const;
    std::string Text(ObjectId id) const;
    std::vector<ObjectId> Selection() const;
    /// The objects from the back to the front, one to a line: two charts that look alike are described alike.
    std::string Describe() const;

    /// Whether the chart shows no debris.
    testing::AssertionResult LooksClean() { return MatchesFullRepaint(View()); }
    /// Saves a copy, opens it and closes it again; succeeds when it held the same objects and drew them alike.
    testing::AssertionResult SurvivesReload();

private:
    void TakePointer();
    /// The newest object, if it was made since the chart's serial counter stood there.
    ObjectId CreatedSince(platform::DWORD serial) const;
};

} // namespace test

namespace platform {

inline void PrintTo(POINT point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

} // namespace platform
