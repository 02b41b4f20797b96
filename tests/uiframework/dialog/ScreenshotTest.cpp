// Builds the sample dialog from its template table, resizes it and saves a
// picture of it into the build folder (tests/sample_dialog.png) for a
// person to look at.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPixmap>

#include "foundation/values/DString.h"
#include "uiframework/DialogFixtures.h"

namespace {

const PLayoutEntry kScreenshotLayout[] = {
    {IDC_NAME, 1, 0},   {IDC_GROUP, 1, 0}, {IDC_NOTE, 1, 0},  {IDC_LIST, 1, 1},
    {IDC_COMBO, -1, 0}, {IDOK, -1, -1},    {IDCANCEL, -1, -1}, {IDC_APPLY, -1, -1},
    {-1, 0, 0},
};

TEST(Screenshot, SampleDialogResized) {
    CPDialog dialog(g_sampleTemplate);
    dialog.SetLayoutTable(kScreenshotLayout);
    auto* amount = new BoundEdit;
    dialog.Create();
    dialog.SubclassCtrl(IDC_AMOUNT, amount, true);
    CDString value("125000");
    value.Connect(amount);
    dialog.SetItemText(IDC_NAME, "Åkesson & Öberg Bygg AB");
    dialog.SetItemText(IDC_NOTE, "Förvärvat 2014-03-31.\nAndel 100 %.");
    auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(IDC_LIST));
    for (const char* row : {"1930 Företagskonto", "2081 Aktiekapital", "2091 Balanserad vinst", "8999 Årets resultat"})
        list->addItem(ToQString(row));
    auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_COMBO));
    combo->addItem(ToQString("SEK"));
    combo->addItem(ToQString("EUR"));
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_AMOUNT);
    const QSize start = dialog.size();
    const QRect okStart = dialog.GetCtrlRect(IDOK);
    const int okRight = start.width() - (okStart.x() + okStart.width());
    const int okBottom = start.height() - (okStart.y() + okStart.height());
    dialog.resize(start.width() + 120, start.height() + 60);
    QCoreApplication::processEvents();

    const QImage image = dialog.grab().toImage();
    ASSERT_EQ(image.size(), dialog.size() * dialog.devicePixelRatio());
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/sample_dialog.png");
    ASSERT_TRUE(image.save(path, "PNG"));
    ASSERT_TRUE(QImage(path).size() == image.size());
    // The size grip in the corner: black at the very corner, the shadow
    // colour beside it, white further in.
    if (dialog.devicePixelRatio() == 1) {
        const int r = image.width();
        const int b = image.height();
        EXPECT_EQ(image.pixelColor(r - 1, b - 1), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(r - 2, b - 1), ToQColor(GetSysColor(COLOR_BTNSHADOW)));
        EXPECT_EQ(image.pixelColor(r - 4, b - 1), QColor(Qt::white));
    }
    // The resized dialog keeps its buttons in the bottom-right corner.
    const QRect ok = dialog.GetCtrlRect(IDOK);
    EXPECT_EQ(dialog.width() - (ok.x() + ok.width()), okRight);
    EXPECT_EQ(dialog.height() - (ok.y() + ok.height()), okBottom);
}

}  // namespace
