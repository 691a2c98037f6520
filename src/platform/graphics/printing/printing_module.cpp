// The module that asks the printing system for its printers and hands it jobs, through Qt's print support.
#include "platform/graphics/printing_module.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform {
namespace {

// Lists the printers and their defaults through QPrinterInfo, and runs a job on a QPrinter whose
// pages the caller's own function draws. The four functions reach the caller only as pointers in
// one constant table, which the exported entry returns.
QStringList PrinterNames() {
    return QPrinterInfo::availablePrinterNames();
}

QString DefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

std::optional<SystemPrinterDefaults> Defaults(const QString& name) {
    const QPrinterInfo printer = QPrinterInfo::printerInfo(name);
    if (printer.isNull()) return std::nullopt;
    const QPrinter::DuplexMode duplex = printer.defaultDuplexMode();
    // Any duplex mode other than the two named ones, such as printing on one side, becomes 0.
    return SystemPrinterDefaults{.pageSize = printer.defaultPageSize(),
                                 .grayScale = printer.defaultColorMode() == QPrinter::GrayScale,
                                 .duplex = duplex == QPrinter::DuplexLongSide    ? DMDUP_VERTICAL
                                           : duplex == QPrinter::DuplexShortSide ? DMDUP_HORIZONTAL
                                                                                 : 0};
}

bool Spool(const SpoolJob& job, const std::function<bool(QPagedPaintDevice&)>& print) {
    QPrinter printer(QPrinterInfo::printerInfo(job.printer));
    printer.setResolution(job.resolution);
    // In full page mode the origin is the corner of the paper, not that of the printable area.
    printer.setFullPage(true);
    printer.setPageSize(job.layout.pageSize());
    printer.setPageOrientation(job.layout.orientation());
    printer.setDocName(job.title);
    // A count of 0 or less is sent as one copy.
    printer.setCopyCount(std::max(job.mode.dmCopies, 1));
    printer.setColorMode(job.mode.dmColor == DMCOLOR_MONOCHROME ? QPrinter::GrayScale : QPrinter::Color);
    printer.setDuplex(job.mode.dmDuplex == DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
                      : job.mode.dmDuplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                              : QPrinter::DuplexNone);
    // The state is read only after `print` has returned true, so a failed drawing and a printer in
    // error both come back as false.
    return print(printer) && printer.printerState() != QPrinter::Error;
}

constexpr PrintingProcs kProcs{PrinterNames, DefaultPrinterName, Defaults, Spool};

} // namespace
} // namespace platform

extern "C" __attribute__((visibility("default"))) const platform::PrintingProcs* QorPrintingProcs() {
    return &platform::kProcs;
}
