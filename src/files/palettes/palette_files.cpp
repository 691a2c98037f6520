// Palette windows to and from their files.
#include "files/palettes/palette_files.h"

#include "chart/model/chart_setup.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "files/records/palette_format.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "shell/controls/icon_grid.h"
#include "shell/previews/item_preview.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "shell/util/wait_cursor.h"
#include "strings/files_palettes.h"

using namespace platform;

namespace luma {
namespace {

// Turns palette files and built-in resources into icon grid windows, and such windows back into
// files. Opening reads a Palette, whose layout is clamped, whose table moves into the window's
// state, and whose stored cell pictures are used if they were made for the same display. Saving
// gathers grid and table into a Palette again, writes it to memory and then replaces the file
// named by the table. The state's fromSibling and damaged flags decide whether ConfirmPaletteSave
// asks first, and a successful save clears them.
constexpr std::size_t kMaxResavedNameLength = 8;
constexpr int kSmallestCell = 8;
constexpr int kLargestCell = 128;
constexpr int kMaxGridSide = 100;

bool CachesPictures() {
    // The Scroll Lock key holds back the storing of pictures, not their use: HasUsablePictures
    // looks at the setting alone.
    return gAppFlags.Has(AppFlag::FastPalettes) && !IsKeyDown(VK_SCROLL);
}

DisplayDescription DescribeDisplay() {
    const OwnedDC display(CreateIC("DISPLAY"));
    // The array starts out as the indexes to ask for, and the loop puts each answer in the place
    // of its index. The order matters, because descriptions are compared value by value with those
    // stored in files.
    DisplayDescription description{DRIVERVERSION, HORZSIZE, VERTSIZE, BITSPIXEL, PLANES};
    for (int& value : description) value = Clamp16(GetDeviceCaps(display, value));
    return description;
}

bool HasUsablePictures(const Palette& palette) {
    // Pictures made for a display with other properties are ignored, and the cells are drawn anew.
    return gAppFlags.Has(AppFlag::FastPalettes) && palette.pictures && palette.pictures->display == DescribeDisplay();
}

std::string NameWithoutExtension(std::string_view path) {
    return AsciiUpper(ChangePathExtension(GetPathTail(path), ""));
}

std::string BuiltInPaletteName(std::string_view path) {
    // "flow.lup" gives "FLOW_STD_PAL".
    return NameWithoutExtension(path) + "_STD_PAL";
}

bool IsNamedAfterKind(std::string_view path) {
    const std::string name = NameWithoutExtension(path);
    for (int kind = 0; kind < kTemplateKindCount; ++kind)
        if (LoadChartKindName(TemplateKind(kind)) == name) return true;
    return false;
}

std::optional<Palette> ReadHeadOf(const std::string& path) {
    ScopedStream stream(StreamOpen(path));
    // A file comes before the built-in palette of its name. When neither opens, ReadPaletteHead
    // gets the empty stream.
    if (!stream) stream = ScopedStream(StreamOpenResource(BuiltInPaletteName(path)));
    return ReadPaletteHead(stream);
}

/// A file only chooses among the looks that a palette can have.
IconGridCreate GridFor(const Palette& palette) {
    using enum IconGridFlag;
    const PaletteLayout& layout = palette.layout;
    const int count = int(palette.table.entries.size());
    // The file decides on these two flags alone; the others are the same for each palette and are
    // added below.
    const auto stored = Flags<IconGridFlag>::FromBits(layout.gridFlags) & Flags{Keyboard, SnapMarks};
    // Numbers from the file are clamped: a cell 500 wide becomes 128, and 0 columns become 1. Of
    // the window style just three bits pass, so a stored WS_VISIBLE cannot show the window. An
    // empty palette is handled apart, since clamping between 0 and count - 1 = -1 would break the
    // rule that std::clamp's lower bound is not above its upper one.
    return {.cell = {std::clamp(layout.cellSize.cx, kSmallestCell, kLargestCell),
                     std::clamp(layout.cellSize.cy, kSmallestCell, kLargestCell)},
            .columns = std::clamp(layout.columns, 1, kMaxGridSide),
            .rows = std::clamp(layout.rows, 1, kMaxGridSide),
            .count = count,
            .style = WS_POPUP | (layout.windowStyle & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)),
            .flags = stored | Flags{Selectable, HideOnClose, MultiSelect, DragSource},
            .position = layout.position,
            .client = layout.clientSize,
            .current = count == 0 ? kNoIconItem : std::clamp(layout.currentCell, 0, count - 1),
            .title = ToUtf8(palette.title),
            .valueCounter = layout.lastItemValue,
            .menu = MakePaletteMenu(palette.table.chartKind)};
}

HWND CreatePaletteWindow(HWND owner, Palette palette) {
    // The grid is described from the palette's table, so this must come before the table is moved
    // into the window's state.
    const HWND window = CreateIconGridControl(owner, GridFor(palette));
    if (!window) return {};
    SetIconGridPainter(window, PaletteItemPainter);
    const bool cached = HasUsablePictures(palette);
    PaletteWindowState& state = MakeWindowState<PaletteWindowState>(window);
    // Only the table is moved out; the palette's pictures stay in place for the loop below.
    state = {.table = std::move(palette.table), .fromSibling = palette.fromSibling, .damaged = palette.damaged};
    for (int i = 0; i < std::ssize(state.table.entries); ++i) {
        if (cached) {
            // The stored cells run parallel to the table's entries. Their bitmaps are moved, as
            // the palette is this function's own copy.
            auto& [image, mask] = palette.pictures->cells[i];
            SetIconGridItemPictures(window, IconKey::Index(i), {std::move(image), std::move(mask)});
        }
        // Cells with stored pictures come through here too, with `cached` set, so that each item
        // is given the id its shape has in the table.
        RenderIconGridItem(window, IconKey::Index(i), PaletteItemQuery, state.table.entries[i].key.id, cached);
    }
    return window;
}

HWND OpenBuiltInPalette(HWND owner, const std::string& resourceName, const std::string& name) {
    auto palette = ReadBuiltInPalette(resourceName);
    if (!palette) return {};
    // The table's name decides which file a later save writes, so the resource's own name must not
    // stay in it.
    RenameShapeDefTable(palette->table, name);
    const HWND window = CreatePaletteWindow(owner, std::move(*palette));
    if (window) WindowState<PaletteWindowState>(window)->builtIn = true;
    return window;
}

HWND OpenPaletteFile(HWND owner, const std::string& path) {
    const std::string name = GetPathTail(path);
    ScopedStream stream(StreamOpen(path));
    if (!stream) return {};
    auto palette = ReadPalette(stream, name);
    // Closed before the possible save below, which replaces the same file.
    stream.Close();
    // A damaged palette is reported but still opens with what could be read; one that could not be
    // read at all gives null. A file that does not open gives null without a message.
    if (!palette || palette->damaged) ShowMessageById(owner, Str::CannotReadPalette);
    if (!palette) return {};
    // Only a file named after a chart kind stands for that kind itself; any other becomes the
    // custom variant of its kind. Sibling palettes keep the kind they were read with.
    if (!palette->fromSibling && !IsNamedAfterKind(name))
        palette->table.chartKind = CustomKind(palette->table.chartKind);

    // Decides whether to write the file again at once, with pictures for this display, so that the
    // next opening can use them. Sibling and damaged palettes are left out because this save does
    // not ask, and the path must be the very file that the save would write. It is worked out
    // before the palette is moved away below.
    const bool cacheNow = CachesPictures() && !HasUsablePictures(*palette) && !palette->fromSibling &&
                          !palette->damaged && name.size() <= kMaxResavedNameLength &&
                          IsSameFile(path, MakePalettePath(name)) && CanWriteFile(path);
    const HWND window = CreatePaletteWindow(owner, std::move(*palette));
    if (window && cacheNow) SavePaletteWindow(window);
    return window;
}

std::optional<CachedCellPictures> CellPicturesOf(IconGrid& grid) {
    CachedCellPictures pictures{DescribeDisplay(), {}};
    for (int index = 0; index < grid.Count(); ++index) {
        const auto& [image, mask] = IconItemPictures(grid, index);
        // One missing picture gives up the whole set, because the reader matches pictures to
        // shapes by index.
        if (!image || !mask) return std::nullopt;
        pictures.cells.push_back({*image, *mask});
    }
    return pictures;
}

Palette PaletteOfWindow(IconGrid& grid, const ShapeDefTable& table) {
    Palette palette;
    // The position comes from the table, not from the window. WS_DISABLED is a passing state of
    // the window and is not stored.
    palette.layout = {.cellSize = grid.cell,
                      .columns = grid.columns,
                      .rows = grid.rows,
                      .showCommand = IsWindowVisible(grid.window) ? SW_SHOWNA : SW_HIDE,
                      .windowStyle = GetWindowStyle(grid.window) & ~WS_DISABLED,
                      .gridFlags = grid.flags.ToBits(),
                      .position = table.position,
                      .clientSize = GetClientRect(grid.window).Size(),
                      .currentCell = grid.current,
                      .lastItemValue = WORD(grid.valueCounter)};
    palette.title = ToAnsi(GetWindowText(grid.window));
    palette.table = table;
    // Without pictures the file is still complete: its cells are drawn when it is opened.
    if (CachesPictures()) palette.pictures = CellPicturesOf(grid);
    return palette;
}

} // namespace

ShapeDefTable* GetPaletteShapeDefTable(HWND palette) {
    PaletteWindowState* state = WindowState<PaletteWindowState>(palette);
    return state ? &state->table : nullptr;
}

ShapeDef* GetCurrentPaletteShape(HWND palette) {
    ShapeDefTable* table = GetPaletteShapeDefTable(palette);
    return table ? ShapeDefAt(*table, GetIconGridSelection(palette)) : nullptr;
}

std::string GetPaletteDir() {
    std::string folder = ReadSetting("PalettePath");
    if (folder.empty()) folder = JoinPath(UserDataFolder(), "palettes");
    MakeFolder(folder);
    return folder;
}

void InitPaletteDirectory() {
    // Called for its side effect of making the folder.
    GetPaletteDir();
}

std::vector<std::string> ListPaletteFiles() {
    std::vector<std::string> names = ListFiles(GetPaletteDir());
    std::erase_if(names, [](const std::string& name) { return name.size() > kMaxPaletteNameLength; });
    return names;
}

std::string MakePaletteFileName(std::string_view kindName) {
    if (kindName.empty() || EqualsIgnoreCase(kindName, "CUSTOM")) return {};
    return AsciiUpper(std::string(kindName) + kPaletteExtension);
}

std::string MakePalettePath(std::string_view nameOrPath) {
    const std::string folder = GetPaletteDir();
    const std::string name = GetPathTail(nameOrPath);
    // An existing "flow.lup" keeps its spelling and is replaced by a save, instead of getting a
    // second file beside it; a new name is written in upper case.
    return FindFileIgnoringCase(folder, name).value_or(JoinPath(folder, AsciiUpper(name)));
}

std::optional<std::string> ReadPaletteTitle(const std::string& path) {
    const auto palette = ReadHeadOf(path);
    return palette ? std::optional(ToUtf8(palette->title)) : std::nullopt;
}

std::optional<TemplateKind> ReadPaletteKind(const std::string& path) {
    const auto palette = ReadHeadOf(path);
    return palette ? std::optional(palette->table.chartKind) : std::nullopt;
}

TemplateKind GetPaletteFileKind(const std::string& path) {
    const auto palette = ReadHeadOf(path);
    // ReadHeadOf falls back here as well, so a path without a file gives the kind of the built-in
    // palette of that name.
    return palette && !palette->fromSibling ? palette->table.chartKind : TemplateKind::None;
}

HWND OpenPaletteWindow(HWND owner, const std::string& name, PaletteSource source) {
    const WaitCursor wait;
    // For a built-in palette the name serves both to find the resource and to name the table.
    return source == PaletteSource::File ? OpenPaletteFile(owner, name) : OpenBuiltInPalette(owner, name, name);
}

HWND CreatePaletteFromBuiltIn(const std::string& fileName, bool overwrite) {
    // A name without an extension passes; one with an extension other than the palettes' own is
    // refused before anything is opened.
    if (PathHasExtension(fileName) && !PathHasExtension(fileName, kPaletteExtension)) return {};
    const std::string name = MakePaletteFileName(NameWithoutExtension(fileName));
    const HWND window = OpenBuiltInPalette(gFrame.window, BuiltInPaletteName(fileName), name);
    if (!window) return {};
    // The window is returned even if this save fails, since SavePaletteFile has by then reported
    // the failure.
    if (overwrite || !FileExists(MakePalettePath(name)))
        SavePaletteFile(window);
    else
        WindowState<PaletteWindowState>(window)->damaged = true;
    SelectIconGridItem(window, IconKey::Index(0));
    return window;
}

bool StorePalette(const Palette& palette, const std::string& path, HWND owner) {
    // The palette is written to memory first, so a failure in WritePalette leaves the old file
    // untouched.
    const ScopedStream stream(StreamOpenMemory());
    if (WritePalette(stream, palette) && ReplaceFileContents(path, StreamBytes(stream)) == FileError::None) return true;
    AppMessageBox(owner, FormatResString(Str::CannotSavePalette, path), MB_OK | MB_ICONSTOP, true,
                  Str::CannotSavePalette);
    return false;
}

bool SavePaletteFile(HWND palette) {
    PaletteWindowState* state = WindowState<PaletteWindowState>(palette);
    if (!state || !StorePalette(PaletteOfWindow(*GetIconGrid(palette), state->table),
                                MakePalettePath(state->table.name), GetToolParentWindow(palette)))
        return false;
    // The file now holds the whole window in the program's own format, so later saves need no
    // question. After a failed save the flags stay as they were.
    state->fromSibling = state->damaged = false;
    return true;
}

bool SavePaletteWindow(HWND palette) {
    if (SavePaletteFile(palette)) return true;
    // Follows the message that StorePalette has already shown about the file itself.
    AppMessageBox(gFrame.window, Str::CannotUpdatePalette, MB_OK | MB_ICONINFORMATION);
    return false;
}

bool ConfirmPaletteSave(HWND palette) {
    const PaletteWindowState* state = WindowState<PaletteWindowState>(palette);
    if (!state || !state->SavingLosesSomething()) return true;
    // Damage takes precedence when both flags are set.
    const StringId warning = state->damaged ? Str::DamagedPaletteWarning : Str::SiblingPaletteWarning;
    return AppMessageBox(gFrame.window, warning, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDOK;
}

void SavePaletteIfConfirmed(HWND palette) {
    // After a refusal the changes live on in the window alone, and the next save asks again.
    if (ConfirmPaletteSave(palette)) SavePaletteWindow(palette);
}

} // namespace luma
