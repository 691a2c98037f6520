/* Formatting text, debug output, and numbers with a fixed count of decimals. */
#ifndef QOR_QORLIB_FORMAT_H
#define QOR_QORLIB_FORMAT_H

#include "qor/types.h"

QOR_BEGIN_C

/* A conversion is %, then optionally [slot], #, a pad character (0 or blank), a width, .precision and l, then a letter:
 *
 *     i u x b   a 16-bit integer (32-bit with l): signed, unsigned, hexadecimal, binary
 *     d         a double, in fixed notation
 *     c s p     a character, a string, a pointer
 *     P R       a QorPoint, a QorRect
 *
 * Each slot points to its value, or is the string. A size of 0 means 32767. Both return the length. */
int VFORMATSTR(char* buffer, int size, const char* format, const void* const* slots);
int _FORMATSTR(char* buffer, int size, const char* format, ...);

/* The same conversions, of the values themselves, to the standard error stream when the setting Debug is on. */
int _DEBUGSTR(const char* format, ...);
/* These three do nothing. */
void ASSERT(QorBool condition, const char* expression, const char* file, int32_t line);
void DEBUGMESSAGE(const char* text, QorWindow window, unsigned message, uintptr_t parameter);
void DEBUGPOINTS(const char* text, const QorPoint* points, int count);

char GETDECIMALSEPARATOR(void);

/* A fixed number is its value times ten to the power of `decimals`, which is 0 to 9. `width` pads the whole part with
 * zeros. The buffer must hold 128 bytes, or as many as the result needs. These three return the length. */
int FIXEDTOSTR(int32_t value, char* buffer, int width, int decimals);
int INTTOSTR(int16_t value, char* buffer, int width);
int LONGTOSTR(int32_t value, char* buffer, int width);
/* Both return the place behind what they read. A fixed number that is too large is not read at all, and gives 0. */
const char* STRTOFIXED(const char* text, int32_t* value, int decimals);
const char* STRTOINT(const char* text, int16_t* value);

QorBool WRITEPROFILEINT(const char* section, const char* key, int16_t value);
/* Copies `pattern` with its first %% replaced by as much of `parameter` as fits. Returns `buffer`. */
char* PARMSTRING(char* buffer, const char* pattern, const char* parameter, int size);

/* False unless the whole text is a number. */
QorBool GETDLGINT(QorWindow dialog, int id, int16_t* value);
QorBool GETDLGITEMFIXED(QorWindow dialog, int id, int32_t* value, int decimals);
void SETDLGITEMFIXED(QorWindow dialog, int id, int32_t value, int decimals);
enum { QOR_STEP_UP = 0, QOR_STEP_DOWN = 1 };
/* Steps the field to a multiple of `step`, wrapping round at either end, and returns the new value. */
int32_t SCROLLDLGFIXED(QorWindow dialog, int id, int direction, int32_t step, int32_t minimum, int32_t maximum,
                       int decimals);

QOR_END_C

#endif
