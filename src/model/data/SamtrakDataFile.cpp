// The group data file "SamkData.bin". The fields, in order, with the first
// version that holds each (the writer always writes every field):
//
//    1 text "QZX"                        24 i32 annual report locked (9)
//    2 i32 file version (115)            25 text lock date (9)
//    3 i32 marker (80)                   26 text locked by (9)
//    4 text name of the closing          27 i32 accounting framework (113)
//    5 i32 income-statement form (2)     28 the unit record (7)
//    6 to 11 the periods (9)             29 the company list record
//   12 i32 period mode 0 to 2 (9)        30 the group table record
//   13 to 22 notes and the parent        31 the previous-year group table (57)
//      company's periods (83)            32 this year's worksheet store
//   23 i32 closing locked (9)            33 the previous year's store (55)
//   34 i32 automatic voucher numbering (30)
//   35 the launch-data block of the client-manager program (32)
//   36, 37 the two dictionaries of the annual-report matrix (43, 89)
//   38 to 41 i32 size set, large company, group parent, group subsidiary (48);
//      the size counts as set, but as stored while the kind (42) is not chosen
//   42 i32 closing kind (81)             45 text share text (105)
//   43 i32 status (54)                   46 the marked-done list (106)
//   44 i32 second unit index (102)
//
// The currency table is read from "Valuta.mal" right after the unit; a save
// writes it, with the template copies, beside the data file and puts them
// in place together with it (GroupSave.h).
#include <cstdio>
#include <utility>

#include "foundation/env/IniFile.h"
#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/files/Path.h"
#include "taggedtext/SieFile.h"
#include "model/columns/AmountArena.h"
#include "model/data/DataFile.h"
#include "model/data/GroupFiles.h"
#include "model/data/GroupSave.h"
#include "model/data/Recalc.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "platform/ScopedValue.h"

namespace {

// The value written into the marker, which readers ignore.
constexpr int kMarker = 0;

// First versions of fields and of the steps that depend on the version.
constexpr int kRRTypVersion = 2;
constexpr int kAutoNumreringVersion = 30;
constexpr int kKHAppDataVersion = 32;
constexpr int kModerMallVersion = 36;
constexpr int kMatrix1Version = 43;
constexpr int kStorlekVersion = 48;
constexpr int kGroupStatusVersion = 54;
constexpr int kFgDocHantVersion = 55;
constexpr int kFgKolumnVersion = 57;
constexpr int kMarkerVersion = 80;
constexpr int kBokslutTypVersion = 81;
constexpr int kMatrix2Version = 89;
constexpr int kNoBaseGroupVersion = 95;
constexpr int kEnhet2Version = 102;
constexpr int kAntalAktierVersion = 105;
constexpr int kKlarListaVersion = 106;
constexpr int kRegelverkVersion = 113;
// Files of these versions and newer are read without a question; a file of
// a version up to this one gets the notice on rounding differences.
constexpr int kNoQuestionVersion = 114;
constexpr int kRoundingNoticeVersion = 72;
constexpr int kHelpConvert = 98746;
constexpr int kHelpOpenAnyway = 98745;

// The program year that wrote a file of an older version.
int ProgramYear(int version) {
    struct Span {
        int last;
        int year;
    };
    static constexpr Span kYears[] = {{72, 2001},  {75, 2002},  {86, 2003},  {89, 2004},  {91, 2005},  {98, 2006},
                                      {102, 2007}, {106, 2008}, {108, 2009}, {110, 2010}, {111, 2012}, {113, 2013}};
    for (const Span& span : kYears)
        if (version <= span.last) return span.year;
    return 0;
}

// 0 and 1 as they stand, any other stored value as 0.
int ZeroOrOne(int value) { return value == 1 ? 1 : 0; }

CString Printf(const char* format, const CString& a, const CString& b = CString()) {
    return message_detail::PrintfText(format, a.c_str(), b.c_str());
}

// Asks the question until an answer other than the third button ("&Hjälp"),
// which shows the help topic.
int AskWithHelp(const CString& question, const char* captions, int defaultButton, int helpTopic) {
    for (;;) {
        const int answer = PMessageBox(question, captions, MB_ICONQUESTION, defaultButton, 2);
        if (answer != 3) return answer;
        if (ShellServices().showHelp) ShellServices().showHelp(helpTopic);
    }
}

// Holds the version being read for the read and gives -1 back afterwards,
// whatever way the read ends.
class ReadVersionGuard {
public:
    ReadVersionGuard() = default;
    ~ReadVersionGuard() { SetReadFileVersion(-1); }
    ReadVersionGuard(const ReadVersionGuard&) = delete;
    ReadVersionGuard& operator=(const ReadVersionGuard&) = delete;
};

}  // namespace

// Saving ---------------------------------------------------------------------

bool CSamtrakData::SaveFile() {
    if (m_bSaving) return false;
    const ScopedValue saving(m_bSaving, true);
    if (!m_bOpen) {
        if (IsModified()) SetModified(0);
        return false;
    }

    // Every file of the save is made, written and renamed in the "bin"
    // folder held open from here on, reached through the group folder held
    // with the lock and never through a link (GroupFiles.h): another user
    // who moves the group folder or "bin" away and puts a link to another
    // of the user's groups in its place gets nothing written there.
    filesys::HeldFolder bin;
    if (!OpenBinFolderForSave(bin)) return false;  // the user has been told
    // What a save cut off earlier left behind is finished or undone first,
    // so that this save starts from one complete save.
    FinishInterruptedGroupSave(bin);

    // Every file is written in full and flushed under a temporary name;
    // only then do they take their names, the data file first. Until that
    // rename a failure leaves every file as it was (GroupSave.h). The
    // messages name the files as the user knows them.
    CGroupSaveFiles save(bin);
    CPWriteFile file;
    if (!save.OpenDataTemp(file, CFile::modeReadWrite | CFile::shareDenyWrite)) {
        ReportModelWarning(Printf("Sparandet misslyckades. Kan inte skapa '%s'.", ShownGroupBinPath(kGroupDataTemp)));
        return false;
    }
    bool written = WriteSaveFiles(save);
    written = written && WriteFile(file);
    // The new file reaches the disk before it takes the old one's place.
    try {
        if (written) file.Flush();
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        written = false;
    }
    written = written && file.IsOK();
    if (!written) {
        save.Abandon();  // parts of files are of no use; the old ones stay
        ReportModelWarning("Sparandet genomfördes ej korrekt.");
        return false;
    }
    if (!save.CommitDataFile()) {
        ReportModelWarning(
            Printf("Kan ej döpa om '%s' till '%s'", ShownGroupBinPath(kGroupDataTemp), ShownGroupBinPath(kGroupDataFile)));
        return false;
    }
    save.PutFilesInPlace();
    // The attachments go into the same "bin", whatever its name names now.
    return GetOLEHandler(false).Save(bin);
}

bool CSamtrakData::WriteSaveFiles(CGroupSaveFiles& save) const {
    // An empty currency table writes nothing and leaves any file there.
    if (m_ValutaData.GetSize() > 0) {
        CSieFile file(true);
        const bool written = save.OpenFile("Valuta.mal", file) && m_ValutaData.WriteToFile(file);
        file.CloseFile();
        if (!written) return false;
    }
    // The template copies, while the group may be written; an empty
    // template leaves its old copy.
    if (!GroupMayBeWritten()) return true;
    const std::pair<const CRowTemplateTree*, const char*> copies[] = {
        {m_pBrModer.get(), "BrModer.bin"},
        {m_pRrModer.get(), "RrModer.bin"},
        {m_pBrSamtrak.get(), "BrSamk.bin"},
        {m_pRrSamtrak.get(), "RrSamk.bin"},
    };
    for (const auto& [tree, name] : copies) {
        if (!tree || tree->IsEmpty()) continue;
        CSieFile file(true);
        const bool written = save.OpenFile(name, file) && tree->WriteToFile(file);
        file.CloseFile();
        if (!written) return false;
    }
    return true;
}

bool CSamtrakData::WriteFile(CPCacheFile& file) {
    if (!m_bOpen || m_bWriting) return false;
    const ScopedValue writing(m_bWriting, true);
    if (ShellServices().fileCache) file.SetWriteMode();
    bool launchDataSaved = false;
    try {
        file.WriteString(kDataFileMagic);
        file.WriteInt(kSamtrakFileVersion);
        file.WriteInt(kMarker);
        file.WriteString(m_strNamn);
        file.WriteInt(m_nRRTyp);
        WriteBokfFields(file);
        file.WriteInt(m_nRegelverk);
        m_Enhet.Save(file);
        m_BolagHanterare.Save(file);
        m_KolumnHanterare.Save(file);
        m_KolumnHanterareFg.Save(file);
        m_DocHant.Save(file);
        m_DocHantFg.Save(file);
        file.WriteInt(m_bAutoNumrering ? 1 : 0);
        launchDataSaved = GroupKHAppData().Save(file);
        m_pMatrixDict1->Save(file);
        m_pMatrixDict2->Save(file);
        file.WriteInt(m_bStorlekSatt);
        file.WriteInt(m_bStortForetag);
        file.WriteInt(m_bKoncernModer);
        file.WriteInt(m_bKoncernDotter);
        file.WriteInt(m_nBokslutTyp);
        file.WriteInt(m_Status.m_nStatus);
        file.WriteInt(m_nEnhet2);
        file.WriteString(m_strAntalAktier);
        GetKlarCheckList().Save(file);
        if (file.GetMode() == CPCacheFile::kModeWrite && !file.FlushBuffer()) return false;
    } catch (const CFileException&) {
        file.SetError();
        return false;
    }
    return file.IsOK() && launchDataSaved;
}

// Reading --------------------------------------------------------------------

int CSamtrakData::ReadFile(CPCacheFile& file, bool noOldVersionHandling, bool& cancelled, bool showNotices, bool quiet,
                           bool probe) {
    cancelled = false;
    if (ShellServices().fileCache) file.SetReadMode();
    const ReadVersionGuard versionGuard;
    // The amount columns read take their arrays from here, in few large
    // pages; they keep them after the read.
    CAmountArena amountArena;

    int version = 0;
    const bool isDataFile = ReadDataFileHeader(file, version);
    SetReadFileVersion(version);
    if (version >= kNoBaseGroupVersion) ShellServices().baseGroup = false;
    if (!isDataFile) {
        SetReadFileVersion(-1);
        if (!quiet) ReportBadDataFile();
        if (probe) return kReadFailed;
        return EndRead(false);
    }
    if (probe) {
        if (version >= kMarkerVersion) {
            try {
                (void)file.ReadInt();
            } catch (const CFileException&) {
                file.SetError();
            }
        }
        return file.IsOK() ? kReadOK : kReadFailed;
    }
    if (version > kSamtrakFileVersion) {
        SetReadFileVersion(-1);
        if (!quiet) ReportModelWarning("Samtrakbokslutet är skapat med en senare version av Pelgo Samtrak.");
        return EndRead(false);
    }

    CRecordReader in(file, &amountArena);
    if (version >= kMarkerVersion) (void)in.ReadInt();  // the marker tells nothing
    if (!ReadHead(in)) return EndRead(false);
    if (!noOldVersionHandling && !HandleOldVersion(cancelled)) {
        EndRead(false);
        return kReadDeclined;
    }
    // A group that failed is cleared: nothing more is loaded into it. The
    // closing check's marks start empty for every group read.
    GetKlarCheckList().Clear();
    if (!ReadBody(in, version)) return EndRead(false);

    // What the file does not hold: the templates, the annual report and
    // the attachments.
    CMallLoader& mallar = GetMallLoader();
    (void)mallar.LoadBrRrMallar(*this, CString(), false, true);  // a group without copies starts empty
    (void)mallar.LoadBrRrMallar(*this, CString(), version < kModerMallVersion, false);
    const bool success = GetReportCtrl()->Load(version);
    (void)m_pOLEHandler->Load();  // attachments that cannot be read are left out
    (void)m_pOLEHandlerFg->Load();
    if (showNotices && version <= kRoundingNoticeVersion)
        MessageInfo("Principen för hur avrundningsdifferenser beräknas och placeras ut har förändrats sedan version "
                    "2001.1. Vi rekommenderar därför att du kontrollerar Årets resultat i resultaträkningen och att "
                    "balansräkningen balanserar. Under knappen Inställningar som finns i Företagstablån bestämmer du "
                    "vilka rader som det är aktuellt att placera avrundningsdifferensen på.");
    if (version < kNoBaseGroupVersion) GetArMatrix().UpdateMatrixForGroup(*this);
    if (version < kAntalAktierVersion)
        m_strAntalAktier = m_pBrModer ? mallar.GetAntalAktierText(*m_pBrModer) : CString();
    return EndRead(success);
}

bool CSamtrakData::ReadHead(CRecordReader& in) {
    const int version = in.Version();
    (void)in.ReadString();  // the name of the closing is not taken from the file
    m_nRRTyp = version >= kRRTypVersion ? in.ReadInt() : -1;
    if (!in.IsOK() || !ReadBokfFields(in)) return false;
    m_nRegelverk = version >= kRegelverkVersion ? in.ReadInt() : 0;
    return in.IsOK();
}

bool CSamtrakData::ReadBody(CRecordReader& in, int version) {
    if (!m_Enhet.Load(in)) return false;
    (void)m_ValutaData.Load(CString());  // a table that cannot be read was reported
    if (!m_BolagHanterare.Load(in) || !m_KolumnHanterare.Load(in)) return false;
    if (version >= kFgKolumnVersion && !m_KolumnHanterareFg.Load(in)) return false;
    if (!m_DocHant.Load(in)) return false;
    if (version >= kFgDocHantVersion && !m_DocHantFg.Load(in)) return false;
    m_bAutoNumrering = version >= kAutoNumreringVersion ? in.ReadFlag() : true;
    if (!in.IsOK()) return false;
    if (version >= kKHAppDataVersion && !GroupKHAppData().Load(in)) return false;
    if (version >= kMatrix1Version && !m_pMatrixDict1->Load(in)) return false;
    if (version >= kMatrix2Version && !m_pMatrixDict2->Load(in)) return false;
    int storedSizeSet = 1;
    if (version >= kStorlekVersion) {
        storedSizeSet = in.ReadInt();
        m_bStortForetag = ZeroOrOne(in.ReadInt());
        m_bKoncernModer = ZeroOrOne(in.ReadInt());
        m_bKoncernDotter = ZeroOrOne(in.ReadInt());
    } else {
        m_bStortForetag = 1;
    }
    m_nBokslutTyp = version >= kBokslutTypVersion ? in.ReadInt() : kArsredovisning;
    // The size and the kind of the closing are chosen together ("Välj
    // rapporttyp", the annual report's basic data). A file whose kind was
    // chosen - or that is older than the kind and so holds annual accounts -
    // counts as sized whatever it stored; one whose kind is still not
    // chosen keeps the flag it stored, so that a group saved before the
    // choice (a backup does that) is asked again and not read as a small
    // group's interim report.
    m_bStorlekSatt = m_nBokslutTyp != kBokslutEjVald || storedSizeSet != 0 ? 1 : 0;
    m_Status.m_nStatus = version >= kGroupStatusVersion ? in.ReadInt() : CStatus::kIngen;
    m_nEnhet2 = version >= kEnhet2Version ? in.ReadInt() : 3;
    if (version >= kAntalAktierVersion) m_strAntalAktier = in.ReadString();
    if (!in.IsOK()) return false;
    if (version >= kKlarListaVersion && !GetKlarCheckList().Load(in)) return false;
    return in.IsOK();
}

int CSamtrakData::EndRead(bool success) {
    SetReadFileVersion(-1);
    m_bOpen = success ? 1 : 0;
    if (success) {
        RecalcAll(false, nullptr);
        SetModified(1);
    } else {
        Clear();
    }
    if (ShellServices().refreshDocumentTree) ShellServices().refreshDocumentTree();
    return success ? kReadOK : kReadFailed;
}

bool CSamtrakData::HandleOldVersion(bool& cancelled) {
    const int version = GetReadFileVersion();
    if (version >= kNoQuestionVersion) return true;
    const int year = ProgramYear(version);
    const CString description = "version " + CString(std::to_string(year));
    const CString key = "ExePath" + CString(std::to_string(year));
    const CString program = "Samtrak" + CString(std::to_string(year)) + ".exe";

    CString path = IniGetString(GetAppSettingsSection(), key, "", GetAppSettingsFileName());
    if (path.IsEmpty()) path = GetAppPath(program);

    bool result = false;
    if (!path.IsEmpty()) {
        const int answer = AskWithHelp(
            Printf("Bokslutet är sparat med %s av Pelgo Samtrak.\nÖppna bokslutet i den version som samtrakbokslutet "
                   "är skapat i genom att starta den versionen eller välj Konvertera för att öppna samtrakbokslutet i "
                   "aktuell version.",
                   description),
            "&Konvertera;Avbryt;&Hjälp", 1, kHelpConvert);
        if (answer == 1) {
            result = !m_bLastBokslut ||
                     PMessageBox("Observera att bokslutet är låst i den tidigare programversionen.\nÄr du säker på "
                                 "att du vill öppna det i denna version och konvertera datafilen ändå?",
                                 "&Öppna;Avbryt", MB_ICONQUESTION, 2, 2) == 1;
        }
        // "Avbryt", and any answer that would start the older program,
        // which cannot run here.
        cancelled = !result;
    } else {
        const int answer = AskWithHelp(
            Printf("Bokslutet är sparat med %s av Pelgo Samtrak.\nOm du öppnar bokslutet i denna version kommer det "
                   "inte längre att gå att läsa in i den gamla versionen.",
                   description),
            "&Öppna ändå;Avbryt;&Hjälp", 2, kHelpOpenAnyway);
        result = answer == 1;
    }
    if (!result) SetReadFileVersion(-1);
    return result;
}
