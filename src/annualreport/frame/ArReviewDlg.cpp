/*
 * Shows the report's printout as pages and lets the user move through them by document.
 * OnInitDialog first fills an empty report through CreateStandardArDocuments, then puts the
 * preview in place and calls LayOut. LayOut lists the top-level headings, produces the pages and
 * notes where each heading starts, using the click items the job collected. Navigation and
 * SelectNote afterwards only read that list and those items, so they show the report as it was
 * when it was laid out.
 */
#include "annualreport/frame/ArReviewDlg.h"

#include <iterator>
#include <map>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/controller/RepDiffDoc.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/document/StandardDocs.h"
#include "annualreport/print/ArPrintouts.h"
#include "annualreport/print/RepVisitorPrint.h"
#include "platform/CharCase.h"
#include "gridprint/preview/PreviewCtrl.h"
#include "model/data/SamtrakData.h"
#include "printroad/job/PrintHandler.h"
#include "shell/frame/FrameCommands.h"
#include "uiframework/dialog/AnchorLayout.h"

namespace {

constexpr int kArReviewViewId = 8191;

// clang-format off
const DlgItem kArReviewItems[] = {
    {kArReviewViewId, DlgItemKind::ListBox, "", 0, 0, 440, 280, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kArReviewTemplate{kArEditorTemplateId, "", 440, 280, DS_NOCAPTION, kArReviewItems,
                                    static_cast<int>(std::size(kArReviewItems))};

const PLayoutEntry kArReviewLayout[] = {
    {kArReviewViewId, 1, 1},
    {-1, 0, 0},
};

// The review's pages: the printout of every document, with the headings'
// marks collected as the pages are laid out.
class CArReviewJob : public CPrintHandler {
public:
    void CollectPageItems(CMetaHandleStorage& store, int pageCount,
                          std::vector<std::unique_ptr<CPageItem>>& items) override {
        MapClickToItem(store, pageCount, items, 96);
    }
};

// Maps a top-level heading and everything below it to the same index in the document list, so that
// a mark printed for a sub-heading counts for its document.
void ArReviewCollect(CReportRub* rub, int top, std::map<const CReportRub*, int>& owner) {
    owner[rub] = top;
    for (int i = 0; i < rub->GetSubRubCount(); ++i)
        if (CReportRub* sub = rub->GetSubRub(i)) ArReviewCollect(sub, top, owner);
}

// Looks at a heading before its sub-headings and goes through these in order; of several with the
// same name the first one met is returned. Letter case is ignored.
CReportRub* ArReviewFindByName(CReportRub* rub, const CString& name) {
    if (cp1252::CompareNoCase(rub->GetName().str(), name.str()) == 0) return rub;
    for (int i = 0; i < rub->GetSubRubCount(); ++i)
        if (CReportRub* sub = rub->GetSubRub(i))
            if (CReportRub* found = ArReviewFindByName(sub, name)) return found;
    return nullptr;
}

// Counts the ancestors: an entry without a parent gives 0, its child 1. CreateStandardArDocuments
// adds 1 to get a heading level that starts at 1.
int ArReviewDepth(const CRepDiffRub* entry) {
    int depth = 0;
    for (const CRepDiffRub* e = entry->GetParent(); e; e = e->GetParent()) ++depth;
    return depth;
}

}  // namespace

CArReviewDlg::CArReviewDlg(CBaseMDI* host) : CArEditorDlg(kArReviewTemplate, host) {}

// The window is destroyed while the object is still a CArReviewDlg; once the base destructor runs,
// virtual calls no longer reach the overrides of this class.
CArReviewDlg::~CArReviewDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

bool CArReviewDlg::OnInitDialog() {
    const bool result = CArEditorDlg::OnInitDialog();
    CArReportCtrl* ctrl = GetArReportCtrl();
    // Runs before LayOut so that new documents are in the list and in the pages. The result can be
    // ignored, as LayOut copes with a missing or empty report.
    if (ctrl && (!ctrl->GetDataDoc() || ctrl->GetDataDoc()->GetRubCount() == 0)) (void)CreateStandardArDocuments(this);
    auto* preview = new CPreviewCtrlMeta(this);
    SubclassCtrl(kArReviewViewId, preview, true);
    // Has to be set before LayOut, which hands the finished pages to m_preview and leaves that out
    // while it is null.
    m_preview = preview;
    LayOut();
    const DlgUnits units(font());
    SetLayoutTable(kArReviewLayout, units.ToPixelsX(kArReviewTemplate.cx), units.ToPixelsY(kArReviewTemplate.cy));
    ApplyLayout();
    return result;
}

// The document list is filled before anything is printed. If no printout can be made the list
// still stands, each page remains -1 and GetPageCount gives 0.
void CArReviewDlg::LayOut() {
    m_documents.clear();
    m_selection = -1;
    CArReportCtrl* ctrl = GetArReportCtrl();
    CReportDoc* doc = ctrl ? ctrl->GetDataDoc() : nullptr;
    if (!doc) return;
    std::map<const CReportRub*, int> owner;
    for (int i = 0; i < doc->GetRubCount(); ++i) {
        CReportRub* rub = doc->GetRub(i);
        if (!rub) continue;
        // The size before push_back is the index the new entry is about to get. A counter of the
        // loop would not do, since null headings are skipped.
        ArReviewCollect(rub, static_cast<int>(m_documents.size()), owner);
        m_documents.push_back(Document{rub, -1});
    }
    const std::unique_ptr<CAnnualReportChoice> choice = CollectArDocuments();
    std::unique_ptr<CPrintData> printout = choice ? MakeArPrintout(*choice) : nullptr;
    if (!printout) return;
    auto job = std::make_unique<CArReviewJob>();
    job->m_previewMode = 1;
    job->m_showPrintDialog = 0;
    // The job receives the same object as header and as data, so a raw pointer is taken out for
    // both calls.
    CPrintData* data = printout.release();
    (void)job->AddHeaderObject(data, 0);
    (void)job->AddPrintData(data, 0);
    if (!job->CreatePages(1, 10000)) return;
    for (const auto& item : job->m_pageItems) {
        const auto* click = dynamic_cast<const CPrintClickItem*>(item.get());
        if (!click) continue;
        const auto found = owner.find(click->m_pRub);
        if (found == owner.end()) continue;
        int& page = m_documents[static_cast<size_t>(found->second)].page;
        // Keeps the lowest page whatever the order of the items: marks on pages 4, 2 and 5 give 4,
        // then 2, and 2 stays.
        if (page < 0 || click->m_nPage < page) page = click->m_nPage;
    }
    // The preview gets a pointer into the job's page store, so m_job has to keep the job alive for
    // as long as the preview shows it.
    m_job = std::move(job);
    if (m_preview) {
        m_preview->SetPageStore(&m_job->m_pageStore);
        m_preview->GotoPage(0);
    }
}

int CArReviewDlg::GetPageCount() const { return m_job ? m_job->m_pageStore.GetPageCount() : 0; }

// An index outside the list gives -1, the same as a heading without a page.
int CArReviewDlg::GetDocumentPage(int index) const {
    return index >= 0 && index < GetDocumentCount() ? m_documents[static_cast<size_t>(index)].page : -1;
}

CString CArReviewDlg::GetDocumentName(int index) const {
    return index >= 0 && index < GetDocumentCount() ? m_documents[static_cast<size_t>(index)].rub->GetName()
                                                    : CString();
}

// An index outside the list changes nothing, which spares NavigateDocuments its own checks. A
// document without a page is still selected, but the preview stays where it is.
void CArReviewDlg::Select(int index) {
    if (index < 0 || index >= GetDocumentCount()) return;
    m_selection = index;
    const int page = m_documents[static_cast<size_t>(index)].page;
    if (page >= 0 && m_preview) m_preview->GotoPage(page);
}

void CArReviewDlg::NavigateDocuments(int id) {
    const int last = GetDocumentCount() - 1;
    switch (id) {
    case ID_FIRST_DOCUMENT: Select(0); break;
    // Without a selection Previous goes to the first entry, and so does Next, as -1 + 1 is 0. From
    // entry 0 Previous asks for -1, which Select ignores.
    case ID_PREVIOUS_DOCUMENT: Select(m_selection < 0 ? 0 : m_selection - 1); break;
    case ID_NEXT_DOCUMENT: Select(m_selection + 1); break;
    case ID_LAST_DOCUMENT: Select(last); break;
    default: break;
    }
}

// Selects the document that contains the note, then turns to the note's own first page. If the
// note left no mark in the printout, the first page of its document is used. An unknown name
// leaves selection and page unchanged.
void CArReviewDlg::SelectNote(const CString& name) {
    CArReportCtrl* ctrl = GetArReportCtrl();
    CReportDoc* doc = ctrl ? ctrl->GetDataDoc() : nullptr;
    if (!doc || name.IsEmpty()) return;
    for (int i = 0; i < GetDocumentCount(); ++i) {
        CReportRub* note = ArReviewFindByName(m_documents[static_cast<size_t>(i)].rub, name);
        if (!note) continue;
        m_selection = i;
        int page = -1;
        if (m_job)
            for (const auto& item : m_job->m_pageItems) {
                const auto* click = dynamic_cast<const CPrintClickItem*>(item.get());
                if (click && click->m_pRub == note && (page < 0 || click->m_nPage < page)) page = click->m_nPage;
            }
        if (page < 0) page = m_documents[static_cast<size_t>(i)].page;
        if (page >= 0 && m_preview) m_preview->GotoPage(page);
        return;
    }
}

// Compares the template with the report, ticks the missing headings that suit the group and lets
// the comparison document carry them out. False covers missing data, a cancelled question and
// nothing to add alike.
bool CreateStandardArDocuments(QWidget* parent) {
    CArReportCtrl* report = GetArReportCtrl();
    CSamtrakData* group = GetSamtrakData();
    if (!report || !group || !report->GetTemplateDoc()) return false;
    if (!group->m_bStorlekSatt && !group->AskStorlek(parent)) return false;
    // Comes before the comparison, which takes the data document from the same controller.
    report->AttachDocument();
    CRepDiffDoc& diff = report->GetDiffDoc();
    diff.CompareWith(report->GetTemplateDoc(), report->GetDataDoc());
    CLazyRowBalances balances;
    int ticked = 0;
    for (int i = 0; i < diff.GetCount(); ++i) {
        CRepDiffRub* entry = diff.GetEntry(i);
        const CReportRub* rub = entry ? entry->GetRub() : nullptr;
        if (!rub || !entry->IsMissing()) continue;
        // The depth counts from 0 and the level from 1, so an entry with two ancestors is tested
        // as level 3.
        if (!IsStandardDocForGroup(*rub, ArReviewDepth(entry) + 1, *group, balances)) continue;
        entry->SetTicked(true);
        ++ticked;
    }
    if (ticked == 0) return false;
    // The loop only ticks entries; this single call then acts on all of them together, and it is
    // not reached when none is ticked.
    diff.Update();
    return true;
}
