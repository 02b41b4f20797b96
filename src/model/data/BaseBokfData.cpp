/*
 * Holds what a closing has in common whatever kind it is: its periods, notes and locked flags, the
 * named texts built from them, and the hold on the group folder. GetNamedValue turns the dates
 * into headings through FormatPeriod and the small helpers above it, and these decide when a year
 * alone stands for a whole period. Lock opens the folder and LockFolder takes the lock file inside
 * it; opening the "bin" folder needs that lock, and saving also checks that the folder still lies
 * where the user opened it. WriteBokfFields and ReadBokfFields carry the fields to and from the
 * group file and must agree on the order.
 */
#include "model/data/BaseBokfData.h"

#include <string>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/PrintData.h"
#include "model/data/DataFile.h"
#include "model/data/Enhet.h"
#include "model/data/SamtrakData.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "platform/WinError.h"

namespace {

// The first version that stores the periods and the lock state, and the
// one that adds the notes and the parent company's periods.
constexpr int kPeriodVersion = 9;
constexpr int kModerPeriodVersion = 83;

// The same month and day years back (29 February becomes the 28th).
CPDateEx YearsBack(const CPDate& date, int years) {
    // An unset date stays unset, so no arithmetic is done on a date without a year, month and day.
    if (!IsValidDate(date)) return CPDateEx();
    return CPDateEx(CPDate::MakeClampedDate(date.GetYear() - years, static_cast<int>(date.GetMonth()),
                                            static_cast<int>(date.GetDay())));
}

CPDateEx MonthsBack(const CPDate& date, int months) {
    if (!IsValidDate(date)) return CPDateEx();
    // Zero months is the previous period itself, which goes back unchanged without passing through
    // AddMonths.
    if (months == 0) return CPDateEx(date);
    return CPDateEx(date.AddMonths(0, months));
}

// An income-statement period heading: a full period on two lines, then the
// note (a blank in its place when only the twin heading has a note, so
// that headings printed side by side keep the same number of lines).
CString HeadingText(CString text, const CString& ownNote, const CString& twinNote) {
    // The length 23 is a full period: ten characters of date, three for " - " and ten more of
    // date. "2023-01-01 - 2023-12-31" becomes "2023-01-01-" above "2023-12-31", while a year alone
    // ("2023", four characters) stays on one line. A change to the separator in FormatPeriod must
    // be followed here.
    if (text.GetLength() == 23) text = text.Left(10) + "-" + "\r\n" + text.Right(10);
    if (!ownNote.IsEmpty() || !twinNote.IsEmpty()) text += "\r\n" + (ownNote.IsEmpty() ? CString(" ") : ownNote);
    return text;
}

}  // namespace

// The qualified call runs CPDate's own IsSet even when the reference is to an object of a derived
// date class.
bool IsValidDate(const CPDate& date) { return date.CPDate::IsSet(); }

// Works on the date texts, not on the dates. The calendar-year test comes first, so 2023-01-01 to
// 2023-12-31 with both flags gives "2023" and not "2023/2023". A broken year, 2022-07-01 to
// 2023-06-30, gives "2022/2023" with splitYears and "2022-07-01 - 2023-06-30" without it.
// GetNamedValue recognises the short form by its length of four.
CString FormatPeriod(const CPDate& start, const CPDate& end, bool yearOnly, bool splitYears) {
    const CString s = DateFileText(start);
    const CString e = DateFileText(end);
    if (yearOnly && s.Right(6) == "-01-01" && e.Right(6) == "-12-31" && s.Left(5) == e.Left(5)) return s.Left(4);
    if (splitYears) return s.Left(4) + "/" + e.Left(4);
    return s + " - " + e;
}

// The report control gets its pointer to the group while only this base part is constructed, so a
// virtual call made on the group at that moment reaches this class's version, not a derived one's.
CBaseBokfData::CBaseBokfData() { ResetReportCtrl(); }

// A group that goes away while locked lets go of the lock file and the folder here, so no caller
// has to unlock first.
CBaseBokfData::~CBaseBokfData() { Unlock(); }

// An index other than 1 and 2 counts as kronor. The result is never 0, so callers can divide by it
// without a test.
int CBaseBokfData::DivisorOfIndex(int index) {
    switch (index) {
        case 1: return 1000;
        case 2: return 1000000;
        default: return 1;
    }
}

// Installs a new control and ties it to this group at once, so no caller meets one without a
// group.
void CBaseBokfData::ResetReportCtrl() {
    m_pReportCtrl = CreateReportCtrl();
    m_pReportCtrl->SetGroup(this);
}

// This class has no company details to give. Both texts are emptied so that a caller reusing its
// strings does not take an earlier answer for this one.
int CBaseBokfData::GetFtgUppgift(int index, CString& name, CString& value, bool startup) const {
    name.Empty();
    value.Empty();
    return 0;
}

// The result code is dropped: an index without a detail and a detail that is empty look the same
// to the caller.
CString CBaseBokfData::GetFtgUppgiftVarde(int index, bool startup) const {
    CString name;
    CString value;
    GetFtgUppgift(index, name, value, startup);
    return value;
}

bool CBaseBokfData::IsSameName(const char* a, const char* b) const { return CString(a) == CString(b); }

// True says that the name was found; what SetValue did with the value is not reported.
bool CBaseBokfData::SetNamedValue(const char* name, const char* value) {
    const int index = FindNamedIndex(name);
    if (index == -1) return false;
    SetValue(index, value);
    return true;
}

// The callback is optional, so a program without a main window can leave it unset.
void CBaseBokfData::RefreshTitle() {
    if (ShellServices().refreshMainFrameTitle) ShellServices().refreshMainFrameTitle();
}

// Answers 1 with the name and value for the indexes 0 to 26, and 0 with both texts empty for
// others, so a caller can walk from 0 until it gets 0. Some values are meant to stand side by
// side, which is why the form of one period can depend on another.
int CBaseBokfData::GetNamedValue(int index, CString& name, CString& value) const {
    name.Empty();
    value.Empty();
    const bool setting = ShellServices().yearOnly;
    // The year alone when the setting is on and the twin period is a whole
    // calendar year.
    auto likePeriod = [&](const CPDate& start, const CPDate& end) {
        // Without splitYears FormatPeriod gives either the four characters of a year or two dates
        // with a separator, so the length alone tells whether the period is a whole calendar year.
        return setting && FormatPeriod(start, end, true, false).GetLength() == 4;
    };
    // With no previous period, neither the group's own nor the parent's, there is no twin heading
    // to agree with, and the current one may be shortened on its own account. One set date among
    // the four is enough to turn this off.
    const bool noPreviousDates = setting && !IsValidDate(m_FgPeriodStart) && !IsValidDate(m_FgPeriodSlut) &&
                                 !IsValidDate(m_ModerFgPeriodStart) && !IsValidDate(m_ModerFgPeriodSlut);
    // Moves the previous year further back: with 2022-07-01 to 2023-06-30 stored, one year back
    // gives "2021/2022". Without a previous period the text is empty.
    auto previousYears = [&](int years) {
        if (!IsValidDate(m_FgPeriodSlut)) return CString();
        return FormatPeriod(YearsBack(m_FgPeriodStart, years), YearsBack(m_FgRakSlut, years), true, true);
    };
    // The form is decided by the current period, not by the one shown. If the current period is
    // 2023-01-01 to 2023-06-30, a previous whole year 2022 is still written as two dates, so that
    // the columns match. The notes are passed in the opposite order to AktÅrRR, since the previous
    // period's note is the own one here.
    auto previousRR = [&](int months) {
        const bool yearOnly = likePeriod(m_RakStart, m_PeriodSlut);
        const CString text = FormatPeriod(MonthsBack(m_FgPeriodStart, months), MonthsBack(m_FgPeriodSlut, months),
                                          yearOnly, false);
        return HeadingText(text, m_strFgPeriodNot, m_strPeriodNot);
    };
    // A balance sheet heading is a single closing date; 0 years back is the previous period's own
    // end.
    auto previousBR = [&](int years) {
        return IsValidDate(m_FgPeriodSlut) ? DateFileText(YearsBack(m_FgPeriodSlut, years)) : CString();
    };

    switch (index) {
        case 0: name = "Företagsnamn"; value = GetFtgNamn(); break;
        case 1: name = "Orgnr"; value = GetOrgnr(); break;
        case 2: name = "Räkenskapsår"; value = DateFileText(m_RakStart) + " - " + DateFileText(m_RakSlut); break;
        case 3: name = "Räkår"; value = FormatPeriod(m_RakStart, m_RakSlut, true, true); break;
        case 4: name = "FgRäkår"; value = FormatPeriod(m_FgPeriodStart, m_FgRakSlut, true, true); break;
        case 5: name = "FFgRäkår"; value = previousYears(1); break;
        case 6: name = "FFFgRäkår"; value = previousYears(2); break;
        case 7: name = "FFFFgRäkår"; value = previousYears(3); break;
        // Differs from Räkår only for a broken year: there "2022/2023", here both dates in full.
        // The same holds for FgRäkårLångt and FgRäkår.
        case 8: name = "RäkårLångt"; value = FormatPeriod(m_RakStart, m_RakSlut, true, false); break;
        case 9: name = "FgRäkårLångt"; value = FormatPeriod(m_FgPeriodStart, m_FgRakSlut, true, false); break;
        case 10: name = "Räkenskapsår start"; value = DateFileText(m_RakStart); break;
        case 11: name = "Räkenskapsår slut"; value = DateFileText(m_RakSlut); break;
        case 12: name = "Kundnr"; value = GetKundnr(); break;
        case 13: {
            name = "AktÅrRR";
            // The mirror of previousRR: the current heading is cut to a year only if the previous
            // period is a whole calendar year or there is none. FormatPeriod still tests the
            // current period itself, so a half year keeps its dates.
            const bool yearOnly = likePeriod(m_FgPeriodStart, m_FgPeriodSlut) || noPreviousDates;
            value = HeadingText(FormatPeriod(m_RakStart, m_PeriodSlut, yearOnly, false), m_strPeriodNot,
                                m_strFgPeriodNot);
            break;
        }
        case 14: name = "FgÅrRR"; value = previousRR(0); break;
        case 15: name = "FFgÅrRR"; value = previousRR(12); break;
        case 16: name = "FFFgÅrRR"; value = previousRR(24); break;
        case 17: name = "FFFFgÅrRR"; value = previousRR(36); break;
        case 18: {
            name = "MAktÅrRR";
            // The same pairing as for the group's own headings, with the parent company's two
            // periods as each other's twins.
            const bool yearOnly = likePeriod(m_ModerFgPeriodStart, m_ModerFgPeriodSlut) || noPreviousDates;
            value = HeadingText(FormatPeriod(m_ModerPeriodStart, m_ModerPeriodSlut, yearOnly, false),
                                m_strModerPeriodNot, m_strModerFgPeriodNot);
            break;
        }
        case 19: {
            name = "MFgÅrRR";
            const bool yearOnly = likePeriod(m_ModerPeriodStart, m_ModerPeriodSlut);
            value = HeadingText(FormatPeriod(m_ModerFgPeriodStart, m_ModerFgPeriodSlut, yearOnly, false),
                                m_strModerFgPeriodNot, m_strModerPeriodNot);
            break;
        }
        case 20: name = "AktÅrBR"; value = DateFileText(m_PeriodSlut); break;
        case 21: name = "FgÅrBR"; value = previousBR(0); break;
        case 22: name = "FFgÅrBR"; value = previousBR(1); break;
        case 23: name = "FFFgÅrBR"; value = previousBR(2); break;
        case 24: name = "FFFFgÅrBR"; value = previousBR(3); break;
        // The unit is asked of this group, not of the open one, so a report on another group shows
        // its own unit.
        case 25: name = "EnhetKr"; value = AmountUnitText(*this, false); break;
        case 26: name = "EnhetKrEng"; value = AmountUnitText(*this, true); break;
        default: return 0;
    }
    return 1;
}

// Tells whether a line marked with a list of words applies to this closing. The words are
// alternatives, of which one is enough, but a balance condition at the end and, under rule set 3,
// a leading "KTRE" are demands that must hold as well.
bool CBaseBokfData::MatchFtgTyp(CSaldoCondition* context, const CString& list) const {
    // Until the size is set, or when the list is empty, nothing is filtered out.
    if (m_bStorlekSatt == 0 || list.IsEmpty()) return true;
    std::vector<CString> words;
    int pos = 0;
    for (;;) {
        CString word = list.Tokenize(" ", pos);
        // Tokenize sets the position negative when no word is left, which is the only way out of
        // the loop.
        if (pos < 0) break;
        words.push_back(word);
    }
    // Only the last word can be a balance condition, known by its dot. It fails without a context
    // to ask. It is then removed so that it is not compared with the type words below, and a list
    // of nothing else has passed.
    if (!words.empty() && words.back().Find('.') >= 0) {
        if (!context || !context->HasNonZeroSaldo(words.back())) return false;
        words.pop_back();
    }
    if (words.empty()) return true;

    // The closing's own rule set, whichever group is open.
    const bool k3 = GetRegelverk() == 3;
    // Under rule set 3 a list without "KTRE" first never applies, and "KTRE" alone is enough. With
    // "KTRE STORT" the loop goes on to demand a large company, as "KTRE" itself matches none of
    // its words. Under another rule set "KTRE" alone matches nothing and gives false.
    if (k3) {
        CString first = words.front();
        first.Trim();
        if (first != "KTRE") return false;
        if (words.size() == 1) return true;
    }
    const bool arsredovisning = m_nBokslutTyp == kArsredovisning;
    for (CString word : words) {
        word.Trim();
        bool match = false;
        if (word == "ÅR") {
            match = arsredovisning;
        } else if (word == "TIOTJUGOFYRA" || word == "LITET") {
            // The size words count only for an annual report; year-end accounts of a small company
            // do not match "LITET".
            match = arsredovisning && m_bStortForetag == 0;
        } else if (word == "STORT") {
            match = arsredovisning && m_bStortForetag == 1;
        } else if (word == "ÅB") {
            match = m_nBokslutTyp == kArsbokslut;
        } else if (word == "DELÅR") {
            match = m_nBokslutTyp == kDelarsrapport;
        } else if (word == "SAMTRAKMODER") {
            match = m_bKoncernModer == 1;
        } else if (word == "SAMTRAKDOTTER") {
            match = m_bKoncernDotter == 1;
        } else if (word == "SAMTRAKBOLAG") {
            match = m_bKoncernModer == 1 || m_bKoncernDotter == 1;
        }
        if (match) return true;
    }
    // A word unknown to the loop matches nothing, so a list of such words alone excludes the line.
    return false;
}

namespace {

const char kLockRefusedText[] =
    "Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.";

}  // namespace

// Asking again while the lock is held answers true and opens nothing.
bool CBaseBokfData::Lock() {
    if (m_bLockHeld) return true;
    // The lock's open of the group folder itself, by the name the user
    // chose: from here on the folder is held, and every spelling of it,
    // and every link to it, leads to this one lock. Without a group folder
    // there is nothing to lock.
    filesys::HeldFolder folder;
    if (ShellServices().groupFolder.IsEmpty() || !filesys::OpenFolder(ShellServices().groupFolder, folder)) {
        // In silent mode the refusal is told by the result alone.
        if (!ShellServices().silent)
            MessageWarningType(kLockRefusedText, MB_OK | MB_ICONWARNING);
        return false;
    }
    return LockFolder(std::move(folder));
}

// Takes over the folder handed in. When the lock is already held, the folder held before stays in
// force and the new one is not kept.
bool CBaseBokfData::LockFolder(filesys::HeldFolder folder) {
    if (m_bLockHeld) return true;
    // Opened for reading and writing, created when missing and never
    // emptied; the exclusive lock keeps every other open of the group out.
    // It lies in the group folder as held: a link at its name (another
    // user's, in a shared folder) is refused, never followed.
    m_GroupFolder = std::move(folder);
    // The steps depend on each other and stop at the first that fails: the file is opened inside
    // the held folder, and the lock is tried on the open file.
    const bool locked =
        m_GroupFolder.IsOpen() &&
        m_LockFile.OpenIn(m_GroupFolder, "BsLock.dat",
                          CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyRead) &&
        m_LockFile.TryLockExclusive();
    if (locked) {
        m_bLockHeld = 1;
        return true;
    }
    // Whichever step failed, both are let go, so the object is back to unlocked and a later
    // attempt starts afresh. This comes before the message, so nothing is held while the user
    // reads it.
    m_LockFile.Abort();
    m_GroupFolder.Close();
    if (!ShellServices().silent) MessageWarningType(kLockRefusedText, MB_OK | MB_ICONWARNING);
    return false;
}

// Released in the reverse order of LockFolder, the file before its folder. It is also called when
// nothing is held, by the destructor among others. Afterwards OpenBinFolder and
// OpenBinFolderForSave refuse until the group is locked again.
void CBaseBokfData::Unlock() {
    m_LockFile.Abort();
    m_GroupFolder.Close();
    m_bLockHeld = 0;
}

bool CBaseBokfData::RenameGroupFolderIn(const filesys::HeldFolder& parent, const CString& name,
                                         const CString& newName) {
    // Without the lock there is no held folder to rename; the reason is left as the last error for
    // the caller.
    if (!m_bLockHeld) {
        winerr::SetLast(winerr::kInvalidParameter);
        return false;
    }
    return filesys::RenameHeldFolderIn(parent, name, newName, m_GroupFolder);
}

bool CBaseBokfData::OpenBinFolder(filesys::HeldFolder& bin, bool create) const {
    // Only the folder the lock holds: the group folder's name may name
    // another folder by now (a link another user put there).
    if (!m_bLockHeld || !m_GroupFolder.IsOpen()) {
        // The caller's folder is closed on refusal, so that one opened earlier is not mistaken for
        // this group's.
        bin.Close();
        winerr::SetLast(winerr::kInvalidParameter);
        return false;
    }
    return filesys::OpenFolderIn(m_GroupFolder, "bin", create, bin);
}

// Checks in turn the lock, the folder's place and the "bin" folder itself, and gives each failure
// its own warning, so a caller that gets false has no need to warn again.
bool CBaseBokfData::OpenBinFolderForSave(filesys::HeldFolder& bin) const {
    const CString groupFolder = ShellServices().groupFolder;
    if (!m_bLockHeld) {
        // Without the lock another program may write the group at the same
        // time, and the folder is no longer held: the group is read-only.
        ReportModelWarning(FormatString("Sparandet misslyckades. Bokslutet i mappen '%s' är inte längre låst för "
                                        "det här programmet och är därför skrivskyddat. Ingenting har sparats.",
                                        groupFolder));
        // Set after the warning, since showing it may itself change the last error.
        winerr::SetLast(winerr::kAccessDenied);
        return false;
    }
    if (!m_GroupFolder.IsAt(groupFolder)) {
        // Moved away, or another folder (a link another user put there)
        // took its name: the save would land where the user does not look,
        // or in someone else's group.
        ReportModelWarning(FormatString("Sparandet misslyckades. Mappen '%s' är inte längre den mapp som bokslutet "
                                        "öppnades från. Ingenting har sparats.",
                                        groupFolder));
        return false;
    }
    if (OpenBinFolder(bin, true)) return true;
    // The error belongs to the open just above and must be read before another call can replace
    // it.
    if (winerr::GetLast() == winerr::kDirectoryInvalid) {
        ReportModelWarning(FormatString("Sparandet misslyckades. '%s' är ingen BIN-katalog utan en länk eller en "
                                        "fil. Ingenting har sparats.",
                                        JoinGroupPath(groupFolder, "bin")));
    } else {
        ReportModelWarning("Kan inte skapa BIN-katalog.");
    }
    return false;
}

// Read-only comes first: whatever is locked, a group that may not be written cannot be unlocked by
// the user.
CString CBaseBokfData::GetLockText() const {
    if (!GroupMayBeWritten()) return "Skrivskyddat";
    if (m_bLastBokslut && m_bLastAR) return "Låst bokslut/ÅR";
    if (m_bLastBokslut) return "Låst bokslut";
    return CString();
}

// To be called before an edit begins: 1 means go ahead, 0 that the group is read-only or the user
// said no. Each 1 has also marked the group as modified, even when nothing was locked and no
// question was asked.
int CBaseBokfData::QueryUnlock(bool annualReport) {
    if (!GroupMayBeWritten()) return 0;
    const unsigned kButtons = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1;
    if (annualReport && m_bLastAR) {
        if (MessageQuestion("Årsredovisningen är låst. Vill du låsa upp och börja ändra?", kButtons) != IDYES)
            return 0;
        SetModified(1);
        // Only the report is opened; a locked closing stays locked.
        m_bLastAR = 0;
        RefreshTitle();
        return 1;
    }
    if (!annualReport && m_bLastBokslut) {
        if (MessageQuestion("Bokslutet är låst. Vill du låsa upp och börja ändra?", kButtons) != IDYES) return 0;
        m_bLastBokslut = 0;
        // Opening the closing opens the annual report too, so the report cannot stay locked while
        // the closing under it changes.
        m_bLastAR = 0;
        SetModified(1);
        RefreshTitle();
        return 1;
    }
    SetModified(1);
    return 1;
}

// Prints the title and, from the same height, the page number and the date to the right. The page
// break is checked before the position is saved, so that both start on the same page. The page
// counts from 0: page 0 prints "Sida: 1".
void CBaseBokfData::PrintHeaderTop(CPrintData* data, const CString& title, int page, int baseSize) {
    if (CLinePrint* linePrint = data->GetLinePrint()) linePrint->CheckPageBreak();
    int x = 0;
    int y = 0;
    int startPage = 0;
    data->GetPosition(x, y, startPage);

    // The sizes follow from the base in whole numbers: a base of 10 gives 12 for the title and 8
    // for the rest.
    data->SetFont(nullptr, 0, baseSize * 12 / 10, true, false, false, false);
    data->PrintWrappedText(title, 0, 100, 0);
    int titleX = 0;
    int titleBottom = 0;
    int titlePage = 0;
    data->GetPosition(titleX, titleBottom, titlePage);
    // Back to where the title began, so that the right-hand lines stand beside it and not below.
    data->SetPosition(x, y, startPage);

    data->SetFont(nullptr, 0, baseSize * 8 / 10, false, false, false, false);
    data->PrintTextRight(100, "Sida: " + CString(std::to_string(page + 1)), 1);
    data->PrintTextRight(100, "Utskrivet: " + CPDate(CPDate::kToday).Format(2, '-'), 1);
    // A title of more lines than the page number and the date take would
    // be overwritten by the lines that follow: they start below it.
    int nowX = 0;
    int nowY = 0;
    int nowPage = 0;
    data->GetPosition(nowX, nowY, nowPage);
    // The heights can be compared only on one page; if the title ended on another, the position is
    // left alone.
    if (nowPage == titlePage && nowY < titleBottom) data->SetPosition(nowX, titleBottom, nowPage);
}

void CBaseBokfData::PrintHeader(CPrintData* data, const CString& title, int page) const {
    if (!data) return;
    // A default size of 14 gives the base 10. The multiplication comes first, as 10 / 14 alone
    // would be 0 in whole numbers.
    PrintHeaderTop(data, title, page, ShellServices().defaultPrintFontSize * 10 / 14);
    data->PrintText(0, GetFtgNamn(), 1);
    data->PrintText(0, GetOrgnr(), 1);
    data->NewLine(50);
    // The end is that of the period, not of the financial year, so an interim closing shows the
    // part it covers.
    data->PrintText(0, "Period: " + DateFileText(m_RakStart) + " - " + DateFileText(m_PeriodSlut), 1);
    data->NewLine(100);
}

// The order is the file format: a field moved or added here must be moved or added in
// ReadBokfFields too. All fields are written whatever the version, so the file must carry at least
// version 83 for the reader to take them all.
bool CBaseBokfData::WriteBokfFields(CPCacheFile& file) const {
    WriteDate(file, m_RakStart);
    WriteDate(file, m_PeriodSlut);
    WriteDate(file, m_FgPeriodStart);
    WriteDate(file, m_FgPeriodSlut);
    WriteDate(file, m_RakSlut);
    WriteDate(file, m_FgRakSlut);
    file.WriteInt(m_nPeriodTyp);
    file.WriteString(m_strPeriodNot);
    file.WriteString(m_strFgPeriodNot);
    WriteDate(file, m_ModerPeriodStart);
    WriteDate(file, m_ModerPeriodSlut);
    WriteDate(file, m_ModerFgPeriodStart);
    WriteDate(file, m_ModerFgPeriodSlut);
    WriteDate(file, m_ModerRakSlut);
    WriteDate(file, m_ModerFgRakSlut);
    file.WriteString(m_strModerPeriodNot);
    file.WriteString(m_strModerFgPeriodNot);
    file.WriteInt(m_bLastBokslut);
    file.WriteInt(m_bLastAR);
    file.WriteString(m_strLastDatum);
    file.WriteString(m_strLastAv);
    return file.IsOK();
}

// Three layouts are read: below version 9 nothing is taken from the file, from 9 the periods and
// the lock state, from 83 the notes and the parent's periods between them as well. A version 50
// file thus has the six dates, the type and then the lock state at once.
bool CBaseBokfData::ReadBokfFields(CRecordReader& in) {
    const int version = in.Version();
    // Everything is read into a copy of the fields first, so that a damaged
    // file changes nothing.
    CPDateEx rakStart = m_RakStart, periodSlut = m_PeriodSlut, rakSlut, fgRakSlut;
    CPDate fgPeriodStart = m_FgPeriodStart, fgPeriodSlut = m_FgPeriodSlut;
    int periodTyp = 1;
    if (version >= kPeriodVersion) {
        rakStart = in.ReadDate();
        periodSlut = in.ReadDate();
        fgPeriodStart = in.ReadDate();
        fgPeriodSlut = in.ReadDate();
        rakSlut = in.ReadDate();
        fgRakSlut = in.ReadDate();
        periodTyp = in.ReadInt();
        // Tested before the range, since a number from a failed read means nothing.
        if (!in.IsOK()) return false;
        if (periodTyp < 0 || periodTyp > 2) {
            // A type outside 0 to 2 marks the reader as failed, so that the damage shows in its
            // state as well as in the result.
            in.Fail();
            return false;
        }
    } else {
        // No year ends are stored this early; each financial year is taken to end with its period.
        rakSlut = periodSlut;
        fgRakSlut = fgPeriodSlut;
    }

    CString periodNot, fgPeriodNot, moderPeriodNot, moderFgPeriodNot;
    // Declared after the group's own dates are final: a file without the parent's periods gives
    // the parent the same ones, and the notes stay empty.
    CPDate moderPeriodStart = rakStart, moderPeriodSlut = periodSlut, moderFgPeriodStart = fgPeriodStart,
           moderFgPeriodSlut = fgPeriodSlut, moderRakSlut = rakSlut, moderFgRakSlut = fgRakSlut;
    if (version >= kModerPeriodVersion) {
        periodNot = in.ReadString();
        fgPeriodNot = in.ReadString();
        moderPeriodStart = in.ReadDate();
        moderPeriodSlut = in.ReadDate();
        moderFgPeriodStart = in.ReadDate();
        moderFgPeriodSlut = in.ReadDate();
        moderRakSlut = in.ReadDate();
        moderFgRakSlut = in.ReadDate();
        moderPeriodNot = in.ReadString();
        moderFgPeriodNot = in.ReadString();
    }

    int lastBokslut = m_bLastBokslut, lastAR = m_bLastAR;
    CString lastDatum = m_strLastDatum, lastAv = m_strLastAv;
    // A second test of the same version, because the lock state lies after the newer block in the
    // file and cannot be read together with the periods.
    if (version >= kPeriodVersion) {
        lastBokslut = in.ReadInt();
        lastAR = in.ReadInt();
        lastDatum = in.ReadString();
        lastAv = in.ReadString();
    }
    if (!in.IsOK()) return false;

    // Past the last test, so from here on only assignments remain and the fields change together.
    m_RakStart = rakStart;
    m_PeriodSlut = periodSlut;
    m_FgPeriodStart = fgPeriodStart;
    m_FgPeriodSlut = fgPeriodSlut;
    m_RakSlut = rakSlut;
    m_FgRakSlut = fgRakSlut;
    m_nPeriodTyp = periodTyp;
    m_strPeriodNot = periodNot;
    m_strFgPeriodNot = fgPeriodNot;
    m_ModerPeriodStart = moderPeriodStart;
    m_ModerPeriodSlut = moderPeriodSlut;
    m_ModerFgPeriodStart = moderFgPeriodStart;
    m_ModerFgPeriodSlut = moderFgPeriodSlut;
    m_ModerRakSlut = moderRakSlut;
    m_ModerFgRakSlut = moderFgRakSlut;
    m_strModerPeriodNot = moderPeriodNot;
    m_strModerFgPeriodNot = moderFgPeriodNot;
    m_bLastBokslut = lastBokslut;
    m_bLastAR = lastAR;
    m_strLastDatum = lastDatum;
    m_strLastAv = lastAv;
    return true;
}

bool CBaseBokfData::ReadBokfFields(CPCacheFile& file) {
    CRecordReader in(file);
    return ReadBokfFields(in);
}
