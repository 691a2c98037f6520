// Shows the library's controls. Given a file name, it saves a picture of them and ends.
#include "controls_gallery.h"
#include "picture_file.h"
#include "platform/base/rect.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/guards.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"

using namespace platform;

namespace {

/// Copies the windows inside `parent` back to front, each before its own children and only where its parent's client
/// area shows it, as the screen does. `seen` is that area of `parent`, in the dialog's client coordinates.
void CopyChildren(HDC picture, HWND dialog, HWND parent, const RECT& seen) {
    const std::vector<HWND> children = ChildWindows(parent);
    for (auto control = children.rbegin(); control != children.rend(); ++control) {
        const RECT box = ScreenToClient(dialog, GetWindowRect(*control));
        const RECT part = IntersectRect(box, seen);
        const ScopedDC shown(*control, GetWindowDC(*control));
        BitBlt(picture, part.left, part.top, part.Width(), part.Height(), shown, part.left - box.left,
               part.top - box.top, SRCCOPY);
        const RECT inside = ScreenToClient(dialog, ClientToScreen(*control, GetClientRect(*control)));
        CopyChildren(picture, dialog, *control, IntersectRect(inside, seen));
    }
}

bool SavePicture(HWND dialog, const char* path) {
    UpdateWindow(dialog);
    const SIZE size = GetClientRect(dialog).Size();
    const MemoryDC picture(ScopedDC(dialog), size.cx, size.cy);
    FillRect(picture, GetClientRect(dialog), GetSysColorBrush(COLOR_BTNFACE));
    CopyChildren(picture, dialog, dialog, GetClientRect(dialog));
    return SaveAsBmp(picture.Bitmap(), path);
}

LRESULT GalleryProc(const MSG& message) {
    if (message.message == WM_INITDIALOG) gallery::Initialise(message.hwnd);
    if (message.message != WM_COMMAND) return message.message == WM_INITDIALOG;
    const int id = CommandIdOf(message);
    if (id == gallery::kPath) SetWindowText(message.hwnd, GetDlgItemText(message.hwnd, id));
    if (id == IDOK || id == IDCANCEL) EndDialog(message.hwnd, id);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!INITLIBRARY(4, 2)) return 1;
    const HWND owner = gallery::CreateOwner();
    const bool done = argc > 1 ? SavePicture(CreateDialog(gallery::Layout(), owner, GalleryProc), argv[1])
                               : DialogBox(gallery::Layout(), owner, GalleryProc) > 0;
    DestroyWindow(owner);
    EXITLIBRARY(0, 0);
    return done ? 0 : 1;
}
