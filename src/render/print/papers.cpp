// The paper sizes that the program knows by name, and the one that a printer is loaded with.
#include "render/print/papers.h"

#include "chart/model/chart_settings.h"
#include "platform/windows/controls.h"
#include "render/print/page_setup.h"
#include "shell/util/resource_strings.h"
#include "strings/render_print.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace luma {
namespace {

// Looks papers up in kPapers by printer code or by size, and fills a page setup from a printer's
// settings. FindPaper turns a test into the index of the first paper that passes it, or nullopt,
// and both lookups rest on it. PageSetupFromPrinter takes the orientation first and then asks
// TakePaper for the upright size, since the orientation decides whether the sides are swapped.
template <class Test> std::optional<int> FindPaper(Test test) {
    const auto found = std::ranges::find_if(kPapers, test);
    return found == kPapers.end() ? std::nullopt : std::optional(int(found - kPapers.begin()));
}

// A known paper code wins over the measured sides. Without one the rest of the page, its paperCode
// included, stays as it was and only the size is returned.
std::optional<SIZE> TakePaper(PageSetup& page, const DEVMODE& mode) {
    if (const auto index = mode.dmFields & DM_PAPERSIZE ? PaperCodeToIndex(mode.dmPaperSize) : std::nullopt) {
        page.paperCode = mode.dmPaperSize;
        page.scale = mode.dmScale;
        page.copies = mode.dmCopies;
        page.defaultSource = mode.dmDefaultSource;
        page.printQuality = mode.dmPrintQuality;
        page.color = mode.dmColor;
        page.duplex = mode.dmDuplex;
        return kPapers[*index].size;
    }
    if (!(mode.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) || mode.dmPaperWidth <= 0 || mode.dmPaperLength <= 0)
        return {};
    // The division drops the fraction: A4's 2100 tenths of a millimetre at 320 units to the inch
    // give 2645, one less than the table's 2646. FindPaperOfSize allows for that unit.
    return SIZE{kUnitsPerInch * mode.dmPaperWidth / kTenthMillimetresPerInch,
                kUnitsPerInch * mode.dmPaperLength / kTenthMillimetresPerInch};
}

} // namespace

std::optional<int> PaperCodeToIndex(int code) {
    // Unused places in codes hold 0, so without the test for 0 a printer that gives no code would
    // match Legal, the first paper with a place to spare.
    return FindPaper([&](const Paper& paper) { return code != 0 && std::ranges::count(paper.codes, code) > 0; });
}

std::optional<int> FindPaperOfSize(SIZE size) {
    return FindPaper([&](const Paper& paper) {
        return std::abs(paper.size.cx - size.cx) <= 1 && std::abs(paper.size.cy - size.cy) <= 1;
    });
}

void FillPaperList(HWND combo) {
    // The name strings must be numbered in the order of kPapers, because the printer options use
    // the list's selection as an index into that table.
    for (int i = 0; i < int(kPapers.size()); ++i) ComboAddString(combo, LoadResString(Str::FirstPaperName + i));
}

StringId PageSetupFromPrinter(PageSetup& page, const DEVMODE* devMode) {
    if (!devMode) return Str::PrinterHasNoPaperSize;
    const bool oriented = devMode->dmFields & DM_ORIENTATION;
    if (oriented)
        page.orientation = devMode->dmOrientation == DMORIENT_PORTRAIT    ? PageOrientation::Portrait
                           : devMode->dmOrientation == DMORIENT_LANDSCAPE ? PageOrientation::Landscape
                                                                          : PageOrientation::Unknown;
    const auto size = TakePaper(page, *devMode);
    if (!size) return Str::PrinterHasNoPaperSize;
    page.cx = size->cx;
    page.cy = size->cy;
    // An orientation that the printer does not give is kept from the page passed in, and still
    // decides the swap here.
    if (page.orientation == PageOrientation::Landscape) std::swap(page.cx, page.cy);
    return oriented && page.orientation != PageOrientation::Unknown ? StringId::None : Str::PrinterHasNoOrientation;
}

} // namespace luma
