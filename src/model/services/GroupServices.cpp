/*
 * Keeps one process-wide slot for each installable service, two factories and five plain pointers,
 * together with the code that works on COLEHandler's item list. The setters of these slots all
 * swap through Exchange and hand back what was there, so a caller can put it back later. The
 * Create functions go through MakeOrDefault, and GetMallLoader and GetArMatrix fall back on a
 * static default object. The getters for the window host and the two dialogs return the bare
 * pointer, so their callers must test for null.
 */
#include "model/services/GroupServices.h"

#include "model/data/BaseBokfData.h"
#include "model/data/GroupFiles.h"
#include "model/services/DocWindows.h"
#include "model/services/GroupDialogs.h"
#include "model/services/ReportCtrl.h"

namespace {

COLEHandlerFactory& OLEHandlerFactory() {
    static COLEHandlerFactory factory;
    return factory;
}

CReportCtrlFactory& ReportCtrlFactory() {
    static CReportCtrlFactory factory;
    return factory;
}

// Borrowed pointers: nothing here deletes them, so an installed object must outlive its stay in
// the slot.
CMallLoader* g_mallLoader = nullptr;
CArMatrix* g_arMatrix = nullptr;
CDocWindowHost* g_docWindowHost = nullptr;
CStorlekDialogUi* g_storlekDialog = nullptr;
CLockDialogUi* g_lockDialog = nullptr;

template <class T>
T Exchange(T& slot, T value) {
    T previous = std::move(slot);
    slot = std::move(value);
    return previous;
}

// What the factory makes, or the default object when there is no factory
// or it makes nothing.
template <class Base, class Factory, class... Args>
std::unique_ptr<Base> MakeOrDefault(const Factory& factory, Args... args) {
    // An empty std::function throws when called, hence the test first. The arguments may be used
    // twice, here and for the default object, so they are not moved.
    if (factory) {
        if (auto made = factory(args...)) return made;
    }
    return std::make_unique<Base>(args...);
}

}  // namespace

bool COLEHandler::Save() {
    // A store that is not in use opens no folder.
    if (!IsAvailable()) return Save(filesys::HeldFolder());
    // The held folder is a local, so it lives until the write has returned; a refused open skips
    // the write.
    filesys::HeldFolder bin;
    return OpenGroupBinForWrite(bin) && Save(bin);
}

COLEExCntrItem* COLEHandler::FindItem(int id) const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (COLEExCntrItem* item = GetItemAt(i); item && item->m_nID == id) return item;
    return nullptr;
}

CStatus* COLEHandler::GetItemStatus(int id) const {
    // The result points into the item itself and is of no use once the item is gone.
    COLEExCntrItem* item = FindItem(id);
    return item ? &item->m_Status : nullptr;
}

int COLEHandler::NextItemId() const {
    int highest = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        if (const COLEExCntrItem* item = GetItemAt(i); item && item->m_nID > highest) highest = item->m_nID;
    // Ids 100 and 104 give 105, ids 3 and 7 give 100. When the highest id is deleted, its number
    // is given out again.
    return highest >= 100 ? highest + 1 : 100;
}

COLEHandlerFactory SetOLEHandlerFactory(COLEHandlerFactory factory) {
    return Exchange(OLEHandlerFactory(), std::move(factory));
}

CReportCtrlFactory SetReportCtrlFactory(CReportCtrlFactory factory) {
    return Exchange(ReportCtrlFactory(), std::move(factory));
}

std::unique_ptr<COLEHandler> CreateOLEHandler(int kind) { return MakeOrDefault<COLEHandler>(OLEHandlerFactory(), kind); }

std::unique_ptr<CReportCtrl> CreateReportCtrl() { return MakeOrDefault<CReportCtrl>(ReportCtrlFactory()); }

bool HasReportCtrlFactory() { return static_cast<bool>(ReportCtrlFactory()); }

CMallLoader* SetMallLoader(CMallLoader* loader) { return Exchange(g_mallLoader, loader); }

CMallLoader& GetMallLoader() {
    static CMallLoader none;
    return g_mallLoader ? *g_mallLoader : none;
}

CArMatrix* SetArMatrix(CArMatrix* matrix) { return Exchange(g_arMatrix, matrix); }

CArMatrix& GetArMatrix() {
    static CArMatrix none;
    return g_arMatrix ? *g_arMatrix : none;
}

CDocWindowHost* SetDocWindowHost(CDocWindowHost* host) { return Exchange(g_docWindowHost, host); }
CDocWindowHost* GetDocWindowHost() { return g_docWindowHost; }

CStorlekDialogUi* SetStorlekDialogUi(CStorlekDialogUi* dialog) { return Exchange(g_storlekDialog, dialog); }
CStorlekDialogUi* GetStorlekDialogUi() { return g_storlekDialog; }
CLockDialogUi* SetLockDialogUi(CLockDialogUi* dialog) { return Exchange(g_lockDialog, dialog); }
CLockDialogUi* GetLockDialogUi() { return g_lockDialog; }

CStorlekDialogUi::Choice InitialStorlekChoice(int sizeSet, int large, int closingKind) {
    CStorlekDialogUi::Choice choice;
    if (sizeSet == 0) {
        choice.stor = true;
        choice.arsredovisning = true;
        return choice;
    }
    choice.stor = large != 0;
    choice.arsredovisning = closingKind == CBaseBokfData::kArsredovisning;
    return choice;
}

GroupDialogServicesState& GroupDialogServices() {
    static GroupDialogServicesState state;
    return state;
}

// Assigns over the one static state, so references already taken from GroupDialogServices stay
// valid.
void ResetGroupDialogServices() { GroupDialogServices() = GroupDialogServicesState{}; }
