// A window's image kept inside the pixels that Qt holds for its top-level widget, so that they are not kept twice.
//
// Qt paints every top-level widget into a backing store of its own size and shows that. Where nothing that Qt paints
// lies over a window's image, the image can be a view of the store's pixels: what our code draws is then already
// where Qt would copy it, and the paint event has nothing left to do. The image leaves the store, taking its pixels
// along, before anything could overwrite them there: a widget that comes to lie over it, a move or hiding of the
// window, or a new size of the top-level widget, after which Qt makes a new store. Qt is told not to move a widget's
// pixels about the store itself (QT_NO_FAST_MOVE), so that a move leaves them where they were until it repaints.
//
// The children in a window's client area, Qt's controls or windows of ours, may lie over such an image: the window
// keeps what lies beneath each of them apart, as the store holds the child there, and the paint event puts it beneath
// the child before Qt paints the child over it, which a control's rounded corners show. Where the children move or go,
// the image leaves the store with what lay beneath them, and enters it again at its next paint.
#include "platform/graphics/surface.h"
#include "platform/windows/core/window_record.h"
#include "platform/windows/metrics.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWindow>

#include <cstring>

namespace platform::win {
namespace {

/// The windows whose images are views of a store.
std::vector<HWND> gInStore;

/// What Qt paints the top-level widget into, if it is an image whose pixels can be a window's image as they are.
const QImage* StoreOf(const QWidget* top) {
    QBackingStore* store = top && top->isWindow() ? top->backingStore() : nullptr;
    // Until its first resize a store has no pixels, and on a scaled display Qt would read through the missing ones.
    if (!store || store->size().isEmpty()) return nullptr;
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    // An opaque window's pixels are the same in either format: Qt asks for the one with alpha to paint it faster.
    const auto* image = static_cast<const QImage*>(device);
    const bool opaque = !top->testAttribute(Qt::WA_TranslucentBackground) && top->windowHandle() &&
                        !top->windowHandle()->format().hasAlpha();
    return image->format() == QImage::Format_RGB32 || (image->format() == QImage::Format_ARGB32_Premultiplied && opaque)
               ? image
               : nullptr;
}

/// The image that the painter paints into, if it paints into one.
const QImage* TargetOf(QPainter& painter) {
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

uchar* PixelAt(const QImage& store, QPoint at) {
    // The store's pixels are written through the view; asking for them writable would make Qt copy a shared image.
    return const_cast<uchar*>(store.constBits()) + at.y() * store.bytesPerLine() + at.x() * qsizetype(sizeof(QRgb));
}

void CopyRows(const QImage& from, QImage& to) {
    const auto bytes = std::size_t(std::min(from.width(), to.width())) * sizeof(QRgb);
    for (int row = 0; row < std::min(from.height(), to.height()); ++row)
        std::memcpy(to.scanLine(row), from.constScanLine(row), bytes);
}

/// A widget that paints nothing itself, only its children: the body of one of our windows.
bool IsBody(const QWidget& widget) {
    const WindowRef window = WindowOfWidget(&widget);
    return window && window->body == &widget;
}

/// Whether Qt paints the widget, or one of its children, within `box` of the top-level widget.
bool PaintsWithin(const QObject& object, const QWidget& top, const QRect& box) {
    if (!object.isWidgetType()) return false;
    const auto& widget = static_cast<const QWidget&>(object);
    if (widget.isWindow() || !widget.isVisible()) return false;
    if (!IsBody(widget)) return QRect(widget.mapTo(&top, QPoint()), widget.size()).intersects(box);
    return std::ranges::any_of(widget.children(), [&](const QObject* child) { return PaintsWithin(*child, top, box); });
}

using Controls = std::vector<QRect>;

/// Whether a widget that Qt paints after the canvas, and so over it, lies within `box`: one of the canvas's
/// descendants, or one that comes after it or after one of its ancestors among their siblings. From the widgets
/// painted before it Qt leaves out what an opaque widget covers. The children in the window's client area, controls
/// or windows of ours, may lie there, as the image keeps what lies beneath them apart: gives where they do, measured
/// like `box`, or null where something else does.
std::optional<Controls> PaintedOver(const Window& window, const QRect& box) {
    const QWidget& canvas = *window.canvas;
    const QWidget& top = *canvas.window();
    const auto over = [&](const QObject* object) { return PaintsWithin(*object, top, box); };
    Controls controls;
    for (const QObject* child : canvas.children()) {
        if (child != window.body) {
            if (over(child)) return std::nullopt;
            continue;
        }
        const QRect client(window.body->mapTo(&top, QPoint()), window.body->size());
        for (const QObject* object : child->children()) {
            if (!object->isWidgetType()) continue;
            const auto& widget = static_cast<const QWidget&>(*object);
            const QRect place = QRect(widget.mapTo(&top, QPoint()), widget.size()) & client & box;
            if (!widget.isWindow() && widget.isVisible() && !place.isEmpty()) controls.push_back(place);
        }
    }
    for (const QWidget* below = &canvas; below != &top; below = below->parentWidget()) {
        const QObjectList& siblings = below->parentWidget()->children();
        if (std::any_of(siblings.begin() + siblings.indexOf(below) + 1, siblings.end(), over)) return std::nullopt;
    }
    return controls;
}

/// The window's image where it would lie in the store, in logical pixels of the top-level widget.
QRect BoxInTop(const Window& window) {
    return window.imageBox.translated(window.canvas->mapTo(window.canvas->window(), QPoint()));
}

/// The part of the widget that Qt shows, within each of its ancestors, in the top-level widget's logical pixels.
QRect ShownPart(const QWidget& widget) {
    const QWidget& top = *widget.window();
    QRect shown(widget.mapTo(&top, QPoint()), widget.size());
    for (const QWidget* below = &widget; below != &top; below = below->parentWidget()) {
        const QWidget& above = *below->parentWidget();
        shown &= QRect(above.mapTo(&top, QPoint()), above.size());
    }
    return shown;
}

/// Whether Qt shows an image of the window that covers `box` where it lies, and paints nothing over it there but
/// controls in its client area: gives where they lie, measured from the window's corner.
std::optional<Controls> ShowsAlone(const Window& window, const QRect& box) {
    const QWidget* canvas = window.canvas;
    // Qt paints no widget beneath an opaque one where it lies.
    if (!canvas || canvas != window.widget || !canvas->testAttribute(Qt::WA_OpaquePaintEvent) || !canvas->isVisible() ||
        box.isEmpty() || !canvas->mask().isEmpty())
        return std::nullopt;
    const QPoint corner = canvas->mapTo(canvas->window(), QPoint());
    const QRect inTop = box.translated(corner);
    if (!ShownPart(*canvas).contains(inTop)) return std::nullopt;
    std::optional<Controls> controls = PaintedOver(window, inTop);
    if (controls)
        for (QRect& control : *controls) control.translate(-corner);
    return controls;
}

/// Whether an image of the window of that size may be a view of its top-level widget's store as things are now, and
/// where the controls over it lie.
std::optional<Controls> MayShare(const Window& window, QSize imageSize) {
    std::optional<Controls> controls = ShowsAlone(window, window.imageBox);
    if (!controls) return std::nullopt;
    const QWidget* top = window.canvas->window();
    const QImage* store = StoreOf(top);
    const QRect box = BoxInTop(window);
    const bool fits = store && store->size() == top->size() * DisplayScale() &&
                      store->rect().contains(QRect(box.topLeft() * DisplayScale(), imageSize)) &&
                      imageSize == box.size() * DisplayScale();
    return fits ? controls : std::nullopt;
}

std::optional<Controls> MayShare(const Window& window) {
    return MayShare(window, window.image.size());
}

/// Where in the window's image a box measured from the window's corner lies, in the image's pixels.
QRect InImage(const Window& window, const QRect& box) {
    return {(box.topLeft() - window.imageBox.topLeft()) * DisplayScale(), box.size() * DisplayScale()};
}

/// Copies `part` of `from` into `to` with its corner at `at`, as far as both reach.
void CopyPart(const QImage& from, const QRect& part, QImage& to, QPoint at) {
    const QPoint shift = part.topLeft() - at;
    const QRect target = QRect(at, part.size()) & to.rect() & from.rect().translated(-shift);
    const auto bytes = std::size_t(std::max(0, target.width())) * sizeof(QRgb);
    for (int row = target.top(); row <= target.bottom(); ++row)
        std::memcpy(PixelAt(to, {target.left(), row}), PixelAt(from, QPoint(target.left(), row) + shift), bytes);
}

/// Puts back into the image what the controls over it hide, which the store does not keep.
void PlaceBeneath(const Window& window, const std::vector<Window::Beneath>& beneath, QImage& image) {
    for (const Window::Beneath& part : beneath)
        CopyPart(part.pixels, part.pixels.rect(), image, InImage(window, part.box).topLeft());
}

/// Makes the image a view of the store where the window lies, which then holds its only pixels but those that the
/// controls over it hide, which are taken from `pixels`.
void Enter(Window& window, const QImage& store, QImage view, const Controls& controls, const QImage& pixels) {
    window.beneath.clear();
    for (const QRect& control : controls) window.beneath.push_back({control, pixels.copy(InImage(window, control))});
    // Contexts must find the pixels beneath the controls where they now lie.
    if (!controls.empty()) NoteLayoutChange();
    window.image = std::move(view);
    window.inStore = {window.canvas->window(), store.constBits(), store.size(), BoxInTop(window).topLeft(),
                      window.image.constBits()};
    gInStore.push_back(window.handle);
}

QImage ViewOf(const QImage& store, const Window& window, QSize size) {
    return {PixelAt(store, BoxInTop(window).topLeft() * DisplayScale()), size.width(), size.height(),
            store.bytesPerLine(), QImage::Format_RGB32};
}

enum class Held {
    InStore, ///< The view still shows the pixels of the store it was made on.
    OwnCopy, ///< The view was written through a copy of it, and so holds pixels of its own.
    Lost     ///< The store is gone, and its pixels with it.
};

Held WhereHeld(const Window& window) {
    const Window::InStore& place = *window.inStore;
    if (window.image.constBits() != place.first) return Held::OwnCopy;
    const QImage* store = StoreOf(place.top);
    return store && store->constBits() == place.store && store->size() == place.storeSize ? Held::InStore : Held::Lost;
}

/// Takes the image out of the store unless it may stay there.
void Check(Window& window) {
    if (!window.inStore) return;
    const bool unmoved = window.canvas && window.canvas->window() == window.inStore->top &&
                         BoxInTop(window).topLeft() == window.inStore->corner;
    const auto boxOf = [](const Window::Beneath& part) { return part.box; };
    const std::optional<Controls> controls = unmoved ? MayShare(window) : std::nullopt;
    if (!controls || WhereHeld(window) != Held::InStore ||
        !std::ranges::equal(*controls, window.beneath, {}, {}, boxOf))
        LeaveStore(window);
}

} // namespace

void LeaveStore(Window& window, bool keepPixels) {
    if (!window.inStore) return;
    const Held held = WhereHeld(window);
    window.inStore.reset();
    std::erase(gInStore, window.handle);
    const std::vector<Window::Beneath> beneath = std::exchange(window.beneath, {});
    if (!beneath.empty()) NoteLayoutChange();
    if (held == Held::OwnCopy) return PlaceBeneath(window, beneath, window.image);
    if (window.dying || !keepPixels) {
        window.image = {};
        window.imageBox = {};
        return;
    }
    QImage own = NewImage(window.image.size());
    if (held == Held::InStore && !own.isNull()) {
        CopyRows(window.image, own);
        PlaceBeneath(window, beneath, own);
    } else {
        own.fill(SystemColor(COLOR_BTNFACE));
        AskFor(window, window.imageBox);
    }
    if (own.isNull()) window.imageBox = {};
    window.image = std::move(own);
}

bool ShowFromStore(Window& window, QPainter& painter) {
    Check(window);
    const QImage* target = TargetOf(painter);
    if (window.inStore) return target && target->constBits() == window.inStore->store;
    const QImage* store = StoreOf(window.canvas->window());
    if (!target || !store || target->constBits() != store->constBits()) return false;
    const std::optional<Controls> controls = MayShare(window);
    if (!controls) return false;
    QImage view = ViewOf(*store, window, window.image.size());
    // The store keeps what Qt last painted of the controls, which it does not paint again unless asked.
    QRegion shown(view.rect());
    for (const QRect& control : *controls) shown -= InImage(window, control);
    for (const QRect& part : shown) CopyPart(window.image, part, view, part.topLeft());
    QImage own = std::move(window.image);
    Enter(window, *store, std::move(view), *controls, own);
    return true;
}

bool MakeInStore(Window& window) {
    const QSize size = window.imageBox.size() * DisplayScale();
    if (window.inStore || !window.canvas) return false;
    // Qt gives a shown top-level window's store its pixels when it first paints, all of them; a window drawn on before
    // then gets them now, so that it is made in them rather than in pixels of its own that Qt's first paint would copy.
    // On a scaled display Qt makes its picture of those pixels, at the display's scale, as a paint begins: a paint of
    // nothing makes it now.
    const QWidget* top = window.canvas->window();
    QBackingStore* qtStore = top->isVisible() ? top->backingStore() : nullptr;
    if (qtStore && qtStore->size().isEmpty()) {
        qtStore->resize(top->size());
        if (DisplayScale() != 1) {
            qtStore->beginPaint({});
            qtStore->endPaint();
        }
    }
    // Made in the middle of a drawing call, the image must be one part, as the context found it.
    const std::optional<Controls> controls = MayShare(window, size);
    if (!controls || !controls->empty()) return false;
    const QImage& store = *StoreOf(window.canvas->window());
    Enter(window, store, ViewOf(store, window, size), {}, {});
    return true;
}

bool CouldShare(const Window& window, const QRect& box) {
    return ShowsAlone(window, box).has_value();
}

void CheckStores() {
    for (const HWND handle : std::vector(gInStore)) {
        if (const WindowRef window = Find(handle))
            Check(*window);
        else
            std::erase(gInStore, handle);
    }
}

bool AnyInStore() {
    return !gInStore.empty();
}

} // namespace platform::win
