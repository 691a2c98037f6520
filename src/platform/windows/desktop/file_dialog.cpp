// The Open and Save As dialogs, on Qt's own widget dialog: a native one could not be watched and changed by a hook.
#include "platform/windows/file_dialog.h"

#include "platform/base/scope_exit.h"
#include "platform/base/std_string.h"
#include "platform/graphics/page_canvas.h"
#include "platform/system/files.h"
#include "platform/windows/desktop/owner.h"
#include "platform/windows/input.h"
#include "platform/windows/queue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

namespace platform {
using namespace win;

namespace {

// Runs Qt's file dialog on behalf of an OPENFILENAME request. Choose builds a Chooser, which fills
// its fields from the request, reports events to the request's hook through Notify and collects
// checked paths in accept. Only when paths were chosen does Choose write files, filter and flags
// back. If a function is stored here, it drives the dialog through the FileDialog interface in
// place of the user, and no message boxes appear.
std::function<void(FileDialog&)>& Operator() {
    static auto& operate = *new std::function<void(FileDialog&)>;
    return operate;
}

// "*.txt;*.log" gives two patterns. "*.*" becomes "*", because Qt would take the dot literally and
// hide names without one.
QStringList PatternsOf(const FileFilter& filter) {
    QStringList patterns = ToQt(filter.patterns).replace(';', ' ').split(' ', Qt::SkipEmptyParts);
    std::ranges::replace(patterns, QString("*.*"), QString("*"));
    return patterns;
}

QString NameFilterOf(const FileFilter& filter) {
    // Anything from the first bracket on is dropped, so that Qt finds one pattern list: "Text
    // (*.TXT)" with "*.txt;*.log" becomes "Text (*.txt *.log)".
    return ToQt(filter.description).section('(', 0, 0).trimmed() + " (" + PatternsOf(filter).join(' ') + ")";
}

class Chooser final : public QFileDialog, public FileDialog {
public:
    Chooser(const OPENFILENAME& request, bool saving) : m_request(request), m_saving(saving) {
        // The child widgets looked up below exist only in Qt's own dialog, so this comes first.
        // Overwriting is confirmed by IsAcceptable, which knows the final name with its extension.
        setOptions(DontUseNativeDialog | DontConfirmOverwrite);
        // The flags are passed along because setParent with a parent alone resets them, and the
        // dialog would lose its window.
        setParent(TopWidgetOf(request.owner), windowFlags());
        setWindowTitle(request.title.empty() ? (saving ? "Save As" : "Open") : ToQt(request.title));
        // Not application-modal, so that the help window stays usable.
        setWindowModality(parent() ? Qt::WindowModal : Qt::ApplicationModal);
        setAcceptMode(saving ? AcceptSave : AcceptOpen);
        // Multiple selection outranks the demand for an existing file, which IsAcceptable checks
        // in either case.
        setFileMode(Wants(OFN_ALLOWMULTISELECT) ? ExistingFiles : Wants(OFN_FILEMUSTEXIST) ? ExistingFile : AnyFile);
        m_name = findChild<QLineEdit*>("fileNameEdit");
        m_types = findChild<QComboBox*>("fileTypeCombo");
        ShowRequest();
        AddControls();
        FitColumns();
        // Connected after ShowRequest, so that filling in the fields does not call the hook.
        connect(m_name, &QLineEdit::textChanged, this, [this] { Notify(FileDialogEvent::NameChanged); });
        // "activated" comes only from the user's choice; SetFilterIndex therefore sends its own
        // event.
        connect(m_types, &QComboBox::activated, this, [this] { Notify(FileDialogEvent::FilterChanged); });
    }

    /// The full paths chosen; none when cancelled.
    QStringList Run() {
        // The hook may already accept or cancel here. Then m_ended is set, and neither the
        // operator nor the user gets the dialog.
        Notify(FileDialogEvent::Opened);
        // A copy, so that setting another operator meanwhile does not destroy the one that is
        // running.
        if (const auto operate = Operator(); operate && !m_ended)
            operate(*this);
        else if (!m_ended)
            exec();
        return m_chosen;
    }

    bool ReadOnlyChosen() const { return m_readOnly && m_readOnly->isChecked(); }

    std::string Title() const override { return StdString(windowTitle()); }
    std::string FileName() const override { return StdString(m_name->text()); }
    void SetFileName(std::string_view name) override { m_name->setText(ToQt(name)); }
    // Qt counts from 0, the request from 1.
    int FilterIndex() const override { return m_types->currentIndex() + 1; }
    void SetFileNameLabel(std::string_view label) override { setLabelText(QFileDialog::FileName, ToQt(label)); }
    void Accept() override { accept(); }
    void Cancel() override { reject(); }

    void SetFilterIndex(int index) override {
        // An index out of range or already selected is ignored, without an event.
        if (index < 1 || index > m_types->count() || index == FilterIndex()) return;
        {
            // Qt would change the name's extension under the user's fingers.
            const ScopedValue quiet(m_inHook, true);
            // While m_inHook is set, neither Qt's change to the name nor putting it back raises
            // NameChanged.
            const QString name = m_name->text();
            const int cursor = m_name->cursorPosition();
            selectNameFilter(nameFilters()[index - 1]);
            if (m_name->text() != name) m_name->setText(name);
            m_name->setCursorPosition(cursor);
        }
        // Sent after the block, when m_inHook has its former value again. If the hook itself made
        // this call, that value is still true and nothing is sent.
        Notify(FileDialogEvent::FilterChanged);
    }

private:
    bool Wants(DWORD flag) const { return (m_request.flags & flag) != 0; }

    void Notify(FileDialogEvent event) {
        // The hook may change the dialog, and those changes must not call it again from within.
        if (m_inHook || !m_request.hook) return;
        const ScopedValue inHook(m_inHook, true);
        CallGuarded([&](const MSG&) { return m_request.hook(*this, event), 0; }, {});
    }

    void ShowRequest() {
        QStringList filters;
        for (const FileFilter& filter : m_request.filters) filters.push_back(NameFilterOf(filter));
        if (!filters.empty()) {
            setNameFilters(filters);
            // The index counts from 1; 0 or a number beyond the list selects the first filter.
            selectNameFilter(filters.value(m_request.filterIndex - 1, filters.front()));
        }
        const QFileInfo suggested(ToQt(m_request.file));
        // The folder of an absolute file name wins over initialDir. From a relative name only the
        // last part is used.
        std::string folder = suggested.isAbsolute() ? StdString(suggested.path()) : m_request.initialDir;
        if (folder.empty() || !FolderExists(folder)) folder = CurrentFolder();
        setDirectory(ToQt(folder));
        m_name->setText(suggested.fileName());
        // All of it, so that a name typed with its extension does not get a second one.
        m_name->selectAll();
    }

    void AddControls() {
        // When the box is not offered, m_readOnly stays null, which ReadOnlyChosen treats as
        // unchecked.
        if (auto* grid = qobject_cast<QGridLayout*>(layout()); grid && !m_saving && !Wants(OFN_HIDEREADONLY)) {
            m_readOnly = new QCheckBox("&Read Only", this);
            m_readOnly->setChecked(Wants(OFN_READONLY));
            grid->addWidget(m_readOnly, grid->rowCount(), 1);
        }
        if (!Wants(OFN_SHOWHELP)) return;
        // Help is left to the hook: without one, the button and F1 do nothing.
        const auto help = [this] { Notify(FileDialogEvent::Help); };
        connect(findChild<QDialogButtonBox*>()->addButton(QDialogButtonBox::Help), &QPushButton::clicked, this, help);
        connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, help);
    }

    /// Qt's own widths cut off sizes and dates.
    void FitColumns() {
        constexpr QSize kSize(760, 460);
        QHeaderView* columns = findChild<QTreeView*>("treeView")->header();
        columns->setStretchLastSection(false);
        columns->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Follows the call for all columns, which would otherwise overwrite this setting for the
        // name column.
        columns->setSectionResizeMode(0, QHeaderView::Stretch);
        resize(kSize);
    }

    QString WithExtension(const QString& path) const {
        const QFileInfo file(path);
        // Any dot in the name counts as an extension. When opening, an existing file without one
        // is taken as it is. An empty default extension turns the whole addition off.
        if (m_request.defaultExtension.empty() || file.fileName().contains('.') || (!m_saving && file.exists()))
            return path;
        // A filter index of 0 would wrap to a huge number and fail the bounds test, leaving no
        // pattern.
        const std::size_t index = FilterIndex() - 1;
        const QString pattern = index < m_request.filters.size() ? PatternsOf(m_request.filters[index]).value(0) : "";
        // The selected filter's first pattern outranks the default: "report" under "*.txt;*.log"
        // becomes "report.txt". Under "*" it gets the default extension.
        return path + (pattern.startsWith("*.") ? pattern.mid(1) : "." + ToQt(m_request.defaultExtension).trimmed());
    }

    /// Tells the user what stands in the way. An operator is not asked: it replaces files.
    bool IsAcceptable(const QFileInfo& file) {
        const auto refuse = [this](const QString& text) {
            // With an operator nobody would answer the box, so the refusal is silent.
            if (!Operator()) QMessageBox::warning(this, windowTitle(), text);
            return false;
        };
        // Wants is true if either of the flags is set.
        if (Wants(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST) && !file.dir().exists())
            return refuse("The folder " + file.path() + " does not exist.");
        if (Wants(OFN_FILEMUSTEXIST) && !file.isFile()) return refuse("Cannot find the file " + file.fileName() + ".");
        if (!m_saving || !Wants(OFN_OVERWRITEPROMPT) || !file.exists() || Operator()) return true;
        return QMessageBox::warning(this, windowTitle(),
                                    file.fileName() + " already exists.\nDo you want to replace it?",
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }

    /// A save takes the name field, with which Qt's list may disagree: a name set without the field having the focus
    /// leaves the file that was named before selected there too. A name may start from the home folder, as "~/".
    QStringList Chosen() const {
        const QString name = m_name->text();
        if (!m_saving || name.isEmpty()) return selectedFiles();
        // Only the "~" is cut off: "~/a.txt" leaves "/a.txt" to follow the home folder.
        if (name == "~" || name.startsWith("~/")) return {QDir::homePath() + name.mid(1)};
        // A relative name is resolved against the folder on display; an absolute one stays as it
        // is.
        return {directory().absoluteFilePath(name)};
    }

    void accept() override {
        QStringList paths = Chosen();
        if (paths.empty()) return;
        // Naming a folder enters it instead of ending the dialog, and the field is cleared so that
        // the folder's name is not taken for a file's.
        if (QFileInfo(paths.front()).isDir()) {
            setDirectory(QDir::cleanPath(paths.front()));
            m_name->clear();
            return;
        }
        for (QString& path : paths) {
            path = QDir::cleanPath(WithExtension(path));
            // One refused path leaves the dialog open and m_chosen empty.
            if (!IsAcceptable(QFileInfo(path))) return;
        }
        m_chosen = paths;
        // Skips QFileDialog's own accept, which would judge the field again without the extension
        // added above.
        QDialog::accept();
    }

    void done(int result) override {
        // Accepting and rejecting both pass through here. Set before closing, so that the loss of
        // activation this causes is not reported as Deactivated.
        m_ended = true;
        QFileDialog::done(result);
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate && !m_ended) Notify(FileDialogEvent::Deactivated);
        return QFileDialog::event(event);
    }

    // Not a copy: the request must outlive the dialog, and Choose changes it only after Run has
    // returned.
    const OPENFILENAME& m_request;
    bool m_saving;
    QLineEdit* m_name = nullptr;
    QComboBox* m_types = nullptr;
    QCheckBox* m_readOnly = nullptr;
    QStringList m_chosen;
    bool m_inHook = false;
    bool m_ended = false;
};

bool Choose(OPENFILENAME& request, bool saving) {
    // The dialog runs in Qt's loop, not ours: what waits to be painted would wait until it closes.
    for (MSG paint; PeekMessage(paint, {}, WM_PAINT, WM_PAINT, PM_REMOVE);) DispatchMessage(paint);

    Chooser chooser(request, saving);
    const QStringList paths = chooser.Run();
    // Cancelled: the request is left alone.
    if (paths.empty()) return false;
    request.files.clear();
    for (const QString& path : paths) request.files.push_back(StdString(path));
    request.file = request.files.front();
    request.filterIndex = chooser.FilterIndex();
    request.flags = chooser.ReadOnlyChosen() ? request.flags | OFN_READONLY : request.flags & ~OFN_READONLY;
    // The current folder follows the first chosen file unless the caller forbids it.
    if (!(request.flags & OFN_NOCHANGEDIR)) SetCurrentFolder(StdString(QFileInfo(paths.front()).path()));
    return true;
}

} // namespace

std::vector<FileFilter> ParseFileFilters(std::string_view text) {
    const QStringList parts = ToQt(text).split('|');
    std::vector<FileFilter> filters;
    // "Text|*.txt|All|*.*" gives two filters. An empty description ends the list, and a last
    // description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2)
        filters.push_back({StdString(parts[i]), StdString(parts[i + 1].trimmed())});
    return filters;
}

bool GetOpenFileName(OPENFILENAME& request) {
    return Choose(request, false);
}

bool GetSaveFileName(OPENFILENAME& request) {
    return Choose(request, true);
}

void SetFileDialogOperator(std::function<void(FileDialog& dialog)> operate) {
    // An empty function gives the dialog back to the user.
    Operator() = std::move(operate);
}

std::string AskForPrintFile(std::string_view document) {
    const QFileInfo named(ToQt(document));
    OPENFILENAME request{.owner = GetActiveWindow(),
                         .title = document.empty() ? "Print to File" : "Print to File: " + StdString(named.fileName()),
                         .filters = {{"PDF Document", "*.pdf"}},
                         .defaultExtension = "pdf",
                         .flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR};
    if (!document.empty()) {
        const QString file = named.completeBaseName() + ".pdf";
        // A document with an absolute path gets the PDF suggested beside it; otherwise only a name
        // is suggested. "letter.old.doc" becomes "letter.old.pdf", since only the last extension
        // is removed.
        request.file = StdString(named.isAbsolute() ? named.dir().filePath(file) : file);
    }
    // Empty when cancelled.
    return GetSaveFileName(request) ? request.file : std::string();
}

} // namespace platform
