// Balances by report row: the amounts of the group table's rows for the
// group and for the parent company, which the annual report, the closing
// check and the company-kind keywords ask for by row code, the rows to
// which the parent company links accounts with balances, and the names of
// the key ratios.
//
// A row reference is flag letters, a "." and one or more row codes
// separated by tabs: "K.EKB4\tEKB5" sums two rows of the group, ".EKB4"
// gives the parent company's row. Flags: K the group (otherwise the parent
// company), T a balance for a placeholder (GetSaldoText), F the previous
// year's amount, I the amount at the start of the year, O the year's
// translation difference of a balance-sheet row, U the dividend and N the
// new issue the books hold in it (model/columns/YearStartAmounts.h; I, O,
// U and N go before F, in this order). Row codes are compared without
// regard to case. With the flag B the text after the "." is base-account
// intervals ("TKB.1220..1227,1230..1237" the group's balances of those base
// accounts; model/columns/BaseAccountBalances.h): F or I their opening
// balances (last year's closing ones), O their translation difference.
#pragma once

#include <map>

#include "foundation/values/Num.h"
#include "model/data/BaseBokfData.h"
#include "platform/CString.h"

class CBrRrTreeNode;
class CSamtrakData;

// The name of key ratio n (0 to 7); the empty text for any other number.
CString GetNyckeltalNamn(int n);

class CSaldoFromRadID : public CSaldoCondition {
public:
    CSaldoFromRadID() = default;
    CSaldoFromRadID(const CSaldoFromRadID&) = delete;
    CSaldoFromRadID& operator=(const CSaldoFromRadID&) = delete;
    ~CSaldoFromRadID() override = default;

    // (Re)fills the group's and the parent company's amounts from the
    // group's current-year group table: for every row with a row code, the
    // display texts of "Samtrak" and the first previous-year column, and of
    // the parent's "Saldo i" and the second previous-year column. Null: no
    // group, no amounts.
    void BuildRadMaps(const CSamtrakData* group);
    // The same from the open group.
    void BuildRadMaps();
    bool IsBuilt() const { return m_bBuilt; }

    // The text the owner stored for the row code; false when none.
    bool GetRadText(const char* code, CString& text) const;
    // The summed current and previous amounts of the reference's rows
    // (both 0 to begin with); with a template row, a row's amounts are
    // negated when the row stands on the other side of the statement than
    // the template row. Answers whether the last row code was found; false
    // for an empty reference, one without ".", and signatory titles.
    bool GetSaldo(const char* reference, CNum& current, CNum& previous, const CBrRrTreeNode* element = nullptr) const;
    // Only a reference with the flag T: its opening amount with the flag I,
    // its translation difference with O, its dividend with U, its new
    // issue with N, its previous amount with F, else
    // its current one. An empty reference empties amount; any other without
    // T leaves it as it was. Answers what GetSaldo answers.
    bool GetSaldoText(const char* reference, CNum& amount) const;
    // Whether a row of a comma-separated list of references has a current
    // or previous amount other than 0; the first empty item ends the list.
    bool HasNonZeroSaldo(const CString& list) override;

protected:
    // The owner's texts by row code (the key ratios' names and values).
    std::map<CString, CString> m_TextMap;

private:
    // The group the amounts were read from.
    const CSamtrakData* m_pGroup = nullptr;
    // The texts of a row's amounts, as the group table shows them.
    struct RowAmounts {
        CString current;
        CString previous;
        CString opening;
        CString translation;
        CString dividend;
        CString newIssue;
    };
    enum class Which { kCurrent, kPrevious, kOpening, kTranslation, kDividend, kNewIssue };
    // The summed amounts of the reference's rows (see GetSaldo).
    bool Sum(const char* reference, const CBrRrTreeNode* element, Which first, Which second, CNum& firstAmount,
             CNum& secondAmount) const;
    // The opening amounts and translation differences, made the first time
    // a reference asks for them.
    void BuildYearStart() const;

    mutable std::map<CString, RowAmounts> m_SamtrakMap;
    mutable std::map<CString, RowAmounts> m_ModerMap;
    bool m_bBuilt = false;
    mutable bool m_bYearStartBuilt = false;
};

// The rows of the current-year group table to which the parent company
// links an account with a balance.
class CRadIDHasKontoInfo {
public:
    // Fills at once.
    CRadIDHasKontoInfo() { Fill(); }

    // Marks the rows from the parent company's accounts (none without one).
    void Fill();
    // Whether an item of a tab-separated list of row codes, each trimmed,
    // is marked; the first empty item ends the list with false.
    bool HasKonto(const CString& list) const;

private:
    std::map<CString, CString> m_Rader;
};
