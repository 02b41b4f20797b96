// The accountant's road in the program's main window, offscreen, in one
// process: the libraries installed as main() installs them, new group
// accounts of 2012 made by the start guide on the shipped K3 templates with
// three companies (one in euro), each company's balances imported from a
// real SIE file (the sample files of tests/taggedtext/data/sie) through the
// import's real dialogs, the annual report's standard documents created;
// then the windows a user waits for, each from the key or click to its
// first paint:
//
//   BM_RoadImport/<company>   the file chosen in the file list ("&Nästa"),
//                             the questions answered as the user answers
//                             them, to the painted grid of the review
//                             (which is then accepted with "&Importera", the
//                             road going on as it does); company 0 is the
//                             parent (typ4.se), 1 the subsidiary
//                             (SIE_exempelfil.se), 2 the foreign one
//                             (Sie4.si);
//   BM_RoadWelcome            the welcome dialog (33229) to its paint: the
//                             yardstick of the same run;
//   BM_RoadReopen             the group opened again (as the open dialog
//                             or the welcome's list opens it) to the painted
//                             document tree, after it was changed and
//                             closed (close_ms: the close with its save);
//   BM_RoadAnnualReport       Ctrl+H to the painted first review page;
//   BM_RoadMatrix             "Uppgifter ÅR" (33017) to its painted grid;
//   BM_RoadPrintCentre        Ctrl+P to the painted print centre;
//   BM_RoadEditorPreview      "Förhandsgranska..." of the annual-report
//                             editor (its first document selected) to the
//                             painted preview page.
//
// Each iteration's time is its wall-clock time from the step's start to the
// end of the paint (manual time); cpu_ms is the process's CPU time over the
// same stretch. The group is made once, by the first of these benchmarks to
// run; run them by themselves (--benchmark_filter=BM_Road), since the
// session keeps the process's open group and its windows.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BenchApp.h"
#include "TempFolder.h"
#include "annualreport/ArNewGroupTestSupport.h"
#include "annualreport/InstallAnnualReport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "areditor/InstallArEditor.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/standard/ArSDlg.h"
#include "areditor/window/ArDlg.h"
#include "areditor/window/ArMDI.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "gridprint/export/TableExport.h"
#include "gridprint/gridwnd/Grid2.h"
#include "gridprint/job/QtPrintUi.h"
#include "gridprint/preview/PreviewCtrl.h"
#include "import/InstallImport.h"
#include "import/dialogs/SieImportFileListDlg.h"
#include "import/mapping/KopplingDlg.h"
#include "import/review/ImportSaldoDlg2.h"
#include "import/sie/BalanceImport.h"
#include "import/sie/ImportSieDlg.h"
#include "model/currency/Valuta.h"
#include "model/dialogs/SetStorlekSamtrakDlg.h"
#include "model/services/GroupDialogs.h"
#include "model/services/KHAppData.h"
#include "platform/CodePage.h"
#include "setup/SetupServices.h"
#include "setup/startguide/NewGroupCommand.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/ReportSettings.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/DialogShortcuts.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/dialogs/WelcomeDlg.h"
#include "shell/print/PrintDlg.h"
#include "shell/views/DlgView.h"
#include "tables/InstallTables.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/attachments/OLEStore.h"

namespace {

// How long a step may take before the benchmark gives up on its paint.
constexpr qint64 kRoadTimeoutMs = 30000;

double RoadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A stretch of the road: wall clock and CPU time from its start.
struct RoadStretch {
    RoadStretch() { clock.start(); }
    QElapsedTimer clock;
    double cpuStart = RoadCpuMs();
    double seconds = -1;
    double cpuMs = 0;
    void End() {
        if (seconds >= 0) return;
        seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        cpuMs = RoadCpuMs() - cpuStart;
    }
};

// Once a widget that match picks was painted (the turn of the event loop
// after its paint event), then runs its step; the stretch ends there.
class RoadPaintWatch : public QObject {
public:
    RoadPaintWatch(RoadStretch& stretch, std::function<bool(QWidget*)> match, std::function<void()> then = {})
        : m_stretch(stretch), m_match(std::move(match)), m_then(std::move(then)) {
        qApp->installEventFilter(this);
    }
    ~RoadPaintWatch() override { qApp->removeEventFilter(this); }
    RoadPaintWatch(const RoadPaintWatch&) = delete;
    RoadPaintWatch& operator=(const RoadPaintWatch&) = delete;

    // The event loop runs until the paint was seen and its step ran; false
    // when none came within the time-out.
    bool Wait() {
        QElapsedTimer clock;
        clock.start();
        while (!done) {
            if (clock.elapsed() > kRoadTimeoutMs) return false;
            QApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }
    bool done = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType() &&
            m_match(static_cast<QWidget*>(watched))) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                m_stretch.End();
                if (m_then) m_then();
                done = true;
            });
        }
        return false;
    }

private:
    RoadStretch& m_stretch;
    std::function<bool(QWidget*)> m_match;
    std::function<void()> m_then;
    bool m_seen = false;
};

// Whether the widget lies in a window of the class.
template <class Window>
bool RoadIn(QWidget* widget) {
    return dynamic_cast<Window*>(widget->window()) != nullptr;
}

// The modal dialog in front ended with the result.
void RoadEndModal(int result) {
    if (auto* dialog = dynamic_cast<CPDialog*>(QApplication::activeModalWidget()))
        dialog->EndDialog(result);
    else if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

// Every question answered as a user who goes on answers it: the first of a
// box's own buttons, yes, OK.
class RoadAnswers : public CScriptedMessageOutput {
public:
    int ShowMessageBox(const CString& text, unsigned type, unsigned helpId) override {
        (void)CScriptedMessageOutput::ShowMessageBox(text, type, helpId);
        const unsigned buttons = type & 0xF;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    int ShowButtonBox(const CString& text, const CString& captions, unsigned icon, int defaultButton,
                      int escapeResult, unsigned helpId) override {
        (void)CScriptedMessageOutput::ShowButtonBox(text, captions, icon, defaultButton, escapeResult, helpId);
        return 1;
    }
};

// A company of the road's group and its SIE file.
struct RoadCompany {
    int id;
    int role;
    const char* name;
    const char* currency;
    const char* orgNr;
    const char* sieFile;
};
const RoadCompany kRoadCompanies[] = {
    {1, CBolag::kModer, "Moder AB", "SEK", "000000-0000", "typ4.se"},
    {2, CBolag::kDotter, "Dotter AB", "SEK", "", "SIE_exempelfil.se"},
    {3, CBolag::kDotter, "Utland GmbH", "EUR", "", "Sie4.si"},
};

// The import's dialogs, shown as the program shows them: the source "SIE
// file" chosen, the file list's preselected file taken with "&Nästa" (the
// stretch starts as it ends), the review's grid painted (the stretch ends)
// and accepted with "&Importera", the mapping dialog left as it is.
class RoadImportUi : public CBalanceImportUi {
public:
    int RunSourceDialog(CImportSieDlg& dialog) override {
        dialog.m_choice = IDC_IMPORT_SIE_FILE;
        return 1;
    }
    int RunFileList(CSieImportFileListDlg& dialog) override {
        // Once it shows: the file's line clicked where none is chosen yet,
        // then "&Nästa".
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&dialog, &watch] {
            if (!dialog.isVisible()) return;
            watch.stop();
            QWidget* next = dialog.GetDlgItem(IDC_SIE_FILE_NEXT);
            if (auto* list = dynamic_cast<QAbstractScrollArea*>(dialog.GetDlgItem(IDC_SIE_FILE_LIST_BOX));
                list && next && !next->isEnabled())
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(8, 6));
            if (next) QTest::mouseClick(next, Qt::LeftButton);
        });
        watch.start();
        const int result = dialog.DoModal();
        stretch = std::make_unique<RoadStretch>();
        return result;
    }
    int RunReview(CImportSaldoDlg2& dialog) override {
        if (!stretch) return 0;
        // The grid's cells: a widget of the review's grid, or the grid.
        const auto inGrid = [&dialog](QWidget* widget) {
            if (widget->window() != &dialog) return false;
            for (QWidget* w = widget; w && w != &dialog; w = w->parentWidget())
                if (dynamic_cast<CBaseGrid2*>(w)) return true;
            return false;
        };
        RoadPaintWatch watch(*stretch, inGrid,
                             [&dialog] { QTest::mouseClick(dialog.GetDlgItem(IDC_IMPORT_SALDO_OK), Qt::LeftButton); });
        return dialog.DoModal();
    }
    int RunMapping(CKopplingDlg&) override { return 1; }
    CString GetCompanySieFolder(const CBolag*) override { return folder; }
    void SaveSieFolder(const CString&) override {}

    CString folder;
    std::unique_ptr<RoadStretch> stretch;
};

// The program around the road's group, made once for the process.
class RoadSession {
public:
    static RoadSession& Get() {
        static RoadSession* session = new RoadSession;
        return *session;
    }
    bool Ready(benchmark::State& state) const {
        if (!m_error.empty()) state.SkipWithError(m_error.c_str());
        return m_error.empty();
    }
    CMainFrame& Frame() { return *m_frame; }
    CSamtrakData& Group() { return *m_group; }
    RoadImportUi& ImportUi() { return m_importUi; }
    const RoadAnswers& Answers() const { return m_answers; }
    CString Folder() const { return m_groups.Cp1252() + "Koncern Revisor/"; }
    // The company's first import in the process (the group's making).
    double FirstImportMs(int index) const { return m_firstImportMs[index]; }

    void Activate() {
        m_frame->activateWindow();
        QApplication::setActiveWindow(m_frame.get());
        QApplication::processEvents();
    }
    // A key to the focused widget, as the user presses it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : m_frame.get(), key, modifiers);
    }
    CArDlg* Editor() const { return dynamic_cast<CArDlg*>(m_frame->FindMDIChild(kAnnualReportWindowClass)); }
    void CloseWindows() {
        for (QMdiSubWindow* sub : m_frame->MdiArea()->subWindowList()) delete sub;
        QApplication::processEvents();
    }

    // The company's balances imported from its SIE file; the stretch from
    // the file list's end to the review's painted grid, or null.
    std::unique_ptr<RoadStretch> Import(int index) {
        const RoadCompany& c = kRoadCompanies[index];
        CBolag* company = m_group->m_BolagHanterare.FindBolag(c.id);
        if (!company) return nullptr;
        m_importUi.folder = m_groups.Cp1252() + "sie/" + c.sieFile + "/";
        m_importUi.stretch.reset();
        ImportBalancesForCompany(company, nullptr);
        return std::move(m_importUi.stretch);
    }

private:
    RoadSession() {
        EnsureBenchApp();
        ResetShellServices();
        ReportSettings() = ReportPrintSettings();
        // The libraries' installs as main() makes them, before the group.
        InstallTableExport();
        InstallPrintCentre();
        InstallSetup();
        InstallImport();
        InstallTables();
        InstallWorksheets();
        InstallAnnualReport();
        InstallArEditor();
        InstallAttachments();
        InstallQtPrintUi();
        InstallGroupDialogs();
        (void)SetStorlekDialogUi(&m_sizeUi);
        (void)SetNewGroupSleeper([](int) {});
        (void)SetBalanceImportUi(&m_importUi);
        m_app = std::make_unique<CSamtrakApp>();
        m_app->Init("");
        m_group = std::make_unique<CSamtrakData>();
        if (GetSamtrakData() != m_group.get()) {
            m_error = "another group is the open one (run the road's benchmarks by themselves)";
            return;
        }
        m_frame = std::make_unique<CMainFrame>(*m_app);
        if (!m_frame->Create()) {
            m_error = "the main window was not made";
            return;
        }
        m_frame->resize(1200, 800);
        CPApp::GetApp()->SetMainWnd(m_frame.get());
        qApp->installEventFilter(new CDialogShortcutFilter(m_frame.get(), m_frame.get()));
        InstallWorksheetWindows();
        // What the libraries above the shell do once the frame exists.
        for (const std::function<void()>& hook : FrameTools().frameCreated)
            if (hook) hook();
        m_frame->show();
        Activate();
        StartKHAppData().m_dataFolder = m_groups.Cp1252();
        StartKHAppData().m_fiscalYear = CString("0101-1231");
        StartKHAppData().m_bReadWrite = 1;
        GroupKHAppData().m_bReadWrite = 1;
        MakeGroup();
        if (!m_error.empty()) return;
        for (int i = 0; i < 3; ++i) {
            const RoadCompany& c = kRoadCompanies[i];
            const std::string folder = m_groups.Native(std::string("sie/") + c.sieFile);
            std::filesystem::create_directories(folder);
            // The file list shows files named *.se.
            std::filesystem::copy_file(std::string(SAMTRAK_SIE_SAMPLES_DIR) + "/" + c.sieFile,
                                       folder + "/" + std::filesystem::path(c.sieFile).stem().string() + ".se");
            const std::unique_ptr<RoadStretch> first = Import(i);
            if (!first || first->seconds < 0) {
                m_error = std::string("the import of ") + c.sieFile + " did not reach its review";
                return;
            }
            m_firstImportMs[i] = first->seconds * 1e3;
        }
        CreateReport();
    }

    // New group accounts of 2012 (the year before it too) with the three
    // companies, wholly owned; the euro's rates typed into the group's
    // currency table.
    void MakeGroup() {
        arnewgrouptest::ScriptedGuideHost host(*m_frame);
        host.script = [](CStartGuideFlow&, StartGuideAnswers& answers, CBolagHanterare& structure) {
            answers.name = "Koncern Revisor";
            answers.rakarStart = "2012-01-01";
            answers.rakarSlut = "2012-12-31";
            answers.fgRakarStart = "2011-01-01";
            answers.fgRakarSlut = "2011-12-31";
            answers.k3 = true;
            for (const RoadCompany& c : kRoadCompanies) {
                arnewgrouptest::AddGuideCompany(structure, c.id, c.role, c.name);
                structure.FindBolag(c.id)->m_strValuta = c.currency;
                structure.FindBolag(c.id)->m_strOrgNr = c.orgNr;
                structure.FindBolag(c.id)->m_Andel.ParseStored("100");
            }
        };
        RunNewGroupAccounts(host);
        if (!m_group->m_bOpen) {
            m_error = "the start guide made no group";
            return;
        }
        GroupKHAppData().m_name = "Koncern Revisor AB";
        GroupKHAppData().m_orgNo = "556677-8899";
        CValutaData& currencies = m_group->GetValutaData();
        const int euro = currencies.FindValuta("EUR");
        if (euro < 0) {
            m_error = "the group has no euro";
            return;
        }
        for (const auto& [field, rate] : {std::pair{CValuta::kAntal, "1"}, {CValuta::kIngBK, "8.85"},
                                          {CValuta::kUtgBK, "8.95"}, {CValuta::kGK, "9.05"}, {CValuta::kEK, "9"}})
            currencies.GetAt(euro)->SetFileField(field, rate);
        if (CBolag* foreign = m_group->m_BolagHanterare.FindBolag(3)) foreign->m_Valuta = *currencies.GetAt(euro);
    }

    // Ctrl+H with "Skapa standarddokument" answered "&Skapa", the window
    // closed again and the group saved.
    void CreateReport() {
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&watch] {
            auto* dialog = dynamic_cast<CArSDlg*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            watch.stop();
            if (QWidget* button = dialog->GetDlgItem(CArSDlg::IDC_ARS_CREATE))
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        });
        watch.start();
        Activate();
        Key(Qt::Key_H, Qt::ControlModifier);
        QApplication::processEvents();
        if (!Editor() || !GetArReportCtrl() || !GetArReportCtrl()->GetDataDoc() ||
            GetArReportCtrl()->GetDataDoc()->GetRubCount() == 0) {
            m_error = "the standard documents were not made";
            return;
        }
        CloseWindows();
        if (!m_frame->CloseGroup(false) || !m_frame->OpenGroup(Folder())) m_error = "the group did not open again";
        Activate();
    }

    shelltest::FreshHome m_home;
    TempFolder m_groups;
    RoadAnswers m_answers;
    arnewgrouptest::ArSizeAnswerUi m_sizeUi;
    RoadImportUi m_importUi;
    std::unique_ptr<CSamtrakApp> m_app;
    std::unique_ptr<CSamtrakData> m_group;
    std::unique_ptr<CMainFrame> m_frame;
    std::string m_error;
    double m_firstImportMs[3] = {};
};

// The iteration's time and CPU time from the stretch; false, the benchmark
// skipped, when there was none.
// The first iteration's time is kept apart: the process's first time
// through (fonts, pictures and code taken up for the first time), which
// the user meets once a start.
bool RoadTake(benchmark::State& state, const RoadStretch* stretch, double& cpuMs, const char* what) {
    if (!stretch || stretch->seconds < 0) {
        state.SkipWithError(what);
        return false;
    }
    state.SetIterationTime(stretch->seconds);
    if (cpuMs == 0) state.counters["first_ms"] = stretch->seconds * 1e3;
    cpuMs += stretch->cpuMs;
    return true;
}

void RoadCounters(benchmark::State& state, double cpuMs) {
    if (state.iterations() > 0) state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["boxes"] = static_cast<double>(RoadSession::Get().Answers().boxes.size());
}

// Each iteration: before (untimed), then the user's key or click (act)
// to the paint that match picks, after which then runs.
void RoadSteps(benchmark::State& state, const std::function<void()>& before, const std::function<void()>& act,
               const std::function<bool(QWidget*)>& match, const std::function<void()>& then, const char* what) {
    double cpuMs = 0;
    for (auto _ : state) {
        if (before) before();
        RoadStretch stretch;
        RoadPaintWatch watch(stretch, match, then);
        act();
        if (!watch.Wait() || !RoadTake(state, &stretch, cpuMs, what)) {
            state.SkipWithError(what);
            break;
        }
    }
    RoadCounters(state, cpuMs);
}

void BM_RoadImport(benchmark::State& state) {
    RoadSession& session = RoadSession::Get();
    if (!session.Ready(state)) return;
    double cpuMs = 0;
    for (auto _ : state) {
        const std::unique_ptr<RoadStretch> stretch = session.Import(static_cast<int>(state.range(0)));
        if (!RoadTake(state, stretch.get(), cpuMs, "the review's grid was not painted")) break;
    }
    RoadCounters(state, cpuMs);
    // The process's first import of the company, where the road begins.
    state.counters["first_ms"] = session.FirstImportMs(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RoadImport)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A modal dialog the command opens, to its paint (a widget of the dialog
// class the command shows), then ended.
template <class Dialog>
void RoadModal(benchmark::State& state, int command) {
    RoadSession& session = RoadSession::Get();
    if (!session.Ready(state)) return;
    RoadSteps(
        state, [&session] { session.Activate(); }, [&session, command] { (void)session.Frame().SendCommand(command); },
        RoadIn<Dialog>, [] { RoadEndModal(IDCANCEL); }, "the window was not painted");
}

void BM_RoadWelcome(benchmark::State& state) { RoadModal<CWelcomeDlg>(state, ID_WELCOME_CHOICE); }
BENCHMARK(BM_RoadWelcome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RoadReopen(benchmark::State& state) {
    RoadSession& session = RoadSession::Get();
    if (!session.Ready(state)) return;
    double cpuMs = 0;
    double closeMs = 0;
    CMainFrame& frame = session.Frame();
    for (auto _ : state) {
        session.CloseWindows();
        // The group marked changed, as after the user's work: the close
        // saves it.
        session.Group().SetModified(1);
        QElapsedTimer closing;
        closing.start();
        if (!frame.CloseGroup(false)) {
            state.SkipWithError("the group did not close");
            break;
        }
        QApplication::processEvents();
        closeMs += static_cast<double>(closing.nsecsElapsed()) / 1e6;
        RoadStretch stretch;
        // The document tree with the group's documents.
        RoadPaintWatch watch(stretch, [&frame](QWidget* widget) {
            QWidget* bar = frame.DocumentTreeBar();
            return bar && bar->isVisible() && (widget == bar || bar->isAncestorOf(widget));
        });
        if (!frame.OpenGroup(session.Folder()) || !watch.Wait()) {
            state.SkipWithError("the group did not open again");
            break;
        }
        if (!RoadTake(state, &stretch, cpuMs, "the main window was not painted")) break;
    }
    session.CloseWindows();
    RoadCounters(state, cpuMs);
    if (state.iterations() > 0) state.counters["close_ms"] = closeMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoadReopen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

bool RoadIsReviewPage(QWidget* widget) {
    return widget->parentWidget() && dynamic_cast<CPreviewCtrlMetaClick*>(widget->parentWidget());
}

void BM_RoadAnnualReport(benchmark::State& state) {
    RoadSession& session = RoadSession::Get();
    if (!session.Ready(state)) return;
    RoadSteps(
        state,
        [&session] {
            session.CloseWindows();
            session.Activate();
        },
        [&session] { session.Key(Qt::Key_H, Qt::ControlModifier); }, RoadIsReviewPage, {},
        "Ctrl+H showed no painted review page");
    session.CloseWindows();
}
BENCHMARK(BM_RoadAnnualReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RoadMatrix(benchmark::State& state) { RoadModal<CMatrixDlg>(state, ID_AR_DETAILS); }
BENCHMARK(BM_RoadMatrix)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RoadPrintCentre(benchmark::State& state) {
    RoadSession& session = RoadSession::Get();
    if (!session.Ready(state)) return;
    RoadSteps(
        state, [&session] { session.Activate(); }, [&session] { session.Key(Qt::Key_P, Qt::ControlModifier); },
        RoadIn<CPrintDlg>, [] { RoadEndModal(IDCANCEL); }, "Ctrl+P showed no painted print centre");
}
BENCHMARK(BM_RoadPrintCentre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RoadEditorPreview(benchmark::State& state) {
    RoadSession& session = RoadSession::Get();
    if (!session.Ready(state)) return;
    session.CloseWindows();
    session.Activate();
    session.Key(Qt::Key_H, Qt::ControlModifier);
    QApplication::processEvents();
    CArDlg* dlg = session.Editor();
    QWidget* button = dlg ? dlg->GetDlgItem(CArDlg::IDC_AR_PREVIEWBTN) : nullptr;
    if (!button) {
        state.SkipWithError("the editor shows no preview button");
        return;
    }
    RoadSteps(
        state, {}, [button] { QTest::mouseClick(button, Qt::LeftButton); },
        [dlg](QWidget* widget) {
            return widget->window() != dlg->window() && widget->parentWidget() &&
                   dynamic_cast<CPreviewCtrlMeta*>(widget->parentWidget());
        },
        [] { RoadEndModal(IDCANCEL); }, "the preview was not painted");
    session.CloseWindows();
}
BENCHMARK(BM_RoadEditorPreview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
