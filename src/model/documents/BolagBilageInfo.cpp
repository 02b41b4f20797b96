/*
 * Turns a list of document ids into rows of number and name, as tab-separated text or as a printed
 * table. Both look each id up in this year's store when called, so an id whose document has gone
 * gives no row.
 */
#include "model/documents/BolagBilageInfo.h"

#include <memory>

#include "printroad/job/PrintHandler.h"
#include "model/services/DocWindows.h"

namespace {

// Where the name column begins, in percent of the width.
constexpr int kNamnPosition = 20;

}  // namespace

std::vector<CString> CBolagBilageInfo::Lines() const {
    std::vector<CString> lines;
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return lines;
    for (const int id : m_Ids) {
        if (const CDocTempl* doc = group->m_DocHant.FindTempl(id)) lines.push_back(doc->GetNummer() + "\t" + doc->GetNamn());
    }
    return lines;
}

int CBolagBilageInfo::Print(int param) {
    // Without m_linePrint nothing is printed, yet the result is 1 as after a full print.
    if (!m_linePrint) return 1;
    SetTextStyle(1);
    PrintText(0, "Ver. nr", 0);
    PrintText(kNamnPosition, "Namn", 1);
    SetTextStyle(0);
    // With no group open the column titles still stand, with no rows under them.
    const CSamtrakData* group = GetSamtrakData();
    for (const int id : m_Ids) {
        const CDocTempl* doc = group ? group->m_DocHant.FindTempl(id) : nullptr;
        if (!doc) continue;
        PrintText(0, doc->GetNummer(), 0);
        PrintText(kNamnPosition, doc->GetNamn(), 1);
    }
    return 1;
}

void PrintBolagBilageInfo(const std::vector<int>& ids) {
    CDocWindowHost* host = GetDocWindowHost();
    if (!host) return;
    auto job = std::make_unique<CPrintHandler>();
    job->AddHeader("Bilagor som påverkas", CString(), CString(), true, true);
    job->AddPrintData(new CBolagBilageInfo(ids), 0);
    host->PreviewModal(std::move(job));
}
