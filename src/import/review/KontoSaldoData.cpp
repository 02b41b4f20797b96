/*
 * Feeds the review grid and its printout from the account list in m_Konton, where a row number is
 * the account's position in the list. Cell texts and colours are worked out at each request, so
 * the grid shows whatever the list holds at that moment. An edit runs the other way: SetCellText
 * checks the number against the chart, writes the mapping into m_Konton and redraws the grid. Base
 * account names come from the open group's lookup for the list's chart type; without a group they
 * are empty and edits are refused. Printing uses the same cells, with m_bPrinting changing the
 * widths while Print runs.
 */
#include "import/review/KontoSaldoData.h"

#include <climits>

#include "foundation/format/StrUtil.h"
#include "gridprint/grid/CellStyle.h"
#include "gridprint/gridwnd/Grid2.h"
#include "model/accounts/BasKontoUppslag.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "shell/group/DataFolders.h"
#include "uiframework/dialog/PColor.h"

namespace {

// GetColumnTitle picks a title by its index, so the order here must follow the Column enum.
constexpr const char* kKontoSaldoTitles =
    "Konto\tBaskonto\tDebet\tKredit\tFg år/period debet\tFg år/period kredit\tÖverföring till";
constexpr int kLandscape = 2;
constexpr int kPortrait = 1;

// Field n of a tab-separated line; empty when there is none.
CString TabField(const CString& line, int n) {
    // Skips n tabs and then reads up to the next tab or the end of the line. For the titles above
    // and n = 2, start moves from 0 to 6 to 15, the next tab is at 20, and the result is "Debet".
    int start = 0;
    for (int i = 0; i < n; ++i) {
        start = line.Find('\t', start);
        if (start < 0) return CString();
        ++start;
    }
    const int end = line.Find('\t', start);
    return end < 0 ? line.Mid(start) : line.Mid(start, end - start);
}

// Null when no group is open; the callers then give an empty text or list.
CBasKontoUppslag* Uppslag() {
    CSamtrakData* group = GetSamtrakData();
    return group ? &group->m_BasKontoUppslag : nullptr;
}

}  // namespace

CKontoSaldoData::CKontoSaldoData(bool readOnly) : m_bReadOnly(readOnly) {}

CKontoSaldoData::~CKontoSaldoData() = default;

CKonto* CKontoSaldoData::KontoAt(int row) { return m_Konton.GetAt(row); }

CString CKontoSaldoData::BaskontoNamn(int baskonto) {
    CBasKontoUppslag* uppslag = Uppslag();
    return uppslag ? uppslag->GetText(baskonto, m_Konton.m_nKontoplanTyp) : CString();
}

CString CKontoSaldoData::GetComboList() {
    CBasKontoUppslag* uppslag = Uppslag();
    return uppslag ? uppslag->GetBaskontoLista(m_Konton.m_nKontoplanTyp, '\t') : CString();
}

int CKontoSaldoData::GetRowCount() { return m_Konton.GetSize(); }

CString CKontoSaldoData::GetCellText(int row, int col) {
    const CKonto* konto = KontoAt(row);
    if (!konto || col < 0 || col >= kColumnCount) return CString();
    // Handled before the export line is read, because field 1 of that line belongs to the account
    // column and not to this one. No mapping and a mapping to 0 both give an empty cell.
    if (col == kBaskonto) {
        const CKontoKoppling* koppling = m_Konton.FindKoppling(konto->m_nKontoNr);
        const int baskonto = koppling ? koppling->m_nBaskonto : 0;
        return baskonto > 0 ? FormatString("%d %s", baskonto, BaskontoNamn(baskonto)) : CString();
    }
    // From kDebet on, field and column numbers agree, so column 2 shows field 2; the account
    // column joins fields 0 and 1.
    const CString line = konto->GetExportText(m_Konton);
    if (col == kKonto) return FormatString("%s %s", TabField(line, 0), TabField(line, 1));
    if (col >= kDebet && col <= kFgKredit) {
        // 0, empty or invalid amounts stand in neither column.
        const bool previous = col >= kFgDebet;
        // The amount only decides whether the cell stays empty; the text shown comes from the
        // export line. With m_bPeriodSaldo set, column 5 is tested against kFgPeriodSaldo, without
        // it against kFgSaldo.
        const CNum2E amount = konto->GetBelopp(m_Konton.m_bPeriodSaldo
                                                    ? (previous ? CKonto::kFgPeriodSaldo : CKonto::kPeriodSaldo)
                                                    : (previous ? CKonto::kFgSaldo : CKonto::kSaldo));
        if (!amount.IsValid() || amount.m_Value == 0) return CString();
    }
    return TabField(line, col);
}

bool CKontoSaldoData::SetCellText(int row, int col, const CString& text) {
    if (col != kBaskonto || m_bReadOnly) return false;
    CKonto* konto = KontoAt(row);
    if (!konto) return false;
    // A choice from the list arrives as number and name, so only the leading number is used.
    const int number = atoi(GetLeadingAccountNo(text).c_str());
    // The name doubles as the test that the chart has the account. An emptied cell gives number 0
    // and an empty typed text, so it is refused without calling the listener.
    if (BaskontoNamn(number).IsEmpty()) {
        // Not dropped without a word: the review tells the user.
        if (const CString typed = text.SpanExcluding(" "); m_refused && !typed.IsEmpty()) m_refused(row, typed);
        return false;
    }
    (void)m_Konton.SetKoppling(*konto, number);
    // Find can replace the typed number with another base account and supply a credit account.
    // When it finds nothing, the typed number stays and the credit mapping is written as 0, so
    // none is left from the earlier mapping.
    int baskonto = number;
    int kredit = 0;
    CBasKontoUppslag* uppslag = Uppslag();
    if (uppslag && uppslag->Find(number, baskonto, kredit)) {
        (void)m_Konton.SetKoppling(*konto, baskonto);
    } else {
        kredit = 0;
    }
    (void)m_Konton.SetKreditKoppling(*konto, kredit);
    (void)konto->UpdateKoppling(m_Konton);
    // The whole grid is redrawn because the new mapping also affects other cells of the row, such
    // as the red or grey text colour.
    if (m_grid) m_grid->Redraw();
    return true;
}

bool CKontoSaldoData::IsCellReadOnly(int, int col) { return col != kBaskonto || m_bReadOnly; }

CString CKontoSaldoData::GetColumnTitle(int col) {
    return col >= 0 && col < kColumnCount ? TabField(kKontoSaldoTitles, col) : CString();
}

int CKontoSaldoData::GetTitleAlign(int col) { return col >= kDebet && col <= kFgKredit ? kAlignRight : kAlignLeft; }

int CKontoSaldoData::GetCellType(int, int col) { return col >= kDebet && col <= kFgKredit ? 10 : 1; }

// On screen the shares add up to 25 + 25 + 4 * 10 = 90, in print to 25 + 25 + 4 * 7 = 78. The last
// column has share 0 and gets its width as the stretch column.
int CKontoSaldoData::GetColumnWidthPercent(int col) {
    if (col == kKonto || col == kBaskonto) return 25;
    // Must come before the range test below, which also covers these two columns and would give
    // them a share while hidden.
    if (col == kFgDebet || col == kFgKredit) {
        if (!m_bShowFg) return 0;
    }
    if (col >= kDebet && col <= kFgKredit) return m_bPrinting ? 7 : 10;
    return 0;
}

int CKontoSaldoData::GetColumnMinWidth(int col) {
    if (col == kBaskonto) return 275;
    // The previous-year titles are the longest of the amount columns: on
    // screen they keep the width their title needs (the grid scrolls when
    // the window is narrower).
    if ((col == kFgDebet || col == kFgKredit) && m_bShowFg && !m_bPrinting) return kFgTitleWidth;
    if (col == kOverforing) return 100;
    // INT_MIN stands for no lower limit, as INT_MAX does for the upper one in GetColumnMaxWidth.
    return INT_MIN;
}

int CKontoSaldoData::GetColumnMaxWidth(int col) {
    // Hidden previous-year columns take no width at all.
    if ((col == kFgDebet || col == kFgKredit) && !m_bShowFg) return 0;
    // On screen this equals the minimum width, which fixes the column at kFgTitleWidth; in print
    // it has the limit of the other amounts.
    if (col == kFgDebet || col == kFgKredit) return m_bPrinting ? 80 : kFgTitleWidth;
    if (col >= kDebet && col <= kFgKredit) return 80;
    return INT_MAX;
}

COLORREF CKontoSaldoData::GetCellTextColour(int row, int col) {
    const CKonto* konto = KontoAt(row);
    if (!konto) return 0;
    const CKontoKoppling* koppling = m_Konton.FindKoppling(konto->m_nKontoNr);
    const int baskonto = koppling ? koppling->m_nBaskonto : 0;
    // Red marks an account that needs attention: it has no table row to go to, or its base account
    // has no name in the chart. Tested first, so it wins over the grey of an account with a credit
    // mapping.
    if (col == kKonto && (konto->RadTextView().empty() || BaskontoNamn(baskonto).IsEmpty())) return PRGB(255, 0, 0);
    if (koppling && koppling->m_nKreditBaskonto > 0) return GetSysColor(COLOR_GRAYTEXT);
    return 0;
}

int CKontoSaldoData::GetCellControlId(int, int col) {
    return col == kBaskonto && !m_bReadOnly ? static_cast<int>(kGrid2Combo) : kGrid2EditControl;
}

CString CKontoSaldoData::GetChoiceList(int, int) {
    // Built at the first request and then kept. While no group is open it stays empty, and the
    // next call tries again.
    if (m_strChoiceList.IsEmpty()) {
        CBasKontoUppslag* uppslag = Uppslag();
        if (uppslag) m_strChoiceList = uppslag->GetBaskontoLista(m_Konton.m_nKontoplanTyp, '\n');
    }
    return m_strChoiceList;
}

int CKontoSaldoData::Print(int param) {
    SetOrientation(kLandscape);
    // Set around the base class call only, so that the width methods give print widths during the
    // run and screen widths afterwards.
    m_bPrinting = true;
    const int result = CPGridData2::Print(param);
    m_bPrinting = false;
    SetOrientation(kPortrait);
    return result;
}

void CKontoSaldoData::PrintReviewHeader(int pageInSection) {
    // PrintHeader and NewLine work on this same object, so m_bInHeader makes a header request
    // raised meanwhile do nothing instead of starting a second header inside the first.
    if (!m_pBolag || m_bInHeader) return;
    m_bInHeader = true;
    if (const CSamtrakData* group = GetSamtrakData()) {
        group->PrintHeader(this, "Importerade saldo", pageInSection, 0, m_pBolag->m_strNamn, m_pBolag->m_strOrgNr,
                           false);
    }
    NewLine(200);
    (void)PrintTitleRow(0, false);
    m_bInHeader = false;
}

int CKontoSaldoData::PrintPageHeader(void*, int pageInSection) {
    PrintReviewHeader(pageInSection);
    return 1;
}

int CKontoSaldoData::PrintPageHeaderInt(int, int pageInSection) {
    PrintReviewHeader(pageInSection);
    return 1;
}
