// Comparing with references, and keeping the machine out of the pictures.
#include "pictures/reference.h"

#include "main/scratch.h"
#include "platform/graphics/printer.h"
#include "platform/system/profile.h"

#include <QPainter>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace test {
namespace {

namespace fs = std::filesystem;

/// Only the shipped faces, drawn as on a desktop with the usual settings, whatever this machine's own are.
void UseShippedFontsOnly() {
    const std::string config = ScratchPath("fonts.conf");
    // The stream is a temporary, closed at the end of this one long statement, so the file is
    // complete before FONTCONFIG_FILE names it. The cache folder lies in the scratch folder as
    // well, which keeps the user's own font cache out of use.
    std::ofstream(config) << R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>)" << LUMADRAFT_FONT_FOLDER
                          << R"(</dir>
  <cachedir>)" << ScratchPath("font-cache")
                          << R"(</cachedir>
  <match target="pattern">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    unsetenv("FONTCONFIG_PATH");
    unsetenv("FONTCONFIG_SYSROOT");
}

// The cast matters for bytes from 0x80 up: as a negative char they would be outside the range that
// tolower accepts.
std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Gives both sides of a comparison the same 32-bit layout without alpha, which Compare relies on
// when it reads rows as QRgb. A null picture stays null, and MatchesReference tests for that after
// the conversion.
QImage Normalised(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_RGB32);
}

/// The reference faded, so that the differing pixels stand out in red.
QImage Difference(const QImage& reference, const QImage& actual) {
    // Large enough for both pictures. With a reference of 100 x 80 and a picture of 120 x 60 it is
    // 120 x 80: the 20 columns on the right stay red, while the 20 rows that only the reference
    // has show it faded.
    const QSize size = reference.size().expandedTo(actual.size());
    QImage difference(size, QImage::Format_RGB32);
    difference.fill(Qt::red);
    QPainter painter(&difference);
    painter.fillRect(QRect({}, reference.size()), Qt::white);
    painter.setOpacity(0.25);
    painter.drawImage(0, 0, reference);
    // Painting has to end before setPixel writes to the same image directly.
    painter.end();
    for (int y = 0; y < std::min(reference.height(), actual.height()); ++y)
        for (int x = 0; x < std::min(reference.width(), actual.width()); ++x)
            if (reference.pixel(x, y) != actual.pixel(x, y)) difference.setPixel(x, y, qRgb(255, 0, 0));
    return difference;
}

// Without a difference, first stays at (-1, -1) and bounds stays empty; both mean something only
// when count is above zero.
struct Differences {
    int count = 0;
    QPoint first{-1, -1};
    QRect bounds;
};

// Both pictures must be normalised and of the same size, since the reference's width and height
// bound the reads from both. MatchesReference checks the sizes before it calls this.
Differences Compare(const QImage& reference, const QImage& actual) {
    Differences found;
    for (int y = 0; y < reference.height(); ++y) {
        const auto* expected = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        const auto* shown = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        for (int x = 0; x < reference.width(); ++x) {
            if (expected[x] == shown[x]) continue;
            // Rows are scanned from the top and each from the left, so the first difference is the
            // topmost one, and the leftmost within its row.
            if (found.count++ == 0) found.first = {x, y};
            // Uniting with the empty rectangle gives the pixel's own. Differences at (3, 2) and
            // (7, 5) end as left 3, top 2, right 7 and bottom 5, for QRect counts its right and
            // bottom edges as inside.
            found.bounds |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// The name holds a suite folder, as in samples/flow_1x.png, which may not exist yet. If it cannot
// be created, the save fails and returns false.
bool Save(const QImage& picture, const fs::path& path) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    return picture.save(QString::fromStdString(path.string()), "PNG");
}

} // namespace

// These are process-wide settings that libraries tend to read once, when they start, so a call
// after the application exists could come too late.
void PinTheEnvironment() {
    UseShippedFontsOnly();
    setenv("LC_ALL", "C.UTF-8", 1);
    // LANGUAGE can take precedence over the locale when translations are chosen, so setting LC_ALL
    // alone is not enough.
    unsetenv("LANGUAGE");
    setenv("TZ", "UTC", 1);
    for (const char* scaling : {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                                "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI"})
        unsetenv(scaling);
    unsetenv("QT_STYLE_OVERRIDE");
    // The page that a chart shows is the printer's; a machine's own printers and paper stay out of it.
    const std::string printer = std::string(platform::kPdfPrinterName) + ",PDF,FILE:";
    static_cast<void>(platform::WriteProfileString("windows", "device", printer));
    static_cast<void>(platform::WriteProfileString("intl", "iMeasure", "1"));
}

std::string ReferenceName() {
    // There is a current test only while one runs, so this overload must not be called outside a
    // test body or its fixture.
    return ReferenceName(*testing::UnitTest::GetInstance()->current_test_info());
}

std::string ReferenceName(const testing::TestInfo& test) {
    const std::string suite = test.test_suite_name(), name = test.name();
    // "Grids/GridPicture" with "Matches/block_1x" gives "grids/block_1x"; only the suite part is
    // lowered. Without a slash, find returns npos: the suite is then kept whole, and npos + 1
    // wraps to 0, which keeps the whole name. Suites instantiated under the same prefix, such as
    // the two called Sheets, share a folder, so their case names must differ.
    return Lower(suite.substr(0, suite.find('/'))) + "/" + name.substr(name.find('/') + 1);
}

std::string ReferenceFolder() {
    return LUMADRAFT_REFERENCES;
}

std::string OutputFolder() {
    return LUMADRAFT_PICTURE_OUTPUT;
}

testing::AssertionResult MatchesReference(const QImage& picture) {
    const std::string name = ReferenceName();
    const fs::path reference = fs::path(ReferenceFolder()) / (name + ".png");
    const fs::path actual = fs::path(OutputFolder()) / (name + ".png");
    const fs::path difference = fs::path(OutputFolder()) / (name + ".diff.png");
    // What a run leaves is only what this run found, so that accepting never takes an older picture.
    std::error_code ignored;
    fs::remove(actual, ignored);
    fs::remove(difference, ignored);

    const QImage shown = Normalised(picture);
    if (shown.isNull()) return testing::AssertionFailure() << name << ": nothing was drawn";
    const QImage expected = Normalised(QImage(QString::fromStdString(reference.string()), "PNG"));
    // A file that is missing or cannot be read as PNG loads as a null image. The case fails rather
    // than passes, so a new picture cannot slip in unseen, and there is nothing to make a
    // difference picture from.
    if (expected.isNull()) {
        Save(shown, actual);
        return testing::AssertionFailure() << name << " has no reference yet; the picture is " << actual
                                           << ", which scripts/accept-pictures takes once someone has looked at it";
    }
    if (expected.size() == shown.size()) {
        const Differences found = Compare(expected, shown);
        if (found.count == 0) return testing::AssertionSuccess();
        Save(shown, actual);
        Save(Difference(expected, shown), difference);
        const QRect& box = found.bounds;
        return testing::AssertionFailure()
               << name << ": " << found.count << " pixels differ from the reference, the first at (" << found.first.x()
               << ", " << found.first.y() << "), all within (" << box.left() << ", " << box.top() << ") to ("
               << box.right() << ", " << box.bottom() << "); the picture is " << actual << " and the difference "
               << difference;
    }
    // Only pictures of unequal size get here. Compare cannot take them, but Difference can.
    Save(shown, actual);
    Save(Difference(expected, shown), difference);
    return testing::AssertionFailure() << name << ": the picture is " << shown.width() << " x " << shown.height()
                                       << " but the reference " << expected.width() << " x " << expected.height()
                                       << "; the picture is " << actual << " and the difference " << difference;
}

testing::AssertionResult MatchesReference(const Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Pixels lie row after row without padding: at a width of 100, the pixel at (5, 2) has
            // index 205. Widening y first keeps the product out of int arithmetic.
            const COLORREF pixel = picture.pixels[std::size_t(y) * picture.width + x];
            image.setPixel(x, y,
                           qRgb(platform::GetRValue(pixel), platform::GetGValue(pixel), platform::GetBValue(pixel)));
        }
    // A picture of no width or height makes a null image, which the other overload reports as
    // nothing drawn.
    return MatchesReference(image);
}

} // namespace test
