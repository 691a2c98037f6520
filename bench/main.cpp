// The benchmark. It is dressed as a test only to get the driver's scratch folder and offscreen display.
#include "figures.h"
#include "support/app.h"

namespace bench {
void AddEditorFigures(test::App& app);
void AddLibraryFigures();
} // namespace bench

TEST(Lumadraft, Speed) {
    test::App app;
    bench::AddEditorFigures(app);
    bench::AddLibraryFigures();
    bench::RunAndPrintTable();
}
