// The one owner of a group's annual report: the template document (every
// standard document the user may choose from), the data document (the
// group's own report), and the companions bound to the data document: the
// note numbering, the field manager and the comparison with the template.
// The year-end data object holds it as its CReportCtrl and tells it its
// group (SetGroup). Both documents belong to the controller's report
// (CReportOwner): their changes are recorded here, and they are read with
// the rules of the controller's group. The code that works on the report
// is handed its context (GetContext), which carries the group; only the
// edges - the install's hooks, the commands and the windows - reach the
// open group's controller with GetArReportCtrl().
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "annualreport/controller/ArFiles.h"
#include "annualreport/controller/RepDiffDoc.h"
#include "annualreport/document/DocIds.h"
#include "annualreport/fields/ArFieldMan.h"
#include "annualreport/notes/RepNotMan.h"
#include "annualreport/values/ReportContext.h"
#include "annualreport/document/RepVisitor.h"
#include "annualreport/document/ReportDoc.h"
#include "model/services/ReportCtrl.h"

class CSamtrakData;
struct MallDocRubrik;

class CArReportCtrl : public CReportCtrl, public CRepDataDocSource {
public:
    // The report of the group (null: of no group until SetGroup).
    explicit CArReportCtrl(CSamtrakData* group = nullptr);
    ~CArReportCtrl() override;

    // The group whose report this is: a group that is no CSamtrakData (or
    // none) leaves the report without a group.
    void SetGroup(CBaseBokfData* group) override;
    CSamtrakData* GetSamtrakGroup() const { return m_owner.group; }
    // What the report's documents record their changes into.
    CReportOwner& GetOwner() { return m_owner; }

    // The documents ------------------------------------------------------------------
    CReportDoc* GetTemplateDoc() const { return m_pTemplateDoc.get(); }
    CReportDoc* GetDataDoc() const override { return m_pDataDoc.get(); }
    bool HasNoData() const { return !m_pDataDoc; }
    bool HasDocument() const override { return m_pDataDoc != nullptr; }
    // Whether a data document exists and reports itself modified.
    bool IsDataModified() const;
    // Deletes the data document.
    void DiscardData();
    void DropDocument() override { DiscardData(); }
    // The headings the data document lists directly, for the template-basis
    // export (MallDocHeadings.h); false without a data document.
    bool GetDocumentRubriker(std::vector<MallDocRubrik>& headings) const;

    // A document built from a template file becomes the template; one with
    // the data mark is refused (false) and deleted. The old template goes
    // only when the new one is kept.
    bool AdoptTemplate(std::unique_ptr<CReportDoc> built);
    // A document built from a data file becomes the data document: marked as
    // data throughout, named "DataOut" and tracked; a template-kind document
    // is refused (false) and deleted, the current data document kept. The
    // data-modified flag stays as it was.
    bool AdoptData(std::unique_ptr<CReportDoc> built);

    // Asks before it replaces an existing data document ("Ja" goes on); the
    // new one is an empty copy of the template, named "DataOut" and marked as
    // data. Nothing without a template.
    void NewDataFromTemplate();
    // Makes sure a data document exists, brings it up to date with the
    // template, tracks it, records a change and renumbers its notes. Nothing
    // without a template.
    void AttachDocument() override;

    // Files ----------------------------------------------------------------------------
    // The load at group open and at group creation (fileVersion -1): the
    // template "ardok.mal" (its result not looked at), then the group's
    // "ArDok.bin" when it exists, converted as a document of a group file
    // of that version needs, compared and attached; modified only when a
    // conversion changed it. "ArDok.bin" is read only as the file at that
    // name: a symbolic link there (another user's file, or none) or a
    // folder is a file that cannot be read.
    // False when that file exists and cannot be read; nothing writes it
    // then until it is read or dropped, or nothing has the name any longer.
    bool Load(int fileVersion) override;
    // Moves every table's figures of the data document one year back and
    // clears every heading's status (conversion/RepConversions.h); the
    // changes are recorded, so the next Save writes them.
    void ConvertToNewYear() override;
    // Writes "ArDok.bin" when the data document is modified; true when
    // nothing had to be written or the write succeeded, false on a failed
    // write or when entered while another save runs. While "ArDok.bin"
    // could not be read nothing is written: the user is told, the document
    // stays modified, and the result is false.
    bool Save() override;
    // Parses a template file; it replaces the template only when read whole
    // and of the template kind.
    bool LoadTemplate(const CString& path);
    // Asks before it replaces a data document; the document read replaces
    // it only when the whole file was read and is of the data kind.
    bool LoadData(const CString& path);
    bool LoadTemplateAndNewData();
    // "ArDok.def" of the template folder as the data document, when there
    // is one. Always true.
    bool LoadDefaultData();
    // Written with the data-file writer; the data-modified flag cleared
    // after the data document's write.
    bool SaveDataTo(const CString& path);
    bool SaveTemplateTo(const CString& path);
    // The export variant (note definitions as reference texts).
    bool ExportData(const CString& path) override;
    // The data document in RTF (rtfexport/ArRtfExport.h).
    bool WriteRtf(const CString& path, const CString& groupName, const CString& orgNo) override;
    // A data file exported from another group, read with its note
    // definitions as reference texts; refused (with the reason shown) for a
    // K2 template, a K3 template in a group of other rules or a non-K3 one
    // in a K3 group, a file that does not parse or a template file. The
    // current document goes only when the import is taken. 1 when taken.
    int ImportTemplate(const CString& path, int& k2Template, int& k3Template);
    bool ImportTemplate(const CString& path) override;

    // Companions ---------------------------------------------------------------------
    // The report as the values, checks, conversions and printing are handed
    // it: the data document (may be null), the field manager, the note
    // numbering and the group; the user fields come from the document while
    // there is a template.
    CArReportContext GetContext();
    // Bound to the data document and renumbered.
    CRepNotMan& GetNotMan();
    // Both documents handed to the comparison, compared afresh.
    void GetDiff() override;
    // The comparison as it stands (GetDiff refreshes it).
    CRepDiffDoc& GetDiffDoc() { return *m_pDiff; }
    // The group fields re-read, the user fields collected from the data
    // document (or the group's company details when it stores none).
    CArFieldMan& RefreshFields();
    CArFieldMan& GetFieldMan() { return m_FieldMan; }
    // The data document's field table made anew from the user fields.
    void FillFieldGrid();
    void Accept(CRepVisitorBase& visitor) { visitor.VisitCtrl(*this); }

    // Company details or period keywords of these names changed: the
    // headings marked done that show them go back to "Ändrad"
    // (CRepVisitorCheckField), and the listener is told. Nothing without a
    // document or names.
    void UpdateChangedFields(const std::vector<CString>& fieldNames) override;

    // Document ids -------------------------------------------------------------------
    // The highest number of an own-document id ("E12") on any heading of the
    // data document; 0 when none.
    int GetMaxDocId() const;
    // A heading without a document id gets the next own-document id.
    void AssignNewDocId(CReportRub& rub) const;

private:
    bool WriteDocument(CReportDoc& doc, const CString& path, ArFileRole role, int writerFlags);
    // The document belongs to this report from now on.
    void Adopt(CReportDoc& doc) { doc.Bind(&m_owner); }
    // LoadData, following a link at the name or not.
    bool LoadDataFile(const CString& path, ArLinks links);

    CReportOwner m_owner;
    std::unique_ptr<CReportDoc> m_pTemplateDoc;
    std::unique_ptr<CReportDoc> m_pDataDoc;
    std::unique_ptr<CRepDiffDoc> m_pDiff;
    std::unique_ptr<CRepNotMan> m_pNotMan;
    CArFieldMan m_FieldMan;
    // "ArDok.bin" exists but could not be read.
    bool m_bDataFileUnread = false;
    // A Save runs: a Save entered meanwhile (from a message box's event
    // loop, the auto-save timer) does nothing.
    bool m_bSaveBusy = false;
};

// What is told after a controller checked its report for changed fields
// (the names checked): the editor repaints its open window. Installs the
// listener (empty: none) and returns the one it replaces.
using ArFieldCheckListener = std::function<void(const std::vector<CString>& fieldNames)>;
ArFieldCheckListener SetArFieldCheckListener(ArFieldCheckListener listener);

// The open group's controller; null without an open group or before the
// annual-report library installed its factory. For the edges only: the
// install's hooks, the commands and the windows.
CArReportCtrl* GetArReportCtrl();
// The open group's report context; an empty one (no document) without a
// controller.
CArReportContext OpenArReportContext();

// Names the document "DataOut" and records a change on it.
void NameDataOut(CReportDoc& doc);

// The report's check of the changed fields (UpdateChangedFields) under the
// wait cursor, the names emptied afterwards; nothing is checked without a
// report.
void UpdateReportFields(CReportCtrl* report, std::vector<CString>& fieldNames);

