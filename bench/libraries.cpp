// The libraries' figures.
#include "figures.h"

#include "platform/graphics/graphics.h"
#include "qor/qorlib.h"
#include "qor/qorvbm.h"

#include <QImage>
#include <QPainter>

#include <filesystem>

namespace bench {
namespace {

using namespace platform;

// Times the graphics libraries against Qt doing the same work, and a list of symbols against one a
// tenth as long. Inputs are prepared and results released outside the clock, so that the figures
// cover the work itself. Apart from building the stars, the work is only registered here and runs
// in RunAndPrintTable, so what the lambdas use must outlive these functions.
constexpr int kSheet = 1000;
constexpr int kStars = 10000, kStarTips = 12;

void AddStretchFigures() {
    AddFigure("VBMSTRETCHBLT", [] {
        const HVBM source = VBMCREATE(2000, 1500, 1, 24, 0);
        HVBM target = 0;
        const double seconds = SecondsFor([&] {
            // Creating the target is timed as well, because QImage::scaled also has to allocate
            // its result.
            target = VBMCREATE(3000, 2250, 1, 24, 0);
            VBMSTRETCHBLT(source, target, {}, {}, {0, 0, 2000, 1500}, {0, 0, 3000, 2250}, SRCCOPY, 0, nullptr, nullptr,
                          nullptr, nullptr);
        });
        VBMDELETE(source);
        VBMDELETE(target);
        return seconds;
    });
    AddFigure("QImage::scaled", [] {
        QImage source(2000, 1500, QImage::Format_RGB888), target;
        source.fill(Qt::red);
        // The result goes to a variable outside the timed work, so that freeing it is not counted.
        return SecondsFor([&] { target = source.scaled(3000, 2250); });
    });
    Compare("VBMSTRETCHBLT", "QImage::scaled", 1);
}

using Star = std::array<QorPoint, 2 * kStarTips>;

std::vector<Star> MakeStars() {
    std::vector<Star> stars(kStars);
    for (int i = 0; i < kStars; ++i) {
        // The remainder keeps x and y between 30 and 969, so x + 28 is at most 997 and still on
        // the sheet. For i = 26, x is 30 + 962 % 940 = 52.
        const int x = 30 + i * 37 % (kSheet - 60), y = 30 + i * 91 % (kSheet - 60);
        GETSTARPOINTS(stars[i].data(), x, y, x + 28, y, kStarTips, 13);
    }
    return stars;
}

/// Both sides fill the same image, in turns: POLYFILL finds the spans, and its caller stores them. The image is
/// filled once first, so that neither side's first run takes its pages from the system.
void AddFillFigures() {
    // Static because both fills run after this function has returned, and they reach the image
    // without capturing it.
    static QImage image(kSheet, kSheet, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The stars are built once, when the lambda is made, and kept inside it.
    const auto polyFill = [stars = MakeStars()] {
        // Static, so that `store` can use it and still capture nothing. The pixels have 32 bits,
        // so rows follow each other without padding and y * kSheet finds the start of row y.
        static QRgb* const pixels = reinterpret_cast<QRgb*>(image.bits());
        const auto store = [](QorScan, int left, int right, int y) -> QorBool {
            // `right` belongs to the span, hence the + 1: with left equal to right one pixel is
            // filled.
            std::fill(pixels + y * kSheet + left, pixels + y * kSheet + right + 1, qRgb(255, 0, 0));
            return true;
        };
        const HDC dc = CREATECOMPATIBLEDC({});
        const double seconds = SecondsFor([&] {
            for (const Star& star : stars) {
                const QorPolygon polygon{star.data(), 2 * kStarTips};
                POLYFILL(dc, &polygon, 1, false, store);
            }
        });
        DELETEDC(dc);
        return seconds;
    };
    const auto painterFill = [stars = MakeStars()] {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        return SecondsFor([&] {
            std::array<QPoint, 2 * kStarTips> points;
            for (const Star& star : stars) {
                // Converting the points to Qt's type is part of the painter's time.
                std::ranges::transform(star, points.begin(), [](QorPoint point) { return QPoint(point.x, point.y); });
                painter.drawPolygon(points.data(), int(points.size()));
            }
        });
    };
    AddFiguresInTurns("POLYFILL", polyFill, "QPainter fill", painterFill);
    Compare("POLYFILL", "QPainter fill", 1);
}

/// Builds a list of rectangles and ellipses, draws it, saves it and loads it again.
double SecondsForSymbols(int count) {
    const std::string path = (std::filesystem::temp_directory_path() / "symbols.drw").string();
    const HDC dc = CREATECOMPATIBLEDC({});
    const HBITMAP sheet = CreateBitmap(kSheet, kSheet, 1, 24);
    SelectObject(dc, sheet);
    const ListContext context = CREATELC(0, count);
    SymbolList built{}, loaded{};
    const double seconds = SecondsFor([&] {
        for (int i = 0; i < count; ++i) {
            // The remainder is taken in int and lies between 0 and 969, so the cast loses nothing
            // and the box's right edge is at most 999. For i = 9999 the product is 369963, far
            // beyond 16 bits.
            const auto x = int16_t(i * 37 % (kSheet - 30)), y = int16_t(i * 91 % (kSheet - 30));
            const QorRect box{x, y, int16_t(x + 30), int16_t(y + 20)};
            APPENDSYM(&built, CREATERECTSYM(dc, context, i % 2 ? SYM_ELLIPSE : SYM_RECTANGLE, &box, 0));
        }
        EACHINORDER(DRAWSYM, built.first, dc.value);
        const QorDrawing out = OPENDRAWING(path.c_str(), QOR_OF_WRITE, 2);
        SAVELIST(out, &built);
        // Closed before the same file is opened for reading, so that the list is complete on disk.
        CLOSEDRAWING(out);
        const QorDrawing in = OPENDRAWING(path.c_str(), QOR_OF_READ, 2);
        LOADLIST(in, context, &loaded, count);
        CLOSEDRAWING(in);
    });
    // A load that stopped early would look fast, so a wrong count ends the benchmark instead of
    // giving a figure.
    if (loaded.count != count) throw std::runtime_error("the symbols did not come back");
    DELETELC(context);
    // The sheet is still selected into the dc, so the dc goes before the bitmap.
    DELETEDC(dc);
    DeleteObject(sheet);
    std::filesystem::remove(path);
    return seconds;
}

void AddSymbolFigures() {
    AddFigure("10,000 symbols", [] { return SecondsForSymbols(10000); });
    AddFigure("1,000 symbols", [] { return SecondsForSymbols(1000); });
    // Ten times the symbols may take twelve times as long, which work growing with the square of
    // the count would far exceed.
    Compare("10,000 symbols", "1,000 symbols", 12);
}

} // namespace

void AddLibraryFigures() {
    // Must precede the others, since AddFillFigures already calls the library while it builds the
    // stars.
    INITLIBRARY(4, 2);
    AddStretchFigures();
    AddFillFigures();
    AddSymbolFigures();
}

} // namespace bench
