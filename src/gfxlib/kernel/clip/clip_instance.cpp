// The regions and obstacles of a software clip.
#include "gfxlib/kernel/clip/clip_instance.h"

#include "gfxlib/kernel/clip/clip_path.h"
#include "gfxlib/kernel/scan/poly_fill.h"
#include "platform/base/handle_table.h"
#include "platform/graphics/graphics.h"

using namespace platform;

namespace gfx {
namespace {

constexpr std::size_t kMostRegions = 10900;

HandleTable<HCLIP, ClipInstance>& Instances() {
    // Never destroyed: a context's record may outlive it at exit.
    static auto& instances = *new HandleTable<HCLIP, ClipInstance>;
    return instances;
}

} // namespace

ClipInstance::ClipInstance(const DCRecord& record) {
    using enum ClipFlag;
    m_flags = record.caps.technology == DT_RASDISPLAY ? Flags{PaintsOver, KeepNothing} : Flags{KeepFilled, Vectors};
    m_flags.Set(Raster, record.caps.technology != DT_PLOTTER);
    if (record.Has(ImageMode::CheckDevice)) m_flags.Set(Vectors);
}

int ClipInstance::Add(Region region) {
    if (m_regions.size() == kMostRegions) return kNoRegion;
    m_regions.push_back(std::move(region));
    return int(m_regions.size()) - 1;
}

int ClipInstance::AddRegionPolygons(std::span<const Points> polygons, bool winding) {
    return Add({Coverage::OfPolygons(polygons, winding), PolygonSetBounds(polygons)});
}

int ClipInstance::CombineRegions(int a, int b, SetOperation operation) {
    if (operation == SetOperation::Copy) b = a;
    if (!IsRegion(a) || !IsRegion(b)) return kNoRegion;
    return Add({m_regions[a].pixels.Combined(m_regions[b].pixels, operation), m_regions[a].pathBounds});
}

int ClipInstance::SelectRegion(int region) {
    return std::exchange(m_active, IsRegion(region) ? region : kNoRegion);
}

RECT ClipInstance::PathBounds(int region) const {
    return IsRegion(region) ? m_regions[region].pathBounds : kUnclippedBounds;
}

Flags<ClipFlag> ClipInstance::SetClipEngineFlags(Flags<ClipFlag> flags) {
    m_unclipped = false;
    Flags<ClipFlag> previous = std::exchange(m_flags, flags);
    previous.Clear(ClipFlag::Vectors);
    return previous;
}

bool ClipInstance::KeepsFilled() const {
    return m_flags.Has(ClipFlag::KeepFilled) || !m_flags.Has({ClipFlag::KeepNothing, ClipFlag::PaintsOver});
}

bool ClipInstance::IsVisible(POINT pixel) const {
    return (m_active == kNoRegion || m_regions[m_active].pixels.Contains(pixel)) && !m_kept.Contains(pixel);
}

Coverage ClipInstance::VisiblePart(const Coverage& figure) const {
    const Coverage unhidden = figure.Combined(m_kept, SetOperation::Diff);
    return m_active == kNoRegion ? unhidden : unhidden.Combined(m_regions[m_active].pixels, SetOperation::And);
}

HCLIP CreateClipInstance(const DCRecord& record) {
    return Instances().Add(std::make_unique<ClipInstance>(record));
}

ClipInstance* ClipInstanceOf(const DCRecord& record) {
    return Instances().Find(record.clipInstance);
}

void DeleteClipInstance(HCLIP instance) {
    Instances().Remove(instance);
}

} // namespace gfx
