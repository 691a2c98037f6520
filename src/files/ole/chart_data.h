// A chart in the formats in which it leaves the program: for a container, and for the clipboard.
#pragma once

#include "files/ole/server_object.h"

namespace luma {

using platform::ByteView, platform::Bytes, platform::HRESULT, platform::IStorage, platform::SIZE;

inline constexpr char kContentsStream[] = "CONTENTS";

enum class ChartPart { Selection, Whole };

/// Each fails for an object without a chart.
std::optional<Bytes> RenderNativeData(OleServerObject& server, ChartPart part);
/// Gives the storage the chart's class, format and contents.
[[nodiscard]] bool WriteChartToStorage(OleServerObject& server, IStorage& storage, ChartPart part);
[[nodiscard]] bool PasteNativeData(OleServerObject& server, ByteView data);

/// Marks a storage as holding a chart.
HRESULT WriteChartClass(IStorage& storage);
/// The size of all objects with a margin, in chart units; nothing when there are none.
std::optional<SIZE> MeasureChartContent(const Chart& chart);

/// Whether the chart has heading panes that its picture cannot show scrolled.
bool HasFrozenHeadings(const Chart& chart);
/// Set when a chart leaves a container's window: the next picture of one with frozen headings takes all of it.
inline bool gExtentNeedsRecompute = false;

/// At exit: leaves only those formats of a copied chart that need no server.
void FlushOleClipboard();

} // namespace luma
