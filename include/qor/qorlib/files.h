/* Files, folders, run-length packing, and starting programs. A file is a descriptor of the system; paths are UTF-8. */
#ifndef QOR_QORLIB_FILES_H
#define QOR_QORLIB_FILES_H

#include "qor/types.h"

QOR_BEGIN_C

enum { QOR_FILE_ERROR = -1 };

/* The number of bytes moved, or QOR_FILE_ERROR. */
int LREAD(int file, void* buffer, unsigned count);
int LWRITE(int file, const void* buffer, unsigned count);
/* `origin` is 0 for the start, 1 for the present position and 2 for the end. The new position, or QOR_FILE_ERROR. */
int32_t LSEEK(int file, int32_t offset, int origin);
int32_t TELL(int file);
/* 0, or QOR_FILE_ERROR. */
int CLOSEFILE(int file);
/* No date is ever reported. */
uint32_t GETFILEDATE(int file);

/* Both return `count`, 0 when the file ended or filled first, or QOR_FILE_ERROR. A null buffer skips the data. */
int READCOMPRESSED(int file, void* buffer, unsigned count);
int WRITECOMPRESSED(int file, const void* data, unsigned count);

/* The buffer holds `maximum` + 1 bytes. The length of the line without its end, or -1 when no line is left. */
int READLINE(int file, char* buffer, int maximum);
QorBool WRITELINE(int file, const char* text);

QorBool DELETEFILE(const char* path);
/* 1 when the file is there, 0 when its folder lacks it, -1 for anything else. */
int EXISTS(const char* path);
/* Whether the name is a pattern or stands for a folder. */
QorBool ISWILDCARD(const char* name);
QorBool ISDIRECTORY(const char* path);
/* Returns the length. */
int GETDIRECTORY(char* buffer, int size);
QorBool SETDIRECTORY(const char* path);

enum QorFileAttribute { QOR_FILE_READ_ONLY = 0x01, QOR_FILE_HIDDEN = 0x02, QOR_FILE_FOLDER = 0x10 };
enum QorFindError { QOR_FIND_NO_FOLDER = 3, QOR_FIND_NO_MORE = 18 };

typedef struct QorFindData {
    char name[256];
    uint32_t size;
    unsigned attributes;
    char pattern[4096]; /* These two are the search's own. */
    unsigned mask;
} QorFindData;

/* Find the names that match as MATCHWILDCARD does, in order; hidden files and folders only when `mask` has their
 * attribute. Both return 0 or a QorFindError. */
int FINDFIRSTFILE(const char* pattern, unsigned mask, QorFindData* found);
int FINDNEXTFILE(QorFindData* found);

/* Brings a running copy to the top unless `newCopy`. Otherwise looks in the folder that `settingsKey` names in the
 * section [Corvanta] of WIN.INI, then beside the program when there is a caller, then beside this library, and at last
 * hands the name to LOADAPP as it is. */
QorModule LOADUTILITY(QorModule caller, const char* name, const char* commandLine, const char* settingsKey, int show,
                      QorBool newCopy);
/* Loads a library or starts a program, without a shell; double quotes group the words of `commandLine`. A name without
 * a folder is a built-in module or a program on PATH, never a file of the current folder. */
QorModule LOADAPP(const char* path, const char* commandLine, int show);
/* Only the windows of this process are seen. */
QorWindow FINDAPPWINDOW(const char* moduleName);
QorModule BRINGAPPTOTOP(const char* moduleName);
/* False for the window that is sought: one whose class belongs to the module. */
QorBool FIND_MODULE_WINDOW(QorWindow window, QorModule module);

QOR_END_C

#endif
