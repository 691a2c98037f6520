// The swatch grid's messages.
#include "gfxlib/textctl/controls/swatch_grid.h"

#include "gfxlib/kernel/fonts/font_records.h"
#include "platform/system/memory.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Answers the swatch grid's messages: Handle takes the standard ones, HandleOwn those from WM_USER
// up, and HandleLabels what that leaves. Colour changes go to m_entries first; if it refuses, its
// error is returned and nothing else happens, otherwise the selection, layout and screen are
// brought into line. The selection mark is drawn by inversion, so it has to be undone before
// m_selection changes. In label messages an lParam from -32768 to 65535 is a number, and anything
// else points to a text.
LabelValue LabelOf(const MSG& message) {
    if (message.lParam >= INT16_MIN && message.lParam <= UINT16_MAX) return std::int16_t(message.lParam);
    return AnsiString(UnpackPointer<const char>(message.lParam));
}

// Stores the procedure in lParam and answers the previous one, so the caller can put it back
// later.
template <class Proc> LRESULT ExchangeProc(Proc& proc, const MSG& message) {
    return reinterpret_cast<LRESULT>(std::exchange(proc, reinterpret_cast<Proc>(message.lParam)));
}

int CopyText(AnsiView text, const MSG& message) {
    return CopyOut(text, UnpackPointer<char>(message.lParam), LOWORD(message.wParam) + 1);
}

} // namespace

LRESULT SwatchGrid::Handle(const MSG& message) {
    // Has to come first, so that the switch below sees standard messages only.
    if (message.message >= WM_USER) return HandleOwn(message);
    if (IsMouseMessage(message)) return OnMouse(message), 0;
    switch (message.message) {
    case WM_NCCREATE:
        // The scroll bits must be off before default processing, which would otherwise give the
        // window standard bars of its own.
        CreateBars(SetWindowStyle(m_window, GetWindowStyle(m_window) & ~(WS_HSCROLL | WS_VSCROLL)));
        return DefWindowProc(message);
    case WM_SIZE: PlaceChildren(); return 0;
    case WM_ACTIVATE:
        if (message.wParam != WA_INACTIVE) SetFocus(m_window);
        return 0;
    case WM_SETFOCUS: ScrollIntoView(m_focusCell); return 0;
    case WM_KILLFOCUS: DestroyCaret(); return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_HSCROLL: OnScroll(m_columns, message); return 0;
    case WM_VSCROLL: OnScroll(m_rows, message); return 0;
    case WM_KEYDOWN: return OnKey(message);
    // Without this answer a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_QUERYNEWPALETTE: OnPaletteMessage(PLN_QUERYNEWPALETTE); return 0;
    case WM_PALETTECHANGED:
        // The window's own palette change is passed over, as answering it could set off the next
        // one without end.
        if (WindowParam(message.wParam) != m_window) OnPaletteMessage(PLN_PALETTECHANGED);
        return 0;
    default: return DefWindowProc(message);
    }
}

LRESULT SwatchGrid::HandleOwn(const MSG& message) {
    // Read as signed, so that negative indices survive the 16-bit word.
    const int index = std::int16_t(message.wParam);
    const auto color = COLORREF(message.lParam);
    switch (message.message) {
    case PLM_ADDCOLOR: return Insert(m_entries.Count(), color);
    case PLM_INSERTCOLOR: return Insert(index, color);
    case PLM_DELETECOLOR: return Delete(EntryOf(message));
    case PLM_GETCOUNT: return m_entries.Count();
    // The signed step makes a value with its top bit set negative in a wider LRESULT too.
    case PLM_GETCOLOR: return std::int32_t(m_entries.Color(EntryOf(message)));
    case PLM_SETCOLOR: return SetColor(EntryOf(message), color);
    // The handle goes into the low word and the count into the high word.
    case PLM_GETCOLORS: return MAKELONG(m_entries.ColorBlock().value, m_entries.Count());
    case PLM_SETCOLORS: return SetColors(UnpackPointer<const COLORREF>(message.lParam), LOWORD(message.wParam));
    // Answers the selection as it stands after the search. Without a match, Select gets an index
    // that is no entry and clears the selection.
    case PLM_FINDCOLOR: return SelectAndShow(m_entries.FindColor(m_selection, color)), m_selection;
    case PLM_GETSEL: return m_selection;
    case PLM_ISSELECTED: return index == m_selection;
    case PLM_SETSEL: return Select(index, true);
    case PLM_SETSELSHOW: return SelectAndShow(index);
    case PLM_GETHOT: return WORD(m_hot);
    case PLM_GETMINLINE: return m_minimumLine;
    case PLM_GETVISIBLE: return MAKELONG(m_columns.requested, m_rows.requested);
    case PLM_SETGRID:
        m_minimumLine = index;
        m_columns.requested = MessagePoint(message).x;
        m_rows.requested = MessagePoint(message).y;
        return Relayout(), 0;
    case PLM_SETSTYLE:
        // PLS_COLUMNS is cleared first, so the message decides it afresh; other style bits can be
        // added here but not removed.
        SetWindowStyle(m_window, (GetWindowStyle(m_window) & ~DWORD(PLS_COLUMNS)) | DWORD(message.lParam));
        return Relayout(), 0;
    case PLM_GETDRAWPROC: return reinterpret_cast<LRESULT>(m_drawProc);
    // The area is only marked here; the later WM_PAINT already uses the new procedure.
    case PLM_SETDRAWPROC: InvalidateRect(m_window, Area(), false); return ExchangeProc(m_drawProc, message);
    case PLM_SETCOLORPROC: return ExchangeProc(m_colorProc, message);
    case PLM_SETPALETTEMODE:
        m_paletteMode = message.wParam != 0;
        // The previous procedure is dropped, unlike in the two messages above, and the answer is
        // 0.
        ExchangeProc(m_paletteProc, message);
        return InvalidateRect(m_window, nullptr, true), 0;
    default: return HandleLabels(message);
    }
}

LRESULT SwatchGrid::HandleLabels(const MSG& message) {
    // Counts the text with its template filled in, as the calls that are not raw copy it.
    const auto lengthOf = [&](int index) {
        return index == kNone ? PL_ERROR : int(m_entries.LabelText(index, false).size());
    };
    switch (message.message) {
    case PLM_GETLABELCOUNT: return m_entries.LabelCount();
    case PLM_SETLABEL: return LabelsChanged(m_entries.SetLabel(EntryOf(message), LabelOf(message), false));
    case PLM_SETLABELTEMPLATED: return LabelsChanged(m_entries.SetLabel(EntryOf(message), LabelOf(message), true));
    case PLM_FINDLABEL: return SelectAndShow(m_entries.FindLabel(m_selection, LabelOf(message))), m_selection;
    case PLM_SETLABELS: {
        const auto* records = UnpackPointer<const BYTE>(message.lParam);
        // A null pointer gives an empty view, which holds no records and so removes all labels.
        return LabelsChanged(m_entries.SetLabelRecords({records, std::size_t(records ? LOWORD(message.wParam) : 0)}));
    }
    case PLM_GETLABELS: {
        const HGLOBAL block = m_entries.LabelBlock();
        return MAKELONG(block.value, int(GlobalSize(block)));
    }
    case PLM_SETTEMPLATE:
        // Cleared in any case, so a null lParam leaves the grid without a template.
        m_entries.labelTemplate.reset();
        if (message.lParam) m_entries.labelTemplate = UnpackPointer<const char>(message.lParam);
        return 0;
    case PLM_GETTEMPLATE: return m_entries.labelTemplate ? CopyText(*m_entries.labelTemplate, message) : 0;
    case PLM_GETSELTEXTLENGTH: return lengthOf(m_selection);
    case PLM_GETSELTEXT: return CopyLabel(m_selection, message, false, 0);
    case PLM_GETSELTEXTRAW: return CopyLabel(m_selection, message, true, 0);
    case PLM_GETHOTTEXTLENGTH: return lengthOf(m_hot);
    case PLM_GETHOTTEXT: return CopyLabel(m_hot, message, false, PL_ERROR);
    case PLM_GETHOTTEXTRAW: return CopyLabel(m_hot, message, true, PL_ERROR);
    default: return 0;
    }
}

int SwatchGrid::EntryOf(const MSG& message) const {
    // In a message kNone stands for the selected entry.
    const int index = std::int16_t(message.wParam);
    return index == kNone ? m_selection : index;
}

int SwatchGrid::Insert(int index, COLORREF color) {
    if (const int error = m_entries.Insert(index, color)) return error;
    // The selection stays on its colour: with entry 3 selected, an insertion at 2 makes it 4.
    if (m_selection >= index) ++m_selection;
    Relayout();
    return 0;
}

int SwatchGrid::Delete(int index) {
    if (const int error = m_entries.Delete(index)) return error;
    // The entries have already moved down. Deleting 2 while 5 is selected selects 4; deleting the
    // selected entry itself leaves none.
    if (m_selection >= index) Select(m_selection == index ? kNone : m_selection - 1, true);
    Relayout();
    return 0;
}

int SwatchGrid::SetColor(int index, COLORREF color) {
    if (const int error = m_entries.SetColor(index, color)) return error;
    PlaceChildren(); // The last label may have gone.
    // The new colour is stored by now, so an entry out of view needs no drawing.
    if (!Shows(CellOf(index))) return 0;
    const ControlDC dc(m_window);
    if (m_paletteMode && m_paletteInUse) RealizeColors(dc);
    FillSwatch(dc, CellOf(index));
    if (index == m_selection) {
        // Filling the swatch has covered the mark, so a single inversion puts it back.
        InvertMark(dc);
        DrawStrip(dc, {});
    }
    return 0;
}

int SwatchGrid::SetColors(const COLORREF* colors, int count) {
    if (const int error = m_entries.SetColors(colors, count)) return error;
    // Old indices mean nothing in the new list, so the selection goes. If the list was refused, it
    // stays.
    Select(kNone, true);
    Relayout();
    return 0;
}

int SwatchGrid::LabelsChanged(int result) {
    // Layout comes before the strip is drawn, because a first or last label can change it. Both
    // steps also run when the label was refused.
    PlaceChildren();
    DrawStrip(ControlDC(m_window), m_entries.LabelText(m_selection, false));
    return result;
}

// No entry or no buffer gives PL_ERROR. A count of zero gives noRoomResult, which callers set to 0
// for the selected entry and PL_ERROR for the hot one.
int SwatchGrid::CopyLabel(int index, const MSG& message, bool raw, int noRoomResult) const {
    if (index == kNone || !message.lParam) return PL_ERROR;
    return LOWORD(message.wParam) == 0 ? noRoomResult : CopyText(m_entries.LabelText(index, raw), message);
}

int SwatchGrid::Select(int index, bool notify) {
    // The focus cell follows the index even when no entry is there: in a grid of 10, index 12
    // moves the focus but leaves nothing selected.
    if (index != kNone) m_focusCell = IndexOf(CellOf(index));
    const int previous = m_selection;
    {
        const ControlDC dc(m_window);
        // Takes the old mark off while m_selection still names it; the same call after the change
        // puts the new mark on.
        InvertMark(dc);
        m_selection = m_entries.Has(index) ? index : kNone;
        InvertMark(dc);
        DrawStrip(dc, m_entries.LabelText(m_selection, false));
    }
    PlaceCaret();
    if (notify) {
        // Sent after the state is updated, so a parent that asks with PLM_GETSEL gets the new
        // selection.
        NotifyParent(m_window, PLN_SELCHANGE);
        NotifyParent(m_window, PLN_CHOSEN);
    }
    return previous;
}

int SwatchGrid::SelectAndShow(int index) {
    // Scrolling comes first, so that Select draws the mark where the cell ends up.
    if (index != kNone) ScrollIntoView(index);
    return Select(index, true);
}

} // namespace gfx

intptr_t PALETTEWNDPROC(QorWindow window, unsigned message, intptr_t wParam, intptr_t lParam) {
    return gfx::RouteToControl<gfx::SwatchGrid>({window, message, wParam, lParam, 0, {}});
}
