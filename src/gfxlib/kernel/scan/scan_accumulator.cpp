// The scan accumulator and its exports.
#include "gfxlib/kernel/scan/scan_accumulator.h"

#include "gfxlib/kernel/dc/dc_record.h"
#include "gfxlib/kernel/settings.h"
#include "platform/base/handle_table.h"
#include "qor/qorlib/fills.h"

using namespace platform;

namespace gfx {
namespace {

// Collects spans and draws them with as few calls as it can. SCANLINE finds the accumulator by its
// handle and adds the span; the coalescer hands back rectangles, which are drawn at once or, when
// m_join is set, joined to staircases drawn later as polygons. The limits here make it draw early
// instead of holding more. Dump draws what is pending, and ENDSCAN does so on request before it
// removes the accumulator.
constexpr std::size_t kMostPending = 8, kMostStaircases = 8, kMostStaircasePoints = 1024;
constexpr int kSpansBetweenAborts = 257;

bool ThinsPolygons(HDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    const int technology = GetDeviceCaps(dc, TECHNOLOGY);
    return technology == DT_PLOTTER || technology == DT_RASCAMERA || (record && record->Has(ImageMode::CheckDevice));
}

} // namespace

// The null pen keeps Rectangle and Polygon from drawing borders. The coalescer's callback holds
// `this`, so the accumulator must stay at one address.
ScanAccumulator::ScanAccumulator(HDC dc, bool transpose)
    : m_dc(dc), m_transpose(transpose), m_thin(ThinsPolygons(dc)), m_join(gLibrary.portingLayerVersion == 0),
      m_blit(GetBkMode(dc) == OPAQUE && (GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT)),
      m_pen(dc, GetStockObject(NULL_PEN)), m_fillMode(dc, SetPolyFillMode, ALTERNATE),
      m_coalescer(
          kMostPending,
          [this](const RECT& rect) {
              // Spans include their last pixel, while a box's edges lie between pixels: columns 3
              // to 5 on rows 2 to 4 become {3, 2, 6, 5}.
              const RECT box{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
              return m_join ? Join(box) : DrawBox(box, m_blit);
          },
          SpanCoalescer::WhenFull::PassOnSpanBeyondAll) {}

bool ScanAccumulator::Add(Span span, int y) {
    return m_coalescer.Add(span, y) && (++m_spans % kSpansBetweenAborts != 0 || CALLABORTPROC(m_dc));
}

bool ScanAccumulator::Dump() {
    // The flush comes first because it can still add boxes to the staircases. After a failure the
    // rest are drawn all the same, and the result stays false.
    bool drawn = m_coalescer.Flush();
    while (!m_staircases.empty()) drawn = Draw(0) && drawn;
    return drawn;
}

bool ScanAccumulator::Touches(const RECT& box, const Staircase& above) {
    return above.left.back().y == box.top && above.right.back().x >= box.left && box.right >= above.left.back().x;
}

bool ScanAccumulator::Join(const RECT& box) {
    const auto indexOf = [&](auto matches) {
        return std::size_t(std::ranges::find_if(m_staircases, matches) - m_staircases.begin());
    };
    std::size_t index = indexOf([&](const Staircase& above) { return Touches(box, above); });
    // All places are taken and no staircase touches the box. One that ends above the box's top is
    // drawn to make room; if there is none, the box is drawn on its own.
    if (index == kMostStaircases) {
        const std::size_t finished = indexOf([&](const Staircase& old) { return old.left.back().y < box.top; });
        if (finished == kMostStaircases) return DrawBox(box, false);
        if (!Draw(finished)) return false;
        // Draw took one staircase out, so 7 is now the size and a new staircase starts below.
        --index;
    }
    if (index == m_staircases.size())
        m_staircases.emplace_back();
    else
        Merge(index, box);
    // Taken only now, since adding or merging staircases can move them in memory.
    auto& [left, right] = m_staircases[index];
    PointListAppendMany(left, std::array{box.TopLeft(), POINT{box.left, box.bottom}});
    PointListAppendMany(right, std::array{POINT{box.right, box.top}, box.BottomRight()});
    // The box is already in the outline, so drawing early loses nothing; a later box starts
    // another staircase.
    return left.size() + right.size() <= kMostStaircasePoints || Draw(index);
}

void ScanAccumulator::Merge(std::size_t into, const RECT& box) {
    for (std::size_t other = into + 1; other < m_staircases.size();) {
        if (!Touches(box, m_staircases[other])) {
            ++other;
            continue;
        }
        const Staircase merged = std::move(m_staircases[other]);
        m_staircases.erase(m_staircases.begin() + std::ptrdiff_t(other));
        // From the end of the receiving side, the outline goes up the near side of the merged staircase and comes
        // down its far side, to where the box goes on.
        Staircase& receiving = m_staircases[into];
        // If the merged staircase ends at 0 to 3, the receiving one at 5 to 9 and the box spans 1
        // to 8, the left side goes from 5 to 3, up, over and down to 0, and then on to the box at
        // 1.
        const bool onLeft = merged.left.back().x < receiving.left.back().x;
        Points& side = onLeft ? receiving.left : receiving.right;
        const Points& nearSide = onLeft ? merged.right : merged.left;
        PointListAppendMany(side, Points(nearSide.rbegin(), nearSide.rend()));
        PointListAppendMany(side, onLeft ? merged.left : merged.right);
    }
}

bool ScanAccumulator::DrawBox(RECT box, bool mayBlit) const {
    if (m_transpose) box = {box.top, box.left, box.bottom, box.right};
    if (mayBlit) return PatBlt(m_dc, box.left, box.top, box.Width(), box.Height(), PATCOPY);
    // With a null pen Rectangle fills one pixel less each way than its bounds, so right and bottom
    // are moved out by one. PatBlt takes the plain width and height.
    return Rectangle(m_dc, box.left, box.top, box.right + 1, box.bottom + 1);
}

bool ScanAccumulator::Draw(std::size_t staircase) {
    Points outline = std::move(m_staircases[staircase].left);
    outline.insert(outline.end(), m_staircases[staircase].right.rbegin(), m_staircases[staircase].right.rend());
    // Removed before drawing, so that the loop in Dump ends even if Polygon fails.
    m_staircases.erase(m_staircases.begin() + staircase);
    if (m_transpose)
        for (POINT& point : outline) std::swap(point.x, point.y);
    return Polygon(m_dc, m_thin ? ThinPoints(outline, 1) : outline);
}

} // namespace gfx

using namespace gfx;

namespace {

using ScanHandle = Handle<struct ScanTag>;
HandleTable<ScanHandle, ScanAccumulator> gScans;

template <class Action> bool WithScan(QorScan scan, Action action) {
    // A value wider than a WORD is refused, as cutting it down could match another scan's handle.
    ScanAccumulator* accumulator = scan == WORD(scan) ? gScans.Find(ScanHandle(WORD(scan))) : nullptr;
    return accumulator && Guarded([&] { return action(*accumulator); });
}

} // namespace

QorScan BEGINSCAN(QorDC dc, QorBool transpose) {
    return IsValidDC(dc) ? Guarded([&] { return gScans.Add(std::make_unique<ScanAccumulator>(dc, transpose)).value; })
                         : 0;
}

QorBool SCANLINE(QorScan scan, int x1, int x2, int y) {
    return WithScan(scan, [&](ScanAccumulator& accumulator) {
        return accumulator.Add({Clamp16(x1), Clamp16(x2)}, Clamp16(y));
    });
}

QorBool SCANBLT(QorScan scan, int x, int y, int width, int height) {
    // The right end is the last pixel: x = 10 and width 5 give 10 to 14. The sums are made in 64
    // bits so that they cannot overflow before clamping.
    for (int row = 0; row < height; ++row)
        if (!SCANLINE(scan, x, Clamp16(std::int64_t(x) + width - 1), Clamp16(std::int64_t(y) + row))) return false;
    return height > 0;
}

QorBool DUMPSCANS(QorScan scan) {
    return WithScan(scan, [](ScanAccumulator& accumulator) { return accumulator.Dump(); });
}

QorBool ENDSCAN(QorScan scan, QorBool draw) {
    if (draw) DUMPSCANS(scan);
    // True means that the accumulator was found and removed, not that the drawing succeeded.
    // Without `draw`, waiting staircases are dropped.
    return WithScan(scan, [&](ScanAccumulator&) { return gScans.Remove(ScanHandle(WORD(scan))) != nullptr; });
}
