/* A light editor for one Windows-1252 string of up to 32767 bytes, whose lines end in CR LF.
 *
 * It has no window of its own: a client hands it the messages of one. It draws on a registered context, which must
 * last as long as it does and have the mapping of the window's paint context, aligned by its text alignment. */
#ifndef QOR_QORLIB_STRING_EDITOR_H
#define QOR_QORLIB_STRING_EDITOR_H

#include "qor/types.h"

QOR_BEGIN_C

typedef uint16_t QorStringEditor;

/* The window gets these as WM_COMMAND, with the editor's id in wParam and the code in the high word of lParam. */
enum StringEditorNotification {
    TSN_FULL = 1,
    TSN_ESCAPE,
    TSN_DOUBLECLICKED,
    TSN_SHIFT_ENTER,
    TSN_KILLFOCUS,
    TSN_SETFOCUS
};

QorStringEditor CREATETS(QorWindow window, QorDC dc, unsigned id);
QorBool DELETETS(QorStringEditor editor);
/* (x, y) is the point that the text is aligned on. Nothing is drawn until the window is painted. */
QorBool SETTSCONTENTS(QorStringEditor editor, int x, int y, const char* text, int length);
/* Adds no terminator. Returns the number of bytes copied. */
int GETTSCONTENTS(QorStringEditor editor, char* buffer, int count);
/* Null stands for the display, mapped like the drawing context, and for the system font. */
QorBool SETTSFORMAT(QorStringEditor editor, QorDC measuring, QorFont drawingFont, QorFont measuringFont);
/* Returns the caret's previous offset. */
int SETTSPOSITION(QorStringEditor editor, int offset);
/* The caret in the low word and the selection's other end in the high word. */
uint32_t GETTSPOSITION(QorStringEditor editor);
/* All that was erased since the text was set. */
QorBool GETTSEDITBOUNDS(QorStringEditor editor, QorRect* bounds);
/* What it does not handle goes to the default procedure. WM_SETTEXT and WM_GETTEXT carry what the platform's do. */
intptr_t TSMESSAGE(QorStringEditor editor, unsigned message, intptr_t wParam, intptr_t lParam);

QOR_END_C

#endif
