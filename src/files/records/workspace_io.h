// The contents of a workspace file.
#pragma once

#include "chart/model/chart.h"

namespace luma {

using platform::COLORREF, platform::Flags, platform::WORD;

/// The longest path that a workspace can hold, in bytes.
inline constexpr std::size_t kMaxWorkspacePathLength = 128;

enum class WorkspaceFlag : WORD {
    LoadWithoutRepaint = 0x01,
    PaletteShown = 0x02,
};

struct WorkspaceState {
    std::string path{}; ///< This and the colours are stored for information only.
    int chartCount = 0;
    COLORREF pageColor = 0;
    COLORREF gridColor = 0;
    COLORREF tickMarkColor = 0;
    Flags<WorkspaceFlag> flags{};
};

struct WorkspaceChart {
    std::string path;
    ChartWindowState windowState = ChartWindowState::Normal;
};

/// The state's count is taken from `charts`.
[[nodiscard]] bool WriteWorkspace(StreamHandle stream, WorkspaceState state, std::span<const WorkspaceChart> charts);

// After the header: the state, then as many charts as that counts.
[[nodiscard]] std::optional<WorkspaceState> ReadWorkspaceState(StreamHandle stream);
[[nodiscard]] std::optional<WorkspaceChart> ReadWorkspaceChart(StreamHandle stream);

} // namespace luma
