// The framing and packing of a drawing's records, and the file beneath them.
#include "gfxlib/symbols/file/drawing_file.h"

#include "gfxlib/symbols/store/slot.h"
#include "gfxlib/textctl/util/run_length.h"
#include "platform/base/bytes.h"

#include <cstdio>
#include <utility>

using namespace platform;

namespace gfx {
namespace {

// Reads are done in blocks of this size, and writes gather up to it.
constexpr std::size_t kBufferSize = 1024;
// Retries after the first attempt, so a transfer is tried at most four times.
constexpr int kMostRetries = 3;
/// Below this a name is the number of an open file.
constexpr std::uintptr_t kLeastAddress = 0x10000;

// Lengths up to 254 fit in one byte; 255 announces a length of two bytes. A body of exactly 255
// bytes therefore needs the long form.
constexpr BYTE kLongLength = 255;
constexpr WORD kOldLengthFiller = 0x0088;
// Both ends belong to the range, whose bodies are stored as they are.
constexpr BYTE kFirstUnpackedType = 96, kLastUnpackedType = 160;

} // namespace

// ---- BufferedFile

bool BufferedFile::Open(const char* name, unsigned flags) {
    const auto address = reinterpret_cast<std::uintptr_t>(name);
    m_named = address >= kLeastAddress;
    m_flags = flags;
    // A small number in place of a name is the file itself. It has no path, so it cannot be
    // reopened.
    m_file = m_named ? m_procs.open(name, &m_opened, flags) : int(address);
    if (m_file < 0) return false;
    // A file that was handed over may already stand past its start, and positions count from
    // there.
    m_offset = std::max(m_procs.tell(m_file), 0);
    return true;
}

bool BufferedFile::Close() {
    // The answer can be dropped because a failure stays recorded, and DrawingFile::Close looks at
    // it.
    Flush();
    // The exchange makes a second call harmless, as the number is gone after the first.
    return m_file < 0 || m_procs.close(std::exchange(m_file, -1)) == 0;
}

bool BufferedFile::Fail(Failure failure) {
    // The first failure is kept, so a later Short does not hide an Error.
    if (Ok()) m_failure = failure;
    return false;
}

bool BufferedFile::Reopen() {
    if (!m_named || m_opened.fixedDisk) return false;
    // Creating it again would empty it.
    const unsigned access = (m_flags & QOR_OF_CREATE) && !(m_flags & QOR_OF_READWRITE) ? QOR_OF_WRITE : 0;
    // Copied first, because opening again writes to `m_opened`, where the path is stored.
    const std::string path = TextOf({reinterpret_cast<const BYTE*>(m_opened.path), sizeof m_opened.path});
    m_procs.close(m_file);
    m_file = m_procs.open(path.c_str(), &m_opened,
                          (m_flags & ~QOR_OF_CREATE) | access | QOR_OF_REOPEN | QOR_OF_PROMPT | QOR_OF_CANCEL);
    // Goes back to the end of the last good transfer, so that the repeated one meets the same
    // bytes.
    return m_file >= 0 && m_procs.seek(m_file, std::int32_t(m_offset), SEEK_SET) >= 0;
}

template <class Transfer> int BufferedFile::WithRecovery(Transfer transfer) {
    int count = transfer();
    // A count of zero is no failure and is not repeated; it is how a read reports the end of the
    // file.
    for (int retry = 0; count < 0 && retry < kMostRetries && Reopen(); ++retry) count = transfer();
    if (count < 0) Fail(Failure::Error);
    m_offset += std::max(count, 0);
    return count;
}

std::optional<BYTE> BufferedFile::ReadByte() {
    // Waiting bytes are written before the buffer is refilled, so reads and writes reach the file
    // in order.
    if (m_used == m_ahead.size() && Flush()) {
        m_used = 0;
        m_ahead.resize(kBufferSize);
        const int count = WithRecovery([&] { return m_procs.read(m_file, m_ahead.data(), kBufferSize); });
        m_ahead.resize(std::clamp<int>(count, 0, kBufferSize));
    }
    return Ok() && m_used < m_ahead.size() ? std::optional(m_ahead[m_used++]) : std::nullopt;
}

bool BufferedFile::Write(ByteView bytes) {
    // Reading ahead leaves the file past the logical position. After 10 of 1024 bytes are used,
    // the seek puts it back at 10 and drops the rest.
    if (!m_ahead.empty() && !Seek(0, SEEK_CUR)) return false;
    while (!bytes.empty() && Ok()) {
        // 1500 bytes fill one block of 1024, which is written, and leave 476 waiting.
        const std::size_t count = std::min(bytes.size(), kBufferSize - m_waiting.size());
        ByteWriter(m_waiting).Append(bytes.first(count));
        bytes = bytes.subspan(count);
        if (m_waiting.size() == kBufferSize) Flush();
    }
    return Ok();
}

bool BufferedFile::Flush() {
    if (!Ok() || m_waiting.empty()) return Ok();
    const int count = WithRecovery([&] { return m_procs.write(m_file, m_waiting.data(), m_waiting.size()); });
    // A count that is too small without an error is recorded as Short. After an Error this changes
    // nothing.
    if (count != int(m_waiting.size())) Fail(Failure::Short);
    m_waiting.clear();
    return Ok();
}

bool BufferedFile::Seek(std::int32_t offset, int origin) {
    if (!Flush()) return false;
    // The file may stand ahead of or behind the logical position, so a relative seek is turned
    // into an absolute one, clamped to 32 bits.
    const std::int32_t position = origin == SEEK_CUR
                                      ? m_procs.seek(m_file, Clamp32(std::int64_t(Position()) + offset), SEEK_SET)
                                      : m_procs.seek(m_file, offset, origin);
    if (position < 0) return Fail(Failure::Error);
    m_offset = position;
    m_ahead.clear();
    m_used = 0;
    return true;
}

// ---- DrawingFile

std::shared_ptr<DrawingFile> DrawingFile::Open(const char* name, unsigned flags, int version,
                                               const DrawingIoProcs& procs) {
    // Writing alone means creating. Other modes without the create flag ask for the prompt with a
    // way to cancel.
    if (!(flags & QOR_OF_CREATE)) flags |= flags == QOR_OF_WRITE ? QOR_OF_CREATE : QOR_OF_PROMPT | QOR_OF_CANCEL;
    auto drawing = std::make_shared<DrawingFile>(procs);
    drawing->m_flags = flags;
    if (!drawing->m_file.Open(name, flags)) return nullptr;
    if (drawing->Start(version == 1 ? 1 : kFileVersion)) return drawing;
    // Closes the file beneath, since DrawingFile::Close would add an end record to a drawing that
    // never started.
    drawing->m_file.Close();
    return nullptr;
}

bool DrawingFile::Start(int version) {
    m_position = m_file.Position();
    if (m_flags & QOR_OF_CREATE) {
        // Set before the header is written, because the version decides the framing and the
        // packing.
        m_fileVersion = version;
        if (!Write(QOR_RECORD_HEADER, Bytes{BYTE(version)})) return false;
    } else {
        const Header header = Next();
        const auto body = header.type == QOR_RECORD_HEADER && header.size == 1 ? Read() : std::nullopt;
        // A reader of version 1 refuses a file of version 2, while a reader of version 2 takes
        // both.
        if (!body || body->front() < 1 || body->front() > version) return false;
        m_fileVersion = body->front();
    }
    symbolVersion = m_fileVersion == 1 ? 1 : kSymbolVersion;
    return true;
}

int DrawingFile::Close() {
    // A failed write of the end record shows in the state of the file, which decides the answer
    // below.
    if (m_flags & QOR_OF_CREATE) std::ignore = Write(QOR_RECORD_END, {});
    const bool closed = m_file.Close();
    if (m_file.Failed() == BufferedFile::Failure::Short) return 0;
    return m_file.Ok() && closed ? 1 : -1;
}

bool DrawingFile::IsPacked(BYTE type) const {
    return m_fileVersion > 1 && (type < kFirstUnpackedType || type > kLastUnpackedType);
}

DrawingFile::Header DrawingFile::ReadHeader() {
    bool whole = true;
    // Gives 0 for a missing byte and notes it in `whole`, so the header can be read to its end and
    // judged once.
    const auto next = [&] {
        const auto byte = m_file.ReadByte();
        whole = whole && byte;
        return byte.value_or(0);
    };
    WORD size = next();
    if (size == kLongLength) {
        // The low byte comes first: 255, 44, 1 gives 44 + 256 = 300. Two statements are needed to
        // fix the order of the reads.
        size = next();
        size |= next() << 8;
        for (std::size_t i = 0; m_fileVersion == 1 && i < sizeof kOldLengthFiller; ++i) next();
    }
    const BYTE type = next();
    // Tested before `whole`, since an error also makes bytes go missing and would look like a file
    // that was cut.
    if (!m_file.Ok()) return {QOR_RECORD_ERROR, QOR_STATUS_FAILED};
    return whole ? Header{type, 0, size} : Header{QOR_RECORD_END, QOR_STATUS_CUT};
}

DrawingFile::Header DrawingFile::Next(BYTE type) {
    for (;; Skip()) {
        // After a failure the header is read anew, which gives the error type and so ends the loop
        // even if Skip could not go on.
        if (!m_pending || !m_file.Ok()) m_pending = ReadHeader();
        const BYTE found = m_pending->type;
        if (type == 0 || found == type || found == QOR_RECORD_END || found == QOR_RECORD_ERROR) return *m_pending;
    }
}

std::optional<Bytes> DrawingFile::Read() {
    const auto header = std::exchange(m_pending, std::nullopt);
    if (!header || !m_file.Ok()) return std::nullopt;
    Bytes body;
    body.reserve(header->size);
    while (body.size() < header->size) {
        std::optional<BYTE> count = 1, value = m_file.ReadByte();
        // In a packed body the mark is followed by a count and a value, so a literal mark has to
        // be written as a run too.
        if (value == kRunMark && IsPacked(header->type)) {
            count = m_file.ReadByte();
            value = m_file.ReadByte();
        }
        if (!count || !value) {
            m_file.Fail(BufferedFile::Failure::Short);
            return std::nullopt;
        }
        // A run is cut to what the body still lacks: a count of 5 adds 3 bytes when 3 are missing.
        body.insert(body.end(), std::min<std::size_t>(*count, header->size - body.size()), *value);
    }
    m_position = m_file.Position();
    return body;
}

bool DrawingFile::Write(BYTE type, ByteView body) {
    if (type == QOR_RECORD_ERROR || body.size() > kLargestRecord) return false;
    Bytes record;
    ByteWriter out(record);
    // The length is that of the unpacked body, which is what Read counts up to.
    out.U8(int(std::min<std::size_t>(body.size(), kLongLength)));
    if (body.size() >= kLongLength) out.U16(int(body.size()));
    if (body.size() >= kLongLength && m_fileVersion == 1) out.U16(kOldLengthFiller);
    out.U8(type).Append(IsPacked(type) ? PackRuns(body) : body);
    return WriteRaw(record);
}

bool DrawingFile::WriteRaw(ByteView bytes) {
    const bool alsoReads = m_flags & QOR_OF_READWRITE;
    // A file open for both may have been read past the last whole record, so the write first
    // returns there. The flush brings out an error at once; in other modes it may show as late as
    // Close.
    if ((alsoReads && !Seek(m_position, SEEK_SET)) || !m_file.Write(bytes) || (alsoReads && !m_file.Flush()))
        return false;
    m_position = m_file.Position();
    return true;
}

bool DrawingFile::Seek(std::int32_t offset, int origin) {
    // The pending header belongs to the old place, so it is dropped even if the seek fails.
    m_pending.reset();
    if (!m_file.Seek(offset, origin)) return false;
    m_position = m_file.Position();
    return true;
}

} // namespace gfx
