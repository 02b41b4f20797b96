// The windows of the group's documents (worksheets and vouchers): the
// application shell opens a document in a window of its own, shows it in
// the document tree and previews printouts modally. The model reaches all
// of it through CDocWindowHost, which the shell installs at start-up;
// without one no window opens and nothing is previewed.
#pragma once

#include <memory>

#include "platform/CString.h"

class CDocTempl;
class CPrintHandler;

// The window that shows one document; the shell's document view. It points
// to its document and, when it is destroyed, detaches itself from it
// (CDocTempl::DetachWindow).
class CDocView {
public:
    virtual ~CDocView() = default;
    // Brings the window's frame to the front.
    virtual void Activate() = 0;
    // Shows the content of the document.
    virtual void ShowDocument(CDocTempl& document) = 0;
    // Closes the window; the document it showed is being deleted.
    virtual void Close() = 0;
};

class CDocWindowHost {
public:
    virtual ~CDocWindowHost() = default;
    // Opens a new document window around the dialog with that id, titled
    // title, with its view bound to the document; the view, or null when
    // no window could be opened.
    virtual CDocView* OpenDocumentWindow(CDocTempl& document, int dialogId, const CString& title) = 0;
    // The main window's document tree selects the document.
    virtual void SelectInDocumentTree(CDocTempl& document) = 0;
    // Lays the job out and shows its pages in the modal preview dialog,
    // which takes the job over; nothing shows when it has no page.
    virtual void PreviewModal(std::unique_ptr<CPrintHandler> job) = 0;
};

// Installs the host (null: none) and returns the one it replaces; the caller
// keeps ownership.
CDocWindowHost* SetDocWindowHost(CDocWindowHost* host);
CDocWindowHost* GetDocWindowHost();
