// Every window and dialog the program opens, in the real main window
// offscreen, paints nothing while nothing changes: after its first paint and
// a settle, two idle seconds bring no paint event and no update request to
// any widget of the application. A window that repaints itself in a loop
// burns a core for as long as it is open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "IdlePaintCounter.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/window/ArDlgTestSupport.h"
#include "import/mapping/KopplingDlg.h"
#include "import/review/ImportSaldoDlg2.h"
#include "model/accounts/KontoHanterare.h"
#include "model/company/Bolag.h"
#include "model/documents/DocTempl.h"
#include "model/documents/VerifPost.h"
#include "model/services/DocWindows.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "shell/dialogs/WelcomeDlg.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/group/WorksheetCommands.h"
#include "shell/preview/PreviewMDI.h"
#include "shell/print/PrintDlg.h"
#include "shell/views/DlgView.h"
#include "tables/InstallTables.h"
#include "worksheets/WorksheetServices.h"

namespace {

// What two idle seconds of a window brought.
struct IdlePaints {
    bool exposed = false;
    int events = -1;
    std::string painted;
};

class IdlePaintTest : public ardlgtest::ArStartFrameTest {
protected:
    void SetUp() override {
        // As at start; the tables, the worksheets and the group commands
        // once the main window exists.
        ArStartFrameTest::SetUp();
        InstallTables();
        for (const std::function<void()>& hook : FrameTools().frameCreated) hook();
        AddGroupSetupHandlers(*frame);
        m_previousHost = SetDocWindowHost(&m_worksheetWindows);
        InstallWorksheets();
        // A blinking text cursor is a change on the screen.
        m_flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override {
        QApplication::setCursorFlashTime(m_flashTime);
        ArStartFrameTest::TearDown();
        (void)SetDocWindowHost(m_previousHost);
    }

    // The window's first paint and a settle (a busy machine may take a while
    // over the first layout: a third of a second without a paint, or five
    // seconds at most), then two idle seconds counted.
    static IdlePaints Measure(QWidget& window) {
        IdlePaints result;
        result.exposed = QTest::qWaitForWindowExposed(&window);
        for (int tries = 0; tries < 15; ++tries) {
            IdlePaintCounter settling;
            QTest::qWait(330);
            if (settling.Total() == 0) break;
        }
        IdlePaintCounter counter;
        QTest::qWait(2000);
        result.events = counter.Total();
        result.painted = counter.Painted();
        return result;
    }
    // Measures the modal dialog of the class once it shows, then ends it
    // with Cancel.
    template <class Dialog>
    void MeasureModal(const char* name) {
        RunOnModal<Dialog>([this, name](Dialog& dialog) {
            m_results[name] = Measure(dialog);
            dialog.EndDialog(IDCANCEL);
        });
    }
    // Measures the main window with what the last step opened.
    void MeasureFrame(const char* name) {
        QApplication::processEvents();
        m_results[name] = Measure(*frame);
    }
    // Closes the worksheet windows (without questions) and the others.
    void CloseChildren() {
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) {
                child->AcceptClose();
            } else {
                sub->close();
            }
        QApplication::processEvents();
    }

    CBolag& Company(int id) {
        CBolag* company = Group().m_BolagHanterare.FindBolag(id);
        EXPECT_NE(company, nullptr);
        return *company;
    }
    // A subsidiary's accounts: mapped, one unmapped with a balance.
    static void FillAccounts(CKontoHanterare& list) {
        list.m_nKontoplanTyp = 2;
        const std::tuple<int, const char*, const char*, int> accounts[] = {
            {1930, "Bank", "1500", 1930}, {2641, "Moms", "10", 2640}, {3010, "Försäljning", "-2000", 3001},
            {6999, "Okopplat", "12", -1}};
        for (const auto& [number, name, amount, base] : accounts) {
            CKonto konto(number);
            konto.SetNamn(name);
            CNum2 saldo;
            saldo.ParseStored(amount);
            konto.SetSaldo(saldo);
            (void)list.AddKonto(konto);
            if (base > 0) list.GetKopplingar()[number] = CKontoKoppling{number, base, 0, 0, 0, 0, 0};
        }
        list.UpdateKopplingar();
    }

    std::map<std::string, IdlePaints> m_results;

private:
    CWorksheetWindowHost m_worksheetWindows;
    CDocWindowHost* m_previousHost = nullptr;
    int m_flashTime = 0;
};

TEST_F(IdlePaintTest, NoWindowPaintsWhileNothingChanges) {
    MakeGroup("Koncern Stilla");
    CBolag& dotter = Company(2);
    FillAccounts(dotter.m_KontoHanterare);

    struct IdleWindowCase {
        const char* name;
        std::function<void()> open;
    };
    const IdleWindowCase cases[] = {
        {"the welcome dialog with \"Öppna senaste samtrakbokslut ...\"",
         [this] {
             const bool standalone = ShellServices().standalone;
             ShellServices().standalone = true;
             app->SetLastOpened("556677-8899", "Koncern Stilla");
             MeasureModal<CWelcomeDlg>("welcome");
             CWelcomeDlg welcome(*app, frame.get());
             (void)welcome.DoModal();
             ShellServices().standalone = standalone;
         }},
        {"the main window with the group open", [this] { MeasureFrame("main window"); }},
        {"the company table",
         [this] {
             EXPECT_TRUE(frame->SendCommand(ID_COMPANY_TABLE));
             MeasureFrame("company table");
             CloseChildren();
         }},
        {"the group table",
         [this] {
             EXPECT_TRUE(frame->SendCommand(ID_GROUP_TABLE));
             MeasureFrame("group table");
             CloseChildren();
         }},
        {"the worksheets",
         [this] {
             for (int type = CDocTempl::kTypBilDB; type <= CDocTempl::kTypBilIntMellHav; ++type) {
                 // An attached document is a file of its own, no window.
                 if (type == CDocTempl::kTypBilaga) continue;
                 CDocTempl* worksheet = CreateWorksheet(type, false, &Group().m_DocHant);
                 ASSERT_NE(worksheet, nullptr) << type;
                 auto* view = dynamic_cast<CDlgView*>(worksheet->UpdateWindow());
                 ASSERT_NE(view, nullptr) << type;
                 if (view->GetFrame()) view->GetFrame()->showMaximized();
                 MeasureFrame(("worksheet " + std::to_string(type)).c_str());
                 CloseChildren();
             }
         }},
        {"a voucher",
         [this] {
             auto* post = static_cast<CVerifPost*>(Group().m_DocHant.Add(std::make_unique<CVerifPost>(false)));
             post->m_strNummer = "1";
             post->m_nElimTyp = 201;
             post->m_strText = "Omklassificering";
             EXPECT_TRUE(WorksheetCommands().OpenVerif(post->m_nID));
             MeasureFrame("voucher");
             CloseChildren();
         }},
        {"the annual-report window in review and in edit",
         [this] {
             CArDlg* editor = OpenEditor(true);
             ASSERT_NE(editor, nullptr);
             ASSERT_TRUE(editor->IsReviewMode());
             MeasureFrame("annual report, review");
             Key(Qt::Key_G, Qt::AltModifier);
             ASSERT_FALSE(editor->IsReviewMode());
             MeasureFrame("annual report, edit");
         }},
        {"\"Uppgifter ÅR\"",
         [this] {
             MeasureModal<CMatrixDlg>("matrix");
             EXPECT_TRUE(frame->SendCommand(ID_AR_DETAILS));
             QApplication::processEvents();
         }},
        {"the print centre and its preview",
         [this] {
             RunOnModal<CPrintDlg>([this](CPrintDlg& centre) {
                 ASSERT_NE(ardlgtest::TickAnnualReportPage(centre), nullptr);
                 m_results["print centre"] = Measure(centre);
                 auto* preview = qobject_cast<QAbstractButton*>(centre.GetDlgItem(IDC_PRINT_PREVIEW));
                 ASSERT_NE(preview, nullptr);
                 preview->click();
             });
             EXPECT_TRUE(frame->SendCommand(ID_PRINT_CENTRE));
             QApplication::processEvents();
             MeasureFrame("print preview");
             CloseChildren();
         }},
        {"the mapping table",
         [this, &dotter] {
             CKopplingDlg mapping(frame.get());
             mapping.GetData().SetBolag(&dotter);
             (void)mapping.GetData().LoadKonton(&dotter.m_KontoHanterare);
             MeasureModal<CKopplingDlg>("mapping table");
             (void)mapping.DoModal();
         }},
        {"the import review",
         [this, &dotter] {
             CImportSaldoDlg2 review(1, -1, frame.get());
             review.GetKonton().Copy(dotter.m_KontoHanterare);
             review.SetBolag(&dotter);
             // "Vill du avbryta importen?" answered yes.
             messages.QueueAnswer(IDYES);
             MeasureModal<CImportSaldoDlg2>("import review");
             (void)review.DoModal();
         }},
    };
    for (const IdleWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
    }
    for (const char* name : {"welcome", "main window", "company table", "group table", "worksheet 100", "worksheet 101",
                             "worksheet 102", "worksheet 103", "worksheet 104", "worksheet 105",
                             "worksheet 107", "voucher", "annual report, review", "annual report, edit", "matrix",
                             "print centre", "print preview", "mapping table", "import review"}) {
        SCOPED_TRACE(name);
        const auto found = m_results.find(name);
        ASSERT_NE(found, m_results.end()) << "not opened";
        EXPECT_TRUE(found->second.exposed);
        EXPECT_EQ(found->second.events, 0) << found->second.painted;
    }
}

}  // namespace
