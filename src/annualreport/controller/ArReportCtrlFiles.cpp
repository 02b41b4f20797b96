// The controller's files: the template and data documents read with the
// report language's parser and builder, the data document written with the
// data-file writer and the saver through a private file beside the target.
#include "annualreport/controller/ArReportCtrl.h"

#include "annualreport/controller/ArFiles.h"
#include "annualreport/conversion/RepConversions.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/language/RepByteStream.h"
#include "annualreport/language/RepLex.h"
#include "annualreport/language/RepVisitorData.h"
#include "annualreport/language/ReportBuilder.h"
#include "annualreport/language/ReportSaver.h"
#include "annualreport/rtfexport/ArRtfExport.h"
#include "foundation/env/Message.h"
#include "model/services/ShellServices.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/ScopedValue.h"
#include "platform/WinError.h"

namespace {

// What one read of a report file gave.
struct ArParsedFile {
    // Whether the file could be opened and read to its end.
    bool read = false;
    // Whether the parse reached a legal end.
    bool parsed = false;
    bool k2Marker = false;
    bool k3Marker = false;
    std::unique_ptr<CReportDoc> doc;
};

// Reads the file into a new document of the report, with the rules of the
// report's group; the file's errors and the parse errors have been shown
// when it fails.
ArParsedFile ParseArFile(CReportOwner& report, const CString& path, ArFileRole role, int builderFlags,
                         ArLinks links = ArLinks::kFollow) {
    ArParsedFile out;
    CFile file;
    if (!OpenArFileForRead(file, path, role, links)) return out;
    CReportBuilder builder(&report);
    builder.Reset(builderFlags);
    CRepLex lex(builder, IsK3ReportGroup(&report));
    CRepFileSource source(file);
    try {
        out.parsed = lex.Parse(source) == 1;
        out.read = true;
    } catch (const CFileException& e) {
        ShowArFileError(role, e.m_cause);
    }
    out.k2Marker = builder.HasK2Marker();
    out.k3Marker = builder.HasK3Marker();
    out.doc = builder.TakeDocument();
    if (!out.read) out.parsed = false;
    return out;
}

// A file of the program's template folder, links followed.
bool ArFileExists(const CString& path) {
    return filesys::GetEntryKind(path) == filesys::EntryKind::kDocument;
}

// Told at every save while the group's report file could not be read.
constexpr const char* kArUnreadFileNotSaved =
    "Årsredovisningen har inte sparats: filen ArDok.bin i samtrakbokslutet kunde inte läsas in när "
    "samtrakbokslutet öppnades, och den skrivs inte över. Dina ändringar finns kvar så länge "
    "samtrakbokslutet är öppet. Flytta eller ta bort filen ArDok.bin, så sparas årsredovisningen nästa gång.";

void ShowImportRefusal(const char* text) { (void)PWarningBox(text, "OK", 1, -1, 0); }

}  // namespace

// Reading --------------------------------------------------------------------------------

bool CArReportCtrl::LoadTemplate(const CString& path) {
    ArParsedFile file = ParseArFile(m_owner, path, ArFileRole::kTemplateRead, 0);
    return file.parsed && AdoptTemplate(std::move(file.doc));
}

bool CArReportCtrl::LoadData(const CString& path) { return LoadDataFile(path, ArLinks::kFollow); }

bool CArReportCtrl::LoadDataFile(const CString& path, ArLinks links) {
    // "&Nej" is the default: the edited report is not thrown away by an Enter.
    if (m_pDataDoc && PQuestionBox("Det finns ett editerat dokument. Vill du fortsätta och förlora ändringar?",
                                   "&Ja;&Nej", 2, 2, 0) != 1)
        return false;
    // The document read replaces the current one only when the whole file
    // was read: a failed read keeps what the user has.
    ArParsedFile file = ParseArFile(m_owner, path, ArFileRole::kDataRead, 0, links);
    return file.parsed && AdoptData(std::move(file.doc));
}

bool CArReportCtrl::Load(int fileVersion) {
    (void)LoadTemplate(GetTemplateFilePath("ardok.mal"));
    const CString dataPath = GetGroupBinFilePath("ArDok.bin");
    // Anything under the name counts: a link or a folder there is a file
    // that cannot be read, not a missing one.
    if (!ArFileEntryExists(dataPath)) return true;
    if (!LoadDataFile(dataPath, ArLinks::kRefuse)) {
        // Nothing may write over a file the user's report is in but could
        // not be read: it stays until it is read or dropped.
        m_bDataFileUnread = true;
        return false;
    }
    m_bDataFileUnread = false;
    // The document is tracked once read: what a conversion changes is
    // recorded, and the next Save writes the converted document.
    m_pDataDoc->ClearDocModified();
    ConvertArDocumentByVersion(*m_pDataDoc, fileVersion);
    const bool converted = IsDataModified();
    GetDiff();
    AttachDocument();
    m_pDataDoc->ClearDocModified();
    if (converted) m_pDataDoc->SetModified();
    return true;
}

bool CArReportCtrl::LoadTemplateAndNewData() {
    if (!LoadTemplate(GetTemplateFilePath("ardok.mal"))) return false;
    NewDataFromTemplate();
    m_owner.modified.dataModified = 0;
    return m_pDataDoc != nullptr;
}

bool CArReportCtrl::LoadDefaultData() {
    const CString path = GetTemplateFilePath("ArDok.def");
    if (!ArFileExists(path)) return true;
    if (LoadData(path)) AttachDocument();
    m_owner.modified.dataModified = 0;
    return true;
}

int CArReportCtrl::ImportTemplate(const CString& path, int& k2Template, int& k3Template) {
    k2Template = 0;
    k3Template = 0;
    ArParsedFile file = ParseArFile(m_owner, path, ArFileRole::kImportRead, CReportBuilder::kTemplateSideNotes);
    // A file that could not be read has told why; the checks below would
    // only add a wrong reason.
    if (!file.read) return 0;
    k2Template = file.k2Marker ? 1 : 0;
    k3Template = file.k3Marker ? 1 : 0;
    const char* refusal = nullptr;
    if (k2Template)
        refusal = "Mallen du försöker importera är anpassad för K2-bokslut och kan inte importeras i detta bokslut.";
    else if (!IsK3ReportGroup(&m_owner) && k3Template)
        refusal = "Mallen du försöker importera är anpassad för K3-bokslut och kan inte importeras i detta bokslut.";
    else if (IsK3ReportGroup(&m_owner) && !k3Template)
        refusal = "Mallen du försöker importera är inte anpassad för K3-bokslut och kan inte importeras i detta "
                  "bokslut.";
    else if (!file.parsed)
        refusal = "Fel i mallfilen. Importen avbryts.";
    else if (!file.doc || !file.doc->HasDataMark())
        refusal = "Filen som lästes var av fel typ. Importen avbryts.";
    if (refusal) {
        ShowImportRefusal(refusal);
        return 0;
    }
    // Only now does the current document go.
    AdoptData(std::move(file.doc));
    m_bDataFileUnread = false;
    GetNotMan();
    return 1;
}

bool CArReportCtrl::ImportTemplate(const CString& path) {
    int k2 = 0;
    int k3 = 0;
    return ImportTemplate(path, k2, k3) == 1;
}

// Writing --------------------------------------------------------------------------------

bool CArReportCtrl::WriteDocument(CReportDoc& doc, const CString& path, ArFileRole role, int writerFlags) {
    return WriteArFileBeside(path, role, [&](CFile& file) {
        CRepFileSink sink(file);
        CReportSaver saver(sink);
        CRepVisitorData writer(&saver, writerFlags);
        writer.VisitDoc(doc);
        sink.Flush();
    });
}

bool CArReportCtrl::SaveDataTo(const CString& path) {
    if (!m_pDataDoc || !WriteDocument(*m_pDataDoc, path, ArFileRole::kDataWrite, CRepVisitorData::kDataSideNotes))
        return false;
    m_pDataDoc->ClearDocModified();
    return true;
}

bool CArReportCtrl::SaveTemplateTo(const CString& path) {
    return m_pTemplateDoc &&
           WriteDocument(*m_pTemplateDoc, path, ArFileRole::kDataWrite, CRepVisitorData::kDataSideNotes);
}

bool CArReportCtrl::ExportData(const CString& path) {
    if (!m_pDataDoc ||
        !WriteDocument(*m_pDataDoc, path, ArFileRole::kExportWrite, CRepVisitorData::kTemplateSideNotes))
        return false;
    m_pDataDoc->ClearDocModified();
    return true;
}

bool CArReportCtrl::Save() {
    if (m_bSaveBusy) return false;
    if (!IsDataModified()) return true;
    // Held through the write and the message: a message box runs an event
    // loop in which the auto-save timer may fire again.
    const ScopedValue busy(m_bSaveBusy, true);
    const CString path = GetGroupBinFilePath("ArDok.bin");
    // The file that could not be read is kept until it is read or dropped;
    // once nothing has its name any longer there is nothing left to keep.
    if (m_bDataFileUnread && !ArFileEntryExists(path) && winerr::GetLast() == winerr::kFileNotFound)
        m_bDataFileUnread = false;
    if (m_bDataFileUnread) {
        // Nothing was written: the save says so, and what the user made stays
        // in the document (still modified) for a later save.
        (void)PWarningBox(kArUnreadFileNotSaved, "OK", 1, -1, 0);
        return false;
    }
    return SaveDataTo(path);
}

bool CArReportCtrl::WriteRtf(const CString& path, const CString& groupName, const CString& orgNo) {
    return WriteAnnualReportRtf(GetContext(), path, groupName, orgNo);
}

void CArReportCtrl::ConvertToNewYear() {
    if (!m_pDataDoc) return;
    CRepVisitorConvertYear2 visitor(GetContext());
    visitor.VisitDoc(*m_pDataDoc);
}
