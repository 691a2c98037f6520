// The desktop's clipboard.
//
// To copy: OpenClipboard, EmptyClipboard, set each format, CloseClipboard (which publishes them together). Reading
// needs no opening. Registered formats travel as MIME types, text as UTF-8, and a picture also as PNG; an image from
// another program arrives as CF_DIB and CF_BITMAP.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"
#include "platform/graphics/metafile.h"

namespace platform {

inline constexpr UINT CF_TEXT = 1, CF_BITMAP = 2, CF_METAFILEPICT = 3, CF_SYLK = 4, CF_DIF = 5, CF_TIFF = 6, CF_DIB = 8,
                      CF_PALETTE = 9;

/// The same name, whatever its case, always gives the same number, from 0xC000 up.
UINT RegisterClipboardFormat(std::string_view name);
/// Empty unless the format was registered.
std::string GetClipboardFormatName(UINT format);

/// False while it is open already.
[[nodiscard]] bool OpenClipboard(HWND owner);
bool EmptyClipboard();
bool CloseClipboard();

/// Keeps the clipboard open for a scope.
class ScopedClipboard {
public:
    explicit ScopedClipboard(HWND owner) : m_open(OpenClipboard(owner)) {}
    ScopedClipboard(const ScopedClipboard&) = delete;
    ScopedClipboard& operator=(const ScopedClipboard&) = delete;
    ~ScopedClipboard() {
        if (m_open) CloseClipboard();
    }

    explicit operator bool() const { return m_open; }

private:
    bool m_open;
};

/// The bytes are copied. CF_TEXT is Windows-1252 with CR LF and a final zero; CF_DIB and CF_BITMAP are a packed DIB;
/// CF_METAFILEPICT is what PackMetafilePicture makes.
bool SetClipboardData(UINT format, ByteView bytes);
std::optional<Bytes> GetClipboardData(UINT format);
bool IsClipboardFormatAvailable(UINT format);
std::vector<UINT> EnumClipboardFormats();
/// Whether what the clipboard holds was put there by this process.
bool OwnsClipboard();

/// The last thing a program does. When it owns the clipboard, this gives the contents to the desktop's clipboard
/// manager, if there is one, and ends the process with `exitCode`; otherwise it returns.
void HandOverClipboardAndExit(int exitCode);

// The standard formats, typed.
bool SetClipboardText(std::string_view utf8);
std::optional<std::string> GetClipboardText();
std::optional<MetafilePicture> GetClipboardPicture();

/// Mapping mode and the two extents as 32-bit numbers, then the metafile.
Bytes PackMetafilePicture(const MetafilePicture& picture);
std::optional<MetafilePicture> UnpackMetafilePicture(ByteView bytes);

} // namespace platform
