// The exchange server as the program's send and receive commands reach it:
// created through the component registry (platform/ComponentRegistry.h) by
// its ProgID or class id, a new object for every creation. The program
// registers the exchange server's library at start-up; tests register
// fakes.
//
// Texts are cp1252. Flags count as true only at -1 (kVariantTrue). Results:
// S_OK, E_ABORT when the transfer was cancelled, refused or failed (the
// user has been told why), E_POINTER or E_OUTOFMEMORY when the call could
// not be made. Out texts are written only on S_OK.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/ComponentRegistry.h"

inline constexpr const char* kQAMExchange2ProgId = "QAMExchange2.QAMExchangeObj";
inline constexpr const char* kQAMExchange2ClassId = "{3111E1C9-8F2C-49EA-BEF0-2574BBB567F4}";

inline constexpr int16_t kVariantTrue = -1;
inline constexpr int16_t kVariantFalse = 0;

class IQAMExchange2 : public IComponent {
public:
    virtual HRESULT SendBokslut(const CString& DataDir, const CString& KundNr, const CString& Namn,
                                const CString& OrgNr, const CString& CompanyType, const CString& Bokslut,
                                int16_t bSendEmail, const CString& SavePathIn, CString& SavePathOut,
                                int16_t bFtgVersion) = 0;
    virtual HRESULT ReceiveBokslut(const CString& DataDir, CString& KundNr, CString& Namn, CString& OrgNr,
                                   CString& CompanyType, CString& Bokslut, const CString& SavePathIn,
                                   CString& SavePathOut, const CString& OrgNrIn, const CString& KundNrIn,
                                   int16_t bFtgVersion) = 0;
    // The caption of the exchange server's boxes and progress dialog.
    virtual HRESULT SetHeaderText(const CString& Header) = 0;
    virtual HRESULT SendSamtrak(const CString& DataDir, const CString& KundNr, const CString& Namn,
                                const CString& OrgNr, const CString& CompanyType, const CString& Bokslut,
                                int16_t bSendEmail, const CString& SavePathIn, CString& SavePathOut,
                                int16_t bFtgVersion) = 0;
    virtual HRESULT ReceiveSamtrak(const CString& DataDir, CString& KundNr, CString& Namn, CString& OrgNr,
                                   CString& CompanyType, CString& Bokslut, const CString& SavePathIn,
                                   CString& SavePathOut, const CString& OrgNrIn, const CString& KundNrIn,
                                   int16_t bFtgVersion) = 0;
    // DataDir: the full path of an audit-basis transfer file.
    virtual HRESULT GetRevisionInfo(const CString& DataDir, CString& OrgNr, CString& KundNr, CString& Namn,
                                    CString& RakAr) = 0;
    virtual HRESULT ReceiveRevision(const CString& DataDir, const CString& DataDirSave) = 0;
    virtual HRESULT SendRevisionUtanQAM(const CString& KundNr, const CString& Namn, const CString& OrgNr,
                                        const CString& RakAr, const CString& Path, int16_t bSendEmail,
                                        const CString& SavePathIn, CString& SavePathOut, int16_t bFtgVersion,
                                        int16_t bEmbedded) = 0;
};
