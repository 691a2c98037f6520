// What the shape editor holds, in its own pixels, and what the mouse and the keys do to that.
#pragma once

#include "files/shapes/shape_def.h"
#include "layout/gridview/snap_lines.h"

namespace luma {

using platform::HWND, platform::POINT, platform::RECT, platform::SIZE;

class ShapeEditorModel {
public:
    enum class Part { None, TextArea, Picture };

    struct Point {
        POINT pixel;
        POINT stored; ///< In shape units, as the definition had it.
        bool selected = false;

        RECT Marker() const;
    };

    static constexpr int kHandleCount = 8;

    /// `sampleSize` is that of the character whose place shows the text's alignment.
    ShapeEditorModel(HWND window, const RECT& client, const ShapeDef& def, SIZE sampleSize);
    void StoreInto(ShapeDef& def) const;

    /// Where the sample character stands in the text area, as the text is aligned.
    RECT PlaceTextSample() const;
    const RECT* SelectedRect() const;
    /// Handles count from 1, row by row.
    static RECT HandleRect(const RECT& rect, int handle);
    /// 0 when there is none.
    int HandleAt(POINT point) const;
    bool IsOnPoint(POINT point) const;
    bool IsOnSelection(POINT point) const;
    int CountSelectedConnectPoints() const;

    void ClickSelect(POINT point, bool extend);
    void Align(int x);
    /// `direction` is one step along an axis.
    void NudgeSelection(POINT direction);
    /// False when that would leave none.
    bool DeleteSelectedPoints();

    /// Moves the selection, or with a handle sizes it. Only `feedback` changes until the drag ends.
    void StartDrag(POINT point, int handle);
    void Drag(POINT point, bool symmetric);
    void EndDrag(POINT point);

    RECT gridArea;
    SnapLineSet snapLines;
    RECT textArea;
    RECT pictureRect;
    std::vector<Point> points;
    std::optional<RECT> feedback; ///< While a drag runs.
    int dragHandle = 0;
    Part selected = Part::None;

private:
    void InitEditorGrid(const RECT& client);
    POINT ShapePointToEditor(POINT shapePoint) const;
    RECT ShapeRectToEditor(const RECT& shapeRect) const;
    POINT EditorPointToShape(POINT pixel, POINT stored) const;
    RECT EditorRectToShape(const RECT& pixels, const RECT& stored) const;
    POINT Snapped(POINT point) const;
    POINT Nudged(POINT point, POINT direction) const;
    RECT InsideGrid(RECT rect) const;
    RECT SelectionBox() const;
    void SetSelectedRect(const RECT& rect);
    bool ClickPoints(POINT point, bool extend);
    RECT DraggedPoints(POINT point) const;
    RECT Resized(POINT point, bool symmetric) const;

    ShapeTextAlign m_alignment;
    SIZE m_sampleSize;
    SIZE m_nudge;
    Part m_triedFirst = Part::TextArea;
    POINT m_dragStart;
    RECT m_dragStartRect;
    POINT m_grabOffset; ///< From the pointer to the connection point that it took.
};

} // namespace luma
