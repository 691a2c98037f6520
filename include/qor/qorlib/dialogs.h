/* Placing windows, small aids for dialogs, drop shadows, and choosing a printer. */
#ifndef QOR_QORLIB_DIALOGS_H
#define QOR_QORLIB_DIALOGS_H

#include "qor/types.h"

QOR_BEGIN_C

/* Without a side, the window is centred on that axis. */
enum QorWindowAlignment {
    QOR_ALIGN_LEFT = 0x0001,
    QOR_ALIGN_RIGHT = 0x0002,
    QOR_ALIGN_TOP = 0x0010,
    QOR_ALIGN_BOTTOM = 0x0020,
    QOR_ALIGN_CLIENT = 0x0100, /* To the reference's client area. */
    QOR_ALIGN_INSET = 0x0800,  /* A frame's width inside the edge. */
    QOR_ALIGN_BESIDE = 0x8000  /* Below, above, right or left of the reference, wherever there is room. */
};

/* A null reference is the screen, on which the window stays in any case. */
QorBool ALIGNWINDOW(QorWindow window, unsigned alignment, QorWindow reference);
/* Centres the dialog, and ends it with the id of any command. */
QorBool DEFDIALOGPROC(QorWindow dialog, unsigned message, intptr_t wParam, intptr_t lParam);
void ENABLEPOPUPS(QorWindow owner, QorBool enable);
/* One step of ENABLEPOPUPS; `request` is the flag in the low word and the owner in the high word. */
QorBool ENABLE_POPUP(QorWindow window, intptr_t request);
QorBool ENABLEDLGITEM(QorWindow dialog, int id, QorBool enable);
/* 0 when none is checked. */
unsigned GETCHECKEDRADIOBUTTON(QorWindow dialog, unsigned first, unsigned last);

/* A shadow has this id, and the colour of the brush with which its parent answers WM_CTLCOLOR, or else grey. */
enum { QOR_SHADOW_ID = 0x2000, QOR_ID_WITH_SHADOW = 0x4000 };

/* The shadow below the control in the low word, and that at its right in the high word. */
uint32_t CREATESHADOW(QorWindow control);
/* For every control whose id has the bit QOR_ID_WITH_SHADOW. Returns the shadow below the last. */
QorWindow CREATESHADOWS(QorWindow dialog);

/* A device string is "device,driver,port" in UTF-8, or empty for no printer. */
enum { QOR_DEVICE_STRING_SIZE = 80 };

/* Lets the user replace the string, whose buffer has at least that size. False when cancelled, or the choice is too
 * long for it. */
QorBool GETDEVICE(QorWindow owner, char* device);
/* Runs the printer's set-up: 1 for OK, 0 when cancelled or there is no such printer, -1 for a malformed string. */
int SETDEVICE(QorWindow owner, const char* device);
/* The library's own business: the procedure of GETDEVICE's dialog. */
intptr_t GET_DEVICE_DIALOG(QorWindow dialog, unsigned message, intptr_t wParam, intptr_t lParam);

QOR_END_C

#endif
