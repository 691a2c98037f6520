// Inside the layer only: writing the records of a metafile.
#pragma once

#include "platform/base/ansi.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/object_data.h"

namespace platform {

class MetafileRecorder {
public:
    /// `parameters` are signed words in their stored order; `tail` follows them, padded to a whole word.
    void Add(WORD function, std::initializer_list<int> parameters, ByteView tail = {});
    /// For the records that start with a colour or a raster operation.
    void AddWithLong(WORD function, DWORD first, std::initializer_list<int> parameters, ByteView tail = {});
    void AddPoints(WORD function, std::span<const POINT> points);
    void AddPolyPolygon(std::span<const POINT> points, std::span<const int> counts);
    void AddText(POINT at, UINT options, const RECT* rect, AnsiView text, std::span<const int> advances);
    void AddStretchedDib(DWORD rop, const RECT& target, const RECT& source, ByteView dib);

    /// An object is created in the metafile when it is first selected.
    void Select(const std::shared_ptr<PenData>& pen);
    void Select(const std::shared_ptr<BrushData>& brush);
    void Select(const std::shared_ptr<FontData>& font);
    void Select(const std::shared_ptr<PaletteData>& palette);

    /// The header, the records so far, and the end record.
    Bytes Finish() const;

private:
    /// Frees the slots of objects that are gone; the object's slot, calling `create` if it had none.
    int SlotOf(const std::shared_ptr<const void>& object, const std::function<void()>& create);

    Bytes m_records;
    DWORD m_longestRecord = 3;
    std::vector<std::optional<std::weak_ptr<const void>>> m_slots;
};

/// Deletes what a slot of a playing metafile holds, and frees the slot.
void DeleteMetaObject(MetaObject& object);

} // namespace platform
