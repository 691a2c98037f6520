/* Editing a text block in a window of the caller's, the owner, whose procedure passes its messages on.
 *
 * The editor draws on the context that it was given, which must last until the end. Other calls see the block as it
 * was before the edit. A paragraph holds up to about 64,000 bytes, and a block 2113 paragraphs. There is no undo. */
#ifndef QOR_QORLIB_TEXT_EDITOR_H
#define QOR_QORLIB_TEXT_EDITOR_H

#include "qor/qorlib/text_blocks.h"

QOR_BEGIN_C

typedef uint16_t TextEditor;

/* The block's origin is at (x, y). A null block makes a new one from `style`, with the memory flags `flags`. */
TextEditor TXTBEGINEDIT(QorWindow owner, QorDC dc, QorDC format, int x, int y, QorMemory block, unsigned flags,
                        unsigned mode, int id, const TextBlockStyle* style);
/* Returns the block. Without `keep` it is freed, though not its symbols, and the result is null. */
QorMemory TXTENDEDIT(TextEditor editor, QorBool keep);
/* Takes focus, paint, key, mouse and clipboard messages and those below; the rest get the default handling. */
intptr_t TXTEDITMESSAGE(TextEditor editor, unsigned message, intptr_t wParam, intptr_t lParam);

typedef struct TextParagraphFormat {
    int16_t leftIndent, rightEdge, firstIndent;
    int16_t spaceBefore, spaceAfter; /* The messages for indents do not touch these two. */
} TextParagraphFormat;

enum TextBulletPlacement {
    TXT_BULLET_CENTRE = 0x01, /* Between the two indents. */
    TXT_BULLET_RIGHT = 0x02,
    TXT_BULLET_MIDDLE = 0x04, /* On the first line's ascent. */
    TXT_BULLET_BOTTOM = 0x08
};

#pragma pack(push, 1)
/* The symbol at the head of a paragraph. */
typedef struct TextBullet {
    uint16_t index; /* In the block's table of symbols. */
    int16_t gap;
    uint8_t placement;
    SlotRect box; /* From the paragraph's origin. The layout sets it. */
} TextBullet;
#pragma pack(pop)

/* w and l are the two parameters. Getters speak of the caret's place. Setters work on the selection or its paragraphs;
 * without one, a character format waits for the next typed character. "Or -1" stands for the caret's paragraph. */
enum TextEditMessage {
    TXM_APPEND = 0x400,    /* w length, l text; or w 0, l the value of a block. */
    TXM_GETLENGTH = 0x401, /* Without breaks. */
    TXM_RESERVED1 = 0x402, /* Both give 1. */
    TXM_RESERVED2 = 0x403,
    TXM_DELETE = 0x404,
    TXM_REDRAW = 0x405,
    TXM_GETALIGNMENT = 0x406, /* A SymbolAlignment: the line's, with the block's anchor. */
    TXM_GETBACKGROUND = 0x407,
    TXM_GETBOUNDS = 0x409, /* l QorRect*. */
    TXM_GETFONT = 0x40A,   /* l FontSpec*. */
    TXM_GETLEADING = 0x40B,
    TXM_GETPARAGRAPHLENGTH = 0x40C, /* w paragraph. */
    TXM_GETINDENTS = 0x40D,         /* l TextParagraphFormat*. */
    TXM_GETCARETPARAGRAPH = 0x40E,
    TXM_GETSPACEBEFORE = 0x40F,
    TXM_GETCARETINDEX = 0x410,
    TXM_GETCOLOR = 0x411,
    TXM_GETTAG = 0x412, /* w paragraph or -1. */
    TXM_GETTOUCHED = 0x413,
    TXM_INSERT = 0x414, /* w length, l text. */
    TXM_HASSELECTION = 0x415,
    TXM_GETPARAGRAPHCOUNT = 0x417,
    TXM_SETBACKGROUND = 0x418,   /* l colour. */
    TXM_SETCARETPOINT = 0x419,   /* l x and y in the block. */
    TXM_SETFIRSTINDENT = 0x41B,  /* w value. */
    TXM_SETFONT = 0x41C,         /* w TextStyleFields (0 is all), l FontSpec*. */
    TXM_SETALIGNMENT = 0x41D,    /* w value. */
    TXM_SETCARET = 0x41E,        /* w paragraph, l index. */
    TXM_EXTENDSELECTION = 0x41F, /* Likewise. */
    TXM_SETLEADING = 0x420,      /* w value. */
    TXM_SETLEFTINDENT = 0x421,   /* w value. */
    TXM_SETINDENTS = 0x422,      /* w TextStyleFields (0 is all), l TextParagraphFormat*. */
    TXM_SETSPACEBEFORE = 0x423,  /* w value. */
    TXM_SETRIGHTEDGE = 0x424,    /* w value. */
    TXM_SETCOLOR = 0x425,        /* l colour. */
    TXM_SETTAG = 0x426,          /* w paragraph, l 32 bits of the caller's. Gives the previous ones. */
    TXM_SETANCHOR = 0x427,       /* w a vertical SymbolAlignment: what stays put when the text grows. */
    TXM_SETBULLET = 0x428,       /* w paragraph, or -1 for the selected ones; l TextBullet*, or null for none. */
    TXM_GETBULLET = 0x429,       /* w paragraph or -1, l TextBullet* or null. Says whether it has one. */
    TXM_GETSYMBOLCOUNT = 0x42A,
    TXM_GETSYMBOL = 0x42B,     /* w index. */
    TXM_ADDSYMBOL = 0x42D,     /* l symbol, which the block takes over. Gives the index, or 0xFFFF. */
    TXM_REMOVESYMBOL = 0x42E,  /* w index of one that is not in use. It is the caller's again. */
    TXM_GETSYMBOLUSES = 0x430, /* w index. */
    TXM_FINDBULLET = 0x431,    /* l QorRect*: in, its top-left corner; out, the box. The paragraph, or -1. */
    TXM_GETBULLETBOX = 0x432,  /* w paragraph or -1, l QorRect*. 1, or -1 for none. */
    TXM_GETPARAGRAPHLENGTH2 = 0x433,
    TXM_BEGINUPDATE = 0x434,    /* w a paragraph to take off the screen (l: lay it out), or -1 to stop drawing. */
    TXM_ENDUPDATE = 0x435,      /* w as above. */
    TXM_SHOWFRAMES = 0x436,     /* w flag. */
    TXM_GETFRAMEBOUNDS = 0x437, /* l QorRect*. */
    TXM_MOVEBEFORE = 0x438,     /* w target paragraph, l first and last paragraph. */
    TXM_MOVEAFTER = 0x43A,
    TXM_APPLYPENDING = 0x43B,
    TXM_CANROTATE = 0x43C, /* False when a symbol has SYM_RASTER. */
    TXM_SETNOWRAP = 0x43D, /* w flag. Both give the previous one. */
    TXM_SETVERTICAL = 0x43E,
    TXM_GETSPACEAFTER = 0x43F,
    TXM_SETSPACEAFTER = 0x440, /* w value. */
    TXM_GETSPACING = 0x441,
    TXM_SETSPACING = 0x442,         /* l spacing. */
    TXM_GETPARAGRAPHFORMAT = 0x443, /* l TextParagraphFormat*. */
    TXM_SETPARAGRAPHFORMAT = 0x444, /* w TextStyleFields (0 is all), l TextParagraphFormat*. */
    TXM_MAKEDEFAULTS = 0x445,       /* The formats that the text begins with become the block's. */
    TXM_GETCARETPOINT = 0x446,
    TXM_GETHEIGHT = 0x447,
    TXM_GETANCHORPARAGRAPH = 0x448, /* -1 without a selection. */
    TXM_GETANCHORINDEX = 0x449,
    TXM_HITTEST = 0x44A,   /* l x and y in the block. A TextHit, and the paragraph in the high word. */
    TXM_SELECTFONT = 0x44B /* Selects the caret's font into the context again. */
};

enum TextHit { TXH_TEXT = 0, TXH_BULLET = 1, TXH_LEFT = 2, TXH_RIGHT = 3, TXH_ABOVE = 5, TXH_BELOW = 6 };

/* The owner gets WM_COMMAND with the id, and the editor in the low word and one of these in the high word of the second
 * parameter. It may call any editor from there, and end this one. */
enum TextEditNotification {
    TXN_ALIGNMENT = 1, /* The first six, TXN_TAG and TXN_SPACING: that value at the caret is another now. */
    TXN_BACKGROUND = 2,
    TXN_FONT = 3,
    TXN_LEADING = 4,
    TXN_PARAGRAPH = 5,
    TXN_COLOR = 6,
    TXN_ESCAPE = 8,
    TXN_DOUBLECLICK = 9,
    TXN_KILLFOCUS = 10,
    TXN_SETFOCUS = 11,
    TXN_NOMEMORY = 12, /* The change was refused. */
    TXN_PAINT = 13,
    TXN_SYMBOLUNUSED = 14, /* The low word is the symbol's index. */
    TXN_TAG = 15,
    TXN_SPACING = 16,
    TXN_CARETABOVE = 17, /* These four: of what the window shows. */
    TXN_CARETBELOW = 18,
    TXN_CARETLEFT = 19,
    TXN_CARETRIGHT = 20,
    TXN_HEIGHT = 21
};

QOR_END_C

#endif
