// CQAMExchangeObj: the exchange server's object. Each method makes one
// transfer job (CSendRec), fills it, runs it and hands the results back;
// nothing but the header text survives a call. Texts are cp1252 here (the C
// API converts them); flags count as true only at -1. Results are S_OK or
// E_ABORT (cancelled, refused or failed: the user has been told why). Out
// texts are written only on success.
#pragma once

#include <cstdint>

#include "exchangeserver/QAMExchange2.h"
#include "platform/CString.h"
#include "platform/ComponentRegistry.h"

using VARIANT_BOOL = int16_t;

class CQAMExchangeObj {
public:
    HRESULT SendBokslut(const CString& DataDir, const CString& KundNr, const CString& Namn, const CString& OrgNr,
                        const CString& CompanyType, const CString& Bokslut, VARIANT_BOOL bSendEmail,
                        const CString& SavePathIn, CString& SavePathOut, VARIANT_BOOL bFtgVersion);
    HRESULT ReceiveBokslut(const CString& DataDir, CString& KundNr, CString& Namn, CString& OrgNr,
                           CString& CompanyType, CString& Bokslut, const CString& SavePathIn, CString& SavePathOut,
                           const CString& OrgNrIn, const CString& KundNrIn, VARIANT_BOOL bFtgVersion);
    HRESULT SetHeaderText(const CString& Header);
    HRESULT SendSamtrak(const CString& DataDir, const CString& KundNr, const CString& Namn, const CString& OrgNr,
                        const CString& CompanyType, const CString& Bokslut, VARIANT_BOOL bSendEmail,
                        const CString& SavePathIn, CString& SavePathOut, VARIANT_BOOL bFtgVersion);
    HRESULT ReceiveSamtrak(const CString& DataDir, CString& KundNr, CString& Namn, CString& OrgNr,
                           CString& CompanyType, CString& Bokslut, const CString& SavePathIn, CString& SavePathOut,
                           const CString& OrgNrIn, const CString& KundNrIn, VARIANT_BOOL bFtgVersion);
    HRESULT GetRevisionInfo(const CString& DataDir, CString& OrgNr, CString& KundNr, CString& Namn, CString& RakAr);
    HRESULT ReceiveRevision(const CString& DataDir, const CString& DataDirSave);
    HRESULT SendRevisionUtanQAM(const CString& KundNr, const CString& Namn, const CString& OrgNr, const CString& RakAr,
                                const CString& Path, VARIANT_BOOL bSendEmail, const CString& SavePathIn,
                                CString& SavePathOut, VARIANT_BOOL bFtgVersion, VARIANT_BOOL bEmbedded);

    const CString& GetHeaderText() const { return m_headerText; }

private:
    HRESULT SendExchangeFile(bool yearEnd, const CString& DataDir, const CString& KundNr, const CString& Namn,
                             const CString& OrgNr, const CString& CompanyType, const CString& Bokslut,
                             VARIANT_BOOL bSendEmail, const CString& SavePathIn, CString& SavePathOut,
                             VARIANT_BOOL bFtgVersion);
    HRESULT ReceiveExchangeFile(const char* extension, const CString& DataDir, CString& KundNr, CString& Namn,
                                CString& OrgNr, CString& CompanyType, CString& Bokslut, const CString& SavePathIn,
                                CString& SavePathOut, const CString& OrgNrIn, const CString& KundNrIn,
                                VARIANT_BOOL bFtgVersion);

    CString m_headerText;
};

// How a received audit basis ended.
enum class RevisionReceipt { kBadFileName, kCancelled, kReceived };

// The path must hold a '/' and the name after the last one a "_";
// otherwise a beep and text 136 with the path, and false.
bool CheckTransferFileName(const CString& path);
// The customer number a transfer file's name begins with: up to its first
// "_", empty when there is none.
CString CustomerNumberOfFile(const CString& path);
// Reads the header of an audit-basis file: false when the name is not a
// transfer file's or the header cannot be read (told).
bool ReadRevisionInfo(const CString& path, const CString& kundNr, CString& namn, CString& orgNr, CString& rakAr);
// Unpacks an audit basis into a fresh transfer folder below the save folder
// (its files must all lie there) and hands its data to the data component;
// the transfer folder goes afterwards in every case.
RevisionReceipt ReceiveRevisionData(const CString& path, const CString& saveFolder);
// Packs an audit basis of the sibling program's exported files: true with
// the folder used, false when cancelled or failed (told).
bool SendRevisionData(const CString& KundNr, const CString& Namn, const CString& OrgNr, const CString& RakAr,
                      const CString& Path, bool sendEmail, const CString& SavePathIn, CString& folderUsed,
                      bool ftgVersion, bool embedded);
// Deletes the folder with everything in it; the first entry that cannot go
// stops it (false, the rest left). A folder that cannot be listed answers
// true without change.
bool DeleteFolderTree(const CString& folder);

// The data component's calls as the host handed them over (none: null).
void SetDataComponent(const QAMExchange2DataComponent* component);
// The caller tag the data component is opened with: the setting
// "DataComponentTag" of the library's section, four letters by default.
CString GetDataComponentTag();
