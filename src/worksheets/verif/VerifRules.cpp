#include "worksheets/verif/VerifRules.h"

#include <vector>

#include "model/documents/VerifPost.h"

namespace {

bool IsEmptyOrZero(const CNum& amount) { return amount.IsEmptyState() || (amount.IsValid() && amount.m_Value == 0); }

}  // namespace

VerifNetEffect ComputeNetEffect(const CVerifPost& post) {
    const CNum0 debet = post.GetDebetSumma();
    const CNum0 kredit = post.GetKreditSumma();
    VerifNetEffect effect;
    if (!debet.IsValid() || !kredit.IsValid()) {
        // A sum that cannot be read shows as the invalid mark on the debit side.
        debet.Sub(kredit, effect.debet);
        return effect;
    }
    const int order = debet.Compare(kredit);
    if (order == 0) return effect;
    if (order > 0)
        debet.Sub(kredit, effect.debet);
    else
        kredit.Sub(debet, effect.kredit);
    return effect;
}

bool IsVerifRowKept(const CVerifRad& row) {
    return !IsEmptyOrZero(row.m_IBDebet) || !IsEmptyOrZero(row.m_IBKredit) || !IsEmptyOrZero(row.m_Debet) ||
           !IsEmptyOrZero(row.m_Kredit);
}

void RemoveUnusedRows(CVerifPost& post) {
    std::vector<std::unique_ptr<CVerifRad>> kept;
    for (int i = 0; i < post.GetRowCount(); ++i) {
        const CVerifRad& row = *post.GetRad(i);
        if (!IsVerifRowKept(row)) continue;
        auto copy = std::make_unique<CVerifRad>();
        copy->CopyFrom(row);
        kept.push_back(std::move(copy));
    }
    post.RemoveAllRader();
    for (auto& row : kept) post.AddRad(std::move(row));
}

CString VerifCaptionPart(const CString& caption, bool isNew) {
    const int separator = caption.Find(';');
    if (separator < 0) return caption;
    return isNew ? caption.Left(separator) : caption.Mid(separator + 1);
}
