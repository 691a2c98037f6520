// Clipboard formats as the desktop's MIME types.
#include "platform/windows/clipboard.h"

#include "platform/base/ansi.h"
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/base/std_string.h"
#include "platform/graphics/dib.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/surface.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace platform {
namespace {

// Keeps Windows clipboard formats on Qt's clipboard by giving them MIME types: TypeOf turns a
// number into a type and FormatOf turns it back. Changes need OpenClipboard first, gather in a
// pending map and reach the desktop as one OwnData object when CloseClipboard runs. Reads go
// straight to the desktop's data, so a pending change is not seen before closing. Images are
// offered to other programs as PNG and taken from them as DIBs, and text is stored as UTF-8 with
// plain line feeds.
constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr std::string_view kRichTextName = "Rich Text Format";
constexpr QLatin1StringView kTextType("text/plain");
constexpr QLatin1StringView kRichTextType("text/rtf");
constexpr QLatin1StringView kPngType("image/png");
/// CF_TEXT as it was given, where that has soft line breaks, which other programs are not shown.
constexpr QLatin1StringView kWrappedTextType("application/x-qor-wrapped-text");
// Has to be removed before "\r\n" becomes "\n", or a stray "\r" would be left in the text.
constexpr char kSoftBreak[] = "\r\r\n";
constexpr QLatin1StringView kStandardPrefix("application/x-qor-standard-");
constexpr QLatin1StringView kRegisteredPrefix("application/x-qor-named-");

using Contents = std::map<QString, QByteArray>;

struct ClipboardState {
    // A name's index plus 0xC000 is its format number, so names are only appended; removing or
    // reordering them would change numbers already handed out.
    std::vector<std::string> names;
    bool open = false;
    std::optional<Contents> pending; ///< From the first change until the clipboard is closed.
};

ClipboardState& State() {
    // Never deleted, so it stays usable while other static objects are being destroyed.
    static auto& state = *new ClipboardState;
    return state;
}

QClipboard& Desktop() {
    // The clipboard belongs to the application, which must exist first. The pointer is cached and
    // is good only as long as that application lives.
    static QClipboard* const clipboard = [] {
        EnsureApplication();
        return QGuiApplication::clipboard();
    }();
    return *clipboard;
}

QByteArray ToByteArray(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())};
}

// Borrows the array's memory: the array must outlive the view.
ByteView ViewOf(const QByteArray& bytes) {
    return {reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size())};
}

/// Empty for a number that is no format.
QString TypeOf(UINT format) {
    if (format == 0) return {};
    if (format == CF_TEXT) return kTextType;
    // CF_BITMAP shares the type of CF_DIB, so storing either one makes both available.
    if (format < kFirstRegisteredFormat)
        return kStandardPrefix + QString::number(format == CF_BITMAP ? CF_DIB : format);
    const std::string name = GetClipboardFormatName(format);
    if (name.empty()) return {};
    if (EqualsIgnoreCase(name, kRichTextName)) return kRichTextType;
    // Registered names are equal whatever their case, but MIME types are compared exactly, hence
    // the lower case. "My Data" ends as "my%20data".
    return kRegisteredPrefix + QUrl::toPercentEncoding(QString::fromStdString(AsciiLower(name)));
}

/// 0 for a type that has no format.
UINT FormatOf(const QString& type) {
    if (type == kRichTextType) return RegisterClipboardFormat(kRichTextName);
    // toUShort gives 0 for text that is no number or does not fit in 16 bits, which is also the
    // answer for "no format".
    if (type.startsWith(kStandardPrefix)) return type.mid(kStandardPrefix.size()).toUShort();
    if (!type.startsWith(kRegisteredPrefix)) return 0;
    // A name that another process put on the clipboard gets its number in this process here.
    return RegisterClipboardFormat(StdString(QUrl::fromPercentEncoding(type.mid(kRegisteredPrefix.size()).toUtf8())));
}

QSizeF SizeInInches(const MetafilePicture& picture) {
    // Indexed by mapping mode, starting at MM_TEXT. An extent of 5080 in MM_ANISOTROPIC is 5080 /
    // 2540 = 2 inches.
    constexpr double kUnitsPerInch[] = {96, 254, 2540, 100, 1000, 1440, 2540, 2540};
    constexpr double kUsualInches = 4;
    const QSizeF size(std::abs(double(picture.xExt)), std::abs(double(picture.yExt)));
    // One zero side is enough to get the usual 4 by 4 inches. Extents of -200 and -100 pass this
    // test and become 4 by 2.
    if (size.isEmpty()) return {kUsualInches, kUsualInches};
    // Negative extents give only the proportions.
    if (picture.xExt < 0) return size.scaled(kUsualInches, kUsualInches, Qt::KeepAspectRatio);
    // The clamp keeps an unknown mapping mode inside the table.
    return size / kUnitsPerInch[std::clamp(picture.mm, MM_TEXT, MM_ANISOTROPIC) - MM_TEXT];
}

QImage Render(const MetafilePicture& picture) {
    constexpr double kDpi = 192;
    constexpr double kLongestSide = 6000;
    constexpr double kInchesPerMetre = 39.37;
    const QSizeF inches = SizeInInches(picture);
    // Above 31.25 inches the resolution drops so that the longer side stays at 6000 pixels: 40
    // inches are drawn at 150 dpi.
    const double dpi = std::min(kDpi, kLongestSide / std::max(inches.width(), inches.height()));
    // A very thin picture could round to a side of 0 pixels.
    const QSize size = (inches * dpi).toSize().expandedTo({1, 1});

    const OwnedBitmap bitmap(CreateBitmap(size.width(), size.height(), 1, 32));
    const MemoryDC dc(bitmap.Get());
    PatBlt(dc, 0, 0, size.width(), size.height(), WHITENESS);
    SetSmoothing(dc, true);
    PlayMetafilePicture(dc, picture, {0, 0, size.width(), size.height()});
    QImage image = ToQImage(bitmap);
    image.setDotsPerMeterX(qRound(dpi * kInchesPerMetre));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    return image;
}

/// What this process has put on the clipboard. The PNG is made only when somebody asks for it.
class OwnData final : public QMimeData {
public:
    explicit OwnData(const Contents& contents) {
        for (const auto& [type, bytes] : contents) setData(type, bytes);
        // The empty entry only makes the PNG appear among the formats; retrieveData supplies the
        // bytes.
        if (hasFormat(TypeOf(CF_METAFILEPICT)) || hasFormat(TypeOf(CF_DIB))) setData(kPngType, {});
    }

private:
    QVariant retrieveData(const QString& type, QMetaType wanted) const override {
        if (type != kPngType) return QMimeData::retrieveData(type, wanted);
        // Drawn at the first request and then reused. If drawing yields nothing, the array stays
        // empty and the next request tries again.
        if (m_png.isEmpty()) {
            QBuffer buffer(&m_png);
            Image().save(&buffer, "PNG");
        }
        return m_png;
    }

    QImage Image() const {
        // The metafile is preferred to the DIB, which serves when there is no readable metafile.
        if (const auto picture = UnpackMetafilePicture(ViewOf(data(TypeOf(CF_METAFILEPICT))))) return Render(*picture);
        const auto bitmap = DecodeDib(ViewOf(data(TypeOf(CF_DIB))));
        return bitmap ? bitmap->image : QImage();
    }

    mutable QByteArray m_png;
};

/// The PNG beside a metafile is only its likeness, for other programs.
bool HasOutsideImage(const QMimeData& data) {
    return (data.hasImage() || data.hasFormat(kPngType)) && !data.hasFormat(TypeOf(CF_METAFILEPICT));
}

std::optional<Bytes> OutsideImageAsDib(const QMimeData& data) {
    const QImage image = data.hasImage() ? data.imageData().value<QImage>() : QImage::fromData(data.data(kPngType));
    // Sides above 32767 pixels are refused.
    if (image.isNull() || image.width() > INT16_MAX || image.height() > INT16_MAX) return std::nullopt;
    // 24 bits a pixel leave no room for transparency, so it is resolved against white beforehand.
    return EncodeDib(OnWhite(image), 24);
}

bool Put(const QString& type, const QByteArray& bytes) {
    ClipboardState& state = State();
    if (!state.open || type.isEmpty()) return false;
    if (!state.pending) {
        // Without emptying, a format is added to those that this process has put there.
        state.pending.emplace();
        // Another program's data is not carried over. The PNG is left out because OwnData adds its
        // own entry, and reading it here would draw it for nothing.
        if (const QMimeData* old = Desktop().mimeData(); OwnsClipboard())
            for (const QString& kept : old->formats())
                if (kept != kPngType) (*state.pending)[kept] = old->data(kept);
    }
    (*state.pending)[type] = bytes;
    return true;
}

} // namespace

UINT RegisterClipboardFormat(std::string_view name) {
    std::vector<std::string>& names = State().names;
    auto known =
        std::ranges::find_if(names, [name](const std::string& other) { return EqualsIgnoreCase(name, other); });
    if (known == names.end()) {
        // Numbers end at 0xFFFF, which leaves room for 16384 names. 0 means failure.
        if (name.empty() || kFirstRegisteredFormat + names.size() > UINT16_MAX) return 0;
        // Growing the vector can invalidate the iterator, so the one returned by emplace is used
        // for the index.
        known = names.emplace(known, name);
    }
    return kFirstRegisteredFormat + UINT(known - names.begin());
}

std::string GetClipboardFormatName(UINT format) {
    // Unsigned, so a number below 0xC000 wraps to a huge index and the single test below covers
    // both ends.
    const std::size_t index = format - kFirstRegisteredFormat;
    return index < State().names.size() ? State().names[index] : std::string();
}

bool OpenClipboard(HWND) {
    // The flag is this process's own: a second opening fails until the clipboard is closed, but
    // other programs are not kept out.
    return !std::exchange(State().open, true);
}

bool EmptyClipboard() {
    // Drops changes made since opening too. An empty map differs from none: closing with it clears
    // the desktop's clipboard.
    if (State().open) State().pending.emplace();
    return State().open;
}

bool CloseClipboard() {
    if (!std::exchange(State().open, false)) return false;
    // Without a pending map nothing was changed, and the desktop's contents stay as they are.
    if (const auto contents = std::exchange(State().pending, std::nullopt)) {
        // Qt takes ownership of the object; a null pointer clears the clipboard.
        Desktop().setMimeData(contents->empty() ? nullptr : new OwnData(*contents));
    }
    return true;
}

bool SetClipboardData(UINT format, ByteView bytes) {
    if (format != CF_TEXT) return Put(TypeOf(format), ToByteArray(bytes));
    const AnsiString text = TextOf<AnsiString>(bytes);
    QByteArray flowing = QByteArray::fromStdString(ToUtf8(text));
    // GetClipboardData returns this copy byte for byte, so its terminating zero is added here.
    if (flowing.contains(kSoftBreak)) Put(kWrappedTextType, ToByteArray(BytesOf(text)).append('\0'));
    return SetClipboardText(StdString(flowing.replace(kSoftBreak, "")));
}

std::optional<Bytes> GetClipboardData(UINT format) {
    // Success also means that mimeData() is not null, on which the next line relies.
    if (!IsClipboardFormatAvailable(format)) return std::nullopt;
    const QMimeData& data = *Desktop().mimeData();
    const QString type = format == CF_TEXT ? kWrappedTextType : TypeOf(format);
    if (format == CF_TEXT && !data.hasFormat(type)) {
        // Going through "\n" first keeps an existing "\r\n" from turning into "\r\r\n", which
        // would read as a soft break.
        const AnsiString text = ToAnsi(StdString(data.text().replace("\r\n", "\n").replace("\n", "\r\n")));
        // One byte more than the text, to include the terminating zero.
        return Bytes(text.c_str(), text.c_str() + text.size() + 1);
    }
    // Available without its own type: this can only be CF_DIB or CF_BITMAP, served from another
    // program's image.
    if (!data.hasFormat(type)) return OutsideImageAsDib(data);
    const QByteArray bytes = data.data(type);
    return Bytes(bytes.begin(), bytes.end());
}

bool IsClipboardFormatAvailable(UINT format) {
    const QMimeData* data = Desktop().mimeData();
    if (!data || TypeOf(format).isEmpty()) return false;
    if (format == CF_TEXT) return data->hasText();
    return data->hasFormat(TypeOf(format)) || ((format == CF_DIB || format == CF_BITMAP) && HasOutsideImage(*data));
}

std::vector<UINT> EnumClipboardFormats() {
    std::vector<UINT> formats;
    if (const QMimeData* data = Desktop().mimeData())
        for (const QString& type : data->formats())
            if (const UINT format = FormatOf(type); format != 0 && format != CF_DIB) formats.push_back(format);
    // These are added by availability, not by type: CF_BITMAP shares a type with CF_DIB,
    // text/plain has no entry in FormatOf, and an outside image has no DIB type. Skipping CF_DIB
    // above avoids listing it twice.
    for (const UINT format : {CF_DIB, CF_BITMAP, CF_TEXT})
        if (IsClipboardFormatAvailable(format)) formats.push_back(format);
    return formats;
}

bool OwnsClipboard() {
    // Also false when there is no data, as the cast of a null pointer is null.
    return dynamic_cast<const OwnData*>(Desktop().mimeData()) != nullptr;
}

void HandOverClipboardAndExit(int exitCode) {
    if (!qGuiApp || !OwnsClipboard()) return;
    // Qt hands over while the application is being destroyed, when the PNG can no longer be drawn.
    Desktop().mimeData()->data(kPngType);
    delete qGuiApp;
    // Static objects hold fonts and widgets, which cannot be destroyed after the application.
    std::fflush(nullptr);
    // Skips the destructors of static objects, and stream flushing is not assured either, hence
    // the fflush before it.
    std::_Exit(exitCode);
}

bool SetClipboardText(std::string_view utf8) {
    return Put(kTextType, ToByteArray(BytesOf(utf8)).replace("\r\n", "\n"));
}

std::optional<std::string> GetClipboardText() {
    if (!IsClipboardFormatAvailable(CF_TEXT)) return std::nullopt;
    return StdString(Desktop().mimeData()->text());
}

std::optional<MetafilePicture> GetClipboardPicture() {
    return UnpackMetafilePicture(GetClipboardData(CF_METAFILEPICT).value_or(Bytes{}));
}

Bytes PackMetafilePicture(const MetafilePicture& picture) {
    Bytes bytes;
    ByteWriter(bytes).I32(picture.mm).I32(picture.xExt).I32(picture.yExt).Append(picture.bytes);
    return bytes;
}

std::optional<MetafilePicture> UnpackMetafilePicture(ByteView bytes) {
    ByteReader reader(bytes);
    // Reads inside braces run from left to right, matching the order in which PackMetafilePicture
    // writes.
    MetafilePicture picture{reader.I32(), reader.I32(), reader.I32()};
    const ByteView metafile = reader.Take(reader.Remaining());
    if (!reader.Ok() || !ParseMetaFile(metafile)) return std::nullopt;
    // Copied, because the view points into the caller's bytes.
    picture.bytes.assign(metafile.begin(), metafile.end());
    return picture;
}

} // namespace platform
