/*
 * Copies the headings of a report document into plain structures that hold no pointers back into
 * it. Each heading is copied with its alternatives and then, by recursion, its sub-headings, so
 * the result has the document's order and nesting. GetDocumentRubriker applies this to the
 * controller's data document.
 */
#include "annualreport/controller/MallDocHeadings.h"

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"

namespace {

MallDocTabell MallTableOfTabell(const CRepTabell& tabell) {
    MallDocTabell table;
    for (int r = 0; r < tabell.GetRowCount(); ++r) {
        const CRepTabellRad* rad = tabell.GetRow(r);
        // A missing row is skipped, so later rows move up in the copy.
        if (!rad) continue;
        MallDocTabell::Row row;
        for (int c = 0; c < rad->GetCellCount(); ++c) row.cells.push_back(rad->GetCellText(c));
        row.dataLinked = !rad->m_strLinkRef.IsEmpty();
        table.rows.push_back(std::move(row));
    }
    return table;
}

MallDocAlternativ MallAlternativOfAlt(const CReportAlt& alt, bool isDefault) {
    MallDocAlternativ alternative;
    alternative.name = alt.GetName();
    alternative.isDefault = isDefault;
    for (int i = 0; i < alt.GetPartCount(); ++i) {
        const CRepAltItem* part = alt.GetPart(i);
        MallDocInnehall content;
        if (const auto* tabell = dynamic_cast<const CRepTabell*>(part)) {
            content.isTable = true;
            content.table = MallTableOfTabell(*tabell);
        } else if (const auto* text = dynamic_cast<const CRepText*>(part)) {
            content.text = text->GetTexts();
        } else {
            // A part that is neither a table nor a text is left out; the others keep their order.
            continue;
        }
        alternative.content.push_back(std::move(content));
    }
    return alternative;
}

// Headings nest at most five levels deep.
MallDocRubrik MallRubrikOfRub(const CReportRub& rub) {
    MallDocRubrik heading;
    heading.name = rub.GetName();
    heading.docId = rub.m_strDocId;
    // The choice is asked for only when there are alternatives. Otherwise -1 stands for none, as
    // no index matches it.
    const int chosen = rub.GetAltCount() > 0 ? rub.GetChosenAltIndex() : -1;
    for (int i = 0; i < rub.GetAltCount(); ++i)
        if (const CReportAlt* alt = rub.GetAlt(i)) heading.alternatives.push_back(MallAlternativOfAlt(*alt, i == chosen));
    for (int i = 0; i < rub.GetSubRubCount(); ++i)
        if (const CReportRub* sub = rub.GetSubRub(i)) heading.subheadings.push_back(MallRubrikOfRub(*sub));
    return heading;
}

}  // namespace

std::vector<MallDocRubrik> CollectMallDocRubriker(const CReportDoc& doc) {
    std::vector<MallDocRubrik> headings;
    for (int i = 0; i < doc.GetRubCount(); ++i)
        if (const CReportRub* rub = doc.GetRub(i)) headings.push_back(MallRubrikOfRub(*rub));
    return headings;
}

bool CArReportCtrl::GetDocumentRubriker(std::vector<MallDocRubrik>& headings) const {
    const CReportDoc* doc = GetDataDoc();
    // Without a data document the caller's list is left untouched; otherwise its old content is
    // replaced.
    if (!doc) return false;
    headings = CollectMallDocRubriker(*doc);
    return true;
}
