// The lists of faces and sizes.
#include "text/format/font_lists.h"

#include "chart/model/chart.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/controls.h"
#include "platform/windows/metrics.h"
#include "platform/windows/window.h"
#include "shell/util/artwork.h"
#include "shell/util/draw_utils.h"
#include "shell/util/printer.h"
#include "shell/util/resource_strings.h"
#include "shell/util/screen_metrics.h"
#include "shell/util/text_utils.h"
#include "strings/shell_app.h"
#include "strings/text_format.h"
#include "text/format/atm.h"
#include "text/format/text_toolbar.h"

#include <map>
#include <set>

using namespace platform;

namespace luma {
namespace {

/// Besides the types of EnumFonts: a device font that the type manager also has.
constexpr int kAtmFontType = 8;
// Builds the face and size lists from the fonts that the devices report, fills the combo and list
// boxes with them, and reads the choices back. EnumFaceNames merges the faces of the devices, and
// EnumPointSizes works out the sizes for one face. A size list depends on the chosen face, so
// selecting a face refills it, and a caller that wants a certain size sets it after the face.
// These sizes, which span kMinPointSize to kMaxPointSize, serve fonts that scale and faces with no
// sizes of their own.
constexpr int kStandardSizes[] = {4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 16, 18, 20,
                                  22, 24, 26, 28, 32, 36, 40, 44, 48, 56, 64, 72};
constexpr int kPointsPerInch = 72;
constexpr int kFaceNameIndent = 18;

// PictureOfType picks one of these, and DrawFontListItem passes it to SharedBitmap.
enum class TypePicture { TrueType = 3445, Device = 3446, Other = 3447, Atm = 3448 };

TypePicture PictureOfType(int type) {
    if ((type & TRUETYPE_FONTTYPE) != 0)
        return (type & RASTER_FONTTYPE) == 0 ? TypePicture::TrueType : TypePicture::Other;
    // Tested before the device flag, because TypeOf adds kAtmFontType to device fonts, which carry
    // both.
    if ((type & kAtmFontType) != 0) return TypePicture::Atm;
    return (type & DEVICE_FONTTYPE) != 0 ? TypePicture::Device : TypePicture::Other;
}

/// Decides which type a face is listed with when it comes in several.
auto Priority(int type) {
    // Tuples compare from the left, so TrueType outranks the type manager, which outranks a plain
    // device font. The minus sign makes a raster font lose to an equal one without that flag.
    return std::tuple(type & TRUETYPE_FONTTYPE, type & kAtmFontType, type & DEVICE_FONTTYPE, -(type & RASTER_FONTTYPE));
}

int TypeOf(const EnumeratedFont& found) {
    const LOGFONT& font = found.font;
    const bool atm =
        (found.type & DEVICE_FONTTYPE) != 0 && BindAtm() &&
        CallAtmFontAvailable(font.lfFaceName, font.lfWeight, font.lfItalic, font.lfUnderline, font.lfStrikeOut);
    return found.type | (atm ? kAtmFontType : 0);
}

bool CanBeStored(const std::string& face) {
    const AnsiString stored = ToAnsi(face);
    // A chart keeps the face as ANSI text of limited length, so a name must fit and survive the
    // way there and back unchanged.
    return !stored.empty() && stored.size() <= TextFormat::kMaxFaceLength && ToUtf8(stored) == face;
}

std::vector<HDC> FontDevices(bool alsoScreen) {
    return alsoScreen ? std::vector{gCurrentPrinter.ic, gScreenMetrics.displayIC} : std::vector{gCurrentPrinter.ic};
}

void AddRasterSizes(std::set<int>& sizes, HDC dc, const TEXTMETRIC& metrics) {
    const int abilities = GetDeviceCaps(dc, TEXTCAPS);
    // Height without internal leading is the em height in pixels. At 96 pixels to the inch, a
    // height of 16 with a leading of 3 gives 13 * 72 / 96 = 9.75, which MulDiv rounds to 10.
    int size = MulDiv(metrics.tmHeight - metrics.tmInternalLeading, kPointsPerInch, GetLogicalInch(dc).cy);
    // A step of 0 would keep the loop below from ending.
    if (size <= 0) return;
    sizes.insert(size);
    if ((abilities & TC_SA_DOUBLE) != 0) sizes.insert(size *= 2);
    if ((abilities & TC_SA_INTEGER) == 0) return;
    // A 12 point font that scales only by whole numbers adds 24, 36, 48, 60 and 72.
    for (int multiple = 2 * size; multiple <= kMaxPointSize; multiple += size) sizes.insert(multiple);
}

std::string DefaultFace() {
    return alpchartActive ? ToUtf8(alpchartActive->settings.tfDefault.face) : LoadResString(Str::DefaultFace);
}

int DefaultPointSize() {
    if (alpchartActive) return alpchartActive->settings.tfDefault.size / kSizeUnitsPerPoint;
    return StrToSignedInt(LoadResString(Str::StartingPointSize));
}

int PointSizeOfText(std::string_view text) {
    constexpr std::size_t kMaxDigits = 4;
    text = TrimSpaces(text);
    // Longer text counts as no size, which also keeps the number small: " 12 " gives 12, "12345"
    // gives 0.
    return text.size() <= kMaxDigits ? StrToSignedInt(text) : 0;
}

} // namespace

std::vector<FaceName> EnumFaceNames(bool alsoScreen) {
    std::map<std::string, FaceName> faces;
    for (const HDC dc : FontDevices(alsoScreen)) {
        for (const EnumeratedFont& found : EnumFonts(dc)) {
            const FaceName face{found.font.lfFaceName, TypeOf(found)};
            if (!CanBeStored(face.name)) continue;
            // The lower-case key joins spellings that differ in case and gives the sorted order.
            // try_emplace leaves an existing entry alone, so the types can be compared next.
            FaceName& listed = faces.try_emplace(AsciiLower(face.name), face).first->second;
            // On a tie the later font wins, so with alsoScreen the screen's entry replaces an
            // equal one of the printer.
            if (Priority(face.type) >= Priority(listed.type)) listed = face;
        }
    }
    std::vector<FaceName> sorted;
    for (auto& [key, face] : faces) sorted.push_back(std::move(face));
    return sorted;
}

std::vector<int> EnumPointSizes(std::string_view face, bool alsoScreen) {
    std::set<int> sizes;
    for (const HDC dc : FontDevices(alsoScreen)) {
        const bool scales = (GetDeviceCaps(dc, TEXTCAPS) & TC_SA_CONTIN) != 0;
        // An empty face skips the enumeration, as EnumFonts is asked about one named face here.
        for (const EnumeratedFont& found : face.empty() ? std::vector<EnumeratedFont>() : EnumFonts(dc, face)) {
            // A raster font has just its own sizes and their multiples, unless the device scales
            // freely.
            if ((found.type & RASTER_FONTTYPE) != 0 && !scales)
                AddRasterSizes(sizes, dc, found.metrics);
            else
                sizes.insert(std::begin(kStandardSizes), std::end(kStandardSizes));
        }
    }
    // Mixed faces, or one that is not installed, are drawn with fonts that scale.
    if (sizes.empty()) return {std::begin(kStandardSizes), std::end(kStandardSizes)};
    // The set is sorted, so these bounds cut off sizes below 4 and above 72 and keep both limits.
    return {sizes.lower_bound(kMinPointSize), sizes.upper_bound(kMaxPointSize)};
}

void LoadFaceNames(HWND combo, bool alsoScreen) {
    // Read before the reset, which empties the edit of a combo box too.
    const std::string text = GetWindowText(ComboEdit(combo));
    ComboReset(combo);
    for (const FaceName& face : EnumFaceNames(alsoScreen)) ComboAddString(combo, face.name, face.type);
    SetWindowText(ComboEdit(combo), text);
}

void FillFaceList(HWND window) {
    const HWND control = GetDlgItem(window, TextControl::Face);
    // A control without an edit is filled as a plain list box below.
    if (ComboEdit(control)) return LoadFaceNames(control, false);
    ListReset(control);
    for (const FaceName& face : EnumFaceNames(false)) ListAddString(control, face.name, face.type);
}

void DrawFontListItem(const DRAWITEMSTRUCT& item) {
    const RECT& area = item.rcItem;
    // DrawFocusRect inverts pixels, so drawing it again removes it, and a change of focus needs no
    // repaint.
    if (item.itemAction == ODA_FOCUS) return DrawFocusRect(item.hDC, area);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRectOpaque(item.hDC, area, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An empty box asks for drawing with no item, and gets just the background.
    if (item.itemID < 0) return;

    const std::string name = (item.CtlType == ODT_COMBOBOX ? ComboText : ListText)(item.hwndItem, item.itemID);
    const ScopedMode mode(item.hDC, SetBkMode, TRANSPARENT);
    const ScopedMode color(item.hDC, SetTextColor, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const RECT label{area.left + kFaceNameIndent, area.top, area.right, area.bottom};
    DrawText(item.hDC, name, label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    const HBITMAP picture = SharedBitmap(PictureOfType(int(item.itemData)));
    // Centres the picture in the row: 12 high in a row of 16 starts 2 down. A taller one starts at
    // the top.
    DrawBitmap(item.hDC, area.left, area.top + std::max((area.Height() - GetBitmapSize(picture).cy) / 2, 0), picture);
    if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, area);
}

std::string GetFaceFromCombo(HWND combo) {
    if (!combo) return DefaultFace();
    const std::string typed(TrimSpaces(GetWindowText(ComboEdit(combo))));
    const int item = ComboFindExact(combo, typed);
    // A match returns the name as listed; unlisted text is returned trimmed, so the face need not
    // be installed.
    return item >= 0 ? ComboText(combo, item) : typed;
}

std::string GetFaceListSelection(HWND list) {
    const int item = ListSelection(list);
    return item >= 0 ? ListText(list, item) : DefaultFace();
}

void SelectFaceInList(std::string_view face, HWND dialog, bool add) {
    const HWND list = GetDlgItem(dialog, TextControl::Face);
    const int item = face.empty() ? -1 : ListFindExact(list, face);
    // Without add, an unlisted face leaves the old selection. When the selection is cleared, the
    // sizes loaded next are those of the default face.
    if (item >= 0 || add || face.empty()) ListSetSelection(list, item);
    LoadPointSizeList(dialog);
}

void LoadPointSizes(HWND combo, bool alsoScreen) {
    ComboReset(combo);
    for (const int size : EnumPointSizes(GetToolbarFaceName(), alsoScreen)) ComboAddString(combo, std::to_string(size));
    // The refill leaves the default size showing, so a caller sets its own size afterwards.
    SetPointSizeCombo(DefaultPointSize(), combo);
}

void LoadPointSizeList(HWND dialog, bool alsoScreen) {
    const HWND list = GetDlgItem(dialog, TextControl::Size);
    // Read before refilling, so a typed size outlasts a change of face; the default steps in when
    // there is none.
    const int shown = GetEditPointSize(GetDlgItem(dialog, TextControl::SizeEdit));
    ListReset(list);
    for (const int size : EnumPointSizes(GetFaceListSelection(GetDlgItem(dialog, TextControl::Face)), alsoScreen))
        ListAddString(list, std::to_string(size));
    SetPointSizeList(dialog, shown != 0 ? shown : DefaultPointSize());
}

void SetPointSizeList(HWND dialog, int points) {
    const HWND list = GetDlgItem(dialog, TextControl::Size);
    const HWND edit = GetDlgItem(dialog, TextControl::SizeEdit);
    const std::string text = points != 0 ? std::to_string(points) : std::string();
    // A size that is not listed, say 13, may still stand in the edit while the list shows no
    // selection.
    ListSetSelection(list, points != 0 ? ListFindExact(list, text) : -1);
    // Setting equal text would still notify the dialog and move the caret.
    if (GetWindowText(edit) != text) SetWindowText(edit, text);
}

int GetPointSizeList(HWND list) {
    const int item = ListSelection(list);
    return item >= 0 ? PointSizeOfText(ListText(list, item)) : 0;
}

int GetEditPointSize(HWND edit) {
    return PointSizeOfText(GetWindowText(edit));
}

} // namespace luma
