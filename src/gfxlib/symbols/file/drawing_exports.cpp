// Drawings behind their handles.
#include "gfxlib/symbols/file/drawing_file.h"
#include "gfxlib/symbols/store/slot.h"
#include "platform/base/handle_table.h"
#include "platform/system/files.h"
#include "platform/system/resources.h"
#include "qor/qorlib/files.h"

#include <fcntl.h>

#include <cstdio>
#include <cstring>
#include <utility>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

using HDRAWING = Handle<DrawingFile>;
// Holds shared pointers, so a drawing taken out of the table lives on while a call still uses it.
HandleTable<HDRAWING, std::shared_ptr<DrawingFile>> gDrawings;

int OpenSystemFile(const char* name, QorOpenedFile* opened, unsigned flags) {
    constexpr mode_t kForEveryone = 0666;
    // Keeps BufferedFile::Reopen from trying again, so a failed transfer on a system file is final
    // at once.
    opened->fixedDisk = true;
    CopyOut(AbsolutePath(name), opened->path, sizeof opened->path);
    // Writing alone also opens for reading and writing. Flags outside these three have no effect
    // here.
    const int access = flags & (QOR_OF_WRITE | QOR_OF_READWRITE | QOR_OF_CREATE) ? O_RDWR : O_RDONLY;
    return open(name, access | (flags & QOR_OF_CREATE ? O_CREAT | O_TRUNC : 0) | O_CLOEXEC, kForEveryone);
}

constexpr DrawingIoProcs kSystemProcs{OpenSystemFile, CLOSEFILE, LREAD, LWRITE, LSEEK, TELL};

/// What `action` answers for the drawing, or `failure` when there is none or it throws.
template <class Result, class Action> Result WithDrawing(QorDrawing drawing, Result failure, Action action) {
    // The copy of the pointer keeps the drawing alive if a client's procedure closes it during
    // `action`.
    const auto file = FindDrawing(drawing);
    return file ? Guarded(failure, [&] { return Result(action(*file)); }) : failure;
}

// The type is in the low byte and the status in the next: type 5 with status 2 gives 0x0205. The
// size is left out; GETRECORDSIZE gives it.
unsigned Packed(const DrawingFile::Header& header) {
    return header.type | header.status << 8;
}

const unsigned kFailedHeader = Packed({QOR_RECORD_ERROR, QOR_STATUS_FAILED});

ByteView CallersBytes(const void* data, unsigned count) {
    // A view, not a copy, so the caller's memory must stay valid until the call returns.
    return {static_cast<const BYTE*>(data), count};
}

} // namespace

std::shared_ptr<DrawingFile> FindDrawing(QorDrawing drawing) {
    const auto* file = gDrawings.Find(HDRAWING(drawing));
    return file ? *file : nullptr;
}

} // namespace gfx

using namespace gfx;

QorDrawing OPENDRAWING(const char* name, unsigned flags, int version) {
    return OPENDRAWINGINDIRECT(name, flags, version, &kSystemProcs);
}

QorDrawing OPENDRAWINGINDIRECT(const char* name, unsigned flags, int version, const DrawingIoProcs* procs) {
    // BufferedFile calls the procedures without testing them, so a table that lacks one is refused
    // here.
    if (!name || !procs || !procs->open || !procs->close || !procs->read || !procs->write || !procs->seek ||
        !procs->tell)
        return 0;
    return Guarded([&]() -> QorDrawing {
        const auto file = DrawingFile::Open(name, flags, version, *procs);
        if (!file) return 0;
        const HDRAWING drawing = gDrawings.Add(std::make_unique<std::shared_ptr<DrawingFile>>(file));
        // The file is not closed by dropping its last pointer, so without a handle it has to be
        // closed here.
        if (!drawing) file->Close();
        return drawing.value;
    });
}

QorDrawing OPENRESOURCEDRAWING(QorModule module, int version, const char* name) {
    return Guarded([&]() -> QorDrawing {
        const auto path = name ? FindResource(module, ResourceType::Data, name) : std::nullopt;
        return path ? OPENDRAWING(path->c_str(), QOR_OF_READ, version) : 0;
    });
}

int CLOSEDRAWING(QorDrawing drawing) {
    // The handle leaves the table first, so it is already stale while Close runs the client's
    // procedures. A stale handle gives 0, as does a file that was cut short.
    const auto file = Guarded([&] { return gDrawings.Remove(HDRAWING(drawing)); });
    return file ? Guarded(-1, [&] { return (*file)->Close(); }) : 0;
}

QorBool PARSEFILENAME(const char* name) {
    // The length must be less than the size of the path, which leaves room for the closing zero.
    // Nothing is opened, so a valid name need not exist.
    return name && *name && std::strlen(name) < sizeof(QorOpenedFile::path) && !std::strpbrk(name, "*?");
}

int GETFILEVERSION(QorDrawing drawing) {
    return WithDrawing(drawing, 0, [](DrawingFile& file) { return file.FileVersion(); });
}

int GETSYMBOLVERSION(QorDrawing drawing) {
    return WithDrawing(drawing, kSymbolVersion, [](DrawingFile& file) { return file.symbolVersion; });
}

int SETSYMBOLVERSION(QorDrawing drawing, int version) {
    return WithDrawing(drawing, kSymbolVersion, [&](DrawingFile& file) {
        // A version out of range, such as 0, brings back the default for the file: 1 for a file of
        // version 1, otherwise the newest. The caller gets the version that was set before.
        if (version < 1 || version > kSymbolVersion) version = file.FileVersion() == 1 ? 1 : kSymbolVersion;
        return std::exchange(file.symbolVersion, version);
    });
}

unsigned GETRECORD(QorDrawing drawing, uint8_t type) {
    // Asking again without reading gives the same header, as the record stays pending. Type 0
    // accepts whichever comes next.
    return WithDrawing(drawing, kFailedHeader, [&](DrawingFile& file) { return Packed(file.Next(type)); });
}

unsigned GETRECORDSIZE(QorDrawing drawing) {
    // The unpacked size of the pending record, and 0 before GETRECORD has found one.
    return WithDrawing(drawing, 0u, [](DrawingFile& file) { return file.Pending() ? file.Pending()->size : 0; });
}

int READRECORD(QorDrawing drawing, void* buffer) {
    // No buffer is needed for an empty record. Otherwise it must hold as many bytes as
    // GETRECORDSIZE gives.
    if (!buffer && GETRECORDSIZE(drawing) != 0) return -1;
    return WithDrawing(drawing, -1, [&](DrawingFile& file) {
        const auto body = file.Read();
        // The body is complete before the copy starts, so a failed read leaves the buffer
        // untouched.
        if (body) std::ranges::copy(*body, static_cast<BYTE*>(buffer));
        return body ? int(body->size()) : -1;
    });
}

unsigned READLOGICALRECORD(QorDrawing drawing, uint8_t type, void* buffer) {
    const unsigned header = GETRECORD(drawing, type);
    // Another type came back, so the type byte is cleared and the status kept: 0x0205 becomes
    // 0x0200.
    if (LOBYTE(int(header)) != type) return header & ~0xFFu;
    return READRECORD(drawing, buffer) >= 0 ? header : kFailedHeader;
}

QorBool SKIPRECORD(QorDrawing drawing) {
    return WithDrawing(drawing, false, [](DrawingFile& file) { return file.Skip(); });
}

QorBool READDRAWING(QorDrawing drawing, QorRecordVisitor visit) {
    return visit && WithDrawing(drawing, false, [&](DrawingFile& file) {
               for (;;) {
                   const DrawingFile::Header header = file.Next();
                   if (header.type == QOR_RECORD_ERROR || header.type >= QOR_RECORD_END)
                       return header.type == QOR_RECORD_END;
                   // The position moves when a body is read, not when a header is. If it is
                   // unchanged after the visit, the visitor left the record alone and it is
                   // skipped here. Even an empty record moves it, since its header counts.
                   const std::int32_t start = file.Tell();
                   // A negative answer stops the reading early, which still counts as success.
                   if (visit(drawing, Packed(header)) < 0) return true;
                   if (file.Tell() == start) file.Skip();
               }
           });
}

int WRITERECORD(QorDrawing drawing, uint8_t type, const void* body, unsigned size) {
    if (!body && size != 0) return -1;
    return WithDrawing(drawing, -1,
                       [&](DrawingFile& file) { return file.Write(type, CallersBytes(body, size)) ? int(size) : -1; });
}

int WRITEBYTES(QorDrawing drawing, const void* data, unsigned count) {
    // These bytes go out with no header and no packing, so the caller must supply the framing.
    if ((!data && count != 0) || count > kLargestRecord) return -1;
    return WithDrawing(drawing, -1,
                       [&](DrawingFile& file) { return file.WriteRaw(CallersBytes(data, count)) ? int(count) : -1; });
}

QorBool SEEKRECORD(QorDrawing drawing, int32_t offset, int origin) {
    return WithDrawing(drawing, false, [&](DrawingFile& file) { return file.Seek(offset, origin); });
}

QorBool RESERVERECORD(QorDrawing drawing, unsigned size) {
    // Moves on by `size` bytes without writing any.
    return SEEKRECORD(drawing, int32_t(size), SEEK_CUR);
}

int32_t TELLRECORD(QorDrawing drawing) {
    return WithDrawing(drawing, -1, [](DrawingFile& file) { return file.Tell(); });
}
