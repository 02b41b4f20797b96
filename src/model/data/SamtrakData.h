// CSamtrakData: the one open group, the year-end data object extended with
// everything a set of group accounts holds: the companies, the column lists
// of the group table, the worksheets and vouchers of this year and of the
// previous year, the attachments, the four statement templates, the amount
// unit and the currency table. Every part of the program reaches the group
// and its members through GetSamtrakData().
//
// A group is opened by reading its data file into this object and closed by
// clearing it; the object itself lives as long as the program. The group's
// company details, customer and organisation numbers and names come from
// the client-manager launch data the group keeps (GroupKHAppData()).
//
// The group data file "SamkData.bin" (folder "bin" of the group folder):
// SaveFile writes it through "~SamkData.tmp", flushed to the disk and
// renamed over the old file in one step, and puts the currency table and
// the template copies in place together with it (model/data/GroupSave.h);
// ReadFile reads every version from 1 to 115 under the version gates of
// each record. The field order is in SamtrakDataFile.cpp.
#pragma once

#include <memory>

#include "model/accounts/BasKontoUppslag.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/BolagHanterare.h"
#include "model/currency/ValutaData.h"
#include "model/data/BaseBokfData.h"
#include "model/data/Enhet.h"
#include "model/data/Status.h"
#include "model/documents/DocHant.h"
#include "model/documents/ElimTyp.h"
#include "model/services/CompanyRecords.h"
#include "model/services/GroupServices.h"
#include "model/services/RowTemplates.h"

class CGroupSaveFiles;

class CSamtrakData : public CBaseBokfData {
public:
    // The first group constructed becomes the open group (GetSamtrakData)
    // until it is destroyed. A new group is cleared.
    CSamtrakData();
    ~CSamtrakData() override;

    // The company details of the parent company from the launch data (at
    // program start when asked): 0 to 22 by the getter numbering, from 23 on
    // the extra name/value pairs. 1 while index names a detail, 0 past the
    // end; an empty employee representative (21) or deputy auditor (22)
    // answers 1 and leaves both texts as they were.
    int GetFtgUppgift(int index, CString& name, CString& value, bool startup) const override;
    // Sets the detail of the setter numbering in the launch data.
    void SetValue(int index, const char* value) override;
    // The setter index of a detail name; -1 for any other name.
    int FindNamedIndex(const char* name) const override;
    // The detail of the setter numbering; empty for any other index.
    CString GetValueText(int index) const override;
    // The unit word of the group's unit; the language is not used.
    CString GetEnhetText(bool english) const override { return m_Enhet.GetEnhetOrd(); }
    int GetRegelverk() const override { return m_nRegelverk; }
    CString GetKundnr() const override;
    CString GetOrgnr() const override;
    CString GetNamn() const override;
    CString GetFtgNamn() const override;
    // The name of the parent company; empty when there is none.
    CString GetTitelNamn() const override;
    int GetEnhetDivisor() const override { return DivisorOfIndex(m_Enhet.GetEnhet()); }
    // Empties the group: no companies, worksheets, vouchers, template rows
    // or currencies; defaults for the unit, kinds and flags; the lock file
    // released; the launch data back to those of program start (the user's
    // signature kept).
    void Clear() override;
    // The group size dialog: on OK the size is set, large or small group,
    // annual accounts or interim report; true on OK.
    bool AskStorlek(void* parentWindow) override;
    // The lock dialog: on OK with a changed lock (after the closing check
    // when a new lock is set or the export box is ticked and the setting
    // asks for it) the lock flags take the boxes, a new lock records today
    // and the user's signature; locking the annual report locks the closing.
    void ShowLockDialog() override;

    CKolumnHanterare& GetKolumnHanterare(bool kind) { return kind ? m_KolumnHanterareFg : m_KolumnHanterare; }
    const CKolumnHanterare& GetKolumnHanterare(bool kind) const {
        return kind ? m_KolumnHanterareFg : m_KolumnHanterare;
    }
    CValutaData& GetValutaData() { return m_ValutaData; }
    CDocHant& GetDocHant(bool previousYear) { return previousYear ? m_DocHantFg : m_DocHant; }
    // The elimination types (filled when the group is built).
    const CElimTypInfoHandler& GetElimTypes() const { return m_ElimTypInfoHandler; }
    // The attachments of this year (kind 0) or of the previous year.
    COLEHandler& GetOLEHandler(bool previousYear) const { return previousYear ? *m_pOLEHandlerFg : *m_pOLEHandler; }
    CBolagDelPost& GetMatrixIDDictionary(bool second) const { return second ? *m_pMatrixDict2 : *m_pMatrixDict1; }

    // The unit from a text: "KSEK" (any case) thousands, "MSEK" millions,
    // anything else kronor; currency "SEK"; the display text built from the
    // text.
    void SetEnhetFromText(const char* text);
    // The unit set again from its own index and text.
    void RefreshEnhet() { m_Enhet.Refresh(); }

    // The page header of group printouts: the title in bold, page number
    // and date of printing on the right, the name text (the company name
    // when none is given) and the extra text's lines (separated by CR) from
    // the indent, the period and, when asked, the unit.
    using CBaseBokfData::PrintHeader;
    void PrintHeader(CPrintData* data, const CString& title, int page, int indent, const CString& name,
                     const CString& extra, bool showUnit) const;

    // The template copies in the group's "bin" folder, parent pair and group
    // pair: "BrModer.bin" then "RrModer.bin", "BrSamk.bin" then
    // "RrSamk.bin"; the second of a pair only when the first was written.
    bool WriteModerMallar() const;
    bool WriteSamtrakMallar() const;
    // The whole template set with the group table's own rows as one tagged
    // text file; true only when the file was written completely. The user
    // is told it is done ("Export av mallfiler klar.") when tellUser is set
    // and the program does not run silently; an export another program
    // asked for through automation answers it instead.
    bool ExportMallfiler(const CString& path, bool tellUser = true) const;

    // The group data file ------------------------------------------------------
    // Saves the open group to "SamkData.bin", with the currency table
    // "Valuta.mal" and the template copies beside it, all or nothing: each
    // failure is told to the user and leaves every file as it was. True on
    // success. Does not clear the modified flag. Without an open group only
    // the modified flag is cleared, and the answer is false.
    [[nodiscard]] bool SaveFile();
    // Writes the group to an open file; true when nothing failed.
    [[nodiscard]] bool WriteFile(CPCacheFile& file);
    // What ReadFile answers.
    enum ReadResult : int { kReadOK = 0, kReadFailed = -1, kReadDeclined = 1 };
    // Reads the group from an open file. 0: read and open; -1: not read (a
    // bad or too new file, or a record that failed), the group cleared; 1:
    // the user declined to convert a file of an older program year
    // (cancelled tells whether he cancelled), the group cleared. quiet keeps
    // the messages of a bad magic or version back; probe stops after the
    // header and answers 0 for a readable one.
    int ReadFile(CPCacheFile& file, bool noOldVersionHandling, bool& cancelled, bool showNotices, bool quiet,
                 bool probe);
    // The questions for a file of an older program year; true when reading
    // goes on.
    bool HandleOldVersion(bool& cancelled);

    CBolagHanterare m_BolagHanterare;
    CKolumnHanterare m_KolumnHanterare{false};
    CKolumnHanterare m_KolumnHanterareFg{true};
    CDocHant m_DocHant{this};
    CDocHant m_DocHantFg{this};
    CBasKontoUppslag m_BasKontoUppslag;
    CStatus m_Status;
    // "xx aktier" after clearing.
    CString m_strAntalAktier;
    // The row templates, made by the group setup's factory when the group
    // is constructed (none without it): group balance sheet and income
    // statement, parent balance sheet and income statement.
    std::unique_ptr<CRowTemplateTree> m_pBrSamtrak;
    std::unique_ptr<CRowTemplateTree> m_pRrSamtrak;
    std::unique_ptr<CRowTemplateTree> m_pBrModer;
    std::unique_ptr<CRowTemplateTree> m_pRrModer;
    CEnhet m_Enhet;
    CValutaData m_ValutaData;
    // 1 by nature of expense, any other value by function; -1 unknown.
    int m_nRRTyp = -1;
    // Group vouchers are numbered automatically.
    bool m_bAutoNumrering = true;
    // Set while the shell creates a new group (not stored).
    bool m_bSkapas = false;
    // 3 the K3 framework, 0 none.
    int m_nRegelverk = 0;
    // The template lists show every row (1, "A&lla") or the used ones (0,
    // "&Endast använda"): 0 when the program starts, then the user's last
    // choice; never stored and kept when the group is cleared.
    int m_nMallShowAllRows = 0;

private:
    // Reads fields 4 to 27 and, after the questions of an older version,
    // the rest of the file; false when a record failed.
    bool ReadHead(CRecordReader& in);
    bool ReadBody(CRecordReader& in, int version);
    // Step 14 of a read: the group open and recalculated, or cleared.
    int EndRead(bool success);
    // Writes the currency table and the template copies under their
    // temporaries of the save; false when one of them failed.
    bool WriteSaveFiles(CGroupSaveFiles& save) const;

    CElimTypInfoHandler m_ElimTypInfoHandler;
    std::unique_ptr<CBolagDelPost> m_pMatrixDict1;
    std::unique_ptr<CBolagDelPost> m_pMatrixDict2;
    std::unique_ptr<COLEHandler> m_pOLEHandler;
    std::unique_ptr<COLEHandler> m_pOLEHandlerFg;
    bool m_bSaving = false;
    bool m_bWriting = false;
};

// The open group; null before it exists.
CSamtrakData* GetSamtrakData();
// The open group's members that the rest of the program reaches directly;
// none without an open group.
CKolumnHanterare* GetSamtrakKolumnHanterare();
CDocHant* GetDocHant();
CVerifLista* GetVerifLista();
CEnhet* GetSamtrakEnhet();
