// Getting, saving and giving back device contexts, so that the registry knows of it.
#include "gfxlib/kernel/dc/mapping.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/printer.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Building a string_view from a null pointer is undefined, so a null argument becomes an empty
// view.
std::string_view TextOrEmpty(const char* text) {
    return text ? text : "";
}

/// Registers the context, unless its hook refuses.
bool Enrol(HDC dc, bool useDefaults, QorDcEvent event) {
    // Registering comes before the event, so the hook is told a count that includes the new user:
    // a second fetch of the same context reports 2. A record added here starts without a hook, so
    // only a context that was already registered can be refused by one.
    const DCRecord* record = Guarded([&] { return RegisterDCRecord(dc, useDefaults); });
    if (!record) return false;
    if (RaiseDCEvent(*record, event, record->useCount)) return true;
    // Takes back just the count added above. With one earlier user the count goes from 1 to 2 and
    // back to 1, and the record stays registered.
    ReleaseDCRecord(dc);
    return false;
}

// For contexts borrowed from a window. They get the display defaults without a probe, and a
// refused one goes back through ReleaseDC, the counterpart of GetDC and GetWindowDC.
HDC EnrolFetched(HWND window, HDC dc) {
    if (Enrol(dc, true, QOR_DC_GET)) return dc;
    ReleaseDC(window, dc);
    return {};
}

// For contexts the library made itself, which may belong to a printer, so the registry asks for
// the technology instead of assuming a display. A refused one is destroyed with DeleteDC, not
// released.
HDC EnrolCreated(HDC dc) {
    if (Enrol(dc, false, QOR_DC_CREATE)) return dc;
    DeleteDC(dc);
    return {};
}

void AlignBrushOrigin(HWND window, const DCRecord& record) {
    POINT origin;
    LPtoDP(record.dc, origin);
    origin = ClientToScreen(window, origin);
    // Both the context and the record must already agree with the new origin. If just one of them
    // does, the origin is set again and the hook is told.
    if (GetBrushOrg(record.dc) == origin && record.brushOrigin == origin) return;
    SETBRUSHORGEX(record.dc, origin.x, origin.y, nullptr);
    RaiseDCEvent(record, QOR_DC_BRUSH_ORIGIN, record.useCount);
}

/// The clip is not saved, so the bit that announces it stays as it is.
void RestoreAttributes(DCRecord& record, DCAttributes saved) {
    // The current bit is copied into the saved set first, because the assignment below replaces
    // imageMode as a whole.
    saved.imageMode.Set(ImageMode::SoftwareClip, record.Has(ImageMode::SoftwareClip));
    // Assigning through the base type replaces only what SAVEDC saved. The use count, hook, client
    // block, clip instance and save stack belong to DCRecord and keep their values.
    static_cast<DCAttributes&>(record) = std::move(saved);
}

HFONT SelectFontUnscaled(HDC dc, HFONT font) {
    // Stays empty for other fonts, which are then selected under the mapping in force. When
    // filled, it lives until the function returns and so covers the SelectObject call.
    std::optional<ScopedDeviceMapping> pixels;
    if (font == GetStockObject(SYSTEM_FONT) || font == GetStockObject(DEVICE_DEFAULT_FONT)) pixels.emplace(dc);
    return SelectObject(dc, font);
}

} // namespace

QorDC BEGINPAINT(QorWindow window, QorPaint* paint) {
    if (!paint) return {};
    return Guarded([&] {
        PAINTSTRUCT begun;
        BeginPaint(window, begun);
        *paint = {begun.hdc, begun.fErase, Narrow(begun.rcPaint)};
        // On refusal the painting is ended at once and the handle cleared, so the caller gets a
        // null context and has no painting to finish. Otherwise the record is held while the brush
        // origin is aligned, because that can run a hook which unregisters the context.
        if (!Enrol(begun.hdc, true, QOR_DC_BEGIN_PAINT)) {
            EndPaint(window, begun);
            paint->dc = {};
        } else if (const auto record = HoldDCRecord(begun.hdc)) {
            AlignBrushOrigin(window, *record);
        }
        return paint->dc;
    });
}
QOR_ALIAS(BEGINPAINT_, BEGINPAINT);

QorBool ENDPAINT(QorWindow window, const QorPaint* paint) {
    if (!paint) return false;
    return Guarded([&] {
        // The hook hears the count as it will be after this release. Its answer is not used, since
        // a painting that was begun has to be ended.
        if (const DCRecord* record = LookupDCRecord(paint->dc))
            RaiseDCEvent(*record, QOR_DC_END_PAINT, record->useCount - 1);
        EndPaint(window, {paint->dc, paint->erase != 0, Widen(paint->area)});
        // Looks the record up afresh, so if the hook has already removed it, the result is simply
        // false.
        return ReleaseDCRecord(paint->dc);
    });
}
QOR_ALIAS(ENDPAINT_, ENDPAINT);

QorDC GETDC(QorWindow window) {
    return Guarded([&] { return EnrolFetched(window, GetDC(window)); });
}
QOR_ALIAS(GETDC_, GETDC);

QorDC GETWINDOWDC(QorWindow window) {
    return Guarded([&] { return EnrolFetched(window, GetWindowDC(window)); });
}
QOR_ALIAS(GETWINDOWDC_, GETWINDOWDC);

QorBool RELEASEDC(QorWindow window, QorDC dc) {
    return Guarded([&] {
        const DCRecord* record = LookupDCRecord(dc);
        // An unregistered context or a refusing hook stops here, before anything is given back, so
        // context and record both stay as they were.
        if (!record || !RaiseDCEvent(*record, QOR_DC_RELEASE, record->useCount - 1)) return false;
        const bool released = ReleaseDC(window, dc);
        // ReleaseDCRecord stands first so that the count drops even when ReleaseDC has failed; the
        // other order would skip it.
        return ReleaseDCRecord(dc) && released;
    });
}
QOR_ALIAS(RELEASEDC_, RELEASEDC);

QorDC CREATEDC(const char* driver, const char* device, const char* port, const void* mode) {
    return Guarded([&] {
        return EnrolCreated(
            CreateDC(TextOrEmpty(driver), TextOrEmpty(device), TextOrEmpty(port), static_cast<const DEVMODE*>(mode)));
    });
}
QOR_ALIAS(CREATEDC_, CREATEDC);

QorDC CREATEIC(const char* driver, const char* device, const char* port, const void* mode) {
    return Guarded([&] {
        return EnrolCreated(
            CreateIC(TextOrEmpty(driver), TextOrEmpty(device), TextOrEmpty(port), static_cast<const DEVMODE*>(mode)));
    });
}
QOR_ALIAS(CREATEIC_, CREATEIC);

QorDC CREATECOMPATIBLEDC(QorDC like) {
    return Guarded([&] { return EnrolCreated(CreateCompatibleDC(like)); });
}
QOR_ALIAS(CREATECOMPATIBLEDC_, CREATECOMPATIBLEDC);

QorBool DELETEDC(QorDC dc) {
    return Guarded([&] {
        const DCRecord* record = LookupDCRecord(dc);
        // The hook is told of 0 users whatever the count, because deleting ends the context for
        // all of them.
        if (!record || !RaiseDCEvent(*record, QOR_DC_DELETE, 0)) return false;
        // Drops the record regardless of its use count. The system may hand out the same handle
        // value again, and a leftover record would then be taken for the new context's.
        RemoveDCRecord(dc);
        return DeleteDC(dc);
    });
}
QOR_ALIAS(DELETEDC_, DELETEDC);

QorBool REGISTERDC(QorDC dc) {
    return Guarded([&] { return Enrol(dc, false, QOR_DC_REGISTER); });
}

QorBool UNREGISTERDC(QorDC dc) {
    return Guarded([&] {
        const DCRecord* record = LookupDCRecord(dc);
        return record && RaiseDCEvent(*record, QOR_DC_UNREGISTER, 0) && ReleaseDCRecord(dc);
    });
}

int SAVEDC(QorDC dc) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record) return 0;
    const int level = Guarded([&] {
        // Makes room before the platform saves, so that push_back below needs no new memory once a
        // level exists.
        record->saveStack.reserve(record->saveStack.size() + 1);
        return SaveDC(dc);
    });
    if (level != 0) {
        // Only the DCAttributes part of the record is copied. The open path goes onto the stack
        // with it and is then dropped from the record, so drawing after a save starts without a
        // path until RESTOREDC brings the old one back.
        record->saveStack.push_back({level, *record});
        record->path.reset();
    }
    RaiseDCEvent(*record, QOR_DC_SAVE, record->useCount);
    return level;
}
QOR_ALIAS(SAVEDC_, SAVEDC);

QorBool RESTOREDC(QorDC dc, int saved) {
    return Guarded([&] {
        // Holding the record keeps its memory valid if the hook unregisters the context during the
        // event.
        const auto record = HoldDCRecord(dc);
        if (!record || record->saveStack.empty()) return false;
        if (!RaiseDCEvent(*record, QOR_DC_RESTORE, record->useCount) || !RestoreDC(dc, saved)) return false;
        std::vector<DCRecord::Saved>& stack = record->saveStack;
        // Searches from the newest entry. With levels 1, 2 and 3 saved, restoring 2 passes over 3,
        // takes the entry at depth 1 and cuts the stack to level 1 alone, as RestoreDC discards
        // the later levels too. A value of -1 takes the newest entry at once.
        for (std::size_t depth = stack.size(); depth-- > 0;) {
            if (saved != -1 && stack[depth].level != saved) continue;
            RestoreAttributes(*record, std::move(stack[depth].attributes));
            stack.resize(depth);
            return true;
        }
        return false;
    });
}
QOR_ALIAS(RESTOREDC_, RESTOREDC);

uint16_t SELECTOBJECT(QorDC dc, uint16_t object) {
    return Guarded([&] {
        // A 16-bit handle does not tell its type, so each type is tried in turn. Whatever is no
        // pen, brush or bitmap is passed on as a font.
        if (GetObject(HPEN(object))) return SelectObject(dc, HPEN(object)).value;
        if (GetObject(HBRUSH(object))) return SelectObject(dc, HBRUSH(object)).value;
        if (GetObject(HBITMAP(object))) return SelectObject(dc, HBITMAP(object)).value;
        return SelectFontUnscaled(dc, HFONT(object)).value;
    });
}
QOR_ALIAS(SELECTOBJECT_, SELECTOBJECT);

void* GETDCEXTRA(QorDC dc) {
    DCRecord* record = LookupDCRecord(dc);
    // Null stands both for an unregistered context and for an empty block.
    return record && !record->clientBlock.empty() ? record->clientBlock.data() : nullptr;
}

void* SETDCEXTRA(QorDC dc, unsigned size) {
    return Guarded([&] {
        // Resizing may move the block, so pointers from earlier calls must not be used afterwards;
        // the address returned below is the current one. Size 0 gives null.
        if (DCRecord* record = LookupDCRecord(dc)) record->clientBlock.resize(size);
        return GETDCEXTRA(dc);
    });
}
