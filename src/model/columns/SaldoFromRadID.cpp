#include "model/columns/SaldoFromRadID.h"

#include "model/accounts/KontoIntervall.h"
#include "model/columns/RadFunktioner.h"
#include "model/data/SamtrakData.h"
#include "model/services/BalanceServices.h"
#include "model/accounts/AmountRules.h"

namespace {

// Row codes are compared without regard to case.
CString Key(const char* code) {
    CString key(code);
    key.MakeUpper();
    return key;
}

// The signatory titles that end with "." but are no row references.
bool IsSignatoryTitle(const CString& text) {
    static const char* const kTitles[] = {"STYRELSEORDF.", "Aukt. rev.", "Aukt. rev", "Godk. rev.", "Godk. rev",
                                          "Styrelseled."};
    for (const char* title : kTitles) {
        const CString suffix(title);
        if (text.GetLength() >= suffix.GetLength() && text.Right(suffix.GetLength()) == suffix) return true;
    }
    return false;
}

template <class Column>
CString CellText(const Column& column, int row) {
    return column.IsValidIndex(row) ? column.GetAt(row).GetText() : CString();
}

bool IsNonZeroOrInvalid(const CNum& amount) { return amount.IsInvalid() || amount.m_Value != 0; }
bool IsBelowZero(const CNum& amount) { return amount.IsValid() && amount.m_Value < 0; }

// The flag letters of a reference: the text before its first ".", in upper
// case.
CString Flags(const CString& reference) {
    const int dot = reference.Find('.');
    CString flags = dot >= 0 ? reference.Left(dot) : reference;
    flags.MakeUpper();
    return flags;
}

}  // namespace

CString GetNyckeltalNamn(int n) {
    static const char* const kNamn[] = {
        "Vinstmarginal i %",
        "Vinst per aktie",
        "Räntabilitet på sysselsatt kapital i  %",
        "Soliditet",
        "Rörelseresultat",
        "Resultat efter finansiella poster",
        "Balansomslutning",
        "Nettoomsättning",
    };
    if (n < 0 || n >= static_cast<int>(std::size(kNamn))) return CString();
    return kNamn[n];
}

void CSaldoFromRadID::BuildRadMaps() { BuildRadMaps(GetSamtrakData()); }

void CSaldoFromRadID::BuildRadMaps(const CSamtrakData* group) {
    m_SamtrakMap.clear();
    m_ModerMap.clear();
    m_bBuilt = true;
    m_pGroup = group;
    if (!group) return;
    const CKolumnHanterare& table = group->GetKolumnHanterare(false);
    const CBolag* moder = group->m_BolagHanterare.GetModerBolag();
    for (int i = 0; i < table.m_RadId.GetCount(); ++i) {
        const CString& code = table.m_RadId.GetAt(i).m_strText;
        if (code.IsEmpty()) continue;
        const CString key = Key(code);
        m_SamtrakMap[key] = CellText(table.m_Samtrak, i) + "\t" + CellText(table.m_FgSamtrak, i);
        if (moder) m_ModerMap[key] = CellText(moder->m_Kolumner.m_SaldoSEK, i) + "\t" + CellText(table.m_FgModer, i);
    }
}

bool CSaldoFromRadID::GetRadText(const char* code, CString& text) const {
    const auto it = m_TextMap.find(Key(code));
    if (it == m_TextMap.end()) return false;
    text = it->second;
    return true;
}

bool CSaldoFromRadID::GetSaldo(const char* reference, CNum& current, CNum& previous,
                               const CBrRrTreeNode* element) const {
    current.CopyRounded(CNum(), false, current.GetDecimals());
    previous.CopyRounded(CNum(), false, previous.GetDecimals());
    const CString text(reference);
    if (text.IsEmpty() || IsSignatoryTitle(text)) return false;
    const int dot = text.Find('.');
    if (dot < 0) return false;
    const std::map<CString, CString>& map = Flags(text).Find('K') >= 0 ? m_SamtrakMap : m_ModerMap;

    bool treeAssets = false;
    const bool inTree = element && GetMallTradSida().FindTillgangsSida(element, treeAssets);
    const CSamtrakData* group = m_pGroup;

    CNum sumCurrent;
    CNum sumPrevious;
    bool found = false;
    const CString codes = text.Mid(dot + 1);
    int position = 0;
    for (;;) {
        CString code = GetNextToken(codes, position, '\t');
        code.Trim();
        if (code.IsEmpty()) break;
        const auto it = map.find(Key(code));
        found = it != map.end();
        if (!found) continue;
        const int tab = it->second.Find('\t');
        CNum0 rowCurrent;
        CNum0 rowPrevious;
        rowCurrent.Parse(it->second.Left(tab), CNum::kCharProcess, CNum::kCharProcess);
        rowPrevious.Parse(it->second.Mid(tab + 1), CNum::kCharProcess, CNum::kCharProcess);
        if (inTree) {
            const CInfoCell* info = group ? group->GetKolumnHanterare(false).GetRadInfo(code) : nullptr;
            const bool rowAssets =
                info && !info->m_strIntervall.IsEmpty() ? IsTillgangsIntervall(info->m_strIntervall) : treeAssets;
            if (rowAssets != treeAssets) {
                CNum::NegateKeepEmpty(rowCurrent, rowCurrent);
                CNum::NegateKeepEmpty(rowPrevious, rowPrevious);
            }
        }
        sumCurrent += rowCurrent;
        sumPrevious += rowPrevious;
    }
    current.CopyRounded(sumCurrent, false, current.GetDecimals());
    previous.CopyRounded(sumPrevious, false, previous.GetDecimals());
    return found;
}

bool CSaldoFromRadID::GetSaldoText(const char* reference, CNum& amount) const {
    const CString text(reference);
    if (text.IsEmpty()) {
        amount.SetStateQuiet(CNum::kEmpty);
        return false;
    }
    const CString flags = Flags(text);
    if (flags.Find('T') < 0) return false;
    CNum current;
    CNum previous;
    const bool found = GetSaldo(text, current, previous);
    amount.CopyRounded(flags.Find('F') >= 0 ? previous : current, false, amount.GetDecimals());
    return found;
}

bool CSaldoFromRadID::HasNonZeroSaldo(const CString& list) {
    int position = 0;
    for (;;) {
        CString item = GetNextToken(list, position, ',');
        item.Trim();
        if (item.IsEmpty()) return false;
        CNum current;
        CNum previous;
        if (GetSaldo(item, current, previous) && (IsNonZeroOrInvalid(current) || IsNonZeroOrInvalid(previous))) return true;
    }
}

void CRadIDHasKontoInfo::Fill() {
    m_Rader.clear();
    const CSamtrakData* group = GetSamtrakData();
    const CBolag* moder = group ? group->m_BolagHanterare.GetModerBolag() : nullptr;
    if (!moder) return;
    const CKolumnText& codes = group->GetKolumnHanterare(false).m_RadId;
    const CKontoHanterare& list = moder->m_KontoHanterare;
    for (const CKonto& konto : list.GetKonton()) {
        if (!codes.IsValidIndex(konto.m_nRadIndex)) continue;
        const CString& code = codes.GetAt(konto.m_nRadIndex).m_strText;
        if (code.IsEmpty()) continue;
        bool marked;
        if (list.m_bPeriodSaldo) {
            marked = HasBalance(konto.GetPeriodSaldo());
        } else {
            const CKontoKoppling* koppling = list.FindKoppling(konto.m_nKontoNr);
            const bool kreditSida = koppling && koppling->m_nKreditBaskonto > 0 &&
                                    koppling->m_nKreditBaskonto != koppling->m_nBaskonto;
            marked = kreditSida ? IsBelowZero(konto.GetSaldo()) || IsBelowZero(konto.GetFgSaldo())
                                : HasBalance(konto.GetSaldo()) || HasBalance(konto.GetFgSaldo());
        }
        if (marked) m_Rader[Key(code)] = " ";
    }
}

bool CRadIDHasKontoInfo::HasKonto(const CString& list) const {
    int position = 0;
    for (;;) {
        CString item = GetNextToken(list, position, '\t');
        item.Trim();
        if (item.IsEmpty()) return false;
        if (m_Rader.count(Key(item))) return true;
    }
}
