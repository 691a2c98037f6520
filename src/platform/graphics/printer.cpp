// The printers, and the driver that runs a job on one.
#include "platform/graphics/printer.h"

#include "platform/base/ansi.h"
#include "platform/base/bytes.h"
#include "platform/base/std_string.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/page_canvas.h"
#include "platform/graphics/printing_module.h"
#include "platform/graphics/surface.h"
#include "platform/system/files.h"
#include "platform/system/modules.h"
#include "platform/system/profile.h"

#include <QBuffer>
#include <QPdfWriter>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Lists the printers, works out their default settings and opens device contexts whose driver runs
// a print job. OpenPrinter joins a PrinterDriver to a page canvas; drawing collects there as
// sheets while escapes move the job from STARTDOC through bands or frames to ENDDOC. Only then are
// all sheets written as one PDF file or handed to the printing module. That module is loaded on
// demand, after a cheap probe has shown that a printing system may exist.
constexpr const char* kPdfDriver = "PDF";
constexpr const char* kSystemDriver = "CUPS";
// Must differ from kFilePort and not begin with a slash, or WritesFile would treat a system
// printer as a file.
constexpr const char* kSystemPort = "Queue:";

PrinterName PdfPrinter() {
    return {std::string(kPdfPrinterName), kPdfDriver, std::string(kFilePort)};
}

PrinterName SystemPrinter(const QString& name) {
    return {StdString(name), kSystemDriver, kSystemPort};
}

bool Answers(const sockaddr* address, socklen_t length) {
    const int socket = ::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    // Only errors showing that nobody listens count as no; any other failure leaves the question
    // open and counts as yes. errno is examined before close, which may overwrite it.
    const bool answered = connect(socket, address, length) == 0 ||
                          (errno != ECONNREFUSED && errno != EADDRNOTAVAIL && errno != ENETUNREACH);
    close(socket);
    return answered;
}

/// Whether the printing system could know a printer: something names one or a server, or a server listens where its
/// clients look first. When none does, the system has no printers, which is known without loading the print support
/// and the printing system's libraries.
bool PrintingSystemMayAnswer() {
    // The tests run from cheap to costly: environment, then files, then connections. A variable
    // that is set but empty does not count.
    for (const char* variable : {"LPDEST", "PRINTER", "CUPS_SERVER", "CUPS_SERVERROOT", "IPP_PORT"})
        if (!qEnvironmentVariableIsEmpty(variable)) return true;
    const std::string home = StdString(qEnvironmentVariable("HOME"));
    for (const std::string& path : {home + "/.cups/lpoptions", home + "/.cups/client.conf", home + "/.lpoptions",
                                    std::string("/etc/cups/lpoptions"), std::string("/etc/cups/client.conf"),
                                    std::string("/run/cups/cups.sock"), std::string("/var/run/cups/cups.sock")})
        if (access(path.c_str(), F_OK) == 0) return true;
    constexpr std::uint16_t kIppPort = 631;
    sockaddr_in ip4{};
    ip4.sin_family = AF_INET;
    ip4.sin_port = htons(kIppPort);
    ip4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in6 ip6{};
    ip6.sin6_family = AF_INET6;
    ip6.sin6_port = htons(kIppPort);
    ip6.sin6_addr = in6addr_loopback;
    return Answers(reinterpret_cast<const sockaddr*>(&ip4), sizeof ip4) ||
           Answers(reinterpret_cast<const sockaddr*>(&ip6), sizeof ip6);
}

/// The module that speaks to the printing system, loaded when first needed; null when it cannot be.
const PrintingProcs* Printing() {
    // Loading is tried once per process. A failure is remembered as null, so callers must check
    // the result each time.
    static const PrintingProcs* const procs = [] {
        EnsureApplication();
        return CallOwnModuleEntry<const PrintingProcs*>(kPrintingModule, kPrintingEntry);
    }();
    return procs;
}

/// Nothing for the PDF printer, and for one that does not exist.
std::optional<SystemPrinterDefaults> FindSystemPrinter(std::string_view device) {
    if (device == kPdfPrinterName || device.empty() || !PrintingSystemMayAnswer()) return std::nullopt;
    EnsureApplication();
    const PrintingProcs* printing = Printing();
    return printing ? printing->defaults(QString::fromStdString(std::string(device))) : std::nullopt;
}

void SetPaper(DEVMODE& mode, const QPageSize& paper) {
    const QSizeF millimetres = paper.size(QPageSize::Millimeter);
    // Sizes are in tenths of a millimetre: A4 gives 2100 by 2970. A custom size stores 0 as its
    // number, which makes LayoutOf fall back on the width and length.
    mode.dmPaperSize = paper.id() == QPageSize::Custom ? 0 : paper.windowsId();
    mode.dmPaperWidth = qRound(millimetres.width() * 10);
    mode.dmPaperLength = qRound(millimetres.height() * 10);
}

QPageLayout LayoutOf(const DEVMODE& mode) {
    QPageSize paper(QPageSize::Letter);
    // A known paper number wins over the measurements, and Letter remains when neither is usable.
    // An unknown number maps to Custom and so falls through to the measurements.
    if (const auto id = QPageSize::id(mode.dmPaperSize); mode.dmPaperSize > 0 && id != QPageSize::Custom)
        paper = QPageSize(id);
    else if (mode.dmPaperWidth > 0 && mode.dmPaperLength > 0)
        paper = QPageSize(QSizeF(Clamp16(mode.dmPaperWidth), Clamp16(mode.dmPaperLength)) / 10, QPageSize::Millimeter);
    QPageLayout layout(paper, mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
                       {});
    // Full page mode puts the origin at the corner of the paper, which agrees with the zero offset
    // answered to GETPRINTINGOFFSET.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// Runs one job at a time. m_running holds from Start until Abandon, which also ends successful
// jobs; m_inBand is set only while a job runs. A running job implies a canvas, so the methods
// behind that check use m_canvas without testing it.
class PrinterDriver final : public DeviceDriver {
public:
    /// `printer` names a printer of the system, or nothing for the PDF printer.
    PrinterDriver(std::optional<QString> printer, std::string_view port, const DEVMODE& mode)
        : m_printer(std::move(printer)), m_port(port), m_mode(mode), m_layout(LayoutOf(mode)) {
        // The full rectangle already reflects the orientation: Letter is 2550 by 3300 pixels at
        // 300 dpi, and 3300 by 2550 in landscape.
        const QSizeF inches = m_layout.fullRect(QPageLayout::Inch).size();
        m_page = {qRound(inches.width() * kPrinterDpi), qRound(inches.height() * kPrinterDpi)};
    }

    // The canvas is shared: the context draws on it, while the driver finishes its sheets and
    // prints them.
    std::shared_ptr<Canvas> OpenCanvas() { return m_canvas = std::make_shared<PageCanvas>(m_page); }
    void SetAbortProcedure(std::function<bool()> proceed) { m_proceed = std::move(proceed); }

    int Capability(int index) const override {
        const int value = RasterCapability(index, m_page, kPrinterDpi);
        // Flood filling has to read what is already drawn, which paper does not allow, so that
        // capability is masked out.
        return index == TECHNOLOGY ? DT_RASPRINTER : index == RASTERCAPS ? value & ~RC_FLOODFILL : value;
    }

    bool Supports(int escape) const override {
        static constexpr int kEscapes[] = {NEWFRAME,          ABORTDOC,   NEXTBAND,        SETABORTPROC,
                                           STARTDOC,          ENDDOC,     GETPHYSPAGESIZE, GETPRINTINGOFFSET,
                                           GETSETPRINTORIENT, BEGIN_PATH, END_PATH};
        // The copy count travels only with a spooled job, so it is not offered when the output is
        // a file.
        return escape == SETCOPYCOUNT ? !WritesFile() : std::ranges::count(kEscapes, escape) != 0;
    }

    int Escape(HDC dc, int escape, ByteView input, std::span<BYTE> output) override {
        switch (escape) {
        case STARTDOC: {
            const std::string title = TextOf(input);
            // The document name follows the title after one separating byte: a 6-character title
            // makes it start at byte 7. The minimum keeps the offset inside the input when nothing
            // follows the title.
            const ByteView rest = input.subspan(std::min(title.size() + 1, input.size()));
            return Start(title, TextOf(rest));
        }
        case NEXTBAND: return NextBand(dc, output);
        case NEWFRAME: return EndSheet(dc);
        case ENDDOC: return End();
        case ABORTDOC: return Abandon(1);
        case SETABORTPROC: return SP_ERROR; // A procedure does not travel as bytes: see SetAbortProc.
        case GETPHYSPAGESIZE: return Answer(output, m_page);
        case GETPRINTINGOFFSET: return Answer(output, POINT{});
        case GETSETPRINTORIENT:
            return m_layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        case SETCOPYCOUNT:
            // Zero and negative counts become 1. The value is used when the job is spooled, so it
            // can still change while the job runs.
            m_mode.dmCopies = std::max(ByteReader(input).I16(), 1);
            return Answer(output, m_mode.dmCopies);
        default: return DeviceDriver::Escape(dc, escape, input, output);
        }
    }

private:
    template <class Value> static int Answer(std::span<BYTE> output, Value value) {
        RecordEncoder{output}(0, value);
        return 1;
    }

    bool WritesFile() const { return !m_printer || m_port == kFilePort || m_port.starts_with('/'); }

    int Start(const std::string& title, const std::string& document) {
        // Fails for an information context, which has no canvas, and for a second STARTDOC within
        // a job.
        if (!m_canvas || m_running) return SP_ERROR;
        if (WritesFile()) {
            // The path is settled before m_running is set, so cancelling or an unwritable file
            // leaves no job to clean up and is reported before any page is drawn.
            m_path = m_port.starts_with('/') ? m_port : AskForPrintFile(document);
            if (m_path.empty()) return SP_USERABORT;
            if (!CanWriteFile(m_path)) return SP_ERROR;
        }
        m_title = QString::fromStdString(title);
        // Drops anything drawn on the canvas before the job started.
        m_canvas->Discard();
        m_running = true;
        return 1;
    }

    int Abandon(int result) {
        m_running = m_inBand = false;
        if (m_canvas) m_canvas->Discard();
        return result;
    }

    int Proceed() {
        if (!m_running) return SP_ERROR;
        // A copy is called because the procedure may itself install another one, which would
        // destroy the function while it runs.
        const auto proceed = m_proceed;
        return !proceed || proceed() ? 1 : Abandon(SP_APPABORT);
    }

    int NextBand(HDC dc, std::span<BYTE> output) {
        // The empty rectangle is written first, so a finished page and an error both leave one.
        // The whole page is a single band: the first call answers 2550 by 3300 for Letter, the
        // second ends the sheet with an empty rectangle, and the third opens the next page.
        Answer(output, RECT{});
        if (m_inBand) return EndSheet(dc);
        if (const int result = Proceed(); result <= 0) return result;
        m_inBand = true;
        return Answer(output, RectAt({}, m_page));
    }

    int EndSheet(HDC handle) {
        if (!m_running) return SP_ERROR;
        m_inBand = false;
        m_canvas->FinishSheet();
        // Each sheet starts with a default state, so the program must select its objects again
        // after every page.
        if (DeviceContext* dc = FindDC(handle)) dc->state = {};
        // The abort procedure is asked after the sheet is stored; a refusal discards the whole
        // job, including this sheet.
        return Proceed();
    }

    int End() {
        if (!m_running) return SP_ERROR;
        // An open band counts as a page even when blank. Otherwise a sheet needs content, so
        // ENDDOC straight after NEWFRAME adds no empty page.
        if (m_inBand || !m_canvas->SheetIsBlank()) m_canvas->FinishSheet();
        // A job without sheets succeeds and writes nothing. Output must finish before Abandon,
        // which discards the sheets.
        const bool done = !m_canvas->HasSheets() || (WritesFile() ? WritePdf() : Spool());
        return Abandon(done ? 1 : SP_ERROR);
    }

    bool WritePdf() const {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPrinterDpi);
        writer.setPageLayout(m_layout);
        writer.setTitle(m_title);
        // The PDF is built in memory and the file is replaced only if printing succeeded, so a
        // failure there leaves an existing file untouched. Print ends the painter, which completes
        // the document before the buffer is read.
        return m_canvas->Print(writer) &&
               ReplaceFileContents(m_path, BytesOf(StdString(buffer.data()))) == FileError::None;
    }

    bool Spool() const {
        const PrintingProcs* printing = Printing();
        // The printer name is present here, because without one WritesFile is true and End does
        // not spool. The callback must run before spool returns, as the sheets are discarded
        // afterwards.
        return printing && printing->spool({*m_printer, m_title, m_layout, kPrinterDpi, m_mode},
                                           [this](QPagedPaintDevice& printer) { return m_canvas->Print(printer); });
    }

    std::optional<QString> m_printer;
    std::string m_port;
    DEVMODE m_mode;
    QPageLayout m_layout;
    SIZE m_page;
    std::shared_ptr<PageCanvas> m_canvas; ///< An information context has none.
    std::function<bool()> m_proceed;
    QString m_title;
    std::string m_path;
    bool m_running = false;
    bool m_inBand = false;
};

} // namespace

std::vector<PrinterName> EnumPrinters() {
    EnsureApplication();
    std::vector<PrinterName> printers;
    if (const PrintingProcs* printing = Printing())
        for (const QString& name : printing->printerNames())
            if (StdString(name) != kPdfPrinterName) printers.push_back(SystemPrinter(name));
    printers.push_back(PdfPrinter());
    // A file that the user has named as the port stays on offer.
    if (const PrinterName chosen = GetDefaultPrinter(); std::ranges::count(printers, chosen) == 0)
        printers.push_back(chosen);
    return printers;
}

PrinterName GetDefaultPrinter() {
    const QString entry = QString::fromStdString(GetProfileString("windows", "device", ""));
    // The entry reads device, driver, port, and the driver is ignored. A device that no longer
    // exists falls through to the system's default printer, or to the PDF printer.
    const QString device = entry.section(',', 0, 0).trimmed();
    const bool isPdf = StdString(device) == kPdfPrinterName;
    if (isPdf || FindSystemPrinter(StdString(device))) {
        PrinterName printer = isPdf ? PdfPrinter() : SystemPrinter(device);
        // Takes everything after the second comma, so a path containing commas survives:
        // "Office,CUPS,/tmp/a,b.pdf" gives "/tmp/a,b.pdf".
        if (const QString port = entry.section(',', 2).trimmed(); !port.isEmpty()) printer.port = StdString(port);
        return printer;
    }
    if (!PrintingSystemMayAnswer()) return PdfPrinter();
    EnsureApplication();
    const PrintingProcs* printing = Printing();
    const QString preferred = printing ? printing->defaultPrinterName() : QString();
    return preferred.isEmpty() || StdString(preferred) == kPdfPrinterName ? PdfPrinter() : SystemPrinter(preferred);
}

std::optional<DEVMODE> GetPrinterDefaults(std::string_view device) {
    const std::optional<SystemPrinterDefaults> printer = FindSystemPrinter(device);
    if (!printer && device != kPdfPrinterName) return std::nullopt;
    DEVMODE mode{std::string(device), DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH};
    const bool inches = GetProfileInt("intl", "iMeasure", 1) == 1;
    // The measurement setting only supplies a first guess; a valid size reported by the system
    // printer replaces it below.
    SetPaper(mode, QPageSize(inches ? QPageSize::Letter : QPageSize::A4));
    if (GetProfileInt(device, "Landscape", 0)) mode.dmOrientation = DMORIENT_LANDSCAPE;
    if (!printer) return mode;

    mode.dmFields |= DM_COPIES | DM_COLOR | DM_DUPLEX;
    if (printer->pageSize.isValid()) SetPaper(mode, printer->pageSize);
    if (printer->grayScale) mode.dmColor = DMCOLOR_MONOCHROME;
    if (printer->duplex) mode.dmDuplex = printer->duplex;
    return mode;
}

std::unique_ptr<DeviceContext> OpenPrinter(std::string_view device, std::string_view port, const DEVMODE* mode,
                                           bool forOutput) {
    const auto defaults = GetPrinterDefaults(device);
    if (!defaults) return nullptr;
    EnsureApplication();
    std::optional<QString> printer;
    if (FindSystemPrinter(device)) printer = QString::fromStdString(std::string(device));
    // Settings from the caller replace the defaults as a whole; the two are not merged field by
    // field.
    auto driver = std::make_shared<PrinterDriver>(std::move(printer), port, mode ? *mode : *defaults);
    auto dc = std::make_unique<DeviceContext>();
    // Without a canvas the context can answer questions about the printer, but STARTDOC fails.
    // This must precede the move of `driver` below.
    if (forOutput) dc->canvas = driver->OpenCanvas();
    dc->driver = std::move(driver);
    return dc;
}

bool SetAbortProc(HDC dc, std::function<bool()> proceed) {
    auto* printer = dynamic_cast<PrinterDriver*>(GetDeviceDriver(dc));
    if (printer) printer->SetAbortProcedure(std::move(proceed));
    return printer != nullptr;
}

} // namespace platform
