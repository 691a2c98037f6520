// A full-screen presenter of numbered pages, and the painter that makes the open charts its pages.
#pragma once

#include "platform/base/types.h"

#include <string>

namespace luma {

using platform::HCURSOR, platform::HICON, platform::HWND, platform::RECT, platform::StringId;

/// Handles a waiting message of the show; false asks the painter to stop.
using PresentationPollProc = bool (*)();
using PagePainter = bool (*)(int page, HWND window, const RECT& screen, PresentationPollProc poll);

/// The page, from 1, that SlideShowPaintPage painted last.
inline int gLastSlide = 0;

void RegisterPresentationClass(const std::string& title, HICON icon, HCURSOR cursor);

/// Shows the pages, numbered from 1, until the user leaves. The strings make up the question asked before leaving.
void RunPresentation(PagePainter painter, int firstPage, int pageCount, StringId caption, StringId question);

/// Ends a running show after the current message.
void EndPresentation();

/// Paints page n as the nth chart of the chart window list.
bool SlideShowPaintPage(int page, HWND window, const RECT& screen, PresentationPollProc poll);

} // namespace luma
