// Palette windows to and from the palette folder and the program's built-in palettes.
#pragma once

#include "files/shapes/shape_def.h"

namespace luma {

using platform::HWND;

struct Palette;

inline constexpr const char* kPaletteExtension = ".lup";
inline constexpr const char* kSiblingPaletteExtension = ".qsp";

/// What a palette window holds besides its icon grid.
struct PaletteWindowState {
    ShapeDefTable table; ///< In the order of the cells.
    bool builtIn = false;
    bool fromSibling = false;
    bool damaged = false; ///< Its file was read only in part, or not at all.

    bool SavingLosesSomething() const { return fromSibling || damaged; }
};

/// Null for any other window. The table ends with the window.
ShapeDefTable* GetPaletteShapeDefTable(HWND palette);
/// The shape of the current cell, or null.
ShapeDef* GetCurrentPaletteShape(HWND palette);

/// The setting "PalettePath" or a folder of the user's own; made when it is missing.
std::string GetPaletteDir();
void InitPaletteDirectory();
/// The files in that folder whose names are short enough for a palette.
std::vector<std::string> ListPaletteFiles();
/// "FLOW" gives "FLOW.LUP"; "CUSTOM" gives nothing.
std::string MakePaletteFileName(std::string_view kindName);
/// The palette folder's file of that name in any letter case, or else the path that it would get.
std::string MakePalettePath(std::string_view nameOrPath);

/// Both fall back on the built-in palette of that name when there is no file.
std::optional<std::string> ReadPaletteTitle(const std::string& path);
std::optional<TemplateKind> ReadPaletteKind(const std::string& path);
/// None for anything but a palette in the program's own format.
TemplateKind GetPaletteFileKind(const std::string& path);

enum class PaletteSource { File, Resource };

/// A hidden window, or null.
HWND OpenPaletteWindow(HWND owner, const std::string& name, PaletteSource source);
/// Opens the built-in palette behind a name such as "FLOW.LUP", and writes it into the palette folder. A file that is
/// there already is replaced only with `overwrite`; without, the palette counts as damaged, so that saving it asks.
HWND CreatePaletteFromBuiltIn(const std::string& fileName, bool overwrite = false);

/// These three report a failure themselves.
bool StorePalette(const Palette& palette, const std::string& path, HWND owner);
bool SavePaletteFile(HWND palette);
bool SavePaletteWindow(HWND palette);
/// Asks first when saving would lose something: the palette is the sibling product's, or was read only in part.
[[nodiscard]] bool ConfirmPaletteSave(HWND palette);
void SavePaletteIfConfirmed(HWND palette);

} // namespace luma
