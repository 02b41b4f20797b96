// The start guide's run: the pages of the way of starting chosen on the
// first page, stepped through forwards and back, and the data taken over
// from earlier group accounts.
//
// Ways of starting (the kind), with their pages:
//   0 new                         Source, Grund, Struktur, Mall, Vidare
//   1 copy                        Source, Kopia
//   2 based on earlier accounts   Source, Grund, Struktur, Vidare
// The kind is looked up again before every step, so what the source page
// sets decides the rest of the run.
#pragma once

#include <memory>
#include <vector>

#include "model/data/Enhet.h"
#include "platform/CString.h"

class CBolagHanterare;
class CSamtrakData;
class CStartGuideFlow;

// What a page ends with beyond OK (1, "&Nästa >>" or "&Slutför") and
// Cancel (2, "Avbryt").
inline constexpr int kStartGuideBack = 1413;

// One page as the flow runs it. The dialog pages implement it over their
// window; tests give scripted ones.
class CStartGuidePage {
public:
    CStartGuidePage();
    virtual ~CStartGuidePage();
    CStartGuidePage(const CStartGuidePage&) = delete;
    CStartGuidePage& operator=(const CStartGuidePage&) = delete;

    // Shows the page modally: 1, 2, kStartGuideBack or another value, which
    // shows the page again.
    virtual int RunPage() = 0;

    // The question asked before a cancel takes effect.
    CString m_strCancelQuestion;
    // The flow that runs the page; null when it runs outside the guide.
    CStartGuideFlow* m_pFlow = nullptr;
    // The folder under which group accounts are created (folder form); the
    // flow copies its own into the page before each run of it.
    CString m_strDataFolder;
};

// What the source page takes over from the earlier group accounts it
// opened (kind 2).
struct StartGuideTakeOver {
    bool valid = false;
    bool annual = false;        // the earlier accounts were an annual closing
    int interimMonths = 0;      // 1 to 18; 0 when outside that range
    CEnhet unit;
    std::unique_ptr<CBolagHanterare> companies;
    CString earlierName;
    int ruleSet = 0;            // 3 for K3
    // The earlier group's fiscal year as taken over ("YYYY-MM-DD").
    CString fiscalStart;
    CString fiscalEnd;
};

class CStartGuideFlow {
public:
    CStartGuideFlow();
    ~CStartGuideFlow();
    CStartGuideFlow(const CStartGuideFlow&) = delete;
    CStartGuideFlow& operator=(const CStartGuideFlow&) = delete;

    // The pages of one kind in their order (the flow does not own them).
    void AddPage(int kind, CStartGuidePage* page);
    const std::vector<CStartGuidePage*>& GetPages(int kind) const;

    // Runs the pages: 1 when the last page of the current kind ended with
    // OK, 2 when a cancel was confirmed.
    int Run();

    // Takes the open (earlier) group's data over; see StartGuideTakeOver.
    void TakeOverGroup(const CSamtrakData& group);

    // The months from the fiscal-year start to the period end (both
    // counted), 0 when that is below 1 or above 18.
    static int CountInterimMonths(const CPDate& start, const CPDate& periodEnd);

    CString m_strName;          // the group accounts picked on the source page
    CString m_strDataFolder;    // folder form
    StartGuideTakeOver m_takeOver;
    int m_nKind = 0;

private:
    std::vector<CStartGuidePage*> m_pages[3];
};

// The kinds of starting.
inline constexpr int kStartGuideNew = 0;
inline constexpr int kStartGuideCopy = 1;
inline constexpr int kStartGuideEarlier = 2;
