// The characters of a text.
#include "text/model/text_cells.h"

using namespace platform;

namespace luma {

// A negative or oversized start is brought into the text first, and the end is then held between
// that start and the count. In a text of 10 cells {-3, 4} becomes {0, 4}, and the reversed {5, 2}
// becomes the empty {5, 5}.
TextRange CellBuffer::Clamped(TextRange range) const {
    const int start = std::clamp(range.start, 0, Count());
    return {start, std::clamp(range.end, start, Count())};
}

std::span<TextCell> CellBuffer::Range(TextRange range) {
    range = Clamped(range);
    return std::span(m_cells).subspan(range.start, range.Length());
}

std::span<const TextCell> CellBuffer::Range(TextRange range) const {
    range = Clamped(range);
    return std::span(m_cells).subspan(range.start, range.Length());
}

bool CellBuffer::Replace(TextRange range, std::span<const TextCell> cells) {
    range = Clamped(range);
    // The length is tested before anything changes, so a refused edit leaves both the cells and
    // the earlier undo record alone. With 9998 cells, putting 5 in the place of 2 would give 10001
    // and is refused.
    if (Count() - range.Length() + std::ssize(cells) > kMaxTextCells) return false;
    // This must come before the erase, because it copies the cells that are about to go. It leaves
    // `inserted` at 0, which the next line fills in.
    RecordTextUndo(range);
    m_undo->inserted = int(cells.size());
    const auto place = m_cells.erase(m_cells.begin() + range.start, m_cells.begin() + range.end);
    m_cells.insert(place, cells.begin(), cells.end());
    return true;
}

void CellBuffer::RecordTextUndo(TextRange range) {
    range = Clamped(range);
    const std::span<const TextCell> cells = Range(range);
    m_undo = TextUndoRecord{range.start, range.Length(), {cells.begin(), cells.end()}};
}

bool CellBuffer::ApplyTextUndo() {
    if (!m_undo) return false;
    // The record is moved out because Replace overwrites m_undo while it still needs the removed
    // cells. If "b" in "abc" became "XY", the record is position 1, inserted 2; undoing replaces
    // {1, 3} with "b" and records "XY" for the redo.
    const TextUndoRecord change = std::move(*m_undo);
    return Replace({change.position, change.position + change.inserted}, change.removed);
}

std::vector<TextCell> MakeTextCells(AnsiView text, int style) {
    std::vector<TextCell> cells;
    cells.reserve(text.size());
    for (const char character : text) cells.push_back({.code = BYTE(character), .style = style});
    return cells;
}

AnsiString GetRichTextChars(std::span<const TextCell> cells) {
    AnsiString text;
    for (const TextCell& cell : cells)
        if (!cell.IsParagraphEnd()) text.push_back(char(cell.code));
    return text;
}

std::vector<int> GetCellWidths(std::span<const TextCell> cells) {
    std::vector<int> widths;
    for (const TextCell& cell : cells)
        if (!cell.IsParagraphEnd()) widths.push_back(cell.width);
    return widths;
}

int GetCellsWidth(std::span<const TextCell> cells) {
    int width = 0;
    for (const TextCell& cell : cells) width += cell.width;
    return width;
}

TextRange FindWordBounds(const CellBuffer& cells, int position) {
    if (position < 0 || position >= cells.Count()) return {};
    // The scans stop at the last cell, so no index leaves the text. In "ab  cd", position 2 moves
    // on to 4 and gives {4, 6}; in "ab cd", position 1 moves back to 0 and gives {0, 3}, blank
    // included.
    int start = position;
    while (start < cells.Count() - 1 && cells[start].IsSeparator()) ++start;
    while (start > 0 && !cells[start].IsSeparator() && !cells[start - 1].IsSeparator()) --start;
    int last = start;
    while (last < cells.Count() - 1 && !cells[last].IsSeparator()) ++last;
    return {start, last + 1};
}

} // namespace luma
