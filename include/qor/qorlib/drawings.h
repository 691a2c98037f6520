/* Drawing files: a row of typed records of up to 65535 bytes each, and symbols as such records. */
#ifndef QOR_QORLIB_DRAWINGS_H
#define QOR_QORLIB_DRAWINGS_H

#include "qor/qorlib/symbol_slot.h"

QOR_BEGIN_C

typedef uint16_t QorDrawing;

/* ---- Opening and closing */

enum QorOpenFlag {
    QOR_OF_READ = 0x0000,
    QOR_OF_WRITE = 0x0001, /* Alone, it also creates. */
    QOR_OF_READWRITE = 0x0002,
    QOR_OF_CANCEL = 0x0800,
    QOR_OF_CREATE = 0x1000,
    QOR_OF_PROMPT = 0x2000,
    QOR_OF_REOPEN = 0x8000
};

/* An open procedure fills this in. Unless `fixedDisk` is set, it is asked to reopen `path` after an error. */
typedef struct QorOpenedFile {
    uint8_t fixedDisk;
    char path[4096];
} QorOpenedFile;

/* Like CLOSEFILE, LREAD, LWRITE, LSEEK and TELL; `open` returns the file, or -1. */
typedef struct DrawingIoProcs {
    int (*open)(const char* name, QorOpenedFile* opened, unsigned flags);
    int (*close)(int file);
    int (*read)(int file, void* buffer, unsigned count);
    int (*write)(int file, const void* buffer, unsigned count);
    int32_t (*seek)(int file, int32_t offset, int origin);
    int32_t (*tell)(int file);
} DrawingIoProcs;

/* A name that stands for a file which is open already. The drawing takes it over. */
#define QOR_OPEN_FILE(file) ((const char*)(uintptr_t)(file))

/* `version` is the file version to write, or the highest to accept: 1, or anything else for 2. */
QorDrawing OPENDRAWING(const char* name, unsigned flags, int version);
QorDrawing OPENDRAWINGINDIRECT(const char* name, unsigned flags, int version, const DrawingIoProcs* procs);
/* Reads one of the module's data resources. */
QorDrawing OPENRESOURCEDRAWING(QorModule module, int version, const char* name);
/* 1 when all went well, 0 after a transfer that fell short, -1 after any other error. */
int CLOSEDRAWING(QorDrawing drawing);
QorBool PARSEFILENAME(const char* name);

int GETFILEVERSION(QorDrawing drawing);
/* The form of the symbols, 1 to 5. No record holds it, so the reader of an older drawing must set it too. */
int GETSYMBOLVERSION(QorDrawing drawing);
/* 0 is the file version's own. Returns the previous one. */
int SETSYMBOLVERSION(QorDrawing drawing, int version);

/* ---- Records */

enum QorRecordType {
    QOR_RECORD_ERROR = 0,
    QOR_RECORD_NAME = 4,
    QOR_RECORD_POINTS = 6,
    QOR_RECORD_SYMBOL = 7,
    QOR_RECORD_LABEL_TEXT = 8,
    QOR_RECORD_BITMAP = 20,
    QOR_RECORD_TEXT_BLOCK = 31,
    QOR_RECORD_BITMAP_BAND = 32,
    QOR_RECORD_TEXT_RUNS = 34,
    QOR_RECORD_COLOR_TABLE = 35,
    QOR_RECORD_TEXT_EXTENSION = 36, /* This and the one before are read alike. */
    QOR_RECORD_METAFILE_BITS = 38,
    QOR_RECORD_EMBEDDED_COUNT = 44,
    QOR_RECORD_END = 254,
    QOR_RECORD_HEADER = 255
};

enum QorRecordStatus { QOR_STATUS_FAILED = 0x11, QOR_STATUS_CUT = 0xFF };

/* The type of the next record, or of the next of `type` or the end, in the low byte; above it 0 or a QorRecordStatus.
 * The record is pending, and is given again, until it is read or skipped. */
unsigned GETRECORD(QorDrawing drawing, uint8_t type);
unsigned GETRECORDSIZE(QorDrawing drawing);
/* The buffer must hold GETRECORDSIZE bytes. Returns that size, or -1. */
int READRECORD(QorDrawing drawing, void* buffer);
/* GETRECORD and READRECORD in one. The low byte is 0 when either fails. */
unsigned READLOGICALRECORD(QorDrawing drawing, uint8_t type, void* buffer);
QorBool SKIPRECORD(QorDrawing drawing);

/* Is given what GETRECORD returned. 0 has the record skipped; less than 0 stops the reading. */
typedef int (*QorRecordVisitor)(QorDrawing drawing, unsigned header);
QorBool READDRAWING(QorDrawing drawing, QorRecordVisitor visit);

/* Both return the size, or -1. */
int WRITERECORD(QorDrawing drawing, uint8_t type, const void* body, unsigned size);
int WRITEBYTES(QorDrawing drawing, const void* data, unsigned count);

/* `origin` is that of LSEEK. */
QorBool SEEKRECORD(QorDrawing drawing, int32_t offset, int origin);
QorBool RESERVERECORD(QorDrawing drawing, unsigned size);
/* The position behind the last whole record, or -1. */
int32_t TELLRECORD(QorDrawing drawing);

/* ---- Symbols. An older version gets the nearest that it knows: labels for a text block, polygons for curves. */

QorBool SAVESYM(SymbolHandle symbol, QorDrawing drawing);
QorBool SAVELIST(QorDrawing drawing, const SymbolList* list);
/* The next symbol; 0 at the end and for a damaged one. Every bitmap comes back as a virtual one. */
SymbolHandle LOADSYM(QorDrawing drawing, ListContext context);
/* Appends `count` symbols, but for empty labels and symbols without bounds. After a failure those before it stay. */
QorBool LOADLIST(QorDrawing drawing, ListContext context, SymbolList* list, int count);
QorBool SKIPSYMBOLS(QorDrawing drawing, int count);

QOR_END_C

#endif
