// Files, folders, lines and run-length packing.
#include "qor/qorlib/files.h"

#include "gfxlib/textctl/util/run_length.h"
#include "platform/system/files.h"
#include "qor/qorlib/strings.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

using namespace platform;

using namespace qor;

using namespace gfx;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLongestRun = 255, kShortestRun = 3;
constexpr char kEndOfText = 0x1A;

/// Reads ahead, and puts back what was not used.
class ByteSource {
public:
    explicit ByteSource(int file) : m_file(file) {}

    /// Negative at the end and after an error.
    int Next() {
        if (m_used >= m_count) {
            m_used = 0;
            m_count = LREAD(m_file, m_ahead.data(), m_ahead.size());
        }
        return m_count > 0 ? m_ahead[m_used++] : -1;
    }
    bool Finish() const { return m_count >= 0 && LSEEK(m_file, m_used - m_count, SEEK_CUR) >= 0; }

private:
    int m_file;
    std::array<BYTE, 256> m_ahead{};
    int m_count = 0;
    int m_used = 0;
};

/// How many bytes at the file's position end a line.
int LineEndLength(int file) {
    char next[2] = {};
    const int count = std::max(LREAD(file, next, sizeof next), 0);
    LSEEK(file, -count, SEEK_CUR);
    if (count == 2 && next[0] == '\r' && next[1] == '\n') return 2;
    return count > 0 && (next[0] == '\r' || next[0] == '\n' || next[0] == '\0');
}

unsigned AttributesOf(const fs::directory_entry& entry) {
    std::error_code error;
    return (access(entry.path().c_str(), W_OK) != 0 ? QOR_FILE_READ_ONLY : 0) |
           (entry.path().filename().native().starts_with('.') ? QOR_FILE_HIDDEN : 0) |
           (entry.is_directory(error) ? QOR_FILE_FOLDER : 0);
}

/// The first match after the name found last, so that a search holds nothing open.
int FindNext(QorFindData& found) {
    const fs::path pattern = found.pattern;
    const std::string wanted = pattern.filename() == "*.*" ? "*" : pattern.filename();
    std::error_code error;
    fs::directory_iterator entries(pattern.parent_path(), error);
    if (error) return QOR_FIND_NO_FOLDER;
    std::optional<fs::directory_entry> first;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename();
        if (name > found.name && (!first || name < first->path().filename().native()) &&
            MATCHWILDCARD(name.c_str(), int(name.size()), wanted.c_str()) &&
            !(AttributesOf(entry) & ~QOR_FILE_READ_ONLY & ~found.mask))
            first = entry;
    }
    if (!first) return QOR_FIND_NO_MORE;
    CopyOut(first->path().filename().native(), found.name, sizeof found.name);
    found.attributes = AttributesOf(*first);
    found.size =
        first->is_regular_file(error) ? DWORD(std::min<std::uintmax_t>(first->file_size(error), UINT32_MAX)) : 0;
    return 0;
}

} // namespace

Bytes gfx::PackRuns(ByteView data) {
    // Bitmaps of many megabytes come this way, mostly in long runs: a longest run is found by one comparison of its
    // bytes with those one further on, and the others by pointer.
    Bytes packed;
    packed.reserve(data.size());
    for (const BYTE *at = data.data(), *const end = at + data.size(); at < end;) {
        const BYTE value = *at;
        const BYTE* const longest = end - at > std::ptrdiff_t(kLongestRun) ? at + kLongestRun : end;
        const BYTE* past = at + 1;
        if (std::memcmp(at, past, std::size_t(longest - past)) == 0) past = longest;
        while (past < longest && *past == value) ++past;
        const auto run = std::size_t(past - at);
        if (run >= kShortestRun || value == kRunMark)
            packed.insert(packed.end(), {kRunMark, BYTE(run), value});
        else
            packed.insert(packed.end(), run, value);
        at = past;
    }
    return packed;
}

int LREAD(int file, void* buffer, unsigned count) {
    return int(TEMP_FAILURE_RETRY(read(file, buffer, count)));
}

int LWRITE(int file, const void* buffer, unsigned count) {
    return int(TEMP_FAILURE_RETRY(write(file, buffer, count)));
}

int32_t LSEEK(int file, int32_t offset, int origin) {
    const off_t position = origin >= SEEK_SET && origin <= SEEK_END ? lseek(file, offset, origin) : QOR_FILE_ERROR;
    return position <= INT32_MAX ? int32_t(position) : QOR_FILE_ERROR;
}

int32_t TELL(int file) {
    return LSEEK(file, 0, SEEK_CUR);
}

int CLOSEFILE(int file) {
    return close(file);
}

uint32_t GETFILEDATE(int) {
    return 0;
}

int READCOMPRESSED(int file, void* buffer, unsigned count) {
    ByteSource source(file);
    for (unsigned done = 0, run = 0; done < count; done += run) {
        int value = source.Next(), length = 1;
        if (value == kRunMark) {
            length = source.Next();
            value = source.Next();
        }
        if (value < 0 || length < 0) return source.Finish() ? 0 : QOR_FILE_ERROR;
        run = std::min(unsigned(length), count - done);
        if (buffer) std::memset(static_cast<BYTE*>(buffer) + done, value, run);
    }
    return source.Finish() ? int(count) : QOR_FILE_ERROR;
}

int WRITECOMPRESSED(int file, const void* data, unsigned count) {
    if (!data) return QOR_FILE_ERROR;
    return Guarded<int>(QOR_FILE_ERROR, [&] {
        const Bytes packed = PackRuns({static_cast<const BYTE*>(data), count});
        const int written = LWRITE(file, packed.data(), packed.size());
        return written < 0 ? QOR_FILE_ERROR : written == int(packed.size()) ? int(count) : 0;
    });
}

int READLINE(int file, char* buffer, int maximum) {
    const int count = buffer && maximum > 0 ? LREAD(file, buffer, maximum) : 0;
    if (count <= 0 || buffer[0] == kEndOfText || buffer[0] == '\0') return -1;
    buffer[count] = '\0';
    const int length = int(std::strcspn(buffer, "\r\n"));
    buffer[length] = '\0';
    LSEEK(file, length - count, SEEK_CUR);
    LSEEK(file, LineEndLength(file), SEEK_CUR);
    return length;
}

QorBool WRITELINE(int file, const char* text) {
    return text && LWRITE(file, text, LSTRLEN(text)) == LSTRLEN(text) && LWRITE(file, "\r\n", 2) == 2;
}

QorBool DELETEFILE(const char* path) {
    return path && unlink(path) == 0;
}

int EXISTS(const char* path) {
    if (!path) return -1;
    const FileError error = Guarded(FileError::Other, [&] { return File(path, FileAccess::Read).Error(); });
    return error == FileError::None ? 1 : error == FileError::NotFound ? 0 : -1;
}

QorBool ISWILDCARD(const char* name) {
    const std::string_view text = name ? name : "";
    return text.empty() || text.find_first_of("*?") != text.npos || text.ends_with('/') || text == "." || text == "..";
}

QorBool ISDIRECTORY(const char* path) {
    return path && access(path, X_OK) == 0 && Guarded([&] { return FolderExists(path); });
}

int GETDIRECTORY(char* buffer, int size) {
    return CopyOut(Guarded(CurrentFolder), buffer, size);
}

QorBool SETDIRECTORY(const char* path) {
    return path && chdir(path) == 0;
}

int FINDFIRSTFILE(const char* pattern, unsigned mask, QorFindData* found) {
    if (!pattern || !found) return QOR_FIND_NO_FOLDER;
    *found = {.mask = mask};
    Guarded([&] { CopyOut(AbsolutePath(pattern), found->pattern, sizeof found->pattern); });
    return FINDNEXTFILE(found);
}

int FINDNEXTFILE(QorFindData* found) {
    return found ? Guarded<int>(QOR_FIND_NO_MORE, [&] { return FindNext(*found); }) : QOR_FIND_NO_MORE;
}
