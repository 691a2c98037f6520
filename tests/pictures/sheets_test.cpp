// The libraries' example sheets: those of libqorlib drawn into a window of a plain and of a doubled display, and the
// two that draw into virtual bitmaps as their programs save them.
#include "../../examples/primitives_sheet.h"
#include "../../examples/symbols_sheet.h"
#include "../../examples/text_sheet.h"
#include "main/scratch.h"
#include "pictures/reference.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "support/process.h"

#include <functional>

namespace test {
namespace {

using namespace platform;

struct Sheet {
    const char* name;
    SIZE size;
    std::function<bool(HDC)> draw;
};

const Sheet kSheets[] = {
    {"primitives", primitives::kSheet, primitives::DrawSheet},
    {"text", text_sheet::kSheet, text_sheet::DrawSheet},
    {"symbols", gallery::kSheet, [](HDC dc) { return gallery::DrawSheet(dc, ScratchPath("symbols.drw")); }},
};

using SheetCase = std::tuple<Sheet, int>;

class SheetPicture : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetPicture, Matches) {
    const auto& [sheet, scale] = GetParam();
    PinTheEnvironment();
    HWND window;
    Driver app(
        [&window, size = sheet.size] {
            RegisterClass({.name = "Sheet", .proc = DefWindowProc});
            // A child, which unlike a top-level window may be larger than the screen.
            const HWND frame =
                CreateWindow({.className = "Sheet", .style = WS_POPUP | WS_VISIBLE, .width = 100, .height = 100});
            window = CreateWindow({.className = "Sheet",
                                   .style = WS_CHILD | WS_VISIBLE,
                                   .width = size.cx,
                                   .height = size.cy,
                                   .parent = frame});
            for (MSG message; GetMessage(message);) DispatchMessage(message);
            return 0;
        },
        scale);
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const HDC dc = GETDC(window);
    EXPECT_TRUE(sheet.draw(dc));
    EXPECT_TRUE(RELEASEDC(window, dc));
    EXPECT_TRUE(MatchesReference(app.Capture(window)));
    EXITLIBRARY(0, 0);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetPicture, testing::Combine(testing::ValuesIn(kSheets), testing::Values(1, 2)),
                         [](const testing::TestParamInfo<SheetCase>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "x";
                         });

/// A program of the examples, which saves what it draws as a bitmap file.
class ProgramPicture : public testing::TestWithParam<std::string> {};

TEST_P(ProgramPicture, Matches) {
    PinTheEnvironment();
    const std::string program = std::string(LUMADRAFT_EXAMPLES) + "/" + GetParam();
    const std::string picture = ScratchPath(GetParam() + ".bmp");
    ASSERT_TRUE(OutputOf("ASAN_OPTIONS=detect_leaks=0 '" + program + "' '" + picture + "' >/dev/null")) << program;
    EXPECT_TRUE(MatchesReference(QImage(QString::fromStdString(picture), "BMP")));
}

INSTANTIATE_TEST_SUITE_P(Sheets, ProgramPicture, testing::Values("bitmaps_sheet", "render_drawing"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace test
