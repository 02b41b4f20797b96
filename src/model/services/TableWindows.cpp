/*
 * Passes requests about two windows on to hooks held in ShellServices(), once a group is found
 * open. Without one, or with a hook unset, the setters answer 0 and the rest do nothing more.
 */
#include "model/services/TableWindows.h"

#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"

namespace {

// The open group; none while no group is open, whose modified flag is then
// cleared.
CSamtrakData* OpenGroupOrClear() {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return nullptr;
    if (!group->m_bOpen) {
        if (group->IsModified()) group->SetModified(0);
        return nullptr;
    }
    return group;
}

}  // namespace

int SetCompanyTableOption(int option) {
    if (!OpenGroupOrClear()) return 0;
    const auto& hook = ShellServices().setCompanyTableOption;
    return hook ? hook(option) : 0;
}

int SetGroupTableOption(int option) {
    if (!OpenGroupOrClear()) return 0;
    const auto& hook = ShellServices().setGroupTableOption;
    return hook ? hook(option) : 0;
}

void RefreshCompanyTableWindow(const CBolag* company) {
    if (!OpenGroupOrClear()) return;
    if (const auto& hook = ShellServices().refreshCompanyTableWindow) hook(company);
}

void RefreshGroupTableWindow() {
    if (!OpenGroupOrClear()) return;
    if (const auto& hook = ShellServices().refreshGroupTableWindow) hook();
}

void RebuildTableWindowsAfterRecalc() {
    if (!OpenGroupOrClear()) return;
    const ShellServicesState& services = ShellServices();
    if (services.rebuildCompanyTableRows) services.rebuildCompanyTableRows();
    if (services.rebuildGroupTableRows) services.rebuildGroupTableRows();
}

// The setters answer the options in force before, which are kept for Release(). A setter that
// finds no open group or no hook leaves 0 here, and 0 is then what Release() passes back.
CTableWindowHold::CTableWindowHold() : m_company(SetCompanyTableOption(1)), m_group(SetGroupTableOption(1)) {}

CTableWindowHold::~CTableWindowHold() { Release(); }

void CTableWindowHold::Release() {
    // The flag falls before the setters run, so the destructor after an explicit Release() does
    // not overwrite options set in between.
    if (!m_held) return;
    m_held = false;
    SetCompanyTableOption(m_company);
    SetGroupTableOption(m_group);
}
