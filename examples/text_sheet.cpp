// Builds a text block with an editor that has no window, and draws it in several ways:  text_sheet FILE.bmp
#include "text_sheet.h"
#include "picture_file.h"

int main(int argc, char** argv) {
    return DrawSheetMain(
        argc, argv, [](const char* path) { return DrawOnBitmap(text_sheet::kSheet, path, text_sheet::DrawSheet); });
}
