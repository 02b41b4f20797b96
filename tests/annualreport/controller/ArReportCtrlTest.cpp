// The controller's documents without files: a template and a data document
// taken over after a read (the wrong kind refused, the old one kept), a
// data document made from the template with its question, the binding of
// the companions, and the controller of the open group.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/ArInstallGuard.h"
#include "annualreport/InstallAnnualReport.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepText.h"
#include "model/services/GroupDialogs.h"
#include "setup/print/BrRrReportLink.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/print/PrintProviders.h"
#include "annualreport/values/CheckReport.h"

namespace {

using namespace reporttest;

// A document as the reader builds it: untracked, with the data mark when
// read from a data file.
std::unique_ptr<CReportDoc> BuiltDoc(const char* name, bool data, std::initializer_list<const char*> rubs = {}) {
    auto doc = std::make_unique<CReportDoc>(CString(name));
    // Inserting at the current count appends, so the headings stand in the order of the list and
    // the tests can reach them by index.
    for (const char* rub : rubs) doc->InsertRub(doc->GetRubCount(), Rub(rub));
    if (data) doc->MarkAll();
    return doc;
}

class ArReportCtrlTest : public ReportTest {
protected:
    // The controller's record of its documents' changes.
    int DataModified() { return ctrl.GetOwner().modified.dataModified; }
    // Assigning a fresh value wipes the whole record, so a 1 read afterwards can only come from
    // what the test does next.
    void ClearModifiedFlags() { ctrl.GetOwner().modified = ReportModifiedFlags(); }

    // GoogleTest builds the fixture anew for each test, so no document carries over. This
    // controller is separate from the one the open group holds, which GetArReportCtrl() returns.
    CArReportCtrl ctrl{GetSamtrakData()};
};

// The kind is told by the data mark that BuiltDoc sets through its second argument: AdoptTemplate
// refuses a marked document, and null as well, and its return value says whether the document was
// taken.
TEST_F(ArReportCtrlTest, ATemplateOfTheWrongKindIsRefusedAndTheOldOneKept) {
    EXPECT_FALSE(ctrl.AdoptTemplate(nullptr));
    EXPECT_TRUE(ctrl.AdoptTemplate(BuiltDoc("Mall 1", false)));
    CReportDoc* first = ctrl.GetTemplateDoc();
    EXPECT_FALSE(ctrl.AdoptTemplate(BuiltDoc("Data", true)));
    EXPECT_EQ(first, ctrl.GetTemplateDoc());
    // Adoption hands over ownership, so the pointer in first may dangle from here on; only the
    // name is compared.
    EXPECT_TRUE(ctrl.AdoptTemplate(BuiltDoc("Mall 2", false)));
    EXPECT_EQ("Mall 2", ctrl.GetTemplateDoc()->GetName().str());
}

// Follows one document from an empty controller through adoption, a first edit and a refused
// replacement.
TEST_F(ArReportCtrlTest, ADataDocumentIsNamedMarkedAndTrackedButNotModified) {
    EXPECT_TRUE(ctrl.HasNoData());
    EXPECT_FALSE(ctrl.HasDocument());
    EXPECT_FALSE(ctrl.IsDataModified());
    auto built = BuiltDoc("Läst", true, {"A"});
    // A1 is added after BuiltDoc has called MarkAll, so that call did not reach it. The checks on
    // mark and tracking below therefore show that adoption leaves nested headings in order too.
    built->GetRub(0)->AddSubRub(Rub("A1"));
    built->m_strCustomerNo = "K-1001";
    built->m_strClosingName = "Bokslut 2023";
    ASSERT_TRUE(ctrl.AdoptData(std::move(built)));
    CReportDoc& doc = *ctrl.GetDataDoc();
    EXPECT_EQ("DataOut", doc.GetName().str());
    EXPECT_TRUE(doc.IsTracked());
    EXPECT_TRUE(doc.GetRub(0)->GetSubRub(0)->HasDataMark());
    EXPECT_TRUE(doc.GetRub(0)->GetSubRub(0)->IsTracked());
    EXPECT_EQ("K-1001", doc.m_strCustomerNo.str()) << "carried unchanged";
    EXPECT_EQ(0, DataModified());
    EXPECT_FALSE(ctrl.IsDataModified());
    // From here on every edit counts.
    doc.GetRub(0)->SetLevel(2);
    EXPECT_TRUE(ctrl.IsDataModified());

    // A template-kind document does not replace it.
    EXPECT_FALSE(ctrl.AdoptData(BuiltDoc("Mall", false)));
    // The same address shows that the refusal left the document itself in place, not a copy of it.
    EXPECT_EQ(&doc, ctrl.GetDataDoc());
    EXPECT_EQ(1, DataModified()) << "left as it was";
}

TEST_F(ArReportCtrlTest, NewDataFromTheTemplateAsksBeforeItReplaces) {
    ctrl.NewDataFromTemplate();
    EXPECT_TRUE(ctrl.HasNoData()) << "no template, nothing to copy";

    // The template carries a value in both strings that must come out empty and in the footer that
    // must be copied, so clearing and copying can be told apart.
    auto tmpl = BuiltDoc("Mall", false, {"A", "B"});
    tmpl->m_strCustomerNo = "X";
    tmpl->m_strClosingName = "Y";
    tmpl->m_strPageFooter = "Sidfot";
    ctrl.AdoptTemplate(std::move(tmpl));
    ctrl.NewDataFromTemplate();
    // There was no data document to lose yet, so nothing is asked.
    EXPECT_TRUE(messages.boxes.empty());
    CReportDoc* made = ctrl.GetDataDoc();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("DataOut", made->GetName().str());
    EXPECT_EQ(0, made->GetRubCount()) << "the headings come with the update";
    EXPECT_TRUE(made->HasDataMark());
    // A document made here starts untracked, unlike an adopted one; AttachDocument is what returns
    // a tracked one in the next test.
    EXPECT_FALSE(made->IsTracked());
    EXPECT_EQ("", made->m_strCustomerNo.str());
    EXPECT_EQ("", made->m_strClosingName.str());
    EXPECT_EQ("Sidfot", made->m_strPageFooter.str());

    struct Case {
        int answer;
        bool replaced;
    };
    // Answers are button positions counted from 1: 1 is "&Ja" and replaces, 2 is "&Nej" and keeps.
    // The refusal runs first and the document survives it into the second round.
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        messages.boxes.clear();
        CReportDoc* before = ctrl.GetDataDoc();
        // The header tells the kept document from a new one, since the template has none and a
        // copy reads empty. Comparing addresses would not do: before may dangle after a
        // replacement, and its memory may be reused.
        before->m_strPageHeader = "Redigerad";
        messages.QueueAnswer(c.answer);
        ctrl.NewDataFromTemplate();
        ASSERT_EQ(1u, messages.boxes.size());
        EXPECT_EQ("Filen är ej sparad. Vill du förlora editerade data?", messages.boxes[0].text.str());
        EXPECT_EQ("&Ja;&Nej", messages.boxes[0].captions.str());
        // "&Nej" the default: an Enter does not throw the edited report away.
        EXPECT_EQ(2, messages.boxes[0].defaultButton);
        EXPECT_EQ(2, messages.boxes[0].escapeResult);
        EXPECT_EQ(c.replaced ? "" : "Redigerad", ctrl.GetDataDoc()->m_strPageHeader.str()) << c.answer;
    }
}

TEST_F(ArReportCtrlTest, AttachDocumentMakesUpdatesTracksAndNumbers) {
    ctrl.AttachDocument();
    EXPECT_TRUE(ctrl.HasNoData()) << "no template";

    auto tmpl = BuiltDoc("Mall", false, {"A", "Not"});
    tmpl->GetRub(0)->AddAlt(AltWithParts("Ny"));
    ctrl.AdoptTemplate(std::move(tmpl));
    // "A" and "Not" stand in both documents, "Egen not" only in the data. The attach must keep
    // that heading and its place between the other two.
    auto data = BuiltDoc("Data", true, {"A", "Egen not", "Not"});
    data->GetRub(1)->m_nNoteMark = 1;
    data->GetRub(2)->m_nNoteMark = 1;
    ctrl.AdoptData(std::move(data));
    ctrl.GetDiff();
    EXPECT_EQ(2, ctrl.GetDiffDoc().GetCount());
    // Ticked entries are inserted; here none is, and A gets the template's
    // alternative.
    ctrl.AttachDocument();
    CReportDoc& doc = *ctrl.GetDataDoc();
    EXPECT_EQ("A Egen not Not", RubNames(doc));
    EXPECT_EQ(1, doc.GetRub(0)->GetAltCount());
    // Numbers follow the order of the headings and skip those without a note mark: A gets none,
    // "Egen not" becomes 1 and "Not" becomes 2.
    EXPECT_EQ(1, doc.GetRub(1)->m_nNoteNumber);
    EXPECT_EQ(2, doc.GetRub(2)->m_nNoteNumber);
    EXPECT_EQ(1, DataModified());
    EXPECT_TRUE(ctrl.IsDataModified());

    // Without a data document one is made from the template.
    ctrl.DiscardData();
    EXPECT_TRUE(ctrl.HasNoData());
    // The note companion must let go of the document when it is discarded, or it would keep a
    // pointer to a destroyed one.
    EXPECT_EQ(nullptr, ctrl.GetNotMan().GetDocument());
    // The first attach left the record at 1; without this the check for 1 below would pass even if
    // making a document recorded nothing.
    ClearModifiedFlags();
    ctrl.AttachDocument();
    ASSERT_FALSE(ctrl.HasNoData());
    EXPECT_EQ(0, ctrl.GetDataDoc()->GetRubCount());
    EXPECT_TRUE(ctrl.GetDataDoc()->IsTracked());
    EXPECT_EQ(1, DataModified());
    EXPECT_EQ(ctrl.GetDataDoc(), ctrl.GetNotMan().GetDocument());
}

// The numbers are brought up to date by the call to GetNotMan, not by setting a mark. Marking X
// between N1 and N2 moves N2 from 2 to 3, which shows only after the next call.
TEST_F(ArReportCtrlTest, GetNotManBindsAndRenumbers) {
    ctrl.AdoptData(BuiltDoc("Data", true, {"N1", "X", "N2"}));
    CReportDoc& doc = *ctrl.GetDataDoc();
    doc.GetRub(0)->m_nNoteMark = 1;
    doc.GetRub(2)->m_nNoteMark = 1;
    EXPECT_EQ(2, ctrl.GetNotMan().GetNoteCount());
    doc.GetRub(1)->m_nNoteMark = 1;
    EXPECT_EQ(3, ctrl.GetNotMan().GetNoteCount());
    EXPECT_EQ(3, doc.GetRub(2)->m_nNoteNumber);
}

TEST_F(ArReportCtrlTest, TheAcceptedVisitorSeesTheController) {
    // Inside the struct, ctrl means its own pointer and hides the fixture's controller of the same
    // name.
    struct Seen : CRepVisitorBase {
        void VisitCtrl(CReportCtrl& c) override { ctrl = &c; }
        CReportCtrl* ctrl = nullptr;
    } seen;
    ctrl.Accept(seen);
    EXPECT_EQ(&ctrl, seen.ctrl);
}

TEST_F(ArReportCtrlTest, TheOpenGroupsControllerOnceTheFactoryIsInstalled) {
    EXPECT_EQ(nullptr, GetArReportCtrl()) << "the model's default controller";
    CReportCtrlFactory previous = SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
    // The group already holds a controller from the earlier factory; the reset makes it take one
    // from the factory just set.
    group.ResetReportCtrl();
    CArReportCtrl* made = GetArReportCtrl();
    EXPECT_NE(nullptr, made);
    EXPECT_EQ(group.GetReportCtrl(), made);
    // The factory is shared by the process, so it is put back, and before the reset, so that the
    // group returns to the default controller.
    SetReportCtrlFactory(previous);
    group.ResetReportCtrl();
    EXPECT_EQ(nullptr, GetArReportCtrl());
}

// A heading marked done whose body text shows the text; its status.
std::unique_ptr<CReportRub> DoneRub(const char* name, const char* text) {
    auto rub = Rub(name);
    auto alt = Alt("Standard");
    auto part = std::make_unique<CRepText>();
    part->SetTexts(text);
    alt->AddText(std::move(part));
    rub->SetCurrentAlt(std::move(alt));
    // The body text names a field between # signs, and a change to that field is what moves the
    // heading out of kKlar.
    rub->GetStatus().m_nStatus = CStatus::kKlar;
    return rub;
}

int StatusOf(const CReportDoc& doc, int index) { return doc.GetRub(index)->GetStatus().m_nStatus; }

TEST_F(ArReportCtrlTest, ChangedFieldsTellTheListenerOnlyWithADocument) {
    std::vector<std::string> calls;
    // The listener holds a reference to the local calls, so the previous one must be back in place
    // before this test returns.
    ArFieldCheckListener previous = SetArFieldCheckListener([&](const std::vector<CString>& names) {
        std::string call = "checked:";
        for (const CString& name : names) call += " " + name.str();
        calls.push_back(call);
    });
    ctrl.UpdateChangedFields({"Orgnr"});
    EXPECT_TRUE(calls.empty()) << "no document";
    ctrl.AdoptData(BuiltDoc("Data", true));
    ctrl.UpdateChangedFields({});
    EXPECT_TRUE(calls.empty()) << "no names";
    ctrl.UpdateChangedFields({"Företagsnamn", "Kundnr"});
    // Both names arrive in one call, in the order given.
    EXPECT_EQ(std::vector<std::string>{"checked: Företagsnamn Kundnr"}, calls);
    SetArFieldCheckListener(previous);
    ctrl.UpdateChangedFields({"Orgnr"});
    EXPECT_EQ(1u, calls.size());
}

// No field check listener for the guard's life; the process's comes back.
class FieldCheckListenerGuard {
public:
    // Setting a listener returns the one it replaces, so this one call both removes and remembers
    // it.
    FieldCheckListenerGuard() : m_kept(SetArFieldCheckListener(nullptr)) {}
    ~FieldCheckListenerGuard() { (void)SetArFieldCheckListener(m_kept); }
    // A copy would put the same listener back a second time, perhaps over one set in between.
    FieldCheckListenerGuard(const FieldCheckListenerGuard&) = delete;
    FieldCheckListenerGuard& operator=(const FieldCheckListenerGuard&) = delete;

private:
    ArFieldCheckListener m_kept;
};

// With the annual-report library alone (no editor, no listener): the
// group's structure dialog hands changed company details to the report
// through the model's controller, the period keywords dialog through the
// hook the library installs.
TEST_F(ArReportCtrlTest, ChangedCompanyDetailsSendDoneHeadingsBackToChangedWithoutTheEditor) {
    ASSERT_TRUE(ctrl.AdoptTemplate(BuiltDoc("Mall", false)));
    auto data = std::make_unique<CReportDoc>(CString("Data"));
    data->InsertRub(0, DoneRub("Telefon", "Ring #Telefon#"));
    data->InsertRub(1, DoneRub("Adress", "#Adress#"));
    data->InsertRub(2, DoneRub("Period", "Året #Räkenskapsår#"));
    // The mark must be set before adoption, since AdoptData refuses a document without it.
    data->MarkAll();
    ASSERT_TRUE(ctrl.AdoptData(std::move(data)));
    const FieldCheckListenerGuard none;
    const CReportDoc& doc = *ctrl.GetDataDoc();
    // The call goes through the base class, the only type the model knows, so it also proves that
    // the override is reached.
    CReportCtrl& model = ctrl;
    model.UpdateChangedFields({"Telefon"});
    EXPECT_EQ(StatusOf(doc, 0), CStatus::kAndrad);
    EXPECT_EQ(StatusOf(doc, 1), CStatus::kKlar);
    EXPECT_EQ(StatusOf(doc, 2), CStatus::kKlar);
    EXPECT_TRUE(doc.GetRub(0)->IsChanged());

    // What the install sets, put back afterwards.
    const ArInstallGuard installed;
    (void)SetCheckReportSource(nullptr);
    (void)SetBrRrReportLink(nullptr);
    (void)SetReportCtrlFactory(nullptr);
    // The links were emptied just above, so what works from here on was set by this call.
    InstallAnnualReport();
    group.ResetReportCtrl();
    CArReportCtrl* open = GetArReportCtrl();
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->AdoptTemplate(BuiltDoc("Mall", false)));
    auto groupData = std::make_unique<CReportDoc>(CString("Data"));
    groupData->InsertRub(0, DoneRub("Period", "Året #Räkenskapsår#"));
    groupData->InsertRub(1, DoneRub("Telefon", "Ring #Telefon#"));
    groupData->MarkAll();
    ASSERT_TRUE(open->AdoptData(std::move(groupData)));
    // An empty hook must end the test here, before it is called.
    ASSERT_TRUE(GroupDialogServices().applyChangedKeywords);
    // The hook takes no controller and acts on the open group's, so the results are read from open
    // and not from the fixture's ctrl. Only the heading whose text names the field changes.
    GroupDialogServices().applyChangedKeywords({"Räkenskapsår"});
    EXPECT_EQ(StatusOf(*open->GetDataDoc(), 0), CStatus::kAndrad);
    EXPECT_EQ(StatusOf(*open->GetDataDoc(), 1), CStatus::kKlar);
}

}  // namespace
