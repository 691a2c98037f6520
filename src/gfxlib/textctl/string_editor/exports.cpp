// The string editor behind its handle.
#include "gfxlib/textctl/string_editor/string_editor.h"
#include "platform/base/handle_table.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

using EditorHandle = Handle<struct StringEditorTag>;
/// Shared, because a client may delete its editor from inside a notification.
using SharedEditor = std::shared_ptr<StringEditor>;

HandleTable<EditorHandle, SharedEditor> gEditors;

template <class Action> auto WithEditor(QorStringEditor handle, Action action) {
    const SharedEditor* found = gEditors.Find(EditorHandle(handle));
    using Result = decltype(action(**found));
    return found ? Guarded([&, editor = *found] { return action(*editor); }) : Result();
}

} // namespace

QorStringEditor CREATETS(QorWindow window, QorDC dc, unsigned id) {
    if (!IsWindow(window) || !IsValidDC(dc)) return 0;
    return Guarded([&] {
        return gEditors.Add(std::make_unique<SharedEditor>(std::make_shared<StringEditor>(window, dc, id))).value;
    });
}

QorBool DELETETS(QorStringEditor handle) {
    return WithEditor(handle, [&](StringEditor& editor) {
        gEditors.Remove(EditorHandle(handle));
        editor.Close();
        return true;
    });
}

QorBool SETTSCONTENTS(QorStringEditor handle, int x, int y, const char* text, int length) {
    if (length < 0 || (!text && length > 0)) return false;
    return WithEditor(handle, [&](StringEditor& editor) { return editor.SetText(AnsiView(text, length), {x, y}); });
}

int GETTSCONTENTS(QorStringEditor handle, char* buffer, int count) {
    if (!buffer || count <= 0) return 0;
    return WithEditor(handle, [&](StringEditor& editor) { return int(editor.Text().copy(buffer, count)); });
}

QorBool SETTSFORMAT(QorStringEditor handle, QorDC measuring, QorFont drawingFont, QorFont measuringFont) {
    return WithEditor(handle, [&](StringEditor& editor) {
        editor.SetFormat(measuring, drawingFont, measuringFont);
        return true;
    });
}

int SETTSPOSITION(QorStringEditor handle, int offset) {
    return WithEditor(handle, [&](StringEditor& editor) {
        const int previous = editor.Caret();
        editor.MoveCaret(offset, false);
        return previous;
    });
}

uint32_t GETTSPOSITION(QorStringEditor handle) {
    return WithEditor(handle, [](StringEditor& editor) { return MAKELONG(editor.Caret(), editor.Anchor()); });
}

QorBool GETTSEDITBOUNDS(QorStringEditor handle, QorRect* bounds) {
    return bounds && WithEditor(handle, [&](StringEditor& editor) {
               *bounds = Narrow(editor.EditBounds());
               return true;
           });
}

intptr_t TSMESSAGE(QorStringEditor handle, unsigned message, intptr_t wParam, intptr_t lParam) {
    return WithEditor(handle, [&](StringEditor& editor) {
        return editor.Handle({editor.Window(), message, wParam, lParam, 0, {}});
    });
}
