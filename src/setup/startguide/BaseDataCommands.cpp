/*
 * Runs the base-data dialogs of an open group and writes their answers back to it. For the group's
 * own data, the group is copied into a set of text fields, the dialog edits the copy, and after OK
 * the name is handled by a folder rename while the rest is stored field by field. The annual
 * report's data follow the same pattern with a choice record and a copy of the launch settings.
 * Cancel leaves before the edited values are stored. After storing, the group is marked modified
 * and the host is asked to redraw, so the commands need both an open group and an installed
 * dialog.
 */
#include "setup/startguide/BaseDataCommands.h"

#include <string>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "model/data/SamtrakData.h"
#include "model/dialogs/GroupDetailsRules.h"
#include "model/services/KHAppData.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/StartGuideRules.h"

namespace {

// An unset date becomes an empty text.
CString BaseDataDateText(const CPDate& date) { return date.IsSet() ? date.CPDate::Format(2, '-') : CString(); }

void SetBaseDataDate(CPDate& date, const CString& text) { date.SetText(text); }

// The period end of a fiscal year for the kind: the year's end for an annual
// closing, else the end of the month count from its start (bounded by the
// end).
CString PeriodEndFor(const CString& start, const CString& end, bool annual, const CString& months) {
    // For a year from 1 January to 31 December, "6" gives 30 June, while an annual closing gives
    // 31 December whatever the months say. Text that does not begin with a number counts as 0
    // months.
    if (annual) return end;
    return GetPeriodEndText(start, end, false, std::atoi(months.c_str()));
}

constexpr const char* kNameTaken = "Namnet som du angav är redan upptaget.";

constexpr const char* kRenameFailed =
    "Kan inte döpa om katalog till angivet namn. Namnet måste vara ett tillåtet katalognamn.";

}  // namespace

// State 0 and any value outside 1 to 3 read as "kr".
CString UnitLookOfState(int state) {
    switch (state) {
        case 1: return "kkr";
        case 2: return "Mkr";
        case 3: return "SEK";
        default: return "kr";
    }
}

// The index in the list is the state, so its order must match UnitLookOfState: state 1 gives
// "kkr", which is found at index 1 again because case is ignored. An unknown look keeps the state
// passed in.
int UnitStateOfLook(const CString& look, int state) {
    static const char* const kLooks[] = {"KR", "KKR", "MKR", "SEK"};
    for (int i = 0; i < 4; ++i)
        if (look.CompareNoCase(kLooks[i]) == 0) return i;
    return state;
}

SamtrakUppgFields BaseDataFieldsOfGroup(const CSamtrakData& group) {
    SamtrakUppgFields fields;
    fields.namn = CString(group.m_strNamn);
    fields.rakStart = BaseDataDateText(group.m_RakStart);
    fields.rakSlut = BaseDataDateText(group.m_RakSlut);
    fields.fgStart = BaseDataDateText(group.m_FgPeriodStart);
    fields.fgSlut = BaseDataDateText(group.m_FgRakSlut);
    fields.periodNot = CString(group.m_strPeriodNot);
    fields.fgPeriodNot = CString(group.m_strFgPeriodNot);
    fields.moderRakStart = BaseDataDateText(group.m_ModerPeriodStart);
    fields.moderRakSlut = BaseDataDateText(group.m_ModerRakSlut);
    fields.moderFgStart = BaseDataDateText(group.m_ModerFgPeriodStart);
    fields.moderFgSlut = BaseDataDateText(group.m_ModerFgRakSlut);
    fields.moderPeriodNot = group.m_strModerPeriodNot;
    fields.moderFgPeriodNot = group.m_strModerFgPeriodNot;
    // Any stored kind other than 2 is shown as 1, so the fields hold one of two values.
    fields.periodTyp = group.m_nPeriodTyp == 2 ? 2 : 1;
    if (fields.periodTyp == 2) {
        // The month count is not read from a field of the group but worked out from the start and
        // the period end. It is filled in for kind 2 alone; ApplyBaseDataFields makes the reverse
        // conversion.
        fields.manader = MonthsText(fields.rakStart, BaseDataDateText(group.m_PeriodSlut));
        fields.fgManader = MonthsText(fields.fgStart, BaseDataDateText(group.m_FgPeriodSlut));
    }
    fields.autoNumrering = group.m_bAutoNumrering;
    return fields;
}

// Stores the fields except the name, which belongs to RenameGroupFolder because it must follow the
// folder on disk.
void ApplyBaseDataFields(CSamtrakData& group, const SamtrakUppgFields& fields) {
    SetBaseDataDate(group.m_RakStart, fields.rakStart);
    SetBaseDataDate(group.m_RakSlut, fields.rakSlut);
    SetBaseDataDate(group.m_FgPeriodStart, fields.fgStart);
    SetBaseDataDate(group.m_FgRakSlut, fields.fgSlut);
    group.m_strPeriodNot = fields.periodNot;
    group.m_strFgPeriodNot = fields.fgPeriodNot;
    SetBaseDataDate(group.m_ModerPeriodStart, fields.moderRakStart);
    SetBaseDataDate(group.m_ModerRakSlut, fields.moderRakSlut);
    SetBaseDataDate(group.m_ModerFgPeriodStart, fields.moderFgStart);
    SetBaseDataDate(group.m_ModerFgRakSlut, fields.moderFgSlut);
    group.m_strModerPeriodNot = fields.moderPeriodNot;
    group.m_strModerFgPeriodNot = fields.moderFgPeriodNot;

    // The period ends follow the kind the user confirmed, so that a switch
    // to an interim report takes its months at once.
    const bool annual = fields.periodTyp != 2;
    // The ends are computed from the confirmed texts. The parent company has its own dates but
    // shares the group's month counts, one for the current and one for the previous year.
    SetBaseDataDate(group.m_PeriodSlut, PeriodEndFor(fields.rakStart, fields.rakSlut, annual, fields.manader));
    SetBaseDataDate(group.m_FgPeriodSlut, PeriodEndFor(fields.fgStart, fields.fgSlut, annual, fields.fgManader));
    SetBaseDataDate(group.m_ModerPeriodSlut,
                    PeriodEndFor(fields.moderRakStart, fields.moderRakSlut, annual, fields.manader));
    SetBaseDataDate(group.m_ModerFgPeriodSlut,
                    PeriodEndFor(fields.moderFgStart, fields.moderFgSlut, annual, fields.fgManader));

    group.m_nPeriodTyp = annual ? 1 : 2;
    group.m_bAutoNumrering = fields.autoNumrering;
}

// Returns true only when the folder has been renamed and the group's name and folder path follow
// it. Each failure shows its own message and leaves both as they were.
bool RenameGroupFolder(CSamtrakData& group, const CString& newName) {
    if (newName.IsEmpty()) {
        MessageWarning(kRenameFailed);
        return false;
    }
    if (!IsValidFolderName(newName)) {
        MessageWarning(ClosingNameCharMessage().c_str());
        return false;
    }
    CString dataFolder(GroupKHAppData().m_dataFolder);
    // The separator must be in place because folder names are appended directly to this text
    // further down.
    AddBackslash(dataFolder);
    // The data folder is held and the group folder renamed in it, by the
    // name it has there, only while that name still names the folder the
    // lock holds: another user who moved the group away and put a link to
    // another of the user's groups at its name gets nothing renamed. The
    // lock stays taken throughout, so that no other program opens the
    // group for writing meanwhile.
    filesys::HeldFolder parent;
    if (!filesys::OpenFolder(dataFolder, parent)) {
        MessageWarning(kRenameFailed);
        return false;
    }
    // An entry of whatever type at the new name counts as taken. Another program may still create
    // one after this test, which is why the rename's own "already exists" code is handled as well.
    if (filesys::GetEntryTypeIn(parent, newName) != filesys::HeldEntryType::kMissing) {
        MessageWarning(kNameTaken);
        return false;
    }
    const CString oldName(group.m_strNamn);
    if (!group.RenameGroupFolderIn(parent, oldName, newName)) {
        // The error code is fetched first, before a message box or another call can replace it.
        const int code = winerr::GetLast();
        if (code == winerr::kAlreadyExists) {
            MessageWarning(kNameTaken);
        } else if (code == winerr::kDirectoryInvalid) {
            MessageWarning(FormatString("Kan inte döpa om katalogen. '%s' är inte längre den mapp som bokslutet "
                                        "öppnades från; ingenting har döpts om.",
                                        dataFolder + oldName)
                               .c_str());
        } else {
            MessageWarning(kRenameFailed);
        }
        return false;
    }
    // Path and name change together and only after the rename on disk has succeeded, so that the
    // group in memory keeps pointing at the folder it was opened from.
    SetGroupFolder(dataFolder + newName + "/");
    group.m_strNamn = newName;
    return true;
}

void OnGroupBaseData(CBaseDataHost& host) {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !group->m_bOpen || !SetupDialogs().runBaseDataDialog) return;
    // The dialog works on this copy, so Cancel needs no undoing.
    SamtrakUppgFields fields = BaseDataFieldsOfGroup(*group);
    if (SetupDialogs().runBaseDataDialog(fields) != IDOK) return;

    // A name that differs only in case starts no rename. The other windows are asked to close just
    // when the name has changed, and if they stay open the rename is dropped. The other fields are
    // stored in either case.
    if (fields.namn.CompareNoCase(CString(group->m_strNamn)) != 0 && host.CloseOtherChildren())
        (void)RenameGroupFolder(*group, fields.namn);

    // Comes after the rename, which uses the group's old name to find the folder; the title and
    // the lists are refreshed last so that they show the final name and dates.
    ApplyBaseDataFields(*group, fields);
    group->SetModified(1);
    host.RefreshTitle();
    host.RebuildDocumentList();
    host.RedrawCompanyTable();
    host.RedrawAnnualReport();
}

void OnAnnualReportBaseData(CBaseDataHost& host) {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !group->m_bOpen || !SetupDialogs().runAnnualReportBaseData) return;
    // A closing type not yet chosen is derived from the period kind, so that the dialog's choice
    // below starts from a real type: kind 2 gives an interim report, others an annual report.
    if (group->m_nBokslutTyp == CBaseBokfData::kBokslutEjVald)
        group->m_nBokslutTyp = group->m_nPeriodTyp == 2 ? CBaseBokfData::kDelarsrapport : CBaseBokfData::kArsredovisning;

    ArBaseDataChoice choice;
    // Until a size has been stored once, the choice keeps its default values; OK sets the flag
    // further down. Every closing type other than the annual report is shown as an interim report.
    if (group->m_bStorlekSatt) {
        choice.stor = group->m_bStortForetag != 0;
        choice.delarsrapport = group->m_nBokslutTyp != CBaseBokfData::kArsredovisning;
    }
    choice.unitIndex = group->m_Enhet.GetEnhet();
    choice.unitLook = UnitLookOfState(group->m_nEnhet);
    choice.dispositionUnit = UnitLookOfState(group->m_nEnhet);
    // The launch settings are edited in a copy and copied back after OK, so Cancel leaves the
    // shared ones untouched.
    CKHAppData launch;
    launch.CopyFrom(GroupKHAppData());
    if (SetupDialogs().runAnnualReportBaseData(choice, launch) != IDOK) return;

    GroupKHAppData().CopyFrom(launch);
    // Two units are kept: m_Enhet takes the chosen index and look, while m_nEnhet takes the
    // disposition unit. Both looks were offered from m_nEnhet, but the user's answers may differ.
    group->m_Enhet.Set(choice.unitIndex, "SEK");
    group->m_Enhet.BuildText(choice.unitLook.c_str());
    group->m_nEnhet = UnitStateOfLook(choice.dispositionUnit, group->m_nEnhet);
    group->m_bStortForetag = choice.stor ? 1 : 0;
    // The callback is optional and gets no argument, so the new size is stored on the group before
    // it is called.
    if (SetupDialogs().annualReportSizeChanged) SetupDialogs().annualReportSizeChanged();
    group->m_nBokslutTyp = choice.delarsrapport ? CBaseBokfData::kDelarsrapport : CBaseBokfData::kArsredovisning;
    group->m_bStorlekSatt = 1;
    group->RefreshEnhet();
    group->SetModified(1);
    host.RedrawAnnualReport();
}

void OnAnnualReportDetails() {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !group->m_bOpen) return;
    const CReportCtrl* report = group->GetReportCtrl();
    // A group without a report, a report without a document and a dialog that is not installed all
    // end in the same message, whereas a group that is not open is passed over silently.
    if (!report || !report->HasDocument() || !SetupDialogs().runAnnualReportDetails) {
        MessageWarning("'Uppgifter ÅR' kan tas upp först när årsredovisningen är skapad");
        return;
    }
    SetupDialogs().runAnnualReportDetails();
}
