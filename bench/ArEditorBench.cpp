// The annual-report editor window in the program's main window, offscreen,
// over the print centre's group of twenty companies on the shipped templates
// (AnnualBenchSetup.h), every step a real key or click as the user makes it:
//
//   BM_ArEditorOpenToReviewPage       Ctrl+H (33106) on a group whose
//                                     standard report exists, to the first
//                                     painted review page (goal: well under
//                                     a second, aim 0.5 s);
//   BM_ArEditorFirstOpenToReviewPage  the same on a group without a report:
//                                     "Skapa standarddokument" answered
//                                     "&Skapa" as soon as it shows, the
//                                     standard documents created;
//   BM_ArEditorTypeInBodyText         one character typed at the end of the
//                                     standard report's longest body text,
//                                     from the key event to the repainted
//                                     control (goal: under 16 ms);
//   BM_ArEditorLargeReviewRoot        the generated report (GeneratedReport.h:
//                                     2,000 paragraphs, 1,000 tables) in
//                                     review mode: a click on the root, to
//                                     the painted first page of the whole
//                                     report;
//   BM_ArEditorLargeToEditMode        the same report, root selected:
//                                     Alt+G from review to the painted edit
//                                     mode.
//
// Counters: the review's pages, peak_MB (the process's peak memory so far);
// of the two opens, cold_open_ms, the process's first open (run the process
// several times for its median).
// Run each alone (--benchmark_filter=ArEditorOpen$ ...): the window works on
// the process's open group, which is the first group made.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "AnnualBenchSetup.h"
#include "BenchApp.h"
#include "BenchCounters.h"
#include "GeneratedReport.h"
#include "ReportBench.h"
#include "annualreport/InstallAnnualReport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepText.h"
#include "areditor/standard/ArSDlg.h"
#include "areditor/tree/ArTreeListBox.h"
#include "areditor/window/ArDlg.h"
#include "areditor/window/ArHelpDlg.h"
#include "areditor/window/ArMDI.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "model/data/DataFile.h"
#include "model/services/GroupDialogs.h"
#include "model/services/KHAppData.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/DialogShortcuts.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/print/PrintProviders.h"
#include "annualreport/values/CheckReport.h"

namespace {

// How long a step may take before the benchmark gives up on its paint.
constexpr qint64 kArBenchPaintTimeoutMs = 20000;

// The process's first open of the window, in ms (the fonts, styles and
// pictures taken up for the first time); -1 before it.
double g_arBenchColdOpenMs = -1;

// Counts the paint events of the widgets the test picks, seen by the
// application before the widget paints.
class ArBenchPaintProbe : public QObject {
public:
    explicit ArBenchPaintProbe(std::function<bool(QWidget*)> picks) : m_picks(std::move(picks)) {
        qApp->installEventFilter(this);
    }
    ~ArBenchPaintProbe() override { qApp->removeEventFilter(this); }
    ArBenchPaintProbe(const ArBenchPaintProbe&) = delete;
    ArBenchPaintProbe& operator=(const ArBenchPaintProbe&) = delete;

    // The event loop runs until a picked widget was painted; false when
    // none was within the time-out.
    bool WaitForPaint() {
        QElapsedTimer clock;
        clock.start();
        while (paints == 0) {
            if (clock.elapsed() > kArBenchPaintTimeoutMs) return false;
            QApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }
    void Reset() { paints = 0; }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && m_picks(static_cast<QWidget*>(watched)))
            ++paints;
        return false;
    }

private:
    std::function<bool(QWidget*)> m_picks;
};

// The review page: the viewport of the editor's page control.
bool ArBenchIsReviewPage(QWidget* widget) {
    return widget->parentWidget() && dynamic_cast<CPreviewCtrlMetaClick*>(widget->parentWidget());
}

// Dialog 163, should the group ask it: annual accounts, a small group.
class ArBenchSizeUi : public CStorlekDialogUi {
public:
    bool AskStorlek(void*, Choice& choice) override {
        ++asked;
        choice.arsredovisning = true;
        choice.stor = false;
        return true;
    }
    int asked = 0;
};

// The program around the benchmark's group: a home of its own, the
// application and its main window shown and active, the annual report and
// its editor installed as main() installs them, the program's key filter,
// and the message boxes recorded (none is expected). Everything installed
// is put back at the end.
class ArEditorBenchSession {
public:
    explicit ArEditorBenchSession(const std::string& templateBytes = AnnualBenchShippedTemplate())
        : m_app(StartApp()), m_setup(templateBytes) {
        m_previousSizeUi = SetStorlekDialogUi(&m_sizeUi);
        m_previousCheckSource = SetCheckReportSource(nullptr);
        (void)SetCheckReportSource(m_previousCheckSource);
        m_previousIo = GroupIoServices();
        m_previousHooks = AnnualReportHooks();
        m_previousProviders = PrintoutProviders();
        InstallAnnualReport();
        InstallArWindow();
        GroupKHAppData().m_bReadWrite = 1;
        m_frame = std::make_unique<CMainFrame>(*m_app);
        if (!m_frame->Create()) return;
        m_frame->resize(1000, 700);
        CPApp::GetApp()->SetMainWnd(m_frame.get());
        m_filter = std::make_unique<CDialogShortcutFilter>(m_frame.get());
        qApp->installEventFilter(m_filter.get());
        m_frame->show();
        Activate();
        m_ready = m_setup.Ready();
    }
    ~ArEditorBenchSession() {
        CloseEditor();
        if (CARHelpDlg* pane = GetHelpPane()) delete pane;
        (void)SetHelpPaneText(CString());
        if (m_filter) qApp->removeEventFilter(m_filter.get());
        m_filter.reset();
        CPApp::GetApp()->SetMainWnd(nullptr);
        m_frame.reset();
        PrintoutProviders() = m_previousProviders;
        AnnualReportHooks() = m_previousHooks;
        GroupIoServices() = m_previousIo;
        (void)SetCheckReportSource(m_previousCheckSource);
        (void)SetStorlekDialogUi(m_previousSizeUi);
    }
    ArEditorBenchSession(const ArEditorBenchSession&) = delete;
    ArEditorBenchSession& operator=(const ArEditorBenchSession&) = delete;

    // False, the benchmark skipped with the reason, when the session is not
    // what the benchmark measures.
    bool Ready(benchmark::State& state) const {
        if (!m_ready) state.SkipWithError("the benchmark's group is not the open group (run it alone)");
        return m_ready;
    }
    CMainFrame& Frame() { return *m_frame; }
    const CScriptedMessageOutput& Messages() const { return m_messages; }

    void Activate() {
        m_frame->activateWindow();
        QApplication::setActiveWindow(m_frame.get());
        QApplication::processEvents();
    }
    // A key to the focused widget, as the user presses it (the program's
    // key filter and the main window's key table see it first).
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : m_frame.get(), key, modifiers);
    }
    CArDlg* Editor() const { return dynamic_cast<CArDlg*>(m_frame->FindMDIChild(kAnnualReportWindowClass)); }

    // Ctrl+H, to the first painted review page; null, the benchmark
    // skipped, when the window or its page did not show.
    CArDlg* OpenToReviewPage(benchmark::State& state) {
        QElapsedTimer clock;
        clock.start();
        ArBenchPaintProbe probe(ArBenchIsReviewPage);
        Key(Qt::Key_H, Qt::ControlModifier);
        CArDlg* dlg = Editor();
        if (!dlg || !dlg->IsReviewMode()) {
            state.SkipWithError("Ctrl+H did not open the editor in review mode");
            return nullptr;
        }
        if (!probe.WaitForPaint()) {
            state.SkipWithError("the review page was not painted");
            return nullptr;
        }
        if (g_arBenchColdOpenMs < 0) g_arBenchColdOpenMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        return dlg;
    }
    // The editor's window closed as the frame closes it.
    void CloseEditor() {
        if (!m_frame) return;
        for (QMdiSubWindow* sub : m_frame->MdiArea()->subWindowList()) delete sub;
        QApplication::processEvents();
    }

    // The tree row selected by a click on it.
    static void ClickRow(CArDlg& dlg, int row) {
        CArTreeListBox* tree = dlg.GetTree();
        const QRect rect = tree->visualItemRect(tree->item(row));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 60, rect.center().y()));
    }

private:
    // The application started in the session's home, before the group's
    // folders take the program's data folder.
    std::unique_ptr<CSamtrakApp> StartApp() {
        EnsureBenchApp();
        auto app = std::make_unique<CSamtrakApp>();
        app->Init("");
        return app;
    }

    shelltest::FreshHome m_home;
    CScriptedMessageOutput m_messages;
    std::unique_ptr<CSamtrakApp> m_app;
    AnnualBenchSetup m_setup;
    ArBenchSizeUi m_sizeUi;
    CStorlekDialogUi* m_previousSizeUi = nullptr;
    CCheckReportSource* m_previousCheckSource = nullptr;
    GroupIoServicesState m_previousIo;
    AnnualReportHooksState m_previousHooks;
    PrintProviders m_previousProviders;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CDialogShortcutFilter> m_filter;
    bool m_ready = false;
};

bool ArBenchNoBoxes(benchmark::State& state, const ArEditorBenchSession& session) {
    if (session.Messages().boxes.empty()) return true;
    const std::string text = "a message box showed: " + session.Messages().boxes.front().text.str();
    state.SkipWithError(text.c_str());
    return false;
}

// The group's standard report as a group that has one opens it: the
// documents created and their notes numbered, as reading the report does.
bool ArBenchStandardReport(benchmark::State& state) {
    if (!AnnualBenchSetup::CreateStandardReport()) {
        state.SkipWithError("the standard report was not created");
        return false;
    }
    (void)GetArReportCtrl()->GetNotMan();
    return true;
}

void BM_ArEditorOpenToReviewPage(benchmark::State& state) {
    ArEditorBenchSession session;
    if (!session.Ready(state)) return;
    if (!ArBenchStandardReport(state)) return;
    int pages = 0;
    for (auto _ : state) {
        CArDlg* dlg = session.OpenToReviewPage(state);
        if (!dlg) break;
        state.PauseTiming();
        pages = dlg->GetReviewJob().m_pageStore.GetPageCount();
        session.CloseEditor();
        session.Activate();
        state.ResumeTiming();
    }
    if (!ArBenchNoBoxes(state, session)) return;
    state.counters["pages"] = pages;
    state.counters["cold_open_ms"] = g_arBenchColdOpenMs;
    state.counters["peak_MB"] = benchcounters::PeakMemoryMb();
}
BENCHMARK(BM_ArEditorOpenToReviewPage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Clicks "&Skapa" of dialog 808 as soon as it shows (the event loop's
// every pass looks for it).
class ArBenchCreateAnswer {
public:
    ArBenchCreateAnswer() {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = dynamic_cast<CArSDlg*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            m_timer.stop();
            if (QWidget* button = dialog->GetDlgItem(CArSDlg::IDC_ARS_CREATE)) {
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
                ++answered;
            }
        });
        m_timer.start();
    }
    int answered = 0;

private:
    QTimer m_timer;
};

void BM_ArEditorFirstOpenToReviewPage(benchmark::State& state) {
    ArEditorBenchSession session;
    if (!session.Ready(state)) return;
    int pages = 0;
    int headings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The group as it was opened: the report's template loaded, no
        // document yet.
        GetSamtrakData()->ResetReportCtrl();
        CArReportCtrl* report = GetArReportCtrl();
        if (!report || !report->Load(kSamtrakFileVersion) || !report->HasNoData()) {
            state.SkipWithError("the group's report was not empty");
            break;
        }
        state.ResumeTiming();
        ArBenchCreateAnswer answer;
        CArDlg* dlg = session.OpenToReviewPage(state);
        if (!dlg) break;
        state.PauseTiming();
        if (answer.answered != 1) {
            state.SkipWithError("\"Skapa standarddokument\" did not show");
            break;
        }
        pages = dlg->GetReviewJob().m_pageStore.GetPageCount();
        headings = GetArReportCtrl()->GetDataDoc() ? GetArReportCtrl()->GetDataDoc()->GetRubCount() : 0;
        session.CloseEditor();
        session.Activate();
        state.ResumeTiming();
    }
    if (!ArBenchNoBoxes(state, session)) return;
    state.counters["pages"] = pages;
    state.counters["headings"] = headings;
    state.counters["cold_open_ms"] = g_arBenchColdOpenMs;
    state.counters["peak_MB"] = benchcounters::PeakMemoryMb();
}
BENCHMARK(BM_ArEditorFirstOpenToReviewPage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The tree row (edit mode, every heading expanded) whose document shows the
// longest first body text; -1 when none shows one.
int ArBenchLongestTextRow(CArDlg& dlg, int& length) {
    CArTreeListBox* tree = dlg.GetTree();
    tree->ExpandAll();
    tree->FillList();
    int best = -1;
    length = -1;
    for (int row = 1; row < tree->count(); ++row) {
        tree->SetCurSel(row);
        dlg.SelectTreeNode(0);
        const int index = dlg.GetText1Index();
        const CRepText* text = index >= 0 ? dlg.GetController().GetText(index) : nullptr;
        if (text && text->GetTexts().GetLength() > length) {
            length = text->GetTexts().GetLength();
            best = row;
        }
    }
    return best;
}

void BM_ArEditorTypeInBodyText(benchmark::State& state) {
    ArEditorBenchSession session;
    if (!session.Ready(state)) return;
    if (!ArBenchStandardReport(state)) return;
    CArDlg* dlg = session.OpenToReviewPage(state);
    if (!dlg) return;
    session.Key(Qt::Key_G, Qt::AltModifier);
    if (dlg->IsReviewMode()) {
        state.SkipWithError("Alt+G did not switch to edit mode");
        return;
    }
    int length = 0;
    const int row = ArBenchLongestTextRow(*dlg, length);
    if (row < 0) {
        state.SkipWithError("no document shows a body text");
        return;
    }
    ArEditorBenchSession::ClickRow(*dlg, row);
    QApplication::processEvents();
    CPRichEditCtrl* edit = dlg->GetRichEdit1();
    if (!edit->isVisible()) {
        state.SkipWithError("the body text is not shown");
        return;
    }
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    // The caret at the text's end (Ctrl+End is the window's last document).
    QTextCursor caret = edit->textCursor();
    caret.movePosition(QTextCursor::End);
    edit->setTextCursor(caret);
    QApplication::processEvents();
    if (QApplication::focusWidget() != edit) {
        state.SkipWithError("the body text did not take the focus");
        return;
    }
    ArBenchPaintProbe probe([edit](QWidget* widget) { return widget == edit->viewport(); });
    // The first character makes the alternative the document's own: timed
    // once, outside the runs.
    QElapsedTimer first;
    first.start();
    session.Key(Qt::Key_A);
    if (!probe.WaitForPaint()) {
        state.SkipWithError("the body text was not repainted");
        return;
    }
    const double firstMs = static_cast<double>(first.nsecsElapsed()) / 1e6;
    const int typedBefore = edit->document()->characterCount();
    int64_t keys = 0;
    for (auto _ : state) {
        probe.Reset();
        session.Key(static_cast<Qt::Key>(Qt::Key_A + keys % 26));
        if (!probe.WaitForPaint()) {
            state.SkipWithError("the body text was not repainted");
            break;
        }
        ++keys;
    }
    if (!ArBenchNoBoxes(state, session)) return;
    if (edit->document()->characterCount() != typedBefore + keys) {
        state.SkipWithError("not every key reached the body text");
        return;
    }
    state.counters["text_chars"] = length;
    state.counters["first_key_ms"] = firstMs;
    state.counters["peak_MB"] = benchcounters::PeakMemoryMb();
}
BENCHMARK(BM_ArEditorTypeInBodyText)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The generated report's session, its every heading taken in, the editor
// open in review mode.
class ArBenchLargeReport {
public:
    ArBenchLargeReport() : session(generatedreport::GenerateReportTemplate()) {}

    CArDlg* Open(benchmark::State& state) {
        if (!session.Ready(state)) return nullptr;
        CArReportCtrl* report = GetArReportCtrl();
        if (!report || !reportbench::TakeInEveryHeading(*report)) {
            state.SkipWithError("the generated report was not taken in");
            return nullptr;
        }
        QElapsedTimer clock;
        clock.start();
        CArDlg* dlg = session.OpenToReviewPage(state);
        openMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        return dlg;
    }
    // A click on the tree's row, to the painted review page.
    bool ClickToReviewPage(CArDlg& dlg, int row) {
        ArBenchPaintProbe probe(ArBenchIsReviewPage);
        ArEditorBenchSession::ClickRow(dlg, row);
        return probe.WaitForPaint();
    }
    static bool RootSelected(CArDlg& dlg) {
        return dlg.GetTree()->GetCurSel() == 0 && dlg.GetController().GetCurrentRub() == nullptr;
    }

    ArEditorBenchSession session;
    double openMs = 0;
};

void BM_ArEditorLargeReviewRoot(benchmark::State& state) {
    ArBenchLargeReport large;
    CArDlg* dlg = large.Open(state);
    if (!dlg) return;
    for (auto _ : state) {
        state.PauseTiming();
        // A document selected first (the window opens on it); the click on
        // the root is timed.
        if (dlg->GetTree()->GetCurSel() != 1 && !large.ClickToReviewPage(*dlg, 1)) {
            state.SkipWithError("the document's review page was not painted");
            break;
        }
        state.ResumeTiming();
        if (!large.ClickToReviewPage(*dlg, 0)) {
            state.SkipWithError("the root's review page was not painted");
            break;
        }
        state.PauseTiming();
        if (!ArBenchLargeReport::RootSelected(*dlg) || !dlg->IsReviewMode()) {
            state.SkipWithError("the click did not select the root in review mode");
            break;
        }
        state.ResumeTiming();
    }
    if (!ArBenchNoBoxes(state, large.session)) return;
    state.counters["pages"] = dlg->GetReviewJob().m_pageStore.GetPageCount();
    state.counters["open_ms"] = large.openMs;
    state.counters["peak_MB"] = benchcounters::PeakMemoryMb();
}
BENCHMARK(BM_ArEditorLargeReviewRoot)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ArEditorLargeToEditMode(benchmark::State& state) {
    ArBenchLargeReport large;
    CArDlg* dlg = large.Open(state);
    if (!dlg) return;
    if (!large.ClickToReviewPage(*dlg, 0) || !ArBenchLargeReport::RootSelected(*dlg)) {
        state.SkipWithError("the root was not selected");
        return;
    }
    const int pages = dlg->GetReviewJob().m_pageStore.GetPageCount();
    // Edit mode's first paint: the window's own, where the pages were.
    ArBenchPaintProbe probe([dlg](QWidget* widget) { return widget == dlg; });
    ArBenchPaintProbe review(ArBenchIsReviewPage);
    for (auto _ : state) {
        probe.Reset();
        large.session.Key(Qt::Key_G, Qt::AltModifier);
        if (!probe.WaitForPaint()) {
            state.SkipWithError("the edit mode was not painted");
            break;
        }
        state.PauseTiming();
        if (dlg->IsReviewMode()) {
            state.SkipWithError("Alt+G did not switch to edit mode");
            break;
        }
        // Back to the review of the root, outside the timing.
        review.Reset();
        large.session.Key(Qt::Key_G, Qt::AltModifier);
        if (!dlg->IsReviewMode() || !review.WaitForPaint()) {
            state.SkipWithError("Alt+G did not switch back to review mode");
            break;
        }
        state.ResumeTiming();
    }
    if (!ArBenchNoBoxes(state, large.session)) return;
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = benchcounters::PeakMemoryMb();
}
BENCHMARK(BM_ArEditorLargeToEditMode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
