// Word wrap, and what can be asked of the lines that it gives. Points are measured from the top left of the text.
#pragma once

#include "text/model/rich_text_editor.h"

namespace luma {

using platform::POINT;

/// Lines `first` to `last`, both included.
struct LineSpan {
    int first = 0;
    int last = 0;
};

/// Measures the cells, breaks them into lines and aligns those in the frame.
void LayoutRichText(RichTextEditor& editor);
/// Gives the frame the size of the text along each axis on which it grows.
void FitRichTextFrame(RichTextEditor& editor);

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
