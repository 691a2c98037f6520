// The current printer and its settings.
#include "shell/util/printer.h"

#include "platform/base/ansi.h"
#include "platform/graphics/dc.h"
#include "shell/util/resource_strings.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {

std::optional<DEVMODE> BuildPrinterDevMode(const PrinterName& name) {
    auto devMode = GetPrinterDefaults(name.device);
    return devMode && (devMode->dmFields & DM_ORIENTATION) ? devMode : std::nullopt;
}

void SetCurrentPrinter(const PrinterName& name) {
    gCurrentPrinter.name = name;
    gCurrentPrinter.devMode = BuildPrinterDevMode(name);
}

const DEVMODE* GetPrinterDevMode() {
    return gCurrentPrinter.devMode ? &*gCurrentPrinter.devMode : nullptr;
}

PrinterName GetPrinterTarget(bool toFile) {
    PrinterName name = gCurrentPrinter.name;
    if (toFile) name.port = kFilePort;
    return name;
}

HDC CreatePrinterDC(PrinterContext kind, const DEVMODE* devMode) {
    const PrinterName name = GetPrinterTarget(kind == PrinterContext::File);
    if (name.device.empty()) return {};
    return (kind == PrinterContext::Information ? CreateIC : CreateDC)(name.driver, name.device, name.port, devMode);
}

std::string FormatPrinterName(const PrinterName& name) {
    return FormatResString(Str::PrinterOnPort, name.device, name.port);
}

bool IsKvrPsPrinter(HDC dc) {
    const int technology = GetDeviceCaps(dc, TECHNOLOGY);
    return technology != DT_RASDISPLAY && technology != DT_METAFILE &&
           EqualsIgnoreCase(gCurrentPrinter.name.driver, "KVRPS");
}

} // namespace luma
