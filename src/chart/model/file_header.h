// The header that opens every chart, template, workspace and palette file.
#pragma once

#include "layout/template/grid_types.h"
#include "platform/base/flags.h"

#include <array>

namespace luma {

using platform::BYTE, platform::DWORD, platform::Flags;

inline constexpr BYTE kProductMajor = 2;

enum class FileKind : BYTE { None = 0, Chart = 1, Template = 2, Workspace = 3, Palette = 4 };

enum class FormatVersion : BYTE { None = 0, Palette = 2, Old = '0', Current = '1' };

enum class ChartState : DWORD {
    Marked = 0x01,  ///< The chart has had a window or been saved; its template records are complete.
    Started = 0x02, ///< It was started from the gallery or has been shown as a slide.
};

struct FileHeader {
    static constexpr std::size_t kSize = 29;
    static constexpr std::array<BYTE, 4> kSignature{'V', 'H', '*', 0};

    std::array<BYTE, 4> signature{};
    BYTE signaturePad = 0;
    FormatVersion version = FormatVersion::None;
    TemplateKind chartKind = TemplateKind::Block;
    BYTE productMajor = 0; ///< 2 in every file that we read.
    BYTE productMinor = 0; ///< 0, but 1 in a palette file.
    FileKind fileKind = FileKind::None;
    bool saved = false;
    bool locked = false; ///< The chart may be viewed but not edited.
    bool readOnly = false;
    Flags<ChartState> stateFlags;

    std::array<BYTE, kSize> stored{}; ///< The record as it was read, so that its reserved bytes are written back.
};

/// Leaves the read-only flag, the state flags and the reserved bytes as they are.
void BuildFileHeader(FileHeader& header, FileKind fileKind, TemplateKind chartKind);

} // namespace luma
