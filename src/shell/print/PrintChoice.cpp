/*
 * Turns the print centre's selection into key and value texts and back, and keeps them in the
 * application's settings. Saving formats the whole selection and writes the values that differ;
 * loading goes ahead when the saved folder matches the current group's, then reads the pages key
 * by key. In a page's value ';' parts the sections and ',' the items, and free text is escaped so
 * that it holds neither. The readers check a value completely before they assign, so a refused one
 * changes nothing. A page's format and its reader must change together.
 */
#include "shell/print/PrintChoice.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/env/AppSupport.h"
#include "model/services/ShellServices.h"
#include "shell/print/PrintProviders.h"

namespace {

constexpr const char kGroupKey[] = "PrintCentreGroup";
constexpr const char kChoiceKey[] = "PrintCentreChoice";

// The printout's number is part of the stored key, 3 giving "PrintCentrePage3", so renumbering the
// printouts would hand saved values to another page's reader.
CString PageKey(int printout) { return CString("PrintCentrePage") + std::to_string(printout).c_str(); }

// Texts inside a value: the separators, the escape itself, quotes and
// blanks (which the settings file would take from the ends) as "%XX".
CString EscapeText(const CString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    CString out;
    // Goes byte by byte: "A, B" becomes "A%2C%20B", while bytes from 0x80 up, such as those of
    // UTF-8 letters, pass unchanged.
    for (int i = 0; i < text.GetLength(); ++i) {
        // Where char is signed, a byte from 0x80 up would otherwise be negative, pass the test for
        // blanks and index outside kHex.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte <= 0x20 || byte == 0x7F || byte == '%' || byte == ',' || byte == ';' || byte == '"' || byte == '\'') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

// Takes lower case too, though EscapeText writes upper case; -1 means not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes EscapeText. A '%' without two hex digits after it makes the whole text unreadable instead
// of being kept as it stands.
std::optional<CString> UnescapeText(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // The length is tested first, so a "%2" at the end fails without a read past the text. For
        // "%2C" high is 2 and low 12, which gives 44, the comma.
        const int high = i + 2 < text.GetLength() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The fields of a value between the separators; an empty value has none.
std::vector<CString> Fields(const CString& text, char separator) {
    std::vector<CString> fields;
    // Without this an empty list would come back as one empty field, which Number refuses.
    if (text.IsEmpty()) return fields;
    int start = 0;
    for (;;) {
        const int at = text.Find(separator, start);
        // A separator at the end still opens a field: "1;" gives "1" and an empty one, so a page
        // with an empty list keeps its number of parts.
        if (at < 0) {
            fields.push_back(text.Mid(start));
            return fields;
        }
        fields.push_back(text.Mid(start, at - start));
        start = at + 1;
    }
}

// A decimal number within the bounds, written as the program writes it.
std::optional<long long> Number(const CString& text, long long low, long long high) {
    const std::string digits = text.str();
    // Twelve characters have room for the largest id, 4294967295, and are too few to overflow
    // strtoll.
    if (digits.empty() || digits.size() > 12) return std::nullopt;
    // strtoll alone would let leading blanks, a plus sign and trailing letters through; a minus
    // counts only in front of a digit.
    for (size_t i = 0; i < digits.size(); ++i)
        if (!(digits[i] >= '0' && digits[i] <= '9') && !(i == 0 && digits[i] == '-' && digits.size() > 1))
            return std::nullopt;
    const long long value = std::strtoll(digits.c_str(), nullptr, 10);
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Every field a number within the bounds; none when one is not.
std::optional<std::vector<long long>> Numbers(const CString& text, long long low, long long high) {
    std::vector<long long> values;
    for (const CString& field : Fields(text, ',')) {
        const std::optional<long long> value = Number(field, low, high);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    // An empty text gives an empty list and not a failure, so a caller that needs a fixed count
    // must test the size.
    return values;
}

// Ids as the record holds them: a u32, an attachment's "none" written -1.
std::optional<std::vector<uint32_t>> Ids(const CString& text) {
    const std::optional<std::vector<long long>> values = Numbers(text, -1, 0xFFFFFFFFLL);
    if (!values) return std::nullopt;
    std::vector<uint32_t> ids;
    // The cast turns -1 into 0xFFFFFFFF, the value that IdList writes as -1.
    for (const long long value : *values) ids.push_back(static_cast<uint32_t>(value));
    return ids;
}

// Splits before it unescapes, so a comma inside a text does not divide it. One unreadable text
// refuses the whole list.
std::optional<std::vector<CString>> Texts(const CString& text) {
    std::vector<CString> texts;
    for (const CString& field : Fields(text, ',')) {
        std::optional<CString> unescaped = UnescapeText(field);
        if (!unescaped) return std::nullopt;
        texts.push_back(*unescaped);
    }
    return texts;
}

// The counterpart of Fields. It escapes nothing, so free text must have gone through EscapeText
// first.
CString Join(const std::vector<CString>& fields, char separator) {
    CString text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += separator;
        text += fields[i];
    }
    return text;
}

CString Decimal(long long value) { return CString(std::to_string(value).c_str()); }

CString IdList(const std::vector<uint32_t>& ids) {
    std::vector<CString> fields;
    // An attachment's "none" reads back as it is held.
    for (const uint32_t id : ids) fields.push_back(Decimal(id == 0xFFFFFFFFu ? -1 : static_cast<long long>(id)));
    return Join(fields, ',');
}

CString Flag(bool on) { return on ? "1" : "0"; }

// The page options of each key, read whole before any goes into the record.
bool ReadCompanyTables(const CString& value, PrintSelection& selection) {
    // As an example, "1,2,0;5,9" sets all rows, kind 2, no landscape and the companies 5 and 9.
    const std::vector<CString> parts = Fields(value, ';');
    if (parts.size() != 2) return false;
    // The common bounds suit the kind, 0 to 2; the two flags are held to 0 or 1 below, after the
    // count is known to be three.
    const auto options = Numbers(parts[0], 0, 2);
    const auto ids = Ids(parts[1]);
    if (!options || options->size() != 3 || (*options)[0] > 1 || (*options)[2] > 1 || !ids) return false;
    selection.companyAllRows = (*options)[0] != 0;
    selection.companyKind = static_cast<uint32_t>((*options)[1]);
    selection.companyLandscape = (*options)[2] != 0;
    selection.companyIds = *ids;
    return true;
}

bool ReadGroupTable(const CString& value, PrintSelection& selection) {
    const std::vector<CString> parts = Fields(value, ';');
    if (parts.size() != 2) return false;
    const auto options = Numbers(parts[0], -1, 10);
    const auto titles = Texts(parts[1]);
    if (!options || options->size() != 4 || !titles) return false;
    const std::vector<long long>& o = *options;
    // The bounds above span all four options, so each gets its own range here. Columns per page
    // may be -1 or 2 to 10: 10 is already the upper bound, which leaves 0 and 1 to refuse.
    if (o[0] < 0 || o[0] > 1 || o[1] < 0 || o[1] > 2 || o[2] < 0 || o[2] > 1 || (o[3] != -1 && o[3] < 2)) return false;
    selection.groupAllRows = o[0] != 0;
    selection.groupKind = static_cast<uint32_t>(o[1]);
    selection.groupLandscape = o[2] != 0;
    selection.columnsPerPage = static_cast<int32_t>(o[3]);
    // Without a column list the options are still taken and the titles are dropped.
    if (CGroupTableColumns* columns = selection.groupColumns.get()) {
        // Goes through the columns there are now: each is ticked or unticked by its title, and a
        // saved title that no column bears has no effect.
        for (int i = 0; i < columns->GetColumnCount(); ++i)
            columns->SetColumnTicked(i, std::find(titles->begin(), titles->end(), columns->GetColumnTitle(i)) !=
                                            titles->end());
        selection.groupColumnsKept = true;
    }
    return true;
}

bool ReadDocuments(const CString& value, PrintSelection& selection) {
    // With nothing chosen the value is "0;;", which still splits into three parts, the last two
    // being empty id lists.
    const std::vector<CString> parts = Fields(value, ';');
    if (parts.size() != 3) return false;
    const auto notes = Number(parts[0], 0, 1);
    const auto worksheets = Ids(parts[1]);
    const auto attachments = Ids(parts[2]);
    if (!notes || !worksheets || !attachments) return false;
    selection.internalNotes = *notes != 0;
    selection.worksheetIds = *worksheets;
    selection.attachmentIds = *attachments;
    return true;
}

// The documents chosen by name, each name taking the next document of that
// name not yet chosen.
bool ReadAnnualReport(const CString& value, PrintSelection& selection) {
    const auto names = Texts(value);
    if (!names) return false;
    CAnnualReportChoice* choice = selection.annualReport.get();
    // Having no report to choose from is no error; the names have been checked and are then left
    // unused.
    if (!choice) return true;
    for (const CString& name : *names) {
        // Passing over chosen documents lets a name saved twice tick the first and then the second
        // document of that name. Nothing is unticked here, so the list should come in with no
        // ticks. A name no longer found is skipped.
        for (int i = 0; i < choice->GetCount(); ++i) {
            if (!choice->IsChosen(i) && choice->GetName(i) == name) {
                choice->SetChosen(i, true);
                break;
            }
        }
    }
    return true;
}

// On failure ids keeps its contents; an empty value reads well and empties it.
bool ReadIdList(const CString& value, std::vector<uint32_t>& ids) {
    const auto read = Ids(value);
    if (!read) return false;
    ids = *read;
    return true;
}

bool ReadTrace(const CString& value, PrintSelection& selection) {
    const std::vector<CString> parts = Fields(value, ';');
    if (parts.size() != 3) return false;
    // The lower bound is for the company, which may be -1; the flag after it is held to 0 or 1
    // below.
    const auto options = Numbers(parts[0], -1, 0x7FFFFFFFLL);
    // The column and the row are single texts, so they are unescaped directly and may be empty.
    const auto column = UnescapeText(parts[1]);
    const auto row = UnescapeText(parts[2]);
    if (!options || options->size() != 2 || (*options)[1] < 0 || (*options)[1] > 1 || !column || !row) return false;
    // Reverses the signed cast made when the value was written: -1 becomes 0xFFFFFFFF again.
    selection.traceCompany = static_cast<uint32_t>(static_cast<int32_t>((*options)[0]));
    selection.traceAllRows = (*options)[1] != 0;
    selection.traceColumn = *column;
    selection.traceRow = *row;
    return true;
}

bool ReadDetails(const CString& value, PrintSelection& selection) {
    // An empty value passes Numbers with no items and is refused by the count, so the three flags
    // stay as they were.
    const auto options = Numbers(value, 0, 1);
    if (!options || options->size() != 3) return false;
    selection.detailsWithAdjustments = (*options)[0] != 0;
    selection.detailsAllRows = (*options)[1] != 0;
    selection.detailsPreviousYear = (*options)[2] != 0;
    return true;
}

bool ReadAccountSpec(const CString& value, PrintSelection& selection) {
    const std::vector<CString> parts = Fields(value, ';');
    if (parts.size() != 2) return false;
    // Number refuses an empty text, so the flag must be there, while the id list may be empty, as
    // in "1;".
    const auto allRows = Number(parts[0], 0, 1);
    const auto ids = Ids(parts[1]);
    if (!allRows || !ids) return false;
    selection.specAllRows = *allRows != 0;
    selection.specCompanyIds = *ids;
    return true;
}

}  // namespace

// Gives the full set of keys each time, with an empty list where there is no column list or
// report, so that a saved value from an earlier choice is replaced and not left to mix with the
// new one.
std::vector<std::pair<CString, CString>> FormatPrintCentreChoice(const PrintSelection& s, const CString& groupFolder) {
    std::vector<std::pair<CString, CString>> keys;
    keys.emplace_back(kGroupKey, EscapeText(groupFolder));
    // The current printout comes first, then the ticked ones in rising order: current 2 with 0 and
    // 2 ticked gives "2,0,2". The reader depends on this order, since it lets the first number
    // alone be -1.
    std::vector<CString> choice{Decimal(s.currentPrintout)};
    for (int i = 0; i < kPrintoutCount; ++i)
        if (s.printouts[static_cast<size_t>(i)]) choice.push_back(Decimal(i));
    keys.emplace_back(kChoiceKey, Join(choice, ','));

    keys.emplace_back(PageKey(kPrintCompanyTables), Flag(s.companyAllRows) + "," + Decimal(s.companyKind) + "," +
                                                        Flag(s.companyLandscape) + ";" + IdList(s.companyIds));
    std::vector<CString> columns;
    if (const CGroupTableColumns* list = s.groupColumns.get())
        for (int i = 0; i < list->GetColumnCount(); ++i)
            if (list->IsColumnTicked(i)) columns.push_back(EscapeText(list->GetColumnTitle(i)));
    keys.emplace_back(PageKey(kPrintGroupTable), Flag(s.groupAllRows) + "," + Decimal(s.groupKind) + "," +
                                                     Flag(s.groupLandscape) + "," + Decimal(s.columnsPerPage) + ";" +
                                                     Join(columns, ','));
    keys.emplace_back(PageKey(kPrintWorksheets),
                      Flag(s.internalNotes) + ";" + IdList(s.worksheetIds) + ";" + IdList(s.attachmentIds));
    std::vector<CString> documents;
    if (const CAnnualReportChoice* report = s.annualReport.get())
        for (int i = 0; i < report->GetCount(); ++i)
            if (report->IsChosen(i)) documents.push_back(EscapeText(report->GetName(i)));
    keys.emplace_back(PageKey(kPrintAnnualReport), Join(documents, ','));
    keys.emplace_back(PageKey(kPrintCompanyDetails), IdList(s.infoCompanyIds));
    keys.emplace_back(PageKey(kPrintTrace), Decimal(static_cast<int32_t>(s.traceCompany)) + "," +
                                                Flag(s.traceAllRows) + ";" + EscapeText(s.traceColumn) + ";" +
                                                EscapeText(s.traceRow));
    keys.emplace_back(PageKey(kPrintLinkingTables), IdList(s.linkCompanyIds));
    keys.emplace_back(PageKey(kPrintReportDetails), Flag(s.detailsWithAdjustments) + "," + Flag(s.detailsAllRows) +
                                                        "," + Flag(s.detailsPreviousYear));
    keys.emplace_back(PageKey(kPrintAccountSpec), Flag(s.specAllRows) + ";" + IdList(s.specCompanyIds));
    return keys;
}

bool ReadPrintCentreChoice(const std::function<CString(const char* key)>& value, const CString& groupFolder,
                           PrintSelection& selection) {
    // Ids and names belong to one group, so a choice saved for another folder is refused before
    // anything is assigned.
    const std::optional<CString> folder = UnescapeText(value(kGroupKey));
    if (!folder || *folder != groupFolder) return false;
    // The upper bound keeps the numbers usable as indexes into printouts. An empty value reads as
    // no numbers and is refused too, as the current printout must be there.
    const std::optional<std::vector<long long>> choice = Numbers(value(kChoiceKey), -1, kPrintoutCount - 1);
    if (!choice || choice->empty()) return false;
    for (size_t i = 1; i < choice->size(); ++i)
        if ((*choice)[i] < 0) return false;
    selection.currentPrintout = static_cast<int32_t>(choice->front());
    // Turns printouts on but none off, so the saved ticks come back exactly only in a selection
    // that starts with none.
    for (size_t i = 1; i < choice->size(); ++i) selection.printouts[static_cast<size_t>((*choice)[i])] = true;

    // Each page from its own key; a key that does not read leaves its page
    // at the defaults.
    const auto page = [&](int printout) { return value(PageKey(printout).c_str()); };
    (void)ReadCompanyTables(page(kPrintCompanyTables), selection);
    (void)ReadGroupTable(page(kPrintGroupTable), selection);
    (void)ReadDocuments(page(kPrintWorksheets), selection);
    (void)ReadAnnualReport(page(kPrintAnnualReport), selection);
    (void)ReadIdList(page(kPrintCompanyDetails), selection.infoCompanyIds);
    (void)ReadTrace(page(kPrintTrace), selection);
    (void)ReadIdList(page(kPrintLinkingTables), selection.linkCompanyIds);
    (void)ReadDetails(page(kPrintReportDetails), selection);
    (void)ReadAccountSpec(page(kPrintAccountSpec), selection);
    // The result tells that the folder and the printouts were read; a page that was refused does
    // not change it.
    return true;
}

// The column list and the report's documents must be in the selection before this call, since the
// readers tick entries in them and do not create them. Without application support the selection
// stays as it came.
void LoadPrintCentreChoice(PrintSelection& selection) {
    const CAppSupport* support = GetAppSupport();
    if (!support) return;
    const CString section = support->GetSettingsSection();
    (void)ReadPrintCentreChoice(
        [&](const char* key) { return support->GetProfileString(section.c_str(), key, ""); },
        ShellServices().groupFolder, selection);
}

void SavePrintCentreChoice(const PrintSelection& selection) {
    CAppSupport* support = GetAppSupport();
    if (!support) return;
    const CString section = support->GetSettingsSection();
    for (const auto& [key, value] : FormatPrintCentreChoice(selection, ShellServices().groupFolder)) {
        // Unchanged values are not written again. A key not yet in the settings reads as "" here,
        // so an empty value is not written for it either, and loading sees the same text.
        if (support->GetProfileString(section.c_str(), key.c_str(), "") == value) continue;
        // A settings file that cannot be written keeps the last choice: the
        // print centre works on, as after any failed settings write.
        (void)support->WriteProfileString(section.c_str(), key.c_str(), value.c_str());
    }
}
