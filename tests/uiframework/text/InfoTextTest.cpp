// Info texts in real dialogs: statics whose text is a catalogue key take
// the section's text, are sized to it, and the controls under them make
// room or close the gap as the section's end tags say.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "foundation/env/AppSupport.h"
#include "foundation/format/TextResource.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/InfoTextSupport.h"
#include "uiframework/text/PText.h"

namespace {

// The support class reports this name and type, and the modules below store their catalogue under
// the same pair. If the two differ, no section is found.
constexpr int kCatalogueName = 1000;
constexpr int kCatalogueType = 257;

enum : int {
    IDT_INFO_FIRST = 1671,
    IDT_INFO_A = 1860,
    IDT_INFO_B = 1861,
    IDC_UNDER = 3201,
    IDC_BESIDE = 3202,
};

// The list ends with -1, as no length goes with it. It may name ids that a dialog does not have.
const int kInfoIds[] = {IDT_INFO_FIRST, IDT_INFO_A, IDT_INFO_B, 1862, 1863, 1864, 1865, -1};

class InfoAppSupport : public CAppSupport {
public:
    unsigned GetSettingsSectionId() const override { return 0; }
    const int* GetInfoTextIds() const override { return kInfoIds; }
    int GetInfoAreaId() const override { return 1866; }
    void GetInfoTextResource(int& nameId, int& type) const override {
        nameId = kCatalogueName;
        type = kCatalogueType;
    }
};

// The module is static because the dialogs are given its address, and the flag keeps a second call
// from adding the catalogue again. The end marker in its last line does not count as part of the
// last section: DOLD still reads as its hide tag alone.
const CResourceModule& Catalogue() {
    static CResourceModule module;
    static bool made = false;
    if (!made) {
        made = true;
        module.Add(ResourceId(kCatalogueType), ResourceId(kCatalogueName),
                   "Infotexter för testerna\r\n"
                   "[BOLAG]\r\n"
                   "Fyll i uppgifterna om #Bolag#.\r\n"
                   "\r\n"
                   "[KORT]\r\n"
                   "Rad ett\r\n"
                   "Rad två\r\n"
                   "<noresize>\r\n"
                   "[LANG]\r\n"
                   "Första raden av en lång förklaring.\r\n"
                   "Andra raden.\r\n"
                   "Tredje raden.\r\n"
                   "Fjärde raden.\r\n"
                   "<adjheight>\r\n"
                   "[DOLD]\r\n"
                   "<hide+adjheight>\r\n"
                   "##END OF FILE##\r\n");
    }
    return module;
}

// The second line has a closing bracket but no opening one, so no line here is a key, although the
// name BOLAG occurs.
const CResourceModule& CatalogueWithoutSections() {
    static CResourceModule module;
    static bool made = false;
    if (!made) {
        made = true;
        module.Add(ResourceId(kCatalogueType), ResourceId(kCatalogueName), "Bara en rad utan nycklar\r\nBOLAG]\r\n");
    }
    return module;
}

// One info text with the given text, an edit right under it and one beside
// the dialog's bottom.
class InfoDialog : public CPDialog2, public CInfoTextSupport {
public:
    // The items keep only a pointer to the characters and the template only a pointer to the
    // items, so both the string and the vector are members that live as long as the dialog.
    // Neither may be changed after this, since that could move their storage.
    InfoDialog(const char* infoText, const CResourceModule& module) : m_infoText(infoText) {
        m_items = {
            {IDT_INFO_A, DlgItemKind::Static, m_infoText.c_str(), 7, 7, 150, 10, 0},
            {IDC_UNDER, DlgItemKind::Edit, "", 7, 30, 100, 12, DIS_TABSTOP},
            {IDC_BESIDE, DlgItemKind::Edit, "", 120, 30, 40, 12, DIS_TABSTOP},
            {IDOK, DlgItemKind::DefPushButton, "OK", 110, 50, 50, 14, DIS_TABSTOP},
        };
        m_template = DlgTemplate{5103, "Info", 170, 70, 0, m_items.data(), static_cast<int>(m_items.size())};
        SetTemplate(m_template);
        SetResourceModule(&module);
    }
    // The geometry is recorded after the base class has made the controls and before Init fills
    // the texts. The tests can thus compare with what the template gave under the current font and
    // need no fixed pixel values.
    bool OnInitDialog() override {
        CPDialog2::OnInitDialog();
        templateInfo = GetDlgItem(IDT_INFO_A)->geometry();
        templateUnder = GetDlgItem(IDC_UNDER)->geometry();
        templateHeight = height();
        Init(this, false);
        return true;
    }
    // Any name but Bolag is returned unchanged, which leaves its placeholder standing in the text.
    CString GetTextForName(const CString& name) override {
        return name == "Bolag" ? CString("Åkesson & Öberg AB") : name;
    }
    // Before the info texts were filled.
    QRect templateInfo;
    QRect templateUnder;
    int templateHeight = 0;

private:
    std::string m_infoText;
    std::vector<DlgItem> m_items;
    DlgTemplate m_template{};
};

// Holds copies of all values, because the dialog and its controls are gone by the time a test
// compares them.
struct Opened {
    QRect templateInfo;
    QRect templateUnder;
    int templateHeight;
    CString text;
    QRect info;
    QRect under;
    int dialogHeight;
    bool infoHidden;
};

Opened Open(const char* infoText, const CResourceModule& module = Catalogue()) {
    InfoDialog dialog(infoText, module);
    ShowActive(dialog);
    Opened o{dialog.templateInfo, dialog.templateUnder, dialog.templateHeight, dialog.GetCtrlText(IDT_INFO_A), dialog.GetDlgItem(IDT_INFO_A)->geometry(),
             dialog.GetDlgItem(IDC_UNDER)->geometry(), dialog.height(), dialog.GetDlgItem(IDT_INFO_A)->isHidden()};
    // Everything has been read into the result by now; the controls may not be asked after this
    // call.
    dialog.DestroyWindow();
    return o;
}

class InfoTextTest : public ::testing::Test {
protected:
    // The tests never use this member by name. It is here so that the support object with the ids
    // and the catalogue's place exists before a dialog opens and until the test ends.
    InfoAppSupport support;
};

TEST_F(InfoTextTest, SectionsFillTheirTextsAndTagsSayWhatMakesRoom) {
    // A resized info text is half a line taller than its text needs. The margin is taken from the
    // application font, so the checks hold for any font size.
    const int halfLine = QFontMetrics(QApplication::font()).height() / 2;

    struct Case {
        const char* name;
        const char* infoText;
        const char* shown;
        bool sameSize;    // the template's size
        // Only the sign counts; the distance itself is worked out from the measured geometry.
        int underMoves;   // <0 up, 0 stays, >0 down
        bool hidden;
    };
    const Case cases[] = {
        {"placeholder and trailing line ends", "#INFO[BOLAG]", "Fyll i uppgifterna om Åkesson & Öberg AB.", false, 0,
         false},
        {"no resize", "#INFO[KORT]", "Rad ett\r\nRad två", true, 0, false},
        {"grows and pushes the controls down", "#INFO[LANG]",
         "Första raden av en lång förklaring.\r\nAndra raden.\r\nTredje raden.\r\nFjärde raden.", false, 1, false},
        {"hidden and the gap closed", "#INFO[DOLD]", "<hide+adjheight>", true, -1, true},
        {"a key not in the catalogue stays", "#INFO[SAKNAS]", "[SAKNAS]", false, 0, false},
        {"no key: the text as it stands", "#INFOVanlig text", "Vanlig text", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Opened o = Open(c.infoText);
        const struct {
            QRect info;
            QRect under;
            int dialogHeight;
        } plain{o.templateInfo, o.templateUnder, o.templateHeight};
        EXPECT_EQ(o.text, c.shown);
        EXPECT_EQ(o.infoHidden, c.hidden);
        // A text grows or shrinks at its lower edge only, so its corner and width keep the
        // template's values in every case.
        EXPECT_EQ(o.info.topLeft(), plain.info.topLeft());
        EXPECT_EQ(o.info.width(), plain.info.width());
        if (c.sameSize) {
            EXPECT_EQ(o.info.height(), plain.info.height());
        } else {
            // Sized to the text plus half a line.
            EXPECT_GT(o.info.height(), halfLine);
        }
        // Sizing the text and moving the controls are separate steps: the BOLAG text gets a new
        // height, yet without a tag that asks for room the edit and the dialog stay as they were.
        if (c.underMoves == 0) {
            EXPECT_EQ(o.under, plain.under);
            EXPECT_EQ(o.dialogHeight, plain.dialogHeight);
        } else if (c.underMoves > 0) {
            // The margin of half a line is not passed on to the controls. If the template gives 20
            // pixels, the text needs 50 and half a line is 8, the text becomes 58 high and the
            // controls move by 30: 58 - 8 = 20 + 30.
            const int d = o.under.y() - plain.under.y();
            EXPECT_GT(d, 0);
            EXPECT_EQ(o.dialogHeight, plain.dialogHeight + d);
            // What the text grew beyond its template height.
            EXPECT_EQ(o.info.height() - halfLine, plain.info.height() + d);
        } else {
            // Up to where the text began.
            EXPECT_EQ(o.under.y(), plain.info.y());
            // The gap runs from the top of the text to the top of the edit and not just over the
            // text's height. In template units that is 30 - 7 = 23, although the text is only 10
            // high.
            EXPECT_EQ(o.dialogHeight, plain.dialogHeight - (plain.under.y() - plain.info.y()));
        }
    }
}

// Both openings read the same static catalogue, so a first dialog that changed shared texts or
// sizes would show up in the second.
TEST_F(InfoTextTest, TheSameDialogOpenedTwiceLooksTheSame) {
    const Opened first = Open("#INFO[LANG]");
    const Opened second = Open("#INFO[LANG]");
    EXPECT_EQ(first.text, second.text);
    EXPECT_EQ(first.info, second.info);
    EXPECT_EQ(first.under, second.under);
    EXPECT_EQ(first.dialogHeight, second.dialogHeight);
}

TEST_F(InfoTextTest, ACatalogueWithoutSectionsFindsNothing) {
    const Opened o = Open("#INFO[BOLAG]", CatalogueWithoutSections());
    EXPECT_EQ(o.text, "[BOLAG]");
    EXPECT_FALSE(o.infoHidden);
}

TEST_F(InfoTextTest, ShowAllHidesAndShowsTheInfoTexts) {
    InfoDialog dialog("#INFO[BOLAG]", Catalogue());
    ShowActive(dialog);
    // Of the seven ids in the list only the one that this dialog has is returned.
    EXPECT_EQ(CollectInfoTexts(&dialog), (std::vector<int>{IDT_INFO_A}));
    dialog.ShowAll(false);
    EXPECT_TRUE(dialog.GetDlgItem(IDT_INFO_A)->isHidden());
    dialog.ShowAll(true);
    EXPECT_FALSE(dialog.GetDlgItem(IDT_INFO_A)->isHidden());
    // No dialog is passed here: the answer depends on the id list alone.
    EXPECT_TRUE(IsInfoTextId(IDT_INFO_A));
    EXPECT_FALSE(IsInfoTextId(IDC_UNDER));
    dialog.DestroyWindow();
}

}  // namespace
