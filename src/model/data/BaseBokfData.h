// CBaseBokfData: the year-end data object. It holds the periods of a
// closing, its lock state and the folder lock, the size and kind of the
// closing and the amount-unit indexes, and answers the named values and the
// company-kind keywords that report templates and the annual-report
// document ask for. The open group (CSamtrakData) derives from it.
#pragma once

#include <memory>

#include "foundation/values/DDate.h"
#include "foundation/values/DInt.h"
#include "foundation/values/DString.h"
#include "foundation/values/Date.h"
#include "platform/CString.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

class CPCacheFile;
class CPrintData;
class CRecordReader;
class CReportCtrl;

// The amount condition that may end a company-kind keyword list: the
// balances by report row answer whether one of the listed rows has an
// amount other than 0.
class CSaldoCondition {
public:
    virtual ~CSaldoCondition() = default;
    virtual bool HasNonZeroSaldo(const CString& list) = 0;
};

// The period text of the named values: both dates as YYYY-MM-DD (a date
// that is not set gives an empty text); with yearOnly a whole calendar year
// as the year alone, with splitYears "start year/end year", otherwise
// "start - end".
CString FormatPeriod(const CPDate& start, const CPDate& end, bool yearOnly, bool splitYears);

// Whether a date holds a real date (neither empty nor unreadable).
bool IsValidDate(const CPDate& date);

class CBaseBokfData {
public:
    // Closing kinds.
    enum BokslutTyp : int { kBokslutEjVald = -1, kArsredovisning = 0, kArsbokslut = 1, kDelarsrapport = 2 };

    CBaseBokfData();
    CBaseBokfData(const CBaseBokfData&) = delete;
    CBaseBokfData& operator=(const CBaseBokfData&) = delete;
    // Deletes the annual-report controller and closes the lock file.
    virtual ~CBaseBokfData();

    // Virtual operations ------------------------------------------------------
    virtual int IsModified() const { return m_bModified; }
    virtual void SetModified(int modified) { m_bModified = modified; }
    // Company detail number index, from program start when asked; 1 while
    // index names an entry, 0 past the end. Here: no details.
    virtual int GetFtgUppgift(int index, CString& name, CString& value, bool startup) const;
    virtual CString GetFtgUppgiftVarde(int index, bool startup) const;
    virtual bool IsSameName(const char* a, const char* b) const;
    virtual bool SetNamedValue(const char* name, const char* value);
    virtual void SetValue(int index, const char* value) {}
    virtual int FindNamedIndex(const char* name) const { return -1; }
    // The text of the named value at an index FindNamedIndex gave; here
    // none.
    virtual CString GetValueText(int index) const { return CString(); }
    // A text that overrides the automatic amount-unit text; here none.
    virtual CString GetEnhetText(bool english) const { return CString(); }
    // The rule set the closing keeps its books under (3: K3); here none.
    virtual int GetRegelverk() const { return 0; }
    virtual CString GetKundnr() const = 0;
    virtual CString GetOrgnr() const = 0;
    virtual CString GetNamn() const = 0;
    virtual CString GetFtgNamn() const { return GetNamn(); }
    virtual CString GetTitelNamn() const { return GetNamn(); }
    // 1 gives 1000, 2 gives 1000000, anything else 1.
    virtual int GetEnhetDivisor() const { return DivisorOfIndex(m_nEnhet); }
    virtual int GetEnhetDivisor2() const { return DivisorOfIndex(m_nEnhet2); }
    virtual void Clear() {}
    virtual bool IsReadOnly() const { return false; }
    // Asks the size and kind of the closing; true on OK.
    virtual bool AskStorlek(void* parentWindow) = 0;
    virtual void ShowLockDialog() = 0;
    // Refreshes what shows the two lock flags, then the main window's title.
    virtual void RefreshTitle();

    // Named values for reports: 1 and the pair for indexes 0 to 26, 0 and
    // two empty texts after them.
    int GetNamedValue(int index, CString& name, CString& value) const;
    // Whether the closing matches a blank-separated list of company-kind
    // keywords; a last word with a "." is an amount condition answered by
    // context.
    bool MatchFtgTyp(CSaldoCondition* context, const CString& list) const;

    // The folder lock "BsLock.dat" in the group folder: held from open to
    // close of a group. A second Lock while held answers true. The group
    // folder itself is held open with it (by its descriptor), and the lock
    // file is opened in the folder held, so that the lock and every save
    // concern that one folder, whatever its name names meanwhile.
    bool Lock();
    // Locks the group folder the caller holds (a folder it has just made):
    // the folder is held from here on, as by Lock, and never looked up by
    // its name again.
    bool LockFolder(filesys::HeldFolder folder);
    void Unlock();
    bool IsLockHeld() const { return m_bLockHeld != 0; }
    // Renames the locked group folder, which the held folder parent holds
    // under name, to newName there, keeping the lock across the rename (no
    // other program can take it meanwhile). Only the folder held is renamed:
    // a link or another folder put at the name meanwhile is left alone and
    // the call fails (kDirectoryInvalid), as it does without the lock
    // (kInvalidParameter) and over an existing entry (kAlreadyExists).
    bool RenameGroupFolderIn(const filesys::HeldFolder& parent, const CString& name, const CString& newName);
    // The group's "bin" folder, opened in the group folder held with the
    // lock and never through a link; made when missing with create. Without
    // the lock there is no group folder to reach (kInvalidParameter): a
    // folder's name is never opened in its place. False with the last error
    // set (kDirectoryInvalid: a link or no folder at "bin"), and nothing
    // held, otherwise.
    bool OpenBinFolder(filesys::HeldFolder& bin, bool create) const;
    // The same for a save, which makes it when missing. Refused, after
    // telling the user, when the lock is not held (the group is read-only
    // then), when the group folder's name no longer names the folder locked
    // (it was moved, or replaced by a link to another folder) or "bin" is a
    // link or no folder; nothing is written then.
    bool OpenBinFolderForSave(filesys::HeldFolder& bin) const;
    // "Låst bokslut/ÅR", "Låst bokslut", "Skrivskyddat" or empty.
    CString GetLockText() const;
    // Called before a change of the closing (annualReport false) or of the
    // annual report; 1 when the change may go ahead.
    int QueryUnlock(bool annualReport);
    // The page header of printouts of the year-end data.
    void PrintHeader(CPrintData* data, const CString& title, int page) const;

    // Fields 6 to 26 of the group data file: the periods, the period mode,
    // the notes, the parent company's periods and the lock state.
    bool WriteBokfFields(CPCacheFile& file) const;
    // Reads them with the gates of the version being read; false, and
    // nothing changed, when the file is damaged or the period mode lies
    // outside 0 to 2.
    bool ReadBokfFields(CRecordReader& in);
    bool ReadBokfFields(CPCacheFile& file);

    CReportCtrl* GetReportCtrl() const { return m_pReportCtrl.get(); }
    // Replaces the annual-report controller by a new empty one.
    void ResetReportCtrl();

    static int DivisorOfIndex(int index);

    // The texts, dates and flags that dialogs show are bound values.
    int m_bOpen = 0;
    int m_bModified = 0;
    CDString m_strNamn;
    CDDate m_RakStart;            // fiscal-year start
    CDDate m_PeriodSlut;          // end of the current reporting period
    CDDate m_RakSlut;             // fiscal-year end
    CDDate m_FgRakSlut;           // previous fiscal-year end
    CPDate m_FgPeriodStart;       // start of the previous year or period
    CPDate m_FgPeriodSlut;        // balance-sheet date of the previous year or period
    CDString m_strPeriodNot;      // second line under the current income-statement heading
    CDString m_strFgPeriodNot;    // second line under the previous-period heading
    int m_nPeriodTyp = 1;         // 1 annual closing, 2 interim report; 0 as 1
    CPDate m_ModerPeriodStart;
    CPDate m_ModerPeriodSlut;
    CPDate m_ModerRakSlut;
    CPDate m_ModerFgRakSlut;
    CPDate m_ModerFgPeriodStart;
    CPDate m_ModerFgPeriodSlut;
    CString m_strModerPeriodNot;
    CString m_strModerFgPeriodNot;
    int m_nProgramTyp = 2;        // 2 the group closing
    int m_nEnhet = 0;             // base unit index: 0 kronor, 1 thousands, 2 millions
    int m_nEnhet2 = 0;            // second unit index
    int m_bStorlekSatt = 0;       // the size is set: the keyword test is on
    CDInt m_bStortForetag;        // large company
    CDInt m_bKoncernModer;        // group parent
    CDInt m_bKoncernDotter;       // group subsidiary
    int m_nBokslutTyp = kBokslutEjVald;
    CDInt m_bLastBokslut;         // the closing is locked
    CDInt m_bLastAR;              // the annual report is locked
    CDString m_strLastDatum;      // date of locking, YYYY-MM-DD
    CDString m_strLastAv;         // who locked

protected:
    // The top of a page header: the title in bold at 120 % of the base size
    // (wrapped across the width), then, from the top again, "Sida: " and
    // the page number and "Utskrivet: " and today's date on the right at
    // 80 %; the position ends on the line after them, below the title.
    static void PrintHeaderTop(CPrintData* data, const CString& title, int page, int baseSize);

    std::unique_ptr<CReportCtrl> m_pReportCtrl;
    CFile m_LockFile;
    filesys::HeldFolder m_GroupFolder;  // the group folder, held with the lock
    int m_bLockHeld = 0;
};
