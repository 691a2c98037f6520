// Zero-terminated Windows-1252 strings.
#include "qor/qorlib/strings.h"

#include "gfxlib/kernel/base.h"
#include "platform/base/ansi.h"
#include "platform/system/resources.h"
#include "platform/windows/clipboard.h"
#include "strings/util.h"

#include <cstring>

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Measures, copies, compares, searches and trims byte strings, mostly through a few helpers that
// turn a pointer into a bounded view and write a view back with its terminator. A null source is
// treated as an empty string by these helpers, which the public functions build on. Targets carry
// no size, so the caller must provide room for the result and its terminator. Wildcard matching
// and the names of clipboard formats are separate from the rest.
constexpr UINT kSylkFormat = 4, kDifFormat = 5;

/// At most `count` bytes of a string that may be null.
std::string_view Head(const char* text, int count = INT32_MAX) {
    // Looks no further than the count, so a longer buffer needs no terminator within it. A
    // negative count gives an empty view.
    return text ? std::string_view(text, strnlen(text, std::max(count, 0))) : std::string_view();
}

char* Store(char* target, std::string_view text) {
    if (!target) return nullptr;
    // The text may lie inside the target, as when LSTRTRM shifts a string down, so the move must
    // allow overlap and come before the terminator is written. An empty view may have no data to
    // move from.
    if (!text.empty()) std::memmove(target, text.data(), text.size());
    target[text.size()] = '\0';
    return target;
}

// Null compares equal to an empty string. The loop returns at the first difference, so it does not
// read past the shorter string's end: "ab" against "abc" gives 0 - 99. BYTE makes characters above
// 127 sort after ASCII.
int Difference(const char* a, const char* b, int count, bool ignoreCase) {
    const auto at = [&](const char* text, int index) {
        return text ? BYTE(ignoreCase ? AnsiUpper(text[index]) : text[index]) : 0;
    };
    for (int i = 0; i < count && (at(a, i) || at(b, i)); ++i)
        if (at(a, i) != at(b, i)) return at(a, i) - at(b, i);
    return 0;
}

/// Goes back only to the latest star, which is enough and never takes exponential time.
bool Matches(std::string_view text, std::string_view pattern) {
    // Until a star is met, afterStar is npos and a mismatch is final. After that, starText marks
    // where the text following the star is being tried.
    std::size_t t = 0, p = 0, afterStar = pattern.npos, starText = 0;
    while (t < text.size()) {
        // A backslash makes the next character literal, while one at the very end stands for
        // itself.
        const bool inPattern = p < pattern.size(), plain = p + 1 < pattern.size() && pattern[p] == '\\';
        if (inPattern && pattern[p] == '*') {
            afterStar = ++p;
            starText = t;
        } else if (inPattern && (pattern[p] == '?' || AnsiUpper(pattern[p + plain]) == AnsiUpper(text[t]))) {
            p += 1 + plain;
            ++t;
        } else if (afterStar != pattern.npos) {
            // Lets the star take one more character and tries again. With "*bd" on "abcbd", the
            // first b fails at c and the second one matches.
            p = afterStar;
            t = ++starText;
        } else {
            return false;
        }
    }
    // What is left of the pattern may only be stars, which match nothing.
    return pattern.find_first_not_of('*', p) == pattern.npos;
}

StringId PredefinedFormatName(UINT format) {
    switch (format) {
    case CF_TEXT: return Str::FormatText;
    case CF_BITMAP: return Str::FormatBitmap;
    case CF_METAFILEPICT: return Str::FormatPicture;
    case kSylkFormat: return Str::FormatSylk;
    case kDifFormat: return Str::FormatDif;
    case CF_DIB: return Str::FormatDib;
    default: return StringId::None;
    }
}

} // namespace

int LSTRLEN(const char* text) {
    return int(Head(text).size());
}
QOR_ALIAS(LCHRLEN, LSTRLEN);

int LCHRNLEN(const char* text, int count) {
    return int(Head(text, count).size());
}

char* LSTRCPY(char* target, const char* source) {
    return Store(target, Head(source));
}

char* LSTRCAT(char* target, const char* source) {
    return LSTRNCAT(target, source, INT32_MAX);
}

// The target needs count + 1 bytes, as a terminator is added even when the source is cut.
char* LSTRNCPY(char* target, const char* source, int count) {
    return Store(target, Head(source, count));
}

// The count limits what is added, not the total length.
char* LSTRNCAT(char* target, const char* source, int count) {
    Store(target + LSTRLEN(target), Head(source, count));
    return target;
}

char* LSTRCHR(const char* text, int byte) {
    return text ? const_cast<char*>(std::strchr(text, byte)) : nullptr;
}

char* LCHRCHR(const char* text, unsigned character) {
    return LCHRNCHR(text, character, INT32_MAX);
}

char* LCHRNCHR(const char* text, unsigned character, int count) {
    const std::size_t index = Head(text, count).find(char(character));
    // A value above 255 is refused because its low byte could match by chance. Zero is not found
    // either, as the view ends before the terminator, whereas LSTRCHR does find it.
    return character > UINT8_MAX || index == std::string_view::npos ? nullptr : CHRAT(text, int(index));
}

int LSTRCMP(const char* a, const char* b) {
    return LSTRNCMP(a, b, INT32_MAX);
}
QOR_ALIAS(LCHRCMP, LSTRCMP);

int LSTRCMPI(const char* a, const char* b) {
    return LSTRNCMPI(a, b, INT32_MAX);
}
QOR_ALIAS(LCHRCMPI, LSTRCMPI);

int LSTRNCMP(const char* a, const char* b, int count) {
    // Reduces the byte difference to its sign: "ab" against "ad" is -1 here and -2 from LCHRNCMP.
    return std::clamp(LCHRNCMP(a, b, count), -1, 1);
}

int LSTRNCMPI(const char* a, const char* b, int count) {
    return std::clamp(LCHRNCMPI(a, b, count), -1, 1);
}

int LCHRNCMP(const char* a, const char* b, int count) {
    return Difference(a, b, count, false);
}

int LCHRNCMPI(const char* a, const char* b, int count) {
    return Difference(a, b, count, true);
}

char* LSTRREV(char* text) {
    std::reverse(text, text + LSTRLEN(text));
    return text;
}
QOR_ALIAS(LCHRREV, LSTRREV);

int LSTRTRM(char* text) {
    std::string_view kept = Head(text);
    // For a string of blanks npos + 1 wraps to 0, which leaves an empty view.
    kept = kept.substr(0, kept.find_last_not_of(' ') + 1);
    kept.remove_prefix(std::min(kept.find_first_not_of(' '), kept.size()));
    Store(text, kept);
    return int(kept.size());
}

int LCHRTRM(char* text) {
    const std::string_view all = Head(text);
    const std::size_t start = all.find_first_not_of(' ');
    // Keeps the first word: "  ab cd" becomes "ab" and gives 2. With no word it returns 0 and
    // leaves the text as it is.
    return start == all.npos ? 0 : LSTRLEN(Store(text, all.substr(start, all.find(' ', start) - start)));
}

unsigned GETCHR(const char* at) {
    return at ? BYTE(*at) : 0;
}

// Returns the place after what was written and adds no terminator. A two-byte character is stored
// low byte first.
char* SETCHR(char* at, unsigned character) {
    if (!at) return nullptr;
    *at++ = char(character);
    if (character > UINT8_MAX) *at++ = char(HIBYTE(int(character)));
    return at;
}

// An index past the end gives the terminator, and a negative one the start.
char* CHRAT(const char* text, int index) {
    return const_cast<char*>(text) + LCHRNLEN(text, index);
}

QorBool MATCHWILDCARD(const char* text, int length, const char* pattern) {
    return pattern && Matches(Head(text, length), pattern);
}

int GETCLIPBOARDFORMATNAME(unsigned format, char* buffer, int size) {
    return Guarded([&] {
        const StringId id = PredefinedFormatName(format);
        // The predefined formats take their names from the library's own strings, the others from
        // the clipboard.
        return CopyOut(id == StringId::None ? GetClipboardFormatName(format) : LoadString(LibraryModule(), id), buffer,
                       size);
    });
}
QOR_ALIAS(GETCLIPBOARDFORMATNAME_, GETCLIPBOARDFORMATNAME);
