// COLECommand: an attached document on a page of a printout. A PDF file
// gives one page per page of the file, drawn by the print device as
// vectors; a picture (any kind Qt's image readers know) one page; any
// other file one page that says it could not be printed and names the
// file. Larger than the page's body: scaled down to fit; smaller: its own
// size at the body's top left. These are ordinary pages: preview,
// printer, PDF file and mail show them alike.
#pragma once

#include "printroad/print/PrintCommand.h"
#include "platform/CString.h"

class CLinePrint;
class COLEExCntrItem;

class COLECommand : public CPrintCommandEx {
public:
    enum class Kind { kPdfPage, kPicture, kFallback };

    // The text of the page of a document that cannot be printed.
    static constexpr const char* kFallbackText = "OLE-bilagan kunde inte skrivas ut.";

    // id: the attachment; path: the PDF file or picture drawn (a picture
    // Cairo cannot read is drawn from a PNG copy); page: the PDF page, from
    // 1; fileName: the attachment's file name, on a fallback page.
    COLECommand(int id, Kind kind, const CString& path, int page, const CString& fileName);

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;

    int GetId() const { return m_nID; }
    Kind GetKind() const { return m_kind; }
    const CString& GetPath() const { return m_strPath; }
    int GetPage() const { return m_nPage; }

private:
    int m_nID;
    Kind m_kind;
    CString m_strPath;
    int m_nPage;
    CString m_strFileName;
};

// Lays the attachment out into the printout from its kept file: the number
// of pages added (at least one).
int PrintAttachment(int id, const COLEExCntrItem& item, const CString& keptPath, CLinePrint& printout);
