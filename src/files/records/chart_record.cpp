// The offset tables of the file header, a chart's settings and its document fields.
#include "files/records/chart_record.h"

#include "files/records/field_maps.h"

using namespace platform;

namespace luma {
namespace {

// Ties the fields of the file header, the settings and the document record to their byte offsets.
// One map serves both directions: EncodeRecord and DecodeRecord run it with a codec `at` that
// stores or loads each field. The settings map is split into helpers by subject, and all of them
// use offsets from the start of the same record. An offset or width changed here therefore changes
// writing and reading together, and existing files would no longer match.
constexpr auto MapFileHeader = [](auto& at, FileHeader& header) {
    at(0, header.signature);
    at(4, header.signaturePad);
    at(13, header.version);
    at(14, header.chartKind);
    at(15, header.productMajor);
    at(16, header.productMinor);
    at(17, header.fileKind);
    // The widths belong to the format: these flags take two bytes, one byte and two bytes, at 18,
    // 20 and 21.
    at.U16(18, header.saved);
    at.U8(20, header.locked);
    at.U16(21, header.readOnly);
    at(25, header.stateFlags);
};

template <class Codec> void MapPage(Codec& at, ChartSettings& settings) {
    PageSetup& page = settings.pageSetup;
    // The values follow one another without padding, two bytes each except for units and
    // orientation with one. Words thus lie at odd offsets, where an ordinary struct would not
    // place them.
    at(297, page.left);
    at(299, page.top);
    at(301, page.right);
    at(303, page.bottom);
    at(305, page.cx);
    at(307, page.cy);
    at(309, page.units);
    at(310, page.orientation);
    at(311, page.paperCode);
    at(313, page.scale);
    at(315, page.copies);
    at(317, page.defaultSource);
    at(319, page.printQuality);
    at(321, page.color);
    at(323, page.duplex);
    at(325, settings.nPagesAcross);
    at(327, settings.nPagesDown);
    at(329, settings.nPrintCx);
    at(331, settings.nPrintCy);
}

/// The 16 bytes of a style that follow its fills.
template <class Codec> void MapStyleTail(Codec& at, std::size_t offset, ShapeStyle& style) {
    at(offset + 0, style.pattern);
    MapEffect(at, offset + 1, style.bEffect);
    at(offset + 2, style.nEffectDepth);
    at(offset + 4, style.fourthColor);
    // The stroke fills the last 8 of the 16 bytes.
    MapStroke(at, offset + 8, style.border);
}

template <class Codec> void MapShapeDefaults(Codec& at, ChartSettings& settings) {
    at(193, settings.shapeDefaults.fill1);
    at(197, settings.shapeDefaults.fill2);
    // Two fills of 4 bytes precede this tail, which ends at 217, where MapLineDefaults places the
    // line stroke.
    MapStyleTail(at, 201, settings.shapeDefaults);
    at(242, settings.placementMode);
    at(275, settings.nDefShapeCx);
    at(277, settings.nDefShapeCy);
    at.Text(283, 14, settings.szPaletteFile);
    std::size_t offset = 399;
    for (ShapeStyle& style : settings.defaultStyles) {
        // These styles store one fill, so each takes 4 + 16 = 20 bytes: the second has its fill at
        // 419 and its tail at 423. As fill2 is not mapped, it keeps its initial value on decoding.
        at(offset, style.fill1);
        MapStyleTail(at, offset + 4, style);
        offset += 20;
    }
}

template <class Codec> void MapLineDefaults(Codec& at, ChartSettings& settings) {
    MapStroke(at, 217, settings.lineStroke);
    MapLineEnd(at, 229, settings.firstEnd);
    MapLineEnd(at, 235, settings.lastEnd);
    at(237, settings.connectorKind);
    at.U16(238, settings.chainConnectors);
    at.U16(240, settings.chainFromStart);
    // These two lie between the offsets 277 and 283 of MapShapeDefaults. The helpers' ranges
    // interleave, so look through all of them before using a gap.
    at(279, settings.nDefShape2Cx);
    at(281, settings.nDefShape2Cy);
    MapStroke(at, 1781, settings.toolLineStroke);
    at(1789, settings.toolLineFirstShape);
    at(1790, settings.toolLineLastShape);
    at(1791, settings.toolLineEndSize);
    MapEffect(at, 1807, settings.lineEffect);
    at(1808, settings.lineEffectDepth);
    MapEffect(at, 1810, settings.toolLineEffect);
    at(1811, settings.toolLineEffectDepth);
}

/// The numbering order shares a word with the view flags.
template <class Codec> void MapViewFlags(Codec& at, ChartSettings& settings) {
    constexpr int kOrderShift = 6;
    constexpr WORD kOrderMask = 0x1F << kOrderShift;
    // Packs the order into bits 6 to 10 and clears those bits in the flags first. Order 3 becomes
    // 3 << 6 = 0xC0; a value above 31 would lose its high bits.
    WORD word = (settings.wViewFlags.ToBits() & ~kOrderMask) | (WORD(settings.numberOrder) << kOrderShift & kOrderMask);
    at(1793, word);
    // After a load, `word` holds the file's value and is split here; 0xC0 gives order 3 again.
    // After a store, this puts back what was just packed.
    settings.wViewFlags = Flags<ViewFlag>::FromBits(word & ~kOrderMask);
    settings.numberOrder = NumberOrder((word & kOrderMask) >> kOrderShift);
}

constexpr auto MapSettings = [](auto& at, ChartSettings& settings) {
    at(0, settings.bGridMode);
    at.U8(3, settings.fPyramidInverted);
    at(22, settings.nDpiX);
    at(24, settings.nDpiY);
    MapTextFormat(at, 151, settings.tfDefault);
    at.U16(190, settings.textOpaque);
    at.U8(192, settings.bTextLayout);
    at(244, settings.spareColor);
    at.U8(253, settings.fShowShapeNumbers);
    // No field is passed for these 4 bytes, so nothing from them reaches the settings.
    MapRunTime(at, 254, 4);
    at(264, settings.nScreenCx);
    at(266, settings.nScreenCy);
    at(269, settings.labelFontIndex);
    at(271, settings.labelColor);
    at(1780, settings.revisionMark);
    at(1795, settings.crPage);
    at(1799, settings.crGrid);
    at(1803, settings.crTickMarks);
    MapViewFlags(at, settings);
    MapPage(at, settings);
    MapShapeDefaults(at, settings);
    MapLineDefaults(at, settings);
};

// Counts from the start of the document record and falls within the 26 bytes at 143 that
// MapDocument leaves without a field.
constexpr std::size_t kIdSlotsOffset = 151;

constexpr auto MapDocument = [](auto& at, DocumentFields& document) {
    at.Text(0, 129, document.szPath);
    at.Text(129, 14, document.szKindName);
    MapRunTime(at, 143, 26);
    MapRunTime(at, 171, 4);
    at.U16(175, document.fModified);
    at(177, document.bWindowState);
    MapRunTime(at, 178, 6);
    at(184, document.bZoomMode);
    // On loading, ReadChart takes this count out of the chart and uses it to read the objects.
    at(186, document.nObjects);
    MapRunTime(at, 188, 16);
    at(205, document.dwNextSerial);
    at(209, document.nZoomExtX);
    at(211, document.nZoomExtY);
    at(213, document.rcWindow);
    at(221, document.nScrollX);
    at(223, document.nScrollY);
    MapRunTime(at, 225, 18);
    at.U16(243, document.fVennShade);
    at(245, document.nRulerParamX);
    at(247, document.nRulerParamY);
    at.U8(249, document.fRulerToggle);
    at(250, document.rcSelGroup);
    at(258, document.ptPalettePos);
    at.Text(262, 17, document.szNextShapeNumber);
    MapRunTime(at, 279, 4);
    at(283, document.ptViewOrigin);
    at(287, document.ptCornerOrigin);
    at(291, document.ptColHeadOrigin);
    at(295, document.ptRowHeadOrigin);
};

template <class Record, class Map> Record Decoded(ByteView bytes, Map map) {
    // Fields that the map does not name keep the values they get here.
    Record record;
    DecodeRecord(bytes, record, map);
    return record;
}

} // namespace

Bytes EncodeFileHeader(const FileHeader& header) {
    return EncodeRecord(header, MapFileHeader);
}

FileHeader DecodeFileHeader(ByteView record) {
    return Decoded<FileHeader>(record, MapFileHeader);
}

Bytes EncodeChartSettings(const ChartSettings& settings) {
    return EncodeRecord(settings, MapSettings);
}

ChartSettings DecodeChartSettings(ByteView record) {
    return Decoded<ChartSettings>(record, MapSettings);
}

Bytes EncodeDocumentFields(const Chart& chart) {
    // Naming the base limits the encoding to the chart's DocumentFields part.
    Bytes bytes = EncodeRecord<DocumentFields>(chart, MapDocument);
    // Has to follow EncodeRecord, which creates the bytes it writes into. DecodeDocumentFields has
    // no counterpart, so the number is not taken back from the file.
    StoreLittleEndian(std::span(bytes), kIdSlotsOffset, WORD(chart.idTable.nIdSlots));
    return bytes;
}

DocumentFields DecodeDocumentFields(ByteView record) {
    return Decoded<DocumentFields>(record, MapDocument);
}

} // namespace luma
