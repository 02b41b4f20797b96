// Loading the exchange server's library and looking up its functions. The
// program's component registry and the command-line driver both load it
// this way: from a path (the folder of the running program, by default),
// every function of the C API found or none.
#pragma once

#include <dlfcn.h>

#include <string>

#include "exchangeserver/QAMExchange2.h"

// The library's file name; it lies beside the program that loads it.
inline constexpr const char* kQAMExchange2LibraryName = "libqamexchange2.so";

struct CQAMExchange2Api {
    void* library = nullptr;
    decltype(&QAMExchange2_Create) Create = nullptr;
    decltype(&QAMExchange2_Release) Release = nullptr;
    decltype(&QAMExchange2_CanUnloadNow) CanUnloadNow = nullptr;
    decltype(&QAMExchange2_FreeString) FreeString = nullptr;
    decltype(&QAMExchange2_SendBokslut) SendBokslut = nullptr;
    decltype(&QAMExchange2_ReceiveBokslut) ReceiveBokslut = nullptr;
    decltype(&QAMExchange2_SetHeaderText) SetHeaderText = nullptr;
    decltype(&QAMExchange2_SendSamtrak) SendSamtrak = nullptr;
    decltype(&QAMExchange2_ReceiveSamtrak) ReceiveSamtrak = nullptr;
    decltype(&QAMExchange2_GetRevisionInfo) GetRevisionInfo = nullptr;
    decltype(&QAMExchange2_ReceiveRevision) ReceiveRevision = nullptr;
    decltype(&QAMExchange2_SendRevisionUtanQAM) SendRevisionUtanQAM = nullptr;
    decltype(&QAMExchange2_SetDataComponent) SetDataComponent = nullptr;

    bool IsLoaded() const { return library != nullptr; }
};

namespace qamexchange2_detail {

template <class Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace qamexchange2_detail

// Loads the library at the path (UTF-8) and finds every function. False,
// with the loader's reason in error and nothing loaded, when the library
// cannot be loaded or lacks a function. The library stays loaded for the
// rest of the process (its dialogs and its temporary folders live as long
// as their host).
inline bool LoadQAMExchange2(const std::string& path, CQAMExchange2Api& api, std::string& error) {
    api = CQAMExchange2Api();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        const char* reason = dlerror();
        error = reason ? reason : path;
        return false;
    }
    using qamexchange2_detail::Find;
    CQAMExchange2Api found;
    found.library = library;
    const bool complete =
        Find(library, "QAMExchange2_Create", found.Create) && Find(library, "QAMExchange2_Release", found.Release) &&
        Find(library, "QAMExchange2_CanUnloadNow", found.CanUnloadNow) &&
        Find(library, "QAMExchange2_FreeString", found.FreeString) &&
        Find(library, "QAMExchange2_SendBokslut", found.SendBokslut) &&
        Find(library, "QAMExchange2_ReceiveBokslut", found.ReceiveBokslut) &&
        Find(library, "QAMExchange2_SetHeaderText", found.SetHeaderText) &&
        Find(library, "QAMExchange2_SendSamtrak", found.SendSamtrak) &&
        Find(library, "QAMExchange2_ReceiveSamtrak", found.ReceiveSamtrak) &&
        Find(library, "QAMExchange2_GetRevisionInfo", found.GetRevisionInfo) &&
        Find(library, "QAMExchange2_ReceiveRevision", found.ReceiveRevision) &&
        Find(library, "QAMExchange2_SendRevisionUtanQAM", found.SendRevisionUtanQAM) &&
        Find(library, "QAMExchange2_SetDataComponent", found.SetDataComponent);
    if (!complete) {
        error = path + ": the exchange server's functions are missing";
        dlclose(library);
        return false;
    }
    api = found;
    return true;
}

// The path of the library beside the program file (UTF-8).
inline std::string QAMExchange2PathBeside(const std::string& programPath) {
    const std::string::size_type slash = programPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : programPath.substr(0, slash + 1);
    return folder + kQAMExchange2LibraryName;
}
