// The lists of faces and sizes in the text toolbar and the Text dialog. A face item's data is its EnumFonts type.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/messages.h"

#include <string>
#include <string_view>
#include <vector>

namespace luma {

using platform::DRAWITEMSTRUCT, platform::HWND;

inline constexpr int kMinPointSize = 4;
inline constexpr int kMaxPointSize = 72;

struct FaceName {
    std::string name;
    int type = 0;
};

/// The printer's faces, sorted, each once.
std::vector<FaceName> EnumFaceNames(bool alsoScreen);
/// Ascending, each once.
std::vector<int> EnumPointSizes(std::string_view face, bool alsoScreen);

/// Refills a combo box, keeping its text.
void LoadFaceNames(HWND combo, bool alsoScreen);
/// Fills the face list or combo box of a dialog or toolbar.
void FillFaceList(HWND window);
/// For WM_DRAWITEM of any face list or combo box.
void DrawFontListItem(const DRAWITEMSTRUCT& item);
/// The face chosen or typed; without a combo box, the default face.
std::string GetFaceFromCombo(HWND combo);
/// The face chosen, or else the default face.
std::string GetFaceListSelection(HWND list);
/// Also refills the dialog's size list. With `add` a face that is not listed clears the selection.
void SelectFaceInList(std::string_view face, HWND dialog, bool add);

/// Refills the toolbar's size box for the face in its face box.
void LoadPointSizes(HWND combo, bool alsoScreen = false);
void LoadPointSizeList(HWND dialog, bool alsoScreen = false);
/// Shows the size in the dialog's list and edit; 0 shows none.
void SetPointSizeList(HWND dialog, int points);
/// Both are 0 when there is no size.
int GetPointSizeList(HWND list);
int GetEditPointSize(HWND edit);

bool ValidatePointSize(HWND edit);
/// Also refuses a bad size: shows the message, and gives the edit its old text and the focus.
bool ValidatePointSizeInput(HWND frame, HWND edit, bool allowEmpty);

/// Applies what has been typed into the toolbar's combo box that has the focus.
void CommitToolbarComboEdit();
void SubclassPointSizeEdit(HWND edit);
void SubclassFaceCombo(HWND combo);
void SubclassSizeCombo(HWND combo);

} // namespace luma
