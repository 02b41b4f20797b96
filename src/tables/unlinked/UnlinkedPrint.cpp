/*
 * Lays out two printed lists by sending headings and rows alike through one tab-separated line
 * format. Each class builds a line as text, and its PrintLine takes it apart with UnlinkedField
 * and fits the fields to their columns, so headings stand over their values. The account list is
 * worked out by UnplacedAccounts when Print runs, while the import rows come from the texts given
 * to the constructor.
 */
#include "tables/unlinked/UnlinkedPrint.h"

#include "model/accounts/KontoHanterare.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"

namespace {

// Skips n tabs, then takes the text up to the next tab or the end. For "A\tB", n = 1 gives "B",
// while n = 2 finds no second tab and gives an empty text.
CString UnlinkedField(const CString& line, int n) {
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int tab = line.Find('\t', start);
        if (tab < 0) return CString();
        start = tab + 1;
    }
    const int tab = line.Find('\t', start);
    return tab < 0 ? line.Mid(start) : line.Mid(start, tab - start);
}

struct AccountColumn {
    int from;
    int to;
    bool right;
};

// In the order of the fields in an account line; the 7 in COKoppladePrint::PrintLine must match
// the number of entries.
constexpr AccountColumn kAccountColumns[] = {
    {0, 10, false}, {11, 38, false}, {39, 52, false}, {53, 64, true}, {65, 76, true}, {77, 88, true}, {89, 100, true},
};

}  // namespace

std::vector<CKonto*> UnplacedAccounts(CKontoHanterare& accounts) {
    std::vector<CKonto*> unplaced;
    for (int i = 0; i < accounts.GetSize(); ++i) {
        CKonto* account = accounts.GetAt(i);
        if (account->m_nRadIndex != -1) continue;
        // A refresh that finds a row keeps the account off the list.
        if (account->UpdateKoppling(accounts)) continue;
        unplaced.push_back(account);
    }
    return unplaced;
}

void OKoppladeVerdern::PrintLine(const CString& line, bool bold) {
    SetTextStyle(bold ? 1 : 0);
    PrintText(0, FitText(UnlinkedField(line, 0), 0, 15, 0), 0);
    PrintText(16, FitText(UnlinkedField(line, 1), 16, 75, 0), 0);
    PrintTextRight(100, FitText(UnlinkedField(line, 2), 76, 100, 0), 0);
    NewLine(100);
}

void OKoppladeVerdern::PrintHeaderLines(int pageInSection) {
    if (const CSamtrakData* group = GetSamtrakData())
        group->PrintHeader(this, "Okopplade rader", pageInSection, 0, CString(), CString(), false);
    NewLine(200);
    PrintLine("Rad-id\tBenämning\tSaldo", true);
    DrawLine(0, 100, 0, 0);
}

int OKoppladeVerdern::PrintPageHeader(void*, int pageInSection) {
    PrintHeaderLines(pageInSection);
    return 1;
}

int OKoppladeVerdern::PrintPageHeaderInt(int, int pageInSection) {
    PrintHeaderLines(pageInSection);
    return 1;
}

int OKoppladeVerdern::Print(int) {
    for (size_t i = 0; i < m_codes.size(); ++i) {
        // The codes set the number of rows; a shorter name or amount list gives blank fields, not
        // a read past its end.
        const CString name = i < m_names.size() ? m_names[i] : CString();
        const CString amount = i < m_amounts.size() ? m_amounts[i] : CString();
        PrintLine(m_codes[i] + "\t" + name + "\t" + amount, false);
    }
    return 1;
}

void COKoppladePrint::PrintLine(const CString& line, bool bold) {
    SetTextStyle(bold ? 1 : 0);
    for (int c = 0; c < 7; ++c) {
        const AccountColumn& column = kAccountColumns[c];
        const CString field = FitText(UnlinkedField(line, c), column.from, column.to, 0);
        if (column.right) {
            PrintTextRight(column.to, field, 0);
        } else {
            PrintText(column.from, field, 0);
        }
    }
    NewLine(100);
}

void COKoppladePrint::PrintHeaderLines(int pageInSection) {
    CSamtrakData* group = GetSamtrakData();
    const CBolag* company = group ? group->m_BolagHanterare.FindBolag(m_nBolagId) : nullptr;
    // Without a group or company the column headings and the line under them are left out too,
    // whereas the import list keeps them.
    if (!company) return;
    group->PrintHeader(this, "Okopplade konton", pageInSection, 0, company->m_strNamn, company->m_strOrgNr, false);
    NewLine(200);
    PrintLine("Kontonr\tKontonamn\tBaskontonr\tDebet\tKredit\tFg debet\tFg kredit", true);
    DrawLine(0, 100, 0, 0);
}

int COKoppladePrint::PrintPageHeader(void*, int pageInSection) {
    PrintHeaderLines(pageInSection);
    return 1;
}

int COKoppladePrint::PrintPageHeaderInt(int, int pageInSection) {
    PrintHeaderLines(pageInSection);
    return 1;
}

int COKoppladePrint::Print(int) {
    for (CKonto* account : UnplacedAccounts(m_accounts)) PrintLine(account->GetListText(m_accounts), false);
    return 1;
}
