// Shared set-up of the print centre's tests: a small open group of two
// companies on six rows, fake providers for the printouts of the libraries
// above the shell that record what they were asked for, and a description
// of a job's entries.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ShippedGroupFixture.h"
#include "foundation/FixedClock.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "gridprint/grid/GridData.h"
#include "printroad/job/PrintHandler.h"
#include "model/ModelTestSupport.h"
#include "model/documents/VerifPost.h"
#include "model/services/RowTemplates.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/PrintSelection.h"
#include "shell/print/ShellPrintables.h"

namespace printcentretest {

// A printout of the fakes: its name, and as many pages as asked.
class FakePrintable : public CPrintData {
public:
    // The name is taken by value and moved into the member, and it doubles as the text printed on
    // the pages. DescribeJob later finds that same name through NameOf, so whatever a fake
    // provider packs into it is what a test compares.
    explicit FakePrintable(std::string name, int pages = 1) : name(std::move(name)), m_pages(pages) {}
    int Print(int) override {
        for (int page = 0; page < m_pages; ++page) {
            // The break goes between pages and not before the first: with m_pages = 3, NewPage is
            // called twice and the name is printed three times. With m_pages = 0 nothing is
            // printed, and Print still returns 1.
            if (page > 0) NewPage();
            PrintText(0, CString(name.c_str()), 1);
        }
        return 1;
    }
    std::string name;

private:
    int m_pages;
};

inline std::string Flag(bool on) { return on ? "1" : "0"; }
// Any kind but 0 reads as "BR", so a stray 2 gives the same text as 1.
inline std::string Kind(int kind) { return kind == 0 ? "RR" : "BR"; }

// Packs each argument of MakeTable into the printable's name, so one string comparison covers the
// whole call. Id 2, kind 1, landscape and first set, not all rows, gives "ftab 2 BR all=0 land=1
// first=1".
class FakeCompanyTables : public CCompanyTablePrintouts {
public:
    std::unique_ptr<CPrintData> MakeTable(int id, bool allRows, int kind, bool landscape, bool first) override {
        return std::make_unique<FakePrintable>("ftab " + std::to_string(id) + " " + Kind(kind) + " all=" +
                                               Flag(allRows) + " land=" + Flag(landscape) + " first=" + Flag(first));
    }
    std::unique_ptr<CPGridData> MakeExportTable(int, bool, int) override { return nullptr; }
};

// A column list whose length is that of the public ticks vector. A test can replace the vector as
// a whole, and GetColumnCount follows it.
class FakeColumns : public CGroupTableColumns {
public:
    // Every column starts ticked, so a new list of six prints 0 to 5 until a test unticks some.
    // The count must not be negative, as the cast would turn it into a huge length.
    explicit FakeColumns(int count) : ticks(static_cast<size_t>(count), true) {}
    int GetColumnCount() const override { return static_cast<int>(ticks.size()); }
    // The titles of a group table of four companies, as the real table
    // names its columns; columns beyond them by their number.
    CString GetColumnTitle(int index) const override {
        // The leading spaces belong to the titles and have to survive wherever a title is stored
        // or compared: the kept choice writes index 3 as "%20Dotter%20AB".
        static const char* const titles[] = {"Tablårad",   "Samtrak",     " Moder AB",       " Dotter AB",
                                             " Under AB",  " Underdotter AB", "S:a Df",      "Råbalans",
                                             "Förv. elim.", "Int. mellanhav.", "Samtrakjust.", "S:a elim."};
        // The table covers 0 to 11. A negative index, or one from 12 up, takes the numbered form
        // below, for example "Kolumn 12".
        if (index >= 0 && index < static_cast<int>(std::size(titles))) return titles[index];
        return CString(("Kolumn " + std::to_string(index)).c_str());
    }
    // The index is not checked here or in SetColumnTicked; it must lie between 0 and
    // GetColumnCount() - 1.
    bool IsColumnTicked(int index) const override { return ticks[static_cast<size_t>(index)]; }
    void SetColumnTicked(int index, bool on) override { ticks[static_cast<size_t>(index)] = on; }
    // The three standard choices do nothing, so the ticks stay as the constructor or the test left
    // them.
    void CheckStandardColumns() override {}
    void CheckCompanyColumns() override {}
    void CheckEliminationColumns() override {}
    std::vector<bool> ticks;
};

class FakeGroupTable : public CGroupTablePrintouts {
public:
    // The count is read when the list is made. A test that changes columns afterwards must have a
    // new list made, since one already handed out keeps its length.
    std::unique_ptr<CGroupTableColumns> NewColumns() override { return std::make_unique<FakeColumns>(columns); }
    // Records the call as text, both in made and as the printable's name. A null batch means the
    // list's own ticked columns and adds "all-ticked", which tells it from a batch that happens to
    // hold the same columns: {0, 1, 3} gives "[0,1,3]", and null with six ticked gives
    // "[0,1,2,3,4,5] all-ticked".
    std::unique_ptr<CPrintData> MakeTable(const CGroupTableColumns& list, const std::vector<int>* batch, bool allRows,
                                          int kind, bool first) override {
        std::string text = "ktab " + Kind(kind) + " [";
        const std::vector<int> shown = batch ? *batch : list.GetColumnFlags();
        for (size_t i = 0; i < shown.size(); ++i) text += (i ? "," : "") + std::to_string(shown[i]);
        text += batch ? "]" : "] all-ticked";
        made.push_back(text + " all=" + Flag(allRows) + " first=" + Flag(first));
        return std::make_unique<FakePrintable>(made.back());
    }
    std::unique_ptr<CPGridData> MakeExportTable(const CGroupTableColumns&, bool, int) override { return nullptr; }
    int columns = 6;
    // The texts in the order of the calls. Nothing here empties the list, so it grows over several
    // builds of one test.
    std::vector<std::string> made;
};

class FakeDetails : public CReportDetailsPrintouts {
public:
    bool HasData() override { return hasData; }
    // The count follows titles, which start empty. A test has to fill them before the matrix has
    // any column to print, even though hasData is true from the start.
    int GetColumnCount() override { return static_cast<int>(titles.size()); }
    CString GetColumnTitle(int index) override { return titles[static_cast<size_t>(index)]; }
    // The name holds the batch's column indices and the two flags: {0, 1, 2, 11} with neither flag
    // set gives "matrix [0,1,2,11] all=0 fg=0".
    std::unique_ptr<CPrintData> MakeBatch(const std::vector<int>& batch, bool allRows, bool previousYear) override {
        std::string text = "matrix [";
        for (size_t i = 0; i < batch.size(); ++i) text += (i ? "," : "") + std::to_string(batch[i]);
        return std::make_unique<FakePrintable>(text + "] all=" + Flag(allRows) + " fg=" + Flag(previousYear));
    }
    bool hasData = true;
    std::vector<CString> titles;
};

// Logs the calls made on a builder, in order, in a list that belongs to the provider. The builder
// is handed away and may be gone when the test looks, but the log is still there.
class FakeClosingCheck : public CClosingCheckPrintouts {
public:
    class Builder : public CClosingCheckBuilder {
    public:
        // Keeps a reference to the provider's list, so the provider must outlive each builder it
        // makes.
        explicit Builder(std::vector<std::string>& calls) : m_calls(calls) {}
        void AddHeading(const CString& text, int kind) override {
            m_calls.push_back("# " + text.str() + " (" + std::to_string(kind) + ")");
        }
        void CheckBolagsskatt() override { m_calls.push_back("Bolagsskatt"); }
        void CheckUnmappedAccounts() override { m_calls.push_back("UnmappedAccounts"); }
        void CheckColumnBalances() override { m_calls.push_back("ColumnBalances"); }
        void CheckWorksheets() override { m_calls.push_back("Worksheets"); }
        void CheckVerifBalance() override { m_calls.push_back("VerifBalance"); }
        void CheckDuplicateRadId(bool group) override { m_calls.push_back("DuplicateRadId " + Flag(group)); }
        void CheckMissingRadId(bool group) override { m_calls.push_back("MissingRadId " + Flag(group)); }
        void CheckRadIdWithSubRows(int tree) override { m_calls.push_back("RadIdWithSubRows " + std::to_string(tree)); }
        // The ranges include both ends. A and B share 1500 to 1999, and C and D share the single
        // account 4999, so those two pairs are due a check. The two B ranges overlap but belong to
        // one row, and B ends at 3999 just before C starts at 4000.
        std::vector<BaskontoRow> CollectBaskontoRows() override {
            m_calls.push_back("CollectBaskontoRows");
            // Overlapping neighbours of different rows are checked; an
            // overlap within one row, and touching-free neighbours, not.
            return {{"A", 1000, 1999}, {"B", 1500, 2999}, {"B", 2500, 3999}, {"C", 4000, 4999}, {"D", 4999, 5999}};
        }
        void CheckBaskontoInTwoRows(const BaskontoRow& a, const BaskontoRow& b) override {
            m_calls.push_back("BaskontoInTwoRows " + a.key.str() + "/" + b.key.str());
        }
        void CheckNotesWithoutReference() override { m_calls.push_back("NotesWithoutReference"); }
        // The printout carries nothing of the checks made; their order can be read from calls
        // alone.
        std::unique_ptr<CPrintData> TakePrintout() override { return std::make_unique<FakePrintable>("check"); }

    private:
        std::vector<std::string>& m_calls;
    };
    // Each builder appends to the same list, which is not emptied in between. A test that builds
    // twice finds both runs in it.
    std::unique_ptr<CClosingCheckBuilder> NewCheck() override { return std::make_unique<Builder>(calls); }
    std::vector<std::string> calls;
};

class FakeTrace : public CTracePrintouts {
public:
    // Gives each of the three filters the single entry "<Alla>" with -1, the same value a reset
    // selection holds as its traceCompany.
    void FillFilters(std::vector<Entry>& companies, std::vector<Entry>& columns, std::vector<Entry>& rows) override {
        companies = columns = rows = {{"<Alla>", -1}};
    }
    std::unique_ptr<CPrintData> MakePrintout(int company, const CString& column, const CString& row,
                                             const CString& companyText, bool allRows) override {
        return std::make_unique<FakePrintable>("trace " + std::to_string(company) + " " + column.str() + "/" +
                                                   row.str() + "/" + companyText.str() + " all=" + Flag(allRows),
                                               pages);
    }
    // Read when the printout is made, so a test sets it before building the job. A high number
    // gives a long job out of one printable.
    int pages = 1;
};

class FakeLinking : public CLinkingTablePrintouts {
public:
    std::unique_ptr<CPrintData> MakePrintout(int id) override {
        return std::make_unique<FakePrintable>("link " + std::to_string(id));
    }
};

class FakeAccountSpec : public CAccountSpecPrintouts {
public:
    std::unique_ptr<CPrintData> MakePrintout(int id) override {
        return std::make_unique<FakePrintable>("spec " + std::to_string(id));
    }
};

class FakeAnnualReport : public CAnnualReportPrintouts {
public:
    // Two documents, neither chosen at first. The choice lives in this object and not in the
    // provider, so each Collect starts again with nothing chosen.
    class Choice : public CAnnualReportChoice {
    public:
        int GetCount() const override { return 2; }
        CString GetName(int index) const override { return index == 0 ? "Förvaltningsberättelse" : "Noter"; }
        bool IsChosen(int index) const override { return chosen[static_cast<size_t>(index)]; }
        void SetChosen(int index, bool on) override { chosen[static_cast<size_t>(index)] = on; }
        std::vector<bool> chosen{false, false};
    };
    std::unique_ptr<CAnnualReportChoice> Collect() override { return std::make_unique<Choice>(); }
    // Counted rather than flagged, so a test can tell one call from several.
    void CloseActiveEditor() override { ++editorsClosed; }
    // The choice is ignored: "ar" says that the printout was asked for, not which documents it
    // would hold.
    std::unique_ptr<CPrintData> MakePrintout(const CAnnualReportChoice&) override {
        return std::make_unique<FakePrintable>("ar");
    }
    int editorsClosed = 0;
};

// Installs the fakes for its life; every provider stays reachable.
class FakeProviders {
public:
    // The previous set is copied before any provider is replaced. The fakes exist by then, because
    // the default member initialisers run before the constructor's body.
    FakeProviders() : m_previous(PrintoutProviders()) {
        PrintProviders& providers = PrintoutProviders();
        providers.companyTables = companyTables;
        providers.groupTable = groupTable;
        providers.reportDetails = details;
        providers.closingCheck = closingCheck;
        providers.trace = trace;
        providers.linkingTables = linking;
        providers.accountSpec = accountSpec;
        providers.annualReport = annualReport;
    }
    // Puts back the whole set, also when a test has emptied or replaced the providers in the
    // meantime.
    ~FakeProviders() { PrintoutProviders() = m_previous; }
    // A copy would hold the same m_previous, and its destructor would take the fakes out while the
    // first object still relied on them.
    FakeProviders(const FakeProviders&) = delete;
    FakeProviders& operator=(const FakeProviders&) = delete;

    std::shared_ptr<FakeCompanyTables> companyTables = std::make_shared<FakeCompanyTables>();
    std::shared_ptr<FakeGroupTable> groupTable = std::make_shared<FakeGroupTable>();
    std::shared_ptr<FakeDetails> details = std::make_shared<FakeDetails>();
    std::shared_ptr<FakeClosingCheck> closingCheck = std::make_shared<FakeClosingCheck>();
    std::shared_ptr<FakeTrace> trace = std::make_shared<FakeTrace>();
    std::shared_ptr<FakeLinking> linking = std::make_shared<FakeLinking>();
    std::shared_ptr<FakeAccountSpec> accountSpec = std::make_shared<FakeAccountSpec>();
    std::shared_ptr<FakeAnnualReport> annualReport = std::make_shared<FakeAnnualReport>();

private:
    PrintProviders m_previous;
};

// A printable's name in a job's description.
inline std::string NameOf(CPrintData* data) {
    // The casts are tried in turn and the first that fits gives the name. The fakes come first and
    // carry their own text; the shell's real printouts get a fixed word, and a document gets its
    // id.
    if (auto* fake = dynamic_cast<FakePrintable*>(data)) return fake->name;
    if (dynamic_cast<CPrintForetagsInfo*>(data)) return "info";
    if (dynamic_cast<CPrintHuvudbok*>(data)) return "ledger";
    if (dynamic_cast<CPrintSamkStrukt*>(data)) return "structure";
    if (dynamic_cast<CPrintAnt*>(data)) return "notes";
    if (dynamic_cast<CPrintOLEBilaga*>(data)) return "attachment";
    if (dynamic_cast<CValutaData*>(data)) return "currency";
    if (auto* document = dynamic_cast<CDocTempl*>(data)) return "doc " + std::to_string(document->m_nID);
    // Reached by a type not listed above; the text then depends on the compiler. A null pointer
    // fails each cast as well and makes typeid throw std::bad_typeid here.
    return typeid(*data).name();
}

// The job's printables in order, each "name" or "name #option"; a
// printable not preceded by its own page-header entry is marked "!".
inline std::vector<std::string> DescribeJob(CPrintHandler& job) {
    std::vector<std::string> out;
    // The object that the latest page-header entry points to, or null once a printable has used it
    // up.
    CPrintData* header = nullptr;
    for (int i = 0; i < job.GetPrintDataCount(); ++i) {
        CPrintData* data = job.GetPrintData(i);
        if (auto* entry = dynamic_cast<CHeader*>(data)) {
            header = entry->m_headerObject;
            continue;
        }
        std::string text = NameOf(data);
        if (job.GetParameter(i) != 0) text += " #" + std::to_string(job.GetParameter(i));
        // Compares the objects themselves, so a header made for another printable does not count.
        // The entries header(A), A, B give "A" and "B !".
        if (header != data) text += " !";
        // One header serves one printable. Without this, the same object added twice after a
        // single header would pass both times.
        header = nullptr;
        out.push_back(text);
    }
    return out;
}

// The open group "Koncernen AB": the parent "Moder AB" (id 1) and its
// subsidiary "Dotter AB" (id 2) on six rows - an income row before "T", the
// heading "T", a balance row, an empty line, a sum line and "EKoS" - with
// their balances to the group table typed in.
class SmallGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The group is opened by its flag and filled by hand; no group is read from disk.
        group.m_bOpen = 1;
        group.m_BolagHanterare.SetNamn("Koncernen AB");
        group.m_RakStart.SetText("2023-01-01");
        group.m_RakSlut.SetText("2023-12-31");
        group.m_PeriodSlut.SetText("2023-12-31");
        // The reference is used again for the balances below, after the second company is added,
        // so it relies on AddCompany leaving earlier companies where they are.
        CBolag& moder = shippedgroup::AddCompany(group, 1, CBolag::kModer, "Moder AB");
        moder.m_strOrgNr = "556000-0001";
        CBolag& dotter = shippedgroup::AddCompany(group, 2, CBolag::kDotter, "Dotter AB");
        dotter.m_strOrgNr = "556000-0002";
        dotter.m_strKortNamn = "Dottern";
        const struct {
            const char* code;
            const char* title;
            int type;
        } rows[] = {{"NOI", "Nettoomsättning", kRadTypRad},   {"T", "Tillgångar", kRadTypRubrik},
                    {"KASSA", "Kassa och bank", kRadTypRad}, {"", "", kRadTypTomrad},
                    {"SUMT", "Summa tillgångar", kRadTypSumma}, {"EKoS", "Eget kapital och skulder", kRadTypRad}};
        for (const auto& row : rows) {
            CRad& rad = m_rows.emplace_back();
            rad.m_strRadId = row.code;
            rad.m_strNamn = row.title;
            rad.m_nTyp = row.type;
            rad.m_nNiva = 1;
        }
        std::vector<const CRad*> list;
        // The pointers are taken in a second loop, once m_rows is full. Taken while it grew, they
        // would dangle as soon as the vector moved its elements.
        for (const CRad& rad : m_rows) list.push_back(&rad);
        group.m_KolumnHanterare.AddRows(list);
        group.m_KolumnHanterareFg.AddRows(list);
        // Sales of 1 000 in the parent (credit), cash in both, nothing on
        // equity and liabilities.
        SetBalance(moder, "NOI", "-1000");
        // Cash is 2500 in the parent and -400 in the subsidiary, so the two differ in sign as well
        // as in size.
        SetBalance(moder, "KASSA", "2500");
        SetBalance(dotter, "KASSA", "-400");
        // A group without a currency table of its own has warned about it.
        messages.boxes.clear();
    }
    // Clears the group while the members of the fixture and of the test class still exist;
    // destructors run after TearDown.
    void TearDown() override { group.Clear(); }

    // The row must already be in the group, which is why SetUp adds the rows first. A failed
    // ASSERT leaves this helper but not its caller: the test is marked as failed and runs on.
    void SetBalance(CBolag& company, const char* code, const char* amount) {
        const int row = group.m_KolumnHanterare.FindRadId(code);
        ASSERT_GE(row, 0) << code;
        const auto cell = company.m_Kolumner.GetSaldoTillTabla(row);
        ASSERT_NE(cell, nullptr) << code;
        cell->ParseStored(amount);
    }

    // A voucher of the group booking amount on the row for the company
    // (-100 the group itself), debit when positive.
    CVerifPost& AddVoucher(const char* number, const char* text, const char* code, int company, const char* debit,
                           const char* credit) {
        // The group takes over the voucher, and the reference returned is good for as long as the
        // group keeps it. The cast is sound because the object added is a CVerifPost made on the
        // spot.
        auto* post = static_cast<CVerifPost*>(group.m_DocHant.Add(std::make_unique<CVerifPost>(false)));
        post->m_strNummer = number;
        post->m_strText = text;
        CVerifRad& rad = post->AddRad();
        rad.m_strRadID = code;
        rad.m_nBolagID = company;
        // An empty string leaves that side untouched, so "100" and "" book a debit alone. Neither
        // argument may be null, since its first character is read.
        if (*debit) rad.m_Debet.ParseStored(debit);
        if (*credit) rad.m_Kredit.ParseStored(credit);
        return *post;
    }

    // The order matters: the clock, the message output and the separators are set up before the
    // group and destroyed after it.
    FixedClock clock{2024, 3, 7, 10, 15};
    CScriptedMessageOutput messages;
    modeltest::SwedishSeparators separators;
    modeltest::TestGroup group;

private:
    // Destroyed before the group, being declared after it, but TearDown has cleared the group by
    // then.
    std::vector<CRad> m_rows;
};

}  // namespace printcentretest
