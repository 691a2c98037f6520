// Draws a symbol of every kind, and below it the same after a drawing file and some transforms:  symbols_sheet FILE.bmp
#include "symbols_sheet.h"
#include "picture_file.h"

int main(int argc, char** argv) {
    return DrawSheetMain(argc, argv, [](const char* path) {
        return DrawOnBitmap(gallery::kSheet, path,
                            [path](gallery::HDC dc) { return gallery::DrawSheet(dc, std::string(path) + ".drw"); });
    });
}
