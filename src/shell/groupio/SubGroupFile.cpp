/*
 * Turns the open group's table rows and annual-report details into tagged records and puts them
 * under the target name in one step. ExportSubGroupValues checks the program's state and settles
 * the path, WriteSubGroupFile owns the file and the rename, and the helpers before them write
 * header, period end, rows and details in that order. A failed record does not stop the ones after
 * it; the joined result decides whether the temporary file replaces the target or is deleted.
 */
#include "shell/groupio/SubGroupFile.h"

#include "shell/groupio/GroupIoServices.h"

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "taggedtext/SieFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "shell/app/SamtrakApp.h"
#include "shell/group/GroupFolderOps.h"
#include "shell/views/DlgView.h"
#include "uiframework/desktop/PApp.h"

namespace {

// The rows exported whatever their kind: the restricted reserve and the
// retained earnings are no plain value rows in every template.
bool IsExportedSpecialRow(const CString& id) {
    return id.CompareNoCase("EKBR3") == 0 || id.CompareNoCase("EKFR1") == 0;
}

// An amount of the file: '.' as decimal mark, no grouping, "0" for none.
CString SubGroupAmountText(const CNum& amount) {
    // An invalid amount and one that SieAmountText renders as nothing both come out as "0", so the
    // amount field is never blank.
    if (!amount.IsValid()) return "0";
    const CString text = SieAmountText(amount);
    return text.IsEmpty() ? CString("0") : text;
}

bool WriteSubGroupRows(CSieFile& file, const CSamtrakData& group) {
    const CKolumnHanterare& table = group.GetKolumnHanterare(false);
    bool ok = true;
    const int rows = table.GetRowCount();
    for (int row = 0; row < rows; ++row) {
        // The columns are indexed separately, so each is checked. A row lacking its type, id or
        // name is passed over, while a missing m_Samtrak cell only leaves the amount empty and the
        // row still goes out.
        if (!table.m_Info.IsValidIndex(row) || !table.m_RadId.IsValidIndex(row) || !table.m_Tablarad.IsValidIndex(row))
            continue;
        const CString id = table.m_RadId.GetAt(row).GetText();
        if (table.m_Info.GetAt(row).m_nTyp != kRadTypRad && !IsExportedSpecialRow(id)) continue;
        CNum0 amount;
        amount.SetStateQuiet(CNum::kEmpty);
        // The table holds the group's unit; the parent reads kronor.
        if (table.m_Samtrak.IsValidIndex(row)) amount = group.m_Enhet.FromEnhet(table.m_Samtrak.GetAt(row));
        const CString name = table.m_Tablarad.GetAt(row).GetText();
        const CString amountText = SubGroupAmountText(amount);
        // The write stands before "&& ok": turned round, the first failure would short-circuit the
        // expression and no later row would be written.
        ok = file.WriteRecord("RADID", id.c_str(), name.c_str(), amountText.c_str()) != 0 && ok;
    }
    return ok;
}

// The matrix row of a detail without a row id: the first whose text is the
// key (any case); empty when none.
CString MatrixRowForKey(const SubGroupDetails& details, const CString& key) {
    for (const auto& [id, text] : details.matrixRows)
        if (text.CompareNoCase(key) == 0) return id;
    return CString();
}

bool WriteSubGroupDetails(CSieFile& file, const CSamtrakData& group) {
    const auto& source = GroupIoServices().annualReportDetails;
    SubGroupDetails details;
    // Without a source of details, or when it returns false, neither ENHET nor UPPGÅR is written,
    // and that counts as success.
    if (!source || !source(details)) return true;
    bool ok = file.WriteRecord("ENHET", AmountUnitText(group, false).c_str()) != 0;
    for (const SubGroupDetail& detail : details.details) {
        const CString amount = SubGroupAmountText(detail.amount);
        const CString previous = SubGroupAmountText(detail.previousAmount);
        if (detail.key.IsEmpty()) continue;
        // The detail's own row id wins over the matrix lookup. A key that matches no matrix text
        // gives an empty field, and the record is still written.
        const CString rowId = detail.rowId.IsEmpty() ? MatrixRowForKey(details, detail.key) : detail.rowId;
        ok = file.WriteRecord("UPPGÅR", detail.key.c_str(), amount.c_str(), previous.c_str(), rowId.c_str(),
                              detail.text.c_str()) != 0 &&
             ok;
    }
    return ok;
}

// Writes the records into the open file and flushes it to the disk.
bool WriteSubGroupRecords(CSieFile& file, const CKHAppData& launch, const CSamtrakData& group) {
    bool ok = WriteSubGroupExportHeader(file, launch, group);
    ok = file.WriteRecord("OMFATTN", FormatTypeValue(group.m_PeriodSlut).c_str()) != 0 && ok;
    ok = WriteSubGroupRows(file, group) && ok;
    ok = WriteSubGroupDetails(file, group) && ok;
    // The flush runs only when no record failed, and before the caller's rename, so the target is
    // not replaced by data still waiting to reach the disk.
    return ok && !file.HasWriteError() && file.FlushToDisk();
}

}  // namespace

CString SubGroupExportFileName(const CKHAppData& launch, const CSamtrakData& group, bool standalone) {
    const CString& number = standalone ? launch.m_orgNo : launch.m_customerNo;
    return FormatString("XV %s %s", number.c_str(), FormatTypeValue(group.m_PeriodSlut).c_str());
}

bool WriteSubGroupFile(const CString& path, const CKHAppData& launch, const CSamtrakData& group) {
    CSieFile file(true);
    if (path.IsEmpty() || !file.OpenWriteBeside(path)) return false;
    // The temporary name is fetched while the file is open, because both the rename and the delete
    // need it after CloseFile.
    const CString temp = file.GetWritePath();
    const bool written = WriteSubGroupRecords(file, launch, group);
    file.CloseFile();
    if (!written || !filesys::Rename(temp, path, true)) {
        (void)filesys::DeleteFile(temp);  // a part of the file is of no use; the old file stays
        return false;
    }
    return true;
}

void ExportSubGroupValues(const CString& path) {
    CWaitCursorScope wait;
    auto* app = dynamic_cast<CSamtrakApp*>(GetAppSupport());
    const CSamtrakData* group = GetSamtrakData();
    if (!app || !group || !app->IsGroupOpen()) return;
    const CString folder = app->GetSieFolder(false);
    if (!QueryLeaveActiveWorksheet()) return;
    CString target = path;
    // A caller that passes a path skips the question altogether; only an interactive export gets
    // the proposed folder and name.
    if (target.IsEmpty()) {
        GroupFileQuestion question;
        question.title = "Export av värden från undersamtrak";
        question.filter = "SMK-filer (*.smk)|*.smk|Alla filer (*.*)|*.*||";
        question.defaultExtension = "*.smk";
        question.folder = folder;
        question.name = SubGroupExportFileName(app->m_khData, *group, app->IsStandalone());
        if (!AskGroupFile(question, target)) return;
    }
    const bool silent = ShellServices().silent;
    if (!WriteSubGroupFile(target, app->m_khData, *group)) {
        if (!silent) MessageWarning(FormatString("Kan ej skapa '%s'.", target.c_str()).c_str());
        return;
    }
    if (!silent) MessageInfo("Export av samtrakens värden klar.");
}
