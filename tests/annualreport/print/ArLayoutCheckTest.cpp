// The layout check of the printed annual report: the standard documents of
// the shipped template under K2 and under K3, the group's and the parent
// company's statements, every statement row and every note row given an
// amount so that every label prints, and long company names, laid out with
// the program's fonts; on the drawn pages no two words of one line crowd
// each other and every word is a word of the report's texts or a part of
// one broken with a hyphen (ArLayoutCheck.h). The pages of the income
// statement, a note and the equity table are written beside the test
// program as pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MallFiles.h"
#include "TempFolder.h"
#include "annualreport/controller/RepDiffDoc.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/StandardDocs.h"
#include "annualreport/print/ArLayoutCheck.h"
#include "annualreport/print/ArPrintTestSupport.h"
#include "annualreport/rtfexport/ArRtfExport.h"
#include "model/services/ArFormatSettings.h"
#include "platform/ScopedValue.h"

namespace {

using namespace arprinttest;
using namespace arlayoutcheck;

// A print job that keeps, besides the pages' dumps, every word its pages
// draw, measured with the program's own fonts.
class ArWordJob : public ArDumpJob {
public:
    void CollectPageItems(CMetaHandleStorage& store, int pageCount,
                          std::vector<std::unique_ptr<CPageItem>>& items) override {
        ArDumpJob::CollectPageItems(store, pageCount, items);
        CLinePrint& lp = store.GetLinePrint();
        const PDeviceCaps caps = lp.GetMeasuringDevice() ? lp.GetMeasuringDevice()->GetCaps()
                                                         : CairoPrintDevice::SheetCaps(210, 297, 600);
        words = CaptureWords(lp, pageCount, caps);
        sheet = CSize(caps.logPixelsX > 0 ? MulDiv(caps.physicalWidth, 1440, caps.logPixelsX) : 0,
                      caps.logPixelsY > 0 ? MulDiv(caps.physicalHeight, 1440, caps.logPixelsY) : 0);
    }
    std::vector<PlacedWord> words;
    CSize sheet;  // twips
};

// The company names as long as a register takes them.
constexpr const char* kLongGroupName =
    "Nordiska Fastighets- och Förvaltningskoncernen i Mellersta Norrland med dotterbolag i Sundsvall och Härnösand Aktiebolag (publ)";
constexpr const char* kLongParentName = "Mellannorrländska Fastighetsförvaltningsaktiebolaget Moder i Sundsvall (publ)";
constexpr const char* kLongSubsidiaryName = "Dotterbolaget för Kommersiella Lokaler och Bostadsrättsförvaltning i Timrå AB";

class ArLayoutCheckTest : public ArPrintTest {
protected:
    void SetUp() override {
        ArPrintTest::SetUp();
        printers.realFonts = true;
    }

    // The shipped group under the rule set with its four statements, a
    // previous year, long names and an amount on every row of both
    // companies' tables.
    void BuildGroup(bool k3) {
        for (auto* tree : {&group.m_pBrSamtrak, &group.m_pRrSamtrak, &group.m_pBrModer, &group.m_pRrModer})
            tree->reset();
        group.Clear();
        shippedgroup::BuildShippedGroup(group, k3 ? "RrkTabK3.mal" : "RrkTab.mal", k3 ? "BrTabK3.mal" : "BrTab.mal", 1,
                                        k3 ? 3 : 0);
        Load(group.m_pBrSamtrak, false, k3 ? "BrK3.mal" : "Br.mal", true);
        Load(group.m_pRrSamtrak, false, k3 ? "RrKK3.mal" : "RrK.mal", false);
        Load(group.m_pBrModer, true, k3 ? "BrMK3.mal" : "BrM.mal", true);
        Load(group.m_pRrModer, true, k3 ? "RrMKK3.mal" : "RrMK.mal", false);
        for (auto [start, end] : {std::pair{&group.m_FgPeriodStart, &group.m_FgPeriodSlut},
                                  std::pair{&group.m_ModerFgPeriodStart, &group.m_ModerFgPeriodSlut}}) {
            *start = modeltest::Date("2022-01-01");
            *end = modeltest::Date("2022-12-31");
        }
        // The previous fiscal year ends with its period, so that its column
        // headings read "2022", as a group set up so shows them.
        group.m_FgRakSlut = modeltest::Date("2022-12-31");
        group.m_ModerFgRakSlut = modeltest::Date("2022-12-31");
        group.m_BolagHanterare.SetNamn(kLongGroupName);
        group.m_BolagHanterare.GetAt(0)->m_strNamn = kLongParentName;
        group.m_BolagHanterare.GetAt(1)->m_strNamn = kLongSubsidiaryName;
        group.name = kLongGroupName;
        CKolumnHanterare& table = group.m_KolumnHanterare;
        int n = 0;
        for (int i = 0; i < group.m_BolagHanterare.GetSize(); ++i) {
            CBolagKolumnHanterare& columns = group.m_BolagHanterare.GetAt(i)->GetKolumnHanterare(false);
            for (int r = 0; r < table.GetRowCount(); ++r)
                columns.m_SaldoBokslut.GetAt(r).SetFileText(std::to_string(1000 * (71 + ++n % 900)).c_str());
        }
        table.RecalcEliminations();
        // The previous year's figures as the previous year's table left them.
        for (int r = 0; r < table.GetRowCount(); ++r) {
            table.m_FgSamtrak.GetAt(r).SetFileText(std::to_string(2000 * (71 + ++n % 900)).c_str());
            table.m_FgModer.GetAt(r).SetFileText(std::to_string(1000 * (53 + ++n % 900)).c_str());
        }
    }

    // The report of every standard document the template offers.
    void MakeStandardReport() {
        ASSERT_TRUE(Ctrl().LoadTemplate(malltest::ShippedFilePath("ardok.mal").c_str()));
        Ctrl().AttachDocument();
        Ctrl().GetDiff();
        CRepDiffDoc& diff = Ctrl().GetDiffDoc();
        for (int i = 0; i < diff.GetCount(); ++i) {
            CRepDiffRub* entry = diff.GetEntry(i);
            const CReportRub* rub = entry ? entry->GetRub() : nullptr;
            if (!rub || !entry->IsMissing()) continue;
            int level = 1;
            for (CRepDiffRub* up = entry->GetParent(); up; up = up->GetParent()) ++level;
            if (IsOfferedStandardDoc(rub->GetName(), level)) entry->SetTicked(true);
        }
        diff.Update();
        ASSERT_NE(nullptr, Ctrl().GetDataDoc());
        for (int i = 0; i < Ctrl().GetDataDoc()->GetRubCount(); ++i) GiveAmounts(*Ctrl().GetDataDoc()->GetRub(i));
    }

    // Every amount cell of the heading's tables and below a figure of
    // seven digits, so that every row prints and the widest amounts stand
    // in every column; the sums stay sums.
    static void GiveAmounts(CReportRub& rub) {
        if (CReportAlt* alt = rub.GetCurrentAlt()) {
            for (int p = 0; p < alt->GetPartCount(); ++p) {
                CRepTabell* table = alt->GetTabell(p);
                if (!table) continue;
                for (int r = 0; r < table->GetRowCount(); ++r) {
                    CRepTabellRad& row = *table->GetRow(r);
                    for (int c = 0; c < row.GetCellCount(); ++c) {
                        const int type = table->GetCellType(c, r);
                        if (!IsNumericColumnType(type)) continue;
                        CString& text = row.GetCell(c)->m_strText;
                        CString trimmed = text;
                        trimmed.Trim();
                        if (trimmed.Left(1) == "#" && trimmed.Right(1) == "#" && trimmed.Find("SUM") >= 0) continue;
                        text = (r + c) % 3 == 0 ? "-9876543" : "1234567";
                    }
                }
            }
        }
        for (int s = 0; s < rub.GetSubRubCount(); ++s) GiveAmounts(*rub.GetSubRub(s));
    }

    // The words of every text the report prints whole: its RTF export.
    std::set<std::string> ReportWords() {
        TempFolder temp;
        const CString path = temp.Cp1252() + "arsredovisning.rtf";
        EXPECT_TRUE(WriteAnnualReportRtf(Ctrl().GetContext(), path, CString(kLongGroupName), "556000-0001", nullptr));
        return RtfWords(TempFolder::ReadText(temp.Native("arsredovisning.rtf")));
    }

    ArWordJob& LayOut(CRepVisitorPrint& visitor) {
        m_wordJob = std::make_unique<ArWordJob>();
        m_wordJob->AddHeaderObject(&visitor, 0);
        m_wordJob->AddPrintDataRef(&visitor, 0);
        EXPECT_TRUE(m_wordJob->CreatePages(1, 10000));
        return *m_wordJob;
    }

    void TearDown() override {
        m_wordJob.reset();
        ArPrintTest::TearDown();
    }

    std::unique_ptr<ArWordJob> m_wordJob;
};

// The page (from 1) on which the heading's mark stands; 0 when none.
int ArLayoutPageOf(const ArDumpJob& job, const char* heading) {
    const std::string mark = std::string("\"") + heading + "\"";
    for (size_t i = 0; i < job.pages.size(); ++i)
        if (job.pages[i].find("PlaceHolder") != std::string::npos && job.pages[i].find(mark) != std::string::npos)
            return static_cast<int>(i) + 1;
    return 0;
}

// Writes the job as a PDF file beside the test program and the page of
// each heading as a picture named after it ("<prefix>-<name>.png").
void WritePagePictures(ArDumpJob& job, const std::string& prefix,
                       const std::vector<std::pair<const char*, const char*>>& headings) {
    const std::string pdf = std::string(SAMTRAK_TEST_BINARY_DIR) + "/" + prefix + ".pdf";
    CString target(codepage::Utf8ToCp1252(pdf).c_str());
    ASSERT_TRUE(job.SaveAsPdf(false, false, &target, nullptr, true));
    for (const auto& [heading, name] : headings) {
        const int page = ArLayoutPageOf(job, heading);
        ASSERT_GT(page, 0) << heading;
        const std::string number = std::to_string(page);
        (void)printtest::RunTool({"pdftoppm", "-f", number, "-l", number, "-r", "100", "-png", "-singlefile", pdf,
                                  std::string(SAMTRAK_TEST_BINARY_DIR) + "/" + prefix + "-" + name});
    }
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST_F(ArLayoutCheckTest, NoWordsCrowdNoneIsCutAndEveryWordIsWholeOrBrokenAtAHyphen) {
    struct Case {
        const char* name;
        int bodySize;
        int tableSize;
        bool boldTableHeadings;
        const char* pictures;  // the pages written as pictures, by this prefix; none when null
    };
    const Case cases[] = {
        // The sizes a new installation reads ("ARSizeBody" 10, "ARSizeTabell" 11).
        {"a new installation's sizes", 10, 11, false, "ArLayout"},
        {"large tables with bold headings", 11, 13, true, nullptr},
    };
    CArFormatSettings& settings = GetArFormatSettings();
    for (const Case& c : cases) {
        const ScopedValue body(settings.m_nSizeBody, c.bodySize);
        const ScopedValue table(settings.m_nSizeTabell, c.tableSize);
        const ScopedValue bold(settings.m_nBoldRubrikRadTabell, c.boldTableHeadings ? 1 : 0);
        for (const bool k3 : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (k3 ? ", K3" : ", K2"));
            BuildGroup(k3);
            ASSERT_NO_FATAL_FAILURE(MakeStandardReport());
            CRepVisitorPrint visitor(Ctrl().GetContext());
            ArWordJob& job = LayOut(visitor);
            ASSERT_GT(job.words.size(), 1000u);
            const std::set<std::string> texts = ReportWords();
            ASSERT_GT(texts.size(), 500u);
            EXPECT_EQ("", Joined(CrowdedWords(job.words)));
            EXPECT_EQ("", Joined(WordsOffTheSheet(job.words, job.sheet.cx, job.sheet.cy)));
            EXPECT_EQ("", Joined(StrangeWords(job.words, texts)));
            if (c.pictures)
                WritePagePictures(job, std::string(c.pictures) + (k3 ? "K3" : "K2"),
                                  {{"Resultaträkning - samtraken", "income-statement"},
                                   {"Förändringar i eget kapital", "equity"},
                                   {"Balanserade utgifter för utvecklingsarbeten", "note"}});
        }
    }
}

}  // namespace
