// Review mode in the real main window, offscreen: Ctrl+H opens the report
// in review, and each document clicked in the tree shows its own first
// page - the page the review laid out (its text read from the page's
// recording) and the picture the review draws of it, the same as a preview
// made fresh over those pages draws - also after the group was closed and
// opened again. The pictures tests/ar_review_management_report.png and
// tests/ar_review_group_income.png are written into the build folder.
#include "areditor/window/ArDlgTestSupport.h"

#include <QImage>
#include <QMdiArea>

namespace {

using namespace ardlgtest;

class ArReviewFrameTest : public ArDlgFrameTest {
protected:
    static int TitleRow(CArDlg& dlg, const char* title) {
        CArTreeListBox* tree = dlg.GetTree();
        for (int row = 0; row < tree->count(); ++row) {
            const CArTreeItem* item = CArTreeItemList::AsItem(tree->GetNodeAt(row));
            if (item && item->IsRub() && item->GetRub()->GetName() == title) return row;
        }
        return -1;
    }
    // The texts drawn on the review's first page, one a line.
    static std::string FirstPageText(CArDlg& dlg) {
        const CMetaPage* page = dlg.GetReviewJob().m_pageStore.GetPageRecord(0);
        std::string out;
        if (!page || !page->metafile) return out;
        for (const CPageRecording::Op& op : page->metafile->GetOps())
            if (op.kind == CPageRecording::OpKind::Text) out += op.text.str() + "\n";
        return out;
    }
    // The first page as the preview shows it at the top, and as a preview
    // made now over the same pages, of the same size and zoom, draws it.
    static void FirstPagePictures(CArDlg& dlg, QImage& shown, QImage& fresh) {
        CPreviewCtrlMetaClick& review = *dlg.GetPreview();
        review.ScrollToPosition(CPoint(0, 0));
        review.viewport()->repaint();
        const QRect page = review.PageRect(0).intersected(review.viewport()->rect());
        shown = review.viewport()->grab().toImage().copy(page);
        QWidget owner;
        owner.resize(review.size());
        CPreviewCtrlMeta made(&owner);
        made.setGeometry(QRect(QPoint(0, 0), review.size()));
        made.SetPageStore(&dlg.GetReviewJob().m_pageStore);
        owner.show();
        made.SetZoom(review.GetZoomMode() == kZoomPercent ? review.GetZoom() : review.GetZoomMode());
        made.ScrollToPosition(CPoint(0, 0));
        made.viewport()->repaint();
        fresh = made.viewport()->grab().toImage().copy(made.PageRect(0).intersected(made.viewport()->rect()));
        // The part of the page both show (the scroll bars may differ).
        const QRect common(0, 0, std::min(shown.width(), fresh.width()), std::min(shown.height(), fresh.height()));
        shown = shown.copy(common);
        fresh = fresh.copy(common);
    }
    // A click on the document in the tree; its first page is reviewed.
    ::testing::AssertionResult Reviews(CArDlg& dlg, const char* title, const char* printed, const char* picture) {
        const int row = TitleRow(dlg, title);
        if (row < 0) return ::testing::AssertionFailure() << "no document " << title;
        ClickRow(dlg, row);
        if (!dlg.IsReviewMode()) return ::testing::AssertionFailure() << "not in review";
        const std::string text = FirstPageText(dlg);
        if (text.find(std::string("\n") + printed + "\n") == std::string::npos)
            return ::testing::AssertionFailure() << title << ": first page without \"" << printed << "\"\n" << text;
        if (text.find("Årsredovisning och koncernredovisning för") != std::string::npos)
            return ::testing::AssertionFailure() << title << ": the cover's page\n" << text;
        QImage shown;
        QImage fresh;
        FirstPagePictures(dlg, shown, fresh);
        if (shown.width() < 200 || shown.height() < 200)
            return ::testing::AssertionFailure() << title << ": no page in view";
        if (shown != fresh) return ::testing::AssertionFailure() << title << ": the review draws another page";
        if (picture) {
            QApplication::processEvents();
            if (!frame->grab().toImage().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" + picture))
                return ::testing::AssertionFailure() << "picture not written";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ArReviewFrameTest, EachDocumentClickedShowsItsOwnFirstPage) {
    MakeGroup("Koncern Granska");
    CArDlg* dlg = OpenEditor(true);
    ASSERT_NE(dlg, nullptr);
    frame->MdiArea()->activeSubWindow()->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(dlg->IsReviewMode());
    // Opened on the cover: the group's report, as the print titles it.
    EXPECT_NE(FirstPageText(*dlg).find("Årsredovisning och koncernredovisning för"), std::string::npos)
        << FirstPageText(*dlg);

    EXPECT_TRUE(Reviews(*dlg, "Förvaltningsberättelse", "Förvaltningsberättelse",
                        "ar_review_management_report.png"));
    EXPECT_TRUE(Reviews(*dlg, "Resultaträkning - samtraken", "Koncernens resultaträkning",
                        "ar_review_group_income.png"));
    EXPECT_TRUE(Reviews(*dlg, "Balansräkning - samtraken", "Koncernens balansräkning", nullptr));
    // And back to the first one.
    EXPECT_TRUE(Reviews(*dlg, "Förvaltningsberättelse", "Förvaltningsberättelse", nullptr));

    // Closed and opened again: the same.
    const CString folder = groups.Cp1252() + "Koncern Granska/";
    ASSERT_TRUE(frame->CloseGroup(false));
    ASSERT_TRUE(frame->OpenGroup(folder));
    dlg = OpenEditor(false);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->IsReviewMode());
    EXPECT_TRUE(Reviews(*dlg, "Resultaträkning - samtraken", "Koncernens resultaträkning", nullptr));
    EXPECT_TRUE(Reviews(*dlg, "Balansräkning - samtraken", "Koncernens balansräkning", nullptr));
}

}  // namespace
