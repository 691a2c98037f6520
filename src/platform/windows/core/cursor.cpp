// Cursors and icons, and the cursor that is showing.
#include "platform/graphics/surface.h"
#include "platform/windows/core/window_record.h"
#include "platform/windows/input.h"

#include <QFile>
#include <QIcon>

#include <charconv>
#include <optional>
#include <string_view>

namespace platform {
using namespace win;

namespace {

// Loads cursors and icons once per key and puts the current cursor on the top-level windows. A
// load looks its key up in a table; only a new key has its item made, from a stock shape or from
// artwork, and takes the next handle. ProposeCursor merely records a cursor, and ShowPendingCursor
// later hands it to the widgets, so that several proposals in a row cost one change.
constexpr Qt::CursorShape kStockShapes[] = {Qt::ArrowCursor,     Qt::IBeamCursor,     Qt::WaitCursor,
                                            Qt::CrossCursor,     Qt::UpArrowCursor,   Qt::SizeAllCursor,
                                            Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                            Qt::SizeVerCursor,   Qt::ForbiddenCursor};
constexpr int kIconScales[] = {1, 2, 4};

/// Things loaded once and kept; a handle is the place in the list, counted from 1.
template <class HandleType, class T> class SharedTable {
public:
    // The item stays under its key even if its file could not be read, so a later load returns the
    // same handle and does not try again.
    template <class Make> HandleType Load(const std::string& key, Make make) {
        InitWindowSystem();
        HandleType& handle = m_handles[key];
        if (!handle) {
            m_items.push_back(make());
            handle = HandleType(WORD(m_items.size()));
        }
        return handle;
    }

    // Handle 1 names m_items[0]. A null handle or one past the end gives a default T: Qt's arrow
    // for a cursor, an empty picture for an icon.
    T Get(HandleType handle) const {
        return handle && handle.value <= m_items.size() ? m_items[handle.value - 1] : T();
    }

private:
    std::map<std::string, HandleType> m_handles;
    std::vector<T> m_items;
};

// Neither table is ever freed, so no Qt cursor or icon is destroyed while the program's statics
// are torn down.
auto& gCursors = *new SharedTable<HCURSOR, QCursor>;
auto& gIcons = *new SharedTable<HICON, QIcon>;
HCURSOR gCursor;
bool gCursorPending = false;

QByteArray ReadArtwork(const std::string& path) {
    QFile file(ToQt(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPixmap Rendered(const std::string& path, const QByteArray& artwork, int scale) {
    const ByteView drawing(reinterpret_cast<const BYTE*>(artwork.data()), std::size_t(artwork.size()));
    const QImage drawn = ArtworkDrawnAhead(path, drawing, scale);
    return QPixmap::fromImage(drawn.isNull() ? DecodeArtwork(drawing, scale) : drawn);
}

/// Reads a run of digits at `at`, and 0 for a number too large; null where there is no digit.
std::optional<int> ReadNumber(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == start) return std::nullopt;
    int value = 0;
    if (std::from_chars(text.data() + start, text.data() + at, value).ec != std::errc()) value = 0;
    return value;
}

/// The hot spot that the artwork names as data-hotspot="X Y" (or "X,Y"), else the corner. Parsed by hand, as a
/// regular expression would bring its engine's code into every start.
QPoint Hotspot(std::string_view artwork) {
    constexpr std::string_view kAttribute = "data-hotspot=\"";
    // Goes on to the next occurrence where one is malformed. From data-hotspot="12, 7" it reads
    // 12, skips the comma and space, reads 7 and finds the closing quote: (12, 7). With "12.5 7"
    // no separator follows the 12, so that occurrence is passed over.
    for (std::size_t found = artwork.find(kAttribute); found != std::string_view::npos;
         found = artwork.find(kAttribute, found + 1)) {
        std::size_t at = found + kAttribute.size();
        const std::optional<int> x = ReadNumber(artwork, at);
        const std::size_t gap = at;
        while (at < artwork.size() && (artwork[at] == ' ' || artwork[at] == ',')) ++at;
        if (!x || at == gap) continue;
        const std::optional<int> y = ReadNumber(artwork, at);
        if (y && at < artwork.size() && artwork[at] == '"') return {*x, *y};
    }
    return {};
}

QCursor ReadCursor(const std::string& path) {
    const QByteArray artwork = ReadArtwork(path);
    const QPoint hotspot = Hotspot({artwork.constData(), std::size_t(artwork.size())});
    return QCursor(Rendered(path, artwork, DisplayScale()), hotspot.x(), hotspot.y());
}

QIcon ReadIcon(const std::string& path) {
    const QByteArray artwork = ReadArtwork(path);
    QIcon icon;
    for (const int scale : kIconScales) {
        QPixmap picture = Rendered(path, artwork, scale);
        // At a ratio of 1 each picture counts by its real pixels, so the icon offers three
        // different sizes to pick from, not one size at three densities.
        picture.setDevicePixelRatio(1);
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

QIcon win::IconOf(HICON icon) {
    return gIcons.Get(icon);
}

void win::ProposeCursor(HCURSOR cursor) {
    gCursor = cursor;
    gCursorPending = true;
}

// There is one cursor for all windows; children inherit it, except for Qt's text fields.
void win::ShowPendingCursor() {
    // Clears the mark as it reads it, so calls without a new proposal in between do nothing.
    if (!std::exchange(gCursorPending, false)) return;
    const QCursor cursor = gCursors.Get(gCursor);
    for (const HWND top : ChildWindows({}))
        if (QWidget* widget = Find(top)->widget; widget->cursor() != cursor) widget->setCursor(cursor);
}

HCURSOR LoadCursor(StockCursor cursor) {
    // The value serves as key and as index, so kStockShapes must keep the order of StockCursor: 2
    // gives the key "2" and Qt::WaitCursor.
    return gCursors.Load(std::to_string(int(cursor)), [&] { return QCursor(kStockShapes[int(cursor)]); });
}

HCURSOR LoadCursor(HMODULE module, const ResourceName& name) {
    const auto path = FindResource(module, ResourceType::Cursor, name);
    // The key is the path found, so names that lead to the same file share one handle; a resource
    // that is not found gives a null handle.
    return path ? gCursors.Load(*path, [&] { return ReadCursor(*path); }) : HCURSOR{};
}

HICON LoadIcon(HMODULE module, const ResourceName& name) {
    const auto path = FindResource(module, ResourceType::Icon, name);
    return path ? gIcons.Load(*path, [&] { return ReadIcon(*path); }) : HICON{};
}

HCURSOR SetCursor(HCURSOR cursor) {
    // Read before the proposal replaces it. Where no cursor was set this is the arrow's handle, so
    // the caller can always pass the result back to SetCursor.
    const HCURSOR old = GetCursor();
    ProposeCursor(cursor);
    ShowPendingCursor();
    return old;
}

HCURSOR GetCursor() {
    return gCursor ? gCursor : LoadCursor(IDC_ARROW);
}

} // namespace platform
