#include "setup/print/BrRrPreview.h"

#include "foundation/env/AppSupport.h"
#include "printroad/print/PrintData.h"
#include "setup/BrRrMall.h"
#include "shell/app/BokBaseApp.h"
#include "shell/group/PrintEntry.h"
#include "shell/preview/PrintDocument.h"

namespace {

// The kind code the printout and its page header get: the template's
// flags with the notes bit and the narrow bold rows.
struct BrRrPreviewKind {
    int code;
    const char* title;
};

BrRrPreviewKind PreviewKindOf(bool group, bool br) {
    if (group) return br ? BrRrPreviewKind{22, "Balansräkning - samtraken"} : BrRrPreviewKind{23, "Resultaträkning - samtraken"};
    return br ? BrRrPreviewKind{6, "Balansräkning - moderbolaget"} : BrRrPreviewKind{7, "Resultaträkning - moderbolaget"};
}

// The template as the job's printable: the job hands its printables their
// entry's index and resets their titles before they start, so this one
// gives the template its kind code and the preview's title each time.
class CBrRrPreviewPrintable : public CPrintData {
public:
    CBrRrPreviewPrintable(CBrRrTreeNodePtrList& tree, const BrRrPreviewKind& kind) : m_tree(tree), m_kind(kind) {}

    int Print(int) override {
        Attach();
        return m_tree.Print(m_kind.code);
    }
    int PrintPageHeaderInt(int, int pageInSection) override {
        Attach();
        return m_tree.PrintPageHeaderInt(m_kind.code, pageInSection);
    }

private:
    void Attach() {
        m_tree.SetLinePrint(GetLinePrint());
        m_tree.m_title = m_kind.title;
    }

    CBrRrTreeNodePtrList& m_tree;
    BrRrPreviewKind m_kind;
};

}  // namespace

std::unique_ptr<CPrintDocument> BuildBalanceIncomeStatementJob(bool group, bool br) {
    const BrRrMallar mallar = GetOpenGroupMallar();
    CBrRrTreeNodePtrList* tree =
        group ? (br ? mallar.brSamtrak : mallar.rrSamtrak) : (br ? mallar.brModer : mallar.rrModer);
    if (!tree || !tree->First() || tree->First()->GetTyp() == kBrRrSlut) return nullptr;
    const BrRrPreviewKind kind = PreviewKindOf(group, br);
    std::unique_ptr<CPrintDocument> job = CreatePrintDocument(kJobToPreview, 1);
    const CString previousTitle = tree->m_title;
    CLinePrint* previousPrinter = tree->GetLinePrint();
    // The job owns the printable and the header entry.
    auto* printable = new CBrRrPreviewPrintable(*tree, kind);
    (void)job->AddHeaderObject(printable, kind.code);
    (void)job->AddPrintData(printable, kind.code);
    const bool laidOut = job->CreatePages(1, kMaxPrintPages);
    tree->SetLinePrint(previousPrinter);
    tree->m_title = previousTitle;
    if (!laidOut) return nullptr;
    return job;
}

void PrintBalanceIncomeStatement(bool group, bool br) {
    std::unique_ptr<CPrintDocument> job = BuildBalanceIncomeStatementJob(group, br);
    if (!job) return;
    // The preview saves PDF files into the documents folder.
    if (auto* app = dynamic_cast<CBokBaseApp*>(GetAppSupport())) (void)app->GetDataDocumentsFolder();
    ShowModalPreview(std::move(job));
}
