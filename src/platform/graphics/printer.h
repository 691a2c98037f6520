// Printers, their settings, and the escapes that drive a print job.
//
// A job: CreateDC, SetAbortProc, StartDoc; for each sheet NextBand (the whole page), draw, NextBand (empty: the sheet
// is done); EndDoc, DeleteDC. Nothing reaches the printer or the file before EndDoc.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace platform {

inline constexpr DWORD DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8,
                       DM_SCALE = 0x10, DM_COPIES = 0x100, DM_DEFAULTSOURCE = 0x200, DM_PRINTQUALITY = 0x400,
                       DM_COLOR = 0x800, DM_DUPLEX = 0x1000;
inline constexpr int DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2;
inline constexpr int DMPAPER_LETTER = 1, DMPAPER_TABLOID = 3, DMPAPER_LEGAL = 5, DMPAPER_EXECUTIVE = 7, DMPAPER_A3 = 8,
                     DMPAPER_A4 = 9, DMPAPER_A5 = 11;
inline constexpr int DMCOLOR_MONOCHROME = 1, DMCOLOR_COLOR = 2;
inline constexpr int DMDUP_SIMPLEX = 1, DMDUP_VERTICAL = 2, DMDUP_HORIZONTAL = 3;

struct DEVMODE {
    std::string dmDeviceName{};
    DWORD dmFields = 0;
    int dmOrientation = DMORIENT_PORTRAIT;
    int dmPaperSize = DMPAPER_LETTER; ///< 0: the two lengths below give the size.
    int dmPaperLength = 0;            ///< Tenths of a millimetre, of the upright sheet.
    int dmPaperWidth = 0;
    int dmScale = 100;
    int dmCopies = 1;
    int dmDefaultSource = 0;
    int dmPrintQuality = 0;
    int dmColor = DMCOLOR_COLOR;
    int dmDuplex = DMDUP_SIMPLEX;
    /// What a registered driver is opened with.
    Bytes dmDriverData{};
};

inline constexpr std::string_view kPdfPrinterName = "PDF";
/// On this port StartDoc asks for a file name. A port that is an absolute path is written to. Both give PDF.
inline constexpr std::string_view kFilePort = "FILE:";

struct PrinterName {
    std::string device;
    std::string driver;
    std::string port;

    bool operator==(const PrinterName&) const = default;
};

/// The system's printers, and then "PDF".
std::vector<PrinterName> EnumPrinters();
/// What `device=` in the [windows] section of WIN.INI names ("device,driver,port"), if that printer exists; else the
/// system's default printer; else "PDF".
PrinterName GetDefaultPrinter();
/// A printer's default settings; nothing for an unknown printer.
std::optional<DEVMODE> GetPrinterDefaults(std::string_view device);

// ---- Escapes

inline constexpr int NEWFRAME = 1, ABORTDOC = 2, NEXTBAND = 3, QUERYESCSUPPORT = 8, SETABORTPROC = 9, STARTDOC = 10,
                     ENDDOC = 11, GETPHYSPAGESIZE = 12, GETPRINTINGOFFSET = 13, GETSCALINGFACTOR = 14, MFCOMMENT = 15,
                     SETCOPYCOUNT = 17, SETLINECAP = 21, SETLINEJOIN = 22, SETMITERLIMIT = 23, BANDINFO = 24,
                     GETSETPRINTORIENT = 30, BEGIN_PATH = 4096, CLIP_TO_PATH = 4097, END_PATH = 4098,
                     EXT_DEVICE_CAPS = 4099;
inline constexpr int SP_ERROR = -1, SP_APPABORT = -2, SP_USERABORT = -3;
/// CLIP_TO_PATH takes one of these words and then the fill mode.
inline constexpr int CLIP_SAVE = 0, CLIP_RESTORE = 1, CLIP_INCLUSIVE = 2;
/// Between BEGIN_PATH and END_PATH figures are collected, not drawn. END_PATH takes a word of these bits (none: keep
/// the path for CLIP_TO_PATH) and then the fill mode.
inline constexpr int kPathStroke = 1, kPathFill = 2;

/// Data are little-endian 16-bit words. Positive on success, 0 when the device lacks the escape, else SP_*.
/// A metafile context records the escape.
int Escape(HDC dc, int escape, ByteView input = {}, std::span<BYTE> output = {});

// The same escapes, typed.
bool QueryEscapeSupport(HDC dc, int escape);
/// The procedure runs between bands; false cancels the job.
bool SetAbortProc(HDC dc, std::function<bool()> proceed);
/// Positive when the job has started; SP_USERABORT when the user gave no file name. `document` names what is printed:
/// when the job goes to a file that the user chooses, the question names it and offers its name for the file. The
/// escape carries it after the title and a zero byte.
[[nodiscard]] int StartDoc(HDC dc, std::string_view title, std::string_view document = {});
/// The next band in device pixels; nothing when the job has failed or was cancelled. An empty band ends the sheet and
/// resets the context's modes, mapping and objects.
[[nodiscard]] std::optional<RECT> NextBand(HDC dc);
[[nodiscard]] bool EndDoc(HDC dc);
/// Device pixels; zero when the device cannot tell.
SIZE GetPhysicalPageSize(HDC dc);
POINT GetPrintingOffset(HDC dc);
/// The number of copies that the device will make itself; 0 when it cannot.
int SetCopyCount(HDC dc, int copies);

} // namespace platform
