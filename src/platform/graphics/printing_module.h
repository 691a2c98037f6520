// Inside the layer only: the printing system's printers, reached through Qt's print support in a module of its own.
// The module is loaded when a printer of the system is first asked about, so that a program on a machine without a
// printing system loads neither it nor the print support.
#pragma once

#include "platform/graphics/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPagedPaintDevice;

namespace platform {

/// What a printer of the system starts with.
struct SystemPrinterDefaults {
    QPageSize pageSize;     ///< Invalid when the printer names none.
    bool grayScale = false; ///< Whether it prints in shades of grey unless told otherwise.
    int duplex = 0;         ///< DMDUP_VERTICAL or DMDUP_HORIZONTAL when it prints on both sides; else 0.
};

/// A job for a printer of the system. `mode` gives the copies, colour and duplex.
struct SpoolJob {
    QString printer;
    QString title;
    QPageLayout layout;
    int resolution = 0;
    DEVMODE mode;
};

/// The module's entry, which the module exports under `kPrintingEntry`.
struct PrintingProcs {
    QStringList (*printerNames)();
    QString (*defaultPrinterName)();
    /// Nothing when the system has no printer of that name.
    std::optional<SystemPrinterDefaults> (*defaults)(const QString& printer);
    /// Whether `print` drew the job and it reached the printer.
    bool (*spool)(const SpoolJob& job, const std::function<bool(QPagedPaintDevice&)>& print);
};

/// The module lies in the same folder as this library.
inline constexpr char kPrintingModule[] = "libqorprinting.so";
inline constexpr char kPrintingEntry[] = "QorPrintingProcs";

} // namespace platform
