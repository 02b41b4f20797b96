// The C API of the exchange server: handles, UTF-8 texts in and out, the
// results. Nothing leaves a call as an exception.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "exchangeserver/QAMExchange2.h"
#include "exchangeserver/QAMExchangeApp.h"
#include "exchangeserver/QAMExchangeObj.h"
#include "platform/CodePage.h"

// Bridges C callers to a CQAMExchangeObj, one of which lives inside each handle. A handle begins
// with Create and ends with Release, and g_liveObjects counts those in between for CanUnloadNow. A
// method call checks its out pointers, goes through Guarded, turns its UTF-8 arguments into
// Windows-1252 with In and runs one method of the object. Result texts gather in local CStrings
// and reach the caller through COutTexts only after S_OK; the caller then gives them back to
// FreeString. The data component stands apart: it is set without a handle, for the whole library.
struct QAMExchange2Object {
    CQAMExchangeObj object;
};

namespace {

// Raised after a successful Create and lowered after the delete in Release; atomic, so that calls
// on different threads do not lose a count.
std::atomic<int> g_liveObjects{0};

// A null text counts as an empty one, so C callers may leave out an input; the object's methods
// cannot tell the two apart.
CString In(const char* text) { return text ? codepage::Utf8ToCp1252(text) : CString(); }

// The out texts of one call: made only when the call succeeded, all or none.
class COutTexts {
public:
    // Only remembers the caller's slot and a copy of the value; nothing is written until Hand. The
    // target must have been checked for null before, since Hand writes through it unchecked.
    void Add(char** target, const CString& value) { m_entries.push_back(Entry{target, value}); }
    // Works in two passes: first every text is allocated and converted, then the caller's pointers
    // are set. A failed malloc in the first pass therefore leaves the caller's pointers as they
    // were.
    QAMExchange2Result Hand() {
        std::vector<char*> made;
        for (const Entry& entry : m_entries) {
            const std::string utf8 = codepage::Cp1252ToUtf8(entry.value.view());
            // The size is taken after the conversion, because a text can grow: "Å" is one byte in
            // Windows-1252 and two in UTF-8, so it needs three with the terminator. An empty value
            // still gets one byte and comes out as "", not as null. It must be malloc, since
            // FreeString calls free.
            char* text = static_cast<char*>(std::malloc(utf8.size() + 1));
            if (!text) {
                for (char* m : made) std::free(m);
                return QAMEXCHANGE2_E_OUTOFMEMORY;
            }
            std::memcpy(text, utf8.c_str(), utf8.size() + 1);
            made.push_back(text);
        }
        // made has one text per entry in the same order, so index i pairs each text with its
        // target. From here on the caller owns the texts.
        for (size_t i = 0; i < m_entries.size(); ++i) *m_entries[i].target = made[i];
        return QAMEXCHANGE2_S_OK;
    }

private:
    struct Entry {
        char** target;
        CString value;
    };
    std::vector<Entry> m_entries;
};

// Runs a method of the object: the module's state ready, every failure
// caught.
template <class Call>
QAMExchange2Result Guarded(QAMExchange2Handle handle, Call call) {
    // Null is the one bad handle that can be recognised here; any other value must come from
    // Create and not have been released yet.
    if (!handle) return QAMEXCHANGE2_E_POINTER;
    try {
        // Repeated on each call because the host may start its QApplication after the handle was
        // made. It runs before the method, which may want to show a box.
        CQAMExchangeApp::Instance().EnsureMessageOutput();
        return call(handle->object);
    } catch (const std::bad_alloc&) {
        // bad_alloc has its own handler ahead of the general one, so that lack of memory stays
        // distinguishable from other failures, which become E_ABORT.
        return QAMEXCHANGE2_E_OUTOFMEMORY;
    } catch (...) {
        return QAMEXCHANGE2_E_ABORT;
    }
}

// Lets a call refuse a null out pointer before the object does any work; otherwise a transfer
// could be carried out and its results then have nowhere to go.
bool AllSet(std::initializer_list<char**> pointers) {
    for (char** p : pointers)
        if (!p) return false;
    return true;
}

// Shared body of SendBokslut and SendSamtrak; yearEnd picks the method, and the arguments are the
// same for both.
QAMExchange2Result Send(bool yearEnd, QAMExchange2Handle handle, const char* DataDir, const char* KundNr,
                        const char* Namn, const char* OrgNr, const char* CompanyType, const char* Bokslut,
                        QAMExchange2Bool bSendEmail, const char* SavePathIn, char** SavePathOut,
                        QAMExchange2Bool bFtgVersion) {
    if (!SavePathOut) return QAMEXCHANGE2_E_POINTER;
    return Guarded(handle, [&](CQAMExchangeObj& object) {
        // A local result, so that *SavePathOut stays untouched when the method fails or throws.
        CString savePathOut;
        const HRESULT hr = yearEnd ? object.SendBokslut(In(DataDir), In(KundNr), In(Namn), In(OrgNr), In(CompanyType),
                                                        In(Bokslut), bSendEmail, In(SavePathIn), savePathOut,
                                                        bFtgVersion)
                                   : object.SendSamtrak(In(DataDir), In(KundNr), In(Namn), In(OrgNr), In(CompanyType),
                                                        In(Bokslut), bSendEmail, In(SavePathIn), savePathOut,
                                                        bFtgVersion);
        // Any result but S_OK goes back as it is, without out texts. The lambda names no return
        // type, so HRESULT and QAMExchange2Result have to remain the same type for both returns to
        // compile.
        if (hr != S_OK) return hr;
        COutTexts out;
        out.Add(SavePathOut, savePathOut);
        return out.Hand();
    });
}

// Shared body of ReceiveBokslut and ReceiveSamtrak. KundNr and OrgNr are results here, while
// KundNrIn and OrgNrIn are what the caller asks for.
QAMExchange2Result Receive(bool yearEnd, QAMExchange2Handle handle, const char* DataDir, char** KundNr, char** Namn,
                           char** OrgNr, char** CompanyType, char** Bokslut, const char* SavePathIn,
                           char** SavePathOut, const char* OrgNrIn, const char* KundNrIn,
                           QAMExchange2Bool bFtgVersion) {
    if (!AllSet({KundNr, Namn, OrgNr, CompanyType, Bokslut, SavePathOut})) return QAMEXCHANGE2_E_POINTER;
    return Guarded(handle, [&](CQAMExchangeObj& object) {
        CString kundNr, namn, orgNr, companyType, bokslut, savePathOut;
        const HRESULT hr =
            yearEnd ? object.ReceiveBokslut(In(DataDir), kundNr, namn, orgNr, companyType, bokslut, In(SavePathIn),
                                            savePathOut, In(OrgNrIn), In(KundNrIn), bFtgVersion)
                    : object.ReceiveSamtrak(In(DataDir), kundNr, namn, orgNr, companyType, bokslut, In(SavePathIn),
                                            savePathOut, In(OrgNrIn), In(KundNrIn), bFtgVersion);
        if (hr != S_OK) return hr;
        COutTexts out;
        // Each target must be paired with its own local: they all have the same types, so a mix-up
        // would compile unnoticed.
        out.Add(KundNr, kundNr);
        out.Add(Namn, namn);
        out.Add(OrgNr, orgNr);
        out.Add(CompanyType, companyType);
        out.Add(Bokslut, bokslut);
        out.Add(SavePathOut, savePathOut);
        return out.Hand();
    });
}

}  // namespace

extern "C" {

QAMExchange2Result QAMExchange2_Create(QAMExchange2Handle* handle) {
    if (!handle) return QAMEXCHANGE2_E_POINTER;
    try {
        // Called for its effect: the first call builds the application support, so the settings
        // and screen metrics are ready before an object exists. An exception from it is also
        // reported as E_OUTOFMEMORY, with the handle set to null.
        CQAMExchangeApp::Instance();
        *handle = new QAMExchange2Object;
    } catch (...) {
        *handle = nullptr;
        return QAMEXCHANGE2_E_OUTOFMEMORY;
    }
    // Counted only after success; a failed Create leaves no handle to release, so counting it
    // would keep CanUnloadNow at S_FALSE for good.
    ++g_liveObjects;
    return QAMEXCHANGE2_S_OK;
}

QAMExchange2Result QAMExchange2_Release(QAMExchange2Handle handle) {
    if (!handle) return QAMEXCHANGE2_E_POINTER;
    // The handle is dead after this and must not be passed to any call again. A null handle was
    // turned away above, so the count is not lowered for it.
    delete handle;
    --g_liveObjects;
    return QAMEXCHANGE2_S_OK;
}

QAMExchange2Result QAMExchange2_CanUnloadNow(void) {
    // S_FALSE is a success code, not an error: callers have to compare with S_OK to learn that no
    // handle is left.
    return g_liveObjects.load() == 0 ? QAMEXCHANGE2_S_OK : QAMEXCHANGE2_S_FALSE;
}

// For the texts that COutTexts made; null is harmless, as free ignores it.
void QAMExchange2_FreeString(char* text) { std::free(text); }

QAMExchange2Result QAMExchange2_SendBokslut(QAMExchange2Handle handle, const char* DataDir, const char* KundNr,
                                            const char* Namn, const char* OrgNr, const char* CompanyType,
                                            const char* Bokslut, QAMExchange2Bool bSendEmail,
                                            const char* SavePathIn, char** SavePathOut,
                                            QAMExchange2Bool bFtgVersion) {
    return Send(true, handle, DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, bSendEmail, SavePathIn,
                SavePathOut, bFtgVersion);
}

QAMExchange2Result QAMExchange2_ReceiveBokslut(QAMExchange2Handle handle, const char* DataDir, char** KundNr,
                                               char** Namn, char** OrgNr, char** CompanyType, char** Bokslut,
                                               const char* SavePathIn, char** SavePathOut, const char* OrgNrIn,
                                               const char* KundNrIn, QAMExchange2Bool bFtgVersion) {
    return Receive(true, handle, DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, SavePathIn, SavePathOut,
                   OrgNrIn, KundNrIn, bFtgVersion);
}

QAMExchange2Result QAMExchange2_SetHeaderText(QAMExchange2Handle handle, const char* Header) {
    return Guarded(handle, [&](CQAMExchangeObj& object) { return object.SetHeaderText(In(Header)); });
}

QAMExchange2Result QAMExchange2_SendSamtrak(QAMExchange2Handle handle, const char* DataDir, const char* KundNr,
                                            const char* Namn, const char* OrgNr, const char* CompanyType,
                                            const char* Bokslut, QAMExchange2Bool bSendEmail,
                                            const char* SavePathIn, char** SavePathOut,
                                            QAMExchange2Bool bFtgVersion) {
    return Send(false, handle, DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, bSendEmail, SavePathIn,
                SavePathOut, bFtgVersion);
}

QAMExchange2Result QAMExchange2_ReceiveSamtrak(QAMExchange2Handle handle, const char* DataDir, char** KundNr,
                                               char** Namn, char** OrgNr, char** CompanyType, char** Bokslut,
                                               const char* SavePathIn, char** SavePathOut, const char* OrgNrIn,
                                               const char* KundNrIn, QAMExchange2Bool bFtgVersion) {
    return Receive(false, handle, DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, SavePathIn, SavePathOut,
                   OrgNrIn, KundNrIn, bFtgVersion);
}

QAMExchange2Result QAMExchange2_GetRevisionInfo(QAMExchange2Handle handle, const char* DataDir, char** OrgNr,
                                                char** KundNr, char** Namn, char** RakAr) {
    // The out texts come in another order than in the Receive calls: OrgNr before KundNr.
    if (!AllSet({OrgNr, KundNr, Namn, RakAr})) return QAMEXCHANGE2_E_POINTER;
    return Guarded(handle, [&](CQAMExchangeObj& object) {
        CString orgNr, kundNr, namn, rakAr;
        const HRESULT hr = object.GetRevisionInfo(In(DataDir), orgNr, kundNr, namn, rakAr);
        if (hr != S_OK) return hr;
        COutTexts out;
        out.Add(OrgNr, orgNr);
        out.Add(KundNr, kundNr);
        out.Add(Namn, namn);
        out.Add(RakAr, rakAr);
        return out.Hand();
    });
}

QAMExchange2Result QAMExchange2_ReceiveRevision(QAMExchange2Handle handle, const char* DataDir,
                                                const char* DataDirSave) {
    // There are no out texts, so the method's result is the whole answer.
    return Guarded(handle,
                   [&](CQAMExchangeObj& object) { return object.ReceiveRevision(In(DataDir), In(DataDirSave)); });
}

QAMExchange2Result QAMExchange2_SendRevisionUtanQAM(QAMExchange2Handle handle, const char* KundNr, const char* Namn,
                                                    const char* OrgNr, const char* RakAr, const char* Path,
                                                    QAMExchange2Bool bSendEmail, const char* SavePathIn,
                                                    char** SavePathOut, QAMExchange2Bool bFtgVersion,
                                                    QAMExchange2Bool bEmbedded) {
    if (!SavePathOut) return QAMEXCHANGE2_E_POINTER;
    return Guarded(handle, [&](CQAMExchangeObj& object) {
        CString savePathOut;
        const HRESULT hr = object.SendRevisionUtanQAM(In(KundNr), In(Namn), In(OrgNr), In(RakAr), In(Path),
                                                      bSendEmail, In(SavePathIn), savePathOut, bFtgVersion,
                                                      bEmbedded);
        if (hr != S_OK) return hr;
        COutTexts out;
        out.Add(SavePathOut, savePathOut);
        return out.Hand();
    });
}

QAMExchange2Result QAMExchange2_SetDataComponent(const QAMExchange2DataComponent* component) {
    // The setting belongs to no handle and holds for later receipts through any of them; null
    // takes the component away again.
    SetDataComponent(component);
    return QAMEXCHANGE2_S_OK;
}

}  // extern "C"
