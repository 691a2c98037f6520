// The settings that a new chart starts with, and those that each kind of template writes over them, read as the bytes
// of the settings record so that the expected values are those of the record's own table.
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/template_init.h"
#include "files/records/chart_record.h"
#include "layout/template/template.h"
#include "platform/base/bytes.h"
#include "platform/base/scope_exit.h"
#include "shell/util/intl.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using enum TemplateKind;

struct KindChart : Chart {
    explicit KindChart(TemplateKind kind) { descTemplate = AllocTemplate(kind); }

    /// The settings as they would be stored.
    Bytes Stored() const { return EncodeChartSettings(settings); }
};

int Byte(const Bytes& record, std::size_t offset) {
    return record.at(offset);
}

int Word(const Bytes& record, std::size_t offset) {
    return LoadLittleEndian<WORD>(record, offset);
}

TEST(NewChartSettings, TakeTheLetterOrTheA4PageWithItsMargins) {
    // Letter: 2720 - 2 x 240 = 2240 across, 3520 - 2 x 240 = 3040 down, so 32000 / 2240 = 14 pages side by side and
    // 32000 / 3040 = 10 down. A4: 2646 - 504 = 2142 and 3742 - 504 = 3238, 14 and 9 pages.
    const struct {
        bool metric;
        int cx, cy, margin, printCx, printCy, across, down;
    } pages[] = {
        {false, 2720, 3520, 240, 2240, 3040, 14, 10},
        {true, 2646, 3742, 252, 2142, 3238, 14, 9},
    };
    for (const auto& page : pages) {
        const ScopedValue units(gIntl.metricUnits, page.metric);
        Chart chart;
        InitChartSettings(chart, chart.settings);
        const Bytes stored = EncodeChartSettings(chart.settings);
        SCOPED_TRACE(page.metric ? "metric" : "inches");
        for (const std::size_t margin : {297, 299, 301, 303}) EXPECT_EQ(Word(stored, margin), page.margin) << margin;
        EXPECT_EQ(std::pair(Word(stored, 305), Word(stored, 307)), std::pair(page.cx, page.cy));
        EXPECT_EQ(std::pair(Word(stored, 325), Word(stored, 327)), std::pair(page.across, page.down));
        EXPECT_EQ(std::pair(Word(stored, 329), Word(stored, 331)), std::pair(page.printCx, page.printCy));

        // White new shapes, centred text in black, an arrow at the last point, and the default sizes of entries 30
        // and 31: 320 by 240 for a shape and 320 by 120 for a connector's text.
        EXPECT_EQ(std::pair(Word(stored, 193), Word(stored, 195)), std::pair(0xFFFF, 0x00FF));
        EXPECT_EQ(Byte(stored, 192), 4);
        EXPECT_EQ(std::pair(Word(stored, 186), Word(stored, 188)), std::pair(0, 0));
        EXPECT_EQ(std::pair(Byte(stored, 229), Byte(stored, 235)), std::pair(0, 3));
        EXPECT_EQ(std::pair(Word(stored, 275), Word(stored, 277)), std::pair(320, 240));
        EXPECT_EQ(std::pair(Word(stored, 279), Word(stored, 281)), std::pair(320, 120));
        EXPECT_EQ(Byte(stored, 1780), 57);
    }
}

TEST(TemplateSettings, EachKindWritesItsOwnConnectorsAndPlacement) {
    // Words 217 and 219 are the connectors' colour, low word first: 0xFFFF, 0 is yellow and 0, 255 blue.
    const struct {
        TemplateKind kind;
        int gridMode, colourLow, colourHigh, style, width, lastEnd, lastEndSize, route, chain, chainFromStart,
            placement;
    } kinds[] = {
        {Block, 0, 0xFFFF, 0, 6, 9, 3, 0, 0x44, 0, 0, 1},     {Comparison, 0, 0, 255, 0, 9, 0, 0, 0x44, 0, 0, 1},
        {Checklist, 0, 0, 255, 0, 9, 0, 0, 0x44, 0, 0, 1},    {TimeLine, 0, 0, 0, 0, 0, 3, 0, 0x11, 0, 0, 1},
        {Org, 0, 0, 255, 0, 9, 0, 0, 0x23, 1, 0, 3},          {Flow, 0, 0, 255, 0, 0, 3, 0, 0xA0, 0, 0, 3},
        {Target, 0, 0, 0, 0, 0, 3, 1, 0x44, 0, 0, 1},         {Bar, 0, 0, 255, 0, 9, 0, 0, 0x44, 0, 0, 1},
        {Tree, 0, 0, 255, 0, 9, 0, 0, 0x20, 1, 0, 3},         {Component, 0, 0, 0, 0, 0, 3, 0, 0x44, 1, 0, 3},
        {Connection, 0, 0, 255, 0, 5, 0, 0, 0x04, 0, 0, 1},   {Cascade, 0, 0, 255, 0, 0, 3, 0, 0x11, 1, 1, 3},
        {Pyramid, 0, 0, 0, 0, 0, 7, 1, 0x04, 0, 0, 1},        {Direction, 0, 0, 255, 0, 9, 0, 0, 0x44, 0, 0, 1},
        {Freestyle, 1, 0xFFFF, 0, 6, 9, 3, 0, 0x48, 0, 0, 1}, {HorizontalBar, 0, 0, 255, 0, 9, 0, 0, 0x44, 0, 0, 1},
        {Network, 0, 0, 255, 0, 0, 0, 0, 0xA0, 0, 0, 3},      {Netmap, 0, 0, 0, 0, 9, 0, 0, 0x44, 0, 0, 1},
        {CircleSpoke, 0, 0, 0, 0, 9, 0, 0, 0x44, 0, 0, 1},    {Venn, 0, 0, 0, 0, 0, 3, 0, 0x44, 0, 0, 1},
        {DrawForm, 0, 0, 255, 0, 9, 0, 0, 0x44, 0, 0, 1},
    };
    for (const auto& each : kinds) {
        SCOPED_TRACE(int(each.kind));
        KindChart chart(each.kind);
        ASSERT_TRUE(InitTemplate(chart, each.kind));
        const Bytes stored = chart.Stored();
        EXPECT_EQ(Byte(stored, 0), each.gridMode);
        EXPECT_EQ(std::pair(Word(stored, 217), Word(stored, 219)), std::pair(each.colourLow, each.colourHigh));
        EXPECT_EQ(std::pair(Word(stored, 221), Word(stored, 223)), std::pair(each.style, each.width));
        EXPECT_EQ(std::pair(Byte(stored, 235), Byte(stored, 236)), std::pair(each.lastEnd, each.lastEndSize));
        EXPECT_EQ(Byte(stored, 237), each.route);
        EXPECT_EQ(std::pair(Word(stored, 238), Word(stored, 240)), std::pair(each.chain, each.chainFromStart));
        EXPECT_EQ(Word(stored, 242), each.placement);
        EXPECT_EQ(chart.descTemplate->dwFlags.PlacementMode(), each.placement);

        // What every kind writes: green and red fills, no pattern, effect or border, no first line end, the spare
        // colour blue, and line effects of depth 20.
        EXPECT_EQ(std::tuple(Word(stored, 193), Word(stored, 195), Word(stored, 197), Word(stored, 199)),
                  std::tuple(0xFF00, 0, 0x00FF, 0));
        EXPECT_EQ(std::pair(Byte(stored, 201), Byte(stored, 202)), std::pair(0, 0));
        for (const std::size_t border : {209, 211, 213, 215}) EXPECT_EQ(Word(stored, border), 0) << border;
        EXPECT_EQ(std::pair(Byte(stored, 229), Byte(stored, 230)), std::pair(0, 0));
        EXPECT_EQ(std::tuple(Word(stored, 244), Word(stored, 246), Word(stored, 248), Word(stored, 250)),
                  std::tuple(0, 255, 0, 0));
        EXPECT_EQ(std::tuple(Byte(stored, 1807), Word(stored, 1808), Byte(stored, 1810), Word(stored, 1811)),
                  std::tuple(0, 20, 0, 20));
    }
}

TEST(TemplateSettings, ACustomKindDrawsStraightUnchainedConnectorsAndPlacesShapes) {
    // A custom org chart keeps the org chart's colours and widths but not its route or its chaining.
    const TemplateKind customOrg = CustomKind(Org);
    KindChart chart(customOrg);
    ASSERT_TRUE(InitTemplate(chart, customOrg));
    const Bytes stored = chart.Stored();
    EXPECT_EQ(std::pair(Word(stored, 217), Word(stored, 219)), std::pair(0, 255));
    EXPECT_EQ(Word(stored, 223), 9);
    EXPECT_EQ(Byte(stored, 237), 0x44);
    EXPECT_EQ(std::pair(Word(stored, 238), Word(stored, 240)), std::pair(0, 0));
    EXPECT_EQ(Word(stored, 242), 1);
    EXPECT_EQ(chart.descTemplate->dwFlags.PlacementMode(), 2);

    // The Custom kind has no grid of its own: nothing is written.
    KindChart custom(Custom);
    const Bytes before = custom.Stored();
    EXPECT_FALSE(InitTemplate(custom, Custom));
    EXPECT_EQ(custom.Stored(), before);
    Chart noTemplate;
    EXPECT_FALSE(InitTemplate(noTemplate, Block));
}

} // namespace
} // namespace luma
