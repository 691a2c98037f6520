// The characters of a text, with the one change to them that can be undone.
#pragma once

#include "platform/base/ansi.h"
#include "platform/base/types.h"

#include <optional>
#include <span>
#include <vector>

namespace luma {

using platform::AnsiString, platform::AnsiView, platform::BYTE;

inline constexpr BYTE kParagraphEnd = 13;
inline constexpr int kMaxTextCells = 10000;

struct TextCell {
    BYTE code = 0; ///< Windows-1252.
    int width = 0; ///< Written by layout.
    int style = 0;

    bool IsParagraphEnd() const { return code == kParagraphEnd; }
    bool IsSeparator() const { return code == ' ' || code == '\t' || IsParagraphEnd(); }
    friend bool operator==(const TextCell&, const TextCell&) = default;
};

/// The cells from `start` up to, but without, `end`.
struct TextRange {
    int start = 0;
    int end = 0;

    int Length() const { return end - start; }
    bool IsEmpty() const { return end <= start; }
    friend bool operator==(TextRange, TextRange) = default;
};

/// An insertion, deletion or replacement: `inserted` cells at `position` took the place of `removed`.
struct TextUndoRecord {
    int position = 0;
    int inserted = 0;
    std::vector<TextCell> removed;
};

class CellBuffer {
public:
    CellBuffer() = default;
    explicit CellBuffer(std::vector<TextCell> cells) : m_cells(std::move(cells)) {}

    int Count() const { return int(m_cells.size()); }
    bool IsEmpty() const { return m_cells.empty(); }
    TextRange All() const { return {0, Count()}; }
    TextRange Clamped(TextRange range) const;
    TextCell& operator[](int position) { return m_cells[position]; }
    const TextCell& operator[](int position) const { return m_cells[position]; }
    /// The part of the range that exists.
    std::span<TextCell> Range(TextRange range);
    std::span<const TextCell> Range(TextRange range) const;

    /// Puts `cells` in the place of the range and records that. Changes nothing when the text would be too long.
    [[nodiscard]] bool Replace(TextRange range, std::span<const TextCell> cells);
    /// Records the range as it is, before its cells are changed where they stand.
    void RecordTextUndo(TextRange range);
    /// Reverts the recorded change and records that, so that a second call redoes it. False without a record.
    bool ApplyTextUndo();
    void ClearTextUndo() { m_undo.reset(); }

private:
    std::vector<TextCell> m_cells;
    std::optional<TextUndoRecord> m_undo;
};

std::vector<TextCell> MakeTextCells(AnsiView text, int style);
/// The characters, without paragraph ends.
AnsiString GetRichTextChars(std::span<const TextCell> cells);
/// The widths that go with GetRichTextChars.
std::vector<int> GetCellWidths(std::span<const TextCell> cells);
int GetCellsWidth(std::span<const TextCell> cells);
/// The word at a position, or the next one from a separator, with the separator after it. Empty past the end.
TextRange FindWordBounds(const CellBuffer& cells, int position);

} // namespace luma
