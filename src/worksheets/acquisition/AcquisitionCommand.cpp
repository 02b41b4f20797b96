/*
 * Finds a company's acquisition analysis or, after asking, creates one, and then brings up its
 * window. Search and creation use the same store of the open group.
 */
#include "worksheets/acquisition/AcquisitionCommand.h"

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/data/SamtrakData.h"
#include "uiframework/text/MarkupText.h"
#include "worksheets/acquisition/BilForvarvTempl.h"

// The cast yields null for worksheets of other classes, which are thereby passed over.
CBilForvarvTempl* FindAcquisitionAnalysis(const CDocHant& store, int companyId) {
    for (int i = 0; i < store.GetSize(); ++i) {
        auto* analysis = dynamic_cast<CBilForvarvTempl*>(store.GetAt(i));
        if (analysis && analysis->m_Header.m_nBolagID == companyId) return analysis;
    }
    return nullptr;
}

CBilForvarvTempl* OpenAcquisitionAnalysisOf(int companyId) {
    CSamtrakData* group = GetSamtrakData();
    const CBolag* company = group ? group->m_BolagHanterare.FindBolag(companyId) : nullptr;
    if (!company || company->IsModer()) return nullptr;
    CBilForvarvTempl* analysis = FindAcquisitionAnalysis(group->m_DocHant, companyId);
    if (!analysis) {
        // The name is data: the box's mark-up must not read it.
        const CString question = FormatString(kNoAcquisitionAnalysisQuestion, NeutralizeMarkup(company->m_strNamn));
        // Any answer other than 1 leaves the store untouched.
        if (PQuestionBox(question, "&Ja;&Nej", 1, 2, 0) != 1) return nullptr;
        analysis = dynamic_cast<CBilForvarvTempl*>(CreateWorksheet(CDocTempl::kTypBilForvarv, false, &group->m_DocHant));
        if (!analysis) return nullptr;
        // The id is what FindAcquisitionAnalysis compares, so a later call finds this analysis
        // instead of asking again; the header is filled before the window is updated.
        analysis->m_Header.m_nBolagID = companyId;
        analysis->m_Header.SetBolag(company);
    }
    (void)analysis->UpdateWindow();
    return analysis;
}
