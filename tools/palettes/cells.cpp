// make_palette_cells SHARE: runs the program off the screen and draws the cells of every built-in palette, raised and
// selected, at the display scale it runs at, into the books of pictures drawn ahead in SHARE/drawn. The program copies
// a cell's pixels from there instead of drawing its shape as long as the cell's drawing is the same.
#include "chart/model/chart_setup.h"
#include "files/palettes/palette_files.h"
#include "platform/graphics/bitmap.h"
#include "platform/system/files.h"
#include "shell/previews/item_preview.h"
#include "start_program.h"

#include <iostream>
#include <unistd.h>

using namespace platform;

namespace luma::tools {
namespace {

/// As a user first meets it: made from the program's own copy into the palette folder.
void DrawCellsOf(const std::string& share, const std::string& fileName) {
    const HWND palette = CreatePaletteFromBuiltIn(fileName, true);
    if (!palette) return;
    const std::vector<DrawnCell> cells = DrawPaletteCells(palette);
    std::vector<DrawnPicture> pictures;
    for (const DrawnCell& cell : cells) pictures.push_back({cell.key, cell.picture.Get()});
    if (cells.empty() || !WriteDrawnPictures(share, PaletteCellBook(palette), pictures))
        throw std::runtime_error("cannot draw the cells of " + fileName);
    DestroyWindow(palette);
}

} // namespace
} // namespace luma::tools

int main(int argc, char** argv) try {
    using namespace luma;
    if (argc != 2) throw std::runtime_error("usage: make_palette_cells SHARE");
    const std::string share = AbsolutePath(argv[1]);
    alarm(tools::kPatienceSeconds);
    tools::StartProgram();
    for (int kind = 0; kind < kTemplateKindCount; ++kind)
        if (const std::string name = MakePaletteFileName(LoadChartKindName(TemplateKind(kind))); !name.empty())
            tools::DrawCellsOf(share, name);
    ExitInstance();
} catch (const std::exception& error) {
    std::cerr << "make_palette_cells: " << error.what() << '\n';
    return EXIT_FAILURE;
}
