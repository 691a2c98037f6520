// Reading a chart's texts word by word.
#include "text/spell/word_walker.h"

#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "text/edit/rich_text.h"
#include "text/shape/text_edit.h"
#include "text/shape/text_fit.h"

using namespace platform;

namespace luma {
namespace {

// Delivers the words of a text being edited, or of a chart's shapes in reading order, and puts
// replacements back. SpellWalker chooses the texts, and FetchNextWord cuts words from the unread
// range with NextSpellWord, moving to the next object when a text is used up. ReplaceSpellWord
// depends on the cell positions of the last fetch and shifts the unread range, so that reading
// goes on behind the new text.
constexpr BYTE kEllipsis = 0x85, kEnDash = 0x96, kEmDash = 0x97;
constexpr std::size_t kMaxWordLength = 64;

bool IsHyphen(BYTE code) {
    return code == '-' || code == kEnDash;
}

bool SeparatesWords(const TextCell& cell) {
    return cell.IsSeparator() || cell.code == '/' || cell.code == kEmDash;
}

/// Page by page; on a page by eighths of its height, and then of its width.
auto ReadingOrder(const ChartSettings& settings, const ChartObject& object) {
    constexpr int kBands = 8;
    const SIZE page{settings.pageSetup.cx, settings.pageSetup.cy};
    const POINT at = object.rcBounds.TopLeft();
    // A page of fewer than 8 units would make a band 0 units wide, and the divisions below would
    // divide by zero.
    if (page.cx < kBands || page.cy < kBands) return std::tuple(0, 0, 0);
    // With pages of 800 by 1600, two across, an object at (900, 1700) is on page 1 + 1 * 2 = 3, in
    // bands 1700 / 200 = 8 and 900 / 100 = 9. The bands are counted from the chart's corner, which
    // does no harm because the page is compared first.
    return std::tuple(at.x / page.cx + at.y / page.cy * settings.nPagesAcross, at.y / (page.cy / kBands),
                      at.x / (page.cx / kBands));
}

} // namespace

std::optional<FoundWord> NextSpellWord(const CellBuffer& cells, TextRange range) {
    range = cells.Clamped(range);
    int at = range.start;
    while (at < range.end && (SeparatesWords(cells[at]) || cells[at].code == '.' || cells[at].code == kEllipsis)) ++at;
    if (at == range.end) return std::nullopt;

    FoundWord word{{}, {at, at}};
    // An ellipsis still belongs to the word, but ends it.
    for (BYTE previous = 0; at < range.end && previous != kEllipsis; previous = cells[at++].code) {
        const BYTE code = cells[at].code;
        // A word that is hyphenated across a line break stays one word.
        if (code == kParagraphEnd && IsHyphen(previous)) continue;
        // A single full stop stays in the word, as in "e.g.", and a second one ends it. "end..."
        // gives "end.", and the next call skips the other stops.
        if (SeparatesWords(cells[at]) || (code == '.' && previous == '.')) break;
        if ((IsHyphen(code) && IsHyphen(previous)) || word.text.size() == kMaxWordLength) {
            // The second hyphen is stepped over, so "a--b" gives "a-" and then "b".
            ++at;
            break;
        }
        word.text.push_back(char(code));
        // The end moves only with a stored character. A line break after a final hyphen therefore
        // stays outside the cells that a replacement covers.
        word.cells.end = at + 1;
    }
    word.next = at;
    return word;
}

SpellWalker::SpellWalker(Chart& chart) : m_chart(chart) {
    const SelectionList& selection = GetViewSelection(chart);
    // A text that is being edited takes precedence over selected objects.
    if (RichTextEditor* editor = GetTextEditEditor()) {
        m_scope = editor->HasSelection() ? SpellScope::SelectedText : SpellScope::Text;
        SetText(*editor, editor->HasSelection() ? editor->selection : editor->cells.All());
    } else {
        m_scope = selection.empty() ? SpellScope::EntireChart : SpellScope::SelectedObjects;
        CollectSpellObjects(selection.empty() ? ChartObjectsBackwards(chart) : selection);
    }
}

void SpellWalker::TakeRemainingObjects() {
    std::vector<ChartObject*> remaining = ChartObjectsBackwards(m_chart);
    // m_objects still lists what the first pass covered, so this must run before
    // CollectSpellObjects replaces it.
    std::erase_if(remaining, [this](ChartObject* object) { return std::ranges::count(m_objects, object) != 0; });
    m_scope = SpellScope::RemainingObjects;
    CollectSpellObjects(std::move(remaining));
}

void SpellWalker::CollectSpellObjects(std::vector<ChartObject*> objects) {
    std::erase_if(objects, [](const ChartObject* object) { return !object->IsShape() || !object->lpEditor; });
    // The sort is stable, so objects in the same bands keep the order in which they came.
    std::ranges::stable_sort(objects, {},
                             [this](const ChartObject* object) { return ReadingOrder(m_chart.settings, *object); });
    m_objects = std::move(objects);
    m_nextObject = 0;
    // Without an editor the next fetch starts with the first object instead of reading on in the
    // old text.
    m_editor = nullptr;
}

void SpellWalker::SetText(RichTextEditor& editor, TextRange range) {
    m_editor = &editor;
    m_unread = range;
    m_atStart = true;
}

std::optional<SpellWord> SpellWalker::FetchNextWord() {
    for (;;) {
        if (const auto word = m_editor ? NextSpellWord(m_editor->cells, m_unread) : std::nullopt) {
            // The start of the word before is kept, because replacing a doubled word has to reach
            // back to it.
            m_previousWordStart = std::exchange(m_word, word->cells).start;
            m_unread.start = word->next;
            return SpellWord{word->text, std::exchange(m_atStart, false)};
        }
        // The loop goes on past objects without words, so nothing is returned only when the last
        // text has been read.
        if (m_nextObject == m_objects.size()) return std::nullopt;
        SetCurrentObject();
    }
}

void SpellWalker::SetCurrentObject() {
    m_object = m_objects[m_nextObject++];
    SetText(*m_object->lpEditor, m_object->lpEditor->cells.All());
}

bool SpellWalker::ReplaceSpellWord(AnsiView text, bool doubled) {
    // For "the the" in cells 0 to 7, the start moves from 4 to 0, so both words and the space
    // between them are replaced.
    if (doubled) m_word.start = m_previousWordStart;
    SetRichTextSelection(*m_editor, m_word.start, m_word.end);
    const bool replaced = InsertRichText(*m_editor, m_word.start, text);
    SelectAllRichText(*m_editor);
    if (!replaced) return false;

    // Replacing the 7 cells of "the the" with "the" gives 3 - 7 = -4, so an unread range from 7
    // now starts at 3. The cells are counted rather than the word's characters, since a line break
    // inside a hyphenated word takes up a cell too.
    const int growth = int(text.size()) - m_word.Length();
    m_unread = {m_unread.start + growth, m_unread.end + growth};
    // Without an object there is no shape to fit or redraw here.
    if (!m_object) return true;
    if (m_object->IsTextObject() && !m_object->shape.fTextSized) {
        SuspendSelectionHandles();
        FitShapeToText(GetChartWindow(m_chart), *m_object);
    }
    InvalidateChartRect(GetChartWindow(m_chart), m_object->rcBounds);
    return true;
}

} // namespace luma
