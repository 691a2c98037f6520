// The program's one undo record. Undo and redo alternate on it until the next change replaces it.
#pragma once

#include <string>

namespace luma {

struct Chart;

/// What is about to be done. It decides what is saved and what the Edit menu says.
enum class UndoAction {
    None = 0,
    Clear = 2,
    Paste = 3,
    DeleteLines = 5,
    Duplicate = 6,
    ShapeChanges = 8,
    LineChanges = 9,
    TextChanges = 10,
    CutText = 11,
    PasteText = 12,
    ClearText = 13,
    Cut = 14,
    Move = 15,
    ShapeDraw = 17,
    LineDraw = 18,
    TextFit = 19,
    TextEdit = 20,
    RestorePicture = 21,
    ResizeFrame = 22,
    Resize = 23,
    ShapeReplace = 24,
    ShapeSpacing = 25,
    SendToBack = 26,
    BringToFront = 27,
    ShapeRenumber = 28,
    RenumberAll = 29,
    ShowNumber = 30,
    HideNumber = 31,
    ShapeTextEdit = 32,
    EditShapeDefinition = 33,
    ClearShapes = 34,
    GridColumns = 35,
    GridRows = 36,
    InsertSpace = 37,
    DeleteSpace = 38,
    InsertRow = 39,
    DeleteRow = 40,
    InsertColumn = 41,
    DeleteColumn = 42,
    FormatPainting = 43,
    DividerLines = 44,
    InsertRing = 45,
    DeleteRing = 46,
    InsertArea = 47,
    DeleteArea = 48,
    GridExtent = 49,
    GridRotation = 50,
    CycleShape = 51,
    Heading = 52,
    Unsnap = 53,
    Resnap = 54,
    Spelling = 55,
    InvertPyramid = 56,
};

/// Call before the first change to the active chart; marks it modified. False when no record could be made.
bool RecordUndo(UndoAction action);
/// Drops the record when it belongs to the chart; without a chart, whatever record there is.
void DiscardUndo(const Chart* chart = nullptr);
/// Undoes or redoes the record. An operation that fails rolls back with PerformUndo(false) and DiscardUndo().
void PerformUndo(bool repaint);

/// Whether the Undo command has anything to undo or redo.
bool CanUndo();
/// The text of the Edit menu's first item.
std::string GetUndoLabel();

} // namespace luma
