// The note reference link dialog over the shipped statement templates and a
// note of the tests: which rows are offered and which can be ticked, the
// linked rows marked, the choice of rows, OK adding and removing the
// note's references, the question asked before anything is stored, and
// the picture build-test/tests/koppla_not.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "import/ImportTestSupport.h"
#include "import/arimport/KopplaNot2BrRr.h"
#include "import/dialogs/ImportDialogSupport.h"
#include "setup/BrRrMall.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCheckList.h"

namespace {

// The note of the tests, with a log of what was done to it.
class FakeNote : public CNoteLinkDocument {
public:
    bool Exists() const override { return exists; }
    bool IsNumbered() const override { return numbered; }
    void SetNumbered(bool value) override { numbered = value; }
    bool HasReference(unsigned key) const override { return keys.count(key) != 0; }
    void AddReference(unsigned key) override {
        keys.insert(key);
        log.push_back("+" + std::to_string(key));
    }
    void RemoveReference(unsigned key) override {
        keys.erase(key);
        log.push_back("-" + std::to_string(key));
    }
    void SetModified() override { modified = true; }

    bool exists = true;
    bool numbered = false;
    bool modified = false;
    std::set<unsigned> keys;
    std::vector<std::string> log;
};

class KopplaNotTest : public importtest::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        Load(group.m_pBrSamtrak, false, "Br.mal", true);
        Load(group.m_pRrSamtrak, false, "RrK.mal", false);
        Load(group.m_pBrModer, true, "BrM.mal", true);
        Load(group.m_pRrModer, true, "RrMK.mal", false);
    }
    void TearDown() override {
        if (dialog) dialog->DestroyWindow();
        dialog.reset();
        for (auto* tree : {&group.m_pBrSamtrak, &group.m_pRrSamtrak, &group.m_pBrModer, &group.m_pRrModer})
            tree->reset();
        ImportTest::TearDown();
    }
    static void Load(std::unique_ptr<CRowTemplateTree>& slot, bool parent, const char* file, bool br) {
        auto tree = std::make_unique<CBrRrSamtrakTreeNodePtrList>();
        ASSERT_TRUE(tree->ReadFromFile(parent, CString(SAMTRAK_MALL_DIR "/") + file, br, false)) << file;
        slot = std::move(tree);
    }
    CBrRrTreeNodePtrList& Tree(std::unique_ptr<CRowTemplateTree>& slot) {
        return dynamic_cast<CBrRrTreeNodePtrList&>(*slot);
    }
    // The unique id of the row with the text in the tree.
    unsigned Key(std::unique_ptr<CRowTemplateTree>& slot, const char* text) {
        const CBrRrMallNodeInfo* row = Tree(slot).FindByName(text);
        EXPECT_NE(row, nullptr) << text;
        return row ? row->GetUnikId() : 0;
    }
    CKopplaNot2BrRr& Open(uint8_t startNumbered = 0) {
        dialog = std::make_unique<CKopplaNot2BrRr>(note, 7, startNumbered);
        importtest::OpenModeless(*dialog);
        return *dialog;
    }
    static int Find(const CPCheckList& list, const char* text) {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetEntryText(i) == text) return i;
        return -1;
    }
    static std::vector<std::string> Ticked(const CPCheckList& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetCheck(i)) out.push_back(list.GetEntryText(i).str());
        return out;
    }
    void Choose(int radioId) {
        importtest::ClickCtrl(*dialog, radioId);
        QApplication::processEvents();
    }
    void ClickNumrerad() { importtest::ClickCtrl(*dialog, IDC_KOPPLA_NOT_NUMRERAD); }

    FakeNote note;
    std::unique_ptr<CKopplaNot2BrRr> dialog;
};

}  // namespace

TEST_F(KopplaNotTest, ADocumentNotCreatedYetOpensWithBothListsDisabled) {
    note.exists = false;
    note.numbered = true;
    Open();
    EXPECT_FALSE(importtest::IsCtrlEnabled(*dialog, IDC_KOPPLA_NOT_SAMTRAK));
    EXPECT_FALSE(importtest::IsCtrlEnabled(*dialog, IDC_KOPPLA_NOT_MODER));
    EXPECT_EQ(dialog->GetSamtrakList().GetCount(), 0);
}

TEST_F(KopplaNotTest, OffersHeadingsAndNamedSumsWithTheIncomeStatementsTopHeadingsGreyed) {
    note.numbered = true;
    // A sum row without text is not offered; a row's line breaks go.
    Tree(group.m_pBrSamtrak).FindByName("Summa varulager m.m.")->text = "";
    Tree(group.m_pBrSamtrak).FindByName("Varulager m.m.")->text = "Varulager\r\nm.m.";
    Open();
    Choose(IDC_KOPPLA_NOT_ALLA);
    ASSERT_EQ(dialog->GetUrval(), 1);
    const CPCheckList& samtrak = dialog->GetSamtrakList();
    const CPCheckList& moder = dialog->GetModerList();
    struct Case {
        const CPCheckList* list;
        const char* text;
        bool offered;
        bool enabled;
    } cases[] = {
        {&samtrak, "TILLGÅNGAR", true, true},        // top heading of a balance sheet
        {&samtrak, "RESULTATRÄKNING", true, false},     // top heading of an income statement
        {&samtrak, "Summa anläggningstillgångar", true, true},
        {&samtrak, "Varulager m.m.", true, true},
        {&samtrak, "", false, false},
        {&samtrak, "Nettoomsättning", true, true},
        {&moder, "RESULTATRÄKNING", true, false},
        {&moder, "Summa anläggningstillgångar", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int entry = Find(*c.list, c.text);
        EXPECT_EQ(entry >= 0, c.offered);
        if (entry >= 0) {
            EXPECT_EQ(c.list->IsEnabled(entry), c.enabled);
        }
    }
    // The group's balance sheet comes first, then its income statement.
    EXPECT_LT(Find(samtrak, "TILLGÅNGAR"), Find(samtrak, "RESULTATRÄKNING"));
    EXPECT_EQ(Find(samtrak, "Summa varulager m.m."), -1);
}


TEST_F(KopplaNotTest, ANumberedNoteMarksItsRowsAndScrollsToTheEntryBeforeTheFirst) {
    note.numbered = true;
    note.keys = {Key(group.m_pBrSamtrak, "Summa varulager m.m."), Key(group.m_pRrModer, "Summa rörelsekostnader")};
    Open();
    EXPECT_TRUE(importtest::IsCtrlEnabled(*dialog, IDC_KOPPLA_NOT_SAMTRAK));
    const CPCheckList& samtrak = dialog->GetSamtrakList();
    EXPECT_EQ(Ticked(samtrak), (std::vector<std::string>{"Summa varulager m.m."}));
    EXPECT_EQ(Ticked(dialog->GetModerList()), (std::vector<std::string>{"Summa rörelsekostnader"}));
    EXPECT_EQ(samtrak.GetTopIndex(), Find(samtrak, "Summa varulager m.m.") - 1);
    // The view shows it so, although the list was scrolled before it had its
    // size.
    QApplication::processEvents();
    EXPECT_EQ(samtrak.verticalScrollBar()->value(), samtrak.GetTopIndex());
    importtest::SaveScreenshot(*dialog, "koppla_not.png");

    // "&Numrerad not" unticked disables both lists, ticked enables them.
    ClickNumrerad();
    EXPECT_FALSE(importtest::IsCtrlEnabled(*dialog, IDC_KOPPLA_NOT_SAMTRAK));
    EXPECT_FALSE(importtest::IsCtrlEnabled(*dialog, IDC_KOPPLA_NOT_MODER));
    ClickNumrerad();
    EXPECT_TRUE(importtest::IsCtrlEnabled(*dialog, IDC_KOPPLA_NOT_MODER));
}

TEST_F(KopplaNotTest, ANoteNotNumberedOpensUntickedUnlessTheCallerStartsItNumbered) {
    note.keys = {Key(group.m_pBrSamtrak, "Summa varulager m.m.")};
    Open();
    EXPECT_FALSE(importtest::IsCtrlEnabled(*dialog, IDC_KOPPLA_NOT_SAMTRAK));
    EXPECT_TRUE(Ticked(dialog->GetSamtrakList()).empty());
    dialog->DestroyWindow();
    Open(1);
    EXPECT_TRUE(importtest::IsCtrlEnabled(*dialog, IDC_KOPPLA_NOT_SAMTRAK));
    EXPECT_EQ(Ticked(dialog->GetSamtrakList()), (std::vector<std::string>{"Summa varulager m.m."}));
    EXPECT_EQ(dialog->GetKept(), 7);
}

TEST_F(KopplaNotTest, TheChoiceOfRowsRefillsTheListsAndMarksOnlyWhatTheNoteHolds) {
    const unsigned stored = Key(group.m_pBrSamtrak, "Summa varulager m.m.");
    note.keys = {stored};
    Open(1);
    const CPCheckList& samtrak = dialog->GetSamtrakList();
    const int used = samtrak.GetCount();
    // Without balances the headings are not used: "A&lla" offers more.
    EXPECT_EQ(Find(samtrak, "Nettoomsättning"), -1);
    CPCheckList& list = dialog->GetSamtrakList();
    list.SetCheck(Find(samtrak, "Summa anläggningstillgångar"), 1);
    Choose(IDC_KOPPLA_NOT_ALLA);
    EXPECT_GT(samtrak.GetCount(), used);
    EXPECT_GE(Find(samtrak, "Nettoomsättning"), 0);
    // The note is not numbered: the lists are not marked again and the
    // ticks not yet confirmed are gone.
    EXPECT_TRUE(Ticked(samtrak).empty());

    note.numbered = true;
    list.SetCheck(Find(samtrak, "Summa anläggningstillgångar"), 1);
    Choose(IDC_KOPPLA_NOT_ANVANDA);
    EXPECT_EQ(samtrak.GetCount(), used);
    EXPECT_EQ(Ticked(samtrak), (std::vector<std::string>{"Summa varulager m.m."}));
}

TEST_F(KopplaNotTest, OkAddsTheTickedRowsAndRemovesTheUnticked) {
    const unsigned varulager = Key(group.m_pBrSamtrak, "Summa varulager m.m.");
    const unsigned anlagg = Key(group.m_pBrSamtrak, "Summa anläggningstillgångar");
    const unsigned moderKostnader = Key(group.m_pRrModer, "Summa rörelsekostnader");
    note.numbered = true;
    note.keys = {varulager, 999999};  // a key of no row stays
    Open();
    CPCheckList& samtrak = dialog->GetSamtrakList();
    samtrak.SetCheck(Find(samtrak, "Summa varulager m.m."), 0);
    samtrak.SetCheck(Find(samtrak, "Summa anläggningstillgångar"), 1);
    CPCheckList& moder = dialog->GetModerList();
    moder.SetCheck(Find(moder, "Summa rörelsekostnader"), 1);
    importtest::ClickCtrl(*dialog, IDC_KOPPLA_NOT_OK);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(note.keys, (std::set<unsigned>{anlagg, moderKostnader, 999999}));
    // In the order of the lists.
    EXPECT_EQ(note.log, (std::vector<std::string>{"+" + std::to_string(anlagg), "-" + std::to_string(varulager),
                                                  "+" + std::to_string(moderKostnader)}));
    EXPECT_TRUE(note.numbered);
    EXPECT_TRUE(note.modified);
}

TEST_F(KopplaNotTest, UntickingTheNumberedNoteKeepsTheReferencesAndClearsTheFlag) {
    const unsigned varulager = Key(group.m_pBrSamtrak, "Summa varulager m.m.");
    note.numbered = true;
    note.keys = {varulager};
    Open();
    ClickNumrerad();
    importtest::ClickCtrl(*dialog, IDC_KOPPLA_NOT_OK);
    EXPECT_FALSE(note.numbered);
    EXPECT_TRUE(note.modified);
    EXPECT_EQ(note.keys, (std::set<unsigned>{varulager}));
    EXPECT_TRUE(note.log.empty());
}

// Numbered with no row ticked asks first; "Avbryt" leaves the note as it
// was, so that cancelling the dialog afterwards keeps nothing.
TEST_F(KopplaNotTest, NothingIsStoredBeforeTheQuestionIsAnswered) {
    note.keys = {};
    Open(1);
    ASSERT_TRUE(Ticked(dialog->GetSamtrakList()).empty());
    messages.QueueAnswer(2);  // "Avbryt"
    importtest::ClickCtrl(*dialog, IDC_KOPPLA_NOT_OK);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "\"Numrerad not\" är ikryssad men ingen rad i listan är vald.\r\n\r\n Fortsätt ändå?");
    EXPECT_EQ(messages.boxes[0].captions, "OK;Avbryt");
    EXPECT_EQ(messages.boxes[0].defaultButton, 2);
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(note.numbered);
    EXPECT_FALSE(note.modified);
    importtest::ClickCtrl(*dialog, IDCANCEL);
    EXPECT_FALSE(note.numbered);
    EXPECT_FALSE(note.modified);

    // "OK" goes on and stores.
    dialog->DestroyWindow();
    Open(1);
    messages.QueueAnswer(1);
    importtest::ClickCtrl(*dialog, IDC_KOPPLA_NOT_OK);
    EXPECT_TRUE(note.numbered);
    EXPECT_TRUE(note.modified);
    EXPECT_FALSE(dialog->isVisible());
}
