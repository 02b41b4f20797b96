/*
 * Holds the rules for the company details: which edit belongs to which field and launch-data
 * member, and how they are stored. In the field list the group's fields come first and the user
 * fields follow from index GetGroupCount. CFtgUppgARGridData lists the user fields that have no
 * edit of their own, writes cell edits straight to the list and notes the names in the shared
 * CArChangedNames. StoreArDetails writes edits and grid rows to the list, and SplitArBoardLists
 * spreads the board lists over numbered fields. The snapshot functions let a cancelled dialog undo
 * what the grid wrote.
 */
#include "areditor/company/FtgUppgARData.h"

#include <iterator>

#include "annualreport/fields/ArFieldMan.h"
#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "model/services/KHAppData.h"
#include "uiframework/text/MarkupText.h"

namespace {

// The fields the dialog edits in fields of their own, which its grid does
// not list.
const char* const kFtgDedicatedNames[] = {
    "Adress",         "Ort",           "Postnummer",      "Telefon",          "Telefax",
    "E-post",         "Besöksadr",     "Kontaktperson",   "Antal A-aktier",   "Antal B-aktier",
    "Nom värde A",    "Nom värde B",   "Röstantal A",     "Röstantal B",      "VD",
    "Styrelseordf",   "Styrelseordf.", "Aukt. rev",       "Godk. rev",        "Styrelsens säte",
    "Styrelseledamot1", "Styrelsesuppleant1",
};

// The grid's two columns.
const TabColumn kFtgGridColumns[] = {
    {"Fält", 1, 50, 0, 0, 608, 0},
    {"Värde", 1, 50, 0, 0, 608, 0},
};

// The order OK writes the dedicated fields in, by control.
const int kFtgStoreOrder[] = {1800, 1802, 1801, 1804, 1805, 1806, 1803, 1824, 1807,
                              1809, 1808, 1810, 1817, 1818, 1819, 1820, 1823};

// The name is text the user typed, so any markup in it is neutralised before it becomes part of
// the message.
void FtgWarnDuplicate(const CString& name) {
    (void)PWarningBox(FormatString("Detta fält '%s' finns redan.", NeutralizeMarkup(name)), "OK", 1, 1, 0);
}

// The combined index of the first user field of the name; -1.
int FtgUserIndex(const CArFieldMan& fields, const CString& name) {
    // Starts past the group's fields. With 10 group fields and 3 user fields, indexes 10 to 12 are
    // searched.
    for (int i = fields.GetGroupCount(); i < fields.GetCount(); ++i)
        if (fields.GetName(i).CompareNoCase(name) == 0) return i;
    return -1;
}

std::vector<CString> FtgSplitList(const CString& list) {
    std::vector<CString> names;
    // A blank list gives no names at all. The test trims a copy, as the list itself is const.
    if (CString(list).Trim().IsEmpty()) return names;
    const int count = CountFields(list, ',', true);
    for (int i = 0; i < count; ++i) names.push_back(GetField(list, i, ',').Trim());
    return names;
}

}  // namespace

// Names that differ only in letter case count as one, and the spelling added first is kept: "vd"
// after "VD" changes nothing.
void CArChangedNames::Add(const CString& name) {
    for (const CString& held : m_names)
        if (held.CompareNoCase(name) == 0) return;
    m_names.push_back(name);
}

// The table is static, so pointers to its rows stay valid. A null accessor, as for 1821 and 1822,
// means that the detail lives in the field list only; test value before calling it.
const std::vector<ArDetailEdit>& ArDetailEdits() {
    static const std::vector<ArDetailEdit> edits = {
        {1800, "Adress", [](CKHAppData& k) -> CDString* { return &k.m_address; }},
        {1801, "Postnummer", [](CKHAppData& k) -> CDString* { return &k.m_postcode; }},
        {1802, "Ort", [](CKHAppData& k) -> CDString* { return &k.m_town; }},
        {1803, "Besöksadr", [](CKHAppData& k) -> CDString* { return &k.m_visitAddress; }},
        {1804, "Telefon", [](CKHAppData& k) -> CDString* { return &k.m_phone; }},
        {1805, "Telefax", [](CKHAppData& k) -> CDString* { return &k.m_fax; }},
        {1806, "E-post", [](CKHAppData& k) -> CDString* { return &k.m_email; }},
        {1807, "Antal A-aktier", [](CKHAppData& k) -> CDString* { return &k.m_sharesA; }},
        {1808, "Röstantal A", [](CKHAppData& k) -> CDString* { return &k.m_votesA; }},
        {1809, "Antal B-aktier", [](CKHAppData& k) -> CDString* { return &k.m_sharesB; }},
        {1810, "Röstantal B", [](CKHAppData& k) -> CDString* { return &k.m_votesB; }},
        {1817, "VD", [](CKHAppData& k) -> CDString* { return &k.m_board.md; }},
        {1818, "Styrelseordf.", [](CKHAppData& k) -> CDString* { return &k.m_board.chairman; }},
        {1819, "Aukt. rev", [](CKHAppData& k) -> CDString* { return &k.m_board.authorisedAuditor; }},
        {1820, "Godk. rev", [](CKHAppData& k) -> CDString* { return &k.m_board.approvedAuditor; }},
        {1821, "Styrelseledamot1", nullptr},
        {1822, "Styrelsesuppleant1", nullptr},
        {1823, "Styrelsens säte", [](CKHAppData& k) -> CDString* { return &k.m_boardTown; }},
        {1824, "Kontaktperson", [](CKHAppData& k) -> CDString* { return &k.m_contact; }},
    };
    return edits;
}

// A new number of A or B shares also affects texts that show "Vinst per aktie". The field of 1818
// is spelled with a full stop, so the spelling without it is reported too.
std::vector<CString> ArDetailExtraNames(int id) {
    if (id == 1807 || id == 1809) return {"Vinst per aktie"};
    if (id == 1818) return {"Styrelseordf"};
    return {};
}

// Apart from letter case the whole name must match: "Styrelseledamot1" is dedicated, while
// "Styrelseledamot2" is shown in the grid.
bool IsArDedicatedFieldName(const CString& name) {
    for (const char* dedicated : kFtgDedicatedNames)
        if (name.CompareNoCase(dedicated) == 0) return true;
    return false;
}

// The grid ----------------------------------------------------------------------------

CFtgUppgARGridData::CFtgUppgARGridData(CArFieldMan& fields, CArChangedNames& changed)
    : m_fields(fields), m_changed(changed) {
    SetColumns(static_cast<int>(std::size(kFtgGridColumns)), kFtgGridColumns);
    Reload();
}

CFtgUppgARGridData::~CFtgUppgARGridData() = default;

void CFtgUppgARGridData::Reload() {
    m_names.clear();
    m_values.clear();
    for (int i = m_fields.GetGroupCount(); i < m_fields.GetCount(); ++i) {
        const CString name = m_fields.GetName(i);
        // Skipped fields make row numbers differ from field indexes, so SetCellText finds a row's
        // field by its name. m_names and m_values must stay equally long, one entry each per row.
        if (name.IsEmpty() || IsArDedicatedFieldName(name)) continue;
        m_names.push_back(name);
        m_values.push_back(m_fields.GetValue(i));
    }
}

CString CFtgUppgARGridData::GetCellText(int r, int c) {
    if (r < 0 || r >= static_cast<int>(m_names.size())) return CString();
    return c == 0 ? m_names[static_cast<size_t>(r)] : c == 1 ? m_values[static_cast<size_t>(r)] : CString();
}

// With 3 fields, row 3 is the empty last row: its name can be typed, but its value stays closed
// until the name has made a field.
bool CFtgUppgARGridData::IsCellReadOnly(int r, int c) { return r >= static_cast<int>(m_names.size()) && c == 1; }

bool CFtgUppgARGridData::SetCellText(int r, int c, const CString& text) {
    const int count = static_cast<int>(m_names.size());
    // With 3 fields, rows 0 to 3 pass, row 3 being the one for a new field, and row 4 is refused.
    if (r < 0 || r > count || c < 0 || c > 1) return false;
    if (r == count) {
        // The empty last row: only a name makes a new field.
        if (c != 0 || text.IsEmpty()) return c == 0;
        if (m_fields.HasAnyField(text)) {
            FtgWarnDuplicate(text);
            return false;
        }
        (void)m_fields.AddUserField(text, CString());
        m_changed.Add(text);
        Reload();
        return true;
    }
    const CString name = m_names[static_cast<size_t>(r)];
    if (c == 1) {
        (void)m_fields.SetUserFieldValue(name, text);
        // The row's copy is updated along with the field list, so no reload is needed.
        m_values[static_cast<size_t>(r)] = text;
        m_changed.Add(name);
        return true;
    }
    // Comes before the duplicate check, which would find this row's own field and refuse the
    // unchanged name.
    if (text == name) return true;
    // Clearing the name removes the field, and the reload then drops its row.
    if (text.IsEmpty()) {
        const int index = FtgUserIndex(m_fields, name);
        if (index >= 0) (void)m_fields.RemoveField(name);
        m_changed.Add(name);
        Reload();
        return true;
    }
    // Another field of the name, this row's own in other letter case
    // included, refuses the new name.
    if (m_fields.HasAnyField(text)) {
        FtgWarnDuplicate(text);
        return false;
    }
    const int index = FtgUserIndex(m_fields, name);
    if (index < 0) return false;
    (void)m_fields.RenameUserField(index, text);
    // Both names are reported, since texts using the old name lose their field and texts using the
    // new one gain it.
    m_changed.Add(name);
    m_changed.Add(text);
    Reload();
    return true;
}

// OK and the transfer ------------------------------------------------------------------

void WriteArDetailField(CArFieldMan& fields, const CString& name, const CString& value) {
    // A user field of the name gets the value, even an empty one, so clearing an edit clears its
    // field. A name that only the group has is left alone, and a name nobody has becomes a new
    // user field.
    if (fields.HasUserField(name)) {
        (void)fields.SetUserFieldValue(name, value);
        return;
    }
    if (fields.HasFieldName(name)) return;
    (void)fields.AddUserField(name, value);
}

CString ArDetailTexts::Get(int id) const {
    for (const auto& edit : edits)
        if (edit.first == id) return edit.second;
    // An id that was not collected reads the same as an emptied edit.
    return CString();
}

void StoreArDetails(CArFieldMan& fields, CKHAppData& launch, const ArDetailTexts& texts,
                    const CFtgUppgARGridData& grid) {
    // The order matters for fields that do not exist yet, as they are added one after another.
    // 1821 and 1822 are not in it and are written last, after the grid's fields.
    for (int id : kFtgStoreOrder) {
        for (const ArDetailEdit& edit : ArDetailEdits())
            if (edit.id == id) WriteArDetailField(fields, edit.field, texts.Get(id));
    }
    int found = 0;
    const CString members = fields.GetFieldValue("Styrelseledamöter", &found);
    // The launch data's lists are replaced only by fields that were found; otherwise they keep
    // what they held.
    if (found) launch.m_board.members = members;
    const CString deputies = fields.GetFieldValue("Styrelsesuppleanter", &found);
    if (found) launch.m_board.deputies = deputies;
    // Ensures that the deputies' field exists afterwards, empty if there was none.
    WriteArDetailField(fields, "Styrelsesuppleanter", found ? deputies : CString());
    // Cell edits are in the list already, so normally this writes the same values again. Code that
    // changes the list by other means must call Reload first, or the old row values come back.
    for (size_t i = 0; i < grid.GetNames().size(); ++i)
        WriteArDetailField(fields, grid.GetNames()[i], grid.GetValues()[i]);
    WriteArDetailField(fields, "Styrelseledamot1", texts.Get(1821));
    WriteArDetailField(fields, "Styrelsesuppleant1", texts.Get(1822));
}

void SplitArBoardLists(CArFieldMan& fields, const CKHAppData& launch, CString& firstMember, CString& firstDeputy) {
    const struct {
        const CDString& list;
        const char* format;
        CString& first;
    } lists[] = {{launch.m_board.members, "Styrelseledamot%d", firstMember},
                 {launch.m_board.deputies, "Styrelsesuppleant%d", firstDeputy}};
    for (const auto& list : lists) {
        const std::vector<CString> names = FtgSplitList(CString(list.list));
        list.first = names.empty() ? CString() : names.front();
        // The first name goes back to the caller for its edit, and the others are numbered by
        // position: "A, B, C" gives A as the first member, B in "Styrelseledamot2" and C in
        // "Styrelseledamot3".
        for (size_t i = 1; i < names.size(); ++i)
            WriteArDetailField(fields, FormatString(list.format, static_cast<int>(i + 1)), names[i]);
    }
    // Written only when there is a text, so an empty one does not blank an existing field.
    if (!CString(launch.m_board.employeeRep).IsEmpty())
        WriteArDetailField(fields, "Arbetstagarrepresentant", CString(launch.m_board.employeeRep));
    if (!CString(launch.m_board.deputyAuditor).IsEmpty())
        WriteArDetailField(fields, "Revisorssuppleant", CString(launch.m_board.deputyAuditor));
}

// Only user fields are kept, in list order; the restore depends on that order.
ArFieldSnapshot TakeArFieldSnapshot(const CArFieldMan& fields) {
    ArFieldSnapshot snapshot;
    for (int i = fields.GetGroupCount(); i < fields.GetCount(); ++i)
        snapshot.userFields.emplace_back(fields.GetName(i), fields.GetValue(i));
    return snapshot;
}

void RestoreArFieldSnapshot(CArFieldMan& fields, const ArFieldSnapshot& snapshot) {
    // The user fields are removed from the last (a group field of the same
    // name is never touched), then added again in their order.
    while (fields.GetUserCount() > 0) {
        // While user fields remain, the last index is one of them, because they lie after the
        // group's.
        const int index = fields.GetCount() - 1;
        const CString name = fields.GetName(index);
        if (fields.HasFieldName(name)) {
            // RemoveField would take the group field: rename out of the way.
            (void)fields.RenameUserField(index, CString("\x01"));
            (void)fields.RemoveField(CString("\x01"));
        } else {
            (void)fields.RemoveField(name);
        }
    }
    for (const auto& field : snapshot.userFields) (void)fields.AddUserField(field.first, field.second);
}

ArBaseDataEnabling ArBaseDataEnablingFor(int documentCount, bool annualReport) {
    // With no documents, an annual report gives {true, true} and an interim report {true, false}.
    if (documentCount > 0) return {};
    return {true, annualReport};
}

std::vector<CString> ArUnitLooks(int unitIndex) {
    // Index 1 and 2 have lists of their own; any other index falls back to 59812.
    const unsigned id = unitIndex == 1 ? 59813 : unitIndex == 2 ? 59814 : 59812;
    const CString looks = LoadResString(id);
    std::vector<CString> list;
    const int count = CountFields(looks, '\t', true);
    for (int i = 0; i < count; ++i)
        if (CString look = GetField(looks, i, '\t'); !look.IsEmpty()) list.push_back(look);
    return list;
}

// The first entry is also the one the dialog shows when the stored unit matches none of them, so
// its place matters.
std::vector<CString> ArDispositionUnits() { return {"kr", "SEK", "kkr", "Mkr"}; }
