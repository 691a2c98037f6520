// The control that shows the shape being edited.
#include "files/palettes/shape_preview.h"

#include "files/palettes/shape_editor.h"
#include "platform/base/rect.h"
#include "platform/graphics/drawing.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "shell/previews/item_preview.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

// Paints the shape that gEditedShapeDef points to and registers the window classes of the preview
// and the shape editor. The definition is read anew at each WM_PAINT, so an edit shows once the
// window is invalidated.
constexpr int kMargin = 8;

LRESULT ShapePreviewWndProc(const MSG& message) {
    if (message.message != WM_PAINT) return DefWindowProc(message);
    const ScopedPaint dc(message.hwnd);
    const RECT client = GetClientRect(message.hwnd);
    FillRect(dc, client, GetSysColorBrush(COLOR_WINDOW));
    // With no shape being edited, only the background is painted.
    if (gEditedShapeDef) DrawShapePreview(dc, Inflated(client, -kMargin, -kMargin), *gEditedShapeDef);
    return 0;
}

} // namespace

bool RegisterShapeDefClasses() {
    // If this registration fails, the editor's class is not tried.
    return RegisterAppClass({.name = kShapePreviewClass,
                             .proc = ShapePreviewWndProc,
                             .style = CS_HREDRAW | CS_VREDRAW,
                             .cursor = LoadCursor(IDC_ARROW)}) &&
           RegisterShapeEditorClass();
}

} // namespace luma
