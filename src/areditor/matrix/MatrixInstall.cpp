/*
 * Connects the annual-report matrix to the hooks through which other parts of the program reach
 * it. InstallMatrix registers two long-lived static objects and two lambdas, and UninstallMatrix
 * takes them back. A refresh keeps one matrix through all its steps: imported values land in the
 * matrix's working copies, reach the companies and the group when the values are stored, and the
 * names of the changed fields then go to the report. The import therefore has to come before the
 * storing. The export questions about rows and headings, and the sub-group details, each build a
 * short-lived matrix and store nothing back.
 */
#include "areditor/matrix/MatrixInstall.h"

#include <algorithm>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/format/MatrixFields.h"
#include "areditor/matrix/MatrixData.h"
#include "import/arimport/ImportBokslutDlg.h"
#include "model/data/SamtrakData.h"
#include "model/services/GroupServices.h"

namespace {

class CMatrixRebuilds : public CArMatrix {
public:
    // The leading :: picks the free function; without it the call would find this member again and
    // recurse without end.
    void UpdateMatrixForGroup(CSamtrakData& group) override { ::UpdateMatrixForGroup(group); }
    void UpdateMatrixForCompanies(CSamtrakData& group) override { ::UpdateMatrixForCompanies(group); }
};

// A function-local static is built on first use and keeps one address, which UninstallMatrix
// compares to see whether the registered object is still this one.
CMatrixRebuilds& MatrixRebuildsInstance() {
    static CMatrixRebuilds instance;
    return instance;
}

CMatrixMallSource& MatrixMallSourceInstance() {
    // The function itself is handed over, not its result, so a group opened or closed later is
    // still seen.
    static CMatrixMallSource instance(&GetSamtrakData);
    return instance;
}

// The row ids of the matrix that hold values, each once, in row order.
std::vector<int> MatrixFirstValueRows(const CMatrixData& matrix) {
    // Rows with ids A, #SUM#, B, A give 0 and 2: the sum row holds no value, and the second A is
    // dropped, so an id's text comes from its first row.
    std::vector<int> rows;
    std::vector<CString> seen;
    for (int r = 0; r < matrix.GetLogicalRowCount(); ++r) {
        if (!matrix.IsValueRow(r)) continue;
        const CString id = matrix.GetRowId(r);
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        rows.push_back(r);
    }
    return rows;
}

CString MatrixTrimmedText(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    return trimmed;
}

}  // namespace

// The refresh -------------------------------------------------------------------------

CMatrixDataRefresh::CMatrixDataRefresh(CSamtrakData* group)
    : m_pGroup(group), m_pMatrix(std::make_unique<CMatrixData>(group)) {}

// Defined here because the header only declares CMatrixData, and the unique_ptr needs the complete
// type to delete it.
CMatrixDataRefresh::~CMatrixDataRefresh() = default;

void CMatrixDataRefresh::ImportCompanyDetails() {
    CImportBokslutDlg import(m_pMatrix->GetDictList(), *m_pMatrix);
    // The fields of every value an import brought are fields that changed.
    if (import.ImportMarkedArUppgifter()) m_pMatrix->AddImportedFields();
}

// The order matters: the amounts are first translated from the foreign amounts at the current
// rates, the sums then write the group and subsidiary columns from them, and only then is
// everything copied out. Summed earlier, the stored columns would still hold the totals of the old
// rates.
void CMatrixDataRefresh::BuildAndStoreCompanyValues() {
    m_pMatrix->PrepareRateTypes(false);
    m_pMatrix->RecalcSums();
    m_pMatrix->StoreCompanyValues();
}

void CMatrixDataRefresh::UpdateDocument() {
    if (CReportCtrl* report = m_pGroup ? m_pGroup->GetReportCtrl() : nullptr;
        report && !m_pMatrix->GetChangedFields().empty())
        report->UpdateChangedFields(m_pMatrix->GetChangedFields());
    // Emptied even when there is no report to tell, so that a later call does not announce the
    // same fields again.
    m_pMatrix->ClearChangedFields();
}

void CMatrixDataRefresh::Finish() {
    // The rows come from the report, complete since construction: nothing
    // is left to finish.
}

// The template-basis export -----------------------------------------------------------

std::vector<MallMatrixRubrik> CMatrixMallSource::GetMatrixRubriker() const {
    std::vector<MallMatrixRubrik> rows;
    const CMatrixData matrix(Group());
    for (const CRubrik& entry : matrix.GetRubriker()) {
        MallMatrixRubrik row;
        row.name = entry.m_strTitle;
        row.pos = entry.m_nFirstRow;
        row.level = entry.m_nLevel;
        // The entry for the whole matrix has no heading; its docId stays unset, and this flag
        // tells the two cases apart.
        row.hasHeading = entry.m_pRub != nullptr;
        if (entry.m_pRub) row.docId = entry.m_pRub->m_strDocId;
        rows.push_back(row);
    }
    return rows;
}

std::vector<MallMatrixRad> CMatrixMallSource::GetMatrixRader() const {
    std::vector<MallMatrixRad> rows;
    const CMatrixData matrix(Group());
    for (int r : MatrixFirstValueRows(matrix)) {
        MallMatrixRad row;
        row.text = matrix.GetRowText(r);
        row.id = matrix.GetRowId(r);
        rows.push_back(row);
    }
    return rows;
}

CString CMatrixMallSource::GetValutaTyp(const CString& id) const {
    // As the matrix's own column shows it: GK until a rate type is stored,
    // nothing for "Tomt". Asked once per row: only the group's stored
    // dictionary is read, not the whole matrix built.
    const CSamtrakData* group = Group();
    // The argument false asks for the group column's dictionary; true would give the
    // subsidiaries'.
    const CMatrixIDDictionary* stored = group ? AsMatrixIDDictionary(group->GetMatrixIDDictionary(false)) : nullptr;
    const CArRefPost* entry = stored ? stored->Lookup(id) : nullptr;
    if (!entry) return "GK";
    return id.IsEmpty() ? CString() : CMatrixData::RateTypeText(entry->m_nKursTyp, CString());
}

bool CMatrixMallSource::GetDataRefKey(const CString& piece, CString& key) const {
    // The export takes the key as the token gives it, the closing "#"
    // included, and drops that last character for the row id.
    CString id;
    // Emptied first, so a caller that reuses its string finds no old key after a false answer.
    key.Empty();
    if (!GetMatrixFieldId(piece, id)) return false;
    key = id + "#";
    return true;
}

bool CMatrixMallSource::GetDocumentRubriker(std::vector<MallDocRubrik>& headings) const {
    const CSamtrakData* group = Group();
    // The cast gives null both for a missing controller and for one of another kind, so a single
    // test covers both.
    const auto* ctrl = group ? dynamic_cast<const CArReportCtrl*>(group->GetReportCtrl()) : nullptr;
    return ctrl && ctrl->GetDocumentRubriker(headings);
}

// The sub-group file ------------------------------------------------------------------

bool CollectMatrixSubGroupDetails(CSamtrakData* group, SubGroupDetails& details) {
    const CReportCtrl* report = group ? group->GetReportCtrl() : nullptr;
    if (!report || !report->HasDocument()) return false;
    CMatrixData matrix(group);
    // Fills the matrix's own copy of the group column for both years, which the lookups below
    // read. Rates are not applied here: the companies' amounts are summed as they stand.
    matrix.RecalcSums();
    for (int r = 0; r < matrix.GetLogicalRowCount(); ++r) {
        CString id;
        CString text;
        matrix.GetRowIdAndText(r, id, text);
        details.matrixRows.emplace_back(id, text);
    }
    for (int r : MatrixFirstValueRows(matrix)) {
        const CString id = matrix.GetRowId(r);
        const CArRefPost* entry = matrix.GetGroupDict().Lookup(id);
        // An id with neither a group entry nor a company value gets no entry from the summing, and
        // so no detail, though its row is already listed above.
        if (!entry) continue;
        SubGroupDetail detail;
        detail.key = id;
        detail.rowId = id;
        detail.text = MatrixTrimmedText(matrix.GetRowText(r));
        (void)detail.amount.Parse(entry->m_strBelopp, CNum::kCharProcess, CNum::kCharProcess);
        (void)detail.previousAmount.Parse(entry->m_strFgBelopp, CNum::kCharProcess, CNum::kCharProcess);
        details.details.push_back(detail);
    }
    // The rows may have been added to the result even when the answer is false; only the details
    // decide.
    return !details.details.empty();
}

// Registration ------------------------------------------------------------------------

void InstallMatrix() {
    (void)SetArMatrix(&MatrixRebuildsInstance());
    // The hooks are the matrix's edges: each hands the open group over.
    AnnualReportHooks().makeDataRefresh = []() -> std::unique_ptr<CArDataRefresh> {
        return std::make_unique<CMatrixDataRefresh>(GetSamtrakData());
    };
    GroupIoServices().annualReportDetails = [](SubGroupDetails& details) {
        return CollectMatrixSubGroupDetails(GetSamtrakData(), details);
    };
    (void)SetMallUnderlagSource(&MatrixMallSourceInstance());
}

void UninstallMatrix() {
    // Taken back only while it is still the matrix's own object, so a replacement registered since
    // then stays. The two lambdas below are cleared without such a test.
    if (&GetArMatrix() == &MatrixRebuildsInstance()) (void)SetArMatrix(nullptr);
    AnnualReportHooks().makeDataRefresh = nullptr;
    GroupIoServices().annualReportDetails = nullptr;
    if (GetMallUnderlagSource() == &MatrixMallSourceInstance()) (void)SetMallUnderlagSource(nullptr);
}
