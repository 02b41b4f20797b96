/*
 * Runs the guide's pages one after the other and keeps what an earlier group hands over. The flow
 * borrows the pages, so they must outlive Run, and each gets a pointer back to the flow when
 * added. Through that pointer a page can change the kind or store a takeover while it is shown.
 * Run therefore fetches the page list anew in each step.
 */
#include "setup/startguide/StartGuideFlow.h"

#include "foundation/env/Message.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"

CStartGuidePage::CStartGuidePage() : m_strCancelQuestion("Vill du avbryta skapandet av Bokslutet?") {}
CStartGuidePage::~CStartGuidePage() = default;

CStartGuideFlow::CStartGuideFlow() = default;
CStartGuideFlow::~CStartGuideFlow() = default;

void CStartGuideFlow::AddPage(int kind, CStartGuidePage* page) {
    if (kind < 0 || kind > 2 || !page) return;
    page->m_pFlow = this;
    m_pages[kind].push_back(page);
}

// A kind outside 0 to 2 gives a shared empty list, so the reference stays valid; Run ends with
// cancel on an empty list.
const std::vector<CStartGuidePage*>& CStartGuideFlow::GetPages(int kind) const {
    static const std::vector<CStartGuidePage*> none;
    return kind >= 0 && kind <= 2 ? m_pages[kind] : none;
}

int CStartGuideFlow::Run() {
    size_t index = 0;
    for (;;) {
        const std::vector<CStartGuidePage*>& pages = GetPages(m_nKind);
        if (pages.empty()) return IDCANCEL;
        // A page that switches to a shorter kind without ending in OK can leave the index past the
        // end; the last page is then shown.
        if (index >= pages.size()) index = pages.size() - 1;
        CStartGuidePage* page = pages[index];
        page->m_strDataFolder = m_strDataFolder;
        const int result = page->RunPage();
        if (result == IDOK) {
            // The page may have changed the kind: the next page is that kind's.
            if (++index >= GetPages(m_nKind).size()) return IDOK;
        } else if (result == IDCANCEL) {
            // "Nej" is the default: the guide's answers are not thrown away by an Enter.
            if (MessageQuestion(page->m_strCancelQuestion.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
                IDYES)
                return IDCANCEL;
        } else if (result == kStartGuideBack) {
            if (index > 0) --index;
        }
    }
}

// Days do not count: 2023-07-01 to 2024-03-31 gives 12 + 3 - 7 + 1 = 9.
int CStartGuideFlow::CountInterimMonths(const CPDate& start, const CPDate& periodEnd) {
    if (!start.IsSet() || !periodEnd.IsSet()) return 0;
    const int months = (periodEnd.GetYear() - start.GetYear()) * 12 + static_cast<int>(periodEnd.GetMonth()) -
                       static_cast<int>(start.GetMonth()) + 1;
    return months <= 0 || months > 18 ? 0 : months;
}

// m_strName must be set before the call. Everything is copied out, so the group may be closed
// afterwards.
void CStartGuideFlow::TakeOverGroup(const CSamtrakData& group) {
    m_takeOver.annual = group.m_nPeriodTyp != 2;
    m_takeOver.interimMonths = CountInterimMonths(group.m_RakStart, group.m_PeriodSlut);
    m_takeOver.earlierName = m_strName;
    m_takeOver.unit = group.m_Enhet;
    m_takeOver.companies = std::make_unique<CBolagHanterare>();
    m_takeOver.companies->m_bQuiet = true;
    m_takeOver.companies->Copy(group.m_BolagHanterare);
    m_takeOver.ruleSet = group.m_nRegelverk == 3 ? 3 : 0;
    m_takeOver.fiscalStart = group.m_RakStart.FormatFull('-');
    m_takeOver.fiscalEnd = group.m_RakSlut.FormatFull('-');
    m_takeOver.valid = true;
}
