#include "uiframework/desktop/FileDialog.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemView>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QGridLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "uiframework/text/MarkupText.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr unsigned kIdLookIn = 757;            // "&Leta i:"
constexpr unsigned kIdSelectFolder = 758;      // "Välj mapp"
constexpr unsigned kIdOk = 759;                // "OK"
constexpr unsigned kIdCancel = 760;            // "Avbryt"
constexpr unsigned kIdCreateFolderAsk = 885;   // "Katalogen '%s' finns inte. ..."
constexpr unsigned kIdCreateFolderKeys = 886;  // "&Skapa katalogen;Avbryt"
constexpr unsigned kIdInvalidPath = 887;       // "'%s' är en ogiltig sökväg. ..."
constexpr unsigned kIdPathNotUsable = 3917;    // "Sökvägen innehåller tecken ..."
constexpr unsigned kQuestionIcon = 0x20;
constexpr int kShortPathLength = 35;

// A pattern list of the program's form ("*.txt;*.csv") in Qt's ("*.txt *.csv").
QString QtPatternList(const QString& patterns) {
    QStringList parts;
    for (QString part : patterns.split(u';', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part.isEmpty()) continue;
        parts.push_back(part == QLatin1String("*.*") ? QStringLiteral("*") : part);
    }
    return parts.join(u' ');
}

// The filters in Qt's form, one per entry of the program's filter that has
// a pattern, and for each the number of that entry.
QStringList QtFilterList(const CString& filter, std::vector<int>* entries) {
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        const QString patterns = QtPatternList(parts[i + 1]);
        if (name.isEmpty() && patterns.isEmpty()) break;  // the closing "||"
        if (patterns.isEmpty()) continue;
        // Qt reads the patterns from the parentheses that end the name, so
        // a pattern shown there is replaced by the one that applies.
        if (name.endsWith(u')')) {
            const qsizetype open = name.lastIndexOf(u'(');
            if (open >= 0) name = name.left(open).trimmed();
        }
        filters.push_back(name.isEmpty() ? patterns : name + QStringLiteral(" (") + patterns + u')');
        if (entries) entries->push_back(static_cast<int>(i / 2));
    }
    return filters;
}

void HideChild(QWidget* parent, const char* name) {
    if (QWidget* w = parent->findChild<QWidget*>(QLatin1String(name))) w->hide();
}

QLineEdit* FileNameEdit(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Whether a row of the folder list (the list or the detail view, whichever
// shows) is selected.
bool HasListSelection(QFileDialog* dialog) {
    for (const char* name : {"listView", "treeView"}) {
        auto* view = dialog->findChild<QAbstractItemView*>(QLatin1String(name));
        if (view && view->isVisible() && view->selectionModel() && view->selectionModel()->hasSelection()) return true;
    }
    return false;
}

CString FolderForm(const QString& path) {
    CString folder = FromQString(QDir::cleanPath(path));
    AddBackslash(folder);
    return folder;
}

// Puts a widget in a new first row of the dialog's grid, above everything
// Qt placed there.
void InsertTopRow(QFileDialog* dialog, QWidget* widget) {
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    if (!grid) return;
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < grid->count(); ++i) {
        Placed p{nullptr, 0, 0, 1, 1};
        grid->getItemPosition(i, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        placed.push_back(p);
    }
    for (Placed& p : placed) p.item = grid->takeAt(0);
    for (const Placed& p : placed) grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
    grid->addWidget(widget, 0, 0, 1, grid->columnCount());
}

// "&Leta i:" leads to the folder combo (Qt's label has no buddy of its own,
// so the '&' would show).
void SetLookInBuddy(QFileDialog* dialog) {
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"));
    auto* combo = dialog->findChild<QWidget*>(QStringLiteral("lookInCombo"));
    if (label && combo) label->setBuddy(combo);
}

void AppendBottomRow(QFileDialog* dialog, QWidget* widget) {
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    if (grid) grid->addWidget(widget, grid->rowCount(), 0, 1, grid->columnCount());
}

// The folder list as the dialogs show it: Qt writes the dates and sizes in
// the desktop's own language ("16 Dec 2026 09:15:00" on an English one); the
// program's are Swedish ("2026-12-16 09:15", "1,50 KiB").
class CSwedishFolderList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files && index.isValid()) {
            const QModelIndex source = mapToSource(index);
            const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
            if (index.column() == kDateColumn) return swedish.toString(files->lastModified(source), QLocale::ShortFormat);
            // A folder has no size; Qt leaves the cell empty.
            if (index.column() == kSizeColumn && !files->isDir(source))
                return swedish.formattedDataSize(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // QFileSystemModel's columns: name, size, kind, date.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

// The width the detail view's column needs for the widest of the texts,
// with the room its cells keep on either side, or for its title.
int ColumnWidthFor(QTreeView& view, int column, const QStringList& texts) {
    const QFontMetrics metrics(view.font());
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    int widest = view.header()->sectionSizeHint(column);
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text) + 2 * margin + 1);
    return widest;
}

// The detail view fitted to what it shows. Qt sizes its columns for its
// English forms ("128.88 GB", "mp3Folder", "10/29/81 02:02PM") and the
// dialog for none of them, so the Swedish texts were cut at the dialog's
// own size ("PDF…ent", "2026-12-17 03:0" at the view's edge). Every column
// gets the width of the widest text it shows (the size and date columns of
// the widest they can hold, before the folder is read), and the dialog,
// while it has the size it was given, grows to show every column within
// the screen. A column the user (or a saved state) made wider stays so, as
// does a size the user gave the dialog. The folder model reads a folder and
// the kinds of its files on its own thread: the fit follows its rows.
class CDetailViewFit : public QObject {
public:
    CDetailViewFit(QFileDialog* dialog, QTreeView* view) : QObject(dialog), m_dialog(dialog), m_view(view) {
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        // The widest number of each unit ("1 023,99 KiB"), bytes up to GiB.
        for (qint64 unit = 1; unit <= (qint64(1) << 30); unit <<= 10)
            m_sizes.push_back(swedish.formattedDataSize(unit * 1023 + unit * 99 / 100));
        m_dates = {swedish.toString(QDateTime(QDate(2026, 12, 28), QTime(20, 58)), QLocale::ShortFormat)};
        m_pending.setSingleShot(true);
        m_pending.setInterval(0);
        connect(&m_pending, &QTimer::timeout, this, [this] { Fit(); });
        dialog->installEventFilter(this);
        QAbstractItemModel* rows = dialog->proxyModel() ? static_cast<QAbstractItemModel*>(dialog->proxyModel())
                                                        : view->model();
        connect(rows, &QAbstractItemModel::rowsInserted, this, [this] { m_pending.start(); });
        connect(rows, &QAbstractItemModel::dataChanged, this, [this] { m_pending.start(); });
        connect(rows, &QAbstractItemModel::layoutChanged, this, [this] { m_pending.start(); });
        connect(dialog, &QFileDialog::directoryEntered, this, [this] { m_pending.start(); });
        FitColumns();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Fitted before the first picture of the dialog.
        if (watched == m_dialog && event->type() == QEvent::Show) Fit();
        return false;
    }

private:
    void FitColumns() {
        QHeaderView* header = m_view->header();
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) continue;
            int wanted = ColumnWidthFor(*m_view, column, column == 1 ? m_sizes : column == 3 ? m_dates : QStringList());
            // What the rows shown need, a name with its picture.
            wanted = std::max(wanted, static_cast<QAbstractItemView*>(m_view.data())->sizeHintForColumn(column));
            if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
        }
    }

    void Fit() {
        if (!m_dialog || !m_view) return;
        FitColumns();
        if (!m_dialog->isVisible() || !m_view->isVisibleTo(m_dialog)) return;
        if (m_given.isValid() && m_dialog->size() != m_given) return;
        // The layout has given the view its room first.
        if (QLayout* layout = m_dialog->layout()) layout->activate();
        const int lacking = m_view->header()->length() - m_view->viewport()->width();
        if (lacking > 0) {
            int width = m_dialog->width() + lacking;
            if (const QScreen* screen = m_dialog->screen()) width = std::min(width, screen->availableGeometry().width());
            if (width > m_dialog->width()) m_dialog->resize(width, m_dialog->height());
        }
        m_given = m_dialog->size();
    }

    // Held as widgets: the filter still sees the dialog's last events while
    // it is destroyed, when it is no file dialog any more.
    QPointer<QWidget> m_dialog;
    QPointer<QTreeView> m_view;
    QStringList m_sizes;
    QStringList m_dates;
    QTimer m_pending;
    // The size the fit gave the dialog; another one is the user's.
    QSize m_given;
};

// Called once the dialog uses Qt's own widgets; the dialog owns the list.
void ShowSwedishFolderList(QFileDialog* dialog) {
    dialog->setProxyModel(new CSwedishFolderList(dialog));
    if (auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) new CDetailViewFit(dialog, view);
}

CString PickerDocumentsFolder() {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetDocumentsFolder() : CString();
}

}  // namespace

QString QtFileFilter(const CString& filter) { return QtFilterList(filter, nullptr).join(QStringLiteral(";;")); }

QString QtDefaultSuffix(const CString& extension) {
    QString suffix = ToQString(extension).trimmed();
    if (suffix.startsWith(u'*')) suffix.remove(0, 1);
    if (suffix.startsWith(u'.')) suffix.remove(0, 1);
    if (suffix.contains(u'*') || suffix.contains(u'?')) return QString();
    return suffix;
}

int FindFilterIndex(const CString& filter, const CString& defaultExtension) {
    if (filter.IsEmpty() || defaultExtension.IsEmpty()) return -1;
    const int field = FindField(filter.c_str(), defaultExtension.c_str(), '|', false);
    return field < 0 ? -1 : field / 2;
}

CString ShortenPath(const CString& text) {
    if (text.GetLength() <= kShortPathLength) return text;
    return text.Left(kShortPathLength) + "...";
}

FolderOkAction DecideFolderOk(const CString& typedPath, bool listSelection) {
    if (listSelection) return FolderOkAction::kEnterSelection;
    if (typedPath.IsEmpty()) return FolderOkAction::kChooseShown;
    // Any existing folder is accepted; this system has no drive or share
    // roots apart from folders.
    if (GetPathState(typedPath) == kPathIsFolder) return FolderOkAction::kChooseTyped;
    return FolderOkAction::kRefuse;
}

// The file dialog ------------------------------------------------------------

class CPFileDialogWindow : public QFileDialog {
public:
    CPFileDialogWindow(CPFileDialog* owner, QWidget* parent) : QFileDialog(parent), m_owner(owner) {
        setOption(QFileDialog::DontUseNativeDialog, true);
        ShowSwedishFolderList(this);
    }

    void done(int result) override {
        if (result == QDialog::Accepted) {
            std::vector<CString> paths;
            for (const QString& file : selectedFiles()) {
                const CString path = FromQString(file);
                // A name the program's texts cannot hold would name another file.
                if (ToQString(path) != file) {
                    MessageWarning(kIdPathNotUsable);
                    return;
                }
                paths.push_back(path);
            }
            if (paths.empty() || m_owner->OnFileNameOK(paths.front())) return;
            m_owner->m_paths = std::move(paths);
        }
        QFileDialog::done(result);
    }

private:
    CPFileDialog* m_owner;
};

CPFileDialog::CPFileDialog(bool openDialog, const char* defaultExtension, const char* fileName, unsigned flags,
                           const char* filter, QWidget* parent, const char* startFolder)
    : m_open(openDialog),
      m_flags(flags),
      m_defaultExtension(defaultExtension ? defaultExtension : ""),
      m_filter(filter ? filter : ""),
      m_parent(parent) {
    if (fileName && *fileName) m_fileName = MakeValidFileName(fileName);
    SetInitialDir(startFolder);
    m_filterIndex = FindFilterIndex(m_filter, m_defaultExtension);
}

CPFileDialog::~CPFileDialog() = default;

void CPFileDialog::SetInitialDir(const char* path) {
    m_initialDir = path ? path : "";
    // A folder that cannot be made stays as given; the dialog then opens
    // where it can.
    if (!m_initialDir.IsEmpty()) (void)CreateFolderTree(m_initialDir);
}

int CPFileDialog::DoModal() {
    CPFileDialogWindow window(this, m_parent);
    m_window = &window;
    m_paths.clear();
    window.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (m_open)
        window.setFileMode((m_flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    else
        window.setFileMode(QFileDialog::AnyFile);
    window.setOption(QFileDialog::DontConfirmOverwrite, m_open || !(m_flags & OFN_OVERWRITEPROMPT));
    std::vector<int> entries;
    const QStringList filters = QtFilterList(m_filter, &entries);
    if (!filters.isEmpty()) window.setNameFilters(filters);
    window.setDefaultSuffix(QtDefaultSuffix(m_defaultExtension));
    if (!m_initialDir.IsEmpty()) window.setDirectory(ToQString(m_initialDir));
    if (!m_fileName.IsEmpty()) window.selectFile(ToQString(m_fileName));
    QObject::connect(&window, &QFileDialog::filterSelected, &window, [this, entries, filters](const QString& chosen) {
        const qsizetype at = filters.indexOf(chosen);
        if (at >= 0) m_pendingType = entries[static_cast<size_t>(at)];
        OnTypeChange();
    });
    m_entries = entries;
    OnInitDone();
    const int result = window.exec();
    m_window = nullptr;
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CPFileDialog::OnInitDone() {
    QFileDialog* window = m_window;
    if (!window) return;
    if (!m_title.IsEmpty()) window->setWindowTitle(ToQString(m_title));
    if (m_filterIndex < 0) return;
    // The entry chosen as if the user had picked it.
    const QStringList filters = window->nameFilters();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i] != m_filterIndex || static_cast<qsizetype>(i) >= filters.size()) continue;
        window->selectNameFilter(filters[static_cast<qsizetype>(i)]);
        break;
    }
}

void CPFileDialog::OnTypeChange() {
    if (m_pendingType >= 0) m_filterIndex = m_pendingType;
}

CString CPFileDialog::GetPathName() const { return m_paths.empty() ? CString() : m_paths.front(); }

CString CPFileDialog::GetFileName() const { return GetFileNameOfPath(GetPathName()); }

// The folder picker ------------------------------------------------------------

class CSelectFolderWindow : public QFileDialog {
public:
    CSelectFolderWindow(CSelectFolderDialog* owner, QWidget* parent) : QFileDialog(parent), m_owner(owner) {
        setOption(QFileDialog::DontUseNativeDialog, true);
        ShowSwedishFolderList(this);
    }

    void accept() override { (void)m_owner->OnFileNameOK(); }

    void Choose() { QFileDialog::done(QDialog::Accepted); }

private:
    CSelectFolderDialog* m_owner;
};

CSelectFolderDialog::CSelectFolderDialog(const char* filter, QWidget* parent, const char* startFolder)
    : m_filter(filter ? filter : ""), m_parent(parent) {
    (void)ValidateFolder(startFolder);
    m_folder.Empty();
}

CSelectFolderDialog::~CSelectFolderDialog() = default;

bool CSelectFolderDialog::ValidateFolder(const char* startFolder) {
    bool result = true;
    const CString start = startFolder ? startFolder : "";
    if (start.IsEmpty()) {
        m_initialFolder = PickerDocumentsFolder();
    } else if (start[0] != '/') {
        // Only an absolute path names a folder; without a documents folder
        // to offer there is no start folder (a relative one would be made
        // wherever the program happens to run).
        const CString documents = PickerDocumentsFolder();
        if (!documents.IsEmpty())
            MessageWarning(FormatString(LoadResString(kIdInvalidPath), start, MapDocumentsPath(documents)).c_str());
        m_initialFolder = documents;
    } else {
        m_initialFolder = start;
        if (GetPathState(m_initialFolder) != kPathIsFolder) {
            RemoveBackslash(m_initialFolder);
            const CString question =
                FormatString(LoadResString(kIdCreateFolderAsk), NeutralizeMarkup(m_initialFolder.c_str()),
                             NeutralizeMarkup(GetFileNameOfPath(m_initialFolder).c_str()),
                             NeutralizeMarkup(GetParentFolder(m_initialFolder).c_str()));
            const int answer =
                PMessageBox(question.c_str(), LoadResString(kIdCreateFolderKeys).c_str(), kQuestionIcon, 1, 2);
            if (answer == 1) {
                (void)CreateFolderTree(m_initialFolder);
            } else {
                m_initialFolder = PickerDocumentsFolder();
                result = false;
            }
        }
    }
    // Nothing happens when the folder exists; a folder that cannot be made
    // leaves the dialog to open where it can.
    if (!m_initialFolder.IsEmpty()) (void)CreateFolderTree(m_initialFolder);
    return result;
}

int CSelectFolderDialog::DoModal() {
    CSelectFolderWindow window(this, m_parent);
    m_window = &window;
    window.setFileMode(QFileDialog::Directory);
    const QStringList filters = QtFilterList(m_filter, nullptr);
    if (!filters.isEmpty()) window.setNameFilters(filters);
    if (!m_initialFolder.IsEmpty()) window.setDirectory(ToQString(m_initialFolder));
    QObject::connect(&window, &QFileDialog::directoryEntered, &window, [this] { OnFolderChange(); });
    OnInitDone();
    const int result = window.exec();
    m_window = nullptr;
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSelectFolderDialog::OnInitDone() {
    QFileDialog* window = m_window;
    if (!window) return;
    window->setWindowTitle(ToQString(m_title.IsEmpty() ? LoadResString(kIdSelectFolder) : m_title));
    window->setLabelText(QFileDialog::Accept, ToQString(LoadResString(kIdOk)));
    window->setLabelText(QFileDialog::Reject, ToQString(LoadResString(kIdCancel)));
    window->setLabelText(QFileDialog::LookIn, ToQString(LoadResString(kIdLookIn)));
    SetLookInBuddy(window);
    window->setLabelText(QFileDialog::FileName, QString());
    window->setLabelText(QFileDialog::FileType, QString());
    for (const char* name : {"fileNameLabel", "fileTypeLabel", "fileNameEdit", "fileTypeCombo"}) HideChild(window, name);
    // OK in a folder chooses it, so the button never waits for a name:
    // whenever Qt judges the name or the selection, the button comes back.
    QPointer<QFileDialog> guarded(window);
    const auto enableOk = [guarded] {
        if (!guarded) return;
        if (auto* buttons = guarded->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
            for (QAbstractButton* b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setEnabled(true);
        }
    };
    if (QLineEdit* edit = FileNameEdit(window)) QObject::connect(edit, &QLineEdit::textChanged, window, enableOk);
    for (const char* name : {"listView", "treeView"}) {
        auto* view = window->findChild<QAbstractItemView*>(QLatin1String(name));
        if (view && view->selectionModel())
            QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, window, enableOk);
    }
    QObject::connect(window, &QFileDialog::directoryEntered, window, enableOk);
    enableOk();
}

bool CSelectFolderDialog::OnFileNameOK() {
    auto* window = static_cast<CSelectFolderWindow*>(m_window.data());
    if (!window) return true;
    const QDir shown = window->directory();
    QLineEdit* edit = FileNameEdit(window);
    const QString typed = edit ? edit->text().trimmed() : QString();
    const CString typedPath = typed.isEmpty() ? CString() : FromQString(QDir::cleanPath(shown.absoluteFilePath(typed)));
    // Qt selects the rows a typed name matches; a whole path typed is the
    // user's own, whatever the list shows.
    const bool listSelection = HasListSelection(window) && !typed.startsWith(u'/');
    switch (DecideFolderOk(typedPath, listSelection)) {
        case FolderOkAction::kRefuse:
            MessageBeep();
            return true;
        case FolderOkAction::kEnterSelection:
            (void)EnterSelectedFolder();
            return true;
        case FolderOkAction::kChooseShown:
            m_folder = FolderForm(shown.absolutePath());
            break;
        case FolderOkAction::kChooseTyped:
            m_folder = typedPath;
            AddBackslash(m_folder);
            break;
    }
    window->Choose();
    return false;
}

bool CSelectFolderDialog::EnterSelectedFolder() {
    QFileDialog* window = m_window;
    if (!window || !HasListSelection(window)) return false;
    QLineEdit* edit = FileNameEdit(window);
    const QString typed = edit ? edit->text().trimmed() : QString();
    // A whole path typed is the user's own, whatever the list shows.
    if (typed.startsWith(u'/')) return false;
    const QString target =
        typed.isEmpty() ? window->selectedFiles().value(0) : window->directory().absoluteFilePath(typed);
    if (target.isEmpty() || !QFileInfo(target).isDir()) {
        MessageBeep();
        return true;
    }
    const CString before = m_folder;
    window->setDirectory(target);
    if (edit) edit->clear();
    // Qt reports a folder it enters by itself, not one it is told to show.
    if (m_folder == before) m_folder = FolderForm(window->directory().absolutePath());
    return true;
}

void CSelectFolderDialog::OnFolderChange() {
    QFileDialog* window = m_window;
    if (!window) return;
    const CString shown = FolderForm(window->directory().absolutePath());
    if (QLineEdit* edit = FileNameEdit(window)) edit->clear();
    if (!m_folder.IsEmpty() && m_folder.CompareNoCase(shown.c_str()) == 0) {
        (void)OnFileNameOK();
        return;
    }
    m_folder = shown;
}

// The folder browser -----------------------------------------------------------

CFolderDialog::CFolderDialog(const char* startFolder, const char* title, QWidget* owner)
    : m_startFolder(startFolder ? startFolder : ""), m_title(title ? title : ""), m_owner(owner) {}

CFolderDialog::~CFolderDialog() = default;

int CFolderDialog::DoModal() {
    m_path = m_startFolder;
    QFileDialog window(m_owner);
    window.setOption(QFileDialog::DontUseNativeDialog, true);
    ShowSwedishFolderList(&window);
    window.setOption(QFileDialog::ShowDirsOnly, true);
    window.setFileMode(QFileDialog::Directory);
    window.setWindowTitle(ToQString(LoadResString(kIdSelectFolder)));
    window.setLabelText(QFileDialog::Accept, ToQString(LoadResString(kIdOk)));
    window.setLabelText(QFileDialog::Reject, ToQString(LoadResString(kIdCancel)));
    window.setLabelText(QFileDialog::LookIn, ToQString(LoadResString(kIdLookIn)));
    SetLookInBuddy(&window);
    window.setLabelText(QFileDialog::FileName, QString());
    for (const char* name : {"fileNameLabel", "fileTypeLabel", "fileNameEdit", "fileTypeCombo"}) HideChild(&window, name);
    if (!m_title.IsEmpty()) {
        auto* prompt = new QLabel(ToQString(m_title), &window);
        prompt->setObjectName(QStringLiteral("folderPrompt"));
        prompt->setWordWrap(true);
        InsertTopRow(&window, prompt);
    }
    auto* status = new QLabel(&window);
    status->setObjectName(QStringLiteral("folderStatus"));
    AppendBottomRow(&window, status);
    m_window = &window;
    m_status = status;
    QObject::connect(&window, &QFileDialog::currentChanged, &window, [this](const QString& path) {
        if (!path.isEmpty()) OnSelChanged(FromQString(path));
    });
    QObject::connect(&window, &QFileDialog::directoryEntered, &window,
                     [this](const QString& path) { OnSelChanged(FolderForm(path)); });
    OnInitialized();
    const int result = window.exec();
    int answer = IDCANCEL;
    if (result == QDialog::Accepted) {
        const QString chosen = window.selectedFiles().value(0);
        // A folder whose name the program cannot hold has no path here.
        if (!chosen.isEmpty() && ToQString(FromQString(chosen)) == chosen) {
            m_path = FolderForm(chosen);
            answer = IDOK;
        }
    }
    m_window = nullptr;
    m_status = nullptr;
    return answer;
}

void CFolderDialog::OnInitialized() {
    SetSelection(m_startFolder.c_str());
    SetStatusText(ShortenPath(m_startFolder).c_str());
}

void CFolderDialog::OnSelChanged(const CString& path) {
    m_path = path;
    SetStatusText(ShortenPath(path).c_str());
}

void CFolderDialog::EnableOK(bool enable) {
    if (!m_window) return;
    if (auto* buttons = m_window->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setEnabled(enable);
    }
}

void CFolderDialog::SetSelection(const char* path) {
    if (m_window && path && *path) m_window->setDirectory(ToQString(path));
}

void CFolderDialog::SetStatusText(const char* text) {
    if (m_status) m_status->setText(ToQString(text ? text : ""));
}
