/*
 * Registers a component that forwards the exchange server's calls to a separately loaded library
 * with a C interface. InstallExchangeServer fixes the library's path and registers two callbacks,
 * which go through LoadFrom, so the library is loaded when one of them first runs. The creating
 * callback asks the library for a handle and wraps it in a CQAMExchange2Object, which releases it
 * when destroyed. On the way in, cp1252 texts become UTF-8; on the way out, COutText holds the
 * library's strings, converts them back and frees them. Out parameters are changed only when the
 * library answers S_OK.
 */
#include "exchangeserver/client/QAMExchange2Client.h"

#include <memory>
#include <mutex>
#include <string>

#include "exchangeserver/QAMExchange2Loader.h"
#include "foundation/env/TraceLog.h"
#include "platform/CodePage.h"
#include "platform/ComponentRegistry.h"
#include "platform/FileSystem.h"
#include "platform/QAMExchange2Interface.h"

namespace {

// The library as loaded for one path: once per process and path.
struct LoadedLibrary {
    std::mutex mutex;
    // Only the latest path is kept: asking for A, then B, then A again runs the loader three
    // times.
    std::string path;
    // Tells "not attempted yet" from "attempted and failed". Without it a first request with an
    // empty path would equal the initial path and be answered null with no attempt made.
    bool tried = false;
    CQAMExchange2Api api;
};

LoadedLibrary& Library() {
    static LoadedLibrary library;
    return library;
}

// The API of the library at the path (UTF-8), null when it does not load.
const CQAMExchange2Api* LoadFrom(const std::string& path) {
    // The lock is held through the load, so of two threads asking at once for the same new path
    // one loads and the other waits and gets the same result.
    LoadedLibrary& library = Library();
    const std::lock_guard<std::mutex> lock(library.mutex);
    if (!library.tried || library.path != path) {
        // Set before the load, so a failure is remembered too: later requests for the same path
        // answer null at once and the trace log gets one line, not one per request.
        library.tried = true;
        library.path = path;
        std::string error;
        if (!LoadQAMExchange2(path, library.api, error)) {
            // Drops whatever a failed load may have left in the table, so that the IsLoaded test
            // below judges an empty one.
            library.api = CQAMExchange2Api();
            WriteTraceLog((CString("The exchange server cannot be loaded: ") + codepage::Utf8ToCp1252(error)).c_str());
        }
    }
    return library.api.IsLoaded() ? &library.api : nullptr;
}

// The result is a temporary. At the call sites its c_str() stays valid until the end of the full
// expression, thus through the library call; a pointer kept beyond that statement would dangle.
std::string Utf8(const CString& text) { return codepage::Cp1252ToUtf8(text.view()); }

// An out text of the library: cp1252, freed.
class COutText {
public:
    explicit COutText(const CQAMExchange2Api& api) : m_api(api) {}
    // Runs on every way out, failed calls included; FreeString gets null when the library wrote
    // nothing.
    ~COutText() { m_api.FreeString(m_text); }
    COutText(const COutText&) = delete;
    COutText& operator=(const COutText&) = delete;
    // Lets a call pass &text where the library expects a char**. Use an instance for one call
    // only: a second write would overwrite the pointer and the first string would never be freed.
    char** operator&() { return &m_text; }
    // A string the library left null reads as empty.
    CString Get() const { return m_text ? codepage::Utf8ToCp1252(m_text) : CString(); }

private:
    const CQAMExchange2Api& m_api;
    char* m_text = nullptr;
};

// Owns one library handle, from the factory's Create to the destructor's Release. It refers to the
// shared function table and does not copy it.
class CQAMExchange2Object : public IQAMExchange2 {
public:
    CQAMExchange2Object(const CQAMExchange2Api& api, QAMExchange2Handle handle) : m_api(api), m_handle(handle) {}
    ~CQAMExchange2Object() override { m_api.Release(m_handle); }

    HRESULT SendBokslut(const CString& DataDir, const CString& KundNr, const CString& Namn, const CString& OrgNr,
                        const CString& CompanyType, const CString& Bokslut, int16_t bSendEmail,
                        const CString& SavePathIn, CString& SavePathOut, int16_t bFtgVersion) override {
        return Send(m_api.SendBokslut, DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, bSendEmail, SavePathIn,
                    SavePathOut, bFtgVersion);
    }
    HRESULT ReceiveBokslut(const CString& DataDir, CString& KundNr, CString& Namn, CString& OrgNr,
                           CString& CompanyType, CString& Bokslut, const CString& SavePathIn, CString& SavePathOut,
                           const CString& OrgNrIn, const CString& KundNrIn, int16_t bFtgVersion) override {
        return Receive(m_api.ReceiveBokslut, DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, SavePathIn,
                       SavePathOut, OrgNrIn, KundNrIn, bFtgVersion);
    }
    HRESULT SetHeaderText(const CString& Header) override {
        return m_api.SetHeaderText(m_handle, Utf8(Header).c_str());
    }
    HRESULT SendSamtrak(const CString& DataDir, const CString& KundNr, const CString& Namn, const CString& OrgNr,
                        const CString& CompanyType, const CString& Bokslut, int16_t bSendEmail,
                        const CString& SavePathIn, CString& SavePathOut, int16_t bFtgVersion) override {
        return Send(m_api.SendSamtrak, DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, bSendEmail, SavePathIn,
                    SavePathOut, bFtgVersion);
    }
    HRESULT ReceiveSamtrak(const CString& DataDir, CString& KundNr, CString& Namn, CString& OrgNr,
                           CString& CompanyType, CString& Bokslut, const CString& SavePathIn, CString& SavePathOut,
                           const CString& OrgNrIn, const CString& KundNrIn, int16_t bFtgVersion) override {
        return Receive(m_api.ReceiveSamtrak, DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, SavePathIn,
                       SavePathOut, OrgNrIn, KundNrIn, bFtgVersion);
    }
    HRESULT GetRevisionInfo(const CString& DataDir, CString& OrgNr, CString& KundNr, CString& Namn,
                            CString& RakAr) override {
        // The library's order here is OrgNr, KundNr, Namn, RakAr, unlike Receive, which starts
        // with KundNr, Namn, OrgNr. All have the same type, so a swap would compile unnoticed.
        COutText orgNr(m_api), kundNr(m_api), namn(m_api), rakAr(m_api);
        const HRESULT hr = m_api.GetRevisionInfo(m_handle, Utf8(DataDir).c_str(), &orgNr, &kundNr, &namn, &rakAr);
        if (hr != S_OK) return hr;
        OrgNr = orgNr.Get();
        KundNr = kundNr.Get();
        Namn = namn.Get();
        RakAr = rakAr.Get();
        return hr;
    }
    HRESULT ReceiveRevision(const CString& DataDir, const CString& DataDirSave) override {
        return m_api.ReceiveRevision(m_handle, Utf8(DataDir).c_str(), Utf8(DataDirSave).c_str());
    }
    HRESULT SendRevisionUtanQAM(const CString& KundNr, const CString& Namn, const CString& OrgNr,
                                const CString& RakAr, const CString& Path, int16_t bSendEmail,
                                const CString& SavePathIn, CString& SavePathOut, int16_t bFtgVersion,
                                int16_t bEmbedded) override {
        // Does not go through Send because the parameters differ: RakAr and Path instead of
        // DataDir, CompanyType and Bokslut, and one more flag at the end.
        COutText savePathOut(m_api);
        const HRESULT hr = m_api.SendRevisionUtanQAM(m_handle, Utf8(KundNr).c_str(), Utf8(Namn).c_str(),
                                                     Utf8(OrgNr).c_str(), Utf8(RakAr).c_str(), Utf8(Path).c_str(),
                                                     bSendEmail, Utf8(SavePathIn).c_str(), &savePathOut, bFtgVersion,
                                                     bEmbedded);
        if (hr == S_OK) SavePathOut = savePathOut.Get();
        return hr;
    }

private:
    // Shared by the closing and group closing sends, whose library functions take the same
    // arguments. The function is a template parameter, so its pointer type need not be spelled
    // out.
    template <class Function>
    HRESULT Send(Function function, const CString& DataDir, const CString& KundNr, const CString& Namn,
                 const CString& OrgNr, const CString& CompanyType, const CString& Bokslut, int16_t bSendEmail,
                 const CString& SavePathIn, CString& SavePathOut, int16_t bFtgVersion) {
        COutText savePathOut(m_api);
        const HRESULT hr = function(m_handle, Utf8(DataDir).c_str(), Utf8(KundNr).c_str(), Utf8(Namn).c_str(),
                                    Utf8(OrgNr).c_str(), Utf8(CompanyType).c_str(), Utf8(Bokslut).c_str(),
                                    bSendEmail, Utf8(SavePathIn).c_str(), &savePathOut, bFtgVersion);
        if (hr == S_OK) SavePathOut = savePathOut.Get();
        return hr;
    }
    template <class Function>
    HRESULT Receive(Function function, const CString& DataDir, CString& KundNr, CString& Namn, CString& OrgNr,
                    CString& CompanyType, CString& Bokslut, const CString& SavePathIn, CString& SavePathOut,
                    const CString& OrgNrIn, const CString& KundNrIn, int16_t bFtgVersion) {
        COutText kundNr(m_api), namn(m_api), orgNr(m_api), companyType(m_api), bokslut(m_api), savePathOut(m_api);
        const HRESULT hr = function(m_handle, Utf8(DataDir).c_str(), &kundNr, &namn, &orgNr, &companyType,
                                    &bokslut, Utf8(SavePathIn).c_str(), &savePathOut, Utf8(OrgNrIn).c_str(),
                                    Utf8(KundNrIn).c_str(), bFtgVersion);
        // Anything but S_OK, other success codes included, leaves all six of the caller's texts as
        // they were. The inputs were converted before the call, so SavePathIn and SavePathOut may
        // be the same string.
        if (hr != S_OK) return hr;
        KundNr = kundNr.Get();
        Namn = namn.Get();
        OrgNr = orgNr.Get();
        CompanyType = companyType.Get();
        Bokslut = bokslut.Get();
        SavePathOut = savePathOut.Get();
        return hr;
    }

    const CQAMExchange2Api& m_api;
    QAMExchange2Handle m_handle;
};

}  // namespace

void InstallExchangeServer(const CString& libraryPath) {
    // An empty argument means the library beside the running program. The path is settled here,
    // once, and copied into both callbacks, which outlive this call.
    const std::string path = libraryPath.IsEmpty()
                                 ? QAMExchange2PathBeside(Utf8(filesys::GetRunningProgramPath()))
                                 : Utf8(libraryPath);
    RegisterComponent(
        kQAMExchange2ClassId, kQAMExchange2ProgId,
        [path]() -> std::unique_ptr<IComponent> {
            const CQAMExchange2Api* api = LoadFrom(path);
            if (!api) return nullptr;
            QAMExchange2Handle handle = nullptr;
            // Without a handle no object is made, so Release is never called for a failed Create.
            if (api->Create(&handle) != S_OK) return nullptr;
            return std::make_unique<CQAMExchange2Object>(*api, handle);
        },
        [path] { return LoadFrom(path) != nullptr; });
}
