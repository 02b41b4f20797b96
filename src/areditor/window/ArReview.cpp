/*
 * Lays a report or one of its headings out as preview pages and finds the heading mark that
 * belongs to a clicked point. ArRenderReview drives the layout: it makes a contents printer when
 * one is needed, then the real printer, and runs the job whose page store the preview shows.
 * CollectPageItems fills the click map at the preview's resolution, and HitTest converts a point
 * to unzoomed page pixels before searching that map. The job works with plain pointers to the
 * printer, so the caller has to keep visitor alive as long as the job uses it.
 */
#include "areditor/window/ArReview.h"

#include "uiframework/dialog/PDialog.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportRub.h"
#include "areditor/tree/ArTreeItem.h"
#include "printroad/device/PrintDevice.h"
#include "uiframework/menus/RButtonMenu.h"

CPrintHandlerClick::~CPrintHandlerClick() = default;

void CPrintHandlerClick::CollectPageItems(CMetaHandleStorage& store, int pageCount,
                                          std::vector<std::unique_ptr<CPageItem>>& items) {
    MapClickToItem(store, pageCount, items, m_nDpi);
}

// With marks at (page 0, y 50), (0, 400) and (2, 100), a click at page 0, y 300 gives the first,
// page 1 gives (0, 400), and page 2, y 60 also gives (0, 400). The break relies on the marks being
// sorted by y within a page. The result points into items and is valid only while they are.
const CPrintClickItem* ArFindClickItem(const std::vector<std::unique_ptr<CPageItem>>& items, int page, int y) {
    const CPrintClickItem* first = nullptr;
    const CPrintClickItem* lastEarlier = nullptr;  // the last mark of an earlier page
    const CPrintClickItem* latest = nullptr;       // the last mark of the page at or above y
    for (const auto& entry : items) {
        const auto* item = dynamic_cast<const CPrintClickItem*>(entry.get());
        if (!item) continue;
        if (!first) first = item;
        if (item->m_nPage < page) lastEarlier = item;
        if (item->m_nPage == page) {
            if (item->m_nY > y) break;
            latest = item;
        }
    }
    // Above the page's first mark, or on a page without marks, the click
    // lies in the document that began on an earlier page.
    if (latest) return latest;
    if (lastEarlier) return lastEarlier;
    return first;
}

CPreviewCtrlMetaClick::CPreviewCtrlMetaClick(QWidget* owner, QWidget* parent)
    : CPreviewCtrlMeta(parent), m_pOwner(owner) {}

CPreviewCtrlMetaClick::~CPreviewCtrlMetaClick() = default;

const CPrintClickItem* CPreviewCtrlMetaClick::HitTest(const std::vector<std::unique_ptr<CPageItem>>& items,
                                                      const QPoint& point) {
    int page = -1;
    if (!HitTestPage(point, page)) return nullptr;
    const int zoom = GetZoom() > 0 ? GetZoom() : 100;
    // The marks are stored for 100 %, so the zoom is divided out: 300 pixels below the page top at
    // 150 % become y 200. A zoom of zero or less counts as 100.
    const int y = MulDiv(point.y() - PageRect(page).top(), 100, zoom);
    return ArFindClickItem(items, page, y);
}

void CPreviewCtrlMetaClick::mousePressEvent(QMouseEvent* event) {
    // The right button belongs to the owner: it edits the document printed
    // under the click.
    if (event->button() == Qt::RightButton) {
        // An owner that is no CPDialog, or none at all, leaves the right button to the ordinary
        // handling below. mapTo needs the owner to be an ancestor of the viewport.
        if (auto* owner = dynamic_cast<CPDialog*>(m_pOwner)) {
            event->accept();
            owner->OnRButtonDown(0, viewport()->mapTo(owner, event->position().toPoint()));
            return;
        }
    }
    setFocus(Qt::MouseFocusReason);
    CPreviewCtrlMeta::mousePressEvent(event);
}

void CPreviewCtrlMetaClick::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (!m_pOwner) return;
    // Posted: the toggle replaces what this control shows.
    QPointer<QWidget> owner(m_pOwner);
    // The lambda holds only the guarded owner and not this, so it does not depend on the preview
    // still existing when the event loop runs it.
    QMetaObject::invokeMethod(
        m_pOwner,
        [owner] {
            if (owner) (void)SendMenuCommand(owner, kToggleModeCommand);
        },
        Qt::QueuedConnection);
}

std::unique_ptr<CRepVisitorPrint> ArCreateContentsPrinter(CReportRub* rub, CArReportCtrl* ctrl) {
    if (!rub || !rub->IsTableOfContents()) return nullptr;
    // Without a chosen alternative the default one is chosen now.
    if (!rub->GetCurrentAlt()) return nullptr;
    if (!rub->IsAutomaticTableOfContents()) return nullptr;
    // This is a complete layout run whose pages are thrown away with the local job; only the
    // printer, with the table-of-contents list it carries, is returned. Its heading is left unset,
    // so the page numbers are those of the whole report.
    auto contents = std::make_unique<CRepVisitorPrint>(ctrl ? ctrl->GetContext() : CArReportContext());
    CPrintHandlerClick job;
    job.AddHeaderObject(contents.get(), 0);
    job.AddPrintDataRef(contents.get(), 0);
    (void)job.CreatePages(1, 1000);
    return contents;
}

std::unique_ptr<CRepVisitorPrint> ArMakeReportPrinter(CReportRub* rub, CArReportCtrl* ctrl,
                                                      const CRepVisitorPrint* contents) {
    // The report also for one document: its fields and note numbers are the
    // report's.
    const CArReportContext report = ctrl ? ctrl->GetContext() : CArReportContext();
    auto visitor = contents ? std::make_unique<CRepVisitorPrint>(report, contents->GetTocList())
                            : std::make_unique<CRepVisitorPrint>(report);
    if (rub) visitor->SetSingleHeading(rub);
    return visitor;
}

bool ArRenderReview(CPrintHandlerClick& job, CPreviewCtrlMetaClick& preview,
                    std::unique_ptr<CRepVisitorPrint>& visitor, CReportRub* rub, CArReportCtrl* ctrl) {
    // The job is emptied first because the assignment to visitor below destroys the previous
    // printer, which the job was given by plain pointer.
    job.Reset(true);
    job.ReleasePrintData();
    job.ClearPageItems();
    preview.SetPageStore(&job.m_pageStore);
    const std::unique_ptr<CRepVisitorPrint> contents = ArCreateContentsPrinter(rub, ctrl);
    visitor = ArMakeReportPrinter(rub, ctrl, contents.get());
    // Must be set before CreatePages, since the click map is computed with it.
    job.m_nDpi = preview.logicalDpiY();
    job.AddHeaderObject(visitor.get(), 0);
    job.AddPrintDataRef(visitor.get(), 0);
    const bool made = job.CreatePages(1, 1000);
    preview.GotoPage(0);
    preview.ResetView();
    preview.viewport()->update();
    return made;
}

CReportRub* ArTopLevelDocument(const CArTreeItemList& list, CArTreeItem* node) {
    if (!node || !node->IsRub()) return nullptr;
    CArTreeItem* top = node;
    // Climbs until the parent is missing or shows no heading. For root > A > B > C, starting at C,
    // it passes B and stops at A.
    for (CArTreeItem* parent = list.GetParentItemOf(top); parent && parent->IsRub();
         parent = list.GetParentItemOf(top))
        top = parent;
    return top->GetRub();
}
