// Draws the shipped SVG pictures ahead, so that the program copies their pixels rather than drawing each one as it
// starts. Usage: make_artwork SHARE MODULE...
#include "platform/graphics/bitmap.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: make_artwork SHARE MODULE...\n", stderr);
        return EXIT_FAILURE;
    }
    for (int module = 2; module < argc; ++module) {
        if (!platform::DrawArtworkAhead(argv[1], argv[module])) {
            std::fprintf(stderr, "make_artwork: cannot draw the pictures of %s\n", argv[module]);
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
