// Where an object's text sits inside it.
#include "text/shape/text_area.h"

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/draw_order.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/placement/pyramid_taper.h"
#include "platform/base/rect.h"
#include "text/model/rich_text_editor.h"
#include "text/shape/text_fit.h"

using namespace platform;

namespace luma {
namespace {

/// The margin of a free text object is a twelfth of its bounds, which is a tenth of its text.
constexpr int kBoundsPerMargin = 12;
constexpr int kTextPerMargin = 10;

// The limits agree in both directions: a text 150 wide gets margins of 15 and bounds of 180, and
// 180 / 12 is 15 again. Texts below 100 or above 200 get the fixed 10 or 20.
int Margin(int length, int lengthPerMargin) {
    constexpr int kMinMargin = 10, kMaxMargin = 20;
    return std::clamp(length / lengthPerMargin, kMinMargin, kMaxMargin);
}

std::optional<LayerTaper> LayerTaperOf(const Chart& chart, const ChartObject& object) {
    const PyramidTaper taper = GetPyramidTaper(chart, object);
    if (!taper.apex) return std::nullopt;
    return LayerTaper{*taper.apex, taper.flags.Has(ShapeDrawFlag::ApexBelow)};
}

} // namespace

RECT GetObjectTextRect(const Chart& chart, const ChartObject& object) {
    return GetObjectTextRect(chart, object, object.rcBounds);
}

RECT GetObjectTextRect(const Chart& chart, const ChartObject& object, const RECT& bounds) {
    // The negative amounts shrink the bounds. This rectangle is final for a free text object and
    // the fallback for a shape whose text area cannot be had.
    RECT rect = Inflated(bounds, -Margin(bounds.Width(), kBoundsPerMargin), -Margin(bounds.Height(), kBoundsPerMargin));
    if (!object.IsTextObject())
        rect = Moved(
            GetShapeTextArea(chart, object.shape.key, bounds, object.shape.skipFirstLine, LayerTaperOf(chart, object))
                .value_or(rect),
            {1, 1});
    // The right and bottom edges move out by one for both kinds. Free text with bounds {0, 0, 240,
    // 120} has margins of 20 and 10 and gets {20, 10, 221, 111}.
    return {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}

RECT BoundsAroundText(const RECT& textRect) {
    return Inflated(textRect, Margin(textRect.Width(), kTextPerMargin), Margin(textRect.Height(), kTextPerMargin));
}

// The rectangle is stored even when the object has no editor. An existing editor keeps its layout
// flags and takes over only the new width and height.
void SetObjectTextRect(ChartObject& object, const RECT& textRect) {
    object.shape.rcText = textRect;
    if (RichTextEditor* editor = object.lpEditor.get())
        SetRichTextLayout(*editor, editor->layout, textRect.Width(), textRect.Height());
}

void RelayoutChartTexts(HWND view) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    const ScopedActiveChart active(*chart);
    for (ChartObject* object : ObjectsInDrawOrder(*chart)) {
        if (!object->IsShape()) continue;
        // A defined shape keeps its bounds and has its text wrapped inside them; for others the
        // shape is fitted to the text, unless fTextSized is set.
        if (object->IsDefinedShape())
            SetObjectTextRect(*object, GetObjectTextRect(*chart, *object));
        else if (!object->shape.fTextSized)
            FitShapeToText(view, *object);
        // Bounds are read after the fitting, so the area invalidated is the one the shape has now.
        // Shapes that were left as they are get invalidated too.
        InvalidateChartRect(view, object->rcBounds);
    }
}

} // namespace luma
