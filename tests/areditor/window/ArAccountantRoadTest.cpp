// The annual report as an accountant takes it to the end, in the real main
// window, offscreen: new group accounts of three companies (one in euro) by
// the start guide on the shipped templates, each company's balances
// imported from a real SIE file, mended where its books do not balance and
// with the accounts the base chart lacks mapped by hand, so that every
// balance sheet the report prints balances; Ctrl+H and the standard
// documents; the
// review of three documents in turn, each showing its own page; a table
// cell typed and committed with Return; the average number of employees
// typed in "Uppgifter ÅR" for the parent company and the foreign subsidiary
// and shown in their note; the report printed to a PDF file (the
// statements' figures, the company details where the template places them,
// no editing hint, every page filled unless a document ends on it) and
// exported as RTF (its contents' page numbers, no stray control word, read
// back by LibreOffice); the group saved, closed and opened again with the
// same report. Pictures of the review, the table cell and the matrix window
// go beside the test program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QAction>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "MallFiles.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepTabellRad.h"
#include "annualreport/format/MatrixFields.h"
#include "areditor/company/ForetagsUppgAR.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/matrixwnd/MatrixPrintable.h"
#include "areditor/window/ArDlgTestSupport.h"
#include "areditor/window/ArReportTies.h"
#include "tables/closingcheck/Check.h"
#include "tables/closingcheck/ClosingCheckRun.h"
#include "import/ImportTestSupport.h"
#include "import/sie/BalanceImportSupport.h"
#include "model/company/ArRef.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/documents/VerifPost.h"
#include "model/documents/VerifRad.h"
#include "model/currency/Valuta.h"
#include "platform/CodePage.h"
#include "printroad/JobTestSupport.h"
#include "printroad/RtfTestSupport.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "shell/frame/FrameCommands.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/print/PrintDlg.h"
#include "shell/print/PrintProviders.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/controls/PList.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"
#include "gridprint/preview/PreviewCtrl.h"

namespace {

// What the accountant mends in a company's SIE file before its import, so
// that the company's books balance: this year's closing balances and
// results, the opening balances and last year's closing balances and
// results each add up to zero.
enum class AcctMend {
    kNone,
    // Last year's result (minus the sum of the file's #RES -1) reached
    // neither last year's closing balances nor this year's opening ones:
    // it is booked as the file's own program books a year's end (8999
    // against 2099, typ4.se's way), and moved to 2098 in the year.
    kBookLastYearsResult,
    // The file's #UB repeat its #IB and it has no #RES, while its vouchers
    // hold the year (last year's result moved on from 2099, this year's
    // booked there against 8999): the opening's difference is booked
    // against the equity (2098), and every closing balance and result made
    // from the opening and the year's vouchers.
    kCloseFromVouchers,
};

// A company of the group and the SIE file its balances come from, with the
// years its file's #RAR lines are moved on to reach the group's fiscal year
// and what the accountant mends in it. The answers to the import's
// questions: the chart type when the file names none (the first choice),
// and yes to the parent company's previous year.
struct AcctCompany {
    int id;
    int role;
    const char* name;
    const char* currency;
    const char* orgNr;
    const char* sieFile;
    int yearsOn;
    AcctMend mend;
    std::vector<int> answers;
    // The file's text itself, when the test writes the books (then the
    // sample file is not read).
    std::string books = {};
};

const AcctCompany kAcctCompanies[] = {
    {1, CBolag::kModer, "Moder AB", "SEK", "000000-0000", "typ4.se", 0, AcctMend::kNone, {1, IDYES}},
    {2, CBolag::kDotter, "Dotter AB", "SEK", "", "SIE_exempelfil.se", 1, AcctMend::kBookLastYearsResult, {1}},
    {3, CBolag::kDotter, "Utland GmbH", "EUR", "", "Sie4.si", 2, AcctMend::kCloseFromVouchers, {}},
};

// The base accounts the accountant gives, in the import's review, the
// files' accounts with an amount that the base chart (BAS 2014) lacks.
const std::map<int, int> kAcctOwnMapping = {
    {1400, 1460}, {1515, 1510}, {1799, 1790}, {1915, 1910}, {2126, 2120}, {2127, 2120}, {2128, 2120},
    {2129, 2120}, {2195, 2190}, {2219, 2230}, {2995, 2990}, {3005, 3105}, {3008, 3106}, {3010, 3001},
    {3011, 3001}, {3012, 3001}, {3014, 3003}, {3020, 3001}, {3021, 3001}, {3030, 3001}, {3031, 3001},
    {3041, 3001}, {3051, 3001}, {3056, 3106}, {4011, 4010}, {4020, 4010}, {4021, 4010}, {4031, 4010},
    {4056, 4010}, {4077, 4010}, {4110, 4000}, {4156, 4000}, {5911, 5910}, {6561, 6560}, {8300, 8310},
    {8400, 8410},
};

// An amount of a SIE file in öre, and back.
long long AcctCents(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    const size_t point = digits.find('.');
    long long cents = std::stoll(digits.substr(0, point)) * 100;
    if (point != std::string::npos) {
        const std::string decimals = (digits.substr(point + 1) + "00").substr(0, 2);
        cents += std::stoll(decimals);
    }
    return negative ? -cents : cents;
}

std::string AcctSieAmount(long long cents) {
    const long long magnitude = cents < 0 ? -cents : cents;
    const std::string decimals = std::to_string(100 + magnitude % 100).substr(1);
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + decimals;
}

// The file (its lines) mended as the company's entry says.
std::string AcctMendedSie(const std::string& bytes, AcctMend mend) {
    if (mend == AcctMend::kNone) return bytes;
    const std::regex balance("^#(UB|IB|RES)\\s+(-?[0-9]+)\\s+([0-9]+)\\s+(-?[0-9.]+)");
    const std::regex transaction("^\\s*#TRANS\\s+([0-9]+)\\s+\\{[^}]*\\}\\s+(-?[0-9.]+)");
    std::vector<std::string> lines;
    std::map<std::string, long long> sums;            // "UB -1" and the like
    std::map<int, long long> opening;                  // #IB 0 by account
    std::map<int, long long> movements;                // the vouchers' by account
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_search(line, match, balance)) {
            const long long amount = AcctCents(match[4].str());
            sums[match[1].str() + " " + match[2].str()] += amount;
            if (match[1].str() == "IB" && match[2].str() == "0") opening[std::stoi(match[3].str())] += amount;
            // The closing made anew from the vouchers replaces the file's.
            if (mend == AcctMend::kCloseFromVouchers && match[1].str() == "UB" && match[2].str() == "0") continue;
        } else if (std::regex_search(line, match, transaction)) {
            movements[std::stoi(match[1].str())] += AcctCents(match[2].str());
        }
        lines.push_back(line);
    }
    std::vector<std::string> added;
    if (mend == AcctMend::kBookLastYearsResult) {
        const long long result = -sums["RES -1"];
        added = {"#UB -1 2099 " + AcctSieAmount(-result), "#RES -1 8999 " + AcctSieAmount(result),
                 "#IB 0 2099 " + AcctSieAmount(-result), "#UB 0 2098 " + AcctSieAmount(-result)};
    } else {
        // The opening's difference against the equity.
        const long long difference = sums["IB 0"];
        added.push_back("#KONTO 2098 \"Vinst eller f\x94rlust fr\x86n f\x94reg\x86" "ende \x86r\"");
        added.push_back("#IB 0 2098 " + AcctSieAmount(-difference));
        opening[2098] -= difference;
        std::map<int, long long> closing = opening;
        for (const auto& [account, amount] : movements) closing[account] += amount;
        for (const auto& [account, amount] : closing)
            added.push_back((account < 3000 ? "#UB 0 " : "#RES 0 ") + std::to_string(account) + " " + AcctSieAmount(amount));
    }
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    for (const std::string& line : added) out += line + "\n";
    return out;
}

// The SIE file with its fiscal years moved on: every year of a "#RAR" line
// grows by the number of years (the file's bytes otherwise as they are).
std::string AcctMovedSie(const std::string& bytes, int years) {
    std::string out;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (years && line.rfind("#RAR", 0) == 0) {
            const std::regex date("(\\s)([0-9]{4})([0-9]{4})");
            std::string moved;
            auto begin = std::sregex_iterator(line.begin(), line.end(), date);
            size_t last = 0;
            for (auto it = begin; it != std::sregex_iterator(); ++it) {
                moved += line.substr(last, static_cast<size_t>(it->position()) - last);
                moved += (*it)[1].str() + std::to_string(std::stoi((*it)[2].str()) + years) + (*it)[3].str();
                last = static_cast<size_t>(it->position() + it->length());
            }
            line = moved + line.substr(last);
        }
        out += line + "\n";
    }
    return out;
}

// A text as a pattern: its words apart by any blanks or line breaks, the
// regular-expression characters quoted.

// An amount as the printouts show it: groups of three digits.
std::string AcctAmount(long long amount) {
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), " ");
    return (amount < 0 ? "-" : "") + digits;
}

std::vector<std::string> AcctPages(const std::string& words) {
    std::vector<std::string> pages;
    for (size_t from = 0; from < words.size();) {
        const size_t feed = std::min(words.find('\f', from), words.size());
        pages.push_back(words.substr(from, feed - from));
        from = feed + 1;
    }
    return pages;
}

CReportRub* AcctFindRub(CReportRub* rub, const char* name) {
    if (rub->GetName() == name) return rub;
    for (int i = 0; i < rub->GetSubRubCount(); ++i)
        if (CReportRub* found = AcctFindRub(rub->GetSubRub(i), name)) return found;
    return nullptr;
}

CReportRub* AcctFind(const char* name) {
    CReportDoc* doc = GetArReportCtrl() ? GetArReportCtrl()->GetDataDoc() : nullptr;
    for (int i = 0; doc && i < doc->GetRubCount(); ++i)
        if (CReportRub* found = AcctFindRub(doc->GetRub(i), name)) return found;
    return nullptr;
}

std::vector<std::string> AcctHeadings() {
    std::vector<std::string> names;
    const CReportDoc* doc = GetArReportCtrl() ? GetArReportCtrl()->GetDataDoc() : nullptr;
    for (int i = 0; doc && i < doc->GetRubCount(); ++i) names.push_back(doc->GetRub(i)->GetName().str());
    return names;
}

// A line of a PDF page with the bottom of its box, in points.
struct AcctPdfLine {
    std::string text;
    double bottom = 0;
};

// The lines of a page (from 1) and the page's height (pdftotext
// -bbox-layout).
std::vector<AcctPdfLine> AcctPdfLines(const std::string& pdf, int page, double& height) {
    const std::string number = std::to_string(page);
    const std::string xml = printtest::RunTool({"pdftotext", "-f", number, "-l", number, "-bbox-layout", pdf, "-"});
    const auto attribute = [](const std::string& tag, const char* name) {
        const std::string key = std::string(name) + "=\"";
        const size_t at = tag.find(key);
        return at == std::string::npos ? -1.0 : std::atof(tag.c_str() + at + key.size());
    };
    const size_t pageTag = xml.find("<page ");
    height = pageTag == std::string::npos ? 0 : attribute(xml.substr(pageTag, xml.find('>', pageTag) - pageTag), "height");
    std::vector<AcctPdfLine> lines;
    for (size_t at = 0; (at = xml.find("<line ", at)) != std::string::npos; ++at) {
        const size_t tagEnd = xml.find('>', at);
        const size_t end = xml.find("</line>", at);
        AcctPdfLine line;
        line.bottom = attribute(xml.substr(at, tagEnd - at), "yMax");
        for (size_t word = tagEnd; (word = xml.find("<word ", word)) != std::string::npos && word < end; ++word) {
            const size_t textStart = xml.find('>', word) + 1;
            if (!line.text.empty()) line.text += ' ';
            line.text += xml.substr(textStart, xml.find("</word>", textStart) - textStart);
        }
        lines.push_back(line);
    }
    return lines;
}

// The statement's lines with an amount: the text of each row of the shipped
// template file that names company-table rows, and the sum of those rows in
// the column.
struct AcctStatementLine {
    std::string text;
    long long amount = 0;
};

class ArAccountantRoadTest : public ardlgtest::ArStartFrameTest {
protected:
    void SetUp() override {
        ArStartFrameTest::SetUp();
        GroupIoServices().askFile = [this](const GroupFileQuestion&, CString& path) {
            path = CString(codepage::Utf8ToCp1252(rtfPath).c_str());
            return true;
        };
    }
    void TearDown() override {
        m_standardWatch.reset();
        ArStartFrameTest::TearDown();
    }

    // New group accounts of 2012 (the year before it too) with the
    // companies (the road's three unless others are given); the euro's
    // rates typed into the group's currency table.
    void MakeThreeCompanyGroup(const char* name) { MakeGroupOf(name, std::vector<AcctCompany>(std::begin(kAcctCompanies), std::end(kAcctCompanies))); }
    void MakeGroupOf(const char* name, const std::vector<AcctCompany>& companies) {
        m_companies = companies;
        arnewgrouptest::ScriptedGuideHost host(*frame);
        const std::string year = std::to_string(m_year);
        const std::string before = std::to_string(m_year - 1);
        host.script = [name, companies, year, before](CStartGuideFlow&, StartGuideAnswers& answers,
                                                      CBolagHanterare& structure) {
            answers.name = name;
            answers.rakarStart = CString((year + "-01-01").c_str());
            answers.rakarSlut = CString((year + "-12-31").c_str());
            answers.fgRakarStart = CString((before + "-01-01").c_str());
            answers.fgRakarSlut = CString((before + "-12-31").c_str());
            answers.k3 = true;
            for (const AcctCompany& c : companies) {
                arnewgrouptest::AddGuideCompany(structure, c.id, c.role, c.name);
                structure.FindBolag(c.id)->m_strValuta = c.currency;
                structure.FindBolag(c.id)->m_strOrgNr = c.orgNr;
                // Wholly owned.
                structure.FindBolag(c.id)->m_Andel.ParseStored("100");
            }
        };
        RunNewGroupAccounts(host);
        ASSERT_EQ(host.guideRuns, 1);
        ASSERT_TRUE(Group().m_bOpen);
        GroupKHAppData().m_name = CString((std::string(name) + " AB").c_str());
        GroupKHAppData().m_orgNo = "556677-8899";
        CValutaData& currencies = Group().GetValutaData();
        const int euro = currencies.FindValuta("EUR");
        ASSERT_GE(euro, 0);
        for (const auto& [field, rate] : {std::pair{CValuta::kAntal, "1"}, {CValuta::kIngBK, "8.85"},
                                          {CValuta::kUtgBK, "8.95"}, {CValuta::kGK, "9.05"}, {CValuta::kEK, "9"}})
            currencies.GetAt(euro)->SetFileField(field, rate);
        for (const AcctCompany& c : companies)
            if (std::string(c.currency) == "EUR") Group().m_BolagHanterare.FindBolag(c.id)->m_Valuta = *currencies.GetAt(euro);
        messages.boxes.clear();
    }

    // Each company's balances from its SIE file, through the balance
    // import's dialogs answered as a user answers them: the SIE source,
    // the file, the review's OK, every question yes, the mapping as made.
    void ImportBalances() {
        const std::string sieFolder = groups.Native("sie");
        std::filesystem::create_directories(sieFolder);
        importtest::ScriptedImportUi ui;
        ui.sieFolder = CString(codepage::Utf8ToCp1252(sieFolder + "/").c_str());
        for (const AcctCompany& c : m_companies) {
            SCOPED_TRACE(c.name);
            const std::string path = sieFolder + "/" + c.sieFile;
            const auto own = ownBooks.find(c.sieFile);
            TempFolder::WriteText(
                path, own != ownBooks.end() ? own->second
                      : !c.books.empty()    ? c.books
                                            : AcctMendedSie(AcctMovedSie(malltest::ReadBytes(importtest::SieSample(c.sieFile)),
                                                                         c.yearsOn),
                                                            c.mend));
            ui.sources.push_back({1, IDC_IMPORT_SIE_FILE});
            ui.files.push_back({1, CString(codepage::Utf8ToCp1252(path).c_str())});
            // The review: the accountant's base account for every account
            // with an amount the base chart lacks, then OK.
            ui.reviews.push_back([](CImportSaldoDlg2& review) {
                CKontoHanterare& list = review.GetKonton();
                for (CKonto& konto : list.GetKonton()) {
                    const bool amount = (konto.GetSaldo().IsValid() && konto.GetSaldo().m_Value != 0) ||
                                        (konto.GetFgSaldo().IsValid() && konto.GetFgSaldo().m_Value != 0);
                    if (!amount || list.GetKoppladBaskonto(konto) > 0) continue;
                    const auto own = kAcctOwnMapping.find(konto.m_nKontoNr);
                    if (own == kAcctOwnMapping.end()) {
                        ADD_FAILURE() << "no base account for " << konto.m_nKontoNr;
                        continue;
                    }
                    EXPECT_TRUE(list.SetKoppling(konto, own->second)) << konto.m_nKontoNr;
                }
                list.UpdateKopplingar();
                return review.AcceptImport() ? 1 : 0;
            });
            ui.mappings.push_back(1);
            for (const int answer : c.answers) messages.QueueAnswer(answer);
            messages.boxes.clear();
            CBolag* company = Group().m_BolagHanterare.FindBolag(c.id);
            ASSERT_NE(company, nullptr);
            ImportBalancesForCompany(company, nullptr);
            importBoxes.push_back(BoxTexts());
        }
        messages.boxes.clear();
    }

    // 33106 opens the window; dialog 808, whenever it shows, is answered
    // "&Skapa".
    CArDlg* OpenWindow() {
        if (!m_standardWatch) {
            m_standardWatch = std::make_unique<QTimer>();
            m_standardWatch->setInterval(5);
            QObject::connect(m_standardWatch.get(), &QTimer::timeout, [this] {
                auto* dialog = dynamic_cast<CArSDlg*>(QApplication::activeModalWidget());
                if (!dialog || !dialog->isVisible() || dialog == m_answered) return;
                m_answered = dialog;
                QWidget* button = dialog->GetDlgItem(CArSDlg::IDC_ARS_CREATE);
                if (!button) return;
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
                QApplication::processEvents();
            });
            m_standardWatch->start();
        }
        Activate();
        Key(Qt::Key_H, Qt::ControlModifier);
        QApplication::processEvents();
        Activate();
        return Editor();
    }

    // 33009: the annual report's page ticked, every document chosen, the
    // PDF file written to path.
    void PrintToPdf(const std::string& path) {
        printUi.savePath = codepage::Utf8ToCp1252(path);
        RunOnModal<CPrintDlg>([](CPrintDlg& centre) {
            CPrintTab* page = ardlgtest::TickAnnualReportPage(centre);
            ASSERT_NE(page, nullptr);
            for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("&Alla")) button->click();
            QCoreApplication::processEvents();
            auto* toPdf = qobject_cast<QAbstractButton*>(centre.GetDlgItem(IDC_PRINT_PDF));
            ASSERT_NE(toPdf, nullptr);
            toPdf->click();
            RunOnModal<CPrintDlg>([](CPrintDlg& again) { again.EndDialog(IDCANCEL); });
        });
        EXPECT_TRUE(frame->SendCommand(ID_PRINT_CENTRE));
        QCoreApplication::processEvents();
    }

    // Values typed in "Arbeta med" - "Uppgifter ÅR ..." (the fields of
    // every note): each field's row and company's column, then OK.
    struct MatrixEntry {
        const char* id;
        const char* company;
        std::string value;
    };
    void TypeInMatrix(const std::vector<MatrixEntry>& entries, bool previousYear = false) {
        RunOnModal<CMatrixDlg>([&entries, previousYear](CMatrixDlg& matrix) {
            QApplication::setActiveWindow(&matrix);
            QApplication::processEvents();
            // "&Föregående år": last year's values, in the group's currency.
            if (previousYear) {
                ClickIn(matrix.GetDlgItem(IDC_MATRIX_PREVIOUS));
                QApplication::processEvents();
                ASSERT_TRUE(matrix.IsPreviousYearChosen());
            }
            CMatrixPrintable& data = matrix.GetMatrix();
            CMatrixGrid* cells = matrix.GetGrid();
            cells->setFocus();
            for (const MatrixEntry& entry : entries) {
                SCOPED_TRACE(entry.id);
                int row = -1;
                for (int r = 0; r < data.GetRowCount(); ++r)
                    if (data.GetCellText(r, 1) == entry.id) row = r;
                int column = -1;
                for (int c = 0; c < data.GetColumnCount(); ++c)
                    if (data.GetColumnTitle(c) == entry.company) column = c;
                ASSERT_GE(row, 0);
                ASSERT_GE(column, 0);
                ASSERT_TRUE(cells->SetCurrentCell(row + 1, column + 1));
                QApplication::processEvents();
                QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(entry.value));
                QApplication::processEvents();
                ASSERT_TRUE(cells->SetCurrentCell(row + 1, 1));
                QApplication::processEvents();
            }
            ClickIn(matrix.GetDlgItem(IDC_MATRIX_OK));
        });
        EXPECT_TRUE(frame->SendCommand(ID_AR_DETAILS));
        QApplication::processEvents();
        Activate();
    }

    void Shot(QWidget& widget, const char* name) {
        const QImage picture = widget.grab().toImage();
        EXPECT_TRUE(picture.save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" + name)) << name;
    }

    // The statement's lines of a shipped template file with the group's
    // (or the parent company's) figures.
    std::vector<AcctStatementLine> Statement(const char* file, bool group) {
        std::vector<AcctStatementLine> lines;
        for (const malltest::MallBlock& block : malltest::ReadBlocks(malltest::ShippedBytes(file))) {
            if (!block.Has("RADID")) continue;
            AcctStatementLine line;
            line.text = codepage::Cp1252ToUtf8(block.Name().str());
            for (const CString& code : malltest::SplitCodes(block.Code()))
                line.amount += group ? GroupFigure(code.c_str()) : ParentFigure(code.c_str());
            lines.push_back(line);
        }
        return lines;
    }
    // A row's figure in the parent company's column of the group table, and
    // in the group's own column (this year's or the year before's), as the
    // table shows it (whole kronor).
    long long ParentFigure(const char* code) {
        const CKolumnHanterare& table = Group().m_KolumnHanterare;
        const CBolag* parent = Group().m_BolagHanterare.GetModerBolag();
        const int row = table.FindRadId(code);
        if (row < 0 || !parent) return 0;
        CNum0 amount;
        (void)amount.Parse(parent->m_Kolumner.m_SaldoSEK.GetAt(row).GetText(), CNum::kCharProcess, CNum::kCharProcess);
        return amount.IsValid() ? amount.m_Value / 1000000 : 0;
    }
    long long GroupFigure(const char* code, bool previous = false) {
        const CKolumnHanterare& table = Group().m_KolumnHanterare;
        const int row = table.FindRadId(code);
        if (row < 0) return 0;
        CNum0 amount;
        (void)amount.Parse((previous ? table.m_FgSamtrak : table.m_Samtrak).GetAt(row).GetText(), CNum::kCharProcess,
                           CNum::kCharProcess);
        return amount.IsValid() ? amount.m_Value / 1000000 : 0;
    }

    printtest::CScriptedPrinterSystem printers;
    printtest::CScriptedPrintUi printUi;
    importtest::RealComponent component;
    std::string rtfPath;
    std::vector<std::vector<std::string>> importBoxes;
    // SIE files the test writes itself, by the name a company's entry
    // gives; the others are the samples.
    std::map<std::string, std::string> ownBooks;

    // The fiscal year of the group MakeGroupOf sets up.
    int m_year = 2012;

private:
    std::vector<AcctCompany> m_companies;
    std::unique_ptr<QTimer> m_standardWatch;
    QPointer<CArSDlg> m_answered;
};

TEST_F(ArAccountantRoadTest, ThreeCompaniesFromSieFilesToAPrintedAndExportedReport) {
    const char* const name = "Koncern Revisor";
    MakeThreeCompanyGroup(name);
    ASSERT_FALSE(HasFailure());
    ImportBalances();
    // Every file came in with its books balanced (no difference told): the
    // chart type asked where the file names none, the parent company's
    // previous year taken too. Every account with an amount is mapped and
    // stands on a row of the company table, but for the year's result
    // (2099) and its closing entry (8999): the statements take the year's
    // result from the income statement, so those two stand on no row, and
    // their closing balances cancel.
    const std::string plan = "Kontoplanstyp saknas i importfilen. Vilken kontoplanstyp ska användas?";
    const std::string unplaced = "Det finns konton som ej är placerade på någon tablårad. Välj knappen 'Ej "
                                 "plac.konton' i företagstablån för mer information.";
    EXPECT_EQ(importBoxes, (std::vector<std::vector<std::string>>{
                               {plan, "Vill du även importera föregående års/periods värden för moderföretaget?",
                                unplaced},
                               {plan, unplaced},
                               {unplaced}}));
    for (const AcctCompany& c : kAcctCompanies) {
        SCOPED_TRACE(c.name);
        CKontoHanterare& accounts = Group().m_BolagHanterare.FindBolag(c.id)->m_KontoHanterare;
        EXPECT_GT(accounts.GetSize(), 100);
        EXPECT_FALSE(accounts.HasOkopplade());
        CNum2 resultEntry;
        for (const CKonto& konto : accounts.GetKonton()) {
            const CNum2E closing = konto.GetSaldo();
            const CNum2E previous = konto.GetFgSaldo();
            const bool amount = (closing.IsValid() && closing.m_Value != 0) || (previous.IsValid() && previous.m_Value != 0);
            if (!amount || konto.m_nRadIndex >= 0) continue;
            EXPECT_TRUE(konto.m_nKontoNr == 2099 || konto.m_nKontoNr == 8999) << konto.m_nKontoNr;
            if (closing.IsValid()) resultEntry += closing;
        }
        EXPECT_EQ(resultEntry.m_Value, 0);
    }
    ASSERT_NE(GroupFigure("ST"), 0);

    // The company details of the annual report (33224, dialog 228).
    InstallCompanyDetailsDialog();
    AddGroupSetupHandlers(*frame);
    RunOnModal<CForetagsUppgAR>([this](CForetagsUppgAR& dialog) {
        for (const auto& [id, text] : {std::pair{1817, "Vera Dahl"}, {1818, "Olof Ordf"}, {1819, "Rut Revisor"},
                                       {1823, "Sundsvall"}}) {
            QWidget* edit = dialog.GetDlgItem(id);
            ASSERT_NE(edit, nullptr) << id;
            edit->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(edit, QString::fromLatin1(text));
            QTest::keyClick(edit, Qt::Key_Tab);
            QApplication::processEvents();
        }
        ClickIn(dialog.GetDlgItem(IDC_FTGAR_OK));
    });
    EXPECT_TRUE(frame->SendCommand(ID_AR_BASE_DATA));
    QApplication::processEvents();
    EXPECT_EQ(CString(GroupKHAppData().m_board.md), "Vera Dahl");
    EXPECT_EQ(CString(GroupKHAppData().m_boardTown), "Sundsvall");

    // Ctrl+H: the standard documents.
    CArDlg* dlg = OpenWindow();
    ASSERT_NE(dlg, nullptr);
    const std::vector<std::string> headings = AcctHeadings();
    ASSERT_EQ(headings.size(), 11u);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(dlg->IsReviewMode());

    // The review of three documents in turn: each shows its own page.
    struct AcctReview {
        const char* document;
        const char* title;
        const char* picture;
    };
    const AcctReview reviews[] = {
        {"Förvaltningsberättelse", "Förvaltningsberättelse", "ar_road_review_forvaltningsberattelse.png"},
        {"Balansräkning - samtraken", "Koncernens balansräkning", "ar_road_review_koncernens_balansrakning.png"},
        {"Noter", "Noter", nullptr},
    };
    for (const AcctReview& review : reviews) {
        SCOPED_TRACE(review.document);
        CReportRub* rub = AcctFind(review.document);
        ASSERT_NE(rub, nullptr);
        ClickRow(*dlg, RowOf(*dlg, rub));
        ASSERT_TRUE(dlg->IsReviewMode());
        const std::string pages = ardlgtest::ArDlgPageTexts(dlg->GetReviewJob());
        const std::string firstPage = pages.substr(0, pages.find("---", 4));
        EXPECT_NE(firstPage.find(std::string("\n") + review.title + "\n"), std::string::npos) << firstPage;
        CPreviewCtrlMetaClick* shown = dlg->GetPreview();
        ASSERT_NE(shown, nullptr);
        if (review.picture) Shot(*frame, review.picture);
    }

    // Edit mode: a cell of the multi-year overview, the year before last
    // (the group has no figure for it), typed and committed with Return.
    Key(Qt::Key_G, Qt::AltModifier);
    ASSERT_FALSE(dlg->IsReviewMode());
    CReportRub* overview = AcctFind("Flerårsöversikt");
    ASSERT_NE(overview, nullptr);
    ClickRow(*dlg, RowOf(*dlg, overview));
    CAltGrid* grid = dlg->GetGrid();
    ASSERT_TRUE(grid->isVisible());
    ClickIn(grid);
    grid->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(grid->SetCurrentDataCell(1, 3));
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), "2500000");
    QApplication::processEvents();
    Key(Qt::Key_Return);
    const CRepTabell* overviewTable = overview->PeekCurrentAlt()->GetFirstTabell();
    ASSERT_NE(overviewTable, nullptr);
    const std::string typed = overviewTable->GetRow(0)->GetCell(3)->m_strText.str();
    EXPECT_EQ(typed, "2500000");
    // A row of the user's own: its label typed in the row that appends one,
    // broken with Ctrl+Enter as the keyboard gives it, no figure.
    const int overviewRows = overviewTable->GetRowCount();
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto typeKeys = [window](const char* text) {
        for (const char* ch = text; *ch; ++ch) QTest::keyClick(window, *ch);
        QApplication::processEvents();
    };
    grid->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(grid->SetCurrentDataCell(overviewRows + 1, 0));
    QApplication::processEvents();
    typeKeys("Egen rad");
    QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
    typeKeys("andra raden");
    QTest::keyClick(window, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(overviewTable->GetRowCount(), overviewRows + 1);
    EXPECT_EQ(overviewTable->GetRow(overviewRows)->GetCell(0)->m_strText.str(), "Egen rad\r\nandra raden");
    Shot(*dlg, "ar_road_table_cell.png");

    // "Uppgifter ÅR" for the average number of employees: the women of the
    // parent company and of the foreign subsidiary.
    CReportRub* staff = AcctFind("Medelantalet anställda");
    ASSERT_NE(staff, nullptr);
    ClickRow(*dlg, RowOf(*dlg, staff));
    std::vector<std::string> matrixRows;
    RunOnModal<CMatrixDlg>([&matrixRows, this](CMatrixDlg& matrix) {
        QApplication::setActiveWindow(&matrix);
        QApplication::processEvents();
        CMatrixPrintable& data = matrix.GetMatrix();
        std::map<std::string, int> rows;
        for (int r = 0; r < data.GetRowCount(); ++r) {
            matrixRows.push_back(data.GetCellText(r, 0).str() + "|" + data.GetCellText(r, 1).str());
            rows[data.GetCellText(r, 1).str()] = r;
        }
        std::map<std::string, int> columns;
        for (int c = 0; c < data.GetColumnCount(); ++c) columns[data.GetColumnTitle(c).str()] = c;
        ASSERT_EQ(rows.count("AnstKvinnor"), 1u);
        ASSERT_EQ(columns.count("Moder AB"), 1u);
        ASSERT_EQ(columns.count("Utland GmbH"), 1u);
        // A count of people is not translated: the subsidiary's currency
        // column is closed.
        EXPECT_EQ(data.GetCellText(rows["AnstKvinnor"], columns["Valutatyp"]), "");
        CMatrixGrid* cells = matrix.GetGrid();
        cells->setFocus();
        for (const auto& [row, company, amount] :
             {std::tuple{"AnstKvinnor", "Moder AB", "3"}, {"AnstKvinnor", "Utland GmbH", "5"},
              {"AnstMan", "Moder AB", "4"}, {"AnstMan", "Utland GmbH", "7"}}) {
            ASSERT_TRUE(cells->SetCurrentCell(rows[row] + 1, columns[company] + 1));
            QApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), amount);
            QApplication::processEvents();
        }
        ASSERT_TRUE(cells->SetCurrentCell(rows["AnstKvinnor"] + 1, columns["Samtrak"] + 1));
        QApplication::processEvents();
        EXPECT_EQ(data.GetCellText(rows["AnstKvinnor"], columns["Samtrak"]), "8");
        Shot(matrix, "ar_road_matrix.png");
        ClickIn(matrix.GetDlgItem(IDC_MATRIX_OK));
    });
    ClickIn(dlg->GetTree()->viewport(), [&] {
        const QRect rect = dlg->GetTree()->visualItemRect(dlg->GetTree()->item(RowOf(*dlg, staff)));
        return QPoint(rect.left() + 60, rect.center().y());
    }(), Qt::RightButton);
    QAction* matrixEntry = nullptr;
    if (CRButtonMenu* menu = GetSharedRButtonMenu(); menu && menu->GetMenu())
        for (QAction* action : menu->GetMenu()->actions())
            if (FromQString(action->text()).str().rfind("Uppgifter ÅR ...", 0) == 0) matrixEntry = action;
    ASSERT_NE(matrixEntry, nullptr);
    matrixEntry->trigger();
    QApplication::processEvents();
    DestroySharedRButtonMenu();
    EXPECT_EQ(matrixRows, (std::vector<std::string>{"  Medelantalet anställda|", "   Kvinnor|AnstKvinnor",
                                                   "   Män|AnstMan", "   Koncernen totalt|#SUM#", "|"}));
    // "Arbeta med" - "Uppgifter ÅR ...": the fields of every note, the
    // typed values kept.
    std::vector<std::string> allIds;
    RunOnModal<CMatrixDlg>([&allIds, this](CMatrixDlg& matrix) {
        QApplication::setActiveWindow(&matrix);
        QApplication::processEvents();
        CMatrixPrintable& data = matrix.GetMatrix();
        for (int r = 0; r < data.GetRowCount(); ++r) allIds.push_back(data.GetCellText(r, 1).str());
        Shot(matrix, "ar_road_matrix_all.png");
        ClickIn(matrix.GetDlgItem(IDCANCEL));
    });
    EXPECT_TRUE(frame->SendCommand(ID_AR_DETAILS));
    QApplication::processEvents();
    for (const char* id : {"AnstKvinnor", "LonOvriga", "RevUppdrag", "ByggnaderInkop", "InventarierAvskr",
                           "SakFastighetsinteckn", "EventBorgenKoncern"})
        EXPECT_NE(std::find(allIds.begin(), allIds.end(), id), allIds.end()) << id;
    // The wages of the board and the managing director of the parent
    // company, typed there: Not 2's long label prints with its figure.
    TypeInMatrix({{"LonStyrelseVD", "Moder AB", "1200000"}});
    Activate();

    // The review's pages of the changes in equity, the cash-flow statement
    // and Not 2 as pictures.
    Key(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(dlg->IsReviewMode());
    for (const auto& [document, picture] :
         {std::pair{"Förändringar i eget kapital", "ar_road_review_eget_kapital.png"},
          {"Kassaflödesanalys - samtraken", "ar_road_review_kassaflode.png"},
          {"Löner, ersättningar och sociala kostnader", "ar_road_review_not2.png"}}) {
        SCOPED_TRACE(document);
        CReportRub* rub = AcctFind(document);
        ASSERT_NE(rub, nullptr);
        ClickRow(*dlg, RowOf(*dlg, rub));
        ASSERT_TRUE(dlg->IsReviewMode());
        Shot(*frame, picture);
    }

    // The print centre's PDF file.
    const std::string pdf = groups.Native(std::string(name) + ".pdf");
    PrintToPdf(pdf);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::copy_file(pdf, std::string(SAMTRAK_TEST_BINARY_DIR) + "/ar_road_report.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string words = printtest::PdfWords(pdf);
    const std::vector<std::string> pages = AcctPages(words);
    const auto pageWith = [&pages](const std::string& utf8) {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].find(utf8) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    const auto u = [](const char* cp1252) { return codepage::Cp1252ToUtf8(cp1252); };
    // The figures tie together: the changes in equity, the notes, the cash
    // flow, the overview and the disposition; no label runs into an amount.
    const std::string layout = printtest::PdfText(pdf);
    artie::ExpectReportTies(codepage::Utf8ToCp1252(layout).str(), "2012", true);
    // The row of the user's own prints, on two lines, in the overview.
    EXPECT_TRUE(std::regex_search(layout, std::regex("\n *Egen rad *\n *andra raden *\n"))) << layout;
    // The front page of a group's report; the certificate numbered as the
    // pages before it (from the contents, the front page aside), with the
    // place from the board's seat.
    EXPECT_TRUE(std::regex_search(words.substr(0, words.find('\f')),
                                  std::regex(ardlgtest::TextPattern(u("Årsredovisning och koncernredovisning för Koncern Revisor AB 556677-8899 Räkenskapsåret 2012-01-01 - 2012-12-31")))))
        << words.substr(0, words.find('\f'));
    // No hint for the editing user.
    EXPECT_EQ(words.find(u("Sidnumren i innehållsförteckningen")), std::string::npos);
    // The statements' figures: every line with an amount shows it.
    const struct {
        const char* title;
        const char* next;
        const char* file;
        bool group;
    } statements[] = {
        {"Koncernens resultaträkning", "Koncernens balansräkning", "RrKK3.mal", true},
        {"Koncernens balansräkning", "Koncernens kassaflödesanalys", "BrK3.mal", true},
        {"Moderbolagets resultaträkning", "Moderbolagets balansräkning", "RrMKK3.mal", false},
        {"Moderbolagets balansräkning", "Noter", "BrMK3.mal", false},
    };
    for (const auto& statement : statements) {
        SCOPED_TRACE(statement.title);
        const size_t start = words.find(u(statement.title) + "\nBelopp i ");
        ASSERT_NE(start, std::string::npos) << words;
        const size_t end = words.find("\n" + u(statement.next) + "\n", start);
        const std::string section = words.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int shown = 0;
        std::string missing;
        for (const AcctStatementLine& line : Statement(statement.file, statement.group)) {
            if (line.amount == 0) continue;
            const std::regex row("\\n" + ardlgtest::TextPattern(line.text) + "(\\s+[0-9]+)?\\s+" + ardlgtest::TextPattern(AcctAmount(line.amount)) +
                                 "(\\s|\\n)");
            if (std::regex_search(section, row))
                ++shown;
            else
                missing += line.text + " " + AcctAmount(line.amount) + "; ";
        }
        EXPECT_GT(shown, 5);
        EXPECT_TRUE(missing.empty()) << missing << "\n" << section;
    }
    // A section heading carries no amount: the assets' heading line is the
    // word alone.
    EXPECT_NE(words.find(u("\nTILLGÅNGAR\n")), std::string::npos);
    // The overview with the group's figures and the typed one; the note with
    // the typed employees: the group's, the parent company's and the
    // subsidiaries' women and men.
    // (The group's figures of the year before come from last year's
    // closing, which this new group has not: that column is empty.)
    EXPECT_TRUE(std::regex_search(words, std::regex(ardlgtest::TextPattern(u("\nNettoomsättning ") + AcctAmount(GroupFigure("NOE"))) +
                                                    "[^\n]* 2 500 000\n")))
        << words;
    EXPECT_NE(words.find(u("Balansomslutning ") + AcctAmount(GroupFigure("ST"))), std::string::npos);
    for (const char* line : {"Kvinnor 8", "Män 11", "Koncernen totalt 19 -", "Kvinnor i moderbolaget 3",
                             "Män i moderbolaget 4", "Kvinnor i dotterföretagen 5", "Män i dotterföretagen 7"})
        EXPECT_NE(words.find("\n" + u(line) + "\n"), std::string::npos) << line;
    // The company details where the template places them: the seat in the
    // directors' report, the names under the signatures.
    EXPECT_TRUE(std::regex_search(words, std::regex(ardlgtest::TextPattern(u("Styrelsen har sitt säte i Sundsvall.")))));
    EXPECT_TRUE(std::regex_search(words, std::regex(ardlgtest::TextPattern(u("för Koncern Revisor AB, 556677-8899, avger")))));
    const int signatures = pageWith(u("Styrelsens ordförande"));
    ASSERT_GE(signatures, 0);
    EXPECT_NE(pages[static_cast<size_t>(signatures)].find("Olof Ordf Vera Dahl\n"), std::string::npos)
        << pages[static_cast<size_t>(signatures)];
    EXPECT_NE(pages[static_cast<size_t>(signatures)].find("Rut Revisor\nAuktoriserad revisor"), std::string::npos)
        << pages[static_cast<size_t>(signatures)];
    {
        const int certificate = pageWith(u("Fastställelseintyg\n"));
        ASSERT_GE(certificate, 0);
        const std::string& page = pages[static_cast<size_t>(certificate)];
        const std::string number = std::to_string(certificate) + "(" + std::to_string(pages.size() - 1) + ")";
        EXPECT_NE(page.find(number), std::string::npos) << number << "\n" << page;
        EXPECT_NE(page.find(u("Ort och datum: Sundsvall,")), std::string::npos) << page;
    }
    // Every page is filled to its last quarter unless the next page starts
    // a document of its own (each starts on a new page) or it is the last.
    std::vector<std::string> documentTitles;
    for (const std::string& heading : headings) {
        CReportRub* rub = AcctFind(heading.c_str());
        if (rub) documentTitles.push_back(u(rub->GetTitleText1().c_str()));
    }
    const int pageCount = printtest::PdfPageCount(pdf);
    int checkedPages = 0;
    for (int page = 1; page < pageCount; ++page) {
        double height = 0;
        const std::vector<AcctPdfLine> lines = AcctPdfLines(pdf, page, height);
        double next = 0;
        const std::vector<AcctPdfLine> following = AcctPdfLines(pdf, page + 1, next);
        // The next page's first line below its header (company, number, page).
        bool startsDocument = false;
        for (size_t i = 0; i < following.size() && i < 4; ++i)
            for (const std::string& title : documentTitles)
                if (following[i].text.rfind(title, 0) == 0) startsDocument = true;
        if (startsDocument || lines.empty()) continue;
        double lowest = 0;
        for (const AcctPdfLine& line : lines) lowest = std::max(lowest, line.bottom);
        const double body = height - 2 * 72.0 * 25 / 25.4;
        EXPECT_GT(lowest, 72.0 * 25 / 25.4 + 0.75 * body) << "page " << page << " ends at " << lowest << " of " << height;
        ++checkedPages;
    }
    EXPECT_GT(checkedPages, 0);

    // 59693: the report as RTF; LibreOffice reads the contents with the
    // printout's page numbers and no stray control word.
    const size_t contentsAt = words.find(u("Innehållsförteckning: Sida\n"));
    ASSERT_NE(contentsAt, std::string::npos);
    const std::string contents = words.substr(contentsAt, words.find('\f', contentsAt) - contentsAt);
    rtfPath = groups.Native(std::string(name) + ".rtf");
    messages.boxes.clear();
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT_TO_WORD));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Export av årsredovisningshandlingar är klar."});
    ASSERT_TRUE(std::filesystem::exists(rtfPath));
    const std::string rtfText = TempFolder::ReadText(rtftest::Convert(groups, rtfPath, "txt:Text (encoded):UTF8", "txt"));
    EXPECT_EQ(rtfText.find("\\n"), std::string::npos);
    // The row of the user's own, on two lines.
    EXPECT_TRUE(std::regex_search(rtfText, std::regex("Egen rad *\n[\t ]*andra raden"))) << rtfText;
    const std::regex entry("\n([^\n]+) ([0-9]+(-[0-9]+)?)(?=\n)");
    int entries = 0;
    for (std::sregex_iterator it(contents.begin(), contents.end(), entry), end; it != end; ++it) {
        EXPECT_NE(rtfText.find("\t" + (*it)[1].str() + "\t" + (*it)[2].str() + "\n"), std::string::npos)
            << (*it)[0].str() << "\n" << rtfText.substr(rtfText.find("Sida"), 800);
        ++entries;
    }
    EXPECT_EQ(entries, 9) << contents;

    // Saved, closed and opened again: the same report, the typed cell and
    // the matrix's values.
    const CString folder = groups.Cp1252() + name + "/";
    ASSERT_TRUE(frame->CloseGroup(false));
    messages.boxes.clear();
    ASSERT_TRUE(frame->OpenGroup(folder));
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_EQ(AcctHeadings(), headings);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    CReportRub* keptOverview = AcctFind("Flerårsöversikt");
    ASSERT_NE(keptOverview, nullptr);
    const std::string kept = keptOverview->PeekCurrentAlt()->GetFirstTabell()->GetRow(0)->GetCell(3)->m_strText.str();
    EXPECT_EQ(kept, "2500000");
    EXPECT_EQ(keptOverview->PeekCurrentAlt()->GetFirstTabell()->GetRow(overviewRows)->GetCell(0)->m_strText.str(),
              "Egen rad\r\nandra raden");
    for (const auto& [group, subsidiaries, value] :
         {std::tuple{true, false, "8"}, {false, false, "3"}, {false, true, "5"}}) {
        CString shown;
        EXPECT_TRUE(
            GetMatrixValueText(group, subsidiaries, false, "AnstKvinnor", shown, CMatrixFieldValues(GetSamtrakData())));
        EXPECT_EQ(shown.str(), value);
    }
    ASSERT_TRUE(frame->CloseGroup(false));
}

// A group whose companies keep their books in crowns alone: its report's
// figures tie as the road's group's do, with no exchange difference on cash.
TEST_F(ArAccountantRoadTest, TheReportOfAGroupInCrownsAloneTies) {
    const char* const name = "Koncern Kronor";
    MakeGroupOf(name, {kAcctCompanies[0], kAcctCompanies[1]});
    ASSERT_FALSE(HasFailure());
    ImportBalances();
    ASSERT_NE(GroupFigure("ST"), 0);
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    Activate();
    // The notes' closing values are the books' (the cost and the
    // accumulated depreciation of the equipment's base accounts): the
    // closing check finds this year's equal to the balance sheets' rows,
    // for the group and the parent company, with nothing typed in the
    // matrix. Last year's balance-sheet columns of this new group are empty
    // (nothing was taken of last year), while the books hold last year's
    // equipment: the check tells that difference, the row's nothing less
    // the books' figure.
    // (The findings' amounts are grouped by no-break spaces.)
    const auto findings = [] {
        CCheckOwner owner;
        owner.List().CheckNotesWithoutReference();
        std::string text = GetFindingsText(owner.List()).str();
        std::replace(text.begin(), text.end(), '\xA0', ' ');
        return text;
    };
    ASSERT_NE(GroupFigure("ATM3"), 0);
    ASSERT_NE(ParentFigure("ATM3"), 0);
    const std::string untyped = findings();
    const std::string note = "'Inventarier, verktyg och installationer' ";
    EXPECT_EQ(untyped.find(note + "differens ("), std::string::npos) << untyped;
    EXPECT_NE(untyped.find(note + "fg års differens (Moder): -"), std::string::npos) << untyped;
    EXPECT_NE(untyped.find(note + "fg års differens (Samtrak): -"), std::string::npos) << untyped;
    const std::string pdf = groups.Native(std::string(name) + ".pdf");
    PrintToPdf(pdf);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string layout = codepage::Utf8ToCp1252(printtest::PdfText(pdf)).str();
    artie::ExpectReportTies(layout, "2012", false);
    // No translation of a foreign company's figures: no exchange
    // difference on cash, none in equity.
    const artie::Table flow = artie::ReadTitled(artie::Lines(layout), "Koncernens kassaflödesanalys", "2012");
    const artie::Row* difference = flow.Find("Kursdifferens i likvida medel");
    EXPECT_TRUE(!difference || difference->At(0) == 0);
    ASSERT_TRUE(frame->CloseGroup(false));
}

// The books of a group an auditor sums by hand, each company's as a SIE
// file the test writes: its balance accounts' opening (#IB) and closing
// (#UB) balances and its result accounts (#RES), whole units of its
// currency, debit positive. The closing balances hold no result of the year
// (Σ #UB + Σ #RES = 0); the opening ones hold last year's in the retained
// earnings (2091), and balance (Σ #IB = 0).
struct HandAccount {
    int account;
    long long opening;
    long long closing;
};

std::string HandSie(const char* name, int year, const std::vector<HandAccount>& balances,
                    const std::vector<std::pair<int, long long>>& results) {
    const std::string y = std::to_string(year);
    std::string text = "#FLAGGA 0\n#PROGRAM \"Handbok\" \"1.0\"\n#FORMAT PC8\n#GEN " + y +
                       "0120\n#SIETYP 1\n#FNAMN \"" + name + "\"\n#RAR 0 " + y + "0101 " + y + "1231\n";
    long long opening = 0;
    long long closing = 0;
    for (const HandAccount& a : balances) text += "#KONTO " + std::to_string(a.account) + " \"Konto\"\n";
    for (const auto& [account, amount] : results) text += "#KONTO " + std::to_string(account) + " \"Konto\"\n";
    for (const HandAccount& a : balances) {
        if (a.opening) text += "#IB 0 " + std::to_string(a.account) + " " + std::to_string(a.opening) + ".00\n";
        if (a.closing) text += "#UB 0 " + std::to_string(a.account) + " " + std::to_string(a.closing) + ".00\n";
        opening += a.opening;
        closing += a.closing;
    }
    for (const auto& [account, amount] : results) {
        text += "#RES 0 " + std::to_string(account) + " " + std::to_string(amount) + ".00\n";
        closing += amount;
    }
    EXPECT_EQ(opening, 0) << name;
    EXPECT_EQ(closing, 0) << name;
    return text;
}

// Moder AB (kronor). The year: sales 2 000 000 (100 000 of them still owed
// at the end), purchases 800 000 and rent 300 000 (50 000 more owed at the
// end), depreciation 100 000, interest 20 000, untaxed reserves (2150) up by
// 100 000 through the appropriation 8850, tax 200 000 paid, a dividend of
// 400 000 paid from the retained earnings, 100 000 of the loan repaid and
// 200 000 lent to Dotter AB. Bank: 1 200 000 + 1 900 000 - 1 050 000 - 20 000
// - 200 000 - 400 000 - 100 000 - 200 000 = 1 130 000.
std::string HandModer(int year) {
    return HandSie("Moder AB", year,
                   {{1220, 500000, 500000},
                    {1229, -100000, -200000},
                    {1510, 300000, 400000},
                    {1660, 0, 200000},
                    {1930, 1200000, 1130000},
                    {2081, -100000, -100000},
                    {2091, -1100000, -700000},
                    {2150, -200000, -300000},
                    {2350, -400000, -300000},
                    {2440, -100000, -150000}},
                   {{3001, -2000000}, {4010, 800000}, {5010, 300000}, {7832, 100000}, {8410, 20000}, {8850, 100000},
                    {8910, 200000}});
}

// Dotter AB (kronor): sales 1 000 000 paid, purchases 600 000 (20 000 more
// owed at the end), depreciation 60 000, untaxed reserves down by 20 000
// (8850 an income), tax 80 000, 200 000 borrowed from Moder AB. Bank:
// 400 000 + 1 000 000 - 580 000 - 80 000 + 200 000 = 940 000.
std::string HandDotter(int year) {
    return HandSie("Dotter AB", year,
                   {{1220, 300000, 300000},
                    {1229, -60000, -120000},
                    {1930, 400000, 940000},
                    {2081, -50000, -50000},
                    {2091, -450000, -450000},
                    {2150, -100000, -80000},
                    {2440, -40000, -60000},
                    {2460, 0, -200000}},
                   {{3001, -1000000}, {4010, 600000}, {7832, 60000}, {8850, -20000}, {8910, 80000}});
}

// Utland GmbH (euro): sales 900 000 (50 000 more owed at the end), purchases
// 300 000, depreciation 50 000, interest 30 000, untaxed reserves up by
// 40 000, tax 100 000, 300 000 of the loan repaid. Bank: 400 000 + 850 000
// - 300 000 - 30 000 - 100 000 - 300 000 = 520 000.
std::string HandUtland(int year) {
    return HandSie("Utland GmbH", year,
                   {{1220, 600000, 600000},
                    {1229, -100000, -150000},
                    {1510, 100000, 150000},
                    {1930, 400000, 520000},
                    {2081, -25000, -25000},
                    {2091, -175000, -175000},
                    {2150, -100000, -140000},
                    {2350, -700000, -400000}},
                   {{3001, -900000}, {4010, 300000}, {7832, 50000}, {8410, 30000}, {8850, 40000}, {8910, 100000}});
}

// A printed line and the figures expected in its columns, from the left
// (the note column of a statement aside).
struct HandLine {
    const char* label;
    std::vector<long long> figures;
};

class ArHandSumTest : public ArAccountantRoadTest {
protected:
    void SetUp() override {
        ArAccountantRoadTest::SetUp();
        m_year = 2013;
    }

    // The group of the companies with the books above, the intra-group
    // loan eliminated by a voucher ("Interna fordringar och skulder"), the
    // report printed through the print centre; the PDF's layout in
    // Windows-1252.
    std::string PrintedReport(const char* name, bool withForeign) {
        std::vector<AcctCompany> companies = {
            {1, CBolag::kModer, "Moder AB", "SEK", "000000-0000", "moder.se", 0, AcctMend::kNone, {1, IDNO},
             HandModer(2013)},
            {2, CBolag::kDotter, "Dotter AB", "SEK", "", "dotter.se", 0, AcctMend::kNone, {1}, HandDotter(2013)},
        };
        if (withForeign)
            companies.push_back(
                {3, CBolag::kDotter, "Utland GmbH", "EUR", "", "utland.se", 0, AcctMend::kNone, {1}, HandUtland(2013)});
        MakeGroupOf(name, companies);
        if (HasFailure()) return "";
        ImportBalances();
        // Each file read whole, its books balanced (no difference told).
        const std::string plan = "Kontoplanstyp saknas i importfilen. Vilken kontoplanstyp ska användas?";
        std::vector<std::vector<std::string>> told = {
            {plan, "Vill du även importera föregående års/periods värden för moderföretaget?", "Importen klar"},
            {plan, "Importen klar"}};
        if (withForeign) told.push_back({plan, "Importen klar"});
        EXPECT_EQ(importBoxes, told);
        auto* post = static_cast<CVerifPost*>(Group().m_DocHant.Add(std::make_unique<CVerifPost>(true)));
        post->m_strNummer = "1";
        post->m_nElimTyp = 101;
        post->m_strText = "Lån till Dotter AB";
        const auto row = [post](const char* code, int company, const char* debet, const char* kredit) {
            CVerifRad& rad = post->AddRad();
            rad.m_strRadID = code;
            rad.m_nBolagID = company;
            rad.m_Debet.Parse(debet, CNum::kCharProcess, CNum::kCharProcess);
            rad.m_Kredit.Parse(kredit, CNum::kCharProcess, CNum::kCharProcess);
        };
        row("KS6", 2, "200000", "");
        row("OTKF3", 1, "", "200000");
        Group().m_KolumnHanterare.RecalcEliminations();
        if (!OpenWindow()) {
            ADD_FAILURE() << "no annual report";
            return "";
        }
        Activate();
        const std::string pdf = groups.Native(std::string(name) + ".pdf");
        PrintToPdf(pdf);
        EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
        if (!std::filesystem::exists(pdf)) {
            ADD_FAILURE() << "no PDF";
            return "";
        }
        std::filesystem::copy_file(pdf, std::string(SAMTRAK_TEST_BINARY_DIR) + "/" + name + ".pdf",
                                   std::filesystem::copy_options::overwrite_existing);
        return codepage::Utf8ToCp1252(printtest::PdfText(pdf)).str();
    }

    // Every line of the table has the figures expected, each column; a
    // line of nothing but 0 may stay unprinted (the cash flow's lines do
    // without a figure of either year).
    static void ExpectLines(const artie::Table& table, const std::vector<HandLine>& expected, int firstColumn,
                            const char* name) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(table.rows.empty());
        for (const HandLine& line : expected) {
            const artie::Row* row = table.Find(line.label);
            const bool nothing = std::all_of(line.figures.begin(), line.figures.end(), [](long long f) { return f == 0; });
            if (!row && nothing) continue;
            ASSERT_NE(row, nullptr) << line.label;
            for (size_t c = 0; c < line.figures.size(); ++c)
                EXPECT_EQ(row->At(firstColumn + static_cast<int>(c)), line.figures[c]) << line.label << ", column " << c;
        }
    }

    // The table of the changes in equity of the owner ("Koncernen" or
    // "Moderbolaget") under its title.
    static artie::Table EquityTable(const std::vector<std::string>& lines, const std::string& owner) {
        size_t title = 0;
        while (title < lines.size() && artie::Trim(lines[title]) != "Förändringar i eget kapital") ++title;
        size_t heading = title;
        while (heading < lines.size() && artie::Trim(lines[heading]).rfind(owner + " ", 0) != 0) ++heading;
        if (heading >= lines.size()) return {};
        return artie::ReadTable(lines, heading);
    }
};

// The group with the subsidiary in euro (opening rate 8,85, closing 8,95,
// average 9,05; tax rate 22 %): every figure the statements, the changes in
// equity and the cash flow print is the hand sum of the books.
TEST_F(ArHandSumTest, TheReportsFiguresAreTheBooksSummedByHand) {
    const std::string layout = PrintedReport("Koncern Handsumma", true);
    ASSERT_FALSE(layout.empty());
    std::ofstream(std::string(SAMTRAK_TEST_BINARY_DIR) + "/hand_sum_report.txt") << layout;
    const std::vector<std::string> lines = artie::Lines(layout);
    // The group's balance sheet splits the untaxed reserves (2150) into
    // equity ("EKBR1", 78 %) and deferred tax ("Avs4", 22 %) at both ends.
    // Utland GmbH's rows at the closing rate, its result at the average.
    //
    // Closing assets: equipment 300 000 + 180 000 + 450 000 × 8,95
    // (4 027 500) = 4 507 500; receivables 400 000 + 150 000 × 8,95
    // (1 342 500) = 1 742 500 (the loan to Dotter AB eliminated); bank
    // 1 130 000 + 940 000 + 520 000 × 8,95 (4 654 000) = 6 724 000; in all
    // 12 974 000. Equity 8 524 740 (below), deferred tax 66 000 + 17 600 +
    // 30 800 × 8,95 (275 660) = 359 260, loans 300 000 + 400 000 × 8,95
    // (3 580 000) = 3 880 000, trade payables 150 000 + 60 000 = 210 000:
    // 12 974 000.
    const artie::Table groupBs = artie::ReadTitled(lines, "Koncernens balansräkning", "2013-12-31");
    ExpectLines(groupBs, {{"SUMMA TILLGÅNGAR", {12974000}},
                          {"Summa eget kapital", {8524740}},
                          {"SUMMA EGET KAPITAL OCH SKULDER", {12974000}}},
                1, "Koncernens balansräkning");
    // The parent company's own: equipment 300 000, receivables 400 000 +
    // 200 000, bank 1 130 000: 2 030 000; equity 100 000 + 700 000 + the
    // year's 480 000 = 1 280 000, untaxed reserves 300 000, loan 300 000,
    // payables 150 000: 2 030 000.
    const artie::Table parentBs = artie::ReadTitled(lines, "Moderbolagets balansräkning", "2013-12-31");
    ExpectLines(parentBs, {{"SUMMA TILLGÅNGAR", {2030000}},
                           {"Summa eget kapital", {1280000}},
                           {"Summa obeskattade reserver", {300000}},
                           {"SUMMA EGET KAPITAL OCH SKULDER", {2030000}}},
                1, "Moderbolagets balansräkning");
    // The group's income statement: Utland GmbH's at the average rate 9,05.
    // Sales 2 000 000 + 1 000 000 + 8 145 000 = 11 145 000; goods
    // 800 000 + 600 000 + 2 715 000 = 4 115 000; rent 300 000; depreciation
    // 100 000 + 60 000 + 452 500 = 612 500; operating result 6 117 500;
    // interest 20 000 + 271 500 = 291 500; after financial items 5 826 000;
    // the appropriations are the group's no more; tax 200 000 + 80 000 +
    // 905 000 = 1 185 000; deferred tax on the appropriations 22 % of
    // 100 000, -20 000 and 40 000 × 9,05: 22 000 - 4 400 + 79 640 = 97 240;
    // the year's result 4 543 760.
    const artie::Table groupRr = artie::ReadTitled(lines, "Koncernens resultaträkning", "2013-12-31");
    ExpectLines(groupRr, {{"Nettoomsättning", {11145000}},
                          {"Rörelseresultat", {6117500}},
                          {"Resultat efter finansiella poster", {5826000}},
                          {"Årets resultat", {4543760}}},
                0, "Koncernens resultaträkning");
    // The parent company's: 2 000 000 - 800 000 - 300 000 - 100 000 =
    // 800 000, less interest 20 000: 780 000; appropriation -100 000, tax
    // -200 000: 480 000.
    const artie::Table parentRr = artie::ReadTitled(lines, "Moderbolagets resultaträkning", "2013-12-31");
    ExpectLines(parentRr, {{"Nettoomsättning", {2000000}},
                           {"Rörelseresultat", {800000}},
                           {"Resultat efter finansiella poster", {780000}},
                           {"Årets resultat", {480000}}},
                0, "Moderbolagets resultaträkning");

    // The group's changes in equity, columns: share capital, other
    // contributed capital, other reserves, retained earnings with the
    // year's result, minority, total.
    // Opening: share capital 100 000 + 50 000 + 25 000 × 8,85 (221 250) =
    // 371 250; retained: 78 % of the untaxed reserves 200 000, 100 000 and
    // 100 000 × 8,85 (156 000 + 78 000 + 690 300) and the retained earnings
    // 1 100 000 + 450 000 + 175 000 × 8,85 (1 548 750): 4 023 050.
    // Translation: Utland GmbH's opening equity at the closing less the
    // opening rate, its year's change at the closing less the average rate:
    // share capital 25 000 × 0,10 = 2 500; the translation reserve holds the
    // result's, 411 200 × -0,10 = -41 120; retained earnings 175 000 × 0,10
    // + 78 000 × 0,10 (the reserves' equity part) and the reserves' growth
    // 31 200 moved from free equity (net 0 × -0,10) = 25 300; in all
    // 278 000 × 0,10 + 411 200 × -0,10 = -13 320.
    // Result 4 543 760; dividend 400 000 (Moder AB's, in kronor); no new
    // issue, no other movement.
    // Closing: share capital 100 000 + 50 000 + 223 750 = 373 750; the
    // translation reserve -41 120; retained 78 % of the reserves 300 000,
    // 80 000 and 140 000 × 8,95 (234 000 + 62 400 + 977 340), retained
    // earnings 700 000 + 450 000 + 1 566 250, the reserves' growth out of
    // the free equity -78 000 + 15 600 - 31 200 × 8,95 (-279 240), the
    // year's result 4 543 760: 8 192 110; in all 8 524 740.
    ExpectLines(EquityTable(lines, "Koncernen"),
                {{"Belopp vid årets ingång", {371250, 0, 0, 4023050, 0, 4394300}},
                 {"Omräknings- differenser", {2500, 0, -41120, 25300, 0, -13320}},
                 {"Årets resultat", {0, 0, 0, 4543760, 0, 4543760}},
                 {"Utdelning", {0, 0, 0, -400000, 0, -400000}},
                 {"Nyemission", {0, 0, 0, 0, 0, 0}},
                 {"Övriga förändringar", {0, 0, 0, 0, 0, 0}},
                 {"Belopp vid årets utgång", {373750, 0, -41120, 8192110, 0, 8524740}}},
                0, "Förändringar i eget kapital, koncernen");
    // The parent company's own: no split, no translation.
    ExpectLines(EquityTable(lines, "Moderbolaget"),
                {{"Belopp vid årets ingång", {100000, 0, 1100000, 1200000}},
                 {"Årets resultat", {0, 0, 480000, 480000}},
                 {"Utdelning", {0, 0, -400000, -400000}},
                 {"Nyemission", {0, 0, 0, 0}},
                 {"Övriga förändringar", {0, 0, 0, 0}},
                 {"Belopp vid årets utgång", {100000, 0, 1180000, 1280000}}},
                0, "Förändringar i eget kapital, moderbolaget");

    // The cash flow, Utland GmbH's flows at the average rate 9,05.
    // Provisions: the deferred tax's growth 22 000 - 4 400 + 8 800 × 9,05
    // (79 640) = 97 240. Tax -(1 185 000 + 97 240). Before working capital
    // 5 826 000 + 612 500 + 97 240 - 1 282 240 = 5 253 500. Receivables
    // -(100 000 + 50 000 × 9,05) = -552 500; payables 50 000 + 20 000 =
    // 70 000 (the loan within the group is no flow): -482 500. Investments:
    // none (the equipment only depreciated). Loans -(100 000 + 300 000 ×
    // 9,05) = -2 815 000; dividend -400 000: -3 215 000. The year's flow
    // 1 556 000 (bank: Moder AB -70 000, Dotter AB +540 000, Utland GmbH
    // 120 000 × 9,05); cash at the start 1 200 000 + 400 000 + 400 000 ×
    // 8,85 = 5 140 000; its translation 400 000 × 0,10 + 120 000 × -0,10 =
    // 28 000; at the end 6 724 000.
    ExpectLines(artie::ReadTitled(lines, "Koncernens kassaflödesanalys", "2013"),
                {{"Resultat efter finansiella poster", {5826000}},
                 {"Av- och nedskrivningar", {612500}},
                 {"Förändring av avsättningar", {97240}},
                 {"Skatt på årets resultat", {-1282240}},
                 {"Kassaflöde från den löpande verksamheten före förändringar av rörelsekapital", {5253500}},
                 {"Förändring av varulager", {0}},
                 {"Förändring av rörelsefordringar", {-552500}},
                 {"Förändring av rörelseskulder", {70000}},
                 {"Kassaflöde från förändringar av rörelsekapital", {-482500}},
                 {"Investeringar i immateriella och materiella anläggningstillgångar", {0}},
                 {"Investeringar i finansiella anläggningstillgångar", {0}},
                 {"Förändring av kortfristiga placeringar", {0}},
                 {"Kassaflöde från investeringsverksamheten", {0}},
                 {"Förändring av lån", {-2815000}},
                 {"Utbetald utdelning", {-400000}},
                 {"Nyemission", {0}},
                 {"Övriga förändringar i eget kapital", {0}},
                 {"Kassaflöde från finansieringsverksamheten", {-3215000}},
                 {"Differens mellan balansräkningarnas sidor", {0}},
                 {"Årets kassaflöde", {1556000}},
                 {"Likvida medel vid årets början", {5140000}},
                 {"Kursdifferens i likvida medel", {28000}},
                 {"Likvida medel vid årets slut", {6724000}}},
                0, "Koncernens kassaflödesanalys");
    artie::ExpectReportTies(layout, "2013", true);
    ASSERT_TRUE(frame->CloseGroup(false));
}

// The same group in kronor alone (Moder AB and Dotter AB): no translation,
// and no equity movement but the year's result and the dividend the books
// hold.
TEST_F(ArHandSumTest, AGroupInCrownsAloneMovesItsEquityOnlyAsItsBooksDo) {
    const std::string layout = PrintedReport("Koncern Handsumma Kronor", false);
    ASSERT_FALSE(layout.empty());
    std::ofstream(std::string(SAMTRAK_TEST_BINARY_DIR) + "/hand_sum_report_kronor.txt") << layout;
    const std::vector<std::string> lines = artie::Lines(layout);
    // Closing: equipment 480 000, receivables 400 000, bank 2 070 000:
    // 2 950 000; equity 2 356 400 (below), deferred tax 66 000 + 17 600,
    // loan 300 000, payables 210 000: 2 950 000.
    ExpectLines(artie::ReadTitled(lines, "Koncernens balansräkning", "2013-12-31"),
                {{"SUMMA TILLGÅNGAR", {2950000}},
                 {"Summa eget kapital", {2356400}},
                 {"SUMMA EGET KAPITAL OCH SKULDER", {2950000}}},
                1, "Koncernens balansräkning");
    // Sales 3 000 000, goods 1 400 000, rent 300 000, depreciation 160 000:
    // 1 140 000; interest 20 000: 1 120 000; tax 280 000, deferred 22 000 -
    // 4 400 = 17 600: 822 400.
    ExpectLines(artie::ReadTitled(lines, "Koncernens resultaträkning", "2013-12-31"),
                {{"Nettoomsättning", {3000000}},
                 {"Rörelseresultat", {1140000}},
                 {"Resultat efter finansiella poster", {1120000}},
                 {"Årets resultat", {822400}}},
                0, "Koncernens resultaträkning");
    // Opening: share capital 150 000; retained 78 % of 200 000 + 100 000
    // (234 000) and 1 100 000 + 450 000: 1 784 000. Closing: 78 % of
    // 300 000 + 80 000 (296 400), 700 000 + 450 000, the reserves' growth
    // out of free equity -78 000 + 15 600, the result 822 400: 2 206 400.
    ExpectLines(EquityTable(lines, "Koncernen"),
                {{"Belopp vid årets ingång", {150000, 0, 0, 1784000, 0, 1934000}},
                 {"Omräknings- differenser", {0, 0, 0, 0, 0, 0}},
                 {"Årets resultat", {0, 0, 0, 822400, 0, 822400}},
                 {"Utdelning", {0, 0, 0, -400000, 0, -400000}},
                 {"Nyemission", {0, 0, 0, 0, 0, 0}},
                 {"Övriga förändringar", {0, 0, 0, 0, 0, 0}},
                 {"Belopp vid årets utgång", {150000, 0, 0, 2206400, 0, 2356400}}},
                0, "Förändringar i eget kapital, koncernen");
    // 1 120 000 + 160 000 + 17 600 - 297 600 = 1 000 000; receivables
    // -100 000, payables +70 000; loan -100 000, dividend -400 000; the
    // year's flow 470 000 from 1 600 000 to 2 070 000.
    ExpectLines(artie::ReadTitled(lines, "Koncernens kassaflödesanalys", "2013"),
                {{"Förändring av avsättningar", {17600}},
                 {"Skatt på årets resultat", {-297600}},
                 {"Kassaflöde från den löpande verksamheten före förändringar av rörelsekapital", {1000000}},
                 {"Förändring av rörelsefordringar", {-100000}},
                 {"Förändring av rörelseskulder", {70000}},
                 {"Förändring av lån", {-100000}},
                 {"Utbetald utdelning", {-400000}},
                 {"Övriga förändringar i eget kapital", {0}},
                 {"Årets kassaflöde", {470000}},
                 {"Likvida medel vid årets början", {1600000}},
                 {"Kursdifferens i likvida medel", {0}},
                 {"Likvida medel vid årets slut", {2070000}}},
                0, "Koncernens kassaflödesanalys");
    artie::ExpectReportTies(layout, "2013", false);
    ASSERT_TRUE(frame->CloseGroup(false));
}

// The books of a company as the test writes them, in its own currency
// (whole units): a balance-sheet account's closing balance of last year
// (which is also this year's opening, #IB 0) and of this year, a result
// account's result of last year and of this year.
struct NoteBookLine {
    int account;
    const char* name;
    long long lastYear;
    long long thisYear;
};

// A SIE file of the books: #UB -1, #IB 0 and #UB 0 for the balance-sheet
// accounts (below 3000), #RES -1 and #RES 0 for the others.
std::string NoteBooksSie(const char* company, const std::vector<NoteBookLine>& lines) {
    std::string out = "#FLAGGA 0\n#FORMAT PC8\n#SIETYP 1\n#FNAMN \"" + std::string(company) +
                      "\"\n#RAR 0 20120101 20121231\n#RAR -1 20110101 20111231\n#KPTYP EUBAS97\n";
    for (const NoteBookLine& line : lines) out += "#KONTO " + std::to_string(line.account) + " \"" + line.name + "\"\n";
    for (const NoteBookLine& line : lines) {
        const std::string account = std::to_string(line.account) + " ";
        if (line.account < 3000) {
            out += "#UB -1 " + account + AcctSieAmount(line.lastYear * 100) + "\n";
            out += "#IB 0 " + account + AcctSieAmount(line.lastYear * 100) + "\n";
            out += "#UB 0 " + account + AcctSieAmount(line.thisYear * 100) + "\n";
        } else {
            out += "#RES -1 " + account + AcctSieAmount(line.lastYear * 100) + "\n";
            out += "#RES 0 " + account + AcctSieAmount(line.thisYear * 100) + "\n";
        }
    }
    return out;
}

// The rows of a fixed-asset note and their figures in its four columns:
// the group this year and the year before, the parent company this year
// and the year before; 0 where the note prints "-".
struct NoteCellRow {
    const char* label;
    long long cells[4];
};

// The fixed-asset notes show the books: the cost and the accumulated
// depreciation that the base chart keeps apart (1110/1130 against 1119,
// 1220 against 1229) at the year's end of both years and at this year's
// start, the group's translation difference from the rates, the year's
// movements from "Uppgifter ÅR"; each column adds up, this year's opening
// is last year's closing, and the carrying amount is the balance sheet's.
TEST_F(ArAccountantRoadTest, TheFixedAssetNotesShowTheBooksCostAndDepreciationForBothYears) {
    const char* const name = "Koncern Noter";
    // Every company's books balance: this year's #UB and #RES add up to 0,
    // last year's #UB and #RES too; #IB 0 is last year's #UB.
    // Moder AB (SEK): buildings bought for 200 000, depreciated by 40 000;
    // equipment bought for 80 000, some of cost 30 000 (depreciated by
    // 20 000) sold, depreciated by 90 000.
    //   last year: 1 000 000 - 100 000 + 300 000 + 400 000 - 150 000 + 100 000
    //   + 200 000 - 100 000 - 1 450 000 = 200 000, the result -280 000 +
    //   80 000 = -200 000;
    //   this year: 1 200 000 - 140 000 + 300 000 + 450 000 - 220 000 +
    //   100 000 + 330 000 - 100 000 - 1 450 000 = 470 000, the result
    //   -600 000 + 130 000 = -470 000.
    ownBooks["moder.se"] = NoteBooksSie("Moder AB", {{1110, "Byggnader", 1000000, 1200000},
                                                     {1119, "Ack avskr byggnader", -100000, -140000},
                                                     {1130, "Mark", 300000, 300000},
                                                     {1220, "Inventarier", 400000, 450000},
                                                     {1229, "Ack avskr inventarier", -150000, -220000},
                                                     {1310, "Andelar i koncernforetag", 100000, 100000},
                                                     {1930, "Bank", 200000, 330000},
                                                     {2081, "Aktiekapital", -100000, -100000},
                                                     {2091, "Balanserad vinst", -1450000, -1450000},
                                                     {3001, "Forsaljning", -280000, -600000},
                                                     {7830, "Avskrivningar", 80000, 130000}});
    // Dotter AB (SEK): buildings depreciated by 20 000; equipment bought for
    // 60 000, depreciated by 30 000.
    //   last year: 500 000 - 50 000 + 200 000 - 80 000 + 130 000 - 50 000 -
    //   600 000 = 50 000, the result -100 000 + 50 000 = -50 000;
    //   this year: 500 000 - 70 000 + 260 000 - 110 000 + 220 000 - 50 000 -
    //   600 000 = 150 000, the result -200 000 + 50 000 = -150 000.
    ownBooks["dotter.se"] = NoteBooksSie("Dotter AB", {{1110, "Byggnader", 500000, 500000},
                                                       {1119, "Ack avskr byggnader", -50000, -70000},
                                                       {1220, "Inventarier", 200000, 260000},
                                                       {1229, "Ack avskr inventarier", -80000, -110000},
                                                       {1930, "Bank", 130000, 220000},
                                                       {2081, "Aktiekapital", -50000, -50000},
                                                       {2091, "Balanserad vinst", -600000, -600000},
                                                       {3001, "Forsaljning", -100000, -200000},
                                                       {7830, "Avskrivningar", 50000, 50000}});
    // Utland GmbH (EUR; opening rate 8,85, closing 8,95, average 9,05): its
    // fixed assets unchanged in euro, so that they move in crowns by the
    // rates alone.
    //   last year: 10 000 - 1 000 + 2 000 - 500 + 1 500 - 2 000 - 9 000 =
    //   1 000, the result -1 000; this year: 10 000 - 1 000 + 2 000 - 500 +
    //   2 500 - 2 000 - 9 000 = 2 000, the result -2 000.
    ownBooks["utland.se"] = NoteBooksSie("Utland GmbH", {{1110, "Gebaeude", 10000, 10000},
                                                         {1119, "Abschreibungen Gebaeude", -1000, -1000},
                                                         {1220, "Ausstattung", 2000, 2000},
                                                         {1229, "Abschreibungen Ausstattung", -500, -500},
                                                         {1930, "Bank", 1500, 2500},
                                                         {2081, "Stammkapital", -2000, -2000},
                                                         {2091, "Gewinnvortrag", -9000, -9000},
                                                         {3001, "Umsatz", -1000, -2000}});
    MakeGroupOf(name, {{1, CBolag::kModer, "Moder AB", "SEK", "000000-0000", "moder.se", 0, AcctMend::kNone, {1}},
                       {2, CBolag::kDotter, "Dotter AB", "SEK", "", "dotter.se", 0, AcctMend::kNone, {}},
                       {3, CBolag::kDotter, "Utland GmbH", "EUR", "", "utland.se", 0, AcctMend::kNone, {}}});
    ASSERT_FALSE(HasFailure());
    ImportBalances();
    // Every file read without a word but the parent company's question of
    // last year's values, answered "Ja" (its first button).
    EXPECT_EQ(importBoxes, (std::vector<std::vector<std::string>>{
                               {"Vill du även importera föregående års/periods värden för moderföretaget?",
                                "Importen klar"},
                               {"Importen klar"},
                               {"Importen klar"}}));

    // The group table's book values (Utland's at the closing rate):
    //   buildings 1 200 000 - 140 000 + 300 000 = 1 360 000, 500 000 -
    //   70 000 = 430 000, (10 000 - 1 000) x 8,95 = 80 550: 1 870 550;
    //   equipment 450 000 - 220 000 = 230 000, 260 000 - 110 000 = 150 000,
    //   (2 000 - 500) x 8,95 = 13 425: 393 425.
    ASSERT_EQ(GroupFigure("ATM1"), 1870550);
    ASSERT_EQ(GroupFigure("ATM3"), 393425);
    ASSERT_EQ(ParentFigure("ATM1"), 1360000);
    ASSERT_EQ(ParentFigure("ATM3"), 230000);
    // The parent company's last year from its books: 1 000 000 - 100 000 +
    // 300 000 = 1 200 000; 400 000 - 150 000 = 250 000.
    const auto parentLastYear = [this](const char* code) {
        const CKolumnHanterare& columns = Group().m_KolumnHanterare;
        CNum0 amount;
        (void)amount.Parse(columns.m_FgModer.GetAt(columns.FindRadId(code)).GetText(), CNum::kCharProcess,
                           CNum::kCharProcess);
        return amount.IsValid() ? amount.m_Value / 1000000 : 0;
    };
    EXPECT_EQ(parentLastYear("ATM1"), 1200000);
    EXPECT_EQ(parentLastYear("ATM3"), 250000);
    // Last year's group balance sheet as the accountant types it in
    // "Föregående års/periods värden" from last year's report (Utland's at
    // last year's closing rate, 8,85): buildings 1 300 000 - 100 000 +
    // 500 000 - 50 000 + 9 000 x 8,85 = 1 729 650; equipment 400 000 -
    // 150 000 + 200 000 - 80 000 + 1 500 x 8,85 = 383 275.
    CKolumnHanterare& table = Group().m_KolumnHanterare;
    table.m_FgSamtrak.GetAt(table.FindRadId("ATM1")).SetFileText("1729650");
    table.m_FgSamtrak.GetAt(table.FindRadId("ATM3")).SetFileText("383275");

    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    Activate();
    AddGroupSetupHandlers(*frame);
    // "Uppgifter ÅR": the year's movements, which the books do not tell
    // apart.
    TypeInMatrix({{"ByggnaderInkop", "Moder AB", "200000"},
                  {"ByggnaderAvskr", "Moder AB", "-40000"},
                  {"InventarierInkop", "Moder AB", "80000"},
                  {"InventarierAvyttr", "Moder AB", "-30000"},
                  {"InventarierAvskrAvyttr", "Moder AB", "20000"},
                  {"InventarierAvskr", "Moder AB", "-90000"},
                  {"ByggnaderAvskr", "Dotter AB", "-20000"},
                  {"InventarierInkop", "Dotter AB", "60000"},
                  {"InventarierAvskr", "Dotter AB", "-30000"}});
    // Last year's: its opening values (last year's report's) and its
    // movements, in crowns.
    TypeInMatrix({{"ByggnaderAnskIB", "Moder AB", "1300000"},
                  {"ByggnaderAvskrIB", "Moder AB", "-70000"},
                  {"ByggnaderAvskr", "Moder AB", "-30000"},
                  {"InventarierAnskIB", "Moder AB", "350000"},
                  {"InventarierInkop", "Moder AB", "50000"},
                  {"InventarierAvskrIB", "Moder AB", "-100000"},
                  {"InventarierAvskr", "Moder AB", "-50000"},
                  {"ByggnaderAnskIB", "Dotter AB", "500000"},
                  {"ByggnaderAvskrIB", "Dotter AB", "-30000"},
                  {"ByggnaderAvskr", "Dotter AB", "-20000"},
                  {"InventarierAnskIB", "Dotter AB", "200000"},
                  {"InventarierAvskrIB", "Dotter AB", "-50000"},
                  {"InventarierAvskr", "Dotter AB", "-30000"},
                  {"ByggnaderAnskIB", "Utland GmbH", "88500"},
                  {"ByggnaderAvskrIB", "Utland GmbH", "-8850"},
                  {"InventarierAnskIB", "Utland GmbH", "17700"},
                  {"InventarierAvskrIB", "Utland GmbH", "-4425"}},
                 true);

    // Not 6, buildings and land (cost 1100..1117, 1130..1157, 1160..1199;
    // depreciation 1118..1119, 1158..1159). Columns: the group this year,
    // last year, the parent company this year, last year.
    //   Cost at this year's start = last year's closing (Utland's at the
    //   opening rate): 1 000 000 + 300 000 + 500 000 + 10 000 x 8,85 =
    //   1 888 500; the parent's 1 300 000.
    //   Purchases: 200 000 (the parent's).
    //   Translation: 10 000 x 8,95 - 10 000 x 8,85 - 0 x 9,05 = 1 000.
    //   Cost at the end: 1 200 000 + 300 000 + 500 000 + 10 000 x 8,95 =
    //   2 089 500 (= 1 888 500 + 200 000 + 1 000); last year's 1 888 500
    //   (= the typed 1 300 000 + 500 000 + 88 500); the parent's 1 500 000
    //   and 1 300 000.
    //   Depreciation at the start: -100 000 - 50 000 - 1 000 x 8,85 =
    //   -158 850; last year's typed -70 000 - 30 000 - 8 850 = -108 850; the
    //   parent's -100 000 and -70 000.
    //   Translation: -1 000 x (8,95 - 8,85) = -100.
    //   The year's: -40 000 - 20 000 = -60 000; last year's -30 000 - 20 000
    //   = -50 000; the parent's -40 000 and -30 000.
    //   At the end: -140 000 - 70 000 - 1 000 x 8,95 = -218 950 (= -158 850
    //   - 100 - 60 000); last year's -158 850 (= -108 850 - 50 000); the
    //   parent's -140 000 and -100 000.
    //   Carrying amount: 2 089 500 - 218 950 = 1 870 550; 1 729 650; the
    //   parent's 1 360 000 and 1 300 000 - 100 000 = 1 200 000.
    const std::vector<NoteCellRow> buildings = {
        {"Ingående anskaffningsvärden", {1888500, 1888500, 1300000, 1300000}},
        {"Inköp", {200000, 0, 200000, 0}},
        {"Rörelseförvärv", {0, 0, 0, 0}},
        {"Försäljningar och utrangeringar", {0, 0, 0, 0}},
        {"Omräkningsdifferenser", {1000, 0, 0, 0}},
        {"Utgående ackumulerade anskaffningsvärden", {2089500, 1888500, 1500000, 1300000}},
        {"Ingående avskrivningar", {-158850, -108850, -100000, -70000}},
        {"Försäljningar och utrangeringar", {0, 0, 0, 0}},
        {"Omräkningsdifferenser", {-100, 0, 0, 0}},
        {"Årets avskrivningar", {-60000, -50000, -40000, -30000}},
        {"Utgående ackumulerade avskrivningar", {-218950, -158850, -140000, -100000}},
        {"Utgående redovisat värde", {1870550, 1729650, 1360000, 1200000}},
    };
    // Not 8, equipment (cost 1220..1227 and the other groups' x0..x7;
    // depreciation 1228..1229 and the other groups' x8..x9).
    //   Cost at the start: 400 000 + 200 000 + 2 000 x 8,85 = 617 700; the
    //   parent's 400 000.
    //   Purchases: 80 000 + 60 000 = 140 000; last year's 50 000 (the
    //   parent's); the parent's 80 000.
    //   Sales: -30 000 (the parent's).
    //   Translation: 2 000 x (8,95 - 8,85) = 200.
    //   Cost at the end: 450 000 + 260 000 + 2 000 x 8,95 = 727 900 (=
    //   617 700 + 140 000 - 30 000 + 200); last year's 617 700 (= the typed
    //   350 000 + 200 000 + 17 700 + 50 000); the parent's 450 000 and
    //   400 000.
    //   Depreciation at the start: -150 000 - 80 000 - 500 x 8,85 =
    //   -234 425; last year's typed -100 000 - 50 000 - 4 425 = -154 425;
    //   the parent's -150 000 and -100 000.
    //   Sales: 20 000 (the parent's). Translation: -500 x 0,10 = -50.
    //   The year's: -90 000 - 30 000 = -120 000; last year's -50 000 -
    //   30 000 = -80 000; the parent's -90 000 and -50 000.
    //   At the end: -220 000 - 110 000 - 500 x 8,95 = -334 475 (= -234 425
    //   + 20 000 - 50 - 120 000); last year's -234 425 (= -154 425 -
    //   80 000); the parent's -220 000 and -150 000.
    //   Carrying amount: 727 900 - 334 475 = 393 425; 383 275; the parent's
    //   230 000 and 250 000.
    const std::vector<NoteCellRow> equipment = {
        {"Ingående anskaffningsvärden", {617700, 567700, 400000, 350000}},
        {"Inköp", {140000, 50000, 80000, 50000}},
        {"Rörelseförvärv", {0, 0, 0, 0}},
        {"Försäljningar och utrangeringar", {-30000, 0, -30000, 0}},
        {"Omräkningsdifferenser", {200, 0, 0, 0}},
        {"Utgående ackumulerade anskaffningsvärden", {727900, 617700, 450000, 400000}},
        {"Ingående avskrivningar", {-234425, -154425, -150000, -100000}},
        {"Försäljningar och utrangeringar", {20000, 0, 20000, 0}},
        {"Omräkningsdifferenser", {-50, 0, 0, 0}},
        {"Årets avskrivningar", {-120000, -80000, -90000, -50000}},
        {"Utgående ackumulerade avskrivningar", {-334475, -234425, -220000, -150000}},
        {"Utgående redovisat värde", {393425, 383275, 230000, 250000}},
    };

    const std::string pdf = groups.Native(std::string(name) + ".pdf");
    PrintToPdf(pdf);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string layout = codepage::Utf8ToCp1252(printtest::PdfText(pdf)).str();
    const std::vector<std::string> lines = artie::Lines(layout);
    for (const auto& [number, title, expected] :
         {std::tuple{6, "Byggnader och mark", &buildings}, {8, "Inventarier, verktyg och installationer", &equipment}}) {
        SCOPED_TRACE(title);
        size_t at = 0;
        const std::regex heading("^\\s*Not ([0-9]+) " + std::string(title) + "\\s*$");
        std::smatch match;
        while (at < lines.size() && !std::regex_match(lines[at], match, heading)) ++at;
        ASSERT_LT(at, lines.size()) << layout;
        EXPECT_EQ(std::stoi(match[1].str()), number);
        size_t years = at + 1;
        while (years < lines.size() && years < at + 4 && lines[years].find(" 2012 ") == std::string::npos) ++years;
        ASSERT_LT(years, at + 4) << lines[at];
        // The note's lines, a page's foot and head between them left out
        // (the company's name and number, the page's number).
        std::vector<std::string> noteLines;
        for (size_t i = years; i < lines.size(); ++i) {
            if (i > years && std::regex_search(lines[i], std::regex("^\\s*Not [0-9]+ "))) break;
            if (artie::IsPageFoot(lines[i]) || artie::Trim(lines[i]) == "556677-8899" || artie::Trim(lines[i]).empty())
                continue;
            noteLines.push_back(lines[i]);
        }
        const artie::Table note = artie::ReadTable(noteLines, 0);
        ASSERT_EQ(note.edges.size(), 4u) << lines[years];
        // A row with nothing in any column is not printed.
        std::vector<NoteCellRow> shown;
        for (const NoteCellRow& row : *expected)
            if (row.cells[0] || row.cells[1] || row.cells[2] || row.cells[3]) shown.push_back(row);
        ASSERT_EQ(note.rows.size(), shown.size()) << layout.substr(layout.find(lines[at]), 2500);
        for (size_t r = 0; r < shown.size(); ++r) {
            const NoteCellRow& row = shown[r];
            EXPECT_EQ(note.rows[r].label, row.label);
            // A figure where the books or the matrix give one; nothing or
            // "-" where neither does.
            for (int c = 0; c < 4; ++c) {
                if (row.cells[c]) {
                    EXPECT_TRUE(note.rows[r].Has(c)) << row.label << " column " << c;
                }
                EXPECT_EQ(note.rows[r].At(c), row.cells[c]) << row.label << " column " << c;
            }
        }
        // Each column adds up: the opening and the movements make the
        // closing, of the cost and of the depreciation; cost less
        // depreciation is the carrying amount. This year's opening is last
        // year's closing.
        const auto& all = *expected;
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(all[0].cells[c] + all[1].cells[c] + all[2].cells[c] + all[3].cells[c] + all[4].cells[c],
                      all[5].cells[c]);
            EXPECT_EQ(all[6].cells[c] + all[7].cells[c] + all[8].cells[c] + all[9].cells[c], all[10].cells[c]);
            EXPECT_EQ(all[5].cells[c] + all[10].cells[c], all[11].cells[c]);
        }
        for (const int c : {0, 2}) {
            EXPECT_EQ(all[0].cells[c], all[5].cells[c + 1]);
            EXPECT_EQ(all[6].cells[c], all[10].cells[c + 1]);
        }
    }
    // The closing check finds no difference between the notes and the
    // balance sheets.
    CCheckOwner owner;
    owner.List().CheckNotesWithoutReference();
    const std::string findings = GetFindingsText(owner.List()).str();
    EXPECT_EQ(findings.find("'Byggnader och mark'"), std::string::npos) << findings;
    EXPECT_EQ(findings.find("'Inventarier, verktyg och installationer'"), std::string::npos) << findings;
    ASSERT_TRUE(frame->CloseGroup(false));
}

}  // namespace
