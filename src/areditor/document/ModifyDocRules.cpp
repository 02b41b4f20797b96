/*
 * Holds the document dialog's decisions as free functions, so they can run without a window. The
 * placement functions act on the heading edit state: filling the list takes its default choice at
 * once, a later choice goes through ModifyDocUpdatePlacement, and OK's check moves and names the
 * heading in one pass. The column functions limit the count, check the widths and store parts and
 * definitions in the record. The preset functions turn the report's fields into drop-down rows.
 */
#include "areditor/document/ModifyDocRules.h"

#include <cstdlib>
#include "annualreport/fields/ArFieldMan.h"
#include "areditor/content/ColumnDefs.h"
#include "areditor/controller/ArCtrl.h"
#include "annualreport/controller/ArRubMan.h"
#include "annualreport/document/ReportRub.h"
#include "foundation/format/ResString.h"
#include "annualreport/notes/NoteLinkAdapter.h"
#include "import/arimport/KopplaNot2BrRr.h"
#include "areditor/document/RowLinks.h"
#include "foundation/format/StrUtil.h"
#include "model/data/SamtrakData.h"

namespace {

constexpr int kModifyDocMaxColumns = 10;
constexpr int kModifyDocMaxWidthSum = 100;

// Every CR LF a blank; a lone CR or LF stays.
CString ModifyDocOneLine(const CString& text) {
    std::string out;
    const std::string& in = text.str();
    for (size_t i = 0; i < in.size(); ++i) {
        // The length test keeps a CR at the very end from reading past the text. For CR CR LF the
        // first CR is copied and the pair after it becomes one blank.
        if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else {
            out += in[i];
        }
    }
    return CString(out.c_str());
}

}  // namespace

ModifyDocCount ModifyDocColumnCount(const CString& typed) {
    // Read as the integer edit reads it: leading digits, anything else 0.
    const long value = std::strtol(typed.str().c_str(), nullptr, 10);
    ModifyDocCount result;
    // Typing 12 shows 10 and ticks the table. An empty text reads as 0, which shows 1 and ticks it
    // too; -3 also shows 1 but leaves the box alone.
    result.shown = value <= 0 ? 1 : (value > kModifyDocMaxColumns ? kModifyDocMaxColumns : static_cast<int>(value));
    result.tickTable = value >= 0;
    return result;
}

CString ModifyDocWidthMessage(const CArDefAltModel& grid) {
    long sum = 0;
    for (int i = 0; i < grid.GetCount(); ++i) sum += grid.GetDefinition(i).width;
    // Exactly 100 passes: 40, 30 and 30 are accepted, while 40, 30 and 31 are refused with 101 in
    // the message.
    if (sum <= kModifyDocMaxWidthSum) return CString();
    return FormatString("Summan av kolumnbredderna (%d) får inte vara större än 100.", static_cast<int>(sum));
}

void ModifyDocStoreParts(CArDocDefinition& record, const ModifyDocParts& parts, CArDefAltModel& grid) {
    record.textBefore = parts.textBefore;
    record.table = parts.table;
    record.textAfter = parts.textAfter;
    record.lineUnderHeading = parts.lineUnderHeading;
    // The grid must be compared with the record before WriteToRecord below, which rewrites the
    // very columns it is compared against.
    const bool changed = record.textBefore != record.hadTextBefore || record.table != record.hadTable ||
                         record.textAfter != record.hadTextAfter ||
                         record.lineUnderHeading != record.loadedLineUnderHeading || grid.DiffersFromRecord();
    record.changed = changed ? 1 : 0;
    grid.WriteToRecord(changed);
}

const std::vector<CString>& ModifyDocPresetNames() {
    // The texts as the report's fields are named, "MAktÅRRR" included.
    static const std::vector<CString> names = {
        "AktÅrBR",  "FgÅrBR",   "FFgÅrBR",  "FFFgÅrBR",   "FFFFgÅrBR",    "AktÅrRR",
        "FgÅrRR",   "FFgÅrRR",  "FFFgÅrRR", "FFFFgÅrRR",  "MAktÅRRR",     "MFgÅrRR",
        "Räkår",    "FgRäkår",  "FFgRäkår", "FFFgRäkår",  "FFFFgRäkår",   "RäkårLångt",
        "FgRäkårLångt", "Räkenskapsår start", "Räkenskapsår slut", "EnhetKr", "FgRäkÅr",
    };
    return names;
}

std::vector<CString> ModifyDocPresetRows(const CArFieldMan& fields) {
    std::vector<CString> rows;
    for (const CString& name : ModifyDocPresetNames()) {
        // Presets the report does not know are skipped, so the rows can be fewer than the names
        // but keep their order.
        if (!fields.HasAnyField(name)) continue;
        CString value;
        for (int i = 0; i < fields.GetGroupCount(); ++i) {
            // Case is ignored and the first matching group wins. A known field without a group
            // keeps its row with an empty value after the tab.
            if (fields.GetGroupName(i).CompareNoCase(name) == 0) {
                value = fields.GetGroupValue(i);
                break;
            }
        }
        rows.push_back(FormatString("#%s#\t%s", name, ModifyDocOneLine(value)));
    }
    return rows;
}

CString ModifyDocPresetHeader() { return "Förinställda kolumnrubriker\tGranskningstext"; }

CString ModifyDocLinkedRows(CReportRub& heading) { return LinkedRowsText(heading.GetNotDef().GetIdText()); }

bool ModifyDocLinkNote(CReportRub& heading, bool create, bool noteDefault) {
    // A locked report asks the user first; a refusal opens nothing.
    CSamtrakData* group = heading.GetOwner() ? heading.GetOwner()->group : nullptr;
    // The question is asked only when the heading has a report with a group whose m_bOpen is set;
    // otherwise the link dialog opens directly.
    if (group && group->m_bOpen && group->QueryUnlock(true) == 0) return false;
    CRepNoteLinkAdapter adapter(&heading);
    return RunKopplaNot2BrRrDlg(adapter, create ? 1 : 0, noteDefault ? 1 : 0);
}

int ModifyDocFillPlacement(CArRubMan& rubMan, CArItemCombo& combo, bool noteDefault) {
    combo.ResetContent();
    CArDocTree* tree = rubMan.GetTree();
    if (!tree) return -1;
    int notesIndex = -1;
    int parentIndex = -1;
    CArDocTreeItem* notesItem = nullptr;
    for (CArDocTreeItem* item = tree->GetFirstItem(); item && tree->GetKind(item) != CArDocTree::kEnd;
         item = tree->GetNextItem(item)) {
        const CReportRub* rub = tree->GetRub(item);
        int index = -1;
        // The root has no heading, so it takes its text from a resource and is listed without
        // asking CanMoveTo.
        if (!rub) {
            index = combo.AddItem(LoadResString(63037), item);
        } else if (rubMan.CanMoveTo(item)) {
            index = combo.AddItem(rub->GetName(), item);
        } else {
            // A skipped heading takes no index, so the remembered indexes are those the combo
            // returned, not positions in the tree.
            continue;
        }
        if (rub && rub->m_strDocId == "S1000") {
            notesIndex = index;
            notesItem = item;
        }
        if (item == rubMan.GetParentItem()) parentIndex = index;
    }
    int selected = parentIndex;
    CArDocTreeItem* chosen = rubMan.GetParentItem();
    // With the notes document at index 3 and the parent at 1, a new note selects 3 and any other
    // document 1. If the notes document is not listed, the parent is used for a new note as well.
    if (noteDefault && notesIndex >= 0) {
        selected = notesIndex;
        chosen = notesItem;
    }
    if (selected >= 0) combo.SetCurSel(selected);
    // Passing null when nothing is selected leaves the heading where it is.
    ModifyDocUpdatePlacement(rubMan, selected >= 0 ? chosen : nullptr);
    return selected;
}

void ModifyDocUpdatePlacement(CArRubMan& rubMan, CArDocTreeItem* chosen) {
    // A place that is not allowed is ignored silently here; OK reports it through
    // ModifyDocCheckPlacement.
    if (chosen && rubMan.CanMoveTo(chosen)) (void)rubMan.MoveTo(chosen);
}

ModifyDocRefusal ModifyDocCheckPlacement(CArRubMan& rubMan, CArDocTreeItem* chosen, const CString& caption) {
    // These two numbers repeat IDC_MODDOC_PLACE and IDC_MODDOC_CAPTION from the dialog and must
    // follow them, or a refusal would send the focus to the wrong control.
    constexpr int kPlacementId = 9712;
    constexpr int kCaptionId = 1189;
    if (!chosen) return {"Du måste ange var dokumentet ska ligga.", kPlacementId};
    if (!rubMan.CanMoveTo(chosen))
        return {"Får ej koppla dokumentet till sig själv eller till dess underrubriker", kPlacementId};
    (void)rubMan.MoveTo(chosen);
    // The name is set after the move because it must be unique under the new parent, not the old
    // one. A result of 0 means the caption was not accepted; the move stays in force.
    if (rubMan.SetName(caption) == 0)
        return {"Du måste ange en ledtext som är unik under kopplat dokument.", kCaptionId};
    return {};
}
