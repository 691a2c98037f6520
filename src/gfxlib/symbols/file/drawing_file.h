// A drawing file as a stream of records.
#pragma once

#include "gfxlib/kernel/base.h"
#include "qor/qorlib/drawings.h"

#include <memory>
#include <optional>

namespace gfx {

using platform::BYTE, platform::ByteView, platform::Bytes, platform::WORD;

inline constexpr int kFileVersion = 2;
inline constexpr std::size_t kLargestRecord = 0xFFFF;
/// What the bitmaps read from one drawing may take together beyond the bytes of theirs that it holds: a record of a few
/// bytes can claim a bitmap of a hundred megabytes, and a drawing can hold many such records.
inline constexpr std::int64_t kBitmapBytesPerDrawing = std::int64_t(1) << 24;

/// A file behind a client's six procedures, read ahead and written behind.
class BufferedFile {
public:
    enum class Failure { None, Short, Error };

    explicit BufferedFile(const DrawingIoProcs& procs) : m_procs(procs) {}

    /// `name` may be what QOR_OPEN_FILE gives.
    bool Open(const char* name, unsigned flags);
    /// Writes out what is waiting, unless the file has failed.
    bool Close();

    /// Nothing at the end of the file, and after an error.
    std::optional<BYTE> ReadByte();
    bool Write(ByteView bytes);
    bool Flush();
    bool Seek(std::int32_t offset, int origin);
    /// Of the next byte to be read or written.
    std::int32_t Position() const { return std::int32_t(m_offset + m_waiting.size() - (m_ahead.size() - m_used)); }

    /// A failure is final.
    Failure Failed() const { return m_failure; }
    bool Ok() const { return m_failure == Failure::None; }
    bool Fail(Failure failure);

private:
    template <class Transfer> int WithRecovery(Transfer transfer);
    bool Reopen();

    DrawingIoProcs m_procs;
    QorOpenedFile m_opened{};
    bool m_named = false;
    unsigned m_flags = 0;
    int m_file = -1;
    std::int64_t m_offset = 0; ///< Where the file itself stands.
    Bytes m_ahead;
    std::size_t m_used = 0;
    Bytes m_waiting;
    Failure m_failure = Failure::None;
};

class DrawingFile {
public:
    struct Header {
        BYTE type = QOR_RECORD_ERROR;
        BYTE status = 0;
        WORD size = 0;
    };

    /// Null when the file cannot be opened, or is no drawing of at most this version.
    static std::shared_ptr<DrawingFile> Open(const char* name, unsigned flags, int version,
                                             const DrawingIoProcs& procs);
    explicit DrawingFile(const DrawingIoProcs& procs) : m_file(procs) {}
    /// As CLOSEDRAWING.
    int Close();

    /// The pending record, or else the next; with a type, the next of that type or the end.
    Header Next(BYTE type = 0);
    const std::optional<Header>& Pending() const { return m_pending; }
    /// The body of the pending record, which is then consumed.
    std::optional<Bytes> Read();
    bool Skip() { return m_pending ? Read().has_value() : m_file.Ok(); }

    [[nodiscard]] bool Write(BYTE type, ByteView body);
    [[nodiscard]] bool WriteRaw(ByteView bytes);
    bool Seek(std::int32_t offset, int origin);
    /// Behind the last whole record.
    std::int32_t Tell() const { return m_position; }

    int FileVersion() const { return m_fileVersion; }
    int symbolVersion = 0;
    /// Of kBitmapBytesPerDrawing, what the bitmaps read so far have not taken.
    std::int64_t bitmapBytesLeft = kBitmapBytesPerDrawing;

private:
    bool Start(int version);
    Header ReadHeader();
    bool IsPacked(BYTE type) const;

    BufferedFile m_file;
    unsigned m_flags = 0;
    int m_fileVersion = kFileVersion;
    std::optional<Header> m_pending;
    std::int32_t m_position = 0;
};

/// Null for a stale handle. Holding it is safe across a client's procedure.
std::shared_ptr<DrawingFile> FindDrawing(QorDrawing drawing);

} // namespace gfx
