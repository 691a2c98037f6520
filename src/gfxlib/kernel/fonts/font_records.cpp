// Converting fonts and metrics.
#include "gfxlib/kernel/fonts/font_records.h"

#include <cstring>

static_assert(sizeof(QorLogFont) == 50);

namespace gfx {
namespace {

template <class To, class From> To ConvertFont(const From& from) {
    To to{};
    to.lfHeight = Narrow(from.lfHeight);
    to.lfWidth = Narrow(from.lfWidth);
    to.lfEscapement = Narrow(from.lfEscapement);
    to.lfOrientation = Narrow(from.lfOrientation);
    to.lfWeight = Narrow(from.lfWeight);
    to.lfItalic = from.lfItalic;
    to.lfUnderline = from.lfUnderline;
    to.lfStrikeOut = from.lfStrikeOut;
    to.lfCharSet = from.lfCharSet;
    to.lfOutPrecision = from.lfOutPrecision;
    to.lfClipPrecision = from.lfClipPrecision;
    to.lfQuality = from.lfQuality;
    to.lfPitchAndFamily = from.lfPitchAndFamily;
    return to;
}

template <class To, class From> To ConvertMetrics(const From& from) {
    To to{};
    to.tmHeight = Narrow(from.tmHeight);
    to.tmAscent = Narrow(from.tmAscent);
    to.tmDescent = Narrow(from.tmDescent);
    to.tmInternalLeading = Narrow(from.tmInternalLeading);
    to.tmExternalLeading = Narrow(from.tmExternalLeading);
    to.tmAveCharWidth = Narrow(from.tmAveCharWidth);
    to.tmMaxCharWidth = Narrow(from.tmMaxCharWidth);
    to.tmWeight = Narrow(from.tmWeight);
    to.tmOverhang = Narrow(from.tmOverhang);
    to.tmDigitizedAspectX = Narrow(from.tmDigitizedAspectX);
    to.tmDigitizedAspectY = Narrow(from.tmDigitizedAspectY);
    to.tmItalic = from.tmItalic;
    to.tmUnderlined = from.tmUnderlined;
    to.tmStruckOut = from.tmStruckOut;
    to.tmFirstChar = from.tmFirstChar;
    to.tmLastChar = from.tmLastChar;
    to.tmDefaultChar = from.tmDefaultChar;
    to.tmBreakChar = from.tmBreakChar;
    to.tmPitchAndFamily = from.tmPitchAndFamily;
    to.tmCharSet = from.tmCharSet;
    return to;
}

} // namespace

LOGFONT FromCaller(const QorLogFont& font) {
    auto converted = ConvertFont<LOGFONT>(font);
    converted.lfFaceName = ToUtf8(FaceOf(font));
    return converted;
}

QorLogFont ForCaller(const LOGFONT& font) {
    auto converted = ConvertFont<QorLogFont>(font);
    CopyOut(AnsiView(ToAnsi(font.lfFaceName)), converted.lfFaceName, LF_FACESIZE);
    return converted;
}

TEXTMETRIC FromCaller(const QorTextMetric& metrics) {
    return ConvertMetrics<TEXTMETRIC>(metrics);
}

QorTextMetric ForCaller(const TEXTMETRIC& metrics) {
    return ConvertMetrics<QorTextMetric>(metrics);
}

AnsiView FaceOf(const QorLogFont& font) {
    return {font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)};
}

bool IsSameFace(AnsiView a, AnsiView b) {
    return std::ranges::equal(a, b, {}, AnsiUpper, AnsiUpper);
}

int CopyOut(AnsiView text, char* buffer, int size) {
    return CopyOut(std::string_view(text.data(), text.size()), buffer, size);
}

} // namespace gfx
