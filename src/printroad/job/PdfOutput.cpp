// Writing a job's recorded pages into a PDF file, for the user or as the
// attachment of a new mail.

#include <vector>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Mail.h"
#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/files/PrivateFolder.h"
#include "foundation/format/StrUtil.h"
#include "printroad/job/PdfWriter.h"
#include "printroad/job/PrintHandler.h"

namespace {

constexpr unsigned kIdNoMailProgram = 607;  // "Det gick inte att starta något e-postprogram."
constexpr unsigned kIdPdfFailed = 763;      // "Fel, kan ej skapa PDF-fil."
constexpr unsigned kIdMailFileName = 769;   // "Utskrift.pdf"
constexpr unsigned kIdNothingToWrite = 770; // "Utskrift till PDF-fil misslyckades"
constexpr unsigned kIdSaveTitle = 774;      // "Utskrift till PDF-fil"
constexpr unsigned kIdSaveFilter = 775;     // "PDF-filer (%s)|%s|Alla filer (*.*)|*.*||"
constexpr unsigned kIdFileDone = 776;
constexpr unsigned kIdMailDone = 777;
constexpr unsigned kIdDoneButtons = 778;  // "Förhandsgranska;Stäng"

// The longest path the program writes a PDF file to; a longer one is
// refused, never cut (a cut path names another file).
constexpr int kMaxPdfPathLength = 254;

}  // namespace

CString ProposedPdfFileName(const CString& documentName) {
    CString name = documentName;
    // Line breaks and tabs of a title are blanks in a file name.
    for (int i = 0; i < name.GetLength(); ++i)
        if (static_cast<unsigned char>(name[i]) < ' ') name.SetAt(i, ' ');
    while (name.Find("  ") >= 0) name.Replace("  ", " ");
    name.Trim();
    if (name.IsEmpty()) return LoadResString(kIdMailFileName);
    return MakeValidFileName(name + ".pdf");
}

CString CPrintHandler::ChoosePdfPath(bool email, CString* folder, bool noDialog, bool& cancelled) {
    cancelled = false;
    if (email) {
        // A private folder of its own for every mail: the mail program may
        // read the file long after the hand-over, so it stays until the
        // program ends.
        const CString mailFolder = MakeFolderKeptUntilExit(GetTempDir("PDFTEMP"));
        return mailFolder.IsEmpty() ? CString() : mailFolder + LoadResString(kIdMailFileName);
    }
    CString start = folder ? *folder : CString();
    if (noDialog) return start;
    if (start.IsEmpty()) {
        if (const CAppSupport* app = GetAppSupport()) start = app->GetDocumentsFolder();
        if (start.IsEmpty() || !CreateFolderTree(start)) {
            if (!GetSpecialFolder(start, CSIDL_PERSONAL)) start = GetCurrentDir();
        }
    }
    AddBackslash(start);
    IPrintUi* ui = GetPrintUi();
    CString chosen;
    const CString filter = FormatString(LoadResString(kIdSaveFilter).c_str(), "*.pdf", "*.pdf");
    // The dialog starts in the folder with a name proposed for the file.
    const CString proposed = start + ProposedPdfFileName(m_documentName);
    if (!ui || !ui->ShowSaveFileDialog(LoadResString(kIdSaveTitle), "*.pdf", filter, proposed, chosen) ||
        chosen.IsEmpty()) {
        cancelled = true;
        return CString();
    }
    if (folder) {
        const int slash = chosen.ReverseFind('/');
        *folder = slash >= 0 ? chosen.Left(slash + 1) : CString();
    }
    return chosen;
}

bool CPrintHandler::SaveAsPdf(bool email, bool reportWhenDone, CString* folder, const CPrintRange* range,
                              bool noDialog) {
    const CPrintRange all;
    const CPrintRange& selection = range ? *range : all;
    std::vector<int> pages;
    for (int j = 0; j < m_pageStore.GetPageCount(); ++j)
        if (selection.Passes(j)) pages.push_back(j);
    if (pages.empty()) {
        MessageWarning(kIdNothingToWrite);
        return false;
    }

    bool cancelled = false;
    const CString path = ChoosePdfPath(email, folder, noDialog, cancelled);
    if (cancelled) return false;
    if (path.IsEmpty() || path.GetLength() > kMaxPdfPathLength) {
        MessageWarning(kIdPdfFailed);
        return false;
    }

    // Any failure ends the writer without a file and is reported; nothing
    // is mailed.
    try {
        CPdfWriter writer;
        writer.BeginDocument(path);
        for (const int j : pages) {
            const CPageRecording* recording = m_pageStore.GetPageRecord(j)->metafile.get();
            double width = CPdfWriter::kA4Width;
            double height = CPdfWriter::kA4Height;
            if (recording && recording->GetFrame().cx > 0 && recording->GetFrame().cy > 0) {
                width = CPdfWriter::FrameToPoints(recording->GetFrame().cx);
                height = CPdfWriter::FrameToPoints(recording->GetFrame().cy);
            }
            writer.WritePage(recording, width, height);
        }
        writer.EndDocument();
    } catch (const CPdfError&) {
        MessageWarning(kIdPdfFailed);
        return false;
    }

    bool result = true;
    if (email) {
        CMailRequest request;
        request.attachments.push_back(path);
        const int answer = SendMapiMail(request.Pack());
        if (answer == kMailNoProgram || answer == kMailFailed) {
            MessageWarning(kIdNoMailProgram);
            result = false;
        } else if (answer != kMailHandedOver) {
            result = false;  // the user cancelled the mail
        }
    }

    if (result && reportWhenDone) {
        IPrintUi* ui = GetPrintUi();
        const int answer =
            ui ? ui->AskQuestion(LoadResString(email ? kIdMailDone : kIdFileDone), LoadResString(kIdDoneButtons), 2, 1)
               : 0;
        if (answer == 1) return false;  // back to the preview
        if (answer == 2) return true;
    }
    return result;
}
