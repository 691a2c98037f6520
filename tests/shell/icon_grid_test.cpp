// Icon grids as windows and controls: sizing, adding, dragging and keys; and packed bitmaps read from a stream.
#include "platform/windows/queue.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/geometry.h"
#include "support/driver.h"

using namespace platform;

namespace luma {
namespace {

using enum IconGridFlag;

// Exercises icon grids in a running message loop, and the reading of packed bitmaps without any
// window. Run creates a frame window whose procedure notes each IGN_SELECT value in selected; Make
// then puts a grid on that frame, and the tests click cells or send keys and read the selection
// back. A test must create its grid before it calls Click or InOrderOfSelection, since both work
// on the grid member.
class IconGrids : public testing::Test {
protected:
    /// Thirty cells of 27 x 27, with the values 20001 and up.
    void Make(Flags<IconGridFlag> flags, int columns = 6, int count = 30) {
        grid = CreateIconGridControl(frame, {.cell = {27, 27},
                                             .columns = columns,
                                             .rows = count / columns,
                                             .count = count,
                                             .showCommand = SW_SHOWNA,
                                             .style = WS_POPUP | WS_CAPTION | WS_THICKFRAME,
                                             .flags = flags,
                                             .position = {50, 50}});
        // Values are dealt out in the order of rendering, so going through the indexes in order
        // gives item i the value 20001 + i.
        for (int index = 0; index < count; ++index) RenderIconGridItem(grid, IconKey::Index(index), nullptr);
        app.Settle();
    }

    void Click(int index, std::string_view modifiers = "") {
        app.Hold(modifiers);
        app.Click(grid, RectCenter(GetIconCellRect(*GetIconGrid(grid), index)));
        // Held modifiers stay down until replaced, so they are released here to keep the next
        // click plain.
        app.Hold("");
    }

    std::vector<int> InOrderOfSelection() const {
        std::vector<int> indexes;
        // Order numbers count from 0, so the number of indexes found so far is the next one to ask
        // for; the first miss ends the list.
        while (const auto index = FindIconGridItem(grid, IconKey::Order(int(indexes.size()))))
            indexes.push_back(*index);
        return indexes;
    }

    int Run() {
        InitWindowSystem();
        RegisterIconGridClass();
        RegisterClass({.name = "Frame", .proc = [this](const MSG& message) {
                           if (message.message == IGN_SELECT) selected.push_back(NotifiedValue(message));
                           return DefWindowProc(message);
                       }});
        frame = CreateWindow(
            {.className = "Frame", .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, .width = 800, .height = 600});
        for (MSG message; GetMessage(message);) DispatchMessage(message);
        return 0;
    }

    HWND frame, grid;
    std::vector<int> selected;
    test::Driver app{[this] { return Run(); }};
};

TEST_F(IconGrids, ResizeToWholeCellsAndNoMoreRowsThanNeeded) {
    Make(Selectable);
    const SIZE window = GetWindowRect(grid).Size(), client = GetClientRect(grid).Size();
    // A column takes 26 pixels, one less than its cell. A client width of 300 becomes 12 columns
    // (311 pixels), while 299 falls to 11 (285). Thirty items then need 3 rows, however much
    // height is offered.
    for (const auto& [width, columns] : {std::pair{300, 12}, {299, 11}}) {
        // MoveWindow takes the outer size, so the width of the frame is added to the client width
        // wanted.
        MoveWindow(grid, 50, 50, width + window.cx - client.cx, 500);
        EXPECT_EQ(GetIconGrid(grid)->columns, columns);
        EXPECT_EQ(GetClientRect(grid).Size(), (SIZE{columns * 26 - 1, 3 * 26 - 1}));
    }
}

TEST_F(IconGrids, ControlAddsInOrderAndKeepsTheLastItem) {
    Make({Selectable, MultiSelect});
    Click(4);
    Click(1, "Ctrl");
    Click(9, "Ctrl");
    EXPECT_EQ(InOrderOfSelection(), (std::vector{4, 1, 9}));
    // 20010 is item 9, the last one selected; the next wraps round to the first one selected, item
    // 4, not to the lowest index.
    EXPECT_EQ(GetNextSelectedIconValue(grid, 20010), 20005);
    // Item 1 is clicked last and stays selected, because without DragSource the selection may not
    // become empty. It then anchors the Shift range.
    for (const int index : {9, 4, 1}) Click(index, "Ctrl");
    EXPECT_EQ(InOrderOfSelection(), std::vector{1});
    Click(3, "Shift");
    EXPECT_EQ(InOrderOfSelection(), (std::vector{1, 2, 3}));
    EXPECT_TRUE(app.MatchesFullRepaint(grid));
}

TEST_F(IconGrids, ADragSourceMayLoseItsLastItem) {
    Make({Selectable, MultiSelect, DragSource});
    Click(2);
    Click(2, "Ctrl");
    EXPECT_EQ(selected, (std::vector{20003, kNoIconItem}));
    // With nothing selected there is no anchor, and the range runs from 28 to the last item, 29.
    Click(28, "Shift");
    EXPECT_EQ(InOrderOfSelection(), (std::vector{28, 29}));
}

TEST_F(IconGrids, KeysWrapAlongOneRowAndInsertingKeepsTheCurrentItem) {
    Make({Selectable, Keyboard}, 6, 6);
    // Each key starts from the selection the one before it left, so the order of the pairs
    // matters.
    for (const auto& [key, index] : {std::pair{VK_RETURN, -1}, {VK_LEFT, 0}, {VK_DOWN, 5}, {VK_UP, 0}, {VK_RIGHT, 1}}) {
        SendMessage(grid, WM_KEYDOWN, key);
        EXPECT_EQ(GetIconGridSelection(grid), index);
    }
    // The new item gets the next unused value and pushes the current one from index 1 to 2; the
    // selection follows it, so its value is still 20002.
    EXPECT_EQ(InsertIconGridItem(grid, 1), 20007);
    EXPECT_EQ(GetIconGridItem(grid, IconKey::Index(GetIconGridSelection(grid)))->value, 20002);
}

TEST_F(IconGrids, CellsOfNoSizeAreLegal) {
    grid =
        CreateIconGridControl(frame, {.columns = 0, .count = 3, .style = WS_POPUP | WS_THICKFRAME, .client = {40, 40}});
    // Item 2 gets the first value because it is the first to be rendered.
    EXPECT_EQ(RenderIconGridItem(grid, IconKey::Index(2), [](HWND, int) { return IconPictures{}; }), 20001);
}

TEST(PackedBitmaps, AHeaderThatPromisesMoreThanTheStreamHoldsIsRefused) {
    const PackedBitmap small{{8, 2, 2, 1, 1}, {1, 2, 3, 4}};
    EXPECT_EQ(ReadPackedBitmap(ScopedStream(StreamOpenMemory(EncodePackedBitmap(small))))->bits, small.bits);
    // 256 times 256 is 65536, which is 0 in 16 bits. A size worked out that narrowly would agree
    // with the empty data and let the header pass.
    const PackedBitmap wrapsIn16Bits{{8, 256, 256, 1, 1}, {}};
    EXPECT_FALSE(ReadPackedBitmap(ScopedStream(StreamOpenMemory(EncodePackedBitmap(wrapsIn16Bits)))));
}

} // namespace
} // namespace luma
