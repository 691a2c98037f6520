/* Signing on and off. */
#ifndef QOR_QORLIB_LIBRARY_H
#define QOR_QORLIB_LIBRARY_H

#include "qor/types.h"

QOR_BEGIN_C

/* Accepts versions 4.0 to 4.2. Every client calls it before anything else. */
QorBool INITLIBRARY(unsigned major, unsigned minor);
/* The last client to leave frees what the library holds, unless `flag` is set. */
void EXITLIBRARY(unsigned client, unsigned flag);

/* Each of the three libraries exports GETVERSIONSTRING and WEP; linked clients call them by these prefixed names.
 * The version has the major number in its high word. */
uint32_t QORLIB_GETVERSIONSTRING(char* buffer, int size);
int QORLIB_WEP(int exitType);

/* The rest is the library's own business. INITLIBRARY runs LIBMAIN, which ignores its arguments. */
QorBool LIBMAIN(unsigned instance, unsigned dataSegment, unsigned heapSize, const char* commandLine);
/* Weighs one of the platform's LOGFONTs as the rulers' font. `best` is the std::optional<LOGFONT> that leads so far. */
int RULER_ENUM_FONTS(const void* font, const void* metrics, int type, void* best);

QOR_END_C

#endif
