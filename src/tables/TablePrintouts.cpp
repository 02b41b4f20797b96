/*
 * Fills four slots of PrintoutProviders() with factories for the company tables, the group table,
 * the account listing and the closing check. The table factories build a new data object per
 * request, set its company or columns and then its view options, and hand ownership to the caller.
 * Group table columns are chosen through an adapter that reads and writes ticks on a CKTabData.
 * Closing check findings collect in a builder until its printout is taken.
 */
#include "tables/TablePrintouts.h"

#include <cstdlib>
#include <vector>

#include "foundation/format/StrUtil.h"
#include "gridprint/grid/GridData.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "setup/BrRrMall.h"
#include "shell/print/PrintProviders.h"
#include "tables/accountview/VisaKontoPrint.h"
#include "tables/closingcheck/Check.h"
#include "tables/closingcheck/CheckListPrint.h"
#include "tables/company/FTabData.h"
#include "tables/group/KTabData.h"

namespace {

// Looks the company up afresh in the open group at each call and gives null when no group is open,
// so callers must test the result.
CBolag* TableCompany(int companyId) {
    CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BolagHanterare.FindBolag(companyId) : nullptr;
}

// The tables are grid data of the second kind; the Excel export takes them
// as grid data, and this hands its calls on.
class CExportedTable : public CPGridData {
public:
    // Takes sole ownership of the table. The calls below use it without a test, so it must not be
    // null.
    explicit CExportedTable(std::unique_ptr<CPGridData2> table) : m_table(std::move(table)) {}
    int GetRowCount() override { return m_table->GetRowCount(); }
    int GetColumnCount() override { return m_table->GetColumnCount(); }
    CString GetCellText(int r, int c) override { return m_table->GetCellText(r, c); }
    int ExportTable(QWidget* parent, ExportSettings& settings, CPExport& exporter, int tableCount, int tableIndex,
                    const char* sheetName) override {
        return m_table->ExportTable(parent, settings, exporter, tableCount, tableIndex, sheetName);
    }
    int Export(QWidget* parent, ExportSettings& settings) override { return m_table->Export(parent, settings); }

private:
    std::unique_ptr<CPGridData2> m_table;
};

// The company tables ---------------------------------------------------------------

class CCompanyTableProvider : public CCompanyTablePrintouts {
public:
    std::unique_ptr<CPrintData> MakeTable(int companyId, bool allRows, int kind, bool landscape,
                                          bool firstOfSeries) override {
        CBolag* company = TableCompany(companyId);
        if (!company) return nullptr;
        auto table = std::make_unique<CFTabData>(false);
        // The print flags are set before the company and the view options, so the table is already
        // in print mode when those are applied. MakeExportTable leaves these flags alone.
        table->m_bPrint = true;
        table->m_bLandscape = landscape;
        table->m_bRestartPageNumbers = firstOfSeries;
        (void)table->SetBolag(company);
        table->SetViewOptions(allRows, kind);
        return table;
    }

    std::unique_ptr<CPGridData> MakeExportTable(int companyId, bool allRows, int kind) override {
        CBolag* company = TableCompany(companyId);
        if (!company) return nullptr;
        auto table = std::make_unique<CFTabData>(false);
        (void)table->SetBolag(company);
        table->SetViewOptions(allRows, kind);
        // The company table cannot be returned directly, being CPGridData2 where the caller
        // expects CPGridData; the wrapper bridges the two and keeps the table alive.
        return std::make_unique<CExportedTable>(std::move(table));
    }
};

// The group table ------------------------------------------------------------------

// The ticks of one table's current flags (print flags for a table in print
// mode, screen flags otherwise) by logical column.
class CKTabColumns : public CGroupTableColumns {
public:
    // Over a table of its own in print mode.
    CKTabColumns() : m_owned(std::make_unique<CKTabData>()), m_data(*m_owned) {
        // Print mode comes before the column update, so that the ticks shown and changed here are
        // the print flags rather than the screen flags.
        m_data.m_bPrintMode = true;
        m_data.UpdateVisibleColumns(false);
    }
    // Over a window's table.
    explicit CKTabColumns(CKTabData& data) : m_data(data) {}

    int GetColumnCount() const override { return m_data.GetLogicalColumnCount(); }
    CString GetColumnTitle(int index) const override {
        // An index without a column gives an empty title. A column that belongs to a company is
        // titled with the company's display name, and its own heading is used only when there is
        // no such company.
        const CKolumn* column = m_data.GetKolumn(index);
        if (!column) return CString();
        if (const CBolag* company = m_data.GetBolagForKolumn(column)) return company->GetVisningsNamn();
        return column->GetHeading();
    }
    bool IsColumnTicked(int index) const override { return m_data.IsColumnOn(index); }
    void SetColumnTicked(int index, bool ticked) override { m_data.SetColumnOn(index, ticked); }
    void CheckStandardColumns() override {
        // The list lives just for this call. The table's own rule walks its items and sets their
        // checks, and each check goes through SetColumnTicked() straight into the same table's
        // flags, so there is nothing to copy back afterwards.
        CTickList list(*this);
        m_data.CheckStandardColumns(list);
    }
    void CheckCompanyColumns() override {
        CTickList list(*this);
        m_data.CheckBolagColumns(list);
    }
    void CheckEliminationColumns() override {
        CTickList list(*this);
        m_data.CheckElimColumns(list);
    }

private:
    // The table's column operations over these ticks: item i is logical
    // column i.
    class CTickList : public CColumnCheckList {
    public:
        explicit CTickList(CKTabColumns& columns) : m_columns(columns) {}
        // Nothing to add: the items are the table's logical columns, which exist already.
        void AddColumnItem(const CString&, int, bool) override {}
        int GetItemCount() const override { return m_columns.GetColumnCount(); }
        // Item and column numbers are the same here, which is why the check functions can pass
        // their index on unchanged.
        int GetItemColumn(int index) const override { return index; }
        bool GetItemCheck(int index) const override { return m_columns.IsColumnTicked(index); }
        void SetItemCheck(int index, bool checked) override { m_columns.SetColumnTicked(index, checked); }

    private:
        CKTabColumns& m_columns;
    };

    // Must stay declared before m_data: members are initialised in declaration order, and the
    // default constructor binds m_data to the object held here. It is null when the ticks work
    // over a window's table.
    std::unique_ptr<CKTabData> m_owned;
    // Not owned in the window case, so the window's table must outlive this object.
    CKTabData& m_data;
};

class CGroupTableProvider : public CGroupTablePrintouts {
public:
    std::unique_ptr<CGroupTableColumns> NewColumns() override { return std::make_unique<CKTabColumns>(); }

    std::unique_ptr<CPrintData> MakeTable(const CGroupTableColumns& columns, const std::vector<int>* batch,
                                          bool allRows, int kind, bool firstOfSeries) override {
        auto table = std::make_unique<CKTabData>();
        table->m_bPrintMode = true;
        table->m_bRestartPageNumbers = firstOfSeries;
        // A batch, when given, replaces the flags of the ticked columns entirely; the two are not
        // combined.
        table->KeepOwnColumns(batch ? *batch : columns.GetColumnFlags());
        table->SetViewOptions(allRows, kind);
        return table;
    }

    std::unique_ptr<CPGridData> MakeExportTable(const CGroupTableColumns& columns, bool allRows, int kind) override {
        const CSamtrakData* group = GetSamtrakData();
        // An export needs both an open group and a parent company in it; without either there is
        // no table.
        if (!group || !group->m_BolagHanterare.GetModerBolag()) return nullptr;
        auto table = std::make_unique<CKTabData>();
        table->KeepOwnColumns(columns.GetColumnFlags());
        table->SetViewOptions(allRows, kind);
        return std::make_unique<CExportedTable>(std::move(table));
    }
};

// The account listing ------------------------------------------------------------------

class CAccountSpecProvider : public CAccountSpecPrintouts {
public:
    std::unique_ptr<CPrintData> MakePrintout(int companyId) override {
        const CBolag* company = TableCompany(companyId);
        // A company without accounts gives no printout rather than an empty one.
        if (!company || company->m_KontoHanterare.GetSize() == 0) return nullptr;
        return std::make_unique<CVisaKonto>(companyId);
    }
};

// The closing check ----------------------------------------------------------------------

// The findings live as long as their printout.
struct CCheckOwnerHolder {
    CCheckOwner owner;
};

// The holder is the first base so that the owner is constructed before CCheckListPrint, whose
// constructor needs its list. As a plain member the owner would be constructed after the bases and
// used too early. Destruction runs the other way, so the list also outlasts the printout that
// refers to it.
class COwnedCheckListPrint : private CCheckOwnerHolder, public CCheckListPrint {
public:
    COwnedCheckListPrint() : CCheckListPrint(owner.List()) {}
    CCheckList& List() { return owner.List(); }
};

class CClosingCheckBuilderImpl : public CClosingCheckBuilder {
public:
    CClosingCheckBuilderImpl() : m_printout(std::make_unique<COwnedCheckListPrint>()) {}

    void AddHeading(const CString& text, int kind) override {
        // Kind 2 makes a warning heading; every other value makes an error heading.
        List().Add(new CHeaderCheck(kind == 2 ? CCheck::kVarning : CCheck::kFel, text.c_str()));
    }
    void CheckBolagsskatt() override { List().CheckBolagsskatt(); }
    void CheckUnmappedAccounts() override { List().CheckUnmappedAccounts(); }
    void CheckColumnBalances() override { List().CheckColumnBalances(); }
    // No worksheet type adds findings of its own.
    void CheckWorksheets() override {}
    void CheckVerifBalance() override { List().CheckVerifBalance(); }
    void CheckDuplicateRadId(bool group) override { (void)List().CheckDuplicateRadId(group, nullptr, CString()); }
    void CheckMissingRadId(bool group) override { List().CheckMissingRadId(group); }
    void CheckRadIdWithSubRows(int tree) override {
        const BrRrMallar mallar = GetOpenGroupMallar();
        const CBrRrTreeNodePtrList* trees[] = {mallar.brSamtrak, mallar.rrSamtrak, mallar.brModer, mallar.rrModer};
        // The range test must come before the array is indexed; other values check nothing. Trees
        // 0 and 1 are the Samtrak pair and 2 and 3 the Moder pair, so tree 2 checks brModer and
        // passes false as the first argument.
        if (tree < 0 || tree > 3) return;
        List().CheckRadIdWithSubRows(tree < 2, trees[tree]);
    }
    std::vector<BaskontoRow> CollectBaskontoRows() override {
        std::vector<BaskontoRow> rows;
        // The row number travels as decimal text in the key, and Interval() reads it back: row 120
        // becomes "120" and then 120 again. Changing the format here means changing it there too.
        for (const BaskontoInterval& interval : CollectBaskontoIntervals())
            rows.push_back({FormatString("%d", interval.row), interval.from, interval.to});
        return rows;
    }
    void CheckBaskontoInTwoRows(const BaskontoRow& earlier, const BaskontoRow& later) override {
        AddBaskontoInTwoRows(List(), Interval(earlier), Interval(later));
    }
    void CheckNotesWithoutReference() override { List().CheckNotesWithoutReference(); }
    // Moving leaves m_printout null, so a second call returns null and List() switches to the
    // spare list.
    std::unique_ptr<CPrintData> TakePrintout() override { return std::move(m_printout); }

private:
    static BaskontoInterval Interval(const BaskontoRow& row) {
        // Expects a key made by CollectBaskontoRows(); std::atoi turns text without a leading
        // number into 0.
        return {std::atoi(row.key.c_str()), static_cast<int>(row.start), static_cast<int>(row.end)};
    }
    // The findings after the printout was taken go nowhere.
    CCheckList& List() { return m_printout ? m_printout->List() : m_spare.List(); }

    std::unique_ptr<COwnedCheckListPrint> m_printout;
    // Gives List() something valid to return after the printout has gone, so the check methods
    // need no test of their own.
    CCheckOwner m_spare;
};

class CClosingCheckProvider : public CClosingCheckPrintouts {
public:
    // A new builder for each check keeps the findings of one run out of the next.
    std::unique_ptr<CClosingCheckBuilder> NewCheck() override { return std::make_unique<CClosingCheckBuilderImpl>(); }
};

}  // namespace

void InstallTablePrintouts() {
    // Bound by reference, so the assignments change the shared set itself; calling this again
    // replaces the providers.
    PrintProviders& providers = PrintoutProviders();
    providers.companyTables = std::make_shared<CCompanyTableProvider>();
    providers.groupTable = std::make_shared<CGroupTableProvider>();
    providers.accountSpec = std::make_shared<CAccountSpecProvider>();
    providers.closingCheck = std::make_shared<CClosingCheckProvider>();
}

// The result works directly on the given table: ticking a column changes that table's flags at
// once. Neither its print mode nor its visible columns are touched on creation, unlike with
// NewColumns(), and data must outlive the returned object.
std::unique_ptr<CGroupTableColumns> MakeShownGroupTableColumns(CKTabData& data) {
    return std::make_unique<CKTabColumns>(data);
}
