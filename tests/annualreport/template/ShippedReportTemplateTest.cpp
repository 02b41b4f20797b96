// The standard annual-report template the program ships ("ardok.mal") and
// the table of its headings' document ids ("ARKONVID.MAL"), read by the
// program's own reader in groups of both rule sets and both income-statement
// forms: a clean read, the outline of headings and alternatives, note
// definitions that find their statement rows, conditions that every group
// meets, and only the placeholders a group answers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "MallFiles.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepText.h"
#include "annualreport/fields/ArFieldMan.h"
#include "annualreport/language/RepLangTestSupport.h"
#include "annualreport/format/MatrixFields.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/accounts/KontoBuf.h"
#include "model/company/MatrixIDDictionary.h"
#include "annualreport/values/TableSums.h"
#include "annualreport/values/ReportContext.h"
#include "model/data/FieldReference.h"

namespace {

using namespace reporttest;

// A group's rule set and income-statement form with the shipped files that
// go with them.
struct ShippedFormCase {
    const char* name;
    const char* rrTab;
    const char* brTab;
    int rrTyp;
    int regelverk;
    const char* br;
    const char* rr;
    const char* brModer;
    const char* rrModer;
};

const ShippedFormCase kShippedForms[] = {
    {"rule set 0, by nature", "RrkTab.mal", "BrTab.mal", 1, 0, "Br.mal", "RrK.mal", "BrM.mal", "RrMK.mal"},
    {"rule set 0, by function", "RrfTab.mal", "BrTab.mal", 0, 0, "Br.mal", "RrF.mal", "BrM.mal", "RrMF.mal"},
    {"K3, by nature", "RrkTabK3.mal", "BrTabK3.mal", 1, 3, "BrK3.mal", "RrKK3.mal", "BrMK3.mal", "RrMKK3.mal"},
    {"K3, by function", "RrfTabK3.mal", "BrTabK3.mal", 0, 3, "BrK3.mal", "RrFK3.mal", "BrMK3.mal", "RrMFK3.mal"},
};

void PrintTo(const ShippedFormCase& c, std::ostream* os) { *os << c.name; }

std::string ShippedTemplatePath() { return malltest::ShippedFilePath("ardok.mal"); }

// The shipped group of a form, as an annual report with its size set, so
// that the company-kind conditions are really tested.
class ShippedTemplateTest : public ReportTest, public ::testing::WithParamInterface<ShippedFormCase> {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        BuildGroup(GetParam());
    }
    void BuildGroup(const ShippedFormCase& c) {
        shippedgroup::BuildShippedGroup(group, c.rrTab, c.brTab, c.rrTyp, c.regelverk);
        group.m_bStorlekSatt = 1;
        group.m_nBokslutTyp = CBaseBokfData::kArsredovisning;
        LoadTree(group.m_pBrSamtrak, false, c.br, true);
        LoadTree(group.m_pRrSamtrak, false, c.rr, false);
        LoadTree(group.m_pBrModer, true, c.brModer, true);
        LoadTree(group.m_pRrModer, true, c.rrModer, false);
    }
    void TearDown() override {
        for (auto* tree : {&group.m_pBrSamtrak, &group.m_pRrSamtrak, &group.m_pBrModer, &group.m_pRrModer})
            tree->reset();
        ReportTest::TearDown();
    }
    static void LoadTree(std::unique_ptr<CRowTemplateTree>& slot, bool parent, const char* file, bool br) {
        auto tree = std::make_unique<CBrRrSamtrakTreeNodePtrList>();
        ASSERT_TRUE(tree->ReadFromFile(parent, CString(SAMTRAK_MALL_DIR "/") + file, br, false)) << file;
        slot = std::move(tree);
    }
    static CBrRrTreeNodePtrList& Tree(std::unique_ptr<CRowTemplateTree>& slot) {
        return dynamic_cast<CBrRrTreeNodePtrList&>(*slot);
    }
    std::string Messages() const {
        std::string all;
        for (const auto& box : messages.boxes) all += box.text.str() + "\n";
        return all;
    }
    // The template read by the controller as at every group open.
    CReportDoc& ReadTemplate() {
        messages.boxes.clear();
        EXPECT_TRUE(ctrl.LoadTemplate(ShippedTemplatePath().c_str())) << Messages();
        EXPECT_EQ(Messages(), "");
        if (!ctrl.GetTemplateDoc()) throw std::runtime_error("no template");
        return *ctrl.GetTemplateDoc();
    }

    CArReportCtrl ctrl{GetSamtrakData()};
};

// Every heading of a document at every depth, in file order.
void CollectRubs(CReportRub& rub, std::vector<CReportRub*>& out) {
    out.push_back(&rub);
    for (int i = 0; i < rub.GetSubRubCount(); ++i) CollectRubs(*rub.GetSubRub(i), out);
}

std::vector<CReportRub*> AllRubs(CReportDoc& doc) {
    std::vector<CReportRub*> rubs;
    for (int i = 0; i < doc.GetRubCount(); ++i) CollectRubs(*doc.GetRub(i), rubs);
    return rubs;
}

// The parts of a definition text ("a, b").
std::vector<std::string> DefinitionParts(const CString& text) {
    std::vector<std::string> parts;
    std::string s = text.str();
    size_t start = 0;
    while (start < s.size()) {
        size_t comma = s.find(',', start);
        if (comma == std::string::npos) comma = s.size();
        std::string part = s.substr(start, comma - start);
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) parts.push_back(part);
        start = comma + 1;
    }
    return parts;
}

TEST_P(ShippedTemplateTest, IsReadWithResultOneAndNoMessage) {
    {
        CReportDoc& doc = ReadTemplate();
        EXPECT_FALSE(doc.HasDataMark());
        EXPECT_EQ(RubNames(doc),
                  "Försättsblad Innehållsförteckning Förvaltningsberättelse Resultaträkning - samtraken "
                  "Balansräkning - samtraken Kassaflödesanalys - samtraken Resultaträkning - moderbolaget "
                  "Balansräkning - moderbolaget Noter Underskrifter Fastställelseintyg");
        // The parser alone, as every reader of the file, reaches the end.
        replangtest::RecordingBuilder recorder;
        messages.boxes.clear();
        EXPECT_EQ(replangtest::ParseInto(recorder, malltest::ShippedBytes("ardok.mal"), "ardok.mal"), 1);
        EXPECT_EQ(Messages(), "");
        EXPECT_EQ(recorder.Dump("FileKind"), "FileKind(63038||)\n");
    }
}

// The outline of the file as a group of a rule set reads it: one line per
// heading (level, name, title, document id, note mark and definition, page
// break, condition and its marks) and per alternative (name, condition,
// default mark, regime, K3-only, K2-only, its parts).
class ShippedOutlineBuilder : public CRepNullBuilder {
public:
    void Rub(const CRepRubArgs& a) override {
        Flush();
        out += "R" + std::to_string(a.level) + " " + a.name.str() + " [" + a.title.str() + "] " + a.docId.str();
        if (a.noteMark) out += " not{" + a.noteText.str() + "}";
        if (a.pageBreak) out += " FF";
        if (a.defaultMark || a.k3Default) {
            out += " villkor{" + a.defaultCondition.str() + "}";
            if (a.k3Default) out += " K3";
        }
        out += "\n";
    }
    void Alt(const CRepAltArgs& a) override {
        Flush();
        out += "  A " + a.name.str();
        if (!a.defaultCondition.IsEmpty() || a.defaultMark) out += " villkor{" + a.defaultCondition.str() + "}";
        if (a.regime == 3) out += " K3ALT";
        if (a.k3Only) out += " K3ONLY";
        if (a.k2Only) out += " K2ONLY";
        if (a.xbrlAlt) out += " XBRLALT";
        parts.clear();
    }
    void BodyText(const CRepBodyTextArgs&) override { parts += " text"; }
    void Table(const CRepTableArgs& a) override {
        parts += " tabell";
        if (!a.xbrlTuple.IsEmpty()) parts += "{" + a.xbrlTuple.str() + "}";
    }
    void Column(const CRepColumnArgs&) override { ++columns; }
    void Row(const CRepRowArgs& a) override {
        ++rows;
        if (!a.xbrlName.IsEmpty()) parts += " rad{" + a.xbrlName.str() + "}";
    }
    void Flush() {
        if (!inAlt()) return;
        out += ":" + parts;
        if (columns) out += " " + std::to_string(columns) + "x" + std::to_string(rows);
        out += "\n";
        parts.clear();
        columns = rows = 0;
    }
    std::string Finish() {
        Flush();
        return out;
    }

    std::string out;

private:
    bool inAlt() const { return !out.empty() && out.back() != '\n'; }
    std::string parts;
    int columns = 0;
    int rows = 0;
};

const char kOutlineRuleSet0[] =
    "R1 Försättsblad [Försättsblad^^Cover page] S0010 villkor{ÅR}\n"
    "  A Försättsblad villkor{ÅR}:\n"
    "R1 Innehållsförteckning [Innehållsförteckning^^Table of contents] S0040 FF villkor{ÅR}\n"
    "  A Innehållsförteckning, automatisk villkor{ÅR}: text\n"
    "R1 Förvaltningsberättelse [Förvaltningsberättelse^^Directors' report] S0100 FF villkor{ÅR}\n"
    "  A Förvaltningsberättelse villkor{ÅR}:\n"
    "R2 Verksamheten [Verksamheten] S0110 villkor{ÅR}\n"
    "  A Verksamheten villkor{ÅR}: text text\n"
    "R2 Väsentliga händelser under räkenskapsåret [Väsentliga händelser under räkenskapsåret] S0120 villkor{ÅR}\n"
    "  A Väsentliga händelser under räkenskapsåret villkor{ÅR}: text\n"
    "R2 Flerårsöversikt [Flerårsöversikt] S0130 villkor{ÅR}\n"
    "  A Flerårsöversikt, koncernen villkor{ÅR}: tabell 5x4\n"
    "R2 Förändringar i eget kapital [Förändringar i eget kapital] S0140 villkor{ÅR}\n"
    "  A Förändringar i eget kapital, koncernen villkor{ÅR} K3ONLY: tabell 7x7\n"
    "  A Förändringar i eget kapital, bundet och fritt villkor{ÅR}: tabell 5x7\n"
    "R3 Förändringar i eget kapital, moderbolaget [] S0141 villkor{ÅR}\n"
    "  A Förändringar i eget kapital, moderbolaget villkor{ÅR}: tabell 5x6\n"
    "R2 Förslag till disposition av vinstmedel [Förslag till disposition av vinstmedel] S0150 villkor{ÅR}\n"
    "  A Förslag till disposition av vinstmedel villkor{ÅR}: text tabell 2x7\n"
    "R1 Resultaträkning - samtraken [Koncernens resultaträkning^^Consolidated income statement] S0200 FF "
    "villkor{ÅR}\n"
    "  A Resultaträkning - samtraken villkor{ÅR}:\n"
    "R1 Balansräkning - samtraken [Koncernens balansräkning^^Consolidated balance sheet] S0210 FF villkor{ÅR}\n"
    "  A Balansräkning - samtraken villkor{ÅR}:\n"
    "R1 Kassaflödesanalys - samtraken [Koncernens kassaflödesanalys^^Consolidated cash-flow statement] S0220 FF "
    "villkor{ÅR}\n"
    "  A Kassaflödesanalys, indirekt metod villkor{ÅR}: tabell 3x26\n"
    "R1 Resultaträkning - moderbolaget [Moderbolagets resultaträkning^^Parent company income statement] S0300 FF "
    "villkor{ÅR}\n"
    "  A Resultaträkning - moderbolaget villkor{ÅR}:\n"
    "R1 Balansräkning - moderbolaget [Moderbolagets balansräkning^^Parent company balance sheet] S0310 FF "
    "villkor{ÅR}\n"
    "  A Balansräkning - moderbolaget villkor{ÅR}:\n"
    "R1 Noter [Noter^^Notes] S0400 FF villkor{ÅR}\n"
    "  A Noter villkor{ÅR}:\n"
    "R2 Redovisnings- och värderingsprinciper [Redovisnings- och värderingsprinciper] S0410 not{} villkor{ÅR}\n"
    "  A Redovisningsprinciper enligt K3 villkor{ÅR} K3ONLY: text text\n"
    "  A Redovisningsprinciper enligt allmänna råd villkor{ÅR}: text text\n"
    "R2 Anställda och personalkostnader [Anställda och personalkostnader] S0420 not{} villkor{ÅR}\n"
    "  A Anställda och personalkostnader villkor{ÅR}:\n"
    "R3 Medelantalet anställda [Medelantalet anställda] S0421 villkor{ÅR}\n"
    "  A Medelantalet anställda villkor{ÅR}: tabell 3x7\n"
    "R3 Löner, ersättningar och sociala kostnader [Löner, ersättningar och sociala kostnader] S0422 villkor{ÅR}\n"
    "  A Löner, ersättningar och sociala kostnader villkor{ÅR}: tabell 5x5\n"
    "R2 Arvode till revisorer [Arvode till revisorer] S0430 not{} villkor{ÅR}\n"
    "  A Arvode till revisorer villkor{ÅR}: tabell 5x8\n"
    "R2 Balanserade utgifter för utvecklingsarbeten [Balanserade utgifter för utvecklingsarbeten] S0440 "
    "not{@Balanserade utgifter} villkor{ÅR}\n"
    "  A Balanserade utgifter för utvecklingsarbeten villkor{ÅR}: tabell 5x12\n"
    "R2 Goodwill [Goodwill] S0441 not{@Goodwill} villkor{ÅR}\n"
    "  A Goodwill villkor{ÅR}: tabell 5x12\n"
    "R2 Byggnader och mark [Byggnader och mark] S0442 not{@Byggnader och mark} villkor{ÅR}\n"
    "  A Byggnader och mark villkor{ÅR}: tabell 5x12\n"
    "R2 Maskiner och andra tekniska anläggningar [Maskiner och andra tekniska anläggningar] S0443 "
    "not{@Maskiner} villkor{ÅR}\n"
    "  A Maskiner och andra tekniska anläggningar villkor{ÅR}: tabell 5x12\n"
    "R2 Inventarier, verktyg och installationer [Inventarier, verktyg och installationer] S0444 "
    "not{@Inventarier} villkor{ÅR}\n"
    "  A Inventarier, verktyg och installationer villkor{ÅR}: tabell 5x12\n"
    "R2 Andelar i koncernföretag [Andelar i koncernföretag] S0450 not{@Andelar i koncernföretag} villkor{ÅR}\n"
    "  A Andelar i koncernföretag villkor{ÅR}: tabell 5x12\n"
    "R3 Specifikation av andelar i koncernföretag [] S0452 villkor{ÅR}\n"
    "  A Specifikation av andelar i koncernföretag villkor{ÅR}: tabell 5x2\n"
    "R2 Andelar i intresseföretag och gemensamt styrda företag [Andelar i intresseföretag och gemensamt styrda "
    "företag] S0451 not{@Andelar i intresseföretag}\n"
    "  A Andelar i intresseföretag och gemensamt styrda företag villkor{ÅR}: tabell 5x12\n"
    "R3 Specifikation av andelar i intresseföretag [] S0453\n"
    "  A Specifikation av andelar i intresseföretag villkor{ÅR}: tabell 5x2\n"
    "R2 Skatt på årets resultat [Skatt på årets resultat] S0460 not{@Skatt} villkor{ÅR}\n"
    "  A Skatt på årets resultat villkor{ÅR}: tabell 5x3\n"
    "R2 Ställda säkerheter och eventualförpliktelser [Ställda säkerheter och eventualförpliktelser] S0470 not{} "
    "villkor{ÅR}\n"
    "  A Ställda säkerheter och eventualförpliktelser villkor{ÅR}:\n"
    "R3 Ställda säkerheter [Ställda säkerheter] S0471 villkor{ÅR}\n"
    "  A Ställda säkerheter villkor{ÅR}: tabell 5x5\n"
    "R3 Eventualförpliktelser [Eventualförpliktelser] S0472 villkor{ÅR}\n"
    "  A Eventualförpliktelser villkor{ÅR}: tabell 5x4\n"
    "R2 Väsentliga händelser efter räkenskapsårets slut [Väsentliga händelser efter räkenskapsårets slut] S0480 "
    "not{} villkor{ÅR}\n"
    "  A Väsentliga händelser efter räkenskapsårets slut villkor{ÅR}: text\n"
    "R1 Underskrifter [Underskrifter^^Signatures] S0500 FF villkor{ÅR}\n"
    "  A Underskrifter villkor{ÅR}: text tabell text 2x7\n"
    "R1 Fastställelseintyg [Fastställelseintyg^^Certificate of adoption] S1900 FF villkor{ÅR}\n"
    "  A Fastställelseintyg villkor{ÅR}: text text tabell 2x4\n";

// In K3 a condition reads "KTRE" first and the K3 alternatives carry the
// K3 mark; an alternative for the other rule sets is read as it stands (the
// builder then gives it no condition in a K3 group).
std::string K3Outline() {
    std::string k3;
    std::string text = kOutlineRuleSet0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        start = end + 1;
        const bool alt = line.starts_with("  A ");
        const bool otherRules = alt && line.find("K3ONLY") == std::string::npos &&
                                (line.find("bundet och fritt") != std::string::npos ||
                                 line.find("allmänna råd") != std::string::npos);
        const size_t cond = line.find(" villkor{ÅR}");
        if (cond != std::string::npos) {
            if (!otherRules) {
                line.replace(cond, std::string(" villkor{ÅR}").size(),
                             alt ? " villkor{KTRE ÅR} K3ALT" : " villkor{KTRE ÅR} K3");
            }
        }
        k3 += line + "\n";
    }
    return k3;
}

TEST_P(ShippedTemplateTest, OutlineOfHeadingsAlternativesConditionsAndRegimeMarks) {
    const ShippedFormCase& c = GetParam();
    {
        ShippedOutlineBuilder outline;
        messages.boxes.clear();
        ASSERT_EQ(replangtest::ParseInto(outline, malltest::ShippedBytes("ardok.mal"), "ardok.mal"), 1) << Messages();
        EXPECT_EQ(outline.Finish(), c.regelverk == 3 ? K3Outline() : std::string(kOutlineRuleSet0));
    }
    // The K3 form of the outline differs from the other where it must.
    EXPECT_NE(K3Outline().find("A Redovisningsprinciper enligt K3 villkor{KTRE ÅR} K3ALT K3ONLY"), std::string::npos);
    EXPECT_NE(K3Outline().find("A Redovisningsprinciper enligt allmänna råd villkor{ÅR}: text text"),
              std::string::npos);
}

TEST_P(ShippedTemplateTest, EveryNoteRowReferenceIsFoundInTheGroupAndParentTemplates) {
    {
        std::set<std::string> references;
        for (CReportRub* rub : AllRubs(ReadTemplate())) {
            if (!rub->m_nNoteMark) continue;
            CRepNotDef& def = rub->GetNotDef();
            int atParts = 0;
            for (const std::string& part : DefinitionParts(def.GetReferenceText())) {
                SCOPED_TRACE(part);
                ASSERT_EQ(part[0], '@');
                ++atParts;
                references.insert(part);
                const bool inGroup = Tree(group.m_pBrSamtrak).FindByNoteRef(part.c_str()) ||
                                     Tree(group.m_pRrSamtrak).FindByNoteRef(part.c_str());
                const bool inParent = Tree(group.m_pBrModer).FindByNoteRef(part.c_str()) ||
                                      Tree(group.m_pRrModer).FindByNoteRef(part.c_str());
                EXPECT_TRUE(inGroup);
                EXPECT_TRUE(inParent);
            }
            // Each reference names one row of the group's statements and one
            // of the parent company's, by their unique ids.
            ASSERT_EQ(def.GetReferenceCount(), 2 * atParts) << rub->GetName().c_str();
            for (int i = 0; i < def.GetReferenceCount(); ++i) EXPECT_GT(def.GetReferenceId(i), 0);
        }
        EXPECT_EQ(references.size(), 8u);
    }
}

// The headings a group may leave out: only the associated companies' note
// and the breakdown of those holdings, which a group without them does not
// need.
const char* const kOptionalHeadings[] = {"Andelar i intresseföretag och gemensamt styrda företag",
                                         "Specifikation av andelar i intresseföretag"};

TEST_P(ShippedTemplateTest, EveryHeadingAGroupNeedsHasAnAlternativeWhoseConditionTheGroupMeets) {
    const ShippedFormCase& c = GetParam();
    {
        const bool k3 = c.regelverk == 3;
        std::vector<std::string> optional;
        for (CReportRub* rub : AllRubs(ReadTemplate())) {
            const std::string name = rub->GetName().str();
            SCOPED_TRACE(name);
            if (!rub->HasCondition()) {
                optional.push_back(name);
            } else {
                EXPECT_TRUE(group.MatchFtgTyp(nullptr, rub->GetCondition()));
            }
            // Every heading chooses an alternative made for the group's rule
            // set by a condition the group meets; nothing is offered only to
            // K2 groups.
            const int chosen = rub->GetChosenAltIndex();
            ASSERT_GE(chosen, 0);
            ASSERT_LT(chosen, rub->GetAltCount());
            const CReportAlt& alt = *rub->GetAlt(chosen);
            ASSERT_TRUE(alt.HasCondition());
            EXPECT_TRUE(group.MatchFtgTyp(nullptr, alt.GetCondition()));
            EXPECT_EQ(alt.GetRegime() == 3, k3);
            if (!k3) {
                EXPECT_EQ(alt.m_bK3Only, 0);
            }
            for (int i = 0; i < rub->GetAltCount(); ++i) EXPECT_EQ(rub->GetAlt(i)->m_bK2Only, 0);
        }
        EXPECT_EQ(optional, std::vector<std::string>(std::begin(kOptionalHeadings), std::end(kOptionalHeadings)));
    }
}

TEST_P(ShippedTemplateTest, TheConditionsFollowTheKindOfClosing) {
    // An interim report meets none of them: the conditions are real tests,
    // not empty lists, in both rule sets.
    {
        CReportDoc& doc = ReadTemplate();
        group.m_nBokslutTyp = CBaseBokfData::kDelarsrapport;
        for (CReportRub* rub : AllRubs(doc)) {
            SCOPED_TRACE(rub->GetName().c_str());
            if (rub->HasCondition()) {
                EXPECT_FALSE(group.MatchFtgTyp(nullptr, rub->GetCondition()));
            }
            for (int i = 0; i < rub->GetAltCount(); ++i) {
                if (rub->GetAlt(i)->HasCondition()) {
                    EXPECT_FALSE(group.MatchFtgTyp(nullptr, rub->GetAlt(i)->GetCondition()));
                }
            }
        }
    }
}

TEST_P(ShippedTemplateTest, TheContentsAndTheAdoptionCertificateAreMarkedForThePrintout) {
    CReportDoc& doc = ReadTemplate();
    // The automatic table of contents by its id and its alternative's name,
    // and for the printout by its first text.
    CReportRub* contents = doc.GetRub(1);
    ASSERT_TRUE(contents->IsTableOfContents());
    EXPECT_NE(contents->GetAlt(0)->GetName().Find("automatisk"), -1);
    ASSERT_GE(contents->GetAlt(0)->GetPartCount(), 1);
    const auto* first = dynamic_cast<const CRepText*>(contents->GetAlt(0)->GetPart(0));
    ASSERT_NE(nullptr, first);
    EXPECT_NE(first->GetText1().Find("automatisk"), -1);
    int contentsHeadings = 0;
    for (CReportRub* rub : AllRubs(doc)) contentsHeadings += rub->IsTableOfContents() ? 1 : 0;
    EXPECT_EQ(contentsHeadings, 1);
    // The adoption certificate carries the id the contents leave out, no
    // other heading does; its pages are numbered on with the report's.
    for (CReportRub* rub : AllRubs(doc)) {
        SCOPED_TRACE(rub->GetName().c_str());
        EXPECT_EQ(rub->m_strDocId.CompareNoCase("S1900") == 0, rub->GetName() == "Fastställelseintyg");
    }
    CReportRub* certificate = doc.GetRub(doc.GetRubCount() - 1);
    EXPECT_EQ(certificate->m_nShowPageHeader, 1);
    EXPECT_EQ(certificate->m_nShowPageNumber, 1);
    EXPECT_EQ(certificate->m_nStartPageNumbering, 0);
    EXPECT_EQ(doc.GetRub(0)->m_nShowPageNumber, 0);
}

// Every placeholder of the file in one of the forms the program evaluates:
// a field the group answers (its company details among them), a statement
// row of the group or the parent company that the group's table holds in
// either income-statement form, a field of the data matrix, or a table sum.
TEST_P(ShippedTemplateTest, EveryPlaceholderIsAFieldARowAMatrixFieldOrATableSum) {
    CArFieldMan fields;
    fields.Refresh(nullptr, &group);
    CSaldoFromRadID rows;
    rows.BuildRadMaps();
    const std::string bytes = malltest::ShippedBytes("ardok.mal");
    EXPECT_EQ(bytes.find("//"), std::string::npos);
    std::set<std::string> names;
    size_t lineStart = 0;
    while (lineStart < bytes.size()) {
        const size_t lineEnd = bytes.find("\r\n", lineStart);
        const std::string line = bytes.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 2;
        size_t open = line.find('#');
        while (open != std::string::npos) {
            const size_t close = line.find('#', open + 1);
            ASSERT_NE(close, std::string::npos) << line;
            names.insert(line.substr(open + 1, close - open - 1));
            open = line.find('#', close + 1);
        }
    }
    const std::set<std::string> sums = {"SUM", "DELSUM", "RADSUM"};
    int fieldCount = 0;
    int rowCount = 0;
    int matrixCount = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        if (sums.count(name)) continue;
        CString id;
        if (GetMatrixFieldId(CString(("#" + name + "#").c_str()), id)) {
            ++matrixCount;
            continue;
        }
        if (HasFieldReferenceFlag(name.c_str(), 'T')) {
            ++rowCount;
            CNum2 amount;
            EXPECT_TRUE(rows.GetSaldoText(name.c_str(), amount));
            continue;
        }
        ++fieldCount;
        int found = 0;
        (void)fields.GetFieldValue(name.c_str(), &found);
        EXPECT_EQ(found, 1);
    }
    // The fiscal years, the company's name and number, the seat, the
    // managing director, the chairman and the auditor.
    EXPECT_EQ(fieldCount, 11);
    EXPECT_GT(rowCount, 30);
    // Each of the fields with its letters of group, parent company,
    // subsidiaries and years.
    EXPECT_GT(matrixCount, 200);
}

// A figure of the group's table: a row's cell of a column, 0 when empty.
template <class Column>
long double TemplateCell(const CKolumnHanterare& table, const Column& column, const char* code) {
    const int row = table.FindRadId(code);
    if (row < 0 || !column.IsValidIndex(row)) return 0;
    CNum6 amount;
    (void)amount.Parse(column.GetAt(row).GetText(), CNum::kCharProcess, CNum::kCharProcess);
    return amount.IsValid() ? static_cast<long double>(amount.m_Value) / 1000000 : 0;
}

// A computed cell's value as a number; NaN for a text that is none.
long double TemplateValue(const CString& text) {
    if (text.IsEmpty()) return 0;
    CNum6 amount;
    if (!amount.Parse(text, CNum::kCharProcess, CNum::kCharProcess) || !amount.IsValid())
        return std::numeric_limits<long double>::quiet_NaN();
    return static_cast<long double>(amount.m_Value) / 1000000;
}

// The table of a heading's chosen alternative, its sums computed as the
// printout computes them.
CRepTabell* TemplateTable(CReportDoc& doc, const char* heading, const CArReportContext& report) {
    for (CReportRub* rub : AllRubs(doc)) {
        if (rub->GetName() != heading) continue;
        CReportAlt* alt = rub->GetCurrentAlt();
        for (int p = 0; alt && p < alt->GetPartCount(); ++p) {
            if (CRepTabell* table = alt->GetTabell(p)) {
                CKontoBuf accounts(report.group);
                CSaldoFromRadID rows;
                rows.BuildRadMaps(report.group);
                (void)ComputeSums(*table, accounts, rows, &report);
                return table;
            }
        }
    }
    return nullptr;
}

int TemplateRow(const CRepTabell& table, const char* text) {
    for (int r = 0; r < table.GetRowCount(); ++r)
        if (table.GetCellText(0, r) == text) return r;
    return -1;
}

// Every cell the template fills from the group shows the group's figure:
// the statements' rows of this year and the year before, of the group and of
// the parent company, and the data matrix's values of the group, the parent
// company and the subsidiaries.
TEST_P(ShippedTemplateTest, EveryFilledCellShowsTheGroupsFigure) {
    const ShippedFormCase& form = GetParam();
    CKolumnHanterare& table = group.m_KolumnHanterare;
    CBolag* parent = group.m_BolagHanterare.GetModerBolag();
    ASSERT_NE(parent, nullptr);
    // Last year's figures: nine tenths of this year's, whole kronor.
    for (int row = 0; row < table.m_RadId.GetCount(); ++row) {
        const CString code = table.m_RadId.GetAt(row).m_strText;
        if (code.IsEmpty()) continue;
        const long double group = TemplateCell(table, table.m_Samtrak, code.c_str());
        const long double own = TemplateCell(table, parent->m_Kolumner.m_SaldoSEK, code.c_str());
        table.m_FgSamtrak.GetAt(row).SetFileText(std::to_string(static_cast<long long>(group * 9 / 10)).c_str());
        table.m_FgModer.GetAt(row).SetFileText(std::to_string(static_cast<long long>(own * 9 / 10)).c_str());
    }
    // Every sum line the sum of its lines, as in a closing.
    const int t = table.FindRadId("T");
    for (CKolumnNum0* column : {&table.m_FgSamtrak, &table.m_FgModer}) {
        table.SumLevelsNum0(*column, 0, t);
        table.SumLevelsNum0(*column, t, -1);
    }
    // The matrix's values: the group's, the subsidiaries' and the parent
    // company's.
    CMatrixIDDictionary groupValues;
    CMatrixIDDictionary subsidiaryValues;
    CMatrixIDDictionary parentValues;
    for (const auto& [dictionary, id, now, before] :
         {std::tuple<CMatrixIDDictionary*, const char*, const char*, const char*>{&groupValues, "AnstKvinnor", "7", "6"},
          {&groupValues, "AnstMan", "12", "11"}, {&parentValues, "AnstKvinnor", "3", "3"},
          {&subsidiaryValues, "AnstMan", "9", "8"}, {&groupValues, "RevUppdrag", "250 000", "240 000"},
          {&parentValues, "RevUppdrag", "150000", "145000"}, {&groupValues, "OvrRevUppdrag", "80 000", ""},
          {&groupValues, "SakForetagsinteckn", "2 000 000", "2 000 000"},
          {&groupValues, "GoodwillInkop", "1 200 000", ""}, {&groupValues, "GoodwillAvskr", "-120 000", ""}}) {
        CArRefPost& post = dictionary->GetOrAdd(id);
        post.m_strBelopp = now;
        post.m_strFgBelopp = before;
    }
    const CMatrixLiveValues matrix(&groupValues, &subsidiaryValues, &parentValues);
    CArFieldMan fields;
    fields.Refresh(nullptr, &group);
    CArReportContext report;
    report.fields = &fields;
    report.group = &group;
    report.matrixValues = &matrix;
    CReportDoc& doc = ReadTemplate();

    const bool k3 = form.regelverk == 3;
    const auto now = [&table](std::initializer_list<const char*> codes) {
        long double sum = 0;
        for (const char* code : codes) sum += TemplateCell(table, table.m_Samtrak, code);
        return sum;
    };
    const auto before = [&table](std::initializer_list<const char*> codes) {
        long double sum = 0;
        for (const char* code : codes) sum += TemplateCell(table, table.m_FgSamtrak, code);
        return sum;
    };
    const auto own = [&table, parent](const char* code) {
        return TemplateCell(table, parent->m_Kolumner.m_SaldoSEK, code);
    };
    const auto ownBefore = [&table](const char* code) { return TemplateCell(table, table.m_FgModer, code); };
    const long double turnover = form.rrTyp == 1 ? now({"NOE", "NOI"}) : now({"NO"});
    const long double turnoverBefore = form.rrTyp == 1 ? before({"NOE", "NOI"}) : before({"NO"});
    ASSERT_NE(turnover, 0);
    const long double equityRatio = std::round(now({"SEK", "MIN"}) / now({"ST"}) * 1000) / 10;
    const long double free = own("SEKFR") + own("EKFÅR");
    const long double k3Retained = before({"EKBR1", "EKFR1", "EKFR3", "EKFR7", "EKFÅR"});

    struct FilledCell {
        const char* heading;
        const char* row;
        int column;
        long double expected;
    };
    std::vector<FilledCell> cells = {
        {"Flerårsöversikt", "Nettoomsättning", 1, turnover},
        {"Flerårsöversikt", "Nettoomsättning", 2, turnoverBefore},
        {"Flerårsöversikt", "Resultat efter finansiella poster", 1, now({"RefP"})},
        {"Flerårsöversikt", "Resultat efter finansiella poster", 2, before({"RefP"})},
        {"Flerårsöversikt", "Balansomslutning", 1, now({"ST"})},
        {"Flerårsöversikt", "Balansomslutning", 2, before({"ST"})},
        {"Flerårsöversikt", "Soliditet (%)", 1, equityRatio},
        {"Förslag till disposition av vinstmedel", "Balanserade vinstmedel", 1, own("SEKFR")},
        {"Förslag till disposition av vinstmedel", "Årets resultat", 1, own("EKFÅR")},
        {"Förslag till disposition av vinstmedel", "i ny räkning överförs", 1, free},
        {"Kassaflödesanalys - samtraken", "Resultat efter finansiella poster", 1, now({"RefP"})},
        {"Kassaflödesanalys - samtraken", "Förändring av varulager", 1, before({"SOTVL"}) - now({"SOTVL"})},
        {"Kassaflödesanalys - samtraken", "Likvida medel vid årets början", 1, before({"SOTKA"})},
        {"Kassaflödesanalys - samtraken", "Likvida medel vid årets slut", 1, now({"SOTKA"})},
        {"Skatt på årets resultat", "Aktuell skatt", 1, now({"Skatt"})},
        {"Skatt på årets resultat", "Aktuell skatt", 2, before({"Skatt"})},
        {"Skatt på årets resultat", "Aktuell skatt", 3, own("Skatt")},
        {"Skatt på årets resultat", "Aktuell skatt", 4, ownBefore("Skatt")},
        {"Medelantalet anställda", "Kvinnor", 1, 7},
        {"Medelantalet anställda", "Män", 2, 11},
        {"Medelantalet anställda", "Koncernen totalt", 1, 19},
        {"Medelantalet anställda", "Kvinnor i moderbolaget", 1, 3},
        {"Medelantalet anställda", "Män i dotterföretagen", 2, 8},
        {"Arvode till revisorer", "Revisionsuppdrag", 1, 250000},
        {"Arvode till revisorer", "Revisionsuppdrag", 4, 145000},
        {"Arvode till revisorer", "Summa", 1, 330000},
        {"Ställda säkerheter", "Summa ställda säkerheter", 2, 2000000},
        {"Kassaflödesanalys - samtraken", "Årets kassaflöde", 1, now({"SOTKA"}) - before({"SOTKA"})},
        // A fixed-asset note: the matrix's movements, the balance sheet's
        // value at the year's end (the opening and closing cost and
        // depreciation are the companies' accounts', which this group
        // typed in its table has none of).
        {"Goodwill", "Inköp", 1, 1200000},
        {"Goodwill", "Årets avskrivningar", 1, -120000},
        {"Balanserade utgifter för utvecklingsarbeten", "Utgående redovisat värde", 1, now({"ATI1"})},
        {"Balanserade utgifter för utvecklingsarbeten", "Utgående redovisat värde", 4, ownBefore("ATI1")},
        {"Maskiner och andra tekniska anläggningar", "Utgående redovisat värde", 3, own("ATM2")},
        // The parent company's changes in equity: last year's closing at the
        // start, the balance sheet at the end.
        {"Förändringar i eget kapital, moderbolaget", "Belopp vid årets ingång", 1, ownBefore("EKB4")},
        {"Förändringar i eget kapital, moderbolaget", "Årets resultat", 3, own("EKFÅR")},
        {"Förändringar i eget kapital, moderbolaget", "Belopp vid årets utgång", 1, own("EKB4")},
    };
    if (k3) {
        cells.push_back({"Förändringar i eget kapital", "Belopp vid årets ingång", 4, k3Retained});
        cells.push_back({"Förändringar i eget kapital", "Årets resultat", 4, now({"EKFÅR"})});
        cells.push_back({"Förändringar i eget kapital", "Belopp vid årets utgång", 6, now({"SEK", "MIN"})});
    } else {
        cells.push_back({"Förändringar i eget kapital", "Belopp vid årets ingång", 1, before({"EKB4"})});
        cells.push_back({"Förändringar i eget kapital", "Årets resultat", 3, now({"EKFÅR"})});
        cells.push_back({"Förändringar i eget kapital", "Belopp vid årets utgång", 4, now({"SEK"})});
    }
    for (const FilledCell& cell : cells) {
        SCOPED_TRACE(std::string(cell.heading) + " / " + cell.row + " / " + std::to_string(cell.column));
        CRepTabell* filled = TemplateTable(doc, cell.heading, report);
        ASSERT_NE(filled, nullptr);
        const int row = TemplateRow(*filled, cell.row);
        ASSERT_GE(row, 0);
        const CString value = filled->GetCellValue(cell.column, row);
        EXPECT_NEAR(static_cast<double>(TemplateValue(value)), static_cast<double>(cell.expected), 0.01)
            << value.c_str();
        // A value of the group's stands where the template named it: none is
        // 0 by chance.
        EXPECT_NE(cell.expected, 0);
    }
}

TEST_P(ShippedTemplateTest, TheIdTableNamesEveryHeadingOfTheTemplateWithItsId) {
    std::vector<std::pair<std::string, std::string>> headings;
    for (CReportRub* rub : AllRubs(ReadTemplate())) headings.emplace_back(rub->m_strDocId.str(), rub->GetName().str());
    std::vector<std::pair<std::string, std::string>> table;
    for (const malltest::MallRecord& record : malltest::ReadRecords(malltest::ShippedBytes("ARKONVID.MAL"))) {
        EXPECT_EQ(record.keyword, "ID");
        EXPECT_EQ(record.fields.size(), 2u);
        table.emplace_back(record.Field(0).str(), record.Field(1).str());
    }
    EXPECT_EQ(table, headings);
    std::set<std::string> ids;
    for (const auto& [id, name] : table) ids.insert(id);
    EXPECT_EQ(ids.size(), table.size());
}

std::string ShippedFormCaseName(const ::testing::TestParamInfo<ShippedFormCase>& info) {
    static const char* const kNames[] = {"RuleSet0ByNature", "RuleSet0ByFunction", "K3ByNature", "K3ByFunction"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(RuleSetsAndForms, ShippedTemplateTest, ::testing::ValuesIn(kShippedForms),
                         ShippedFormCaseName);

}  // namespace
