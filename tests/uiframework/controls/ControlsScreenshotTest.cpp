// A dialog holding one of each bound control (check boxes, a radio group,
// a combo with an edit part and a drop-down list, a plain, a coded and an
// unframed coded button, a list with a column header and shaded entries),
// saved as tests/controls_issue16a.png in the build folder for a person to
// look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "uiframework/ControlsFixture.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PList.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/list/ListHeader.h"

namespace {

// Fills one dialog with every kind of bound control, gives each a visible state, and saves a
// picture of it for a person to judge. The test itself checks only what can be measured: the file
// loads again at the same size, the controls lie inside the dialog and they do not overlap. The
// column table feeds the list's header and is closed by the kEndOfColumns row; its widths add up
// to 100.
const ListColumnDesc kColumns[] = {
    {kColumnAlignLeft, 18, true, true},
    {kColumnAlignLeft, 52, true, true},
    {kColumnAlignRight, 30, false, false},
    {kEndOfColumns, 0, false, false},
};

TEST(ControlsScreenshot, EveryBoundControlOfTheDialog) {
    RecordingDialog dialog(g_controlsTemplate);
    ASSERT_TRUE(dialog.Create());
    dialog.SetItemText(IDC_C_NAME, "Åkesson & Öberg Bygg AB");

    CPCheckButton three;
    ASSERT_TRUE(three.Attach(&dialog, IDC_C_THREE));
    // State 2 is the one a two-state button cannot show.
    three.SetCheck(2);
    CPCheckButton check;
    ASSERT_TRUE(check.Attach(&dialog, IDC_C_CHECK));
    check.SetCheck(1);

    const int ids[] = {IDC_C_RADIO1, IDC_C_RADIO2, IDC_C_RADIO3, -1};
    const int values[] = {1, 2, 3, -1};
    CPRadio radio;
    ASSERT_TRUE(radio.Attach(&dialog, ids, values));
    // SetValue takes the button's id, not the 2 that stands for it in the values array.
    radio.SetValue(IDC_C_RADIO2);

    CPCombo account;
    ASSERT_TRUE(account.Attach(&dialog, IDC_C_ACCOUNT));
    account.FillFromText("1930 Företagskonto\t1910 Kassa\t2081 Aktiekapital");
    account.SetText("1930 Företagskonto");
    CPCombo currency;
    ASSERT_TRUE(currency.Attach(&dialog, IDC_C_KIND));
    currency.FillFromKeyText("Svenska kronor|SEK\tEuro|EUR\tNorska kronor|NOK");
    currency.SelectKey("EUR");

    CPButton plain;
    ASSERT_TRUE(plain.Attach(&dialog, IDC_C_PLAIN));
    CPButton coded;
    ASSERT_TRUE(coded.Attach(&dialog, IDC_C_CODED));
    CPButton flat;
    ASSERT_TRUE(flat.Attach(&dialog, IDC_C_FLAT));

    CPList list;
    ASSERT_TRUE(list.Attach(&dialog, IDC_C_LIST, LHS_GRIDLINES));
    // Tabs divide each entry into the three columns of the header.
    for (const char* entry : {"1930\tFöretagskonto\t125 000,00", "2081\tAktiekapital\t-100 000,00",
                              "1510\tKundfordringar hos koncernföretag i Sverige och utlandet\t48 250,00",
                              "2440\tLeverantörsskulder\t-31 400,00", "3010\tÅrets försäljning\t-900 000,00",
                              "1220\tInventarier\t85 000,00", "8999\tÅrets resultat\t42 500,00"})
        list.AddString(entry);
    ASSERT_TRUE(list.CreateHeader(IDC_C_HEADER, kColumns));
    list.SortByColumn(0, false, true);
    // Selecting comes after sorting, so index 2 counts in the sorted order.
    list.SetCurSel(2);

    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_C_NAME);
    // Pending layout and paint events are handled first, so that the picture shows the final state
    // and focus.
    QCoreApplication::processEvents();

    const QImage image = dialog.grab().toImage();
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/controls_issue16a.png");
    ASSERT_TRUE(image.save(path, "PNG"));
    // Loading the file again proves that it is a readable image, which the result of save alone
    // does not.
    ASSERT_EQ(QImage(path).size(), image.size());
    // Every control lies inside the dialog and none covers another.
    const int shown[] = {IDC_C_NAME,  IDC_C_THREE, IDC_C_CHECK, IDC_C_RADIO1, IDC_C_RADIO2, IDC_C_RADIO3,
                         IDC_C_ACCOUNT, IDC_C_KIND, IDC_C_PLAIN, IDC_C_CODED, IDC_C_FLAT,  IDC_C_LIST};
    for (const int a : shown) {
        const QRect ra = dialog.GetCtrlRect(a);
        EXPECT_TRUE(dialog.rect().contains(ra)) << a;
        for (const int b : shown) {
            // Comparing only a < b visits each pair once and keeps a control from being tested
            // against itself: 12 controls give 66 pairs.
            if (a < b) {
                EXPECT_FALSE(ra.intersects(dialog.GetCtrlRect(b))) << a << " " << b;
            }
        }
    }
    // The header is a widget apart from the list and has no entry in the array above, so it is
    // checked on its own.
    EXPECT_FALSE(list.GetHeader()->geometry().intersects(dialog.GetCtrlRect(IDC_C_ACCOUNT)));
}

}  // namespace
