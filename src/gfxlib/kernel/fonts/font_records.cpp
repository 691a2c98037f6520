// Converting fonts and metrics.
#include "gfxlib/kernel/fonts/font_records.h"

#include "platform/graphics/text_records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// A caller's font is the stored record itself, and its metrics are the stored record with a byte of padding before
// tmOverhang, so that one table of offsets serves both.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(QorLogFont) == kLogFontRecordSize && offsetof(QorLogFont, lfFaceName) == 18);
static_assert(offsetof(QorTextMetric, tmCharSet) == 24 && offsetof(QorTextMetric, tmOverhang) == 26 &&
              sizeof(QorTextMetric) == kTextMetricRecordSize + 1);

// The offset of the padding byte, which is also the length of the part both layouts share. With
// tmOverhang at 26 this is 25, so record bytes 0 to 24 keep their place and those from 25 on move
// up by one.
constexpr std::size_t kMetricsPadding = offsetof(QorTextMetric, tmOverhang) - 1;

// The span refers to the value's own bytes and copies nothing, so it must not outlive the value.
template <class Struct> std::span<const BYTE> RepresentationOf(const Struct& value) {
    return {reinterpret_cast<const BYTE*>(&value), sizeof value};
}

// Chosen for a struct that is not const, so that an encoder can write straight into it.
template <class Struct> std::span<BYTE> RepresentationOf(Struct& value) {
    return {reinterpret_cast<BYTE*>(&value), sizeof value};
}

} // namespace

LOGFONT FromCaller(const QorLogFont& font) {
    LOGFONT converted;
    RecordDecoder decoder(RepresentationOf(font));
    MapLogFont(decoder, 0, converted);
    // The face is taken through FaceOf, which bounds it, and turned into UTF-8, whatever the
    // mapping put there.
    converted.lfFaceName = ToUtf8(FaceOf(font));
    return converted;
}

QorLogFont ForCaller(const LOGFONT& font) {
    QorLogFont converted{};
    // MapLogFont also serves FromCaller, where it fills its font, so it is given a copy here.
    LOGFONT stored = font;
    RecordEncoder encoder(RepresentationOf(converted));
    MapLogFont(encoder, 0, stored);
    return converted;
}

QorTextMetric ForCaller(const TEXTMETRIC& metrics) {
    std::array<BYTE, kTextMetricRecordSize> record{};
    TEXTMETRIC stored = metrics;
    RecordEncoder encoder(record);
    MapTextMetric(encoder, 0, stored);
    QorTextMetric converted{};
    const std::span<BYTE> caller = RepresentationOf(converted);
    std::ranges::copy(std::span(record).first(kMetricsPadding), caller.begin());
    // The second part starts one byte later in the caller's struct; the byte skipped keeps its
    // zero.
    std::ranges::copy(std::span(record).subspan(kMetricsPadding), caller.begin() + kMetricsPadding + 1);
    return converted;
}

AnsiView FaceOf(const QorLogFont& font) {
    // A name that fills all LF_FACESIZE bytes has no terminator, and the bound stops the scan
    // there.
    return {font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)};
}

bool IsSameFace(AnsiView a, AnsiView b) {
    // Names of different lengths are unequal; otherwise they are compared character by character
    // after AnsiUpper.
    return std::ranges::equal(a, b, {}, AnsiUpper, AnsiUpper);
}

int CopyOut(AnsiView text, char* buffer, int size) {
    return CopyOut(std::string_view(text.data(), text.size()), buffer, size);
}

} // namespace gfx
