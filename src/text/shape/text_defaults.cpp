// The format, opacity and alignment that new text starts with.
#include "text/shape/text_defaults.h"

#include "chart/model/chart.h"
#include "platform/windows/dialog.h"
#include "text/format/text_dialog_fields.h"

using namespace platform;

namespace luma {

void ApplyTextToolbarToDefaults() {
    if (!alpchartActive) return;
    TextFormat& format = alpchartActive->settings.tfDefault;
    format = ApplyRequest(format, ToolbarFormatRequest());
}

int ApplyTextDialogDefaults(HWND dialog) {
    if (!alpchartActive) return kCenteredAlignment;
    ChartSettings& settings = alpchartActive->settings;
    ReadTextDlgFormat(dialog, settings.tfDefault);
    settings.textOpaque = IsDlgButtonChecked(dialog, TextControl::OpaqueCheck) == BST_CHECKED;
    // The format is applied by way of the toolbar, which must not bring the old style back.
    LoadTextToolbarFromDefaults(true);
    return StoreToolbarTextAlignment();
}

void SetDefaultTextAlignment(int index) {
    if (alpchartActive) alpchartActive->settings.bTextLayout = index;
}

int StoreToolbarTextAlignment() {
    const int index = GetToolbarAlignment();
    // A box that shows mixed alignments has nothing to give new text.
    if (AlignmentFromIndex(index).Any()) SetDefaultTextAlignment(index);
    return index;
}

TextLayoutWord GetTextAlignSpec(const ChartSettings& settings) {
    TextLayoutWord layout = AlignmentFromIndex(settings.bTextLayout);
    layout.Set(TextLayout::Opaque, settings.textOpaque);
    return layout;
}

} // namespace luma
