// The header of native object data, in both of its lengths, assembled by hand from its table of fields.
#include "files/records/object_set_header.h"
#include "support/record_bytes.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using namespace ::test;

const StoredBytes kHeader = RecordBytes(67, {
                                                {0, Words(512, 48, 256)},     // marker words
                                                {6, Words(80, 40, 880, 520)}, // bounds of the copied objects
                                                {14, I16(3)},                 // number of objects that follow
                                                {16, U8(4)},                  // kind of the source chart
                                                {17, Words(2, 3, 1, 0)},      // classes: columns, rows, headings
                                                {25, Words(1, 2)},            // heading columns and rows
                                                {29, U32(0x035F6001)},        // the template's flag word
                                                {35, U16(1)},                 // the group holds a line
                                                {37, U16(1)},                 // no shape snaps to the grid
                                                {39, Words(11, 12, 13, 14)},  // pane origins: view and corner,
                                                {47, Words(15, 16, 17, 18)},  //   column and row headings
                                                {55, Words(6, 7)},            // scroll positions
                                                {59, Words(21, 22, 23, 24)},  // the embedding object's values
                                            });

TEST(ObjectSetRecords, Header) {
    const ObjectSetHeader header = DecodeObjectSetHeader(kHeader).value();
    EXPECT_EQ(header.bounds, (RECT{80, 40, 880, 520}));
    EXPECT_EQ(header.objectCount, 3);
    EXPECT_EQ(header.kind, TemplateKind(4));
    EXPECT_EQ(std::tuple(header.nColClasses, header.nRowClasses, header.nHeadColClasses, header.nHeadRowClasses),
              std::tuple(2, 3, 1, 0));
    EXPECT_EQ(std::pair(header.nHeadCols, header.nHeadRows), std::pair(1, 2));
    EXPECT_EQ(header.templateFlags, 0x035F6001U);
    EXPECT_TRUE(header.hasLines);
    EXPECT_TRUE(header.nothingSnaps);
    EXPECT_EQ(header.paneOrigins, (std::array<POINT, 4>{{{11, 12}, {13, 14}, {15, 16}, {17, 18}}}));
    EXPECT_EQ(header.scrollPosition, (POINT{6, 7}));
    EXPECT_EQ(header.contentOrigin, (POINT{21, 22}));
    EXPECT_EQ(header.extent, (SIZE{23, 24}));
    EXPECT_TRUE(SameBytes(EncodeObjectSetHeader(header), kHeader));
}

TEST(ObjectSetRecords, OlderShorterHeaderAndWrongMarkers) {
    const StoredBytes old(kHeader.begin(), kHeader.begin() + 39);
    const ObjectSetHeader header = DecodeObjectSetHeader(old).value();
    EXPECT_EQ(header.objectCount, 3);
    EXPECT_TRUE(header.nothingSnaps);
    EXPECT_EQ(header.paneOrigins[0], (POINT{}));
    EXPECT_EQ(header.extent, (SIZE{}));

    EXPECT_FALSE(DecodeObjectSetHeader(StoredBytes(kHeader.begin(), kHeader.begin() + 38)));
    for (const std::size_t marker : {0, 2}) {
        StoredBytes wrong = kHeader;
        wrong[marker] ^= 1;
        EXPECT_FALSE(DecodeObjectSetHeader(wrong)) << marker;
    }
}

} // namespace
} // namespace luma
