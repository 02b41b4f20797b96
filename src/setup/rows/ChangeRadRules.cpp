/*
 * Turns drop-down entries into row ids and back, proposes a free row id, finds base accounts that
 * other rows also hold, and checks the row dialog's input. Nothing is kept between calls: the
 * table is read through a const reference and results are returned as values, apart from the
 * normalised interval, which comes back through a reference. The overlap question is built in two
 * steps, first the lines and then the text around them, and a box is opened just in the function
 * that asks it.
 */
#include "setup/rows/ChangeRadRules.h"

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/accounts/KontoIntervall.h"
#include "model/columns/KolumnHanterare.h"
#include "setup/BrRrMallFile.h"
#include "setup/IntervalAlgebra.h"
#include "setup/rows/ChangeRadIds.h"

CString RadIdOfEntry(const CString& entry) {
    // The search runs from the end because a name may hold dashes of its own: "Kassa - bank - T12"
    // gives "T12".
    const int dash = entry.ReverseFind('-');
    if (dash < 0) return CString();
    CString id = entry.Mid(dash + 1);
    id.Trim();
    return id;
}

CString RadEntryText(const CString& name, const CString& id) { return name + " - " + id; }

CString MakeUniqueRadId(const CString& proposal, const CString& currentId,
                        const std::function<bool(const CString&)>& exists) {
    if (currentId == proposal || !exists(proposal)) return proposal;
    // With R1 and R1_1 taken, the candidate for n = 1 is refused and R1_2 is returned.
    for (int n = 1;; ++n) {
        const CString candidate = FormatString("%s_%d", proposal, n);
        if (!exists(candidate)) return candidate;
    }
}

CString MakeUniqueRadId(const CString& proposal, const CString& currentId, const CKolumnHanterare& table) {
    return MakeUniqueRadId(proposal, currentId,
                           [&table](const CString& id) { return table.FindRadId(id.c_str()) >= 0; });
}

std::vector<CString> KontoOverlapLines(const CString& interval, const CString& rowId, const CKolumnHanterare& table) {
    std::vector<CString> lines;
    // The row is skipped by its index below; otherwise its own stored interval would be reported
    // as an overlap with the one typed.
    const int own = table.FindRadId(rowId.c_str());
    if (own < 0) return lines;
    for (int i = 0; i < table.m_Info.GetCount(); ++i) {
        if (i == own) continue;
        const CString& other = table.m_Info.GetAt(i).m_strIntervall;
        if (other.IsEmpty()) continue;
        const CString common = IntersectIntervals(interval, other);
        if (common.IsEmpty()) continue;
        // Titles and intervals are matched by table index; an index past the titles gives an empty
        // title instead of a read out of range.
        const CString title = i < table.m_Tablarad.GetCount() ? table.m_Tablarad.GetAt(i).GetText() : CString();
        lines.push_back(common + " - " + title);
    }
    return lines;
}

CString KontoOverlapQuestion(const std::vector<CString>& lines) {
    constexpr size_t kShownLines = 5;
    CString list;
    for (size_t i = 0; i < lines.size() && i < kShownLines; ++i) {
        if (i) list += "\n";
        list += lines[i];
    }
    // Seven lines give five shown and the dots; exactly five give no dots.
    if (lines.size() > kShownLines) list += "\n...";
    return "Det finns konton i baskontointervallet som redan finns på andra tablårader. Baskontona finns på "
           "nedanstående rad(er):\n\nBaskonton - Tablårad\n" +
           list + "\n\nSka dubblettkontona tas bort från ovanstående rad(er)?";
}

bool CheckKontoIntervallOverlap(const CString& interval, const CString& rowId, const CKolumnHanterare& table) {
    const std::vector<CString> lines = KontoOverlapLines(interval, rowId, table);
    if (lines.empty()) return true;
    return PQuestionBox(KontoOverlapQuestion(lines), "&Ja;&Nej", 1, 2, 0) == 1;
}

ChangeRadRefusal CheckChangeRadInput(const ChangeRadInput& input, CString& normalizedInterval) {
    normalizedInterval = NormalizeKontoIntervall(input.interval);
    CString message;
    // An invalid interval is reported before a missing name, and this refusal alone sets the
    // warning flag.
    if (!ValidateKontoIntervall(normalizedInterval, message)) return {message, IDC_CHANGERAD_INTERVALL, true};
    if (input.name.IsEmpty()) return {"Tablåradens benämning måste anges", IDC_CHANGERAD_NAMN};
    if (input.newRow && input.tillhorRadId.IsEmpty())
        return {"Måste ange vad tablåraden tillhör", IDC_CHANGERAD_TILLHOR};
    // A changed heading skips this test, and the two ids named here are accepted even when they
    // are headings.
    if ((input.newRow || input.kind == 0) && input.tillhorRadId.CompareNoCase("EKBR3") != 0 &&
        input.tillhorRadId.CompareNoCase("EKFR1") != 0 && input.tillhorIsHeading)
        return {"Kan ej tillhöra en rubrikrad i företagstablån", IDC_CHANGERAD_TILLHOR};
    if (input.newRow && !input.hasGroupSelection) return {"Måste ange placering av raden", IDC_CHANGERAD_PLACERA};
    return {};
}
