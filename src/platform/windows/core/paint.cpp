// Each window's retained image, the contexts that draw on it, and its invalid region.
#include "platform/windows/paint.h"

#include "platform/base/rect.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/surface.h"
#include "platform/windows/core/events.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/scroll_bar.h"

#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>

#include <sys/mman.h>

namespace platform {
using namespace win;

namespace {

constexpr int kLargestImage = 8192;

unsigned gLayoutVersion = 1;
bool gPaintWanted = false;

bool IsDrawable(const Window& window) {
    for (const Window* above = &window; above; above = above->parent)
        if (!above->Has(WS_VISIBLE) || above->redrawOff) return false;
    return true;
}

bool NeedsPaint(const Window& window) {
    return window.canvas && (window.frameInvalid || !window.invalid.isEmpty());
}

QRect ClientBox(const Window& window) {
    return {0, 0, window.client.Width(), window.client.Height()};
}

QPoint CanvasOffset(const Window& window) {
    return window.canvas->mapTo(window.widget, QPoint());
}

void ShowLater(Window& window, const QRect& area) {
    window.canvas->update(area.translated(-CanvasOffset(window)));
}

/// Whether the window is shown if its parent is, whether or not it draws.
bool ShowsItself(const Window& window) {
    return window.Has(WS_VISIBLE) &&
           !(window.laidOut && window.parent && window.widget && !window.widget->isVisibleTo(window.parent->widget));
}

} // namespace

/// The allocator would keep a block as large as a window's image for later, and such an image is seldom replaced.
QImage win::NewImage(QSize size) {
    struct Mapping {
        void* pixels;
        std::size_t bytes;
    };
    const auto bytes = std::size_t(size.width()) * std::size_t(size.height()) * sizeof(QRgb);
    void* pixels =
        bytes ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) : MAP_FAILED;
    if (pixels == MAP_FAILED) return {};
    const auto release = [](void* info) {
        const std::unique_ptr<Mapping> mapping(static_cast<Mapping*>(info));
        munmap(mapping->pixels, mapping->bytes);
    };
    return {static_cast<uchar*>(pixels),
            size.width(),
            size.height(),
            qsizetype(size.width() * sizeof(QRgb)),
            QImage::Format_RGB32,
            release,
            new Mapping{pixels, bytes}};
}

void win::AskFor(Window& window, const QRegion& area) {
    const QRect client = ToQt(window.client);
    const QRegion inside = (area & client).translated(-client.topLeft());
    if (!inside.isEmpty()) {
        window.invalid += inside;
        window.eraseWanted = true;
        window.paintOfferedInRound = 0;
        gPaintWanted = true;
    }
    if (!(area - client).isEmpty()) window.frameInvalid = gPaintWanted = true;
}

namespace {

/// Gives the image the part of the window that shows. A box that still holds what shows is kept unless it is more
/// than twice as large, so that a child moving about its parent does not make it start again, or unless the smaller
/// box would let the image lie in the pixels that Qt keeps for the top-level window.
void FitImage(Window& window, QRect box) {
    box &= QRect(0, 0, kLargestImage, kLargestImage);
    const QRect old = window.imageBox;
    if (window.image.isNull()) {
        // Until something needs its pixels the window shows the button face, and what moves into view is asked for
        // as with an image.
        if (!box.isEmpty() && box != old && std::exchange(window.everFitted, true)) AskFor(window, QRegion(box) - old);
        window.imageBox = box;
        return;
    }
    const bool held = old.contains(box);
    const bool keep = held && 2 * qint64(box.width()) * box.height() >= qint64(old.width()) * old.height() &&
                      (box == old || window.inStore || !CouldShare(window, box));
    if (box.isEmpty() ? old.isEmpty() : keep) return;
    LeaveStore(window, !box.isEmpty());
    const int scale = DisplayScale();
    QImage fitted;
    if (!box.isEmpty()) {
        fitted = NewImage(box.size() * scale);
        if (fitted.isNull()) box = {};
    }
    if (!fitted.isNull()) {
        fitted.fill(SystemColor(COLOR_BTNFACE));
        if (!window.image.isNull()) QPainter(&fitted).drawImage((old.topLeft() - box.topLeft()) * scale, window.image);
        if (std::exchange(window.everFitted, true)) AskFor(window, QRegion(box) - old);
    }
    window.image = std::move(fitted);
    window.imageBox = box;
}

/// The widgets that Qt paints in a window's frame: its menu bar and scroll bars.
std::array<QWidget*, 3> FrameWidgets(const Window& window) {
    return {window.menuBar, window.scrollBars[SB_HORZ], window.scrollBars[SB_VERT]};
}

/// What the window's image may have to hold, measured from its corner. A frame of our own with a caption is painted
/// over the image, and Qt paints the frame's widgets, so that such an image holds only the client area.
QRect HeldPart(const Window& window) {
    const QRect whole(QPoint(), ToQt(window.rect).size());
    return HasOwnCaption(window) ? ToQt(window.client) & whole : whole;
}

/// Walks a tree front to back. `corner` and `within` are in the top-level window's coordinates, and so is `covered`:
/// what the windows of our own classes already met hide of those behind them. A window keeps what lies beyond its
/// parent, which a picture of the window alone still shows.
void FitTree(Window& window, QPoint corner, const QRect& within, QRegion& covered, bool shown) {
    shown = shown && ShowsItself(window);
    const QRect place(corner, ToQt(window.rect).size());
    const QRect inside = ToQt(window.client).translated(corner) & place & within;
    for (const HWND handle : window.children) {
        Window& child = *Find(handle);
        FitTree(child, corner + ToQt(window.client.TopLeft() + child.rect.TopLeft()), inside, covered, shown);
    }
    if (!window.canvas) return;
    if (!shown) return FitImage(window, {});
    const QRect drawn = HeldPart(window).translated(corner);
    FitImage(window, (QRegion(drawn) - covered).boundingRect().translated(-corner));
    if (window.widget->mask().isEmpty()) covered += place & within;
}

unsigned gFittedVersion = 0;

/// Each image covers the part of its window that shows, as windows have moved, appeared or gone.
void FitImages() {
    if (std::exchange(gFittedVersion, gLayoutVersion) == gLayoutVersion) return;
    for (const HWND handle : ChildWindows({})) {
        Window& top = *Find(handle);
        QRegion covered;
        FitTree(top, QPoint(), QRect(QPoint(), ToQt(top.rect).size()), covered, true);
    }
    CheckStores();
}

/// A window's image is made when something first draws on the window or reads it, so that a window that is covered
/// or moved before it is painted never gets one of the wrong size, and one that can lie in the pixels that Qt keeps
/// for its top-level window is made there, without pages of its own to fill and copy.
void MakeImage(Window& window) {
    if (window.imageBox.isEmpty()) return;
    if (!MakeInStore(window)) window.image = NewImage(window.imageBox.size() * DisplayScale());
    if (window.image.isNull()) window.imageBox = {};
    window.image.fill(SystemColor(COLOR_BTNFACE));
}

QImage& FittedImage(Window& window) {
    FitImages();
    if (window.image.isNull()) MakeImage(window);
    return window.image;
}

enum class Reach { Client, Whole, WithChildren, Screen };

/// Has Qt paint the widget, as it does on the screen, into the image at `offset`, which is in logical pixels.
void Render(QWidget& widget, QImage& image, QPoint offset) {
    image.setDevicePixelRatio(DisplayScale());
    widget.render(&image, offset);
    image.setDevicePixelRatio(1);
}

/// Qt paints a frame's menu bar and scroll bars, which the image then lacks: copies them in.
void CopyFrameWidgets(Window& window) {
    for (QWidget* part : FrameWidgets(window))
        if (part && !part->isHidden())
            Render(*part, window.image, part->mapTo(window.widget, QPoint()) - window.imageBox.topLeft());
}

/// A standard control, which Qt paints, as it is now, over its whole window rectangle.
void Photograph(const Window& window, QImage& picture) {
    picture.fill(SystemColor(COLOR_BTNFACE));
    if (window.widget) Render(*window.widget, picture, QPoint());
}

class WindowSurface final : public Surface {
public:
    WindowSurface(HWND window, Reach reach, std::optional<QRegion> limit = {})
        : m_window(window), m_reach(reach), m_limit(std::move(limit)) {}

    std::span<const SurfacePart> Parts() override {
        if (std::exchange(m_version, gLayoutVersion) != gLayoutVersion) Collect();
        return m_parts;
    }

    void NeedPixels(std::size_t part) override {
        const WindowRef window = Find(m_owners[part]);
        if (window && m_parts[part].image == &window->image && window->image.isNull()) MakeImage(*window);
    }

    void Touched(std::size_t part, const QRect& area) override {
        if (IsFrameWidget(part)) return;
        if (m_shown[part].contains(area) && m_shownInFrame == gShownFrames) return;
        if (std::exchange(m_shownInFrame, gShownFrames) != gShownFrames) std::ranges::fill(m_shown, QRect());
        m_shown[part] |= area;
        // The area is measured from the image's corner, which lies at the box's corner in the window.
        if (const WindowRef window = Find(m_owners[part]); window && window->canvas)
            ShowLater(*window, m_shown[part].translated(m_corners[part]));
    }

    // A context of one window reads it as the screen shows it; one across windows reads only their images.
    void BeforeRead() override {
        const WindowRef window = m_reach == Reach::Client || m_reach == Reach::Whole ? Find(m_window) : nullptr;
        if (!window || !IsDrawable(*window) || Parts().empty()) return;
        if (!window->canvas)
            Photograph(*window, m_photograph);
        else if (m_reach == Reach::Whole && HasOwnCaption(*window))
            PhotographFrameWidgets(*window);
        else if (m_reach == Reach::Whole && !FittedImage(*window).isNull())
            CopyFrameWidgets(*window);
    }

    /// Counts Qt's paint events: within one frame an area need be reported only once.
    static inline unsigned gShownFrames = 0;

private:
    void Collect() {
        m_parts.clear();
        m_owners.clear();
        m_corners.clear();
        if (m_reach == Reach::Screen) {
            for (const HWND top : ChildWindows({}))
                if (Find(top)->GetRole() == Role::Main) AddTree(*Find(top), {}, GetWindowRect(top));
        } else if (const WindowRef window = Find(m_window)) {
            const RECT area =
                m_reach == Reach::Whole ? GetWindowRect(m_window) : ClientToScreen(m_window, GetClientRect(m_window));
            if (m_reach == Reach::WithChildren)
                AddTree(*window, area.TopLeft(), area);
            else if (!window->canvas && IsDrawable(*window))
                AddStandardControl(*window, area);
            else
                Add(*window, area.TopLeft(), area);
            if (m_reach == Reach::Whole && window->canvas && IsDrawable(*window) && HasOwnCaption(*window))
                AddFrameWidgets(*window, area);
        }
        m_shown.assign(m_parts.size(), QRect());
    }

    /// The frame's widgets lie beyond the image of a window with a caption of our own: what is read of them is a
    /// photograph, and what is drawn on them shows nowhere, as on any window where Qt paints them.
    void AddFrameWidgets(Window& window, const RECT& area) {
        const auto widgets = FrameWidgets(window);
        for (std::size_t index = 0; index < widgets.size(); ++index) {
            const QWidget* part = widgets[index];
            if (!part || part->isHidden()) continue;
            QImage& photograph = m_frameWidgets[index];
            if (photograph.size() != part->size() * DisplayScale())
                photograph = QImage(part->size() * DisplayScale(), QImage::Format_RGB32);
            if (!photograph.isNull())
                AddImage(window, photograph, QRect(part->mapTo(window.widget, QPoint()), part->size()), area.TopLeft(),
                         area);
        }
    }

    bool IsFrameWidget(std::size_t part) const {
        return std::ranges::any_of(m_frameWidgets, [&](const QImage& image) { return m_parts[part].image == &image; });
    }

    void PhotographFrameWidgets(const Window& window) {
        const auto widgets = FrameWidgets(window);
        for (std::size_t index = 0; index < widgets.size(); ++index)
            if (QWidget* part = widgets[index]; part && !part->isHidden() && !m_frameWidgets[index].isNull()) {
                m_frameWidgets[index].fill(SystemColor(COLOR_BTNFACE));
                Render(*part, m_frameWidgets[index], QPoint());
            }
    }

    /// `origin` and `area` are in screen coordinates. The image is made only once its pixels are needed.
    void Add(Window& window, POINT origin, const RECT& area) {
        FitImages();
        if (!IsDrawable(window) || window.imageBox.isEmpty()) return;
        QRegion hidden;
        for (Window::Beneath& part : window.beneath) {
            AddImage(window, part.pixels, part.box, origin, area);
            hidden += part.box;
        }
        AddImage(window, window.image, window.imageBox, origin, area, hidden);
    }

    /// What is drawn on it is not shown, as Qt paints the control; what is read is a photograph of it.
    void AddStandardControl(Window& window, const RECT& area) {
        const QSize size = ToQt(window.rect).size().boundedTo({kLargestImage, kLargestImage}) * DisplayScale();
        if (m_photograph.size() != size) m_photograph = QImage(size, QImage::Format_RGB32);
        const QRect box(QPoint(), m_photograph.size() / DisplayScale());
        if (!m_photograph.isNull()) AddImage(window, m_photograph, box, area.TopLeft(), area);
    }

    /// `box` is the part of the window that the image covers, and `hidden` what of it another part holds, both
    /// measured from the window's corner.
    void AddImage(const Window& window, QImage& image, const QRect& box, POINT origin, const RECT& area,
                  const QRegion& hidden = {}) {
        const QPoint corner = ToQt(ScreenOrigin(window)) + box.topLeft();
        QRegion clip = QRect(ToQt(area.TopLeft()) - corner, ToQt(area).size()) & QRect(QPoint(), box.size());
        clip -= hidden.translated(-box.topLeft());
        if (m_limit) clip &= m_limit->translated(ToQt(origin) - corner);
        if (clip.isEmpty()) return;
        m_parts.push_back({&image, DisplayScale(), ToQt(origin) - corner, clip});
        m_owners.push_back(window.handle);
        m_corners.push_back(box.topLeft());
    }

    void AddTree(Window& window, POINT origin, const RECT& area) {
        Add(window, origin, area);
        const RECT inside = IntersectRect(area, Moved(window.client, ScreenOrigin(window)));
        for (const HWND child : window.children) AddTree(*Find(child), origin, inside);
    }

    HWND m_window;
    Reach m_reach;
    std::optional<QRegion> m_limit;
    unsigned m_version = 0;
    unsigned m_shownInFrame = 0;
    std::vector<SurfacePart> m_parts;
    std::vector<HWND> m_owners;
    std::vector<QPoint> m_corners; ///< Of each part's box in its window.
    std::vector<QRect> m_shown;
    QImage m_photograph;
    std::array<QImage, 3> m_frameWidgets;
};

class ImageSurface final : public Surface {
public:
    explicit ImageSurface(QImage& image)
        : m_part{&image, DisplayScale(), {}, QRect(QPoint(), image.size() / DisplayScale())} {}
    std::span<const SurfacePart> Parts() override { return {&m_part, 1}; }
    void Touched(std::size_t, const QRect&) override {}

private:
    SurfacePart m_part;
};

/// Where the window keeps a context that outlives ReleaseDC, if its class asks for one.
HDC* LastingDC(Window& window) {
    const UINT style = window.windowClass->style;
    return style & CS_OWNDC ? &window.ownDC : style & CS_CLASSDC ? &window.windowClass->sharedDC : nullptr;
}

HDC ClientDC(Window& window, std::optional<QRegion> limit) {
    auto surface = std::make_shared<WindowSurface>(window.handle, Reach::Client, std::move(limit));
    HDC* lasting = LastingDC(window);
    if (!lasting) return CreateSurfaceDC(std::move(surface));
    if (*lasting)
        SetDCSurface(*lasting, std::move(surface));
    else
        *lasting = CreateSurfaceDC(std::move(surface));
    return *lasting;
}

void Invalidate(Window& window, const QRegion& region, bool erase) {
    const QRegion inside = region & ClientBox(window);
    if (inside.isEmpty()) return;
    if (window.canvas) {
        window.invalid += inside;
        window.eraseWanted |= erase;
        window.paintOfferedInRound = 0;
        gPaintWanted = true;
    }
    if (window.Has(WS_CLIPCHILDREN)) return;
    for (const HWND handle : window.children) {
        Window& child = *Find(handle);
        Invalidate(child, inside.translated(-ToQt(child.rect.TopLeft() + child.client.TopLeft())), erase);
    }
}

HWND FindToPaint(const std::vector<HWND>& windows, const std::function<bool(Window&)>& accept) {
    for (const HWND handle : windows) {
        Window& window = *Find(handle);
        if (!window.Has(WS_VISIBLE) || window.redrawOff) continue;
        if (NeedsPaint(window)) {
            gPaintWanted = true;
            if (accept(window)) return handle;
        }
        if (const HWND child = FindToPaint(window.children, accept)) return child;
    }
    return {};
}

void PaintFrameIfInvalid(Window& window) {
    if (std::exchange(window.frameInvalid, false)) SendMessage(window.handle, WM_NCPAINT);
}

/// Returns what the target should have had from outside the image, in client coordinates.
QRegion MovePixels(Window& window, const QRect& target, QPoint by) {
    if (target.isEmpty() || FittedImage(window).isNull()) return {};
    // The pixels beneath controls lie apart from the image, which moves as one.
    if (!window.beneath.empty()) LeaveStore(window);
    const int scale = DisplayScale();
    const QRect held = window.imageBox.translated(-ToQt(window.client.TopLeft()));
    const QRect area = target & held;
    const QPoint corner = held.topLeft();
    const QImage moved = window.image.copy(QRect((area.topLeft() - by - corner) * scale, area.size() * scale));
    QPainter(&window.image).drawImage((area.topLeft() - corner) * scale, moved);
    ShowLater(window, area.translated(ToQt(window.client.TopLeft())));
    return QRegion(area) - (held & area.translated(-by)).translated(by);
}

} // namespace

void win::NoteLayoutChange() {
    ++gLayoutVersion;
    gPaintWanted = true;
}

bool win::AwaitsFirstPaint(const Window& window) {
    if (!ShowsItself(window) || window.redrawOff) return false;
    if (window.holdsComposing && window.image.isNull() && NeedsPaint(window)) return true;
    return std::ranges::any_of(window.children, [](HWND child) { return AwaitsFirstPaint(*Find(child)); });
}

void win::StopHoldingComposing(Window& window) {
    window.holdsComposing = false;
    for (const HWND child : window.children) StopHoldingComposing(*Find(child));
}

void win::InvalidateWhole(Window& window) {
    NoteLayoutChange();
    window.paintOfferedInRound = 0;
    if (window.canvas) {
        window.invalid = ClientBox(window);
        window.eraseWanted = window.frameInvalid = true;
    }
    for (const HWND child : window.children) InvalidateWhole(*Find(child));
}

void win::ShowImage(Window& window, const QRect& area) {
    ++WindowSurface::gShownFrames;
    const int scale = DisplayScale();
    QPainter painter(window.canvas);
    FitImages();
    if (!ShowFromStore(window, painter)) {
        const QRect pixels((area.topLeft() + CanvasOffset(window) - window.imageBox.topLeft()) * scale,
                           area.size() * scale);
        if (!window.image.rect().contains(pixels)) painter.fillRect(area, SystemColor(COLOR_BTNFACE));
        painter.drawImage(area, window.image, pixels);
    }
    // Qt paints the controls over what lies beneath them.
    for (const Window::Beneath& part : window.beneath)
        painter.drawImage(part.box.translated(-CanvasOffset(window)), part.pixels);
    if (HasOwnCaption(window)) PaintCaptionFrame(window, painter);
}

HWND win::NextToPaint(const std::function<bool(Window&)>& accept) {
    FitImages();
    return std::exchange(gPaintWanted, false) ? FindToPaint(ChildWindows({}), accept) : HWND{};
}

void win::SendPaint(HWND handle) {
    const WindowRef window = Find(handle);
    if (!window) return;
    PaintFrameIfInvalid(*window);
    if (window->invalid.isEmpty()) return;
    // A procedure that never calls BeginPaint would otherwise be asked for ever.
    const unsigned before = window->paintsBegun;
    SendMessage(handle, WM_PAINT);
    if (window->paintsBegun == before) window->invalid = {};
}

void win::PaintInvalid(HWND handle) {
    const WindowRef window = Find(handle);
    if (!window || !IsDrawable(*window)) return;
    if (NeedsPaint(*window)) SendPaint(handle);
    for (const HWND child : ChildWindows(handle)) PaintInvalid(child);
}

QImage win::DrawOffscreen(SIZE size, const std::function<void(HDC)>& draw) {
    QImage image(QSize(size.cx, size.cy) * DisplayScale(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(SystemColor(COLOR_WINDOW));
    const HDC dc = CreateSurfaceDC(std::make_shared<ImageSurface>(image));
    draw(dc);
    DeleteDC(dc);
    image.setDevicePixelRatio(DisplayScale());
    return image;
}

HDC GetDC(HWND handle) {
    if (!handle || handle == GetDesktopWindow())
        return CreateSurfaceDC(std::make_shared<WindowSurface>(HWND{}, Reach::Screen));
    const WindowRef window = Find(handle);
    return window ? ClientDC(*window, {}) : HDC{};
}

HDC GetDCWithChildren(HWND window) {
    return IsWindow(window) ? CreateSurfaceDC(std::make_shared<WindowSurface>(window, Reach::WithChildren)) : HDC{};
}

HDC GetWindowDC(HWND window) {
    return IsWindow(window) ? CreateSurfaceDC(std::make_shared<WindowSurface>(window, Reach::Whole)) : GetDC(window);
}

bool ReleaseDC(HWND handle, HDC dc) {
    const WindowRef window = Find(handle);
    const HDC* lasting = window ? LastingDC(*window) : nullptr;
    return (lasting && *lasting == dc) || DeleteDC(dc);
}

HDC BeginPaint(HWND handle, PAINTSTRUCT& paint) {
    paint = {};
    const WindowRef window = Find(handle);
    if (!window) return {};
    ++window->paintsBegun;
    PaintFrameIfInvalid(*window);
    HideCaret(handle);
    const QRegion region = std::exchange(window->invalid, {});
    paint.rcPaint = FromQt(region.boundingRect());
    paint.hdc = ClientDC(*window, region);
    if (std::exchange(window->eraseWanted, false) && !region.isEmpty())
        paint.fErase = !SendMessage(handle, WM_ERASEBKGND, paint.hdc.value);
    return paint.hdc;
}

void EndPaint(HWND handle, const PAINTSTRUCT& paint) {
    if (const WindowRef window = Find(handle); window && LastingDC(*window)) ClientDC(*window, {});
    ReleaseDC(handle, paint.hdc);
    ShowCaret(handle);
}

void InvalidateRect(HWND handle, const RECT* rect, bool erase) {
    const WindowRef window = Find(handle);
    if (!window) return;
    const RECT area = rect ? RectBetween(rect->TopLeft(), rect->BottomRight()) : GetClientRect(handle);
    Invalidate(*window, ToQt(IntersectRect(area, GetClientRect(handle))), erase);
}

void ValidateRect(HWND handle, const RECT* rect) {
    if (const WindowRef window = Find(handle)) window->invalid -= rect ? ToQt(*rect) : ClientBox(*window);
}

std::optional<RECT> GetUpdateRect(HWND handle) {
    const WindowRef window = Find(handle);
    if (!window || window->invalid.isEmpty()) return std::nullopt;
    return FromQt(window->invalid.boundingRect());
}

void ExcludeUpdateRgn(HDC dc, HWND handle) {
    if (const WindowRef window = Find(handle)) ExcludeClipRegion(dc, window->invalid);
}

void UpdateWindow(HWND handle) {
    PaintInvalid(handle);
    if (const WindowRef window = Find(handle); window && IsDrawable(*window)) FlushToScreen(window->Top());
}

void ScrollWindow(HWND handle, int dx, int dy, const RECT* rect, const RECT* clip) {
    const WindowRef window = Find(handle);
    if (!window || (dx == 0 && dy == 0)) return;
    const QPoint by(dx, dy);
    const QRect limit = clip ? ToQt(*clip) & ClientBox(*window) : ClientBox(*window);
    const QRect source = rect ? ToQt(*rect) & limit : limit;
    const QRect target = source.translated(by) & limit;

    HideCaret(handle);
    const QRegion unheld = MovePixels(*window, target, by);
    const QRegion stale = (window->invalid & source).translated(by) & target;
    window->invalid -= target;
    Invalidate(*window, stale + unheld + (QRegion(source) - target), true);
    ShowCaret(handle);

    if (rect) return;
    for (const HWND child : ChildWindows(handle)) {
        const RECT place = Moved(ScreenToClient(handle, GetWindowRect(child)), {dx, dy});
        MoveWindow(child, place.left, place.top, place.Width(), place.Height());
    }
}

} // namespace platform
