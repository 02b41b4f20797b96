// The copy of the previous year's vouchers, worksheets and attached
// documents into the open group, and dialog 177 around it. Picture:
// build-test/tests/CopyVerifDlg177.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>

#include <memory>
#include <string>
#include <vector>

#include "shell/BasesTestSupport.h"
#include "shell/group/DocTreeTestSupport.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/services/GroupServices.h"
#include "shell/frame/FrameCommands.h"
#include "shell/group/DocumentTreeBar.h"
#include "shell/groupio/CopyVouchers.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

using shelltest::TreeWorksheet;

// A worksheet that notes the options of its copies; one that makes none
// stands for the sale of a subsidiary.
class CopiedWorksheet : public TreeWorksheet {
public:
    // The list is borrowed and must outlive the worksheet. It is a member of the fixture, and
    // TearDown destroys the group with its worksheets before the members go.
    CopiedWorksheet(const char* title, std::vector<CDocCopyOptions>* seen, bool copies = true)
        : TreeWorksheet(CDocTempl::kTypBilGen, title, 0), m_seen(seen), m_copies(copies) {}
    // The options are noted before the refusal is decided, so a worksheet that makes no copy still
    // adds an entry to the list. The copy is a plain TreeWorksheet and notes nothing when it is
    // cloned in turn.
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions& options) const override {
        m_seen->push_back(options);
        if (!m_copies) return nullptr;
        return std::make_unique<TreeWorksheet>(m_nTyp, m_strTitle.c_str(), m_nElimKolumn);
    }

private:
    std::vector<CDocCopyOptions>* m_seen;
    bool m_copies;
};

// The attachment store of one year as the copy sees it.
class FakeAttachments : public COLEHandler {
public:
    using COLEHandler::COLEHandler;
    bool IsAvailable() const override { return available; }
    int GetItemCount() const override { return static_cast<int>(items.size()); }
    // An index outside the list gives null instead of reading past the end.
    COLEExCntrItem* GetItemAt(int index) const override {
        return index >= 0 && index < GetItemCount() ? items[static_cast<size_t>(index)].get() : nullptr;
    }
    // Runs on the receiving store and looks the source up by id in the other one. A missing source
    // or failClone gives null before anything is added, so a failed copy leaves this store as it
    // was.
    COLEExCntrItem* CloneItem(const COLEHandler& from, int id) override {
        const COLEExCntrItem* source = from.FindItem(id);
        if (!source || failClone) return nullptr;
        auto item = std::make_unique<COLEExCntrItem>();
        // The copy gets its number from this store, not from the source: with 100 already here, a
        // copy of 104 becomes 101.
        item->m_nID = NextItemId();
        item->CopyFrom(*source);
        items.push_back(std::move(item));
        // The local pointer is empty after the move, so the address is taken from the list. It
        // stays valid when the list grows, because the list holds pointers and the items
        // themselves do not move.
        return items.back().get();
    }
    COLEExCntrItem& Add(int id, const char* name) {
        auto item = std::make_unique<COLEExCntrItem>();
        item->m_nID = id;
        item->m_strName = name;
        item->m_nPlacement = 2;
        items.push_back(std::move(item));
        return *items.back();
    }

    bool available = true;
    bool failClone = false;
    std::vector<std::unique_ptr<COLEExCntrItem>> items;
};

// Counts the recalculations of the company table.
class CountingMatrix : public CArMatrix {
public:
    // Nothing is calculated; tests only check how often the copy asks for it.
    void UpdateMatrixForCompanies(CSamtrakData&) override { ++recalculated; }
    int recalculated = 0;
};

class CopyVouchersTest : public shelltest::BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        // Has to be in place before the group makes its attachment stores. Attachments casts them
        // to the fake without a check, which is valid only if this factory made them.
        m_previousFactory = SetOLEHandlerFactory([](int kind) { return std::make_unique<FakeAttachments>(kind); });
        // Destroys the old group before the new one is built. With the assignment alone the new
        // group would be constructed while the old one still existed.
        group.reset();
        group = std::make_unique<CSamtrakData>();
        group->m_bOpen = 1;
        m_previousMatrix = SetArMatrix(&matrix);
        ShellServices().refreshDocumentTree = [this] { ++treeRefreshed; };
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the matrix goes back first, then the group is destroyed, then
        // the factory is restored. The base class cleans up last.
        SetArMatrix(m_previousMatrix);
        group.reset();
        SetOLEHandlerFactory(m_previousFactory);
        BasesTest::TearDown();
    }
    FakeAttachments& Attachments(bool previousYear) {
        return static_cast<FakeAttachments&>(group->GetOLEHandler(previousYear));
    }
    // A worksheet of the previous year as the group file gave it, with its
    // id.
    CDocTempl& AddPrevious(std::unique_ptr<CDocTempl> worksheet) {
        // The id is set by hand from the store's next free number, before the store takes over the
        // worksheet. The returned reference is valid as long as the group keeps it.
        worksheet->m_nID = group->GetDocHant(true).NextId();
        return *group->GetDocHant(true).AddLoaded(std::move(worksheet));
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    // The entry of the dialog's list that shows the text (after the "* "
    // of a copied one); -1 when none does.
    static int FindEntry(CCopyVerifDlg& dialog, const char* text) {
        const CDocumentTreeList& tree = dialog.GetList().Tree();
        const CString wanted(text);
        for (int i = 0; i < tree.GetCount(); ++i) {
            const CString shown = tree.GetItemText(i);
            // Compares only the end of the shown text, so "Allmän verifikation" also finds "*
            // Allmän verifikation". The first match wins.
            if (shown.Right(wanted.GetLength()) == wanted) return i;
        }
        // Marks the test as failed but does not stop it, so callers must check for -1 before they
        // use the index.
        ADD_FAILURE() << "no entry " << text << " in " << Entries(dialog);
        return -1;
    }
    static std::string Entries(CCopyVerifDlg& dialog) {
        std::string entries;
        const CDocumentTreeList& tree = dialog.GetList().Tree();
        // The brackets show where each text begins: "[Allmän verifikation]" can be found only
        // while the entry has no "* " in front.
        for (int i = 0; i < tree.GetCount(); ++i) entries += "[" + tree.GetItemText(i).str() + "]";
        return entries;
    }
    static void Click(CCopyVerifDlg& dialog, int id) {
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        // Null when the control is missing or is no button. The assertion leaves this helper only;
        // the calling test goes on.
        ASSERT_NE(button, nullptr);
        button->click();
    }

    CountingMatrix matrix;
    std::vector<CDocCopyOptions> seen;
    int treeRefreshed = 0;

private:
    COLEHandlerFactory m_previousFactory;
    CArMatrix* m_previousMatrix = nullptr;
};

TEST_F(CopyVouchersTest, ThePreviousYearHasDocumentsInItsStoreOrItsAvailableAttachments) {
    EXPECT_FALSE(PreviousYearHasDocuments(*group));
    // This year's documents do not count.
    (void)group->GetDocHant(false).AddLoaded(std::make_unique<TreeWorksheet>(CDocTempl::kTypBilGen, "I år"));
    (void)Attachments(false).Add(100, "I år.pdf");
    EXPECT_FALSE(PreviousYearHasDocuments(*group));

    FakeAttachments& previous = Attachments(true);
    (void)previous.Add(100, "Avtal.pdf");
    // The store still holds Avtal.pdf, so the false answer comes from its not being available.
    previous.available = false;
    EXPECT_FALSE(PreviousYearHasDocuments(*group));
    previous.available = true;
    EXPECT_TRUE(PreviousYearHasDocuments(*group));
    // Emptied so that the worksheet added next is the only reason for a true answer.
    previous.items.clear();

    (void)AddPrevious(std::make_unique<TreeWorksheet>(CDocTempl::kTypBilGen, "Fg år"));
    EXPECT_TRUE(PreviousYearHasDocuments(*group));
}

TEST_F(CopyVouchersTest, TheFrameEnablesTheCommandOnlyWithDocumentsOfThePreviousYear) {
    frame->AddCommandHandler(ID_COPY_VOUCHERS, [] {});
    const auto enabled = [this] {
        // A new QAction is enabled, so a disabled probe shows that the frame turned the command
        // off. Each call uses a fresh one and carries nothing over from the check before.
        QAction probe;
        CActionCmdUI ui(ID_COPY_VOUCHERS, &probe);
        frame->UpdateCommandUI(ui, true);
        return probe.isEnabled();
    };
    ASSERT_TRUE(app->IsGroupOpen());
    EXPECT_FALSE(enabled());
    (void)AddPrevious(std::make_unique<TreeWorksheet>(CDocTempl::kTypBilGen, "Fg år"));
    EXPECT_TRUE(enabled());
    // Without write access the copy cannot be made.
    GroupKHAppData().m_bReadWrite = 0;
    EXPECT_FALSE(enabled());
}

TEST_F(CopyVouchersTest, AWorksheetCopiedTwiceMakesTwoCopiesWithTheOptions) {
    CDocTempl& source = AddPrevious(std::make_unique<CopiedWorksheet>("Allmän verifikation", &seen));
    CDocCopyOptions first;
    first.ubTillIb = true;
    first.fotnoter = true;
    CDocCopyOptions second;
    second.justering = true;
    EXPECT_TRUE(CopyPreviousYearDocument(*group, source.m_nID, false, first));
    // The mark is set by the first copy and does not stop the second.
    EXPECT_TRUE(source.m_bDocFlag);
    EXPECT_TRUE(CopyPreviousYearDocument(*group, source.m_nID, false, second));
    ASSERT_EQ(seen.size(), 2u);
    // The two sets differ in all three options, so neither mixed-up order nor options left over
    // from the first copy would pass.
    EXPECT_TRUE(seen[0].ubTillIb && !seen[0].justering && seen[0].fotnoter);
    EXPECT_TRUE(!seen[1].ubTillIb && seen[1].justering && !seen[1].fotnoter);
    const CDocHant& current = group->GetDocHant(false);
    ASSERT_EQ(current.GetSize(), 2);
    EXPECT_NE(current.GetAt(0)->m_nID, current.GetAt(1)->m_nID);
    // The copy does not inherit the mark its source has by then.
    EXPECT_FALSE(current.GetAt(0)->m_bDocFlag);
    EXPECT_TRUE(group->IsModified());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(CopyVouchersTest, DocumentsThatCannotBeCopiedAreToldAndChangeNothing) {
    CDocTempl& sale = AddPrevious(std::make_unique<CopiedWorksheet>("Försäljning", &seen, false));
    (void)Attachments(true).Add(100, "Avtal.pdf");
    // Set on this year's store, because the receiving store does the cloning.
    Attachments(false).failClone = true;
    struct Case {
        const char* name;
        int id;
        bool attachment;
        const char* text;  // null: no box
    };
    // Ids 77 and 101 are in neither list. A missing worksheet gives the same text as one that
    // refuses to be copied, while a missing attachment has a text of its own. The fake store shows
    // no box when its clone fails, so the last case expects none.
    const Case cases[] = {
        {"a worksheet without a copy", sale.m_nID, false,
         "Verifikationen/blanketten Försäljning av dotterföretag kan ej kopieras"},
        {"a worksheet that is gone", 77, false, "Verifikationen/blanketten Försäljning av dotterföretag kan ej kopieras"},
        {"an attachment that is gone", 101, true, "Kopieringen misslyckades"},
        // The store tells why its file could not be copied.
        {"an attachment whose file cannot be copied", 100, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        EXPECT_FALSE(CopyPreviousYearDocument(*group, c.id, c.attachment, CDocCopyOptions()));
        EXPECT_EQ(BoxTexts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
    }
    // After four refusals the sources are unmarked, this year's stores are empty and the document
    // tree has not been refreshed.
    EXPECT_FALSE(sale.m_bDocFlag);
    EXPECT_EQ(Attachments(true).items[0]->m_nCopied, 0);
    EXPECT_EQ(group->GetDocHant(false).GetSize(), 0);
    EXPECT_TRUE(Attachments(false).items.empty());
    EXPECT_EQ(treeRefreshed, 0);
}

TEST_F(CopyVouchersTest, AnAttachmentIsClonedWithANewIdAndTheMarkMoves) {
    FakeAttachments& previous = Attachments(true);
    COLEExCntrItem& source = previous.Add(104, "Avtal.pdf");
    source.m_nCopied = 0;
    (void)Attachments(false).Add(100, "Protokoll.pdf");
    EXPECT_TRUE(CopyPreviousYearDocument(*group, 104, true, CDocCopyOptions()));
    ASSERT_EQ(Attachments(false).items.size(), 2u);
    const COLEExCntrItem& copy = *Attachments(false).items[1];
    EXPECT_EQ(copy.m_nID, 101);
    EXPECT_EQ(copy.m_strName, "Avtal.pdf");
    EXPECT_EQ(copy.m_nCopied, 0);
    EXPECT_EQ(source.m_nCopied, 1);
    // A copy of a copied document starts unmarked too.
    EXPECT_TRUE(CopyPreviousYearDocument(*group, 104, true, CDocCopyOptions()));
    // The source was at 1 when this second copy was made, so the 0 shows that the counter is reset
    // and not copied along.
    EXPECT_EQ(Attachments(false).items[2]->m_nCopied, 0);
    // One refresh for each copied document.
    EXPECT_EQ(treeRefreshed, 2);
    EXPECT_TRUE(group->IsModified());
}

TEST_F(CopyVouchersTest, TheDialogCopiesTheSelectionAndRecalculatesWhateverTheChoice) {
    CDocTempl& worksheet = AddPrevious(std::make_unique<CopiedWorksheet>("Allmän verifikation", &seen));
    (void)AddPrevious(std::make_unique<CopiedWorksheet>("Eliminering", &seen));
    (void)AddPrevious(std::make_unique<CopiedWorksheet>("Försäljning", &seen, false));
    shelltest::RecordingWorksheetCommands commands;
    // This entry is what the dialog lists, while the item in the store is what gets copied. Both
    // carry id 100, which ties the selected row to the attachment.
    DocTreeAttachment avtal;
    avtal.id = 100;
    avtal.name = "Avtal.pdf";
    avtal.place = 3;
    commands.attachments = {avtal};
    (void)Attachments(true).Add(100, "Avtal.pdf");

    // Cancel copies nothing, but the table is recalculated.
    auto cancel = WatchModal<CCopyVerifDlg>([](CCopyVerifDlg& shown) { Click(shown, IDCANCEL); });
    RunCopyVouchers();
    EXPECT_EQ(matrix.recalculated, 1);
    EXPECT_TRUE(group->GetDocHant(false).GetSize() == 0 && Attachments(false).items.empty());

    bool stayed = false;
    auto copy = WatchModal<CCopyVerifDlg>([&](CCopyVerifDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Kopiera verifikationer från föregående år/period"));
        // Nothing selected: the dialog stays.
        Click(shown, IDC_COPY_VERIF_COPY);
        // Kept in a variable and checked after the run. The click on copy with no selection also
        // produces the first of the two expected boxes.
        stayed = shown.isVisible();
        const int sheet = FindEntry(shown, "Allmän verifikation");
        const int document = FindEntry(shown, "Avtal.pdf");
        const int sale = FindEntry(shown, "Försäljning");
        // A missing row cannot be selected, and leaving without closing the dialog would keep
        // RunCopyVouchers waiting. Cancelling lets the test go on and report the failure.
        if (sheet < 0 || document < 0 || sale < 0) {
            Click(shown, IDCANCEL);
            return;
        }
        // Headings are no documents: selecting one copies nothing.
        shown.GetList().GetListModel().SetSel(0, true);
        shown.GetList().GetListModel().SetSel(sale, true);
        shown.GetList().GetListModel().SetSel(sheet, true);
        shown.GetList().GetListModel().SetSel(document, true);
        Click(shown, IDC_COPY_VERIF_UB_TILL_IB);
        Click(shown, IDC_COPY_VERIF_FOTNOTER);
        // Lets pending events such as repaints run, so that the picture shows the selection and
        // the ticked boxes.
        QApplication::processEvents();
        EXPECT_TRUE(shown.grab().save(PicturePath("CopyVerifDlg177.png"), "PNG"));
        Click(shown, IDC_COPY_VERIF_COPY);
    });
    RunCopyVouchers();
    EXPECT_TRUE(stayed);
    // The sale of a subsidiary is told and the rest is copied all the same.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Ingen verifikation var markerad.",
                                                    "Verifikationen/blanketten Försäljning av dotterföretag kan ej "
                                                    "kopieras"}));
    // One recalculation per run: the cancelled one and this one.
    EXPECT_EQ(matrix.recalculated, 2);
    // Two entries for one finished copy: the ordinary worksheet and the sale both noted their
    // options, but the sale made no copy. "Eliminering" was not selected and noted nothing.
    ASSERT_EQ(seen.size(), 2u);
    for (const CDocCopyOptions& options : seen) EXPECT_TRUE(options.ubTillIb && !options.justering && options.fotnoter);
    EXPECT_EQ(group->GetDocHant(false).GetSize(), 1);
    EXPECT_TRUE(worksheet.m_bDocFlag);
    EXPECT_EQ(Attachments(false).items.size(), 1u);
    EXPECT_EQ(Attachments(true).items[0]->m_nCopied, 1);

    // The next showing marks the copied worksheet.
    auto again = WatchModal<CCopyVerifDlg>([](CCopyVerifDlg& shown) {
        // The entry now reads "[* Allmän verifikation]", so the unmarked form must be gone.
        // "Eliminering", which was never copied, serves as the counterexample below.
        EXPECT_EQ(Entries(shown).find("[Allmän verifikation]"), std::string::npos);
        const int sheet = FindEntry(shown, "Allmän verifikation");
        const int other = FindEntry(shown, "Eliminering");
        if (sheet >= 0 && other >= 0) {
            EXPECT_EQ(shown.GetList().Tree().GetItemText(sheet).Left(2), "* ");
            EXPECT_NE(shown.GetList().Tree().GetItemText(other).Left(2), "* ");
        }
        Click(shown, IDCANCEL);
    });
    // The checks in the callback run during this call, while the dialog is shown.
    RunCopyVouchers();
}

}  // namespace
