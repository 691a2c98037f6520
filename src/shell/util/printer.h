// The current printer and its settings.
#pragma once

#include "platform/base/types.h"
#include "platform/graphics/printer.h"

#include <optional>
#include <string>

namespace luma {

using platform::DEVMODE, platform::HDC, platform::PrinterName;

struct CurrentPrinter {
    PrinterName name; ///< The device is empty when no printer is configured.
    std::optional<DEVMODE> devMode;
    /// Its information context with the chart mapping at 100 %, on which text is measured.
    HDC ic{};
};
/// Program-wide, because the program prints on one printer at a time and measures the text of every chart on it,
/// so that a chart is shown as it prints.
inline CurrentPrinter gCurrentPrinter;

enum class PrinterContext { Information, Output, File };

/// Makes it the current printer, with its default settings. At start-up the shell passes GetDefaultPrinter().
void SetCurrentPrinter(const PrinterName& name);

/// Null when the printer has no settings.
const DEVMODE* GetPrinterDevMode();

/// Null when there is no printer. The caller deletes the context.
HDC CreatePrinterDC(PrinterContext kind, const DEVMODE* devMode);

/// A printer's default settings; nothing when it has none that we can use.
std::optional<DEVMODE> BuildPrinterDevMode(const PrinterName& name);

/// The current printer, on its own port or on the one that asks for a file.
PrinterName GetPrinterTarget(bool toFile);

/// "Device on port".
std::string FormatPrinterName(const PrinterName& name);

bool IsKvrPsPrinter(HDC dc);

} // namespace luma
