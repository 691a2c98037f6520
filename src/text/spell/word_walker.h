// Reading a chart's texts word by word, and writing corrections back.
#pragma once

#include "text/model/text_cells.h"
#include "text/spell/spell_session.h"

namespace luma {

using platform::AnsiString, platform::AnsiView;

struct Chart;
struct ChartObject;
struct RichTextEditor;

struct FoundWord {
    AnsiString text; ///< With the punctuation around it.
    TextRange cells;
    int next = 0; ///< Where to look for the word after it.
};

/// The first word of the range.
std::optional<FoundWord> NextSpellWord(const CellBuffer& cells, TextRange range);

enum class SpellScope { EntireChart, SelectedObjects, RemainingObjects, Text, SelectedText };

class SpellWalker final : public SpellWordSource {
public:
    /// Takes the text being edited, or else the selected shapes, or else all of them.
    explicit SpellWalker(Chart& chart);

    SpellScope Scope() const { return m_scope; }
    /// Starts again with the shapes that were not listed so far.
    void TakeRemainingObjects();

    std::optional<SpellWord> FetchNextWord() override;
    bool ReplaceSpellWord(AnsiView text, bool doubled) override;

private:
    void CollectSpellObjects(std::vector<ChartObject*> objects);
    void SetText(RichTextEditor& editor, TextRange range);
    /// Moves on to the whole text of the next object.
    void SetCurrentObject();

    Chart& m_chart;
    SpellScope m_scope = SpellScope::EntireChart;
    std::vector<ChartObject*> m_objects;
    std::size_t m_nextObject = 0;

    ChartObject* m_object = nullptr; ///< Null for the text being edited.
    RichTextEditor* m_editor = nullptr;
    TextRange m_unread;
    TextRange m_word;
    int m_previousWordStart = 0;
    bool m_atStart = false;
};

} // namespace luma
