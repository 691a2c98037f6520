// The colours of a swatch grid and their labels.
#pragma once

#include "gfxlib/kernel/base.h"
#include "platform/base/ansi.h"
#include "qor/qorlib/buffers.h"

#include <map>
#include <variant>

namespace gfx {

using platform::AnsiString, platform::ByteView, platform::Bytes, platform::COLORREF, platform::HGLOBAL;

/// A text or a number.
using LabelValue = std::variant<AnsiString, std::int16_t>;

/// The calls that answer with an int give 0 or a SwatchGridError.
class SwatchEntries {
public:
    SwatchEntries();
    SwatchEntries(const SwatchEntries&) = delete;
    SwatchEntries& operator=(const SwatchEntries&) = delete;
    ~SwatchEntries();

    int Count() const { return m_colors.used; }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    /// PL_EMPTY_ENTRY beyond the entries.
    COLORREF Color(int index) const;
    int Insert(int index, COLORREF color);
    int Delete(int index);
    int SetColor(int index, COLORREF color);
    /// Null stands for black ones. The labels go.
    int SetColors(const COLORREF* colors, int count);
    HGLOBAL ColorBlock() const { return m_colors.memory; }

    int LabelCount() const { return int(m_labels.size()); }
    int SetLabel(int index, LabelValue value, bool templated);
    /// Damaged records change nothing.
    int SetLabelRecords(ByteView records);
    /// A block with the records, good until the next call.
    HGLOBAL LabelBlock();
    AnsiString LabelText(int index, bool raw) const;

    /// Both search round from behind `start`, and give -1 for no match.
    int FindColor(int start, COLORREF color) const;
    int FindLabel(int start, const LabelValue& pattern) const;

    std::optional<AnsiString> labelTemplate;

private:
    struct Label {
        LabelValue value;
        bool templated = false;
    };

    std::span<COLORREF> Colors() const;
    Bytes LabelRecords() const;
    void ShiftLabels(int first, int by);

    GrowBuffer m_colors{};
    std::map<int, Label> m_labels;
    HGLOBAL m_labelBlock;
};

} // namespace gfx
