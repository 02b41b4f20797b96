/*
 * Works out and checks the values of the start guide's pages: account names, fiscal-year texts and
 * dates, interim months and the rule set of a template. ProposeFiscalYear yields "MM-DD" texts in
 * the form that ProposeYear, ProposeClosingName and BuildFiscalYearLists take. Functions that do
 * calendar arithmetic turn text into CPDate, calculate and format back. Nothing is kept between
 * calls; results go out as return values or through reference parameters.
 */
#include "setup/startguide/StartGuideRules.h"

#include <cstdlib>

#include "foundation/format/StrUtil.h"
#include "taggedtext/SieFile.h"
#include "platform/FileSystem.h"
#include "shell/group/DataFolders.h"

namespace {

constexpr const char* kForbiddenClosingNameChars = "/\\:*?\"<>|.";

bool ParseDate(const CString& text, CPDate& date) {
    date.SetText(text);
    return date.IsSet();
}

}  // namespace

CString ClosingNameCharMessage() {
    return CString("Namnet får inte innehålla följande tecken /\\:*?") + "\"" + "<>|.";
}

bool HasForbiddenClosingNameChar(const CString& name) {
    for (const char* c = kForbiddenClosingNameChars; *c; ++c)
        if (name.Find(*c) >= 0) return true;
    return false;
}

ClosingNameCheck CheckClosingName(CString& name, const CString& dataFolder) {
    // The caller's string is trimmed even when the name is then refused.
    name.Trim();
    // This test comes before the path is built, so no separator or wildcard in the name reaches
    // the file system lookup.
    if (HasForbiddenClosingNameChar(name)) return ClosingNameCheck::kForbiddenChar;
    // The name is appended as it is, so dataFolder must end with a separator. A file of that name
    // blocks it as well as a folder.
    if (filesys::GetEntryKind(dataFolder + name) != filesys::EntryKind::kMissing) return ClosingNameCheck::kInUse;
    return ClosingNameCheck::kOk;
}

CString ClosingNameCheckMessage(ClosingNameCheck check) {
    switch (check) {
        case ClosingNameCheck::kForbiddenChar:
            return ClosingNameCharMessage();
        case ClosingNameCheck::kInUse:
            return "Namnet som du angav är redan upptaget.";
        default:
            return CString();
    }
}

void ProposeFiscalYear(const CString& launchFiscalYear, CString& startMonthDay, CString& endMonthDay) {
    // "0701-0630" gives "07-01" and "06-30"; the character at index 4 is skipped without being
    // checked.
    if (launchFiscalYear.GetLength() >= 9) {
        startMonthDay = launchFiscalYear.Mid(0, 2) + "-" + launchFiscalYear.Mid(2, 2);
        endMonthDay = launchFiscalYear.Mid(5, 2) + "-" + launchFiscalYear.Mid(7, 2);
    } else {
        startMonthDay = "01-01";
        endMonthDay = "12-31";
    }
}

int ProposeYear(const CString& endMonthDay, const CPDate& today) {
    const int endMonth = std::atoi(endMonthDay.Left(2).c_str());
    // Only months are compared: with the end "06-30", a day in May gives last year, and 1 June
    // already gives this year.
    return static_cast<int>(today.GetMonth()) < endMonth ? today.GetYear() - 1 : today.GetYear();
}

CString ProposeClosingName(int year, const CString& endMonthDay) { return FormatString("%d-%s", year, endMonthDay.c_str()); }

std::vector<std::pair<CString, CString>> BuildFiscalYearLists(const CString& startMonthDay,
                                                               const CString& endMonthDay, int year) {
    std::vector<std::pair<CString, CString>> lists;
    // Text comparison follows the calendar because both parts are zero-padded.
    const bool broken = startMonthDay.Compare(endMonthDay) > 0;
    for (int i = year - 1; i <= year + 2; ++i) {
        // For "07-01", "06-30" and year 2024 the first pair is 2022-07-01 and 2023-06-30, the last
        // 2025-07-01 and 2026-06-30.
        const int s = broken ? i - 1 : i;
        lists.emplace_back(FormatString("%d-%s", s, startMonthDay.c_str()),
                           FormatString("%d-%s", i, endMonthDay.c_str()));
    }
    return lists;
}

bool DatesFromFiscalStart(const CString& startText, FiscalYearDates& dates) {
    CPDate start;
    if (!ParseDate(startText, start)) return false;
    // Clamping matters for a start on 29 February, which the neighbouring years lack. A start of
    // 2024-07-01 gives 2023-07-01, 2024-06-30 and 2025-06-30.
    const CPDate previousStart =
        CPDate::MakeClampedDate(start.GetYear() - 1, static_cast<int>(start.GetMonth()), static_cast<int>(start.GetDay()));
    const CPDate nextStart =
        CPDate::MakeClampedDate(start.GetYear() + 1, static_cast<int>(start.GetMonth()), static_cast<int>(start.GetDay()));
    dates.previousStart = previousStart.FormatFull('-');
    dates.previousEnd = (start - 1).FormatFull('-');
    dates.end = (nextStart - 1).FormatFull('-');
    return true;
}

bool NextFiscalYear(const CString& previousEndText, CString& start, CString& end) {
    CPDate previousEnd;
    if (!ParseDate(previousEndText, previousEnd)) return false;
    const CPDate newStart = previousEnd + 1;
    // The end is taken from the following start, not from a fixed number of days, so leap years
    // come out right.
    const CPDate nextStart = CPDate::MakeClampedDate(newStart.GetYear() + 1, static_cast<int>(newStart.GetMonth()),
                                                     static_cast<int>(newStart.GetDay()));
    start = newStart.FormatFull('-');
    end = (nextStart - 1).FormatFull('-');
    return true;
}

bool IsUsualFiscalYear(const CPDate& start, const CPDate& end) {
    // Each row holds start month, start day, end month and end day.
    static constexpr int kUsual[][4] = {{1, 1, 12, 31}, {5, 1, 4, 30}, {7, 1, 6, 30}, {9, 1, 8, 31}};
    for (const auto& usual : kUsual) {
        if (static_cast<int>(start.GetMonth()) == usual[0] && static_cast<int>(start.GetDay()) == usual[1] &&
            static_cast<int>(end.GetMonth()) == usual[2] && static_cast<int>(end.GetDay()) == usual[3])
            return true;
    }
    return false;
}

CString SpinInterimMonths(const CString& text, int step) {
    if (text.IsEmpty()) return "1";
    const int value = std::atoi(text.c_str()) + step;
    if (value > 18) return "18";
    if (value < 0) return "1";
    // Stepping down from "1" therefore stays at "1".
    if (value == 0) return text;
    return FormatString("%d", value);
}

CString GetPeriodEndText(const CString& startText, const CString& endText, bool annual, int months) {
    if (annual) return endText;
    if (months < 1) return CString();
    CPDate start, end;
    ParseDate(startText, start);
    ParseDate(endText, end);
    return FormatPeriodText(start, end, months);
}

// mismatch is set to true but never cleared here, so the caller must initialise it.
bool ReadMallRegelverk(bool k3, bool& mismatch, const CString& path) {
    CSieFile file(true);
    if (!file.OpenRead(path)) return false;
    bool k3Seen = false;
    CString line;
    while (file.ReadLine(line)) {
        // The result is the keyword's place in the tab-separated list: 0 for "K3", 1 for "RRTYP".
        const int record = GetSieKeywordIndex(line, "K3\tRRTYP");
        if (record == 0) {
            k3Seen = true;
            if (!k3) {
                mismatch = true;
                return false;
            }
        } else if (record == 1) {
            if (k3 && !k3Seen) {
                mismatch = true;
                return false;
            }
            const CString kind = GetSieFieldText(line, 1);
            // An "RRTYP" of another kind does not end the search; reading goes on to the next
            // record.
            if (kind.CompareNoCase("RRFUNK") == 0 || kind.CompareNoCase("RRKOST") == 0) return true;
        }
    }
    return false;
}
