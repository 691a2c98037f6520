// Cut, Copy and Paste.
#include "files/clipboard/edit_commands.h"

#include "chart/edit/delete.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "files/clipboard/object_set.h"
#include "files/clipboard/pictures.h"
#include "files/commands/file_access.h"
#include "files/ole/ole_server.h"
#include "layout/connectors/line_chains.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/dialog.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/wait_cursor.h"
#include "strings/files_clipboard.h"
#include "strings/files_records.h"
#include "text/edit/rich_text.h"
#include "text/model/rich_text_editor.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

/// Objects that are pasted back into their own chart are set off from where they were.
HWND gLastCopySource;

void PasteIntoText(RichTextEditor& text) {
    if (!CanPasteRichText()) return;
    // The undo step is recorded before the text changes, and dropped again when the text does not
    // fit.
    RecordUndo(UndoAction::PasteText);
    if (PasteRichText(text)) return;
    ShowMessageById(gFrame.window, Str::PastedTextTooLong);
    DiscardUndo();
}

FileResult CopySelection(Chart& chart, bool cut) {
    const WaitCursor wait;
    const ComPtr<IDataObject> data = CreateClipboardDataObject(chart, cut);
    if (!data) return Str::NotEnoughMemory;
    if (OleSetClipboard(&*data) != S_OK) return Str::CannotOpenClipboard;
    // Set only after the clipboard has taken the data, so a failed copy leaves the earlier source
    // window in place. PasteObjects uses it only while this program still owns the clipboard.
    gLastCopySource = GetChartWindow(chart);
    return {};
}

PasteType ChoosePasteType(const Chart& chart, const ObjectSetHeader& header) {
    // No question is asked when nothing snaps to the grid, when no grid area is selected, or when
    // the two grids match. Otherwise the user chooses in a dialog, but a set with lines can only
    // become a picture or be cancelled.
    if (header.nothingSnaps || gGridSelection.IsEmpty() || CheckPasteGridMatch(chart, PasteSourceOf(header)))
        return PasteType::ConvertToGrid;
    if (!header.hasLines) return RunPasteTypeDialog(gFrame.window);
    const int answer = AppMessageBox(gFrame.window, Str::PasteAsPictureQuestion, MB_YESNO | MB_ICONQUESTION);
    return answer == IDYES ? PasteType::Picture : PasteType::Cancel;
}

FileResult PasteObjects(HWND view, Bytes data, const ObjectSetHeader& header) {
    const GridSelection before = gGridSelection;
    const bool areaDefaulted = !header.nothingSnaps && before.IsEmpty();
    // With no area selected, the first cell stands in as the target, and AddObjectSet is told that
    // the user did not choose it. The former selection comes back if the paste does not succeed;
    // on success it is not put back here.
    if (areaDefaulted) gGridSelection = {.area = {0, 0, 1, 1}};
    const ScopedStream stream(StreamOpenMemory(std::move(data)));
    const FileResult result = AddObjectSet(
        stream, view, {.areaDefaulted = areaDefaulted, .sourceWindow = OwnsClipboard() ? gLastCopySource : HWND{}});
    if (areaDefaulted && !result.Ok()) gGridSelection = before;
    return result;
}

FileResult PastePicture(HWND view) {
    const WaitCursor wait;
    auto picture = GetPastedPicture(view);
    // No picture can mean two things; the clipboard is asked again to tell an image that is too
    // large from one that is not there.
    if (!picture) return ClipboardPictureTooLarge() ? Str::ImageTooBigToPaste : Str::ClipboardIsEmpty;
    PasteMetafileAsShape(view, std::move(picture->metafile), picture->size);
    return {};
}

FileResult Paste(Chart& chart) {
    const HWND view = GetChartWindow(chart);
    auto native = ClipboardHoldsChart() ? GetClipboardData(gNativeFormat) : std::nullopt;
    // Native objects come first, then text, then a picture. Native data whose header cannot be
    // decoded is passed over, and the other formats get their turn.
    if (const auto header = native ? DecodeObjectSetHeader(*native) : std::nullopt) {
        const PasteType type = ChoosePasteType(chart, *header);
        if (type == PasteType::Cancel) return FileResult::Cancel();
        // The picture is fetched from the clipboard in its own format; the native bytes are used
        // only for objects.
        return type == PasteType::Picture ? PastePicture(view) : PasteObjects(view, std::move(*native), *header);
    }
    if (!CanPasteRichText()) return PastePicture(view);
    PasteTextAsShape(view);
    return {};
}

} // namespace

// True means that the message is dealt with, even when there was nothing to cut or clear. Callers
// then leave the chart's objects alone, so a Cut during text editing never deletes the selected
// shapes.
bool HandleTextEditClipboard(UINT message) {
    RichTextEditor* text = GetTextEditEditor();
    if (!text) return false;
    switch (message) {
    case WM_COPY: CopyRichTextSelection(*text); return true;
    case WM_PASTE: PasteIntoText(*text); return true;
    case WM_CUT:
        // Only a cut that took something makes an undo step.
        if (CutRichTextSelection(*text)) RecordUndo(UndoAction::CutText);
        return true;
    case WM_CLEAR:
        if (!text->HasSelection()) return true;
        DeleteRichTextSelection(*text);
        RecordUndo(UndoAction::ClearText);
        return true;
    default: return false;
    }
}

void CutOrCopySelection(bool cut) {
    if (!CheckFreeResources()) return;
    // The last undo step is given up even for a plain Copy, and before it is known whether
    // anything is selected.
    DiscardUndo();
    if (!alpchartActive || HandleTextEditClipboard(cut ? WM_CUT : WM_COPY)) return;
    if (alpchartActive->selection.empty()) return;
    // Objects are deleted only once the clipboard holds their data, so a cut that fails leaves
    // them in the chart.
    if (ReportFileResult(gFrame.window, CopySelection(*alpchartActive, cut)) && cut)
        DeleteSelectedObjects(GetChartWindow(*alpchartActive), UndoAction::Cut);
}

void PasteFromClipboard() {
    if (!CheckFreeResources()) return;
    DiscardUndo();
    if (alpchartActive && !HandleTextEditClipboard(WM_PASTE)) ReportFileResult(gFrame.window, Paste(*alpchartActive));
}

void DeleteLinesOfMarkedObjects(Chart& chart) {
    const auto isMarked = [&](ObjectId id) {
        const ChartObject* object = FindObjectById(chart, id);
        return object && object->bMark;
    };
    // The lines are gathered in a separate list first, because destroying objects while walking
    // the chart's own list would break the walk.
    std::vector<ChartObject*> lines = ChartObjects(chart);
    std::erase_if(lines, [&](const ChartObject* object) {
        // One marked end is enough: a line stays only if neither end is marked. An end that is
        // tied to no object counts as unmarked.
        return !object->IsLine() || (!isMarked(object->idStart) && !isMarked(object->idEnd));
    });
    for (ChartObject* line : lines) {
        // Deselecting, unlinking and invalidating all read the line, so it is destroyed last.
        if (line->IsSelected()) DeselectObjectWithChain(chart, *line);
        InvalidateLabelsOf(chart, *line);
        UnlinkLineChains(*line);
        InvalidateChartRect(GetChartWindow(chart), line->rcBounds);
        DestroyChartObject(chart, *line);
    }
}

} // namespace luma
