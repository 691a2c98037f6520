// The program's colours, held to the layout of its palette file and to the published table of its built-in colours.
#include "files/colors/program_palette.h"
#include "platform/graphics/graphics.h"
#include "platform/system/files.h"
#include "support/record_bytes.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform;

namespace luma {
namespace {

using test::Joined;
using test::StoredBytes;
using test::U16;
using test::U8;

/// A palette entry's flags: kept for a colour of its own, an index into the system's colours, and the one that keeps
/// an entry from being merged with a like one.
constexpr BYTE kReserved = 1, kExplicit = 2, kNoCollapse = 4;

/// The built-in colours as red, green and blue, ten to a row.
constexpr const char* kBuiltInColors[] = {
    "FFFFFF E0E0E0 C0C0C0 A0A0A0 FF0000 FFFF00 00FF00 00FFFF 0000FF FF00FF",
    "000000 404040 606060 808080 800000 808000 008000 008080 000080 800080",
    "F0F0F0 D0D0D0 B0B0B0 909090 707070 505050 303030 202020 101010 080808",
    "7F0000 C20000 FF0101 FF4242 FF7F7F 007F7F 00C2C2 01FFFF 42FFFF 7FFFFF",
    "7F2000 C23100 FF4000 FF7142 FFA07F 00607F 0092C2 00BFFF 42D0FF 7FDFFF",
    "7F4000 C26100 FF7F00 FFA142 FFC07F 00407F 0061C2 007FFF 42A1FF 7FC0FF",
    "7F6000 C29200 FFBF00 FFD042 FFDF7F 00207F 0031C2 0040FF 4271FF 7FA0FF",
    "7F7F00 C2C200 FFFF01 FFFF42 FFFF7F 00007F 0000C2 0101FF 4242FF 7F7FFF",
    "607F00 92C200 BFFF00 D0FF42 DFFF7F 20007F 3100C2 4000FF 7142FF A07FFF",
    "407F00 61C200 7FFF00 A1FF42 C0FF7F 40007F 6100C2 7F00FF A142FF C07FFF",
    "207F00 31C200 40FF00 71FF42 A0FF7F 60007F 9200C2 BF00FF D042FF DF7FFF",
    "007F00 00C200 01FF01 42FF42 7FFF7F 7F007F C200C2 FF01FF FF42FF FF7FFF",
    "007F20 00C231 00FF40 42FF71 7FFFA0 7F0060 C20092 FF00BF FF42D0 FF7FDF",
    "007F40 00C261 00FF7F 42FFA1 7FFFC0 7F0040 C20061 FF007F FF42A1 FF7FC0",
    "007F60 00C292 00FFBF 42FFD0 7FFFDF 7F0020 C20031 FF0040 FF4271 FF7FA0",
    "FFFFC0 423200 424200 FFE1C2 FFF0C2 FFFFC2 F0FFC2 E1FFC2 D1FFC2 C2FFC2",
    "C2FFD1 003242 004211 004200 C2F0FF C2E1FF C2D1FF C2C2FF D1C2FF E1C2FF",
    "F0C2FF 002142 210042 320042 FFC2D1 E0E0E0 420000 421100 422100 FFC2C2",
    "FFD1C2 324200 214200 114200 C2FFE1 C2FFF0 004221 004232 004242 C2FFFF",
    "FFC2FF 001142 000042 110042 FFC2F0 FFC2E1 420042 420032 420021 420011",
    "FFFFC0 0000C0 0000C0 FFFFC0 FFFFC0 FFFFC0 FFFFC0 FFFFC0 FFFFC0 FFFFC0",
    "FFFFC0 FFFFC0 0000C0 0000C0 0000C0 0000C0 FFFFC0 FFFFC0 FFFFC0 FFFFC0",
    "FFFFC0 FFFFC0 0000C0 FFFFC0 FFFFC0 FFFFC0 0000C0 FFFFC0 0000C0 0000C0",
    "0000C0 FFFFC0 0000C0 0000C0 0000C0 0000C0",
};

TEST(ProgramColors, BuiltInAreThoseOfTheTableAndDoNotCollapse) {
    std::vector<COLORREF> expected;
    for (const char* row : kBuiltInColors) {
        std::istringstream colors(row);
        for (std::string hex; colors >> hex;) {
            const auto rgb = std::stoul(hex, nullptr, 16);
            expected.push_back(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
        }
    }
    ASSERT_EQ(expected.size(), 236U);
    EXPECT_EQ(LoadProgramPalette(), expected);
    for (const PALETTEENTRY& entry : GetPaletteEntries(gPalette)) EXPECT_EQ(entry.peFlags, kNoCollapse);
}

TEST(ProgramColors, AreReadFromTheUsersFileInTheOrderOfTheirBytes) {
    // Version 3.0 and 138 entries of red, green, blue and flags, each of them unlike the others.
    StoredBytes file = Joined({U16(0x0300), U16(138)});
    const BYTE flags[] = {0, kReserved, kExplicit, kNoCollapse};
    for (int i = 0; i < 138; ++i) file = Joined({file, U8(i), U8(255 - i), U8(i * 7 % 256), U8(flags[i % 4])});
    ASSERT_EQ(ReplaceFileContents(JoinPath(UserDataFolder(), "LUMA.PAL"), Bytes(file.begin(), file.end())),
              FileError::None);

    const std::vector<COLORREF> colors = LoadProgramPalette();
    ASSERT_EQ(colors.size(), 138U);
    const std::vector<PALETTEENTRY> entries = GetPaletteEntries(gPalette);
    ASSERT_EQ(entries.size(), 138U);
    for (int i = 0; i < 138; ++i) {
        EXPECT_EQ(colors[i], RGB(i, 255 - i, i * 7 % 256)) << i;
        EXPECT_EQ(entries[i].peFlags, flags[i % 4]) << i;
    }
}

} // namespace
} // namespace luma
