// Codes 1, 2 and 8: the notes of the annual report against the rows of the
// statement templates.
#include <cstdlib>
#include <map>

#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "model/data/SamtrakData.h"
#include "setup/BrRrMall.h"
#include "tables/closingcheck/Check.h"
#include "annualreport/values/CheckReport.h"

namespace {

// The ids of notes that are never reported for lacking a reference.
constexpr const char* kNotesWithoutReference[] = {"S3085", "S3191", "S3193", "S3204", "S3201",
                                                  "S3196", "S3194", "S1870", "S3195"};

constexpr int kSuggestNotDifferens = 59777;
constexpr int kSuggestNotSaknarRef = 59785;
constexpr int kSuggestNotUtanRef = 59763;

CString NoteGroupUnitText() {
    const CSamtrakData* group = GetSamtrakData();
    return group ? group->m_Enhet.GetText() : CString();
}

// The amount as it stands; invalid and empty count as 0.
CNum NoteOrZero(const CNum& amount) {
    CNum value;
    if (amount.IsValid()) value.m_Value = amount.m_Value;
    return value;
}

// Compares the notes of one side with the rows they refer to.
class CRepVisitorCheckNotBrRr {
public:
    CRepVisitorCheckNotBrRr(CCheckList& list, bool group) : m_List(list), m_bSamtrak(group) {
        const BrRrMallar mallar = GetOpenGroupMallar();
        for (CBrRrTreeNodePtrList* tree : {group ? mallar.brSamtrak : mallar.brModer,
                                           group ? mallar.rrSamtrak : mallar.rrModer}) {
            if (!tree) continue;
            (void)tree->UpdateBalances(group ? kMallSamtrak : 0);
            for (const CBrRrMallNodeInfo* row = tree->First(); row && row->GetTyp() != kBrRrSlut;
                 row = tree->Next(row)) {
                if (row->tag == -1) continue;
                m_Rows[FormatString("%u", row->GetUnikId())] = row;
            }
        }
    }

    void Visit(const CheckReportItem& item) {
        if (item.kind == CheckReportItem::kHeading) {
            if (item.isNote) {
                m_bHasNote = true;
                m_Note = item.note;
            }
            return;
        }
        if (!m_bHasNote || (!item.hasCurrent && !item.hasPrevious)) return;
        const CString side = m_bSamtrak ? "Samtrak" : "Moder";
        const CString unit = NoteGroupUnitText();
        bool referenced = false;
        CString detail;
        CString difference;
        if (item.hasCurrent && !Compare(item.current, true, referenced, difference))
            detail = FormatString("'%s' differens (%s): %s %s. ", m_Note.title, side, difference, unit);
        if (item.hasPrevious && !Compare(item.previous, false, referenced, difference)) {
            if (!detail.IsEmpty()) {
                detail += FormatString(" Fg års differens : %s %s.", difference, unit);
            } else {
                detail = FormatString("'%s' fg års differens (%s): %s %s.", m_Note.title, side, difference, unit);
            }
        }
        if (!detail.IsEmpty())
            m_List.Add(new CNotCheck(1, "\tDet finns en differens mellan balans/resultaträkningsrad och tillhörande not",
                                     detail, kSuggestNotDifferens, 5, m_Note.title));
        if (!referenced)
            m_List.Add(new CNotCheck(
                2, "\tNot saknar referens till balans-/resultaträkningen för vilken bokslutskontroll ska uföras.",
                m_Note.title + (m_bSamtrak ? " skulle kopplats till samtrak." : " skulle kopplats till modern."),
                kSuggestNotSaknarRef, 17, m_Note.title));
    }

private:
    // Compares the note amount of a year with its rows; false with the
    // difference as text when they differ. Sets referenced when a
    // reference of the note is a row of the side. The difference is the
    // rows' amount less the note's, each with the sign it prints with (a
    // row's amount as its statement shows it), so that a row printed
    // negative beside a positive note tells their whole distance.
    bool Compare(const CNum& noteAmount, bool currentYear, bool& referenced, CString& difference) const {
        const CNum note = NoteOrZero(noteAmount);
        CNum2 sum;
        bool found = false;
        const int count = CountFields(m_Note.references, ',', true);
        for (int i = 0; i < count; ++i) {
            CString entry = GetField(m_Note.references, i, ',');
            entry.Trim();
            if (entry.IsEmpty()) break;
            const auto row = m_Rows.find(entry);
            if (row == m_Rows.end()) continue;
            found = true;
            sum += NoteOrZero(currentYear ? row->second->m_Saldo : row->second->m_FgSaldo);
        }
        if (!found) return true;
        referenced = true;
        CNum0 rounded;
        rounded.CopyRounded(sum, false, 0);  // halves away from zero
        if (rounded.m_Value == note.m_Value) return true;
        difference = NoteDifferenceText(rounded, note);
        return false;
    }

    CCheckList& m_List;
    bool m_bSamtrak;
    bool m_bHasNote = false;
    CheckReportNote m_Note;
    std::map<CString, const CBrRrMallNodeInfo*> m_Rows;
};

bool IsNoteWithoutReference(const CString& id) {
    for (const char* excluded : kNotesWithoutReference)
        if (id.CompareNoCase(excluded) == 0) return true;
    return false;
}

bool IsTemplateUnikId(unsigned id) {
    const BrRrMallar mallar = GetOpenGroupMallar();
    for (const CBrRrTreeNodePtrList* tree : {mallar.brSamtrak, mallar.rrSamtrak, mallar.brModer, mallar.rrModer}) {
        if (!tree) continue;
        for (const CBrRrMallNodeInfo* row = tree->First(); row && row->GetTyp() != kBrRrSlut; row = tree->Next(row))
            if (row->GetUnikId() == id) return true;
    }
    return false;
}

}  // namespace

CString NoteDifferenceText(const CNum0& rows, const CNum& note) {
    CNum0 diff;
    rows.Sub(NoteOrZero(note), diff);
    return diff.Format(CNum::kStyleGroupedTrimmed, CNum::kCharProcess, CNum::kCharProcess);
}

void CCheckList::CheckNotesWithoutReference() {
    CCheckReportSource* source = GetCheckReportSource();
    if (!source || !source->IsOpen()) return;
    for (bool group : {false, true}) {
        CRepVisitorCheckNotBrRr visitor(*this, group);
        for (const CheckReportItem& item : source->Walk(group)) visitor.Visit(item);
    }
    for (const CheckReportNote& note : source->CollectNotes()) {
        if (IsNoteWithoutReference(note.id)) continue;
        bool found = false;
        const int count = CountFields(note.references, ',', true);
        for (int i = 0; i < count && !found; ++i) {
            CString entry = GetField(note.references, i, ',');
            entry.Trim();
            if (entry.IsEmpty()) break;
            found = IsTemplateUnikId(static_cast<unsigned>(std::atoi(entry.c_str())));
        }
        if (!found)
            Add(new CNotCheck(8, "\tNot saknar referens till balans-/resultaträkningen", note.title,
                              kSuggestNotUtanRef, 3, note.title));
    }
}
