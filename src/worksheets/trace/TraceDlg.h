// CTraceDlg: "Spåra samtrakverifikation" (template 127): every group
// voucher that passes the three filters (company, elimination column, row)
// with its rows, the rows the filters name in bold, the sum of their
// balances, the voucher's document opened on request ("&Gå till ...") and
// the list printed ("Skriv &ut ... ").
//
// CVerList is its list: each line carries the document it leads to and its
// bold mark, and is drawn in the trace's columns; CTraceHeader draws the
// column line above it at the same places.
#pragma once

#include <vector>

#include <QWidget>

#include "foundation/values/DString.h"
#include "foundation/values/Num.h"
#include "shell/dialogs/BaseDialog2.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/PList.h"

class CVerifPost;

class CVerList : public CPList {
    Q_OBJECT
public:
    struct Entry {
        int docId = -1;
        bool bold = false;
    };

    explicit CVerList(QWidget* parent = nullptr) : CPList(parent) {}

    // Appends a line with its record; its index.
    int AddEntry(const CString& text, int docId, bool bold);
    // Empties the list and its records.
    void RemoveEntries();
    // The record of a line; none outside the list.
    const Entry* GetEntry(int index) const;

    // The line's six fields in the trace's columns, bold as its record says.
    void DrawCellText(QPainter& painter, int entry, int column, const QRect& cell) override;
    void OnCtrlWindowDestroyed() override;

private:
    std::vector<Entry> m_entries;
};

// The column line "Nr\tBeskrivning\t..." drawn at the places of the list's
// columns.
class CTraceHeader : public QWidget {
    Q_OBJECT
public:
    CTraceHeader(CVerList& list, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CVerList& m_list;
};

// Draws the six fields of a trace line into the rectangle, each in its
// column (the amounts at their columns' right edges), cut to fit.
void DrawTraceLine(QPainter& painter, const CString& line, const QRect& rect);

class CTraceDlg : public CBaseDialog2 {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_TRACE_HEADER = 1521,
        IDC_TRACE_LIST = 9714,
        IDC_TRACE_SHOWALL = 1753,
        IDC_TRACE_SALDO_LABEL = 1379,
        IDC_TRACE_SALDO = 1754,
        IDC_TRACE_GROUP = 1380,
        IDC_TRACE_COMPANY_LABEL = 1381,
        IDC_TRACE_COMPANY = 1348,
        IDC_TRACE_ROW_LABEL = 1385,
        IDC_TRACE_ROW = 1384,
        IDC_TRACE_COLUMN_LABEL = 1382,
        IDC_TRACE_COLUMN = 1383,
        IDC_TRACE_GOTO = 1303,
        IDC_TRACE_PRINT = 1001,
        IDC_TRACE_CLOSE = 1000,
    };
    static constexpr int kTemplateId = 127;
    // The message of a print with nothing listed.
    static constexpr const char* kNothingToPrint = "Det fanns inget att skriva ut";
    // The size the dialog asks for (never below its own layout).
    static constexpr int kWidth = 626;
    static constexpr int kHeight = 400;

    // The filters preset: the company (-1: all), the elimination column's
    // heading and the row's title (empty: all).
    CTraceDlg(int companyId, const CString& column, const CString& row, QWidget* parent = nullptr);
    ~CTraceDlg() override;

    // Lists the vouchers again with the filters as they are.
    void Refresh();

    CVerList& GetList() { return m_list; }
    CPCombo& GetCompanyCombo() { return m_company; }
    CPCombo& GetColumnCombo() { return m_column; }
    CPCombo& GetRowCombo() { return m_row; }
    const CNum0& GetSaldo() const { return m_balance; }
    bool IsShowAll();

    // "&Gå till ...": the selected line's document opens and the dialog
    // closes (a line without a document lists again).
    void GoTo();
    // "Skriv &ut ... ".
    void Print();

    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;

private:
    void AddVerif(const CVerifPost& post, CNum0& balance);
    // The company filter's id: the key of the selected entry, -1 for none.
    int ChosenCompanyId() const;

    CVerList m_list;
    CPCombo m_company;
    CPCombo m_column;
    CPCombo m_row;
    CPCheckButton m_showAll;
    CDString m_saldo;
    CNum0 m_balance;
    CString m_strCompany;
    CString m_strColumn;
    CString m_strRow;
    bool m_bRefreshing = false;
};
