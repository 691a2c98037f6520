// Draws every figure of libqorlib, with several pens, all its line ends, its gradients and its clip paths:
//   primitives_sheet FILE.bmp
#include "primitives_sheet.h"
#include "picture_file.h"

int main(int argc, char** argv) {
    return DrawSheetMain(
        argc, argv, [](const char* path) { return DrawOnBitmap(primitives::kSheet, path, primitives::DrawSheet); });
}
