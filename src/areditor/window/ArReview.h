// Review mode of the editor window: the current document shown as the pages
// the report printer makes of it, and the way back from a place on those
// pages to the document printed there.
//
// The review job keeps every laid-out page and, after each layout, the
// click map of the heading marks (page, y in pixels, heading). The preview
// over the job's pages hands a double click to its owner as the mode
// toggle (45018); HitTest turns a point of the preview into the mark of the
// document printed there.
#pragma once

#include <memory>
#include <vector>

#include "annualreport/print/RepVisitorPrint.h"
#include "gridprint/preview/PreviewCtrl.h"
#include "printroad/job/PrintHandler.h"

class CArReportCtrl;
class CArTreeItem;
class CArTreeItemList;
class CReportRub;

class CPrintHandlerClick : public CPrintHandler {
public:
    CPrintHandlerClick() = default;
    ~CPrintHandlerClick() override;

    void CollectPageItems(CMetaHandleStorage& store, int pageCount,
                          std::vector<std::unique_ptr<CPageItem>>& items) override;
    void ClearPageItems() override { m_pageItems.clear(); }

    // The resolution the marks are turned into pixels with: the preview's,
    // so that a page at 100 % and the marks agree.
    int m_nDpi = 96;
};

// The mark of the document printed at y (pixels of a page at 100 %) on the
// page, from the click map in page order:
// - the last mark of that page at or above y;
// - above the page's first mark, the last mark of an earlier page (the
//   document began there), or the first mark of all when there is none;
// - on a page without marks, the last mark of the nearest earlier page that
//   has one (the first mark of all when none has).
// Null for an empty map.
const CPrintClickItem* ArFindClickItem(const std::vector<std::unique_ptr<CPageItem>>& items, int page, int y);

class CPreviewCtrlMetaClick : public CPreviewCtrlMeta {
public:
    // The window that gets the mode toggle on a double click (none: none).
    explicit CPreviewCtrlMetaClick(QWidget* owner, QWidget* parent = nullptr);
    ~CPreviewCtrlMetaClick() override;

    // The mark under the point of the preview's viewport; null when the
    // point lies on no page.
    const CPrintClickItem* HitTest(const std::vector<std::unique_ptr<CPageItem>>& items, const QPoint& point);

    QWidget* GetOwner() const { return m_pOwner; }

    // The command a double click sends its owner.
    static constexpr int kToggleModeCommand = 45018;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* m_pOwner;
};

// The paginated whole-report printer the automatic table of contents needs
// for its page numbers: only when rub is the table of contents and its
// chosen alternative (the default one chosen now when it has none) is named
// with "automatisk"; otherwise null.
std::unique_ptr<CRepVisitorPrint> ArCreateContentsPrinter(CReportRub* rub, CArReportCtrl* ctrl);

// A printer of rub with its sub-headings, or of the whole report of ctrl
// for no heading; it takes the page numbers of contents when given.
std::unique_ptr<CRepVisitorPrint> ArMakeReportPrinter(CReportRub* rub, CArReportCtrl* ctrl,
                                                      const CRepVisitorPrint* contents);

// Lays rub (the whole report for none) out into the review job and shows
// page 0 in the preview. visitor receives the printer, which lives until
// the next rendering. False when no page was made.
bool ArRenderReview(CPrintHandlerClick& job, CPreviewCtrlMetaClick& preview,
                    std::unique_ptr<CRepVisitorPrint>& visitor, CReportRub* rub, CArReportCtrl* ctrl);

// The heading of the top-level document that holds the node: from the node
// up while the parent node shows a heading. Null for the root, a node
// without a heading or no node.
CReportRub* ArTopLevelDocument(const CArTreeItemList& list, CArTreeItem* node);
