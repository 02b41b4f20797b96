// The annual report's road in the real main window, offscreen, under both
// rule sets: a new group made by the start guide (the shipped template in
// the templates folder, written at start) with the shipped group's typed
// balances, 33106 opens the annual-report window, whose dialog 808 ("&Skapa")
// makes the standard report; the print centre (33009, page 153, "&Alla",
// "PDF-fil") writes the report as a PDF file with the statements' amounts
// and the notes' numbers; 59693 writes it as RTF, which LibreOffice reads
// back; the group closed (the report saved) and opened again shows the same
// report without a question.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "MallFiles.h"
#include "ShippedGroupFixture.h"
#include "areditor/window/ArDlgTestSupport.h"
#include "model/services/GroupDialogs.h"
#include "platform/CodePage.h"
#include "printroad/JobTestSupport.h"
#include "printroad/RtfTestSupport.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/FrameCommands.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/print/PrintDlg.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/PrintSelection.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/controls/PList.h"

namespace {

// The files of a rule set and income-statement form (by nature 1, by
// function 0): the company table's rows and the four statements.
struct ArRoadStatementFiles {
    const char* rrTable;
    const char* brTable;
    const char* groupRr;
    const char* groupBr;
    const char* parentRr;
    const char* parentBr;
};

ArRoadStatementFiles ArRoadFilesOf(bool k3, int rrTyp) {
    if (k3)
        return rrTyp == 1 ? ArRoadStatementFiles{"RrkTabK3.mal", "BrTabK3.mal", "RrKK3.mal", "BrK3.mal", "RrMKK3.mal",
                                                 "BrMK3.mal"}
                          : ArRoadStatementFiles{"RrfTabK3.mal", "BrTabK3.mal", "RrFK3.mal", "BrK3.mal", "RrMFK3.mal",
                                                 "BrMK3.mal"};
    return rrTyp == 1 ? ArRoadStatementFiles{"RrkTab.mal", "BrTab.mal", "RrK.mal", "Br.mal", "RrMK.mal", "BrM.mal"}
                      : ArRoadStatementFiles{"RrfTab.mal", "BrTab.mal", "RrF.mal", "Br.mal", "RrMF.mal", "BrM.mal"};
}

// The shipped group's typed balances (the parent three times the
// subsidiary's) put into the guide's two companies; the company table's
// amounts by row of each company, as the tables show them.
struct ArRoadBalances {
    std::map<int, long> parent;
    std::map<int, long> subsidiary;
};

ArRoadBalances ArRoadTypeBalances(CSamtrakData& group, const ArRoadStatementFiles& files) {
    const std::vector<CRad> rows = shippedgroup::Definitions(files.rrTable, files.brTable);
    std::vector<const CRad*> list;
    for (const CRad& rad : rows) list.push_back(&rad);
    const std::map<int, std::string> accountRows = shippedgroup::AccountRows(list);
    ArRoadBalances balances;
    for (const auto& [id, scale, amounts] :
         {std::tuple<int, long, std::map<int, long>*>{1, 3, &balances.parent}, {2, 1, &balances.subsidiary}}) {
        CBolag* company = group.m_BolagHanterare.FindBolag(id);
        if (!company) {
            ADD_FAILURE() << "no company " << id;
            continue;
        }
        company->m_Andel.ParseStored("100");
        company->m_bISaldoBokslut = true;
        company->m_bIValdEnhet = false;
        *amounts = shippedgroup::AmountsByRow(group.m_KolumnHanterare, accountRows, shippedgroup::TrialBalance(scale, true));
        for (const auto& [row, amount] : *amounts)
            company->m_Kolumner.m_SaldoBokslut.GetAt(row).SetFileText(std::to_string(amount).c_str());
    }
    group.m_KolumnHanterare.RecalcEliminations();
    group.SetModified(1);
    return balances;
}

// A statement's line of a row template: its text and the amount its
// company-table rows sum to.
struct ArRoadLine {
    std::string text;
    long amount = 0;
    std::string noteRef;  // the name the line's note begins with
};

std::vector<ArRoadLine> ArRoadStatement(const CSamtrakData& group, const char* file,
                                        const std::vector<const std::map<int, long>*>& companies) {
    std::vector<ArRoadLine> lines;
    for (const malltest::MallBlock& block : malltest::ReadBlocks(malltest::ShippedBytes(file))) {
        if (!block.Has("RADID")) continue;
        ArRoadLine line;
        line.text = block.Name().str();
        line.noteRef = block.Value("NOTREF").str();
        if (!line.noteRef.empty() && line.noteRef[0] == '@') line.noteRef.erase(0, 1);
        for (const CString& code : malltest::SplitCodes(block.Code())) {
            const int row = group.m_KolumnHanterare.FindRadId(code.c_str());
            for (const std::map<int, long>* amounts : companies) {
                const auto found = amounts->find(row);
                if (found != amounts->end()) line.amount += found->second;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// An amount as the printouts show it: groups of three digits.
std::string ArRoadAmount(long amount) {
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), " ");
    return (amount < 0 ? "-" : "") + digits;
}

// A text as a pattern: its words apart by any blanks or line breaks (the
// PDF wraps long lines), the regular-expression characters quoted.

// LibreOffice's text of the RTF as the PDF's words show it: no tabs before
// or inside a line, no-break and six-per-em spaces as blanks, one blank
// between words, no empty lines.
std::string ArRoadPlainText(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\xc2' && i + 1 < text.size() && text[i + 1] == '\xa0') {
            c = ' ';
            ++i;
        }
        // LibreOffice writes a run of blanks with six-per-em spaces between.
        if (text.compare(i, 3, "\xe2\x80\x86") == 0) {
            c = ' ';
            i += 2;
        }
        if (c == '\t') c = ' ';
        if (c == ' ' && (plain.empty() || plain.back() == '\n' || plain.back() == ' ')) continue;
        if (c == '\n') {
            while (!plain.empty() && plain.back() == ' ') plain.pop_back();
            if (plain.empty() || plain.back() == '\n') continue;
        }
        plain += c;
    }
    return plain;
}

// The part of a text from a statement's title above its column heads to
// the next title.
std::string ArRoadSection(const std::string& text, const char* title, const char* next) {
    const size_t start = text.find(codepage::Cp1252ToUtf8(title) + "\nBelopp i SEK");
    if (start == std::string::npos) return std::string();
    const size_t end = text.find(codepage::Cp1252ToUtf8(next), start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The notes as the printout numbers them: number and title.
std::vector<std::pair<int, std::string>> ArRoadNotes(const std::string& text) {
    std::vector<std::pair<int, std::string>> notes;
    const std::regex note("\nNot ([0-9]+) ([^\n]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), note), end; it != end; ++it)
        notes.emplace_back(std::stoi((*it)[1].str()), (*it)[2].str());
    return notes;
}

// Every line of a statement with an amount shows in the section with that
// amount and, where it names a note, the number of that note; lines whose
// amounts the consolidation moves are left to its own tests.
::testing::AssertionResult ArRoadShowsStatement(const std::string& section, const std::vector<ArRoadLine>& lines,
                                                const std::vector<std::pair<int, std::string>>& notes,
                                                const std::vector<std::string>& moved) {
    if (section.empty()) return ::testing::AssertionFailure() << "no such statement";
    std::string missing;
    int checked = 0;
    for (const ArRoadLine& line : lines) {
        if (line.amount == 0 || std::find(moved.begin(), moved.end(), line.text) != moved.end()) continue;
        std::string number;
        if (!line.noteRef.empty()) {
            for (const auto& [n, title] : notes)
                if (title.rfind(codepage::Cp1252ToUtf8(line.noteRef), 0) == 0) number = std::to_string(n);
            if (number.empty()) missing += "no note " + line.noteRef + "; ";
        }
        const std::regex shown("\\n" + ardlgtest::TextPattern(codepage::Cp1252ToUtf8(line.text)) + (number.empty() ? "" : "\\s+" + number) + "\\s+" +
                               ardlgtest::TextPattern(codepage::Cp1252ToUtf8(ArRoadAmount(line.amount))) + "\\n");
        if (!std::regex_search(section, shown))
            missing += line.text + (number.empty() ? "" : " " + number) + " " + ArRoadAmount(line.amount) + "; ";
        ++checked;
    }
    if (checked < 10) return ::testing::AssertionFailure() << "only " << checked << " lines with amounts";
    if (!missing.empty()) return ::testing::AssertionFailure() << codepage::Cp1252ToUtf8(missing) << "\n" << section;
    return ::testing::AssertionSuccess();
}

std::vector<std::string> ArRoadHeadings(const CArReportCtrl& report) {
    std::vector<std::string> names;
    const CReportDoc* doc = report.GetDataDoc();
    for (int i = 0; doc && i < doc->GetRubCount(); ++i) names.push_back(doc->GetRub(i)->GetName().str());
    return names;
}

class ArRoadFrameTest : public ardlgtest::ArDlgFrameTest {
protected:
    void SetUp() override {
        // The main window takes 33009 when the print centre is installed
        // before it is made, as at start.
        InstallPrintCentre();
        ArDlgFrameTest::SetUp();
        GroupIoServices().askFile = [this](const GroupFileQuestion& question, CString& path) {
            fileQuestions.push_back(question.name.str());
            path = CString(codepage::Utf8ToCp1252(rtfPath).c_str());
            return true;
        };
    }

    void TearDown() override {
        m_standardWatch.reset();
        ArDlgFrameTest::TearDown();
    }

    // 33106 opens the window; dialog 808, whenever it shows, is answered
    // "&Skapa" (the standard documents it ticks for the group) and counted.
    CArDlg* OpenWindow() {
        if (!m_standardWatch) {
            m_standardWatch = std::make_unique<QTimer>();
            m_standardWatch->setInterval(5);
            QObject::connect(m_standardWatch.get(), &QTimer::timeout, [this] {
                auto* dialog = dynamic_cast<CArSDlg*>(QApplication::activeModalWidget());
                if (!dialog || !dialog->isVisible() || dialog == m_answered) return;
                m_answered = dialog;
                ++standardDialogs;
                QWidget* button = dialog->GetDlgItem(CArSDlg::IDC_ARS_CREATE);
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
                QApplication::processEvents();
            });
            m_standardWatch->start();
        }
        EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
        QCoreApplication::processEvents();
        return Editor();
    }

    printtest::CScriptedPrinterSystem printers;
    printtest::CScriptedPrintUi printUi;
    // Where the RTF export writes; the names the export asked for.
    std::string rtfPath;
    std::vector<std::string> fileQuestions;
    int standardDialogs = 0;

private:
    std::unique_ptr<QTimer> m_standardWatch;
    QPointer<CArSDlg> m_answered;
};

TEST_F(ArRoadFrameTest, TheWindowMakesShowsPrintsAndKeepsTheStandardReport) {
    struct ArRoadCase {
        const char* group;
        bool k3;
        const char* screenshot;
        const char* principles;
    };
    const ArRoadCase cases[] = {
        {"Koncern Regel", false, "ArMDI.png", "allmänna råd. Koncernredovisningen"},
        {"Koncern Tre", true, "ArMDI_K3.png", "allmänna råd BFNAR 2012:1"},
    };
    for (const ArRoadCase& c : cases) {
        SCOPED_TRACE(c.group);
        RunNewGroup(c.group, c.k3);
        ASSERT_TRUE(Group().m_bOpen);
        EXPECT_EQ(Group().m_nRegelverk == 3, c.k3);
        // The group's name as the company details give it.
        const std::string company = std::string(c.group) + " AB";
        GroupKHAppData().m_name = CString(company.c_str());
        // The shipped group's balances, typed as the company tables take them.
        const ArRoadStatementFiles files = ArRoadFilesOf(c.k3, Group().m_nRRTyp);
        const ArRoadBalances balances = ArRoadTypeBalances(Group(), files);
        CArReportCtrl* report = GetArReportCtrl();
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(report->HasNoData());
        messages.boxes.clear();
        sizeUi.asked = 0;
        standardDialogs = 0;

        // 33106: the window makes the report the group needs and shows it.
        CArDlg* editor = OpenWindow();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(standardDialogs, 1);
        EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
        // The group's size is asked first while it is unset.
        EXPECT_EQ(sizeUi.asked, 1);
        const std::vector<std::string> headings = ArRoadHeadings(*report);
        ASSERT_EQ(headings.size(), 11u);
        EXPECT_EQ(headings.front(), "Försättsblad");
        EXPECT_TRUE(report->IsDataModified());
        // It opens in review on the first document's pages.
        EXPECT_TRUE(editor->IsReviewMode());
        EXPECT_GT(editor->GetReviewJob().m_pageStore.GetPageCount(), 0);
        // The document list holds the report's documents in its order; the
        // keys walk to its last entry and back to its first.
        CArTreeListBox* tree = editor->GetTree();
        std::vector<std::string> documents;
        for (int row = 0; row < tree->count(); ++row) {
            const CArTreeItem* item = CArTreeItemList::AsItem(tree->GetNodeAt(row));
            const CReportRub* rub = item && item->IsRub() ? item->GetRub() : nullptr;
            if (rub && rub->GetLevel() == 1) documents.push_back(rub->GetName().str());
        }
        EXPECT_EQ(documents, headings);
        EXPECT_TRUE(frame->SendCommand(ID_LAST_DOCUMENT));
        EXPECT_EQ(tree->GetCurSel(), tree->count() - 1);
        EXPECT_TRUE(frame->SendCommand(ID_FIRST_DOCUMENT));
        EXPECT_EQ(tree->GetCurSel(), 0);
        QMdiSubWindow* arWindow = frame->MdiArea()->activeSubWindow();
        ASSERT_NE(arWindow, nullptr);
        // Opened beside no other window: at the dialog's size, not as a bare
        // title bar.
        EXPECT_GT(arWindow->widget()->height(), 300);
        EXPECT_GT(arWindow->widget()->width(), 500);
        const QImage shot = frame->grab().toImage();
        EXPECT_TRUE(shot.save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" + c.screenshot));

        // 33009: page 153 lists the report's documents, "&Alla" chooses
        // them all and "&PDF-fil ..." writes the file; the print centre
        // comes back after the file and is closed.
        const std::string pdf = groups.Native(std::string(c.group) + ".pdf");
        printUi.savePath = codepage::Utf8ToCp1252(pdf);
        std::vector<std::string> listed;
        int chosen = -1;
        int shownAgain = 0;
        RunOnModal<CPrintDlg>([&](CPrintDlg& centre) {
            CPrintTab* page = ardlgtest::TickAnnualReportPage(centre);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(page->IsSelected(centre.Selection()));
            auto* documents = dynamic_cast<CPList*>(page->GetDlgItem(9525));
            ASSERT_NE(documents, nullptr);
            for (int i = 0; i < documents->GetCount(); ++i) listed.push_back(documents->GetEntryText(i).str());
            QAbstractButton* all = nullptr;
            for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("&Alla")) all = button;
            ASSERT_NE(all, nullptr);
            all->click();
            QCoreApplication::processEvents();
            chosen = 0;
            for (int i = 0; i < documents->GetCount(); ++i) chosen += documents->GetListModel().GetSel(i) ? 1 : 0;
            EXPECT_TRUE(centre.grab().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" +
                                           (c.k3 ? "print_centre_153_report_K3.png" : "print_centre_153_report.png")));
            auto* toPdf = qobject_cast<QAbstractButton*>(centre.GetDlgItem(IDC_PRINT_PDF));
            ASSERT_NE(toPdf, nullptr);
            EXPECT_TRUE(toPdf->isEnabled());
            toPdf->click();
            RunOnModal<CPrintDlg>([&shownAgain](CPrintDlg& again) {
                ++shownAgain;
                again.EndDialog(IDCANCEL);
            });
        });
        EXPECT_TRUE(frame->SendCommand(ID_PRINT_CENTRE));
        QCoreApplication::processEvents();
        EXPECT_EQ(listed, headings);
        EXPECT_EQ(chosen, 11);
        EXPECT_EQ(shownAgain, 1);
        EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
        ASSERT_TRUE(std::filesystem::exists(pdf));
        const std::string words = printtest::PdfWords(pdf);
        EXPECT_NE(words.find(codepage::Cp1252ToUtf8("Årsredovisning och koncernredovisning för")), std::string::npos)
            << words;
        EXPECT_NE(words.find(company), std::string::npos) << words;
        EXPECT_NE(words.find(codepage::Cp1252ToUtf8(c.principles)), std::string::npos) << words;

        // The contents: each document's title and its pages, whose heads
        // give those numbers, the first page showing the title (the front
        // page is not counted; the certificate, numbered on with the
        // others, is not in the contents).
        std::vector<std::string> pages;
        for (size_t from = 0; from < words.size();) {
            const size_t feed = std::min(words.find('\f', from), words.size());
            pages.push_back(words.substr(from, feed - from));
            from = feed + 1;
        }
        ASSERT_GT(pages.size(), 10u);
        const size_t contentsAt = words.find(codepage::Cp1252ToUtf8("Innehållsförteckning: Sida\n"));
        ASSERT_NE(contentsAt, std::string::npos) << words;
        const std::string contents = words.substr(contentsAt, words.find('\f', contentsAt) - contentsAt);
        const std::regex entry("\n([^\n]+) ([0-9]+)(-([0-9]+))?(?=\n)");
        std::vector<std::string> titles;
        // Each entry's line: its title and its pages.
        std::vector<std::string> entryLines;
        int lastPage = 0;
        const int counted = printtest::PdfPageCount(pdf) - 1;
        const std::string total = "(" + std::to_string(counted) + ")";
        for (std::sregex_iterator it(contents.begin(), contents.end(), entry), end; it != end; ++it) {
            const std::string title = (*it)[1].str();
            const int first = std::stoi((*it)[2].str());
            const int last = (*it)[4].matched ? std::stoi((*it)[4].str()) : first;
            titles.push_back(title);
            entryLines.push_back((*it)[0].str().substr(1));
            EXPECT_GE(first, lastPage) << title;
            lastPage = last;
            for (int number = first; number <= last; ++number) {
                const std::string head = company + " " + std::to_string(number) + total;
                const auto page = std::find_if(pages.begin(), pages.end(),
                                               [&head](const std::string& text) { return text.rfind(head, 0) == 0; });
                ASSERT_NE(page, pages.end()) << head << "\n" << words;
                if (number != first) continue;
                // (the contents' own title is its column's head)
                const bool shown = page->find("\n" + title + "\n") != std::string::npos ||
                                   page->find("\n" + title + ": Sida\n") != std::string::npos;
                EXPECT_TRUE(shown) << title << " on " << head << "\n" << *page;
            }
        }
        EXPECT_EQ(titles.size(), 9u) << contents;
        EXPECT_EQ(lastPage + 1, counted) << contents;
        // The certificate's page carries the last number.
        const std::string lastHead = company + " " + std::to_string(counted) + total;
        ASSERT_FALSE(pages.empty());
        const std::string& certificate = pages[pages.size() - 1].empty() && pages.size() > 1 ? pages[pages.size() - 2]
                                                                                             : pages.back();
        EXPECT_EQ(certificate.rfind(lastHead, 0), 0u) << certificate;
        EXPECT_NE(certificate.find(codepage::Cp1252ToUtf8("Fastställelseintyg")), std::string::npos) << certificate;

        // The notes numbered from 1 in the report's order.
        const CReportDoc* doc = report->GetDataDoc();
        std::vector<std::pair<int, std::string>> expectedNotes;
        for (int i = 0; doc && i < doc->GetRubCount(); ++i) {
            if (doc->GetRub(i)->GetName() != "Noter") continue;
            for (int n = 0; n < doc->GetRub(i)->GetSubRubCount(); ++n)
                expectedNotes.emplace_back(n + 1, codepage::Cp1252ToUtf8(doc->GetRub(i)->GetSubRub(n)->GetName().str()));
        }
        EXPECT_GT(expectedNotes.size(), 8u);
        const std::vector<std::pair<int, std::string>> notes = ArRoadNotes(words);
        EXPECT_EQ(notes, expectedNotes) << words;

        // The four statements with the group's amounts and the notes'
        // numbers. The group's statements take the parent's and the
        // subsidiary's amounts (wholly owned, no eliminations typed), but
        // the consolidation turns the untaxed reserves into equity and
        // deferred tax and the year's result into equity: those lines are
        // its own tests'.
        const std::vector<std::string> moved = {"Skatt på årets resultat", "Bundna reserver", "Fria reserver",
                                                "Årets resultat", "Avsättningar för uppskjuten skatt",
                                                "Balanserad vinst eller förlust inklusive årets resultat"};
        struct ArRoadStatementCase {
            const char* title;
            const char* next;
            const char* file;
            bool group;
        };
        const ArRoadStatementCase statements[] = {
            {"Koncernens resultaträkning", "Koncernens balansräkning", files.groupRr, true},
            {"Koncernens balansräkning", "Koncernens kassaflödesanalys", files.groupBr, true},
            {"Moderbolagets resultaträkning", "Moderbolagets balansräkning", files.parentRr, false},
            {"Moderbolagets balansräkning", "\nNoter\n", files.parentBr, false},
        };
        for (const ArRoadStatementCase& statement : statements) {
            SCOPED_TRACE(statement.title);
            const std::vector<ArRoadLine> lines =
                statement.group ? ArRoadStatement(Group(), statement.file, {&balances.parent, &balances.subsidiary})
                                : ArRoadStatement(Group(), statement.file, {&balances.parent});
            const std::string section = ArRoadSection(words, statement.title, statement.next);
            EXPECT_EQ(section.find(codepage::Cp1252ToUtf8(statement.title) + "\nBelopp i SEK Not 2023-"), 0u) << section;
            EXPECT_TRUE(ArRoadShowsStatement(section, lines, notes, statement.group ? moved : std::vector<std::string>{}));
        }

        // 59693: the report as RTF, which LibreOffice reads with the same
        // titles, statements and notes.
        rtfPath = groups.Native(std::string(c.group) + ".rtf");
        messages.boxes.clear();
        EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT_TO_WORD));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Export av årsredovisningshandlingar är klar."});
        ASSERT_TRUE(std::filesystem::exists(rtfPath));
        const std::string rtfText =
            ArRoadPlainText(TempFolder::ReadText(rtftest::Convert(groups, rtfPath, "txt:Text (encoded):UTF8", "txt")));
        // The contents with the printout's pages.
        for (const std::string& line : entryLines)
            EXPECT_NE(rtfText.find("\n" + line + "\n"), std::string::npos) << line << "\n" << rtfText;
        EXPECT_EQ(ArRoadNotes(rtfText), notes) << rtfText;
        for (const ArRoadStatementCase& statement : statements) {
            SCOPED_TRACE(std::string("RTF ") + statement.title);
            const std::vector<ArRoadLine> lines =
                statement.group ? ArRoadStatement(Group(), statement.file, {&balances.parent, &balances.subsidiary})
                                : ArRoadStatement(Group(), statement.file, {&balances.parent});
            // The column heads apart, as on paper.
            const std::string section = ArRoadSection(rtfText, statement.title, statement.next);
            EXPECT_EQ(section.find(codepage::Cp1252ToUtf8(statement.title) + "\nBelopp i SEK Not 2023-"), 0u) << section;
            EXPECT_TRUE(ArRoadShowsStatement(section, lines, notes, statement.group ? moved : std::vector<std::string>{}));
        }

        // Closed (the report saved) and opened again: the same report, no
        // question, no new documents.
        const CString folder = groups.Cp1252() + c.group + "/";
        ASSERT_TRUE(frame->CloseGroup(false));
        EXPECT_EQ(frame->FindMDIChild(kAnnualReportWindowClass), nullptr);
        ASSERT_TRUE(std::filesystem::exists(Bin(c.group)));
        messages.boxes.clear();
        ASSERT_TRUE(frame->OpenGroup(folder));
        report = GetArReportCtrl();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(ArRoadHeadings(*report), headings);
        ASSERT_NE(OpenWindow(), nullptr);
        // A report with its documents opens without dialog 808.
        EXPECT_EQ(standardDialogs, 1);
        EXPECT_EQ(ArRoadHeadings(*report), headings);
        EXPECT_EQ(sizeUi.asked, 1);
        EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
        ASSERT_TRUE(frame->CloseGroup(false));
    }
}

}  // namespace
