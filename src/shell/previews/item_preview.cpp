// The styles of preview, and the marks of a shape's snap settings.
#include "shell/previews/item_preview.h"

#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "shell/util/draw_utils.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

// Draws a shape's preview in the style that its textKind asks for, and lays the marks of its snap
// settings over it in a separate call. The helpers behind DrawItemPreview choose where the shape
// goes, let the caller's painter draw it there, and add a letter, grid or arrow. Rectangles passed
// between them are in the caller's logical units; letters and grid lines switch to pixels through
// InPixels. DrawItemPreviewOverlay works in pixels throughout and goes second, so that its marks
// lie on top.
enum class Letter { T, F };

constexpr int kLinesPerSide = 20; ///< A hint's lines are this fraction of the preview thick.

RECT SquareIn(RECT rect) {
    FitRectToAspect(rect, {1, 1});
    return rect;
}

COLORREF InkOn(const ShapePreviewInfo& info) {
    // Only a dark solid fill calls for white; hollow and patterned shapes get black whatever their
    // fill colour.
    return info.fillPattern == FillPattern::Solid && IsDarkColor(info.fill1Color) ? kWhite : kBlack;
}

/// Runs `draw` in pixels, so that thin strokes come out crisp under any mapping.
void InPixels(HDC dc, RECT rect, const std::function<void(const RECT& pixels)>& draw) {
    // The corners must be converted while the caller's mapping still holds; after the resets below
    // this would change nothing.
    LPtoDP(dc, rect);
    const ScopedSaveDC saved(dc);
    SetMapMode(dc, MM_TEXT);
    // MM_TEXT leaves both origins as they were, and either would shift the pixels.
    SetWindowOrg(dc, 0, 0);
    SetViewportOrg(dc, 0, 0);
    draw(rect);
}

/// Without a thickness it takes one that suits its size.
void DrawLetter(HDC dc, const RECT& room, Letter letter, COLORREF ink, std::optional<int> thickness) {
    InPixels(dc, room, [&](const RECT& pixels) {
        // For a T in 32 by 32 pixels the margins are 8 and 6, which leaves a box of 16 by 20. The
        // stroke is then (16 + 4) / 8 = 2 and each arm 7, so the bar is 16 wide with its stem 7
        // from the left.
        const RECT box = Inflated(pixels, -std::max(3, pixels.Width() / (letter == Letter::T ? 4 : 3)),
                                  -std::max(2, pixels.Height() / 5));
        // In a tiny preview the least margins use up all the room, and the letter is left out: 6
        // pixels of width minus 3 on each side is nothing.
        if (IsRectEmpty(box)) return;
        const int stroke = thickness.value_or(std::max(1, (std::min(box.Width(), box.Height()) + 4) / 8));
        const int arm = (box.Width() - stroke) / 2;
        const int stem = letter == Letter::T ? box.left + arm : box.left;
        // Built from the arms rather than the box's width, so that a T stays symmetrical: a box 15
        // wide with a stroke of 2 gives a bar of 14.
        FillSolidRect(dc, RectAt(box.TopLeft(), {2 * arm + stroke, stroke}), ink);
        FillSolidRect(dc, RectAt({stem, box.top}, {stroke, box.Height()}), ink);
        if (letter == Letter::F) FillSolidRect(dc, RectAt({box.left, RectCenter(box).y - 1}, {2 * arm, stroke}), ink);
    });
}

void DrawItemPreviewMarked(HDC dc, const RECT& target, const ShapePreviewInfo& info, const PreviewShapePainter& paint,
                           Letter letter) {
    // The painter is not called in this case; the two edges stand for the shape.
    if (info.fillPattern == FillPattern::Hollow && info.lineStyle == LineStyle::None) {
        InPixels(dc, target, [dc](const RECT& box) { // An invisible shape shows two of its edges.
            FillSolidRect(dc, {box.right - 1, box.top, box.right, box.bottom}, kBlack);
            FillSolidRect(dc, {box.left, box.bottom - 1, box.right, box.bottom}, kBlack);
        });
    } else {
        paint(target);
    }
    DrawLetter(dc, SquareIn(target), letter, InkOn(info), 1);
}

void DrawItemPreviewBanded(HDC dc, const RECT& target, const PreviewShapePainter& paint) {
    const SIZE quarter{target.Width() / 4, target.Height() / 4};
    paint(RectAt({target.left, target.top + quarter.cy}, {2 * quarter.cx, 2 * quarter.cy}));
    // The room runs a quarter past the target on purpose of the sum: DrawLetter takes a quarter of
    // the room off each side for a T. With a target 32 wide, the room is 8 to 40 and the letter 16
    // to 32, right beside the shape at 0 to 16.
    DrawLetter(dc, {target.left + quarter.cx, target.top, target.left + 5 * quarter.cx, target.bottom}, Letter::T,
               kBlack, {});
}

void DrawItemPreviewGrid(HDC dc, const RECT& target, const ShapePreviewInfo& info, const PreviewShapePainter& paint) {
    constexpr int kMarginsPerSide = 6;
    const RECT square = SquareIn(target);
    // Inset plus line thickness, so that the cell begins where the lines end. In a square of 120
    // pixels the lines cover 20 to 26 and 94 to 100, and the cell lies between 26 and 94.
    const int margin = square.Width() / kMarginsPerSide + square.Width() / kLinesPerSide;
    int thickness = 1;
    InPixels(dc, square, [&](const RECT& box) {
        const int inset = box.Width() / kMarginsPerSide;
        // Kept outside the lambda, since the letter drawn afterwards uses the same stroke.
        thickness = std::max(1, box.Width() / kLinesPerSide);
        for (const int offset : {inset, box.Width() - inset - thickness}) {
            FillSolidRect(dc, RectAt({box.left + offset, box.top}, {thickness, box.Height()}), kBlack);
            FillSolidRect(dc, RectAt({box.left, box.top + offset}, {box.Width(), thickness}), kBlack);
        }
    });
    const RECT cell = Inflated(square, -margin, -margin);
    paint(cell);
    DrawLetter(dc, cell, Letter::T, InkOn(info), thickness);
}

void DrawItemPreviewArrow(HDC dc, const RECT& target, const PreviewShapePainter& paint) {
    const RECT square = SquareIn(target);
    const int third = square.Width() / 3, ninth = third / 3;
    // In a square of 90 the shape fills the lower left 30 by 30 and the tip is its upper right
    // corner, at 30, 60. The shaft runs to the far corner, the barbs to 40, 30 and 60, 50.
    const POINT tip{square.left + third, square.bottom - third};
    paint({square.left, tip.y, tip.x, square.bottom});
    // In a square under 20 units wide the width comes to 0, which GDI still draws one pixel thick.
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, square.Width() / kLinesPerSide, kBlack));
    for (const POINT end : {POINT{square.right, square.top}, tip + POINT{ninth, -third}, tip + POINT{third, -ninth}}) {
        MoveTo(dc, tip);
        LineTo(dc, end);
    }
}

/// A square for a side on a grid line, a diamond for one at a fine position.
void DrawSnapMarker(HDC dc, POINT anchor, const RECT& limits, bool onGrid, bool maskPass) {
    constexpr int kReach = 2;
    RECT box = Inflated(RectAt(anchor, {1, 1}), kReach, kReach);
    // Moves the whole 5 by 5 marker inside the limits, so that one at the edge is not cut off.
    MoveRectInside(limits, box, 0, false);
    const COLORREF color = maskPass ? kBlack : onGrid ? RGB(224, 0, 0) : RGB(0, 64, 255);
    // The diamond is the union of three boxes, 5 by 1, 3 by 3 and 1 by 5.
    for (int inset = 0; inset <= kReach; ++inset)
        FillSolidRect(dc, onGrid ? box : Inflated(box, -inset, inset - kReach), color);
}

void DrawCenterLine(HDC dc, POINT from, POINT to, SideMode mode, COLORREF ink) {
    const ScopedSelect pen(dc, CreatePen(mode == SideMode::CentreOnGrid ? PS_SOLID : PS_DOT, 0, ink));
    // Otherwise the gaps of a dotted pen would be filled with the background colour.
    const ScopedMode gaps(dc, SetBkMode, TRANSPARENT);
    MoveTo(dc, from);
    LineTo(dc, to);
}

bool IsCentered(SideMode mode) {
    return mode == SideMode::CentreOnGrid || mode == SideMode::CentreAtPosition;
}

/// A line stands for centring on one axis that the marker in the middle does not already show.
bool NeedsCenterLine(SideMode own, SideMode other) {
    // Centred on the grid on both axes needs no line, as the square marker says it all. If only
    // one axis is on the grid, that one gets its line and the other is left to the diamond.
    return own == SideMode::CentreOnGrid ? other != SideMode::CentreOnGrid : IsCentered(own) && !IsCentered(other);
}

} // namespace

void DrawItemPreview(HDC dc, const RECT& target, const ShapePreviewInfo& info, const PreviewShapePainter& paint) {
    // Text and BackgroundFrame differ only in their letter. The painter may be given a smaller
    // rectangle than the target, or not be called at all.
    switch (info.textKind) {
    case ShapePreviewKind::Normal: return paint(target);
    case ShapePreviewKind::Text: return DrawItemPreviewMarked(dc, target, info, paint, Letter::T);
    case ShapePreviewKind::Bullet: return DrawItemPreviewBanded(dc, target, paint);
    case ShapePreviewKind::FormText: return DrawItemPreviewGrid(dc, target, info, paint);
    case ShapePreviewKind::BackgroundFrame: return DrawItemPreviewMarked(dc, target, info, paint, Letter::F);
    case ShapePreviewKind::ConnectTo: return DrawItemPreviewArrow(dc, target, paint);
    }
}

void DrawItemPreviewOverlay(HDC dc, const RECT& picture, const RECT& limits, const ShapePreviewInfo& info,
                            bool maskPass) {
    const SnapType& snap = info.snapType;
    const POINT center = RectCenter(picture);
    const RECT reach = Inflated(picture, picture.Width() / 8, picture.Height() / 8);
    const COLORREF ink = maskPass ? kBlack : InkOn(info);
    // For centring, the left side's mode speaks for the horizontal axis and the top's for the
    // vertical one, so the left side yields the upright line.
    if (NeedsCenterLine(snap.left, snap.top))
        DrawCenterLine(dc, {center.x, reach.top}, {center.x, reach.bottom}, snap.left, ink);
    if (NeedsCenterLine(snap.top, snap.left))
        DrawCenterLine(dc, {reach.left, center.y}, {reach.right, center.y}, snap.top, ink);

    const std::pair<SideMode, POINT> sides[] = {{snap.left, {picture.left, center.y}},
                                                {snap.top, {center.x, picture.top}},
                                                {snap.right, {picture.right, center.y}},
                                                {snap.bottom, {center.x, picture.bottom}}};
    for (const auto& [mode, anchor] : sides)
        if (mode == SideMode::GridLine || mode == SideMode::Position)
            DrawSnapMarker(dc, anchor, limits, mode == SideMode::GridLine, maskPass);
    // The middle marker needs both axes centred, and is a square only if both are on the grid; a
    // mixed pair gives the diamond.
    if (IsCentered(snap.left) && IsCentered(snap.top))
        DrawSnapMarker(dc, center, limits, snap.left == snap.top && snap.left == SideMode::CentreOnGrid, maskPass);
}

} // namespace luma
