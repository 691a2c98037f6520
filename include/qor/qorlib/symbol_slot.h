/* The record of a symbol: one drawable object of the vector model. It is also the body of a drawing's record 7. */
#ifndef QOR_QORLIB_SYMBOL_SLOT_H
#define QOR_QORLIB_SYMBOL_SLOT_H

#include "qor/types.h"

/* The memory block that holds the slot in the high word, and the slot's offset in the low word. 0 is no symbol. To
 * reach the slot, lock the block with VmLock (qor/qorvm.h, in libqorplatform) and add the offset. */
typedef uint32_t SymbolHandle;
/* Owns the blocks that symbols are made in. */
typedef uint16_t ListContext;

enum SymbolType {
    SYM_ARC = 0,
    SYM_POLYGON = 1,
    SYM_COMPOSITE = 2, /* Its members are drawn one by one, each in its own colours. */
    SYM_ELLIPSE = 3,
    SYM_LABEL = 5,
    SYM_LINE = 6,
    SYM_POLYLINE = 8,
    SYM_PIE = 9,
    SYM_RECTANGLE = 10,
    SYM_ROUND_RECT = 11,
    SYM_OLD_LABEL = 12, /* Of symbol version 1; never drawn. */
    SYM_CHORD = 13,
    SYM_REVERSE_ARC = 14,
    SYM_CLOSED_PARABOLA = 15,
    SYM_CLOSED_CURVE = 16,
    SYM_CLOSED_GROUP = 17, /* Its members make one path. */
    SYM_PARABOLA = 18,
    SYM_CURVE = 19,
    SYM_OPEN_GROUP = 20,
    SYM_BITMAP = 22,
    SYM_POLYBEZIER = 23,
    SYM_CLOSED_POLYBEZIER = 24,
    SYM_TEXT_BLOCK = 25,
    SYM_VIRTUAL_BITMAP = 26,
    SYM_CLIPPED_GROUP = 27, /* Shows its content inside its members. */
    SYM_TILED_GROUP = 28,   /* Repeats its content inside its members. */
    SYM_PATH_TEXT = 29,
    SYM_METAFILE = 30,
    SYM_FREE = 0xFF
};

enum SymbolFlag {
    SYM_PEN_STYLE = 0x07,  /* 0 solid, 1 to 4 dashed and dotted, 5 no pen. */
    SYM_WINDING = 0x08,    /* Otherwise the alternate fill rule. */
    SYM_FONT_STYLE = 0x0F, /* A label has its QorFontStyle in place of the two above. */
    SYM_RASTER = 0x10,     /* Is or holds a bitmap or metafile, and so cannot be turned. */
    SYM_KEEP_SHAPE = 0x20, /* Is or holds something that only stretches evenly. */
    SYM_SHARED_NAME = 0x40,
    SYM_OPAQUE = 0x80
};

/* A fill index is one of these kinds plus a number. */
enum SymbolFillKind {
    SYM_FILL_NONE = 0x00,
    SYM_FILL_SOLID = 0x40,   /* A number other than 0 is a gradient of the context's hook. */
    SYM_FILL_PATTERN = 0x80, /* 0 to 31 are built in; the rest come from the context's hook. */
    SYM_FILL_HATCH = 0xC0,
    SYM_FILL_KIND = 0xC0,
    SYM_FILL_NUMBER = 0x3F
};

enum SymbolAlignment {
    SYM_ALIGN_CENTRE = 0x01,
    SYM_ALIGN_RIGHT = 0x02,
    SYM_ALIGN_HORIZONTAL = 0x03,
    SYM_ALIGN_MIDDLE = 0x04,
    SYM_ALIGN_BOTTOM = 0x08,
    SYM_ALIGN_VERTICAL = 0x0C
};

#pragma pack(push, 1)

/* QorPoint and QorRect at any address. */
typedef struct SlotPoint {
    int16_t x, y;
} SlotPoint;

typedef struct SlotRect {
    int16_t left, top, right, bottom;
} SlotRect;

/* A ring of symbols. An empty list is all zero. */
typedef struct SymbolList {
    SymbolHandle first;
    uint16_t count;
} SymbolList;

typedef struct SymbolFill {
    uint8_t index;
    QorColor color;
} SymbolFill;

typedef struct SlotArc {
    SymbolFill fill;
    SlotPoint start, end;
    SlotRect box;
} SlotArc;

typedef struct SlotBox {
    SymbolFill fill;
    SlotRect box;
    int16_t corner;
} SlotBox;

typedef struct SlotPoly {
    SymbolFill fill;
    uint16_t points; /* A memory block of QorPoints. */
    int16_t count;
} SlotPoly;

typedef struct SlotParabola {
    SymbolFill fill;
    SlotPoint points[3];
} SlotParabola;

typedef struct SlotGroup {
    SymbolFill fill;
    SymbolList members;
    SymbolHandle content; /* Of clipped and tiled groups, which own it. */
} SlotGroup;

typedef struct SlotComposite {
    SymbolList members;
    uint8_t attribute; /* The client's own. */
    SlotRect frame;    /* The members without their pens, from the origin. */
} SlotComposite;

typedef struct SlotLine {
    SlotPoint end, start;
    uint8_t dimensionUnit; /* Other than 0, the line shows its length. */
    int16_t dimensionScale;
} SlotLine;

typedef struct SlotLabel {
    uint16_t text; /* A memory block, without a terminator. */
    uint8_t font;
    int16_t length;
    int16_t height, width; /* Of the em, and of an average character. */
    int16_t escapement;
    SlotPoint position;
    int16_t extraLeading;
    uint8_t alignment;
} SlotLabel;

typedef struct SlotBitmap {
    uint16_t handle; /* A QorBitmap's value, or an HVBM. */
    SlotRect source; /* All four edges included. */
    uint16_t bitsPixel;
    uint16_t lineBytes; /* Of a monochrome line. */
    uint16_t planes;
    uint16_t height, width;
} SlotBitmap;

typedef struct SlotText {
    uint16_t block;
    uint16_t reserved;
    SlotPoint position;
    uint16_t drawFlags;
    uint16_t path; /* Of SYM_PATH_TEXT: a memory block of QorPoints, a list of Beziers. */
    int16_t pathCount;
} SlotText;

typedef struct SlotMetafile {
    uint16_t handle;
    uint32_t words;
    SlotRect frame;
} SlotMetafile;

/* The coordinates of the type's data count from the reference point, origin + dataOffset, about which they turn. */
typedef struct SymbolSlot {
    uint8_t type;
    uint8_t flags;
    SlotPoint origin;
    SlotRect bounds; /* With the border, and all four edges included. */
    int16_t angle;
    SlotPoint stretch; /* The natural size less the size that is shown. */
    QorColor penColor;
    uint16_t name; /* A memory block of a string, or 0. */
    SymbolHandle next, previous;
    union {
        uint8_t data[21];
        SymbolFill fill; /* Of every fillable type. */
        SlotArc arc;     /* Also pies and chords. */
        SlotBox shape;   /* Ellipses and both rectangles. */
        SlotPoly poly;   /* Polygons, polylines, curves and Beziers. */
        SlotParabola parabola;
        SlotGroup group;
        SlotComposite composite;
        SlotLine line;
        SlotLabel label;
        SlotBitmap bitmap;
        SlotText text;
        SlotMetafile metafile;
    };
    /* Symbol version 1 ends here. */
    uint8_t reserved1;
    QorColor backColor;
    int16_t penWidth;  /* 0 is a hairline. */
    uint8_t endStyles; /* As SETENDSTYLES takes them. */
    uint8_t endSize;
    SlotPoint dataOffset;
    int16_t penHeight, penAngle;
    uint8_t capAndJoin; /* The cap in the low four bits. */
    SlotRect border;    /* By how much the bounds exceed the geometry on each side. */
    uint16_t reserved2;
} SymbolSlot;

#pragma pack(pop)

#endif
