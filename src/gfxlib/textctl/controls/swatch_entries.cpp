// Keeping, exchanging and searching a swatch grid's colours and labels.
#include "gfxlib/textctl/controls/swatch_entries.h"

#include "platform/base/bytes.h"
#include "platform/system/memory.h"
#include "qor/qorlib/controls.h"
#include "qor/qorlib/format.h"
#include "qor/qorlib/strings.h"

#include <utility>

using namespace platform;

namespace gfx {
namespace {

// Keeps the colours in one growable memory block and the labels in a map ordered by entry index,
// so entries without a label take no room there. Insert and Delete move both together, which keeps
// a label with its colour. Labels are exchanged as packed byte records, parsed by SetLabelRecords
// and written by LabelRecords. The colour block may move when FIT enlarges it, so a span from
// Colors has to be fetched again after that.
constexpr int kMostEntries = 0x3FFF, kGrowCount = 16;
// A record gives its whole size in one byte: 4 of header, 250 of text and the closing zero make
// 255, the most that byte can hold.
constexpr std::size_t kRecordHeader = 4, kLongestLabel = 250, kMostLabelBytes = UINT16_MAX;

AnsiString PlainText(const LabelValue& value) {
    const auto* text = std::get_if<AnsiString>(&value);
    return text ? *text : ToAnsi(std::to_string(std::get<std::int16_t>(value)));
}

// The text "ab" takes 4 + 2 + 1 = 7 bytes, a number 4 + 2 = 6.
std::size_t RecordSize(const LabelValue& value) {
    const auto* text = std::get_if<AnsiString>(&value);
    return kRecordHeader + (text ? text->size() + 1 : sizeof(std::int16_t));
}

bool Matches(const LabelValue& value, const LabelValue& pattern) {
    const auto* wildcard = std::get_if<AnsiString>(&pattern);
    // A number as pattern matches only an equal number, not a text with the same digits. A text
    // pattern is also tried on numbers, in their decimal form.
    if (!wildcard) return value == pattern;
    const AnsiString text = PlainText(value);
    return MATCHWILDCARD(text.c_str(), int(text.size()), wildcard->c_str());
}

} // namespace

SwatchEntries::SwatchEntries() {
    INITBUFFER(&m_colors, sizeof(COLORREF), kGrowCount, GMEM_MOVEABLE);
}

SwatchEntries::~SwatchEntries() {
    FREEBUFFER(&m_colors);
    GlobalFree(m_labelBlock);
}

std::span<COLORREF> SwatchEntries::Colors() const {
    return {reinterpret_cast<COLORREF*>(GlobalBytes(m_colors.memory).data()), m_colors.used};
}

COLORREF SwatchEntries::Color(int index) const {
    return Has(index) ? Colors()[index] : PL_EMPTY_ENTRY;
}

// Map keys cannot be changed in place, so the map is built anew. Shifting by 1 from index 2 turns
// the keys 1, 2, 5 into 1, 3, 6.
void SwatchEntries::ShiftLabels(int first, int by) {
    std::map<int, Label> shifted;
    for (auto& [index, label] : m_labels) shifted.emplace(index < first ? index : index + by, std::move(label));
    m_labels = std::move(shifted);
}

int SwatchEntries::Insert(int index, COLORREF color) {
    if (index < 0 || index > Count()) return PL_ERROR;
    if (Count() >= kMostEntries || !FIT(&m_colors, Count() + 1)) return PL_FULL;
    if (index < Count()) ShiftLabels(index, 1);
    // The count grows first so that the span takes in the new last slot. Inserting X at 1 into a,
    // b, c then gives a, X, b, c.
    ++m_colors.used;
    const auto moved = Colors().subspan(index);
    std::shift_right(moved.begin(), moved.end(), 1);
    moved.front() = color;
    return 0;
}

int SwatchEntries::Delete(int index) {
    if (!Has(index)) return PL_ERROR;
    // Must come before the shift, which would otherwise carry this label down to the entry before
    // it.
    m_labels.erase(index);
    ShiftLabels(index, -1);
    const auto moved = Colors().subspan(index);
    std::shift_left(moved.begin(), moved.end(), 1);
    --m_colors.used;
    return 0;
}

int SwatchEntries::SetColor(int index, COLORREF color) {
    if (!Has(index)) return PL_ERROR;
    Colors()[index] = color;
    // An empty entry bears no label; SetLabel keeps the same rule by refusing one.
    if (color == PL_EMPTY_ENTRY) m_labels.erase(index);
    return 0;
}

int SwatchEntries::SetColors(const COLORREF* colors, int count) {
    if (count > kMostEntries) return PL_FULL;
    // They may lie in the block that FIT is about to move.
    const auto copy = colors ? std::vector(colors, colors + count) : std::vector(count, kBlack);
    if (count > 0 && !FIT(&m_colors, count)) return PL_FULL;
    m_colors.used = WORD(count);
    std::ranges::copy(copy, Colors().begin());
    m_labels.clear();
    return 0;
}

int SwatchEntries::SetLabel(int index, LabelValue value, bool templated) {
    // Color gives the same answer for an index out of range, so this one test covers both cases.
    if (Color(index) == PL_EMPTY_ENTRY) return PL_ERROR;
    if (auto* text = std::get_if<AnsiString>(&value)) {
        if (text->empty()) return m_labels.erase(index), 0;
        text->resize(std::min(text->size(), kLongestLabel));
    }
    std::size_t size = RecordSize(value);
    // The label about to be replaced does not count towards the total.
    for (const auto& [other, label] : m_labels) size += other == index ? 0 : RecordSize(label.value);
    if (size > kMostLabelBytes) return PL_FULL;
    m_labels[index] = {std::move(value), templated};
    return 0;
}

int SwatchEntries::SetLabelRecords(ByteView records) {
    // Filled apart from m_labels, which is replaced only after the last record has passed.
    std::map<int, Label> labels;
    for (ByteReader reader(records); reader.Remaining() > 0;) {
        const BYTE flags = reader.U8(), size = reader.U8();
        const int index = reader.I16();
        const bool isText = flags & PL_LABEL_TEXT;
        // The least size is 5 for a text and 6 for a number. The test also keeps the subtraction
        // below from going under zero.
        if (size < RecordSize(isText ? LabelValue(AnsiString()) : LabelValue(std::int16_t()))) return PL_ERROR;
        const ByteView data = reader.Take(size - kRecordHeader);
        if (!reader.Ok() || index < 0) return PL_ERROR;
        // The last byte of a text is its closing zero and is dropped. A later record for the same
        // index replaces the earlier one.
        labels[index] = {isText ? LabelValue(TextOf<AnsiString>(data.first(data.size() - 1)))
                                : LabelValue(LoadLittleEndian<std::int16_t>(data, 0)),
                         !(flags & PL_LABEL_UNCHANGED)};
    }
    m_labels = std::move(labels);
    return 0;
}

Bytes SwatchEntries::LabelRecords() const {
    Bytes records;
    ByteWriter writer(records);
    for (const auto& [index, label] : m_labels) {
        const auto* text = std::get_if<AnsiString>(&label.value);
        writer.U8((text ? PL_LABEL_TEXT : 0) | (label.templated ? 0 : PL_LABEL_UNCHANGED));
        writer.U8(int(RecordSize(label.value))).I16(index);
        if (text)
            writer.Append(BytesOf(*text)).U8(0);
        else
            writer.I16(std::get<std::int16_t>(label.value));
    }
    return records;
}

HGLOBAL SwatchEntries::LabelBlock() {
    // The new block is made before the old one is freed; without labels the handle becomes null.
    GlobalFree(std::exchange(m_labelBlock, m_labels.empty() ? HGLOBAL() : GlobalAlloc(LabelRecords())));
    return m_labelBlock;
}

AnsiString SwatchEntries::LabelText(int index, bool raw) const {
    const auto found = m_labels.find(index);
    if (found == m_labels.end()) return {};
    const AnsiString text = PlainText(found->second.value);
    // The template applies only to labels set as templated, and an empty text stays empty.
    if (raw || !found->second.templated || !labelTemplate || text.empty()) return text;
    char filled[kLongestLabel + 2];
    return PARMSTRING(filled, labelTemplate->c_str(), text.c_str(), kLongestLabel + 1);
}

int SwatchEntries::FindColor(int start, COLORREF color) const {
    // With 5 entries and start 3 the order is 4, 0, 1, 2, 3, so the start itself comes last.
    // Without entries the loop does not run, and nothing is divided by zero.
    for (int step = 1; step <= Count(); ++step)
        if (const int index = (start + step) % Count(); Color(index) == color) return index;
    return -1;
}

int SwatchEntries::FindLabel(int start, const LabelValue& pattern) const {
    auto at = m_labels.contains(start) ? m_labels.upper_bound(start) : m_labels.end();
    for (std::size_t step = 0; step < m_labels.size(); ++step, ++at) {
        // Wraps to the first label. The loop takes as many steps as there are labels, so each is
        // tried once.
        if (at == m_labels.end()) at = m_labels.begin();
        if (Matches(at->second.value, pattern)) return at->first;
    }
    return -1;
}

} // namespace gfx
