// The preview and the print selection on real widgets (offscreen): zooming,
// clicking, the page box, keys on the preview's buttons, printing from the
// preview, the selection's fields, and the pictures
// tests/preview_whole_page.png and tests/print_selection.png.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <set>

#include "GuiTestApp.h"
#include "printroad/JobTestSupport.h"
#include "gridprint/preview/PreviewDlg.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the field's spin-strip getter needs the whole class
#include "uiframework/controls/WindowText.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/text/QtText.h"

namespace printtest {

namespace {

// The modal preview as the application's dialog makes it: the frame and
// the commands, the rest from the base.
class PreviewTestDialog : public CPDialog2, public CPreviewDlgBase {
public:
    // The job must have had its pages created before it comes here; Open sees to that before it
    // makes the dialog.
    explicit PreviewTestDialog(CPrintHandler* job) : CPDialog2(kPreviewModalTemplate), CPreviewDlgBase(job) {}
    bool OnInitDialog() override {
        CPDialog2::OnInitDialog();
        // The preview has to be set up while the dialog is being created: Open takes GetPreview
        // soon after Create and fails if it is null.
        InitPreview(this);
        return true;
    }
    bool OnCommand(int id, int code, QWidget* ctrl) override {
        commands.push_back(id);
        if (id == IDC_PREVIEW_PRINT) {
            // A true from OnPrint means that the preview is done with, so the dialog ends with
            // IDOK. False leaves it open, both when nothing could be printed and when the user
            // chose to go back to the preview. The command counts as handled either way and does
            // not reach CPDialog2.
            if (OnPrint(nullptr)) EndDialog(IDOK);
            return true;
        }
        return CPDialog2::OnCommand(id, code, ctrl);
    }
    // Stands in for the stored setting: whatever zoomText holds when the dialog is created is the
    // starting zoom.
    CString GetZoomText() override { return zoomText; }
    bool SaveZoomText(const CString& text) override {
        // Keeps the text as bytes, so a test with å, ä or ö must compare it with
        // CString(...).str() and not with a bare literal.
        saved.push_back(text.str());
        return true;
    }
    // Replaces the modal run of the selection. The dialog is created, choose fills in its fields
    // as a user would, and the preset result is returned as if that button had been pressed. The
    // dialog is not destroyed here, so its fields can still be read after the return. One that
    // can't be created counts as cancelled.
    int RunSelectionDialog(CPreviewSelBaseDlg& dialog) override {
        if (!dialog.Create()) return IDCANCEL;
        if (choose) choose(dialog);
        const int result = selectionResult;
        return result;
    }

    CString zoomText = "100%";
    std::vector<std::string> saved;
    std::vector<int> commands;
    // Called when the selection's controls exist. Left empty, the selection keeps the values it
    // starts with.
    std::function<void(CPreviewSelBaseDlg&)> choose;
    // The id of the button that is taken to end the selection: IDOK prints, IDC_PREVIEW_PDF asks
    // for a PDF file instead.
    int selectionResult = IDOK;
};

// Each test calls Open itself, since the zoom, the size and the attachments differ between them.
// Until then dialog and preview are null.
class PreviewWindowTest : public JobTest {
protected:
    void SetUp() override {
        JobTest::SetUp();
        EnsureGuiApp();
        printers.realFonts = true;
    }
    void TearDown() override {
        // A test may end without having opened a dialog, or with its window already gone, so both
        // are checked. The window goes before its object, and both go before the base tears down
        // the rest.
        if (dialog && dialog->IsWindowCreated()) dialog->DestroyWindow();
        dialog.reset();
        JobTest::TearDown();
    }
    // The three-page job in a preview of the size, starting at the zoom.
    void Open(const CString& zoom, QSize size = QSize(760, 560), bool ole = false) {
        auto* job = new CPrintHandler;
        // The attachment flag, the print data and the preview mode are all set before CreatePages,
        // which lays out the pages from them.
        job->m_hasOleAttachments = ole;
        job->AddPrintData(new ThreePageReport, 0);
        job->m_previewMode = 1;
        ASSERT_TRUE(job->CreatePages(0, 0));
        ASSERT_EQ(job->m_pageStore.GetPageCount(), 3);
        dialog = std::make_unique<PreviewTestDialog>(job);
        // Set before Create, because the starting zoom is read from GetZoomText during the setup
        // and nothing here applies it later.
        dialog->zoomText = zoom;
        ASSERT_TRUE(dialog->Create());
        // The size is given before the window shows, and the events are run after, so that the
        // layout and the scroll ranges have settled when a test starts to measure.
        dialog->resize(size);
        ShowActiveWindow(*dialog);
        QApplication::processEvents();
        preview = dialog->GetPreview();
        ASSERT_NE(preview, nullptr);
    }
    QString PageBoxText() const { return dialog->GetPageBox()->text(); }
    QString ZoomBoxText() const { return dialog->GetZoomBox()->currentText(); }

    std::unique_ptr<PreviewTestDialog> dialog;
    // Belongs to the dialog and must not be used once that is reset.
    CPreviewCtrlMeta* preview = nullptr;
};

// Writes into the test's build folder, over the picture of an earlier run; the suffix of the name
// decides the format. A failed save fails the test but lets it run on.
QString SavedPreviewPicture(const QImage& image, const char* name) {
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromLatin1(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// The colours inside a button's frame: one for a blank face, more once a
// picture or a caption is drawn on it.
int ButtonFaceColours(QWidget* button) {
    // A missing control gives 0, so it fails the caller's comparison instead of stopping the whole
    // run.
    if (!button) return 0;
    const QImage image = button->grab().toImage();
    std::set<QRgb> colours;
    // Four pixels are left out along each edge: a picture of 60 by 20 is read from x 4 to 55 and y
    // 4 to 15. One of eight pixels or fewer in either direction has nothing left to read and gives
    // 0.
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

}  // namespace

TEST_F(PreviewWindowTest, TheOutputButtonsShowTheirPicturesAndCaptions) {
    Open("100%");
    for (const int id : {IDC_PREVIEW_PRINT, IDC_PREVIEW_PDF, IDC_PREVIEW_EMAIL})
        EXPECT_GT(ButtonFaceColours(dialog->GetDlgItem(id)), 2) << id;
    // The pictures are also loaded on their own, which tells a picture that is missing from one
    // that is there but not drawn on its button.
    for (const char* picture : {"PRINTBTN", "PDFBTN", "EPOSTBTN"}) EXPECT_FALSE(LoadResourceDIB(picture).isNull()) << picture;
}

TEST_F(PreviewWindowTest, WholePagePicture) {
    Open("Hel sida");
    EXPECT_EQ(preview->GetZoomMode(), kZoomWholePage);
    // The box shows the mode's name followed by a percentage worked out from the window's size.
    // Only the first and last characters are certain here; the whole text is compared with the
    // preview's own ZoomText below.
    EXPECT_TRUE(ZoomBoxText().startsWith(QLatin1Char('H')));
    EXPECT_TRUE(ZoomBoxText().endsWith(QLatin1Char('%')));
    EXPECT_EQ(ZoomBoxText(), ToQString(preview->ZoomText()));
    EXPECT_EQ(PageBoxText(), QStringLiteral("1"));
    EXPECT_EQ(GetWindowText(dialog->GetDlgItem(IDC_PREVIEW_PAGE_COUNT)), CString(" av 3"));
    // The whole first page shows: its sheet lies inside the window.
    const QRect sheet = preview->PageRect(0);
    EXPECT_TRUE(preview->viewport()->rect().contains(sheet)) << sheet.x() << "," << sheet.y() << " " << sheet.width()
                                                            << "x" << sheet.height();
    const QImage image = dialog->grab().toImage();
    SavedPreviewPicture(image, "preview_whole_page.png");
    // A white sheet on the grey surface.
    const QPoint inside = preview->viewport()->mapTo(dialog.get(), sheet.topLeft() + QPoint(sheet.width() - 8, 8));
    // The picture is in device pixels while the point is in logical ones: at a ratio of 2, the
    // point (100, 50) is the pixel (200, 100).
    EXPECT_EQ(image.pixelColor(inside * image.devicePixelRatio()), QColor(Qt::white));
}

TEST_F(PreviewWindowTest, ZoomValuesAndPages) {
    Open("100%");
    for (int zoom : {0, 10000, -5}) {
        SCOPED_TRACE(zoom);
        // Moves the zoom away from 100 first, so that each round shows the bad value itself giving
        // 100 and not a 100 left from before. A value out of range is not held at the nearest
        // limit: 10000 gives 100 too.
        preview->SetZoom(50);
        preview->SetZoom(zoom);
        EXPECT_EQ(preview->GetZoom(), 100);
        EXPECT_EQ(preview->GetZoomMode(), kZoomPercent);
        EXPECT_EQ(ZoomBoxText(), QStringLiteral("100%"));
    }
    // Pages count from 0 in the preview and from 1 in the box. 99 is held at the last of the three
    // pages, index 2, which the box shows as 3.
    preview->GotoPage(99);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    EXPECT_EQ(PageBoxText(), QStringLiteral("3"));
    // Typing a page number goes there.
    dialog->GetPageBox()->setFocus();
    dialog->GetPageBox()->selectAll();
    // The old text is selected, so the 2 replaces the 3 instead of joining it. No Enter is needed:
    // the preview follows the typing.
    QTest::keyClicks(dialog->GetPageBox(), "2");
    QApplication::processEvents();
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    // The spin strip steps the page.
    dialog->GetPageBox()->OnSpin(1);
    QApplication::processEvents();
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    EXPECT_EQ(PageBoxText(), QStringLiteral("3"));
}

TEST_F(PreviewWindowTest, TheWheelScrollsUnlessCtrlIsHeld) {
    Open("100%");
    // Without room to scroll the position would stay 0 for both wheel events, and the first check
    // would prove nothing.
    ASSERT_GT(preview->verticalScrollBar()->maximum(), 0);
    const QPoint at = preview->viewport()->rect().center();
    QWheelEvent ctrl(at, preview->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview->viewport(), &ctrl);
    EXPECT_EQ(preview->GetScrollPosition().y, 0);
    QWheelEvent plain(at, preview->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview->viewport(), &plain);
    // One notch of 120 moves 45, three times the 15 that the Up key moves in the key test.
    EXPECT_EQ(preview->GetScrollPosition().y, 45);
}

TEST_F(PreviewWindowTest, ThreeClicksCycleTheZoomKeepingThePointUnderTheMouse) {
    Open("50%");
    const QRect sheet = preview->PageRect(0);
    const QPoint click = sheet.topLeft() + QPoint(sheet.width() / 3, sheet.height() * 2 / 3);
    // How far down the sheet the click lies, which is the same at every zoom. With the sheet's top
    // at 10 and a height of 300, a click at 210 gives 2/3; at a height of 600 the top must then
    // lie at -190, as -190 + 400 is 210 again.
    const double fraction = double(click.y() - sheet.top()) / sheet.height();

    QTest::mouseClick(preview->viewport(), Qt::LeftButton, {}, click);
    EXPECT_EQ(preview->GetZoomMode(), kZoomFullWidth);
    EXPECT_TRUE(ZoomBoxText().startsWith(QLatin1Char('F')));
    // The point of the page that was clicked is still under the mouse.
    const QRect wide = preview->PageRect(0);
    // Three pixels are allowed for rounding the page's size and the scroll position to whole
    // pixels.
    EXPECT_NEAR(wide.top() + fraction * wide.height(), click.y(), 3.0);

    QTest::mouseClick(preview->viewport(), Qt::LeftButton, {}, click);
    EXPECT_EQ(preview->GetZoomMode(), kZoomPercent);
    EXPECT_EQ(preview->GetZoom(), 100);
    const QRect normal = preview->PageRect(0);
    EXPECT_NEAR(normal.top() + fraction * normal.height(), click.y(), 3.0);

    QTest::mouseClick(preview->viewport(), Qt::LeftButton, {}, click);
    EXPECT_EQ(preview->GetZoomMode(), kZoomWholePage);
    // The step is back at 0, so a fourth click would begin the cycle again with the full width.
    EXPECT_EQ(preview->GetClickStep(), 0);
}

TEST_F(PreviewWindowTest, KeysOnAFocusedButtonScrollThePreviewAndEscapeCloses) {
    Open("100%");
    QWidget* close = dialog->GetDlgItem(IDCANCEL);
    ASSERT_NE(close, nullptr);
    // The keys below go to this button and not to the preview, so the test depends on the dialog
    // opening with the focus here.
    EXPECT_EQ(QApplication::focusWidget(), close);
    QTest::keyClick(close, Qt::Key_PageDown);
    EXPECT_GT(preview->GetScrollPosition().y, 0);
    // How far a page step goes depends on the window's height, so it is only checked to be above
    // 0, and the line step is measured from where it ended.
    const int afterPage = preview->GetScrollPosition().y;
    QTest::keyClick(close, Qt::Key_Up);
    EXPECT_EQ(preview->GetScrollPosition().y, afterPage - 15);
    QTest::keyClick(close, Qt::Key_Home);
    EXPECT_EQ(preview->GetScrollPosition().y, 0);
    EXPECT_EQ(QApplication::focusWidget(), close);  // the focus stays

    QTest::keyClick(close, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PreviewWindowTest, PrintingReportsThePagesSent) {
    // The range is from 0 and includes both ends: 0 to 2 is 2 - 0 + 1 = 3 pages. The expected text
    // is only the beginning of the question.
    struct PrintReportCase {
        const char* name;
        int first;
        int last;
        const char* expected;
    };
    const PrintReportCase cases[] = {
        {"one page", 0, 0, "Utskriften är klar.\nEn sida har skickats till skrivaren"},
        {"three pages", 0, 2, "Utskriften är klar.\n3 sidor har skickats till skrivaren"},
    };
    Open("100%");
    for (const PrintReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one preview, so the questions of the case before must go, or the count
        // and index 0 below would refer to them.
        ui.questions.clear();
        // The answer is the number of the button, counted from 1 in the order in which the
        // brackets below list them.
        ui.answer = 2;  // "Stäng"
        CPrintRange range;
        range.first = c.first;
        range.last = c.last;
        EXPECT_TRUE(dialog->OnPrint(&range));
        ASSERT_EQ(ui.questions.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the text. The literal passes through CString to get the same bytes for å, ä
        // and ö as the recorded question.
        EXPECT_EQ(ui.questions[0].rfind(CString(c.expected).str(), 0), 0u) << ui.questions[0];
        EXPECT_NE(ui.questions[0].find(CString("[Förhandsgranska;Stäng] 2").str()), std::string::npos);
    }
    ui.answer = 1;  // back to the preview
    // Null means no range of its own. The pages are sent here too, but the answer makes OnPrint
    // return false, so that OnCommand would keep the dialog open.
    EXPECT_FALSE(dialog->OnPrint(nullptr));
    EXPECT_EQ(PrintEngine().printPercentage, 100);
}

TEST_F(PreviewWindowTest, NothingPrintedIsAFailure) {
    Open("100%");
    // Taken away only after Open, so that the layout has its printer and just the printing fails.
    printers.hasPrinter = false;
    EXPECT_FALSE(dialog->OnPrint(nullptr));
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), CString("Utskriften misslyckades").str());
    // The question that reports the number of pages comes only after a printout that worked.
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(PreviewWindowTest, AJobWithAttachmentsThatPrintsNothingFails) {
    Open("100%", QSize(760, 560), true);
    printers.hasPrinter = false;
    // Queued before the call, since OnPrint asks about the attachments and waits for the answer
    // before it tries to print.
    messages.QueueAnswer(IDYES);
    EXPECT_FALSE(dialog->OnPrint(nullptr));
    // The attachment question comes first and the failure last; the test leaves room for other
    // messages between them.
    ASSERT_GE(Messages().size(), 2u);
    EXPECT_EQ(Messages().front().rfind(CString("OLE-bilagor kommer att skrivas ut").str(), 0), 0u);
    EXPECT_EQ(Messages().back(), CString("Utskriften misslyckades").str());
    // Attachments cannot become PDF files.
    dialog->selectionResult = IDC_PREVIEW_PDF;
    EXPECT_FALSE(dialog->OnPrintSelection());
    EXPECT_EQ(Messages().back(), CString("Programmet kan ej skapa PDF-filer från ole-bilagor.\r\nSkapandet avbröts.").str());
}

TEST_F(PreviewWindowTest, TheSelectionsEvenPagesArePrinted) {
    Open("100%");
    ui.answer = 2;
    dialog->choose = [](CPreviewSelBaseDlg& selection) {
        selection.GetParityList()->setCurrentIndex(2);  // "Jämna sidor"
    };
    EXPECT_TRUE(dialog->OnPrintSelection());
    // Of pages 1 to 3 only number 2 is even, so one printout is expected, and its orientation
    // tells that it is that page and not a neighbour.
    ASSERT_EQ(printers.submitted.size(), 1u);
    EXPECT_EQ(printers.submitted[0].document.mode->orientation, 2);  // page 2, the landscape one
}

namespace {

// The selection dialog on its own, without a job or a preview behind it, so only its fields and
// its result can be tested here.
class PrintSelectionTest : public GuiTest {
protected:
    void SetUp() override {
        // Given before Create, and counted from 1: the 4 comes back as index 3 when the current
        // page is chosen.
        selection.SetCurrentPage(4);
        ASSERT_TRUE(selection.Create());
        ShowActiveWindow(selection);
        QApplication::processEvents();
    }
    void TearDown() override {
        if (selection.IsWindowCreated()) selection.DestroyWindow();
    }
    // Enters the text with real key events over the old one, so the field reacts after each key as
    // it does for a user.
    void Type(CPEdit* field, const char* text) {
        field->setFocus();
        field->selectAll();
        // An empty text has no keys to send, so the selected text is removed with Delete instead.
        if (*text == '\0') {
            QTest::keyClick(field, Qt::Key_Delete);
        } else {
            QTest::keyClicks(field, text);
        }
        QApplication::processEvents();
    }
    CPreviewSelBaseDlg selection;
};

}  // namespace

TEST_F(PrintSelectionTest, Picture) {
    EXPECT_TRUE(selection.GetRadioGroup()->IsCheckedId(IDC_PREVIEW_SELECT_ALL));
    EXPECT_EQ(selection.GetParityList()->currentText(), QStringLiteral("Udda och jämna sidor"));
    EXPECT_EQ(selection.GetCopiesEdit()->text(), QStringLiteral("1"));
    for (const int id : {IDC_PREVIEW_SELECT_PRINT, IDC_PREVIEW_PDF, IDC_PREVIEW_EMAIL})
        EXPECT_GT(ButtonFaceColours(selection.GetDlgItem(id)), 2) << id;
    // The picture is for looking at; only that it could be saved is checked.
    SavedPreviewPicture(selection.grab().toImage(), "print_selection.png");
}

TEST_F(PrintSelectionTest, TypingInFromSelectsPagesAndTheRangeRunsToTheEnd) {
    Type(selection.GetFromEdit(), "3");
    EXPECT_TRUE(selection.GetRadioGroup()->IsCheckedId(IDC_PREVIEW_SELECT_PAGES));
    CPrintRange range;
    selection.GetSelection(range);
    EXPECT_EQ(range.first, 2);
    // The To field is empty, which leaves the range open: the end is the largest 32-bit int,
    // whatever number of pages the job has.
    EXPECT_EQ(range.last, 2147483647);
    // Emptying both fields goes back to all pages.
    Type(selection.GetFromEdit(), "");
    // To was never filled in, so with From emptied both are empty.
    EXPECT_TRUE(selection.GetRadioGroup()->IsCheckedId(IDC_PREVIEW_SELECT_ALL));
}

TEST_F(PrintSelectionTest, CopiesAreHeldWithin1And20) {
    Type(selection.GetCopiesEdit(), "25");
    // The limits apply while typing: 2 is accepted, and the 5 after it makes 25, which is changed
    // to 20.
    EXPECT_EQ(selection.GetCopiesEdit()->text(), QStringLiteral("20"));
    Type(selection.GetCopiesEdit(), "0");
    EXPECT_EQ(selection.GetCopiesEdit()->text(), QStringLiteral("1"));
    Type(selection.GetCopiesEdit(), "");
    // An empty field does not stay empty but becomes the lowest number at once.
    EXPECT_EQ(selection.GetCopiesEdit()->text(), QStringLiteral("1"));
}

TEST_F(PrintSelectionTest, CurrentPageAndSpinning) {
    selection.GetRadioGroup()->SetValue(IDC_PREVIEW_SELECT_CURRENT);
    CPrintRange range;
    selection.GetSelection(range);
    EXPECT_EQ(range.first, 3);
    EXPECT_EQ(range.last, 3);

    Type(selection.GetFromEdit(), "5");
    Type(selection.GetToEdit(), "5");
    // One step down takes the range 5 to 5 to 4 to 4. Both fields must move, as a To of 4 under a
    // From of 5 would be a range that ends before it starts.
    SpinPageRange(1, selection.GetFromEdit(), selection.GetToEdit(), -1);
    EXPECT_EQ(selection.GetFromEdit()->text(), QStringLiteral("4"));
    EXPECT_EQ(selection.GetToEdit()->text(), QStringLiteral("4"));
    Type(selection.GetFromEdit(), "9999");
    SpinPageRange(0, selection.GetFromEdit(), selection.GetToEdit(), 1);
    // 9999 is the highest number the field is stepped to, so a step up from there changes nothing.
    EXPECT_EQ(selection.GetFromEdit()->text(), QStringLiteral("9999"));
}

TEST_F(PrintSelectionTest, PdfAndMailEndTheDialogWithTheirIds) {
    QTest::mouseClick(qobject_cast<QPushButton*>(selection.GetDlgItem(IDC_PREVIEW_EMAIL)), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(selection.isVisible());
    // The result is the button's own id, and that is how the caller learns which way out was
    // chosen, as with selectionResult in the preview tests.
    EXPECT_EQ(selection.result(), IDC_PREVIEW_EMAIL);
}

TEST_F(PreviewWindowTest, TheZoomBoxChoiceIsKeptByName) {
    Open("100%");
    CPCombo* zoom = dialog->GetZoomBox();
    // The rows are picked by index below, so the test depends on their order: 1 is the full width
    // and 4 is 50%.
    ASSERT_EQ(zoom->itemText(1), QStringLiteral("Full bredd"));
    zoom->setCurrentIndex(1);
    dialog->UpdateZoomBox(IDC_PREVIEW_ZOOM_BOX, 1);
    EXPECT_EQ(preview->GetZoomMode(), kZoomFullWidth);
    EXPECT_TRUE(ZoomBoxText().startsWith(QLatin1Char('F')));
    ASSERT_FALSE(dialog->saved.empty());
    // The box shows the name with a percentage, but the bare name is saved, so the next preview
    // can work out the percentage for its own window.
    EXPECT_EQ(dialog->saved.back(), CString("Full bredd").str());
    zoom->setCurrentIndex(4);  // "50%"
    dialog->UpdateZoomBox(IDC_PREVIEW_ZOOM_BOX, 1);
    EXPECT_EQ(preview->GetZoom(), 50);
    EXPECT_EQ(dialog->saved.back(), "50%");
}

TEST_F(PreviewWindowTest, PrinterNamesAndSetup) {
    CString driver, device, output;
    ASSERT_TRUE(GetPrinterNames(driver, device, output));
    EXPECT_EQ(driver, CString("test"));
    EXPECT_EQ(device, CString("Skrivare 1"));
    Open("100%");
    // The page count label serves only as a control to write to: the setup puts the chosen
    // printer's name in the control whose id it is given.
    EXPECT_TRUE(DoPrinterSetup(dialog.get(), IDC_PREVIEW_PAGE_COUNT));
    EXPECT_EQ(ui.printDialogs, 1);
    EXPECT_EQ(GetWindowText(dialog->GetDlgItem(IDC_PREVIEW_PAGE_COUNT)), CString("Skrivare 1"));
    printers.hasPrinter = false;
    EXPECT_FALSE(GetPrinterNames(driver, device, output));
}

TEST_F(PreviewWindowTest, TheDialogsWheelScrollsThePreview) {
    Open("100%");
    // The label lies outside the preview, so a wheel event sent to it can scroll the pages only if
    // the dialog passes it on.
    QWidget* label = dialog->GetDlgItem(IDC_PREVIEW_PAGE_COUNT);
    ASSERT_NE(label, nullptr);
    const QPoint at = label->rect().center();
    QWheelEvent shifted(at, label->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(label, &shifted);
    EXPECT_EQ(preview->GetScrollPosition().y, 0);
    QWheelEvent plain(at, label->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(label, &plain);
    EXPECT_EQ(preview->GetScrollPosition().y, 45);
}

namespace {

// One page with a line of its own, for a preview whose store is laid out
// anew.
class OneLinePage : public CPrintData {
public:
    // Only the pointer is kept, so the text must outlive the page; the literals used here do.
    explicit OneLinePage(const char* line) : m_line(line) {}
    int Print(int) override {
        SetTextStyle(0);
        PrintText(0, m_line, 1);
        return 1;
    }

private:
    const char* m_line;
};

// The preview's viewport as it paints at the top of its first page.
QImage PreviewViewportPicture(CPreviewCtrlMeta& preview) {
    // Scrolled to the top first, so that two pictures show the same part of the page and can be
    // compared pixel by pixel.
    preview.ScrollToPosition(CPoint(0, 0));
    preview.viewport()->repaint();
    return preview.viewport()->grab().toImage();
}

}  // namespace

// A store laid out anew at the same zoom shows its new pages: the preview
// draws them again, as a preview made fresh over the store draws them.
TEST_F(PreviewWindowTest, PagesLaidOutAnewIntoTheSameStoreAreDrawnAnew) {
    // Declared first and so destroyed last: both previews below point into this job's page store.
    CPrintHandler job;
    job.m_previewMode = 1;
    job.AddPrintData(new OneLinePage("Försättsblad för Åkesson & Öberg AB"), 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    QWidget owner;
    owner.resize(600, 500);
    // A child of owner that lives on the stack, so it has to be declared after it: it then goes
    // first and leaves owner's list of children, and owner does not try to delete it.
    CPreviewCtrlMeta preview(&owner);
    preview.setGeometry(0, 0, 600, 500);
    preview.SetPageStore(&job.m_pageStore);
    ShowActiveWindow(owner);
    preview.SetZoom(50);
    const QImage first = PreviewViewportPicture(preview);

    // The job is emptied and filled again, but its store stays at the same address and
    // SetPageStore is not called again. The preview learns of the new pages only through GotoPage
    // and ResetView.
    job.Reset(true);
    job.AddPrintData(new OneLinePage("Förvaltningsberättelse: väsentliga händelser under året"), 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    preview.GotoPage(0);
    preview.ResetView();
    EXPECT_EQ(preview.GetZoom(), 50) << "the zoom stays, so only the new pages make the pictures old";
    const QImage second = PreviewViewportPicture(preview);

    QWidget freshOwner;
    freshOwner.resize(600, 500);
    CPreviewCtrlMeta fresh(&freshOwner);
    fresh.setGeometry(0, 0, 600, 500);
    fresh.SetPageStore(&job.m_pageStore);
    ShowActiveWindow(freshOwner);
    fresh.SetZoom(50);
    const QImage expected = PreviewViewportPicture(fresh);
    ASSERT_EQ(second.size(), expected.size());
    // Both comparisons are needed: this one finds an old picture still in use, the next one finds
    // new pages drawn differently from those of a fresh preview.
    EXPECT_NE(second, first) << "the first layout's page is still shown";
    EXPECT_EQ(second, expected);
}

}  // namespace printtest
