// Cursors and icons, and the cursor that is showing.
#include "platform/graphics/surface.h"
#include "platform/windows/core/window_record.h"
#include "platform/windows/input.h"

#include <QFile>
#include <QIcon>
#include <QRegularExpression>

namespace platform {
using namespace win;

namespace {

constexpr Qt::CursorShape kStockShapes[] = {Qt::ArrowCursor,     Qt::IBeamCursor,     Qt::WaitCursor,
                                            Qt::CrossCursor,     Qt::UpArrowCursor,   Qt::SizeAllCursor,
                                            Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                            Qt::SizeVerCursor,   Qt::ForbiddenCursor};
constexpr int kIconScales[] = {1, 2, 4};

/// Things loaded once and kept; a handle is the place in the list, counted from 1.
template <class HandleType, class T> class SharedTable {
public:
    template <class Make> HandleType Load(const std::string& key, Make make) {
        InitWindowSystem();
        HandleType& handle = m_handles[key];
        if (!handle) {
            m_items.push_back(make());
            handle = HandleType(WORD(m_items.size()));
        }
        return handle;
    }

    T Get(HandleType handle) const {
        return handle && handle.value <= m_items.size() ? m_items[handle.value - 1] : T();
    }

private:
    std::map<std::string, HandleType> m_handles;
    std::vector<T> m_items;
};

auto& gCursors = *new SharedTable<HCURSOR, QCursor>;
auto& gIcons = *new SharedTable<HICON, QIcon>;
HCURSOR gCursor;
bool gCursorPending = false;

QByteArray ReadArtwork(const std::string& path) {
    QFile file(ToQt(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPixmap Rendered(const QByteArray& artwork, int scale) {
    return QPixmap::fromImage(
        DecodeArtwork({reinterpret_cast<const BYTE*>(artwork.data()), std::size_t(artwork.size())}, scale));
}

QCursor ReadCursor(const std::string& path) {
    const QByteArray artwork = ReadArtwork(path);
    const auto hotspot = QRegularExpression(R"re(data-hotspot="(\d+)[ ,]+(\d+)")re").match(QString::fromUtf8(artwork));
    return QCursor(Rendered(artwork, DisplayScale()), hotspot.captured(1).toInt(), hotspot.captured(2).toInt());
}

QIcon ReadIcon(const std::string& path) {
    const QByteArray artwork = ReadArtwork(path);
    QIcon icon;
    for (const int scale : kIconScales) {
        QPixmap picture = Rendered(artwork, scale);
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
    if (!std::exchange(gCursorPending, false)) return;
    const QCursor cursor = gCursors.Get(gCursor);
    for (const HWND top : ChildWindows({}))
        if (QWidget* widget = Find(top)->widget; widget->cursor() != cursor) widget->setCursor(cursor);
}

HCURSOR LoadCursor(StockCursor cursor) {
    return gCursors.Load(std::to_string(int(cursor)), [&] { return QCursor(kStockShapes[int(cursor)]); });
}

HCURSOR LoadCursor(HMODULE module, const ResourceName& name) {
    const auto path = FindResource(module, ResourceType::Cursor, name);
    return path ? gCursors.Load(*path, [&] { return ReadCursor(*path); }) : HCURSOR{};
}

HICON LoadIcon(HMODULE module, const ResourceName& name) {
    const auto path = FindResource(module, ResourceType::Icon, name);
    return path ? gIcons.Load(*path, [&] { return ReadIcon(*path); }) : HICON{};
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR old = GetCursor();
    ProposeCursor(cursor);
    ShowPendingCursor();
    return old;
}

HCURSOR GetCursor() {
    return gCursor ? gCursor : LoadCursor(IDC_ARROW);
}

} // namespace platform
