#include "foundation/env/AppSupport.h"

#include <atomic>

#include "foundation/files/Path.h"
#include "foundation/format/ResString.h"
#include "platform/FileSystem.h"

namespace {

constexpr unsigned kIdAppTitle = 57344;

std::atomic<CAppSupport*> g_appSupport{nullptr};

}  // namespace

CAppSupport::CAppSupport() { g_appSupport = this; }

CAppSupport::~CAppSupport() {
    CAppSupport* self = this;
    g_appSupport.compare_exchange_strong(self, nullptr);
}

CString CAppSupport::GetLogBaseName() const { return GetDefaultLogBaseName(); }

CAppSupport* GetAppSupport() { return g_appSupport; }

CString GetAppTitle() {
    CString title = LoadResString(kIdAppTitle);
    if (!title.IsEmpty()) return title;
    return GetFileTitleOfPath(filesys::GetRunningProgramPath());
}

CString MakeLogBaseName(const CString& title) {
    CString name(title);
    name.Replace('/', '_');
    return name;
}

CString GetDefaultLogBaseName() { return MakeLogBaseName(GetAppTitle()); }
