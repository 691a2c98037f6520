// The library's formatter, numbers, strings, buffers, colours, files and grid.
#include "main/scratch.h"
#include "platform/base/bytes.h"
#include "platform/graphics/graphics.h"
#include "platform/system/atoms.h"
#include "platform/system/files.h"
#include "platform/system/modules.h"
#include "qor/qorlib.h"
#include "qor/qorvm.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

using namespace platform;

// Checks the library's helper functions group by group, comparing results with literal values,
// many of them at a limit or with input that must be refused. Formatted hands the formatter the
// address of each value, so an argument's type must have the width its conversion reads. The file
// tests work in a scratch folder through NewFile, and TakeBlock copies and frees memory the
// library hands out. The tests share no variables, though the one for companions changes the
// current folder.
template <class... Values> std::string Formatted(const char* format, Values... values) {
    char text[64];
    _FORMATSTR(text, sizeof text, format, &values...);
    return text;
}

// Empties a file that already exists and opens it for reading and writing, so a test can write,
// seek back and read through one descriptor. The caller closes it.
int NewFile(const std::string& name) {
    return open(test::ScratchPath(name).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
}

TEST(Formatter, ConvertsPadsAndNeverOverruns) {
    using Word = int16_t;
    // The sign comes before the padding and is not counted in the width of 5, which gives six
    // characters.
    EXPECT_EQ(Formatted("%5i|%04x|%#x", Word(-12), Word(0x1F), Word(0x1F)), "-   12|001F|0x1F");
    EXPECT_EQ(Formatted("%#b", Word(5)), "0000000000000101b");
    // Here the sign does count: "-0002.5" fills exactly seven characters. A fraction gets no
    // leading zero unless padding asks for one.
    EXPECT_EQ(Formatted("%.2d %07.1d %li", 0.5, -2.5, -70000), ".50 -0002.5 -70000");
    // Indexes start at zero, so [1] picks the 9, and the plain conversion after it still gets the
    // second argument. An unknown conversion is copied as it stands.
    EXPECT_EQ(Formatted("%[1]i %i %% %q", Word(7), Word(9)), "9 9 % %q");
    EXPECT_EQ(Formatted("%P%R%c", QorPoint{1, -2}, QorRect{1, 2, 3, 4}, '\xE9'), "(1,-2)[1,2,3,4]\xE9");
    char text[4];
    // Three characters and the terminating zero fill the buffer; the result counts what was
    // stored, not what was needed.
    EXPECT_EQ(_FORMATSTR(text, sizeof text, "%s", nullptr), 3);
    EXPECT_STREQ(text, "(NU");
}

TEST(FixedNumbers, RoundAndRefuseWhatDoesNotFit) {
    // With two decimals 1.239 becomes 124. 21474837 would become 2147483700, above the 32-bit
    // maximum of 2147483647, so the value is 0 and the whole text is left over.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"1.239", 124, ""}, {" 7x", 700, "x"}, {"-.5", -50, ""}, {"21474837", 0, "21474837"}};
    for (const auto& [text, expected, rest] : cases) {
        // Starts at a value no case expects, so the zero of the refused number must really have
        // been stored.
        int32_t value = -1;
        EXPECT_STREQ(STRTOFIXED(text, &value, 2), rest);
        EXPECT_EQ(value, expected) << text;
    }
    char text[16];
    FIXEDTOSTR(-5, text, 1, 2);
    EXPECT_STREQ(text, "-0.05");
    int16_t whole = 0;
    // A fifth digit would pass 32767, so reading stops after 9999 and the rest begins at the last
    // 9.
    EXPECT_STREQ(STRTOINT("99999", &whole), "9");
    // The inserted text is shortened, not the pattern's tail: "a 0123 z" and its zero take exactly
    // 9 bytes.
    EXPECT_STREQ(PARMSTRING(text, "a %% z", "0123456789", 9), "a 0123 z");
}

TEST(Strings, TrimCompareAndMatch) {
    char both[] = "  ab cd  ", word[] = "  ab cd  ";
    EXPECT_EQ(LSTRTRM(both), 5);
    // Keeps just the first word, "ab", as the result of the append below confirms.
    EXPECT_EQ(LCHRTRM(word), 2);
    EXPECT_STREQ(LSTRNCAT(word, both, 4), "abab c");
    EXPECT_EQ(LSTRCMPI("\xE9t\xE9", "\xC9T\xC9"), 0);
    // Compared as signed characters, the accented letter would be negative and come first.
    EXPECT_EQ(LSTRCMP("a", "\xE9"), -1);
    for (const char* pattern : {"*.txt", "r?port.*", "*o*t", "Report\\.TXT*"})
        EXPECT_TRUE(MATCHWILDCARD("Report.TXT", 10, pattern)) << pattern;
    // A pattern without wildcards must cover the whole name, and the backslash makes the question
    // mark literal.
    for (const char* pattern : {"*.doc", "Report", "Report\\?TXT"})
        EXPECT_FALSE(MATCHWILDCARD("Report.TXT", 10, pattern)) << pattern;
}

TEST(GrowBuffer, GrowsInStepsUpToItsLimit) {
    GrowBuffer buffer;
    INITBUFFER(&buffer, 1000, 16, VM_MOVEABLE);
    EXPECT_TRUE(FIT(&buffer, 1));
    EXPECT_EQ(buffer.capacity, 16);
    // 66 elements of 1000 bytes exceed what 16 bits can count. The call fails, yet the buffer has
    // grown to the 65 elements that do fit, as the freed size shows.
    EXPECT_FALSE(FIT(&buffer, 66));
    EXPECT_EQ(FREEBUFFER(&buffer), 65000u);
    INITBUFFER(&buffer, 0, 16, VM_MOVEABLE);
    EXPECT_FALSE(FIT(&buffer, 1));

    INITBUFFER(&buffer, 4, 16, VM_MOVEABLE);
    EXPECT_EQ(FREEBUFFER(&buffer), 0u);
    // The new capacity is the larger of the request and the old capacity plus the step: 17 against
    // 0 + 16 gives 17, then 18 against 17 + 16 gives 33.
    EXPECT_TRUE(FIT(&buffer, 17));
    EXPECT_EQ(buffer.capacity, 17);
    EXPECT_TRUE(FIT(&buffer, 18));
    EXPECT_EQ(buffer.capacity, 33);
    // The caller maintains the count of used elements, and shrinking relies on it. 20 elements of
    // 4 bytes make the 80 bytes freed below.
    buffer.used = 20;
    EXPECT_TRUE(SHRINKBUFFER(&buffer));
    EXPECT_EQ(buffer.capacity, 20);
    EXPECT_EQ(FREEBUFFER(&buffer), 80u);
}

TEST(GrowBuffer, ABlockIsCopiedWholeOrNotAtAll) {
    const char text[] = "every byte";
    const HGLOBAL source = VmAlloc(VM_MOVEABLE, sizeof text);
    std::memcpy(VmLock(source), text, sizeof text);
    VmUnlock(source);
    const HGLOBAL copy = GLOBALCOPY(source, VM_MOVEABLE | VM_SHARE);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, source);
    EXPECT_EQ(VmSize(copy), sizeof text);
    EXPECT_STREQ(static_cast<const char*>(VmLock(copy)), text);
    VmUnlock(copy);
    VmFree(copy);
    VmFree(source);
    // Neither an empty handle nor one that has been freed yields a copy.
    EXPECT_FALSE(GLOBALCOPY({}, VM_MOVEABLE));
    EXPECT_FALSE(GLOBALCOPY(source, VM_MOVEABLE));
}

TEST(Colors, ConvertBetweenModelsAndComeInPalettes) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    EXPECT_EQ(RGBTOGRAY(red), RGB(77, 77, 77));
    // The low word holds the hue in degrees; the high word holds lightness in its low byte and
    // saturation in its high byte, both in percent.
    EXPECT_EQ(RGBTOHLS(blue), MAKELONG(240, 50 | 100 << 8));
    EXPECT_EQ(HLSTORGB(RGBTOHLS(red)), red);
    EXPECT_EQ(CMYKTORGB(RGBTOCMYK(blue)), blue);
    const int counts[] = {21, 21, 20, 21, 8, 21, 21, 19, 13, 0};
    for (int palette = 0; palette < 10; ++palette)
        EXPECT_EQ(LOWORD(GETDEFAULTPALETTE(palette, QOR_PALETTE_COLORS, 0)), counts[palette]);
    EXPECT_EQ(GlobalGetAtomName(HIWORD(GETDEFAULTPALETTE(QOR_PASTELS, QOR_PALETTE_TITLE, 0))), "Pastels");
}

/// The bytes of a block handed out as a count or size in the low word and the handle in the high word.
Bytes TakeBlock(uint32_t packed, std::size_t elementSize) {
    // The caller owns the block, so it is freed here once its bytes have been copied. Names come
    // with a size in bytes, hence an element size of 1 for them.
    const QorMemory block(HIWORD(packed));
    const auto* bytes = static_cast<const std::uint8_t*>(VmLockRead(block));
    Bytes taken(bytes, bytes + LOWORD(packed) * elementSize);
    VmUnlock(block);
    VmFree(block);
    return taken;
}

TEST(Colors, BuiltInPalettesFollowTheirRampsAndNameTheirColours) {
    const std::map<std::pair<int, int>, COLORREF> samples{
        {{QOR_BLUES, 0}, RGB(0, 0, 128)},       {{QOR_BLUES, 15}, RGB(0, 255, 255)},
        {{QOR_BLUES, 16}, RGB(26, 255, 255)},   {{QOR_GRAYS, 1}, RGB(242, 242, 242)},
        {{QOR_GRAYS, 20}, RGB(0, 0, 0)},        {{QOR_GREENS, 4}, RGB(0, 255, 26)},
        {{QOR_GREENS, 19}, RGB(64, 255, 0)},    {{QOR_PASTELS, 20}, RGB(0, 128, 255)},
        {{QOR_PRIMARIES, 3}, RGB(255, 0, 255)}, {{QOR_REDS, 20}, RGB(153, 0, 0)},
        {{QOR_VIOLETS, 20}, RGB(128, 0, 64)},   {{QOR_YELLOWS, 8}, RGB(255, 255, 26)},
        {{QOR_YELLOWS, 18}, RGB(26, 255, 0)},   {{QOR_PRESENTATION, 12}, RGB(128, 0, 128)}};
    for (const auto& [where, color] : samples) {
        const Bytes colors = TakeBlock(GETDEFAULTPALETTE(where.first, QOR_PALETTE_COLORS, 0), sizeof(COLORREF));
        EXPECT_EQ(LoadLittleEndian<uint32_t>(colors, 4 * where.second), color) << where.first << ' ' << where.second;
    }
    const Bytes grays = TakeBlock(GETDEFAULTPALETTE(QOR_GRAYS, QOR_PALETTE_NAMES, 0), 1);
    // 21 names from 0% to 100% in steps of 5, each taking four bytes, its text and a zero: two of
    // 7 bytes, eighteen of 8 and one of 9.
    EXPECT_EQ(grays.size(), 7 + 7 + 18 * 8 + 9u);
    EXPECT_EQ(Bytes(grays.begin(), grays.begin() + 7), (Bytes{1, 7, 0, 0, '0', '%', 0}));
    const Bytes primaries = TakeBlock(GETDEFAULTPALETTE(QOR_PRIMARIES, QOR_PALETTE_NAMES, 0), 1);
    EXPECT_EQ(primaries.size(), 79u);
    EXPECT_EQ(Bytes(primaries.begin() + 27, primaries.begin() + 39),
              (Bytes{1, 12, 3, 0, 'M', 'a', 'g', 'e', 'n', 't', 'a', 0}));
    // With nothing to hand out the result is zero, so there is no block to free.
    EXPECT_EQ(GETDEFAULTPALETTE(QOR_BLUES, QOR_PALETTE_NAMES, 0), 0u);
    EXPECT_EQ(GETDEFAULTPALETTE(QOR_BLUES, 13, 0), 0u);
}

TEST(LibraryFiles, PackedDataAndLinesAreFoundAndReadBack) {
    const std::string name = "A Long Mixed-Case Name.data";
    const int file = NewFile(name);
    // Three equal bytes are packed as a run, two are not, and 0xFF is written as a run even when
    // single because it marks one. The 300 ones exceed a count byte and split into 255 and 45. The
    // result counts unpacked bytes.
    Bytes data{5, 5, 5, 7, 0xFF, 9, 9};
    data.insert(data.end(), 300, 1);
    ASSERT_EQ(WRITECOMPRESSED(file, data.data(), data.size()), 307);
    EXPECT_EQ(ReadFileContents(test::ScratchPath(name)),
              (Bytes{0xFF, 3, 5, 7, 0xFF, 1, 0xFF, 9, 9, 0xFF, 255, 1, 0xFF, 45, 1}));
    WRITELINE(file, "abcdefg");
    LWRITE(file, "x\ny", 3);

    LSEEK(file, 0, SEEK_SET);
    Bytes back(data.size());
    EXPECT_EQ(READCOMPRESSED(file, back.data(), back.size()), 307);
    EXPECT_EQ(back, data);
    std::vector<std::string> lines;
    // The limit of 4 excludes the terminating zero, hence five bytes. A longer line comes back in
    // pieces, and the last one needs no line end.
    for (char line[5]; READLINE(file, line, 4) >= 0;) lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"abcd", "efg", "x", "y"}));
    EXPECT_EQ(READCOMPRESSED(file, nullptr, 1), 0);
    CLOSEFILE(file);

    // Packed by hand: a run of four 5s, a 7, a run of two 0xFF, and a run of nine 3s of which only two are wanted;
    // the reading stops just behind the bytes it unpacked.
    const int packed = NewFile("packed.data");
    const Bytes stored{0xFF, 4, 5, 7, 0xFF, 2, 0xFF, 0xFF, 9, 3, 'z'};
    LWRITE(packed, stored.data(), stored.size());
    LSEEK(packed, 0, SEEK_SET);
    Bytes unpacked(9);
    EXPECT_EQ(READCOMPRESSED(packed, unpacked.data(), unpacked.size()), 9);
    EXPECT_EQ(unpacked, (Bytes{5, 5, 5, 5, 7, 0xFF, 0xFF, 3, 3}));
    EXPECT_EQ(TELL(packed), 10);
    CLOSEFILE(packed);

    QorFindData found;
    // The pattern matches regardless of case, but the name comes back as it is spelled on disk.
    ASSERT_EQ(FINDFIRSTFILE(test::ScratchPath("a long*.DATA").c_str(), 0, &found), 0);
    EXPECT_EQ(found.name, name);
    EXPECT_EQ(FINDNEXTFILE(&found), QOR_FIND_NO_MORE);
    // A missing file in an existing folder gives 0; a missing folder gives -1.
    EXPECT_EQ(EXISTS(test::ScratchPath("none").c_str()), 0);
    EXPECT_EQ(EXISTS(test::ScratchPath("none/none").c_str()), -1);
}

TEST(Companions, ABareNameIsNeverTakenFromTheCurrentFolder) {
    const int file = NewFile("planted");
    LWRITE(file, "#!/bin/sh\n", 10);
    // NewFile grants no right to execute, so without this the file could be passed over merely for
    // not being runnable.
    fchmod(file, 0700);
    CLOSEFILE(file);
    ASSERT_TRUE(SETDIRECTORY(test::ScratchPath("").c_str()));
    EXPECT_FALSE(LOADUTILITY({}, "planted", nullptr, "Libraries", 0, true));
    const HMODULE builtIn = RegisterModule("planted");
    // The registered module is found although case and extension differ.
    EXPECT_EQ(LOADUTILITY({}, "PLANTED.DLL", nullptr, "Libraries", 0, true), builtIn);
}

TEST(DotGrid, AdjacentAreasLineUpAndDenseGridsAreRefused) {
    const auto draw = [](std::vector<QorRect> areas, int spacing) {
        const OwnedBitmap bitmap(CreateBitmap(100, 60, 1, 32));
        // Declared after the bitmap so that it is destroyed first, while the bitmap selected into
        // it still exists.
        const OwnedDC dc(CreateCompatibleDC());
        SelectObject(dc, bitmap);
        for (const QorRect& area : areas) DRAWGRID(dc, &area, 2, 2, 70, 70, spacing, kBlack);
        // Shows that spacing 32 really draws and 10 does not; otherwise the comparisons below
        // could pass on two untouched bitmaps.
        EXPECT_EQ(GetPixel(dc, 78, 0) == kWhite, spacing == 32);
        return GetBitmapBits(bitmap);
    };
    // Dots must be placed from the grid's origin, not from the area's left edge, or the part
    // starting at 45 would be shifted.
    EXPECT_EQ(draw({{0, 0, 100, 60}}, 32), draw({{0, 0, 45, 60}, {45, 0, 100, 60}}, 32));
    EXPECT_EQ(draw({{0, 0, 100, 60}}, 10), draw({}, 10));
}

} // namespace
