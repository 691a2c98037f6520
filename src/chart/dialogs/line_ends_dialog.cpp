// The Line Ends dialog: the style, size and placement of arrowheads.
#include "chart/dialogs/line_ends_dialog.h"

#include "chart/edit/attribute_samples.h"
#include "chart/edit/attributes.h"
#include "chart/select/tool_states.h"
#include "files/shapes/attributes.h"
#include "platform/windows/controls.h"
#include "shell/bars/pickers.h"
#include "shell/bars/toolbars.h"
#include "shell/util/commands.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/run_dialog.h"

#include <array>

using namespace platform;

namespace luma {
namespace {

// The ranges abut, so the first id of one group is also the end of the one before it: styles 240
// to 247, sizes 248 to 250, placements 251 to 254. The loops and the tests in Choose rely on this
// order.
enum Control { kSample = 235, kFirstStyle = 240, kFirstSize = 248, kFirstPlacement = 251, kLastPlacement = 254 };

/// The values of the buttons, in the order of their ids.
constexpr std::array<BYTE, 8> kStyles{5, 1, 3, 7, 11, 2, 6, 10};
// Indexed by id minus kFirstSize, so button 249 stands for size 2.
constexpr std::array<BYTE, 3> kSizes{0, 2, 4};

/// The head of a line is its last point.
enum class EndPlacement : BYTE { None, Head, Both, Tail, Mixed = kMixedLineEnds };

// A negative picker value means that the selection has no single value.
BYTE PickerValue(int value) {
    return value < 0 ? kMixedLineEnds : BYTE(value);
}

// The counterpart of PickerValue on the way out: a value still mixed at OK becomes the one that
// leaves each line as it is.
BYTE KeptWhenMixed(BYTE value) {
    return value == kMixedLineEnds ? kKeepLineEnd : value;
}

ui::Dialog LineEndsLayout() {
    using namespace ui;
    // The end is exclusive, which is why the placement group passes kLastPlacement + 1.
    const auto buttons = [](int first, int end) {
        std::vector<Item> items;
        for (int id = first; id < end; ++id) items.push_back(Radio{id, "~B_END" + std::to_string(id)});
        return Grid{4, items}.Spacing(2);
    };
    return {
        DialogId::LineEnds, "Line Ends",
        Row{Column{Group{"&Type", buttons(kFirstPlacement, kLastPlacement + 1)},
                   Group{"&Style", buttons(kFirstStyle, kFirstSize)},
                   Group{"Si&ze", buttons(kFirstSize, kFirstPlacement)}, Group{"Sample", Panel{kSample}.Height(44)}},
            ButtonColumn{Ok, Cancel, Help}}};
}

// Sets every button by comparison, so a value found in no table leaves its whole group unpressed.
// Show uses this to display a mixed style or size, and a mixed placement matches none of the four
// buttons for the same reason.
void PressLineEndButtons(HWND dialog, BYTE style, BYTE size, EndPlacement placement) {
    for (int id = kFirstStyle; id <= kLastPlacement; ++id) {
        const bool pressed = id < kFirstSize        ? kStyles[id - kFirstStyle] == style
                             : id < kFirstPlacement ? kSizes[id - kFirstSize] == size
                                                    : EndPlacement(id - kFirstPlacement) == placement;
        CheckDlgButton(dialog, id, pressed);
    }
}

/// The style and size buttons, which stay disabled while only band lines are selected; the placement buttons stay
/// enabled.
void EnableLineEndButtons(HWND dialog, bool enable) {
    for (int id = kFirstStyle; id < kFirstPlacement; ++id) EnableDlgItem(dialog, id, enable && !gSelectedBandLines.all);
}

// Holds the choice while the dialog is open. Nothing reaches the pickers or the selection before
// Apply.
class LineEndsDialog {
public:
    explicit LineEndsDialog(HWND view)
        : m_view(view), m_head(PickerValue(GetLineStartPickerValue())), m_tail(PickerValue(GetLineEndPickerValue())),
          m_size(PickerValue(GetLineEndSizeValue())), m_styleUnknown(gSelectedBandLines.any) {
        // Leaves the placement at its initial Mixed, even when only one of the two ends is mixed.
        if (m_head == kMixedLineEnds || m_tail == kMixedLineEnds) return;
        const bool head = m_head != LineEnd::kPlain, tail = m_tail != LineEnd::kPlain;
        m_placement =
            head ? (tail ? EndPlacement::Both : EndPlacement::Head) : (tail ? EndPlacement::Tail : EndPlacement::None);
        // The dialog has one style for both ends, and the head's wins: head 3 with tail 7 opens as
        // Both in style 3. With both ends plain the style becomes the arrow, so that choosing a
        // placement gives a visible end at once.
        m_head = m_tail = head ? m_head : tail ? m_tail : LineEnd::kArrow;
    }

    LRESULT operator()(const MSG& message) {
        if (message.message == WM_INITDIALOG) {
            PositionPopupAtButton(message.hwnd, gTextBar, Cmd::LineEndsButton);
            Show(message.hwnd);
            return true;
        }
        // Painting goes on to return false below, so the message still counts as unhandled after
        // the sample is drawn.
        if (message.message == WM_PAINT) ShowSample(message.hwnd);
        if (message.message != WM_COMMAND) return false;
        if (CommandIdOf(message) == IDOK) {
            Apply();
            EndDialog(message.hwnd, IDOK);
        } else if (Choose(CommandIdOf(message))) {
            Show(message.hwnd);
        } else {
            // Cancel ends up here too, since its id is outside the button range, and so nothing is
            // applied.
            return false;
        }
        return true;
    }

private:
    // Returns true when the id belongs to one of the three groups, which tells the caller to
    // refresh the buttons and the sample. Id 242, for example, gives kStyles[2], which is 3, to
    // both ends.
    bool Choose(int id) {
        if (id < kFirstStyle || id > kLastPlacement) return false;
        if (id < kFirstSize) {
            m_head = m_tail = kStyles[id - kFirstStyle];
            m_styleUnknown = false;
        } else if (id < kFirstPlacement) {
            m_size = kSizes[id - kFirstSize];
            m_styleUnknown = false;
        } else {
            // The old placement is needed after the new one is stored, because the step from Mixed
            // to Tail also resets the style to the arrow and the size to 0. Other steps keep both,
            // and a value that is still mixed then leaves the lines' own.
            const EndPlacement previous = std::exchange(m_placement, EndPlacement(id - kFirstPlacement));
            if (previous != EndPlacement::Mixed || m_placement != EndPlacement::Tail) return true;
            m_head = m_tail = LineEnd::kArrow;
            m_size = 0;
        }
        return true;
    }

    void Show(HWND dialog) const {
        // A band ends in flares whatever its style and size, so a selection with one shows neither.
        if (m_styleUnknown)
            PressLineEndButtons(dialog, kMixedLineEnds, kMixedLineEnds, m_placement);
        else
            PressLineEndButtons(dialog, m_head, m_size, m_placement);
        // With no ends there is nothing to style. A mixed placement keeps the buttons enabled.
        EnableLineEndButtons(dialog, m_placement != EndPlacement::None);
        ShowSample(dialog);
    }

    void ShowSample(HWND dialog) const { RefreshLineEndsPreview(dialog, m_tail, m_head, m_size, BYTE(m_placement)); }

    // With placement Head the head gets the chosen style and the tail gets kPlain, which removes
    // an arrowhead already there. A mixed placement touches neither end.
    BYTE ShapeFor(EndPlacement end, BYTE shape) const {
        if (m_placement == EndPlacement::Mixed) return kKeepLineEnd;
        return m_placement == end || m_placement == EndPlacement::Both ? KeptWhenMixed(shape) : LineEnd::kPlain;
    }

    void Apply() const {
        const BYTE head = ShapeFor(EndPlacement::Head, m_head), tail = ShapeFor(EndPlacement::Tail, m_tail);
        // The size is independent of a mixed placement: a size chosen then is still applied while
        // both ends keep their shapes.
        const BYTE size = m_placement == EndPlacement::None ? 0 : KeptWhenMixed(m_size);
        SetLineStartPickerValue(head, size);
        SetLineEndPickerValue(tail);
        // The last argument tells the two ends apart: false for the tail, true for the head.
        ApplyLineEndsToSelection(m_view, tail, size, false);
        ApplyLineEndsToSelection(m_view, head, size, true);
    }

    HWND m_view;
    // Table values or kMixedLineEnds. Head and tail differ only if one was mixed at the start and
    // no style has been set since.
    BYTE m_head, m_tail, m_size;
    EndPlacement m_placement = EndPlacement::Mixed;
    /// No style or size button shows pressed until one is chosen.
    bool m_styleUnknown;
};

} // namespace

bool RunLineEndsDialog(HWND owner, HWND view) {
    return RunDialog(LineEndsLayout(), owner, LineEndsDialog(view)) == IDOK;
}

} // namespace luma
