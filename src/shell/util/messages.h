// The private window messages of the program.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::UINT, platform::WORD;

// Posted by an icon grid to its parent. Unless noted, wParam holds the mouse keys (VK_RETURN for Enter) and lParam
// the grid window (low word) and the item's value (high word).
inline constexpr UINT IGN_SELECT = 1034;
inline constexpr UINT IGN_DESELECT = 1035;
inline constexpr UINT IGN_DBLCLK = 1036;
inline constexpr UINT IGN_CLICK = 1037;
inline constexpr UINT IGN_RESIZED = 1038;    // lParam: the grid alone
inline constexpr UINT IGN_CLOSE = 1039;      // lParam: the grid alone
inline constexpr UINT IGN_CHOOSE = 1040;     // a cell of a drop-down grid was picked
inline constexpr UINT IGN_HOVER = 1041;      // wParam: the cell index; high word: kPaletteCellTag or a picker's id
inline constexpr UINT IGN_MOVED = 1042;      // wParam: the grid; lParam: its position
inline constexpr UINT IGN_MENUSELECT = 1043; // the parameters of WM_MENUSELECT
inline constexpr UINT IGN_DISMISSED = 1044;  // posted to a drop-down grid itself after a click outside it
inline constexpr WORD kPaletteCellTag = 0xF000;

// To an icon grid. wParam: nonzero shows the selection as unselected.
inline constexpr UINT IGM_DIMSELECTION = 1045;

// To the frame.
inline constexpr UINT FRM_OPENANDPRINT = 1065; // opens and prints the file named through FRM_FILENAME so far
inline constexpr UINT FRM_CONTEXTHELP = 1099;
inline constexpr UINT FRM_FILENAME = 1224; // hands over a file name byte by byte; see FileNameInbox

// From the frame to a focused toolbar combo box: end the edit.
inline constexpr UINT CBM_ENDEDIT = 1039;

// From the rich-text edit window to its chart view.
inline constexpr UINT RTN_SELCHANGED = 1074;  // lParam: start and end
inline constexpr UINT RTN_CARETMOVED = 1075;  // lParam: the caret's position
inline constexpr UINT RTN_EDITING = 1076;     // wParam: the edit window; lParam: its editor; both 0 at the end
inline constexpr UINT RTN_REFUSED = 1077;     // wParam: 1 an edit was refused, 2 a paste was too long
inline constexpr UINT RTN_ENDKEY = 1078;      // wParam: VK_RBUTTON, VK_RETURN, VK_DOWN or VK_ESCAPE
inline constexpr UINT RTN_CHANGED = 1079;     // wParam: 1 the text changed, 0 its undo step is gone
inline constexpr UINT RTN_GROWTHLIMIT = 1080; // lParam: a RECT to shrink by the scroll bars and rulers
inline constexpr UINT RTN_OUTGROWN = 1081;    // the edit window must follow its object

// Colour bars.
inline constexpr UINT CLM_SETCOLOR = 1094; // lParam: the COLORREF
inline constexpr UINT CLM_GETCOLOR = 1095;
inline constexpr UINT CLN_COLORUNDERMOUSE = 1096; // wParam: the bar's id; lParam: the COLORREF

// Small controls.
inline constexpr UINT CTM_SETVALUE = 1024; // gauge and slider; wParam: the value
inline constexpr UINT CTM_SETMODE = 1025;  // wParam: the mode
inline constexpr UINT SPN_PRESS = 1104;    // to the parent of a spin button; wParam: 1 a press starts, 0 it ends
inline constexpr UINT STM_SETFRAME = 1127; // to a static; wParam: a frame style; lParam: the background COLORREF
inline constexpr UINT CTM_GETPREFERREDSIZE = 1131; // answers the width (low word) and height (high word)

} // namespace luma
