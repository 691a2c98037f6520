/* Recording a drawing, as the library would draw it on a reference device.
 *
 * The calls that create give a registered context. A null driver stands for the display. A file name, where one is
 * given, is written when the context is closed. The two option words are handed to the metafile driver. */
#ifndef QOR_QORLIB_METAFILES_H
#define QOR_QORLIB_METAFILES_H

#include "qor/types.h"

QOR_BEGIN_C

/* These close to a metafile, for DELETEMETAFILE. */
QorDC CREATEMETAFILE(const char* fileName);
QorDC CREATECOMPATIBLEMETAFILE(const char* driver, const char* device, const char* port, const char* fileName,
                               unsigned options2, unsigned options1);
/* Closes to a block that holds a QorMetafilePict, for DELETEMETAFILEPICT. */
QorDC CREATEMETAPICT(const char* driver, const char* device, const char* port, unsigned options2, unsigned options1);
/* Needs a file name. Closes to a block of the file's bytes, for DELETEWINDOWSMETAFILE. */
QorDC CREATEWINDOWSMETAFILE(const char* driver, const char* device, const char* port, const char* fileName,
                            unsigned options2, unsigned options1);

typedef struct QorMetafilePict {
    int16_t mode;
    int16_t width, height; /* Of the reference device, in the units of that mapping mode. */
    QorMetafile metafile;
} QorMetafilePict;

/* Deletes the context. A metafile's handle has the value of its block. */
QorMemory CLOSEMETAFILE(QorDC dc);
QorBool DELETEMETAFILE(QorMetafile metafile);
QorBool DELETEMETAFILEPICT(QorMemory picture);
QorBool DELETEWINDOWSMETAFILE(QorMemory block);

/* ---- Second names */

QorDC CREATEMETAFILE_(const char* fileName);
QorMemory CLOSEMETAFILE_(QorDC dc);
QorBool DELETEMETAFILE_(QorMetafile metafile);

QOR_END_C

#endif
