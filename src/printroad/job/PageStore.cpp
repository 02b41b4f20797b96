/*
 * Keeps the recorded pages of a job and sends them to a printer's queue. AddPage and DeletePages
 * fill and empty the store, and each raises the change count. Print settles on a printer, has
 * PlanPrint turn the pages into documents, then handles one document at a time: WriteDocument
 * makes its PDF in a temporary folder, the queue takes it, and the file is removed. The plan
 * refers to pages by index, so the stored pages must not change between planning and writing.
 */
#include "printroad/job/PageStore.h"

#include <cstdio>

#include "foundation/env/AppSupport.h"
#include "foundation/env/IniFile.h"
#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "printroad/job/PdfWriter.h"
#include "printroad/job/PrintPlan.h"
#include "printroad/job/PrinterSystem.h"
#include "printroad/print/PrintEngine.h"
#include "platform/CodePage.h"

namespace {

constexpr unsigned kIdNoPrinter = 771;      // "Hittar ej uppgifter om aktuell skrivare."
constexpr unsigned kIdDriverFailure = 779;  // "Utskriften avbröts pga fel i skrivardrivrutinen"

// Writes one planned document as a PDF file; throws CPdfError.
void WriteDocument(const CPlannedDocument& document, const std::vector<CMetaPage>& pages, const CString& path) {
    // If a write throws, the writer's destructor abandons the document, so no partial PDF stays in
    // the folder.
    CPdfWriter writer;
    writer.BeginDocument(path);
    const double width = CPdfWriter::FrameToPoints(document.target.cx);
    const double height = CPdfWriter::FrameToPoints(document.target.cy);
    for (const CPlannedPage& planned : document.pages) {
        // A negative index is the plan's mark for a blank page. It must be tested before the cast
        // to size_t, which would turn it into a huge index.
        if (planned.pageIndex < 0) {
            writer.WriteBlankPage(width, height);
            continue;
        }
        const CPageRecording* recording = pages[static_cast<size_t>(planned.pageIndex)].metafile.get();
        if (!recording) {
            writer.WriteBlankPage(width, height);
            continue;
        }
        // The page's frame is stretched into the play size, as a metafile
        // is played into a rectangle.
        const CSize frame = recording->GetFrame();
        // Example: a frame 21000 wide with a play width of 10500 gives 0.5, so the page is drawn
        // at half size. An empty frame gives 1.0 instead of a division by zero.
        const double scaleX = frame.cx > 0 ? static_cast<double>(planned.playSize.cx) / frame.cx : 1.0;
        const double scaleY = frame.cy > 0 ? static_cast<double>(planned.playSize.cy) / frame.cy : 1.0;
        writer.WritePage(recording, width, height, scaleX, scaleY);
    }
    writer.EndDocument();
}

}  // namespace

bool CPrintRange::Passes(int index) const {
    if (index < first || index > last) return false;
    // Indices start at 0 but page numbers at 1: index 2 is page 3 and passes only with odd pages
    // on.
    return (index + 1) % 2 == 1 ? oddPages != 0 : evenPages != 0;
}

CMetaHandleStorage::CMetaHandleStorage() = default;

CMetaHandleStorage::~CMetaHandleStorage() { DeletePages(); }

void CMetaHandleStorage::DeletePages() {
    m_pages.clear();
    // Raised even when the store was already empty, so a changed count does not prove that pages
    // were lost.
    ++m_changeCount;
}

void CMetaHandleStorage::AddPage(std::unique_ptr<CPageRecording> recording, bool newSheet, int duplex,
                                 int orientation, int scaleX, int scaleY, PrinterNamesHandle names,
                                 PrinterModeHandle mode) {
    m_pages.emplace_back(std::move(recording), newSheet, duplex, orientation, scaleX, scaleY, std::move(names),
                         std::move(mode));
    ++m_changeCount;
}

CMetaPage* CMetaHandleStorage::GetPageRecord(int index) {
    if (index < 0 || index >= GetPageCount()) return nullptr;
    return &m_pages[static_cast<size_t>(index)];
}

int CMetaHandleStorage::Print(bool showPrintDialog, const CPrintRange* range, bool* cancelled) {
    if (cancelled) *cancelled = false;
    const CString documentName = GetAppTitle();
    const bool onePagePerDocument =
        IniGetInt(GetAppSettingsSection().c_str(), "ONEPAGEPERDOC", 0, GetAppSettingsFileName().c_str()) != 0;
    if (m_pages.empty()) return 0;

    CPrinterSystem& printers = GetPrinterSystem();
    PrinterNamesHandle names;
    PrinterModeHandle mode;
    // Both handles are needed, since they are dereferenced for the dialog's copies below.
    if (!printers.GetDefaultPrinter(names, mode) || !names || !mode) {
        MessageWarning(kIdNoPrinter);
        return 0;
    }

    if (showPrintDialog) {
        // Without a registered user interface the dialog is skipped and the default printer is
        // used.
        if (IPrintUi* ui = GetPrintUi()) {
            // The dialog works on copies: the application's setup stays.
            PrintDialogData dialog;
            dialog.names = std::make_shared<const CPrinterNames>(*names);
            dialog.mode = std::make_shared<const CPrinterMode>(*mode);
            if (!ui->ShowPrintDialog(dialog)) {
                if (cancelled) *cancelled = true;
                return 0;
            }
            if (!dialog.names || !dialog.mode) return 0;
            names = dialog.names;
            mode = dialog.mode;
        }
    }

    CPrintPlanSettings settings;
    if (range) settings.range = *range;
    settings.onePagePerDocument = onePagePerDocument;
    // Set by CPrintHandler::Layout, so printing follows the orientation rule chosen when the pages
    // were last laid out.
    settings.keepDeviceOrientation = PrintEngine().keepDeviceOrientation;
    settings.printPercentage = PrintEngine().printPercentage;
    settings.names = names;
    settings.mode = mode;
    const std::vector<CPlannedDocument> plan = PlanPrint(m_pages, settings);
    if (plan.empty()) return 0;

    // The documents are written into a private folder of their own; the
    // queue has read each one when it answers.
    CTmpDirectory folder;
    if (folder.Create("Utskrift").IsEmpty()) return 0;
    int sent = 0;
    for (size_t i = 0; i < plan.size(); ++i) {
        const CPlannedDocument& document = plan[i];
        char name[48];
        std::snprintf(name, sizeof name, "document-%zu.pdf", i + 1);
        const CString path = folder.GetPath() + name;
        try {
            WriteDocument(document, m_pages, path);
        } catch (const CPdfError&) {
            MessageWarning(kIdDriverFailure);
            // Documents already taken by the queue are not called back; their pages stay in the
            // returned count.
            break;
        }
        CPrintSubmission submission;
        submission.names = document.names;
        submission.mode = document.mode;
        submission.title = documentName;
        submission.pdfPath = path;
        submission.pageCount = static_cast<int>(document.pages.size());
        // A queue that does not take a document stops the printing; the
        // caller reports what was sent.
        if (!printers.Submit(submission)) break;
        // Counts the planned pages, blank ones included: documents of 3 and 2 pages give 5, or 3
        // if the second is refused.
        sent += submission.pageCount;
        // The path is cp1252 while the file was created under its UTF-8 form, so it is converted
        // before removal.
        std::remove(codepage::Cp1252ToUtf8(path.view()).c_str());
    }
    return sent;
}
