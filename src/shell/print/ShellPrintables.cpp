/*
 * Prints the general ledger, the group structure, the company details, a notes block and an
 * attached document. The first three read the open group's data and pair a Print method for the
 * body with a page-header method that draws the title and headings at matching positions on a
 * scale from 0 to 100. The helpers at the top give them a common header and table font; that
 * header leaves the font bold, so body lines set it again before they print.
 */
#include "shell/print/ShellPrintables.h"

#include <array>

#include "printroad/print/LinePrint.h"
#include "model/columns/RadFunktioner.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifLista.h"
#include "model/documents/VerifPost.h"
#include "model/documents/VerifRad.h"
#include "shell/app/ReportSettings.h"

namespace {

void SetTableFont(CPrintData& data, bool bold) {
    const ReportPrintSettings& settings = ReportSettings();
    data.SetFont(settings.tableFont.c_str(), 0, settings.bodySize, bold, false, false, false);
}

// The group's page header with the printout's title, the parent company's
// name and organisation number, a gap and the table font in bold for the
// column headings that follow; false (nothing printed) without a parent.
bool PrintGroupPageHeader(CPrintData& data, const char* title, int pageInSection) {
    const CSamtrakData* group = GetSamtrakData();
    // Both checks come before the first output, so a header method that gets false can leave at
    // once without half a header on the page.
    if (!group || !data.GetLinePrint()) return false;
    const CBolag* parent = group->m_BolagHanterare.GetModerBolag();
    if (!parent) return false;
    group->PrintHeader(&data, title, pageInSection, 0, parent->m_strNamn, parent->m_strOrgNr, false);
    data.NewLine(100);
    SetTableFont(data, true);
    return true;
}

// The line under the column headings.
void EndPageHeader(CPrintData& data) {
    data.DrawLine(0, 100, 0, 0);
    data.NewLine(20);
}

// An amount as the ledger shows it: grouped, a zero amount left empty.
CString LedgerAmount(const CNum0& amount) {
    // An invalid amount is left empty too, so the voucher lines can pass both their sides without
    // testing them first.
    if (!amount.IsValid() || amount == CNum0(0)) return CString();
    return amount.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
}

CString ShareText(const CNum& share) {
    return share.Format(CNum::kStyleAtLeastTwo, CNum::kCharProcess, CNum::kCharProcess);
}

// The ledger's columns: "Rad", "Företag", "Ver nr/Text", "Debet", "Kredit".
struct LedgerColumn {
    int from;
    int to;
};
// Texts start at the left edge of the first three columns; amounts end at the right edge of the
// last two, 85 and 100. The page header prints its headings at these same positions, so a change
// here must be made there too.
constexpr std::array<LedgerColumn, 5> kLedgerColumns{{{0, 35}, {36, 50}, {51, 70}, {71, 85}, {86, 100}}};

// The structure's column edges; column n starts one after edge n-1.
constexpr std::array<int, 8> kStructureEdges{42, 49, 59, 69, 74, 84, 91, 100};

}  // namespace

// The general ledger ---------------------------------------------------------

void CPrintHuvudbok::PrintLedgerLine(const CString& row, const CString& company, const CString& text,
                                     const CString& debit, const CString& credit, bool bold, bool sumLines) {
    // Set for each line, since a bold balance line or a page header would otherwise leave its font
    // to the next one.
    SetTableFont(*this, bold);
    if (sumLines) {
        // One rule over each amount column, drawn before the text so that the sums stand below
        // them.
        DrawLine(72, 85, 0, 0);
        DrawLine(87, 100, 0, 0);
        NewLine(10);
    }
    // The order must match kLedgerColumns, as the index picks both the cell and its column.
    const std::array<const CString*, 5> cells{&row, &company, &text, &debit, &credit};
    for (size_t i = 0; i < cells.size(); ++i) {
        // An empty cell is passed over without moving the others, so a credit amount stays in its
        // own column when the debit is empty.
        if (cells[i]->IsEmpty()) continue;
        const LedgerColumn& column = kLedgerColumns[i];
        const CString fitted = FitText(*cells[i], column.from, column.to, 0);
        if (i < 3)
            PrintText(column.from, fitted, 0);
        else
            PrintTextRight(column.to, fitted, 0);
    }
    NewLine(100);
}

int CPrintHuvudbok::PrintPageHeaderInt(int, int pageInSection) {
    if (!PrintGroupPageHeader(*this, "Huvudbok", pageInSection)) return 1;
    PrintText(0, "Rad", 0);
    PrintText(36, "Företag", 0);
    PrintText(51, "Ver nr/Text", 0);
    PrintTextRight(85, "Debet", 0);
    PrintTextRight(100, "Kredit", 0);
    NewLine(100);
    EndPageHeader(*this);
    return 1;
}

// Walks the group table row by row. Each row gets a block: the companies' balances, then the
// voucher rows booked on its key, then the sums and the net balance. Only printed lines are added
// to the sums, so the totals agree with what stands above them.
int CPrintHuvudbok::Print(int) {
    if (!GetLinePrint()) return 1;
    KeepLines(200);
    RestartPageNumbering();
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return 1;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    const CBolagHanterare& companies = group->m_BolagHanterare;
    const CVerifLista& vouchers = group->m_DocHant.GetVerifLista();
    CEKRadIntervall equity;
    // The three columns are read with one index, so the shortest sets the limit: counts of 120,
    // 118 and 120 give 118 rows.
    const int rows = std::min({table.m_RadId.GetCount(), table.m_Tablarad.GetCount(), table.m_Info.GetCount()});
    for (int i = 0; i < rows; ++i) {
        const CString key = table.m_RadId.GetAt(i).GetText();
        const int type = table.m_Info.GetAt(i).m_nTyp;
        // Without a key no voucher row could be matched, and the other row types carry no bookings
        // of their own here.
        if (key.IsEmpty() || (type != kRadTypRad && type != kRadTypRubrik)) continue;
        CString rowText = table.m_Tablarad.GetAt(i).GetText();
        // Decides whether the companies' balances on this row change sign before they are placed
        // on a side; voucher amounts are not affected.
        const bool opposite = equity.IsOutside(i);
        CNum0 debitSum(0);
        CNum0 creditSum(0);
        bool added = false;

        for (int c = 0; c < companies.GetSize(); ++c) {
            CBolag* company = companies.GetAt(c);
            // The group table's row index is used directly in each company's table.
            const CCellPtr<CNum0> cell = company->GetKolumnHanterare(false).GetSaldoTillTabla(i);
            if (!cell || !cell->IsValid()) continue;
            CNum0 amount = *cell;
            // Must come before the side is chosen: a balance of 500 on a row outside the interval
            // becomes -500 and is printed as 500 under "Kredit".
            if (opposite) amount = CNum0(-amount);
            if (amount == CNum0(0)) continue;
            const bool debit = amount > CNum0(0);
            const CNum0 absolute = debit ? amount : CNum0(-amount);
            PrintLedgerLine(rowText, company->GetVisningsNamn(), "Saldobalans", debit ? LedgerAmount(absolute) : "",
                            debit ? "" : LedgerAmount(absolute), false, false);
            // The row text stands only on the first line of the block, whether that is a balance
            // or a voucher line.
            rowText.Empty();
            (debit ? debitSum : creditSum) += absolute;
            added = true;
        }

        // The vouchers booked on the row, each row booked on its key.
        for (int v = 0; v < vouchers.GetSize(); ++v) {
            const CVerifPost& post = *vouchers.GetAt(v);
            // Passes over vouchers without the key before their rows are walked; the rows are then
            // compared one by one, ignoring case.
            if (!post.HasRadID(key.c_str())) continue;
            for (int r = 0; r < post.GetRowCount(); ++r) {
                const CVerifRad& rad = *post.GetRad(r);
                if (rad.m_strRadID.CompareNoCase(key.c_str()) != 0) continue;
                const CNum0 debit = rad.GetDebet();
                const CNum0 credit = rad.GetKredit();
                const bool noDebit = !debit.IsValid() || debit == CNum0(0);
                const bool noCredit = !credit.IsValid() || credit == CNum0(0);
                if (noDebit && noCredit) continue;
                // A voucher with no worksheet of its own (-1) is looked up by its own id:
                // worksheet -1 and id 37 search for 37.
                const int worksheetId = post.m_nWorksheetID != -1 ? post.m_nWorksheetID : post.m_nID;
                const CDocTempl* worksheet = group->m_DocHant.FindTempl(worksheetId);
                // Left before the sums are touched, so a row that is not printed is not counted
                // either.
                if (!worksheet) continue;
                CString text = worksheet->GetNummer();
                text += " ";
                text += worksheet->GetNamn();
                PrintLedgerLine(rowText, companies.GetBolagNamnEllerSamtrak(rad.m_nBolagID), text, LedgerAmount(debit),
                                LedgerAmount(credit), false, false);
                // Keeps an invalid side out of the sums when only the other side holds an amount.
                if (!noDebit) debitSum += debit;
                if (!noCredit) creditSum += credit;
                added = true;
            }
        }

        // Tests for printed lines, not for the sums: 500 and -500 booked as debit add up to zero
        // but still get their total lines.
        if (!added) continue;
        PrintLedgerLine("Summa", "", "", LedgerAmount(debitSum), LedgerAmount(creditSum), false, true);
        // The difference goes on the larger side: debit 1200 and credit 700 give 500 under
        // "Debet". Equal sums take the other branch, where the zero leaves both amounts empty.
        if (debitSum > creditSum)
            PrintLedgerLine("Saldo samtraken", "", "", LedgerAmount(CNum0(debitSum - creditSum)), "", true, false);
        else
            PrintLedgerLine("Saldo samtraken", "", "", "", LedgerAmount(CNum0(creditSum - debitSum)), true, false);
        NewLine(100);
    }
    return 1;
}

// The group structure --------------------------------------------------------

int CPrintSamkStrukt::PrintPageHeaderInt(int, int pageInSection) {
    if (!PrintGroupPageHeader(*this, "Samtrakstruktur", pageInSection)) return 1;
    PrintText(0, FitText("Företag", 0, kStructureEdges[0], 0), 0);
    PrintText(43, "Valuta", 0);
    PrintText(50, "Org. nr", 0);
    // Together with "moder" on the line below, this heads the owner's organisation number; the
    // column at 50 holds the company's own.
    PrintText(60, "Org. nr", 0);
    PrintText(70, "Typ", 0);
    PrintText(75, "Företags-", 0);
    // Centred over both share columns, whose own headings follow on the second line.
    PrintTextCentered(85, 100, "Ägd andel av", 0);
    NewLine(100);
    PrintText(60, "moder", 0);
    PrintText(75, "form", 0);
    PrintTextRight(91, "-kapitalet(%)", 0);
    PrintTextRight(100, "-rösterna(%)", 0);
    NewLine(100);
    EndPageHeader(*this);
    return 1;
}

int CPrintSamkStrukt::Print(int) {
    if (!GetLinePrint()) return 1;
    // Paired with the -1 at the end, so any new early return must come before this line or reset
    // the orientation itself.
    SetOrientation(2);
    KeepLines(200);
    RestartPageNumbering();
    // Without a company list no rows are printed, but the orientation is still reset below.
    if (m_companies) {
        for (int i = 0; i < m_companies->GetSize(); ++i) {
            const CBolag* company = m_companies->GetAt(i);
            SetTableFont(*this, false);
            PrintText(0, FitText(company->m_strNamn, 0, kStructureEdges[0], 0), 0);
            PrintText(43, company->GetValutaKod(), 0);
            PrintText(50, company->m_strOrgNr, 0);
            // Id 0 means no owner. An owner missing from the list also leaves the cell empty.
            if (const CBolag* owner = company->m_nModerID != 0 ? m_companies->FindBolag(company->m_nModerID) : nullptr)
                PrintText(60, owner->m_strOrgNr, 0);
            PrintText(70, company->GetRollText(false), 0);
            PrintText(75, company->GetTypText(false), 0);
            PrintTextRight(91, ShareText(company->m_Andel), 0);
            PrintTextRight(100, ShareText(company->m_Rostandel), 0);
            NewLine(100);
        }
    }
    NewLine(100);
    SetOrientation(-1);
    return 1;
}

// The company details --------------------------------------------------------

void CPrintForetagsInfo::PrintDetail(const CString& label, const CString& value) {
    const ReportPrintSettings& settings = ReportSettings();
    // An empty label prints the value alone. An empty value is shown as "-", so a missing detail
    // still has its line.
    if (!label.IsEmpty()) {
        SetTableFont(*this, true);
        PrintText(m_labelPosition, label, 0);
    }
    PrintMultiLineText(value.IsEmpty() ? CString("-") : value, settings.tableFont, settings.bodySize, m_valuePosition,
                       100, false, false, false);
}

int CPrintForetagsInfo::PrintPageHeaderInt(int, int pageInSection) {
    if (!PrintGroupPageHeader(*this, "Företagsuppgifter", pageInSection)) return 1;
    // Needs no null check, since the header above returns true only when a group is open.
    const CSamtrakData* group = GetSamtrakData();
    PrintDetail("Samtraknamn", group->m_BolagHanterare.GetNamn());
    EndPageHeader(*this);
    return 1;
}

// Prints one block per chosen company, in the order of the ids. Returns 0 when no group is open or
// none of the ids is found in it, and 1 otherwise.
int CPrintForetagsInfo::Print(int) {
    if (!GetLinePrint()) return 1;
    KeepLines(200);
    RestartPageNumbering();
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return 0;
    const CBolagHanterare& companies = group->m_BolagHanterare;
    bool any = false;
    for (const uint32_t id : m_companyIds) {
        const CBolag* company = companies.FindBolag(static_cast<int>(id));
        // An id the group does not hold is passed over and does not count as printed.
        if (!company) continue;
        any = true;
        SetTableFont(*this, false);
        KeepLines(6);
        NewLine(m_gap);
        PrintDetail("Bolagets namn", company->m_strNamn);
        PrintDetail("Kort namn", company->m_strKortNamn);
        PrintDetail("Org nr", company->m_strOrgNr);
        PrintDetail("Bolagsform", company->GetTypText(true));
        PrintDetail("Kund nr", company->m_strKundNr);
        PrintDetail("Valuta", company->GetValutaKod());
        NewLine(m_gap);
        PrintDetail("Typ av samtrakföretag", company->GetRollText(true));
        // Without an owner the whole line is left out, unlike the other details, which show "-"
        // when empty.
        if (const CBolag* owner = company->m_nModerID != 0 ? companies.FindBolag(company->m_nModerID) : nullptr)
            PrintDetail("Moderföretag", owner->m_strNamn);
        NewLine(m_gap);
        PrintDetail("Förvärvsdatum", company->m_ForvDatum.Format(2, '-'));
        PrintDetail("Försäljningsdatum", company->m_SaljDatum.Format(2, '-'));
        NewLine(m_gap);
        PrintDetail("Moderföretagets andel av aktierna:", CString());
        PrintDetail(" - kapital(%)", ShareText(company->m_Andel));
        PrintDetail(" - röster(%)", ShareText(company->m_Rostandel));
        NewLine(m_gap);
        PrintDetail("Kommentar", company->m_strKommentar);
        DrawLine(0, 100, 0, 0);
    }
    return any ? 1 : 0;
}

// Notes and attachments -------------------------------------------------------

int CPrintAnt::Print(int) {
    if (!GetLinePrint()) return 1;
    const ReportPrintSettings& settings = ReportSettings();
    // The heading is printed even when the text is empty.
    NewLine(100);
    SetTableFont(*this, false);
    PrintText(0, "Anteckningar:", 1);
    PrintMultiLineText(m_text, settings.tableFont, settings.bodySize, 0, 100, false, false, false);
    NewLine(100);
    return 1;
}

// Hands the document to the group's OLE handler, which draws it on the current line print. The
// handler's result is dropped, so the return value is 1 whether or not the item was printed.
int CPrintOLEBilaga::Print(int) {
    CSamtrakData* group = GetSamtrakData();
    // The line print is dereferenced in the call below, so it is checked here together with the
    // group.
    if (!group || !GetLinePrint()) return 1;
    (void)group->GetOLEHandler(false).PrintItem(m_id, *GetLinePrint());
    return 1;
}
