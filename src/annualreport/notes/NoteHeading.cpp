// The heading block above the amount columns of a statement or a note.
#include "annualreport/notes/RepNotMan.h"
#include "foundation/format/StrUtil.h"
#include "model/data/AmountUnit.h"
#include "model/data/BaseBokfData.h"
#include "model/data/DataFile.h"
#include "model/services/ArFormatSettings.h"
#include "model/services/ReportPrintSettings.h"
#include "model/services/RowTemplates.h"
#include "model/services/ShellServices.h"
#include "printroad/print/PrintData.h"
#include "printroad/print/TextLines.h"

namespace {

// Right edges of the note label and the two amount columns. A heading with one period uses only
// the last, so the current year moves to the right when there is no previous one.
constexpr int kNoteHeadingNotePos = 60;
constexpr int kNoteHeadingFirstPos = 81;
constexpr int kNoteHeadingLastPos = 98;

bool NoteHeadingDateSet(const CPDate& date) { return IsValidDate(date); }

// The period runs over one calendar year.
bool NoteHeadingCalendarYear(const CString& start, const CString& end) {
    // Works on dates written as 2023-01-01. The first five characters hold the year and its dash,
    // so 2023-01-01 to 2023-12-31 passes, and an end of 2024-12-31 does not.
    return start.GetLength() == 10 && end.GetLength() == 10 && start.Right(6) == "-01-01" &&
           end.Right(6) == "-12-31" && start.Left(5) == end.Left(5);
}

CString NoteHeadingWithExtra(const CString& end, const CString& extra) {
    return extra.IsEmpty() ? end : end + "\r\n" + extra;
}

}  // namespace

// Returns 1 in every case, also when there is nothing to print on. Without a report the title,
// unit and lines are still printed, but the dates keep their initial values. Of the flags only bit
// 4 is read here.
int CRepNotMan::BuildNoteHeading(const CBaseBokfData* report, bool group, int flags, CPrintData* data,
                                 bool closingDates, const CString& title, int style) {
    (void)style;
    if (!data) return 1;
    const CBaseBokfData* samtrak = report;
    CPDate start, end, previousStart, previousEnd;
    CString extra, previousExtra;
    if (samtrak) {
        // The group takes its own period and otherwise the parent's dates are used; the extra
        // period texts below are the same for both.
        start = group ? static_cast<const CPDate&>(samtrak->m_RakStart) : samtrak->m_ModerPeriodStart;
        end = group ? static_cast<const CPDate&>(samtrak->m_RakSlut) : samtrak->m_ModerRakSlut;
        previousStart = group ? samtrak->m_FgPeriodStart : samtrak->m_ModerFgPeriodStart;
        previousEnd = group ? samtrak->m_FgPeriodSlut : samtrak->m_ModerFgPeriodSlut;
        extra = CString(samtrak->m_strPeriodNot);
        previousExtra = CString(samtrak->m_strFgPeriodNot);
    }
    // Both dates are needed. With only one of them set, the heading falls back to the layout for
    // one period.
    const bool previous = NoteHeadingDateSet(previousStart) && NoteHeadingDateSet(previousEnd);

    const CArFormatSettings& settings = GetArFormatSettings();
    const CString face = settings.m_strFontRubrik;
    // An empty font name is passed as null, not as an empty string.
    data->SetFont(face.IsEmpty() ? nullptr : face.c_str(), 0, settings.m_nSizeRubrik1, settings.m_nBoldRubrik1 != 0,
                  settings.m_nItalicRubrik1 != 0, false, false);
    data->PrintText(0, title, 0);
    data->NewLine(100);
    data->DrawLine(0, 100, 0, 0);
    data->NewLine(10);
    const CString body = settings.m_strFontBody;
    data->SetFont(body.IsEmpty() ? nullptr : body.c_str(), 0, settings.m_nSizeBody, false,
                  ReportSettings().italicAmountHeadings != 0, false, false);
    data->PrintText(0, FormatString("Belopp i %s", AmountUnitText(report, false).c_str()), 0);

    const CString startText = DateFileText(start);
    CString endText = DateFileText(end);
    const CString previousStartText = previous ? DateFileText(previousStart) : CString();
    CString previousEndText = previous ? DateFileText(previousEnd) : CString();
    // Closing dates stand alone, without the extra text. The test on previous keeps that text from
    // being printed under a date that is not there.
    if (!closingDates) {
        endText = NoteHeadingWithExtra(endText, extra);
        if (previous) previousEndText = NoteHeadingWithExtra(previousEndText, previousExtra);
    }
    if (flags & 4) data->PrintTextRight(kNoteHeadingNotePos, "Not", 0);

    // The end dates are made afresh because endText may by now hold the extra line, and the length
    // test would then fail. One broken or split year among the two periods gives full dates for
    // both.
    const bool yearOnly = !closingDates && ShellServices().yearOnly &&
                          NoteHeadingCalendarYear(startText, DateFileText(end)) &&
                          (!previous || NoteHeadingCalendarYear(previousStartText, DateFileText(previousEnd)));
    if (yearOnly) {
        if (previous) {
            // Only the year is printed, such as 2023, and the extra period text is left out in
            // this form.
            data->PrintTextRight(kNoteHeadingFirstPos, startText.Left(4), 0);
            data->PrintTextRight(kNoteHeadingLastPos, previousStartText.Left(4), 1);
        } else {
            data->PrintTextRight(kNoteHeadingLastPos, startText.Left(4), 0);
            data->NewLine(100);
        }
    } else {
        // A period takes two steps, the start with a dash and then the end below it: 2022-07-01-
        // over 2023-06-30. With closing dates only the end is printed.
        if (!closingDates) {
            if (previous) {
                data->PrintTextRight(kNoteHeadingFirstPos, startText + "-", 0);
                data->PrintTextRight(kNoteHeadingLastPos, previousStartText + "-", 1);
            } else {
                data->PrintTextRight(kNoteHeadingLastPos, startText + "-", 1);
            }
        }
        if (previous)
            PrintTwoTexts(endText.c_str(), previousEndText.c_str(), kNoteHeadingLastPos, data, kNoteHeadingFirstPos);
        else
            PrintTwoTexts("", endText.c_str(), kNoteHeadingLastPos, data, kNoteHeadingLastPos);
    }
    data->DrawLine(0, 100, 0, 0);
    return 1;
}

// Derives the choices from the template flags: kMallSamtrak picks the group's dates, and a
// statement without kMallResultat shows closing dates instead of a period. The flags go on
// unchanged, so bit 4 still decides the note label. The result is always 1 and can be ignored.
void CRepNotMan::BuildStatementHeading(const CBaseBokfData* report, int flags, CPrintData& data,
                                       const CString& title) {
    (void)BuildNoteHeading(report, (flags & kMallSamtrak) != 0, flags, &data, (flags & kMallResultat) == 0, title, 0);
}
