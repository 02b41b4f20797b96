// The editor window with real keys and clicks, on the standard report of
// new group accounts: the modes and the toolbar's caption, the questions
// before a change, the review's clicks, the document navigation and its
// command states, the help pane, the closing check's note, the print
// centre's request to end the editing and its annual-report PDF, and the
// alternative combo under each rule set.
#include "MouseDoubleClick.h"
#include "areditor/window/ArDlgTestSupport.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <map>

#include "annualreport/document/RepText.h"
#include "gridprint/preview/PreviewCtrl.h"
#include "platform/CodePage.h"
#include "printroad/JobTestSupport.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/print/PrintDlg.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/ButtonText.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace ardlgtest;

class ArDlgWindowTest : public ArDlgFrameTest {
protected:
    void SetUp() override {
        ArDlgFrameTest::SetUp();
        MakeGroup("Koncern Vy");
        dlg = OpenEditor(true);
        ASSERT_NE(dlg, nullptr);
        messages.boxes.clear();
    }
    // Edit mode at the first document with a body text and no table.
    // (Not the contents, whose text is the editing user's note and does not
    // print.)
    CReportRub* EditTextDocument() {
        if (dlg->IsReviewMode()) Key(Qt::Key_G, Qt::AltModifier);
        const int row = FindRow(*dlg, [](CArDlg& d) {
            return d.GetText1Index() >= 0 && d.GetTableIndex() < 0 &&
                   !d.GetController().GetCurrentRub()->IsTableOfContents();
        });
        EXPECT_GT(row, 0);
        ClickRow(*dlg, row);
        return dlg->GetController().GetCurrentRub();
    }
    // Typed at the start of the first body text (Ctrl+End is the main
    // window's: the last document).
    void TypeInText(const char* text) {
        ClickIn(dlg->GetRichEdit1()->viewport(), QPoint(2, 2));
        QTest::keyClicks(QApplication::focusWidget(), text);
        QApplication::processEvents();
    }
    std::string ShownText() const {
        const CRepText* text = dlg->GetController().GetText(dlg->GetText1Index());
        return text ? text->GetTexts().str() : std::string();
    }

    CArDlg* dlg = nullptr;
};

TEST_F(ArDlgWindowTest, ItOpensInReviewAndTheModeFollowsAltGAndTheTreesDoubleClick) {
    EXPECT_TRUE(dlg->IsReviewMode());
    EXPECT_TRUE(dlg->GetPreview()->isVisible());
    EXPECT_FALSE(dlg->GetRichEdit1()->isVisible());
    EXPECT_EQ(Update(ID_AR_REVIEW).text, "Redigera");
    // The picture of the review at a document with its sub-headings, the
    // toolbar as the idle pass leaves it.
    ClickRow(*dlg, 3);
    EXPECT_TRUE(dlg->IsReviewMode());
    QTest::qWait(300);
    auto* modeButton = frame->findChild<QAbstractButton*>(QStringLiteral("Button%1").arg(ID_AR_REVIEW));
    ASSERT_NE(modeButton, nullptr);
    EXPECT_EQ(modeButton->text(), QString("Redigera"));
    const QImage review = frame->grab().toImage();
    EXPECT_TRUE(review.save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/ar_editor_review.png"));

    Key(Qt::Key_G, Qt::AltModifier);
    EXPECT_FALSE(dlg->IsReviewMode());
    EXPECT_FALSE(dlg->GetPreview()->isVisible());
    EXPECT_EQ(Update(ID_AR_REVIEW).text, "Granska");
    frame->UpdateToolBarsCommandUI();
    EXPECT_EQ(modeButton->text(), QString("Granska"));

    // A double click in the tree toggles back, at the clicked document.
    CArTreeListBox* tree = dlg->GetTree();
    const QRect row = tree->visualItemRect(tree->item(2));
    UserDoubleClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 60, row.center().y()));
    QApplication::processEvents();
    EXPECT_TRUE(dlg->IsReviewMode());
    EXPECT_EQ(Update(ID_AR_REVIEW).text, "Redigera");
    EXPECT_EQ(dlg->GetController().GetCurrentNode(), tree->GetNodeAt(2));
    EXPECT_GT(dlg->GetReviewJob().m_pageStore.GetPageCount(), 0);
}

TEST_F(ArDlgWindowTest, TypingIntoADoneMarkedTextAsksOnce) {
    CReportRub* rub = EditTextDocument();
    ASSERT_NE(rub, nullptr);
    rub->GetStatus().m_nStatus = CStatus::kKlar;
    const std::string before = ShownText();
    const char* question =
        "Dokumentet \xe4r klarmarkerat. Vill du ta bort klarmarkeringen och forts\xe4tta \xe4ndra dokumentet?";

    // Avbryt: nothing typed, still done.
    messages.QueueAnswer(2);
    TypeInText("a");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(), question);
    EXPECT_EQ(messages.boxes[0].captions.str(), "OK;Avbryt");
    EXPECT_EQ(messages.boxes[0].defaultButton, 1);
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);
    EXPECT_EQ(rub->GetStatus().m_nStatus, CStatus::kKlar);
    EXPECT_EQ(ShownText(), before);

    // OK: the marking goes, the typing goes on without asking again.
    messages.boxes.clear();
    messages.QueueAnswer(1);
    TypeInText("bc");
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(rub->GetStatus().m_nStatus, CStatus::kIngen);
    // Leaving the text stores it.
    ClickIn(dlg->GetHeadingEdit());
    EXPECT_EQ(ShownText().rfind("bc", 0), 0u) << ShownText();
}

TEST_F(ArDlgWindowTest, TheChangedAlternativeQuestionHasThreeAnswers) {
    const char* question =
        "Det finns redan ett \xe4ndrat alternativ.\n\nVill du forts\xe4tta \xe4ndringen och \xf6verge det tidigare "
        "\xe4ndrade alternativet?";
    struct AnswerCase {
        const char* what;
        int answer;
        const char* letter;
        bool typed;            // the character reached the text
        bool changedShown;     // the changed alternative is shown again
        bool savedKept;        // the heading keeps its saved alternative
    };
    const AnswerCase cases[] = {
        {"Fortsätt", 1, "Q", true, false, false},
        {"Välj ändrat alt.", 2, "W", false, true, false},
        {"Avbryt", 3, "E", false, false, true},
    };
    CReportRub* rub = EditTextDocument();
    ASSERT_NE(rub, nullptr);
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A changed alternative, then the template's chosen again: the
        // changed one is kept as the saved alternative.
        if (!rub->PeekCurrentAlt() || !rub->PeekCurrentAlt()->IsChanged()) TypeInText("X");
        ASSERT_TRUE(rub->PeekCurrentAlt()->IsChanged());
        CPCombo* combo = dlg->GetAltCombo();
        combo->setFocus();
        QApplication::processEvents();
        Key(Qt::Key_Home);
        ASSERT_EQ(combo->currentIndex(), 0);
        ASSERT_TRUE(rub->HasSavedAlt());
        const std::string templateText = ShownText();

        messages.boxes.clear();
        messages.QueueAnswer(c.answer);
        TypeInText(c.letter);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text.str(), question);
        EXPECT_EQ(messages.boxes[0].captions.str(), "&Forts\xe4tt;&V\xe4lj \xe4ndrat alt.;Avbryt");
        EXPECT_EQ(messages.boxes[0].defaultButton, 3);
        EXPECT_EQ(messages.boxes[0].escapeResult, 3);
        EXPECT_EQ(dlg->GetRichEdit1()->toPlainText().contains(QLatin1String(c.letter)), c.typed);
        if (c.changedShown) {
            EXPECT_TRUE(rub->PeekCurrentAlt()->IsChanged());
            EXPECT_EQ(combo->currentText().right(1), QString("*"));
        } else if (!c.typed) {
            EXPECT_EQ(ShownText(), templateText);
        }
        EXPECT_EQ(rub->HasSavedAlt(), c.savedKept);
        Key(Qt::Key_Tab);
    }
}

TEST_F(ArDlgWindowTest, ARightClickOnThePagesEditsTheDocumentThereAndADoubleClickEditsTheShownOne) {
    // The root shows the whole report.
    CArTreeListBox* tree = dlg->GetTree();
    tree->SetCurSel(0);
    dlg->SelectTreeNode(0);
    ASSERT_TRUE(dlg->IsReviewMode());
    ASSERT_GT(dlg->GetReviewJob().m_pageStore.GetPageCount(), 2);
    CPreviewCtrlMetaClick* preview = dlg->GetPreview();
    preview->GotoPage(0);
    QApplication::processEvents();
    // A point on the first page below its first mark.
    const auto& items = dlg->GetReviewJob().m_pageItems;
    ASSERT_FALSE(items.empty());
    QPoint onPage;
    const CPrintClickItem* expected = nullptr;
    for (int y = 5; y < preview->viewport()->height() && !expected; y += 5) {
        const QPoint p(preview->viewport()->width() / 2, y);
        if (const CPrintClickItem* hit = preview->HitTest(items, p); hit && hit->m_pRub) {
            onPage = p;
            expected = hit;
        }
    }
    ASSERT_NE(expected, nullptr);
    // The click map is laid out again when the mode changes.
    CReportRub* expectedRub = expected->m_pRub;
    QTest::mouseClick(preview->viewport(), Qt::RightButton, {}, onPage);
    QApplication::processEvents();
    EXPECT_FALSE(dlg->IsReviewMode());
    EXPECT_EQ(dlg->GetController().GetCurrentRub(), expectedRub);
    EXPECT_EQ(Update(ID_AR_REVIEW).text, "Granska");

    // Back to review, then a double click on the pages edits the document.
    Key(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(dlg->IsReviewMode());
    CReportRub* shown = dlg->GetController().GetCurrentRub();
    UserDoubleClick(preview->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QApplication::processEvents();
    EXPECT_FALSE(dlg->IsReviewMode());
    EXPECT_EQ(dlg->GetController().GetCurrentRub(), shown);
}

TEST_F(ArDlgWindowTest, TheDocumentKeysWalkTheTreeAndTheirStatesFollow) {
    Key(Qt::Key_G, Qt::AltModifier);
    CArTreeListBox* tree = dlg->GetTree();
    const int last = tree->count() - 1;
    ASSERT_GT(last, 2);
    struct StepCase {
        Qt::Key key;
        int row;
        bool first, previous, next, lastOn;
    };
    const StepCase steps[] = {
        {Qt::Key_Home, 0, false, false, true, true},
        {Qt::Key_PageDown, 1, true, true, true, true},
        {Qt::Key_End, last, true, true, false, false},
        {Qt::Key_PageUp, last - 1, true, true, true, true},
    };
    for (const StepCase& s : steps) {
        SCOPED_TRACE(s.row);
        Key(s.key, Qt::ControlModifier);
        EXPECT_EQ(tree->GetCurSel(), s.row);
        EXPECT_EQ(dlg->GetController().GetCurrentNode(), tree->GetNodeAt(s.row));
        EXPECT_EQ(Update(ID_FIRST_DOCUMENT).enabled, s.first ? 1 : 0);
        EXPECT_EQ(Update(ID_PREVIOUS_DOCUMENT).enabled, s.previous ? 1 : 0);
        EXPECT_EQ(Update(ID_NEXT_DOCUMENT).enabled, s.next ? 1 : 0);
        EXPECT_EQ(Update(ID_LAST_DOCUMENT).enabled, s.lastOn ? 1 : 0);
    }
    // "Ta bort" needs a heading: the root has none.
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Update(kArCmdDelete).enabled, 0);
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Update(kArCmdDelete).enabled, 1);
    EXPECT_EQ(Update(kArCmdCreate).enabled, 1);
}

TEST_F(ArDlgWindowTest, TheHelpPaneShowsTheDocumentsAndTheAlternativesHelp) {
    Key(Qt::Key_G, Qt::AltModifier);
    CReportRub* rub = EditTextDocument();
    ASSERT_NE(rub, nullptr);
    CReportAlt* alt = dlg->GetController().GetShownAlt();
    ASSERT_NE(alt, nullptr);
    struct HelpCase {
        const char* heading;
        const char* alternative;
        const char* shown;
    };
    const HelpCase cases[] = {
        {"Om dokumentet.", "Om alternativet.", "Om dokumentet.\r\n\r\nOm alternativet."},
        {"Om dokumentet.", "", "Om dokumentet."},
        {"", "Om alternativet.", "Om alternativet."},
    };
    ASSERT_EQ(GetHelpPane(), nullptr);
    EXPECT_TRUE(frame->SendCommand(ID_AR_DESCRIPTION));
    QApplication::processEvents();
    ASSERT_NE(GetHelpPane(), nullptr);
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.shown);
        rub->m_strHelpText = c.heading;
        alt->m_strHelpText = c.alternative;
        dlg->ShowHelpText();
        EXPECT_EQ(GetHelpPanePendingText().str(), c.shown);
        EXPECT_EQ(GetHelpPane()->GetEdit()->toPlainText().toLatin1().toStdString(),
                  QString::fromLatin1(c.shown).remove('\r').toLatin1().toStdString());
    }
    // A second command focuses the one pane.
    CARHelpDlg* pane = GetHelpPane();
    EXPECT_TRUE(frame->SendCommand(ID_AR_DESCRIPTION));
    QApplication::processEvents();
    EXPECT_EQ(GetHelpPane(), pane);
}

TEST_F(ArDlgWindowTest, TheClosingChecksNoteOpensTheWindowAtTheNote) {
    for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList()) delete sub;
    QApplication::processEvents();
    ASSERT_EQ(Editor(), nullptr);
    ASSERT_TRUE(frame->OpenAnnualReportWindow("arvode till revisorer"));
    QApplication::processEvents();
    CArDlg* opened = Editor();
    ASSERT_NE(opened, nullptr);
    CReportRub* rub = opened->GetController().GetCurrentRub();
    ASSERT_NE(rub, nullptr);
    EXPECT_EQ(rub->GetName().str(), "Arvode till revisorer");
    EXPECT_EQ(opened->GetTree()->GetSelectedNode(), opened->GetController().GetCurrentNode());
}

TEST_F(ArDlgWindowTest, ThePrintCentresRequestStoresAPendingBodyText) {
    EditTextDocument();
    // The first character is stored at once; the next ones wait for the
    // text to be left.
    TypeInText("Y");
    TypeInText("Zebra");
    ASSERT_TRUE(dlg->IsTextDirty());
    EXPECT_EQ(ShownText().find("Zebra"), std::string::npos);
    CloseActiveArEditor(*frame);
    EXPECT_FALSE(dlg->IsTextDirty());
    EXPECT_EQ(ShownText().rfind("ZebraY", 0), 0u) << ShownText();
}

// The print centre installed before the main window is made, as at start:
// 33009 opens it.
class ArDlgPrintCentreTest : public ArDlgWindowTest {
protected:
    void SetUp() override {
        InstallPrintCentre();
        ArDlgWindowTest::SetUp();
    }

    printtest::CScriptedPrinterSystem printers;
    printtest::CScriptedPrintUi printUi;
};

TEST_F(ArDlgPrintCentreTest, TheAnnualReportPrintoutHoldsTheBodyTextStillBeingTyped) {
    EditTextDocument();
    TypeInText("Y");
    TypeInText("Zebra");
    ASSERT_TRUE(dlg->IsTextDirty());
    ASSERT_EQ(ShownText().find("Zebra"), std::string::npos);
    // 33009: the annual report's page ticked, every document chosen, "&PDF-fil ...".
    const std::string pdf = groups.Native("Koncern Vy.pdf");
    printUi.savePath = codepage::Utf8ToCp1252(pdf);
    int shownAgain = 0;
    RunOnModal<CPrintDlg>([&shownAgain](CPrintDlg& centre) {
        CPrintTab* page = ardlgtest::TickAnnualReportPage(centre);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->IsSelected(centre.Selection()));
        QAbstractButton* all = nullptr;
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
            if (button->text() == QStringLiteral("&Alla")) all = button;
        ASSERT_NE(all, nullptr);
        ClickIn(all);
        auto* toPdf = qobject_cast<QAbstractButton*>(centre.GetDlgItem(IDC_PRINT_PDF));
        ASSERT_NE(toPdf, nullptr);
        RunOnModal<CPrintDlg>([&shownAgain](CPrintDlg& again) {
            ++shownAgain;
            again.EndDialog(IDCANCEL);
        });
        ClickIn(toPdf);
    });
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(shownAgain, 1);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    EXPECT_FALSE(dlg->IsTextDirty());
    EXPECT_EQ(ShownText().rfind("ZebraY", 0), 0u) << ShownText();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string words = printtest::PdfWords(pdf);
    EXPECT_NE(words.find("ZebraY"), std::string::npos) << words;
}

// The alternative combo per rule set on the shipped template, in new
// group accounts of each.
class ArDlgAltComboTest : public ArDlgFrameTest {
protected:
    static CReportRub* FindRub(CReportRub* rub, const char* name) {
        if (rub->GetName() == name) return rub;
        for (int i = 0; i < rub->GetSubRubCount(); ++i)
            if (CReportRub* found = FindRub(rub->GetSubRub(i), name)) return found;
        return nullptr;
    }
    // The combo's entries at the heading, the current one marked ">".
    static std::vector<std::string> Entries(CArDlg& dlg, const char* name) {
        CReportDoc* doc = GetArReportCtrl()->GetDataDoc();
        CReportRub* rub = nullptr;
        for (int i = 0; doc && !rub && i < doc->GetRubCount(); ++i) rub = FindRub(doc->GetRub(i), name);
        EXPECT_NE(rub, nullptr) << name;
        if (!rub) return {};
        ClickRow(dlg, RowOf(dlg, rub));
        EXPECT_EQ(dlg.GetController().GetCurrentRub(), rub);
        CPCombo* combo = dlg.GetAltCombo();
        EXPECT_TRUE(combo->isEnabled());
        std::vector<std::string> entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.push_back((i == combo->currentIndex() ? ">" : "") + FromQString(combo->itemText(i)).str());
        return entries;
    }
};

TEST_F(ArDlgAltComboTest, UnderK3OnlyTheK3AlternativesAreOfferedElseTheK3OnlyOnesAreLeftOut) {
    using ComboEntries = std::vector<std::string>;
    struct ComboCase {
        const char* heading;
        ComboEntries k3;
        ComboEntries other;
    };
    const ComboCase cases[] = {
        // A K3-only K3 alternative before a plain one.
        {"Förändringar i eget kapital",
         {">Förändringar i eget kapital, koncernen"},
         {">Förändringar i eget kapital, bundet och fritt"}},
        {"Redovisnings- och värderingsprinciper",
         {">Redovisningsprinciper enligt K3"},
         {">Redovisningsprinciper enligt allmänna råd"}},
        // A single alternative marked K3: offered under either.
        {"Verksamheten", {">Verksamheten"}, {">Verksamheten"}},
        {"Arvode till revisorer", {">Arvode till revisorer"}, {">Arvode till revisorer"}},
    };
    for (const bool k3 : {true, false}) {
        SCOPED_TRACE(k3 ? "K3" : "other rule set");
        MakeGroup(k3 ? "Koncern Tre" : "Koncern Regel", k3);
        ASSERT_EQ(Group().m_nRegelverk == 3, k3);
        CArDlg* dlg = OpenEditor(true);
        ASSERT_NE(dlg, nullptr);
        Key(Qt::Key_G, Qt::AltModifier);
        ASSERT_FALSE(dlg->IsReviewMode());
        dlg->GetTree()->ExpandAll();
        dlg->GetTree()->FillList();
        for (const ComboCase& c : cases) EXPECT_EQ(Entries(*dlg, c.heading), k3 ? c.k3 : c.other) << c.heading;
        // Typed into the shown K3 alternative: its changed copy stays a K3
        // alternative and is offered after the template's.
        if (k3) {
            (void)Entries(*dlg, "Redovisnings- och värderingsprinciper");
            ASSERT_GE(dlg->GetText1Index(), 0);
            ClickIn(dlg->GetRichEdit1()->viewport(), QPoint(2, 2));
            QTest::keyClicks(QApplication::focusWidget(), "X");
            QApplication::processEvents();
            EXPECT_EQ(Entries(*dlg, "Redovisnings- och värderingsprinciper"),
                      (ComboEntries{"Redovisningsprinciper enligt K3", ">Redovisningsprinciper enligt K3*"}));
        }
        ASSERT_TRUE(frame->CloseGroup(false));
    }
}

TEST_F(ArDlgWindowTest, TheWindowStaysInTheMainWindowAndItsControlsFollowTheFramesSize) {
    // Opened beside no other window in a main window narrower than the
    // dialog's own size: the frame is held to the area.
    QWidget* window = frame->FindMDIChild(kAnnualReportWindowClass);
    ASSERT_NE(window, nullptr);
    const int dialogWidth = DlgUnits(dlg->font()).ToPixelsX(576);
    const QRect room(QPoint(0, 0), frame->MdiArea()->viewport()->size());
    EXPECT_GT(dialogWidth, room.width()) << "the dialog would fit anyway";
    EXPECT_TRUE(room.contains(window->geometry())) << window->width() << "x" << window->height();

    // Made larger twice: the tree keeps its width and stretches down, the
    // parts area and the pages stretch both ways, the buttons below keep
    // their distance to the bottom edge and the preview button to the
    // right edge too. Both sizes are larger than the window's smallest
    // layout, so the window stretches both ways and never scrolls, even
    // where it is narrower than the dialog's own size.
    Key(Qt::Key_G, Qt::AltModifier);
    frame->resize(1600, 1000);
    QApplication::processEvents();
    struct Placement {
        QSize dialog;
        std::map<int, QRect> ctrls;
    };
    const int ids[] = {CArDlg::IDC_AR_TREE,     CArDlg::IDC_AR_PARTS, CArDlg::IDC_AR_PREVIEW,
                       CArDlg::IDC_AR_MOVEDOWN, CArDlg::IDC_AR_MOVEUP, CArDlg::IDC_AR_PREVIEWBTN};
    const auto placeAt = [&](QSize size) {
        window->resize(size);
        QApplication::processEvents();
        Placement placement{dlg->size(), {}};
        for (const int id : ids) placement.ctrls[id] = dlg->GetCtrlRect(id);
        return placement;
    };
    const Placement small = placeAt(QSize(1100, 560));
    const Placement large = placeAt(QSize(1400, 760));
    ASSERT_EQ(large.dialog - small.dialog, QSize(300, 200));
    EXPECT_EQ(dlg->GetScrollLimit(true), 0);
    EXPECT_EQ(dlg->GetScrollLimit(false), 0);
    const int dx = 300;
    const int dy = 200;
    struct RuleCase {
        int id;
        int left, top, right, bottom;  // moved by
    };
    const RuleCase rules[] = {
        {CArDlg::IDC_AR_TREE, 0, 0, 0, dy},        {CArDlg::IDC_AR_PARTS, 0, 0, dx, dy},
        {CArDlg::IDC_AR_PREVIEW, 0, 0, dx, dy},    {CArDlg::IDC_AR_MOVEDOWN, 0, dy, 0, dy},
        {CArDlg::IDC_AR_MOVEUP, 0, dy, 0, dy},     {CArDlg::IDC_AR_PREVIEWBTN, dx, dy, dx, dy},
    };
    for (const RuleCase& c : rules) {
        const QRect& before = small.ctrls.at(c.id);
        const QRect& after = large.ctrls.at(c.id);
        EXPECT_EQ(after.left() - before.left(), c.left) << c.id;
        EXPECT_EQ(after.top() - before.top(), c.top) << c.id;
        EXPECT_EQ(after.right() - before.right(), c.right) << c.id;
        EXPECT_EQ(after.bottom() - before.bottom(), c.bottom) << c.id;
    }
    // The pages fill the parts area, and the heading row ends where the
    // area does.
    EXPECT_EQ(large.ctrls.at(CArDlg::IDC_AR_PREVIEW), large.ctrls.at(CArDlg::IDC_AR_PARTS));
    EXPECT_LT(large.ctrls.at(CArDlg::IDC_AR_PARTS).right() - dlg->GetHeadingEdit()->geometry().right(), 12);
}

TEST_F(ArDlgWindowTest, TheEditPicture) {
    Key(Qt::Key_G, Qt::AltModifier);
    int row = FindRow(*dlg, [](CArDlg& d) { return d.GetText2Index() >= 0 && d.GetTableIndex() >= 0; });
    if (row < 0) row = FindRow(*dlg, [](CArDlg& d) { return d.GetText1Index() >= 0 && d.GetTableIndex() >= 0; });
    ASSERT_GT(row, 0);
    ClickRow(*dlg, row);
    EXPECT_TRUE(dlg->GetRichEdit1()->isVisible());
    EXPECT_TRUE(dlg->GetGrid()->isVisible());
    EXPECT_TRUE(dlg->GetAltCombo()->isEnabled());
    // The heading edit's right edge follows the parts area's.
    const QRect heading = dlg->GetHeadingEdit()->geometry();
    const QRect area = dlg->GetCtrlRect(CArDlg::IDC_AR_PARTS);
    EXPECT_LT(area.right() - heading.right(), 12);
    // The move buttons find both their pictures among the program's.
    for (const int id : {CArDlg::IDC_AR_MOVEDOWN, CArDlg::IDC_AR_MOVEUP}) {
        const PButtonText text = ParseButtonText(dlg->GetItemText(id));
        ASSERT_TRUE(text.coded) << id;
        const QImage enabled = LoadResourceDIB(text.bitmap.c_str());
        const QImage disabled = LoadResourceDIB(text.disabledBitmap.c_str());
        EXPECT_FALSE(enabled.isNull()) << text.bitmap.str();
        EXPECT_FALSE(disabled.isNull()) << text.disabledBitmap.str();
        EXPECT_NE(enabled, disabled) << id;
    }
    QTest::qWait(300);
    const QImage shot = frame->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/ar_editor_edit.png"));
}

}  // namespace

