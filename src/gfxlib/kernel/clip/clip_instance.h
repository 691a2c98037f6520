// The software clip of one context: its regions, and the figures that hide what is drawn after them.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"
#include "gfxlib/kernel/scan/coverage.h"

namespace gfx {

using platform::BYTE, platform::Flags, platform::POINT, platform::RECT;

enum class ClipFlag : BYTE {
    Raster = 0x01,          ///< Interiors are pixels; a plotter gets lines.
    PaintsOver = 0x02,      ///< Later figures may cover earlier ones.
    ReportUnclipped = 0x04, ///< A figure with no hidden part is left to the caller...
    DrawUnclipped = 0x08,   ///< ...or, with only this, to the device.
    KeepNothing = 0x10,
    KeepFilled = 0x20, ///< With KeepNothing as well: keep whatever was drawn.
    Vectors = 0x40,    ///< Lines are cut as lines, not as pixels.
};

class ClipInstance {
public:
    static constexpr int kNoRegion = -1;

    explicit ClipInstance(const DCRecord& record);

    // Both return the new region, or kNoRegion.
    int AddRegionPolygons(std::span<const Points> polygons, bool winding);
    int CombineRegions(int a, int b, SetOperation operation);
    /// Returns the region that was in force.
    int SelectRegion(int region);
    /// Of the path that made the region, or the first of those combined into it.
    RECT PathBounds(int region) const;

    Flags<ClipFlag> GetClipEngineFlags() const { return m_flags; }
    /// Returns the previous ones, without Vectors.
    Flags<ClipFlag> SetClipEngineFlags(Flags<ClipFlag> flags);
    bool KeepsFilled() const;
    bool KeepsEverything() const { return m_flags.HasAll({ClipFlag::KeepNothing, ClipFlag::KeepFilled}); }

    void NoteUnclipped() { m_unclipped = true; }
    bool TakeUnclippedFlag() { return std::exchange(m_unclipped, false); }

    bool IsVisible(POINT pixel) const;
    Coverage VisiblePart(const Coverage& figure) const;
    void Keep(const Coverage& figure) { m_kept.Add(figure); }

private:
    struct Region {
        Coverage pixels;
        RECT pathBounds;
    };

    bool IsRegion(int region) const { return region >= 0 && region < int(m_regions.size()); }
    int Add(Region region);

    Flags<ClipFlag> m_flags;
    bool m_unclipped = false;
    std::vector<Region> m_regions;
    int m_active = kNoRegion;
    Coverage m_kept;
};

HCLIP CreateClipInstance(const DCRecord& record);
/// Null when the context has none.
ClipInstance* ClipInstanceOf(const DCRecord& record);

} // namespace gfx
