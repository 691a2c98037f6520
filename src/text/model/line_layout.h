// Word wrap, and what can be asked of the lines that it gives. Points are measured from the top left of the text.
#pragma once

#include "text/model/rich_text_editor.h"

namespace luma {

/// Lines `first` to `last`, both included.
struct LineSpan {
    int first = 0;
    int last = 0;
};

/// One pass from `firstLine`, which may stop at a wrapped line that comes out as it was. Returns the lines it rebuilt.
LineSpan LayoutRichText(RichTextEditor& editor, int firstLine = 0, bool stopWhenUnchanged = false);
/// After `added` cells (negative: removed) went into `line`, lets the next pass recognise the lines that only moved.
void ShiftLineStarts(RichTextEditor& editor, int line, int added);

int LastLine(const RichTextEditor& editor);
int LineAtY(const RichTextEditor& editor, int y);
int LineOfPosition(const RichTextEditor& editor, int position);
/// The column whose left edge is nearest to x; the line's cell count beyond its end.
int ColumnAtX(const RichTextEditor& editor, int line, int x);
int CellAtPoint(const RichTextEditor& editor, POINT point);
int XOfColumn(const RichTextEditor& editor, int line, int column);

int GetTextHeight(const RichTextEditor& editor, bool includeEmptyLastLine = true);
int GetMaxLineHeight(const RichTextEditor& editor);
int GetMaxLineWidth(const RichTextEditor& editor);
/// A word is measured with the separator after it.
int GetWidestWord(const RichTextEditor& editor);

} // namespace luma
