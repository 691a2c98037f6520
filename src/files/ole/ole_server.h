// The embedding server as the rest of the program sees it. Every chart window has a document that a container can hold.
#pragma once

#include "files/streams/stream.h"
#include "platform/ole/data_object.h"
#include "shell/util/idle_tasks.h"

#include <string>
#include <vector>

namespace luma {

using platform::ComPtr, platform::HWND, platform::IDataObject, platform::IStream, platform::MSG, platform::POINT;

struct Chart;

/// The show command of the start; SW_HIDE while the program serves a container hidden.
inline int gSavedCmdShow = 1;
/// While set, a new chart window gets no document of its own.
inline bool gCreatingEmbeddedChart = false;
/// The container's frame lost the activation, so the next click only brings it back.
inline bool gFrameDeactivated = false;

// ---- Start and end

/// When an argument is EMBEDDING, empties `arguments` and makes `showCommand` SW_HIDE. Needs the task table.
bool InitOleServer(std::vector<std::string>& arguments, int& showCommand);
/// The frame, which is closed when a server started for an embedding has no more to do.
void SetOleAppWindow(HWND frame);
void TermOleServer();
bool WasStartedForEmbedding();

// ---- A chart's document. All of these do nothing for a chart that has none.

/// For a new chart window, once the chart knows it. Does nothing while gCreatingEmbeddedChart is set.
bool AttachOleDocument(Chart& chart);
/// When the chart's window is destroyed.
void ReleaseOleDocument(Chart& chart);
/// After every open and save; an empty path means no file.
void SetDocumentFileMoniker(Chart& chart, const std::string& path);
/// Whether a container has named itself as the chart's host.
bool IsChartEmbedded(const Chart& chart);
/// The container's name for an embedded chart.
std::string GetContainerObjectName(const Chart& chart);
/// Sets the File menu's texts, and an embedded chart's title. Null gives the normal texts.
void UpdateFileMenuForEmbedding(const Chart* chart);
/// Has the container store the chart.
void NotifyOleChartSaved(Chart& chart);
/// A step of the background task that follows every change.
TaskResult NotifyChartChangedTask(Chart& chart);

// ---- The active chart inside a container's window

bool IsActiveChartInPlace();
/// The container's window while the active chart is in place, else `window`.
HWND GetModalOwnerWindow(HWND window);
/// The frame while the active chart is in place, else the window's parent.
HWND GetToolParentWindow(HWND window);
/// The container's frame window; null unless the active chart is in place.
HWND GetInPlaceFrameWindow();
/// Claims room for the toolbars on that window; false when the container refuses.
bool NegotiateToolbarSpace();
/// Shows a prompt in the container's status line, when there is a container.
void SetInPlaceStatusText(const std::string& text);
/// Offers a key to the container; true when it used it.
bool OleTranslateAccelerator(const MSG& message);
/// The container shows the part of the chart that the view is scrolled to.
void ScrollInPlaceContent(Chart& chart, POINT distance);
/// Before the program's own undo: true when the container was asked to undo the activation instead.
bool InPlaceDeactivateAndUndo(Chart& chart);
/// Shows (when they are set to be visible) or hides the shape palette and the Colors window.
void ShowPaletteWindows(bool show);
/// Ends a modal section. When a container asked to close meanwhile, posts File Close and answers 0, else `result`.
int EndModalCheckPendingClose(int result);

// ---- Data

/// A snapshot of the selection in all the formats, for OleSetClipboard. Null when one cannot be rendered.
ComPtr<IDataObject> CreateClipboardDataObject(Chart& chart, bool isCut);
/// Whether the clipboard's data was copied from a chart, by this program or another instance of it.
bool ClipboardHoldsChart();
/// A stream of the program over a container's stream.
[[nodiscard]] StreamHandle StreamOpenOle(IStream& stream);

} // namespace luma
