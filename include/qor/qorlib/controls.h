/* Four window classes that signing on registers: a picture button, a swatch grid, a ruler and a path line.
 *
 * A control notifies its parent with WM_COMMAND: wParam is its id, lParam its window (low word) and the code. In the
 * lists of messages, w is wParam and l is lParam. */
#ifndef QOR_QORLIB_CONTROLS_H
#define QOR_QORLIB_CONTROLS_H

#include "qor/qorlib/fonts.h"

QOR_BEGIN_C

#define QORLIB_BUTTON "QORLIB_BUTTON"
#define QORLIB_PALETTE "QORLIB_PALETTE"
#define QORLIB_RULER "QORLIB_RULER"
#define QORLIB_PATH "QORLIB_PATH"

typedef intptr_t (*QorWindowProc)(QorWindow window, unsigned message, intptr_t wParam, intptr_t lParam);

typedef struct QorWindowClass {
    unsigned style;
    QorWindowProc proc;
    QorModule module;
    uint16_t cursor;
    const char* name;
} QorWindowClass;

/* Describes one of the four classes, named in any letter case. */
QorBool GETSTANDARDCLASS(const char* name, QorWindowClass* windowClass);

intptr_t BUTTONWNDPROC(QorWindow window, unsigned message, intptr_t wParam, intptr_t lParam);
intptr_t PALETTEWNDPROC(QorWindow window, unsigned message, intptr_t wParam, intptr_t lParam);
intptr_t RULERWNDPROC(QorWindow window, unsigned message, intptr_t wParam, intptr_t lParam);
intptr_t PATHWNDPROC(QorWindow window, unsigned message, intptr_t wParam, intptr_t lParam);

/* ---- The picture button
 *
 * Its text names a resource of the module that its creation parameter points to; without one, of the module of the
 * nearest parent or owner whose class has one. */

enum PictureButtonStyle {
    PBS_NOFOCUS = 0x01,
    PBS_METAFILE = 0x02,
    PBS_CACHEBITMAP = 0x04, /* The metafile is played once for each size. */
    PBS_INVERTPRESSED = 0x08,
    PBS_BITMAP = 0x10
};

/* The setters take the state in w. */
enum PictureButtonMessage { PBM_GETSELECTED = 0x400, PBM_SETSELECTED, PBM_GETPRESSED, PBM_SETPRESSED };

enum PictureButtonNotification {
    PBN_CLICKED,
    PBN_ENABLED, /* This or PBN_DISABLED comes with every paint. */
    PBN_PRESSED,
    PBN_RELEASED,
    PBN_DISABLED,
    PBN_SELECTED, /* Also with every paint while it is selected. */
    PBN_UNSELECTED,
    PBN_DOUBLECLICKED,
    PBN_RIGHTCLICKED,
    PBN_RIGHTDOUBLECLICKED
};

/* ---- The swatch grid. WS_HSCROLL and WS_VSCROLL give it scroll bars. */

enum SwatchGridStyle {
    PLS_COLUMNS = 0x01,    /* Entries run down the columns. */
    PLS_SCROLLBARS = 0x02, /* The bars show even when there is nothing to scroll. */
    PLS_NOLABEL = 0x04,
    PLS_NOFOCUS = 0x08
};

/* An index of -1 is the selection. A label or pattern is Windows-1252 text, or a number below 0x10000. A text buffer
 * holds w + 1 bytes. The blocks that are handed out stay the control's. */
enum SwatchGridMessage {
    PLM_ADDCOLOR = 0x400, /* l colour. */
    PLM_INSERTCOLOR,      /* w index, l colour. */
    PLM_DELETECOLOR,      /* w index. */
    PLM_GETCOUNT,
    PLM_GETLABELCOUNT,
    PLM_GETCOLOR, /* w index. */
    PLM_GETDRAWPROC,
    PLM_GETSEL,
    PLM_GETMINLINE,
    PLM_GETVISIBLE,
    PLM_ISSELECTED, /* w index. */
    PLM_GETSELTEXTLENGTH,
    PLM_GETSELTEXT,        /* w size, l buffer. */
    PLM_SETDRAWPROC,       /* l SwatchDrawProc. */
    PLM_SETSTYLE,          /* l styles to add; PLS_COLUMNS is cleared first. */
    PLM_SETGRID,           /* w least entries in a line, l columns (low word) and rows in view; 0 is automatic. */
    PLM_SETSEL,            /* w index. Returns the previous selection. */
    PLM_SETSELSHOW,        /* The same, scrolling to it. */
    PLM_SETCOLOR,          /* w index, l colour. */
    PLM_SETLABEL,          /* w index, l label. */
    PLM_FINDLABEL,         /* l pattern. Selects the next match and returns it. */
    PLM_FINDCOLOR,         /* l colour. Likewise. */
    PLM_SETCOLORS,         /* w count, l QorColor array. */
    PLM_SETLABELS,         /* w size, l label records; null for none. */
    PLM_GETCOLORS,         /* A memory block in the low word, and the count. */
    PLM_GETLABELS,         /* A memory block with a copy of the records in the low word, and their size. */
    PLM_SETTEMPLATE,       /* l text whose first %% stands for a label. */
    PLM_SETLABELTEMPLATED, /* As PLM_SETLABEL, but shown through the template. */
    PLM_GETTEMPLATE,       /* w size, l buffer. */
    PLM_GETSELTEXTRAW,     /* Without the template. */
    PLM_SETPALETTEMODE,    /* w on, l SwatchPaletteProc. */
    PLM_SETCOLORPROC,      /* l SwatchColorProc. */
    PLM_GETHOT,            /* The entry under the mouse; 0xFFFF for none. */
    PLM_GETHOTTEXTLENGTH,
    PLM_GETHOTTEXT,
    PLM_GETHOTTEXTRAW
};

enum SwatchGridError { PL_ERROR = -1, PL_FULL = -2 };

/* A label record is a byte of these flags, a byte with its whole length, the entry's 16-bit index, and then a 16-bit
 * number or a terminated text. */
enum SwatchLabelFlag { PL_LABEL_TEXT = 0x01, PL_LABEL_UNCHANGED = 0x80 };

#define PL_EMPTY_ENTRY 0xFFFFFFFFu

enum SwatchGridNotification {
    PLN_CHOSEN,
    PLN_DOUBLECLICKED,
    PLN_SELCHANGE,
    PLN_QUERYNEWPALETTE,
    PLN_PALETTECHANGED,
    PLN_HOTENTER,
    PLN_HOTLEAVE
};

typedef void (*SwatchDrawProc)(QorDC dc, int index, QorColor color, const QorRect* swatch);
/* Gives the brush colour of an entry while a palette is in use. */
typedef QorColor (*SwatchColorProc)(QorColor color);
/* Realises the colours in view, and says whether a palette is then in use. */
typedef QorBool (*SwatchPaletteProc)(QorDC dc, int reserved, QorColor* colors, int count);

/* ---- The ruler. The setters take w and return the previous value; invalidate the ruler after them. */

enum RulerMessage {
    RLM_SETUNIT = 0x400, /* Logical units between main ticks. */
    RLM_SETLABELSTEP,
    RLM_SETLENGTH,
    RLM_SETSUBDIVISIONS,
    RLM_SETBLOCK, /* Logical units after which ticks and labels start anew. */
    RLM_SETMARKERFLAG,
    RLM_SETHORIZONTAL,
    RLM_SETMAPPING,         /* l QorMapping*. */
    RLM_SETMARKERS,         /* w a position, l the context that maps it (low word) and a second one, if above 0. */
    RLM_SHOWMARKERS,        /* Like RLM_SETMARKERFLAG, but at once. */
    RLM_GETMAPPING = 0x40B, /* l QorMapping*. */
    RLM_SETRAISED
};

QorBool GETRULERMETRICS(QorTextMetric* metrics);

/* ---- The path line. During a notification its text is the path up to the folder that was clicked. */

enum PathStyle { PTS_CENTER = 0x01, PTS_RIGHT = 0x02 };
enum PathNotification { PTN_CLICKED = 0, PTN_DOUBLECLICKED = 5 };

QOR_END_C

#endif
