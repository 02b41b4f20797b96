// Writing a job's recorded pages into a PDF file, for the user or as the
// attachment of a new mail.

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "foundation/env/Mail.h"
#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "gridprint/job/PdfWriter.h"
#include "gridprint/job/PrintHandler.h"
#include "gridprint/job/PrivateFolder.h"
#include "gridprint/print/PrintEngine.h"
#include "platform/CodePage.h"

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

bool IsFolder(const std::string& utf8) {
    std::error_code ignored;
    return !utf8.empty() && std::filesystem::is_directory(utf8, ignored);
}

bool CreateFolderWithParents(const CString& folder) {
    const std::string utf8 = codepage::Cp1252ToUtf8(folder.view());
    if (utf8.empty()) return false;
    std::error_code ignored;
    std::filesystem::create_directories(utf8, ignored);
    return IsFolder(utf8);
}

CString FolderForm(CString folder) {
    if (!folder.IsEmpty() && folder.Right(1) != "/") folder += '/';
    return folder;
}

// The user's documents folder: XDG_DOCUMENTS_DIR, else ~/Documents when it
// exists; empty when there is none.
CString UserDocumentsFolder() {
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && IsFolder(xdg))
        return FolderForm(codepage::Utf8ToCp1252(xdg));
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::string documents = std::string(home) + "/Documents";
        if (IsFolder(documents)) return FolderForm(codepage::Utf8ToCp1252(documents));
    }
    return CString();
}

CString CurrentFolder() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    return error ? CString() : FolderForm(codepage::Utf8ToCp1252(cwd.string()));
}

}  // namespace

CString CPrintHandler::ChoosePdfPath(bool email, CString* folder, bool noDialog, bool& cancelled) {
    cancelled = false;
    if (email) {
        // A private folder of its own for every mail: the mail program may
        // read the file long after the hand-over, so it stays until the
        // program ends.
        const CString mailFolder = MakeFolderKeptUntilExit(TempParentFolder("PDFTEMP"));
        return mailFolder.IsEmpty() ? CString() : mailFolder + LoadResString(kIdMailFileName);
    }
    CString start = folder ? *folder : CString();
    if (noDialog) return start;
    if (start.IsEmpty()) {
        start = PrintEngine().documentsFolder;
        if (start.IsEmpty() || !CreateFolderWithParents(start)) start = UserDocumentsFolder();
        if (start.IsEmpty()) start = CurrentFolder();
    }
    IPrintUi* ui = GetPrintUi();
    CString chosen;
    const CString filter = FormatString(LoadResString(kIdSaveFilter).c_str(), "*.pdf", "*.pdf");
    if (!ui || !ui->ShowSaveFileDialog(LoadResString(kIdSaveTitle), "*.pdf", filter, FolderForm(start), chosen) ||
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
