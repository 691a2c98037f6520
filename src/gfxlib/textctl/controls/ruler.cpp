// The ruler: ticks and labels under a client's mapping, and two markers.
#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/kernel/fonts/font_records.h"
#include "gfxlib/kernel/settings.h"
#include "gfxlib/textctl/controls/control.h"
#include "platform/graphics/bitmap.h"

using namespace platform;

using namespace gfx;

namespace {

// Draws a ruler whose ticks and labels follow a client's mapping, with two marker lines inverted
// over it. Ruler holds the settings; most of its messages just store a value and answer the old
// one, and the change shows at the next paint. For WM_PAINT it copies the settings into a
// short-lived RulerPainter, which turns logical positions into pixels through a context of its
// own. Since the markers are drawn by inversion, m_markersShown must agree with the screen, or a
// marker is drawn where it should be erased.
constexpr COLORREF kRaisedFace = RGB(0xC0, 0xC0, 0xC0), kRaisedShadow = RGB(0x55, 0x55, 0x55);
constexpr int kLeastTickGap = 3, kLabelPadding = 2;

struct RulerSettings {
    int unit = 0;
    int labelStep = 0;
    int length = 0;
    int subdivisions = 0;
    int block = 0;
    int horizontal = 0;
    int raised = 0;
    QorMapping mapping{};

    int Along(POINT point) const { return horizontal ? point.x : point.y; }
    int Across(POINT point) const { return horizontal ? point.y : point.x; }
    // Undoes Along and Across, so the drawing code need not know the direction: on a vertical
    // ruler At(30, 5) is the point 5,30, and Along of that gives 30 again.
    POINT At(int along, int across) const { return horizontal ? POINT{along, across} : POINT{across, along}; }
};

void DrawLine(HDC dc, POINT from, POINT to, COLORREF color) {
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 0, color));
    Polyline(dc, std::array{from, to});
}

void DrawRaisedFrame(HDC dc, const RECT& outer) {
    FrameRect(dc, outer, GetStockObject(BLACK_BRUSH));
    const auto [left, top, right, bottom] = Inflated(outer, -1, -1);
    DrawLine(dc, {left, top}, {right, top}, kWhite);
    DrawLine(dc, {left, top}, {left, bottom}, kWhite);
    DrawLine(dc, {left, bottom - 1}, {right, bottom - 1}, kRaisedShadow);
    DrawLine(dc, {right - 1, bottom - 1}, {right - 1, top}, kRaisedShadow);
}

/// Always lays out the whole ruler, so that a partial repaint joins the rest exactly.
class RulerPainter : RulerSettings {
public:
    // The base is filled before the members, so Across already knows the direction when m_cross,
    // the last pixel across, is computed.
    RulerPainter(const RulerSettings& settings, HDC dc, const RECT& client)
        : RulerSettings(settings), m_dc(dc), m_client(client), m_scale(CreateIC("DISPLAY")),
          m_cross(Across(client.BottomRight()) - 1) {
        // Mode 0 leaves the new context at its default mapping, where one unit is one pixel.
        if (mapping.mode != 0) SetMapping(m_scale, FromCaller(mapping));
        // The pixel added here and the unit added after the conversion make up for rounding at the
        // edges. The result is then held within 0 and length.
        RECT shown = Inflated(client, 1, 1);
        DPtoLP(m_scale, shown);
        m_from = std::max(Along(shown.TopLeft()) - 1, 0);
        m_to = std::min(Along(shown.BottomRight()) + 1, length);
        const SIZE step = LogicalSizeToDevice(m_scale, {unit, unit});
        // A mapping may run an axis backwards, which makes the converted size negative.
        m_unitPixels = std::abs(Along({step.cx, step.cy}));
    }

    void Paint() const {
        const COLORREF background = raised ? GetNearestColor(m_dc, kRaisedFace) : GetSysColor(COLOR_WINDOW);
        FillSolidRect(m_dc, m_client, background);
        // Both values are loop steps and block is also a divisor, so zero or less would divide by
        // zero or loop without end. The messages store them unchecked.
        if (unit <= 0 || block <= 0) return;
        // One past the ruler's last pixel, held within the client: if length falls on pixel 200 of
        // 300, the workspace colour fills 201 to 299.
        const int end = std::clamp(Pixel(length) + 1, 0, Along(m_client.BottomRight()));
        FillSolidRect(m_dc, RectBetween(At(end, 0), m_client.BottomRight()), GetSysColor(COLOR_APPWORKSPACE));
        // The range is empty when the visible part lies wholly beyond the ruler's length.
        if (m_from <= m_to) {
            DrawAllTicks();
            DrawLabels(background);
        }
        if (raised && end > 0) DrawRaisedFrame(m_dc, RectBetween({}, At(end, m_cross + 1)));
    }

private:
    int Pixel(int position) const {
        // Both coordinates get the position, so Along finds the converted one in either direction.
        POINT point{position, position};
        LPtoDP(m_scale, point);
        return Along(point);
    }

    void Stroke(POINT from, POINT to) const {
        DrawLine(m_dc, from, to, raised ? kBlack : GetSysColor(COLOR_WINDOWTEXT));
        // A raised ruler gets a white line one pixel before the dark one, which makes the tick
        // look engraved.
        if (raised) DrawLine(m_dc, from - At(1, 0), to - At(1, 0), kWhite);
    }

    // Starts at the block boundary at or before m_from and splits each unit into divisions. With
    // oddOnly the even parts are left to the longer ticks: a unit of 100 in 4 parts draws 25 and
    // 75, but not 50. Each position is computed from the start of its unit, so rounding does not
    // add up.
    void DrawTicks(int tickLength, int divisions, bool oddOnly) const {
        for (int start = m_from - m_from % block; start <= m_to; start += block)
            for (int offset = 0, end = std::min(start + block, m_to); offset < block && start + offset <= end;
                 offset += unit)
                for (int i = oddOnly; i < divisions; i += oddOnly ? 2 : 1)
                    if (const int position = start + offset + MulDiv(i, unit, divisions);
                        position >= m_from && position <= end)
                        Stroke(At(Pixel(position), m_cross - tickLength), At(Pixel(position), m_cross));
    }

    void DrawAllTicks() const {
        // Halves the parts until they are at least kLeastTickGap pixels apart; an odd count that
        // is still too dense drops to 1. With 20 pixels to a unit at most 6 parts fit, so 16
        // becomes 8 and then 4.
        int parts = subdivisions;
        while (parts > std::max(1, m_unitPixels / kLeastTickGap)) parts = parts % 2 == 0 ? parts / 2 : 1;
        // One level for the units, one for each halving and one for an odd rest: 4 parts give 3
        // levels, and 10 parts give 3 as well, for units, fifths and tenths.
        int levels = 1;
        for (; parts > 1 && parts % 2 == 0; parts /= 2) ++levels;
        if (parts > 1) ++levels;

        Stroke(At(Pixel(m_from), m_cross), At(Pixel(m_to), m_cross));
        DrawTicks(m_cross, 1, false);
        if (parts <= 1) parts *= 2;
        // Goes from long ticks to short ones. With 4 parts, halves are drawn at two thirds of the
        // full tick and quarters at one third.
        for (int level = levels - 1; level > 0; --level, parts *= 2)
            DrawTicks(level * m_cross / levels, parts, parts % 2 == 0);
    }

    bool LabelsFit(const TEXTMETRIC& font) const {
        // Measures the last label of a block: 10 units with a step of 10 make "100", three
        // characters wide. Paint has already ruled out a unit of zero.
        const int width = int(std::to_string(block / unit * labelStep).size()) * font.tmAveCharWidth + kLabelPadding;
        return horizontal ? m_unitPixels + 1 >= width
                          : m_cross >= width && m_unitPixels >= font.tmHeight + kLabelPadding;
    }

    void DrawLabels(COLORREF background) const {
        const ScopedUse rulerFont(m_dc, gLibrary.rulerFont);
        const TEXTMETRIC font = GetTextMetrics(m_dc);
        if (!LabelsFit(font)) return;
        const ScopedMode textColor(m_dc, SetTextColor, GetSysColor(COLOR_WINDOWTEXT));
        const ScopedMode backColor(m_dc, SetBkColor, background);
        const int margin = raised ? 2 : 1;
        // A label stands before its tick, so a tick just beyond the visible end can still have a
        // label that reaches into view.
        const int last = Pixel(m_to) + (horizontal ? font.tmAveCharWidth : font.tmHeight) + 1;
        for (int start = m_from - m_from % block; start < m_to; start += block)
            for (int count = 1; count * unit <= block; ++count) {
                const int tick = Pixel(start + count * unit);
                if (tick < Pixel(m_from) || tick > last) continue;
                const std::string label = std::to_string(count * labelStep);
                const SIZE size = GetTextExtent(m_dc, label);
                // The label ends margin pixels short of its tick; the wider margin of a raised
                // ruler keeps it off the white line beside the tick.
                const POINT corner = At(tick - margin - Along({size.cx, size.cy}), 1);
                TextOut(m_dc, corner.x, corner.y, label);
            }
    }

    HDC m_dc;
    RECT m_client;
    OwnedDC m_scale; ///< Has the ruler's mapping.
    int m_cross;
    int m_from = 0;
    int m_to = 0;
    int m_unitPixels = 0;
};

class Ruler : RulerSettings {
public:
    explicit Ruler(HWND window) : m_window(window) {}

    LRESULT Handle(const MSG& message) {
        if (message.message == WM_MOUSEMOVE) SetCursor(LoadCursor(IDC_ARROW));
        if (IsMouseMessage(message)) return 0;
        // The low word is read as signed, so 0xFFFF arrives as -1.
        const int value = std::int16_t(message.wParam);
        switch (message.message) {
        case WM_PAINT: Paint(); return 0;
        case RLM_SETUNIT: return std::exchange(unit, value);
        case RLM_SETLABELSTEP: return std::exchange(labelStep, value);
        case RLM_SETLENGTH: return std::exchange(length, value);
        case RLM_SETSUBDIVISIONS: return std::exchange(subdivisions, value);
        case RLM_SETBLOCK: return std::exchange(block, value);
        case RLM_SETMARKERFLAG: return std::exchange(m_markersShown, value);
        case RLM_SETHORIZONTAL: return std::exchange(horizontal, value);
        case RLM_SETRAISED: return std::exchange(raised, value);
        case RLM_SETMAPPING:
            if (message.lParam) mapping = MessageRecord<QorMapping>(message);
            return 0;
        case RLM_GETMAPPING:
            if (message.lParam) MessageRecord<QorMapping>(message) = mapping;
            return 0;
        // The low word of lParam carries the view's context and the high word the second position.
        case RLM_SETMARKERS: MoveMarkers(HDC(LOWORD(message.lParam)), value, MessagePoint(message).y); return 0;
        case RLM_SHOWMARKERS:
            // Only a change between zero and nonzero inverts; going from 1 to 2 must not, as it
            // would erase the markers.
            if (bool(value) != bool(m_markersShown)) InvertMarkers(ScopedDC(m_window));
            return std::exchange(m_markersShown, value);
        default: return message.message >= WM_USER ? 0 : DefWindowProc(message);
        }
    }

private:
    void Paint() const {
        const ScopedPaint paint(m_window);
        RulerPainter(*this, paint, GetClientRect(m_window)).Paint();
        // Comes after the painter, which has wiped the markers wherever it painted.
        if (m_markersShown) InvertMarkers(paint);
    }

    void InvertMarkers(HDC dc) const {
        const ScopedUse brush(dc, GetStockObject(GRAY_BRUSH));
        const int inset = raised ? 1 : 0;
        const POINT size = At(1, Across(GetClientRect(m_window).BottomRight()) - 2 * inset);
        const auto invert = [&](POINT corner) { PatBlt(dc, corner.x, corner.y, size.x, size.y, PATINVERT); };
        invert(At(m_markers[0], inset));
        // Two markers at one place are inverted once, as a second inversion would cancel the
        // first.
        if (m_markers[1] != m_markers[0]) invert(At(m_markers[1], inset));
    }

    void MoveMarkers(HDC view, int first, int second) {
        // A second position of zero or less means a single marker.
        if (second <= 0) second = first;
        std::array points{POINT{first, first}, POINT{second, second}};
        LPtoDP(view, points);
        const ScopedDC dc(m_window);
        // The old markers must be inverted away before their positions are overwritten, since
        // nothing else remembers where they are.
        if (m_markersShown) InvertMarkers(dc);
        m_markers = {Along(points[0]), Along(points[1])};
        if (m_markersShown) InvertMarkers(dc);
    }

    HWND m_window;
    std::array<int, 2> m_markers{};
    int m_markersShown = 0;
};

} // namespace

QorBool GETRULERMETRICS(QorTextMetric* metrics) {
    return Guarded([&] {
        const OwnedDC display(CreateIC("DISPLAY"));
        // Selects the font that DrawLabels uses, so the metrics agree with the labels on the
        // ruler.
        const ScopedUse font(display.Get(), gLibrary.rulerFont);
        return GETTEXTMETRICS(display, metrics);
    });
}

intptr_t RULERWNDPROC(QorWindow window, unsigned message, intptr_t wParam, intptr_t lParam) {
    return RouteToControl<Ruler>({window, message, wParam, lParam, 0, {}});
}
