// The body-text control of the annual-report editor: one typed character
// in a long text, from the key event through the dialog's question and the
// change notice to the repainted control; and loading a long text and
// reading it back.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QKeyEvent>
#include "BenchApp.h"
#include "areditor/content/RichEditCtrl.h"
#include "uiframework/dialog/CtrlNotify.h"

namespace {

// Answers the control's questions as a dialog would.
class RichBenchHost : public QWidget, public CPNotifyTarget {
public:
    int OnCtrlNotify(PCtrlMessage message, const PCtrlNotify&) override {
        if (message == PM_CHANGED) ++changes;
        return 1;
    }
    int changes = 0;
};

CString RichBenchText(int paragraphs) {
    CString text;
    for (int i = 0; i < paragraphs; ++i) {
        if (i) text += "\r\n";
        text += "Bolaget har under \xe5ret @fhaft@n en @kviss@n verksamhet med @Uunderstruken@n text och m@u2@n.";
    }
    return text;
}

void BM_RichTextTypeOneCharacter(benchmark::State& state) {
    EnsureBenchApp();
    RichBenchHost host;
    host.resize(600, 400);
    auto* edit = new CPRichEditCtrl(&host);
    edit->setGeometry(0, 0, 600, 400);
    CRichTextAdapter adapter(edit);
    adapter.SetDefaultFont();
    adapter.SetReportText(RichBenchText(500));
    host.show();
    QTextCursor c = edit->textCursor();
    c.movePosition(QTextCursor::End);
    edit->setTextCursor(c);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(edit, &press);
        edit->viewport()->repaint();
    }
    benchmark::DoNotOptimize(host.changes);
}
BENCHMARK(BM_RichTextTypeOneCharacter)->Unit(benchmark::kMillisecond);

void BM_RichTextLoadAndReadBack(benchmark::State& state) {
    EnsureBenchApp();
    RichBenchHost host;
    auto* edit = new CPRichEditCtrl(&host);
    CRichTextAdapter adapter(edit);
    adapter.SetDefaultFont();
    const CString text = RichBenchText(2000);
    for (auto _ : state) {
        adapter.SetReportText(text);
        const CString back = adapter.GetReportText();
        benchmark::DoNotOptimize(back.GetLength());
    }
}
BENCHMARK(BM_RichTextLoadAndReadBack)->Unit(benchmark::kMillisecond);

}  // namespace
