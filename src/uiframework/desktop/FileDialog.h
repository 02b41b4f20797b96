// The file and folder pickers of the library, on Qt's own (non-native)
// file dialog, so that they look and behave the same on every desktop.
//
// CPFileDialog: an open or save dialog with a title of the caller's choice,
// a start folder that is created when missing, a file name cleaned of
// characters no file name may hold, and the file type preselected from the
// default extension; the type the user picks is kept for the next showing.
// Filters come in the program's form ("Beskrivning|*.ext;*.ext2|...||"):
// QtFileFilter turns them into Qt's, "*.*" into "*".
//
// CSelectFolderDialog: a folder picker. It checks its start folder first
// (a relative path is no start folder; a missing one may be created), shows
// "Välj mapp" with "OK" and "Avbryt" and "&Leta i:" over the folder list,
// hides the file name and type fields, and takes OK in a folder as the
// choice of that folder. Its filter (one entry, "Mappar" as a rule) decides
// which files show beside the folders.
//
// CFolderDialog: the plain folder browser: a start folder, a prompt above
// the folders and the chosen folder's path, shortened, below them.
//
// All run modally on the GUI thread.
#pragma once

#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <vector>

#include "platform/CString.h"

class QWidget;

// Flags of CPFileDialog (the platform's values).
inline constexpr unsigned OFN_READONLY = 0x1;
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
inline constexpr unsigned OFN_HIDEREADONLY = 0x4;
inline constexpr unsigned OFN_ALLOWMULTISELECT = 0x200;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
inline constexpr unsigned OFN_EXPLORER = 0x80000;

// The filter in Qt's form ("name (pattern pattern);;..."), the program's
// patterns separated by ';' becoming Qt's separated by blanks. "*.*"
// means every file and becomes "*".
QString QtFileFilter(const CString& filter);
// The default extension ("*.pdf", ".pdf" or "pdf") as Qt's default suffix
// ("pdf"); empty for none or a wildcard.
QString QtDefaultSuffix(const CString& extension);

// The filter entry whose pattern (or description) equals the default
// extension, counted from 0; -1 when either is empty or nothing matches.
int FindFilterIndex(const CString& filter, const CString& defaultExtension);

// The text itself when it has at most 35 characters, else its first 35
// followed by "...".
CString ShortenPath(const CString& text);

// What OK in the folder picker does, from the typed path (made absolute
// against the folder shown; empty when nothing was typed) and whether a
// row of the folder list is selected.
enum class FolderOkAction {
    kRefuse,          // a beep, the dialog stays
    kEnterSelection,  // the selected folder is opened, the dialog stays
    kChooseShown,     // the folder shown is the choice
    kChooseTyped,     // the typed folder is the choice
};
FolderOkAction DecideFolderOk(const CString& typedPath, bool listSelection);

class CPFileDialog {
public:
    CPFileDialog(bool openDialog, const char* defaultExtension, const char* fileName, unsigned flags,
                 const char* filter, QWidget* parent = nullptr, const char* startFolder = nullptr);
    virtual ~CPFileDialog();
    CPFileDialog(const CPFileDialog&) = delete;
    CPFileDialog& operator=(const CPFileDialog&) = delete;

    // A new start folder: every missing folder of it is created; empty or
    // null: none (Qt's choice).
    void SetInitialDir(const char* path);
    const CString& GetInitialDir() const { return m_initialDir; }
    void SetTitle(const char* text) { m_title = text ? text : ""; }
    const CString& GetTitle() const { return m_title; }

    // Runs the dialog: IDOK with a name chosen, else IDCANCEL.
    int DoModal();
    // The chosen file (full path); with multiple selection the first.
    CString GetPathName() const;
    std::vector<CString> GetPathNames() const { return m_paths; }
    CString GetFileName() const;
    // The entry of the filter list shown first, and after a showing the one
    // the user chose last; -1 for none.
    int GetFilterIndex() const { return m_filterIndex; }
    const CString& GetDefaultFileName() const { return m_fileName; }
    // The running dialog's window; null outside DoModal.
    QFileDialog* GetWindow() const { return m_window; }

protected:
    // The window is up: the title and the preselected type.
    virtual void OnInitDone();
    // The user chose another file type.
    virtual void OnTypeChange();
    // The name the user confirmed (full path); true refuses it and keeps
    // the dialog open. A name the program's texts cannot hold (a letter
    // without a cp1252 form) is refused before, with a warning.
    virtual bool OnFileNameOK(const CString& path) { return false; }

private:
    friend class CPFileDialogWindow;

    bool m_open;
    unsigned m_flags;
    CString m_defaultExtension;
    CString m_fileName;
    CString m_filter;
    CString m_title;
    CString m_initialDir;
    int m_filterIndex = -1;
    // The program's filter entry of each of Qt's filters, and the entry
    // the user just picked.
    std::vector<int> m_entries;
    int m_pendingType = -1;
    QPointer<QWidget> m_parent;
    QPointer<QFileDialog> m_window;
    std::vector<CString> m_paths;
};

class CSelectFolderDialog {
public:
    CSelectFolderDialog(const char* filter, QWidget* parent = nullptr, const char* startFolder = nullptr);
    virtual ~CSelectFolderDialog();
    CSelectFolderDialog(const CSelectFolderDialog&) = delete;
    CSelectFolderDialog& operator=(const CSelectFolderDialog&) = delete;

    void SetTitle(const char* text) { m_title = text ? text : ""; }
    // Checks the start folder: an empty one is the application's documents
    // folder; a relative one is no path (a warning, and the documents
    // folder in its place); a missing one is created when the user agrees,
    // else the documents folder opens. False only when the user declined.
    bool ValidateFolder(const char* startFolder);
    const CString& GetInitialFolder() const { return m_initialFolder; }

    // Runs the dialog: IDOK with a folder chosen (GetFolder), else IDCANCEL.
    int DoModal();
    // The chosen folder: the folder last shown, or the one typed.
    const CString& GetFolder() const { return m_folder; }
    // The running dialog's window; null outside DoModal.
    QFileDialog* GetWindow() const { return m_window; }

protected:
    virtual void OnInitDone();
    // OK: true keeps the dialog open. The base applies DecideFolderOk and
    // ends the dialog with IDOK on a choice; a refusal beeps.
    virtual bool OnFileNameOK();
    // Another folder is shown; entering the folder chosen last chooses it.
    virtual void OnFolderChange();
    // OK while a folder of the list is highlighted opens that folder (the
    // dialog stays) and answers true; a highlighted row that is no folder
    // beeps and answers true too. False when nothing is highlighted (or a
    // whole path was typed), so that OK goes on to choose.
    bool EnterSelectedFolder();

    CString m_folder;

private:
    friend class CSelectFolderWindow;

    CString m_filter;
    CString m_title;
    CString m_initialFolder;
    QPointer<QWidget> m_parent;
    QPointer<QFileDialog> m_window;
};

class CFolderDialog {
public:
    CFolderDialog(const char* startFolder, const char* title, QWidget* owner = nullptr);
    virtual ~CFolderDialog();
    CFolderDialog(const CFolderDialog&) = delete;
    CFolderDialog& operator=(const CFolderDialog&) = delete;

    // IDOK with the chosen folder in GetPath, else IDCANCEL (GetPath then
    // holds the folder last selected).
    virtual int DoModal();
    CString GetPath() const { return m_path; }
    const CString& GetStartFolder() const { return m_startFolder; }

    // While the browser runs.
    void EnableOK(bool enable);
    void SetSelection(const char* path);
    void SetStatusText(const char* text);
    QFileDialog* GetWindow() const { return m_window; }
    QLabel* GetStatusLabel() const { return m_status; }

protected:
    virtual void OnInitialized();
    virtual void OnSelChanged(const CString& path);

private:
    CString m_startFolder;
    CString m_title;
    CString m_path;
    QPointer<QWidget> m_owner;
    QPointer<QFileDialog> m_window;
    QPointer<QLabel> m_status;
};
