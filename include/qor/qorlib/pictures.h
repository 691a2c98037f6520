/* Metafiles as symbols, and as resources. */
#ifndef QOR_QORLIB_PICTURES_H
#define QOR_QORLIB_PICTURES_H

#include "qor/qorlib/mapping.h"
#include "qor/qorlib/symbol_slot.h"

QOR_BEGIN_C

/* ---- Importing
 *
 * `list` becomes one symbol, a composite when the metafile draws several things, in the pixels that playing it on `dc`
 * would touch. Fonts are realised on `fontDC`. `bounds` may be null. A damaged metafile leaves the list empty. */

QorBool GETMETAFILECONTENTS(QorDC dc, QorMetafile metafile, QorDC fontDC, ListContext context, SymbolList* list,
                            QorRect* bounds);
/* Reads from the file's position, which is that of the 18-byte header. */
QorBool GETWINDOWSMETAFILECONTENTS(QorDC dc, int file, QorDC fontDC, ListContext context, SymbolList* list,
                                   QorRect* bounds);
/* The library's own business: it takes one of the platform's METARECORDs into an import that is under way. */
QorBool PROCESS_META_REC(QorDC dc, void* handles, const void* record, int objects, void* import);

/* ---- Placeable metafiles among a module's data resources */

#pragma pack(push, 1)
typedef struct MetafileResourceRecord {
    uint16_t handle; /* The value of a QorMetafile; 0 when nothing is loaded. */
    uint16_t keyHigh, reserved1;
    SlotRect box;
    uint16_t unitsPerInch;
    uint32_t reserved2;
    uint16_t checksum;
    char name[81];
    uint16_t module;
} MetafileResourceRecord;
#pragma pack(pop)

QorBool LOADMETAFILERESOURCE(QorModule module, const char* name, MetafileResourceRecord* resource);
/* Loads it again when its memory has been discarded. False when the picture is damaged, which ends the play, and
 * when a bitmap or pattern in runs goes beyond the pixels that one play decodes of them, or one is larger than any
 * bitmap is decoded to, or a pattern brush cannot be made of its bitmap: it is passed over, and the rest is played. */
QorBool PLAYMETAFILERESOURCE(QorDC dc, MetafileResourceRecord* resource);
QorBool DELETEMETAFILERESOURCE(MetafileResourceRecord* resource);

/* Without any of these the picture keeps its shape and is centred. */
enum QorPictureFit {
    QOR_FIT_LEFT = 0x01,
    QOR_FIT_RIGHT = 0x02,
    QOR_FIT_TOP = 0x04,
    QOR_FIT_BOTTOM = 0x08,
    QOR_FIT_STRETCH = 0x10
};

/* Sets the mapping that plays the picture into `rect`. `previous` may be null. */
QorBool SETMETAFILERESOURCEMAPPING(QorDC dc, const MetafileResourceRecord* resource, const QorRect* rect, unsigned fit,
                                   QorMapping* previous);
/* The picture on the window colour. Refused beyond 66559 bytes, about 148 x 148 in colour: play it instead. */
QorBitmap MAKEMETAFILEBITMAP(QorDC dc, MetafileResourceRecord* resource, const QorRect* rect, unsigned fit);

QOR_END_C

#endif
