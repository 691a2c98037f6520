// Every figure of libqorlib, with several pens, all its line ends, its gradients and its clip paths.
#pragma once

#include "platform/graphics/graphics.h"
#include "qor/qorlib.h"

#include <iterator>

namespace primitives {

using platform::COLORREF, platform::CreatePen, platform::CreateSolidBrush, platform::DSTINVERT, platform::HDC,
    platform::PS_DASH, platform::PS_DASHDOT, platform::PS_DOT, platform::PS_SOLID, platform::RGB, platform::SIZE,
    platform::ScopedSelect, platform::SetBkMode, platform::TRANSPARENT, platform::WHITENESS;

// At 100 pixels a cell reaches 50 either way from its centre. The coordinates of the figures here
// stay within 45, apart from the two control points of kLoop, so neighbours don't run into each
// other.
inline constexpr int kCell = 100;
inline constexpr COLORREF kInk = RGB(30, 70, 140), kFill = RGB(255, 220, 130);

// Each figure fits a cell whose centre is the origin.
inline constexpr QorPoint kZigzag[] = {{-32, 26}, {-14, -26}, {8, 22}, {32, -20}};
// The two middle points are Bezier control points. They may lie outside the cell because the curve
// is only pulled towards them: halfway along it is at (16, -5).
inline constexpr QorPoint kLoop[] = {{-32, 20}, {-20, -70}, {70, 40}, {10, 30}};
// The first point is repeated at the end, so the five entries describe four corners.
inline constexpr QorPoint kRing[] = {{-30, 0}, {-10, -24}, {30, -16}, {14, 26}, {-30, 0}};

// The second path is opened while the first is still open, which makes the ellipse a hole in the
// rounded rectangle. Each OPENPATH needs its own ENDPATH, and the outer one gives the result.
inline bool Washer(HDC dc) {
    OPENPATH(dc);
    ROUNDRECT(dc, -34, -28, 34, 28, 24, 24);
    OPENPATH(dc);
    ELLIPSE(dc, -18, -14, 18, 14);
    ENDPATH(dc);
    return ENDPATH(dc);
}

// An entry's index is its column. The lambdas capture nothing, so they convert to plain function
// pointers. The last one spells out QorBool because Washer returns bool and the pointer type would
// not match.
inline constexpr QorBool (*kFigures[])(HDC) = {
    [](HDC dc) { return ARC(dc, -34, -26, 34, 26, 30, 0, 0, 30); },
    [](HDC dc) { return REVERSEARC(dc, -34, -26, 34, 26, 30, 0, 0, 30); },
    [](HDC dc) { return CHORDARC(dc, -34, -26, 34, 26, 30, 0, 0, 30); },
    [](HDC dc) { return PIE(dc, -34, -26, 34, 26, 30, 0, 0, 30); },
    [](HDC dc) { return ELLIPSE(dc, -34, -24, 34, 24); },
    [](HDC dc) { return RECTANGLE(dc, -32, -22, 32, 22); },
    [](HDC dc) { return ROUNDRECT(dc, -34, -24, 34, 24, 30, 24); },
    [](HDC dc) { return POLYLINE(dc, kZigzag, 4); },
    [](HDC dc) { return NPOLYGON(dc, 0, 0, 0, -34, 5); },
    [](HDC dc) { return STAR(dc, 0, 0, 0, -36, 5, 17); },
    [](HDC dc) { return POLYBEZIER(dc, kLoop, 4); },
    [](HDC dc) { return CLOSEDPOLYBEZIER(dc, kLoop, 4); },
    [](HDC dc) { return CURVE(dc, kZigzag, 4); },
    [](HDC dc) { return CLOSEDCURVE(dc, kRing, 5); },
    [](HDC dc) -> QorBool { return Washer(dc); },
};

// How one row is drawn: style and width go into the pen, the rest into the context through Wear.
struct Look {
    int style, width, cap, join, angle;
    int tipHeight = 0;
};

// One row of figures for each entry, in this order. Entry 0 is also the plain look of the first
// row of line ends and of the gradient and clip rows, so replacing it changes those too.
inline constexpr Look kLooks[] = {
    {PS_SOLID, 0, QOR_CAP_ROUND, QOR_JOIN_ROUND, 0},   {PS_DOT, 0, QOR_CAP_ROUND, QOR_JOIN_ROUND, 300},
    {PS_SOLID, 8, QOR_CAP_ROUND, QOR_JOIN_ROUND, 0},   {PS_SOLID, 8, QOR_CAP_FLAT, QOR_JOIN_BEVEL, 300},
    {PS_SOLID, 8, QOR_CAP_SQUARE, QOR_JOIN_MITRE, 0},  {PS_SOLID, 12, QOR_CAP_ROUND, QOR_JOIN_ROUND, 300, 2},
    {PS_DASHDOT, 4, QOR_CAP_ROUND, QOR_JOIN_ROUND, 0}, {PS_DASH, 4, QOR_CAP_SQUARE, QOR_JOIN_MITRE, 300},
};

// 15 figures and 8 looks give 15 columns and 12 rows. The 4 stands for the rows that DrawSheet
// adds after the looks: two of line ends, one of gradients and one of clip paths.
inline constexpr int kColumns = std::size(kFigures), kRows = std::size(kLooks) + 4;
inline constexpr SIZE kSheet{kColumns * kCell, kRows* kCell};

// Puts the origin in the middle of a cell: column 2, row 1 gives (250, 150). The position is
// absolute, so cells can be visited in any order.
inline void GoToCell(HDC dc, int column, int row) {
    SETVIEWPORTORGEX(dc, column * kCell + kCell / 2, row * kCell + kCell / 2, nullptr);
}

// Sets all four attributes each time, because they stay in the context from one row to the next.
// The tip height of 2 in the sixth look, for instance, is back to 0 for the seventh. The pen is
// left to the caller.
inline void Wear(HDC dc, const Look& look) {
    SETWIDELINECAP(dc, look.cap);
    SETWIDELINEJOIN(dc, look.join);
    SETWIDELINEHEIGHT(dc, look.tipHeight);
    SETROTATIONANGLE(dc, look.angle);
}

inline bool DrawFigures(HDC dc, int row, const Look& look) {
    const ScopedSelect pen(dc, CreatePen(look.style, look.width, kInk));
    Wear(dc, look);
    for (int column = 0; column < kColumns; ++column) {
        GoToCell(dc, column, row);
        // The first figure that fails ends the row, and through DrawSheet the whole sheet.
        if (!kFigures[column](dc)) return false;
    }
    return true;
}

inline bool DrawLineEnds(HDC dc, int row, const Look& look) {
    const ScopedSelect pen(dc, CreatePen(look.style, look.width, kInk));
    Wear(dc, look);
    // The end style doubles as the column, so the row relies on the styles being consecutive
    // numbers that start at 0.
    for (int end = QOR_END_NONE; end <= QOR_END_SLASH; ++end) {
        GoToCell(dc, end, row);
        // One byte holds the styles of both ends, four bits each: style 3 at both ends is 16 * 3 +
        // 3 = 0x33.
        if (!SETENDSTYLES(dc, 16 * end + end, 12, 10) || !LINE(dc, -32, 0, 32, 0)) return false;
    }
    // The end styles stay in the context, and the clip row later draws open polylines that must
    // have plain ends.
    return SETENDSTYLES(dc, 0, 0, 0);
}

/// Linear gradients at two angles and with two peaks, then radial and square ones, each on an upright and a turned
/// star.
inline bool DrawGradients(HDC dc, int row) {
    constexpr QorGradient kGradients[] = {
        {QOR_GRADIENT_LINEAR, 0, 50, 0, kFill, kInk},  {QOR_GRADIENT_LINEAR, 450, 50, 50, kFill, kInk},
        {QOR_GRADIENT_RADIAL, 0, 50, 50, kFill, kInk}, {QOR_GRADIENT_RADIAL, 0, 30, 30, kFill, kInk},
        {QOR_GRADIENT_SQUARE, 0, 50, 50, kFill, kInk}, {QOR_GRADIENT_SQUARE, 300, 50, 50, kFill, kInk},
    };
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 0, kInk));
    Wear(dc, kLooks[0]);
    int column = 0;
    for (const QorGradient& gradient : kGradients)
        for (const int angle : {0, 150}) {
            // The column runs on through both loops, so gradient i takes columns 2i and 2i + 1,
            // and the six gradients fill 12 of the 15.
            GoToCell(dc, column++, row);
            SETROTATIONANGLE(dc, angle);
            if (!SETGRADIENTFILL(dc, &gradient, nullptr) || !STAR(dc, 0, 0, 0, -40, 5, 18)) return false;
        }
    // An empty gradient takes the last one out of the context again, before the clip row fills its
    // shapes. The angle is tested with >= 0 because a result of 0 is no failure there.
    const QorGradient none{};
    return SETGRADIENTFILL(dc, &none, nullptr) && SETROTATIONANGLE(dc, 0) >= 0;
}

// What is drawn between BEGINCLIPPATH and ENDCLIPPATH becomes the clip. The same `save` must then
// go to DELETECLIPPATH, which the caller does.
inline bool ClipToStar(HDC dc, QorClipSave& save) {
    return BEGINCLIPPATH(dc, &save) && STAR(dc, 0, 0, 0, -44, 5, 20) && ENDCLIPPATH(dc, &save);
}

// The ellipse begins at y = -14 while the star's tip is at -44, so clipping to both cuts the tip
// off and shows that the clips intersect.
inline bool ClipToEllipse(HDC dc, QorClipSave& save) {
    return BEGINCLIPPATH(dc, &save) && ELLIPSE(dc, -40, -14, 40, 40) && ENDCLIPPATH(dc, &save);
}

/// What clip paths let through: of a filled square and lines across it, of a gradient, and of an inverting blit.
inline bool DrawClipped(HDC dc, int row) {
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 2, kInk));
    Wear(dc, kLooks[0]);
    // Larger than either clip shape, so the outline seen in a cell is that of the clip and not of
    // the square.
    const auto square = [&] { return RECTANGLE(dc, -45, -45, 45, 45) && POLYLINE(dc, kZigzag, 4); };
    // Nested clips need a save each and come off in reverse order, the ellipse before the star.
    // After DELETECLIPPATH a save can be used again, as the washer does with `star`.
    QorClipSave star, ellipse;
    GoToCell(dc, 0, row); // The star.
    bool drawn = ClipToStar(dc, star) && square() && DELETECLIPPATH(dc, &star);
    GoToCell(dc, 1, row); // The star within the ellipse.
    drawn = drawn && ClipToStar(dc, star) && ClipToEllipse(dc, ellipse) && square() && DELETECLIPPATH(dc, &ellipse) &&
            DELETECLIPPATH(dc, &star);
    GoToCell(dc, 2, row); // The star again, once the ellipse is off.
    drawn = drawn && ClipToStar(dc, star) && ClipToEllipse(dc, ellipse) && DELETECLIPPATH(dc, &ellipse) && square() &&
            DELETECLIPPATH(dc, &star);
    GoToCell(dc, 3, row); // A washer, with its hole.
    constexpr QorGradient kRadial{QOR_GRADIENT_RADIAL, 0, 50, 50, kFill, kInk}, kNone{};
    // The inner OPENPATH and ENDPATH cut the hole, as in Washer. The gradient is set only once the
    // clip is complete, and is removed before the next cell.
    drawn = drawn && BEGINCLIPPATH(dc, &star) && ROUNDRECT(dc, -40, -34, 40, 34, 24, 24) && OPENPATH(dc) &&
            ELLIPSE(dc, -18, -14, 18, 14) && ENDPATH(dc) && ENDCLIPPATH(dc, &star) &&
            SETGRADIENTFILL(dc, &kRadial, nullptr) && RECTANGLE(dc, -45, -45, 45, 45) &&
            SETGRADIENTFILL(dc, &kNone, nullptr) && DELETECLIPPATH(dc, &star);
    GoToCell(dc, 4, row); // A square inverted only inside the ellipse.
    // The square is drawn without a clip first, so that the inversion has something to work on.
    // DSTINVERT uses no source, hence the empty context.
    return drawn && square() && ClipToEllipse(dc, ellipse) &&
           CLIPPED_BITBLT(dc, -45, -45, 90, 90, {}, 0, 0, DSTINVERT) && DELETECLIPPATH(dc, &ellipse);
}

/// Into any context of at least kSheet.
inline bool DrawSheet(HDC dc) {
    const ScopedSelect brush(dc, CreateSolidBrush(kFill));
    // Leaves the gaps of dotted and dashed pens unpainted.
    SetBkMode(dc, TRANSPARENT);
    // Has to come before the first GoToCell, since it counts from the origin the context came
    // with.
    bool drawn = PATBLT(dc, 0, 0, kSheet.cx, kSheet.cy, WHITENESS);
    int row = 0;
    // `row` moves on only while everything succeeds. If DrawLineEnds is reached at all, it is 8,
    // and the last four rows are 8 to 11.
    for (const Look& look : kLooks) drawn = drawn && DrawFigures(dc, row++, look);
    return drawn && DrawLineEnds(dc, row, kLooks[0]) &&
           DrawLineEnds(dc, row + 1, {PS_SOLID, 3, QOR_CAP_FLAT, QOR_JOIN_ROUND, 450}) && DrawGradients(dc, row + 2) &&
           DrawClipped(dc, row + 3);
}

} // namespace primitives
