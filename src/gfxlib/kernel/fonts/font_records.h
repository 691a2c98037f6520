// Fonts, metrics and text between a caller's records and the layer's.
#pragma once

#include "gfxlib/kernel/base.h"
#include "platform/graphics/text.h"
#include "qor/qorlib/fonts.h"

namespace gfx {

using platform::AnsiView, platform::HDC, platform::HFONT, platform::LOGFONT, platform::SIZE, platform::TEXTMETRIC;

inline constexpr int kPitchMask = 0x0F, kFamilyMask = 0xF0;
/// The default face of a Shift-JIS system, in that encoding.
inline constexpr AnsiView kJapaneseGothic = "\xA5NIS B \xBA\xDE\xBC\xAF\xB8";

LOGFONT FromCaller(const QorLogFont& font);
QorLogFont ForCaller(const LOGFONT& font);
QorTextMetric ForCaller(const TEXTMETRIC& metrics);

/// The name need not be terminated.
AnsiView FaceOf(const QorLogFont& font);
bool IsSameFace(AnsiView a, AnsiView b);
int CopyOut(AnsiView text, char* buffer, int size);
using qor::CopyOut;

/// GETTEXTMETRICS; all zero for a stale context.
TEXTMETRIC CurrentMetrics(HDC dc);
/// GETTEXTEXTENTPOINT.
SIZE TextExtent(HDC dc, AnsiView text);

/// SELECTFONT for a scope.
class ScopedFont {
public:
    ScopedFont(HDC dc, HFONT font) : m_dc(dc), m_previous(SELECTFONT(dc, font)) {}
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;
    ~ScopedFont() { SELECTFONT(m_dc, m_previous); }

private:
    HDC m_dc;
    HFONT m_previous;
};

} // namespace gfx
