/*
 * Carries the done marks of warnings from one run of the check to the next. ApplyKlarCheckList
 * copies the stored marks onto a list of findings, and StoreKlarCheckList goes the other way and
 * replaces the stored ones. Both walk the findings through ForEachMarkable, so they agree on what
 * can carry a mark. They reach the open group's list through GetKlarChecks and do nothing when it
 * gives null.
 */
#include "tables/closingcheck/KlarCheckList.h"

#include "foundation/files/CacheFile.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"
#include "tables/closingcheck/Check.h"

namespace {

// Code and the three texts (length and NUL each).
constexpr uint64_t kMinMarkBytes = 4 + 3 * 3;

// Calls fn on every finding that can carry a mark: the top-level findings
// that are not headings and their chains.
template <class Fn>
void ForEachMarkable(const CCheckList& list, Fn fn) {
    for (CCheck* item : list.Items()) {
        if (item->m_nGroupKey == -1) continue;
        for (CCheck* finding = item; finding; finding = finding->m_pNext.get()) fn(*finding);
    }
}

}  // namespace

void CKlarCheckList::Save(CPCacheFile& file) const {
    file.WriteInt(static_cast<int32_t>(m_Marks.size()));
    for (const auto& mark : m_Marks) {
        // The order of the fields is the file format: code, signature, date, detail. Load must
        // read them in the same order.
        file.WriteInt(mark->m_nCode);
        file.WriteString(mark->m_strSignatur);
        WriteDate(file, mark->m_Date);
        file.WriteString(mark->m_strDetail);
    }
}

bool CKlarCheckList::Load(CRecordReader& in) {
    const int32_t count = in.ReadInt();
    if (!in.IsOK()) return false;
    if (count == 0) return true;
    // The count is checked before memory is reserved for it. A mark takes at least 4 + 3 * 3 = 13
    // bytes, so a count of 2 needs 26 bytes left in the file.
    if (count < 0 || count > kMaxMarks || !in.CheckCount(count, kMinMarkBytes)) {
        in.Fail();
        return false;
    }
    std::vector<std::unique_ptr<CKlarCheckDekl>> read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto mark = std::make_unique<CKlarCheckDekl>();
        mark->m_nCode = in.ReadInt();
        mark->m_strSignatur = in.ReadString();
        const CPDateEx date = in.ReadDate();
        if (date.IsSet() && !date.IsEmpty()) mark->m_Date = date;
        mark->m_strDetail = in.ReadString();
        // Marks are gathered in a local vector, so a read that fails halfway leaves m_Marks as it
        // was.
        if (!in.IsOK()) return false;
        read.push_back(std::move(mark));
    }
    // Appends to the marks already held; Load does not clear them first.
    for (auto& mark : read) m_Marks.push_back(std::move(mark));
    return true;
}

void CKlarCheckList::CopyFrom(const CBolagDelPost& other) {
    const auto* list = dynamic_cast<const CKlarCheckList*>(&other);
    // Copying from itself has to stop here, since the clear below would empty the source as well.
    // A record of another type leaves the marks unchanged.
    if (!list || list == this) return;
    m_Marks.clear();
    for (const auto& mark : list->m_Marks) m_Marks.push_back(std::make_unique<CKlarCheckDekl>(*mark));
}

void InstallKlarCheckList() {
    (void)SetBolagDelPostFactory(CBolagDelPost::kKlarCheckList, [] { return std::make_unique<CKlarCheckList>(); });
    // A list made before (the model's own, which holds no marks) gives way.
    ShellServices().klarCheckList.reset();
}

void UninstallKlarCheckList() {
    (void)SetBolagDelPostFactory(CBolagDelPost::kKlarCheckList, {});
    ShellServices().klarCheckList.reset();
}

CKlarCheckList* GetKlarChecks() { return dynamic_cast<CKlarCheckList*>(&GetKlarCheckList()); }

void ApplyKlarCheckList(CCheckList& list) {
    const CKlarCheckList* marks = GetKlarChecks();
    if (!marks) return;
    for (const auto& mark : marks->Marks()) {
        ForEachMarkable(list, [&mark](CCheck& finding) {
            if (finding.IsError() || finding.m_nCode != mark->m_nCode) return;
            // The detail is part of the identity: if an amount in its text changes between runs,
            // the old mark no longer matches and the warning comes up unmarked.
            if (finding.GetDetail().CompareNoCase(mark->m_strDetail) != 0) return;
            finding.m_bDone = true;
            finding.m_DoneDate = mark->m_Date;
            finding.m_strDoneBy = mark->m_strSignatur;
        });
    }
}

void StoreKlarCheckList(const CCheckList& list) {
    CKlarCheckList* marks = GetKlarChecks();
    if (!marks) return;
    // Everything stored is dropped first, so a mark survives only if its finding is in the given
    // list and marked done. The list should therefore hold the findings of a whole run, not a
    // selection.
    marks->Clear();
    ForEachMarkable(list, [marks](CCheck& finding) {
        if (!finding.m_bDone || finding.IsError()) return;
        auto mark = std::make_unique<CKlarCheckDekl>();
        mark->m_nCode = finding.m_nCode;
        mark->m_Date = finding.m_DoneDate;
        mark->m_strSignatur = finding.m_strDoneBy;
        mark->m_strDetail = finding.GetDetail();
        marks->Append(std::move(mark));
    });
}

void ClearKlarCheckList() {
    if (CKlarCheckList* marks = GetKlarChecks()) marks->Clear();
}
