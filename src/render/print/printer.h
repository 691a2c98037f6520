// The current printer and its settings, and the start and end of print jobs.
#pragma once

#include "platform/graphics/printer.h"
#include "shell/util/base.h"

#include <optional>

namespace luma {

struct CurrentPrinter {
    PrinterName name; ///< The device is empty when no printer is configured.
    std::optional<DEVMODE> devMode;
};

inline CurrentPrinter gCurrentPrinter;

enum class PrinterContext { Information, Output };

/// Makes it the current printer, with its default settings. At start-up the shell passes GetDefaultPrinter().
void SetCurrentPrinter(const PrinterName& name);

/// Null when the printer has no settings.
const DEVMODE* GetPrinterDevMode();

/// Null when there is no printer. The caller deletes the context.
HDC CreatePrinterDC(PrinterContext kind, const DEVMODE* devMode);

bool IsKvrPsPrinter(HDC dc);

} // namespace luma
