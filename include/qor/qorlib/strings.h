/* Zero-terminated Windows-1252 strings. A character is one byte, so most LCHR calls equal their LSTR twins. */
#ifndef QOR_QORLIB_STRINGS_H
#define QOR_QORLIB_STRINGS_H

#include "qor/types.h"

QOR_BEGIN_C

int LSTRLEN(const char* text);
int LCHRLEN(const char* text);
int LCHRNLEN(const char* text, int count);

/* All four return `target`. The counted ones write up to `count` bytes and then a zero. */
char* LSTRCPY(char* target, const char* source);
char* LSTRCAT(char* target, const char* source);
char* LSTRNCPY(char* target, const char* source, int count);
char* LSTRNCAT(char* target, const char* source, int count);

/* Null when absent. Only LSTRCHR finds the terminator. */
char* LSTRCHR(const char* text, int byte);
char* LCHRCHR(const char* text, unsigned character);
char* LCHRNCHR(const char* text, unsigned character, int count);

/* -1, 0 or 1. The names ending in I ignore case. */
int LSTRCMP(const char* a, const char* b);
int LSTRCMPI(const char* a, const char* b);
int LCHRCMP(const char* a, const char* b);
int LCHRCMPI(const char* a, const char* b);
int LSTRNCMP(const char* a, const char* b, int count);
int LSTRNCMPI(const char* a, const char* b, int count);
/* The difference of the first two characters that differ. */
int LCHRNCMP(const char* a, const char* b, int count);
int LCHRNCMPI(const char* a, const char* b, int count);

char* LSTRREV(char* text);
char* LCHRREV(char* text);
/* Removes the blanks at both ends and returns the length. */
int LSTRTRM(char* text);
/* Keeps the first word and returns its length. A text of blanks stays as it is. */
int LCHRTRM(char* text);

unsigned GETCHR(const char* at);
/* Writes a second byte for a character of 256 or more. Returns the place behind it. */
char* SETCHR(char* at, unsigned character);
/* Stops at the terminator. */
char* CHRAT(const char* text, int index);

/* Ignores case. `*` is any text, `?` any character, and a backslash makes the next character plain. */
QorBool MATCHWILDCARD(const char* text, int length, const char* pattern);

/* Also names the predefined formats. Returns the length. */
int GETCLIPBOARDFORMATNAME(unsigned format, char* buffer, int size);
int GETCLIPBOARDFORMATNAME_(unsigned format, char* buffer, int size);

QOR_END_C

#endif
