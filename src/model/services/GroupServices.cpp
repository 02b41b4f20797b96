#include "model/services/GroupServices.h"

#include "model/services/DocWindows.h"
#include "model/services/GroupDialogs.h"
#include "model/services/ReportCtrl.h"

namespace {

CElimTypesFactory& ElimTypesFactory() {
    static CElimTypesFactory factory;
    return factory;
}

COLEHandlerFactory& OLEHandlerFactory() {
    static COLEHandlerFactory factory;
    return factory;
}

CMallLoader* g_mallLoader = nullptr;
CArMatrix* g_arMatrix = nullptr;
CDocWindowHost* g_docWindowHost = nullptr;
CGroupDialogs* g_groupDialogs = nullptr;

template <class T>
T* Exchange(T*& slot, T* value) {
    T* previous = slot;
    slot = value;
    return previous;
}

}  // namespace

CElimTypesFactory SetElimTypesFactory(CElimTypesFactory factory) {
    CElimTypesFactory previous = std::move(ElimTypesFactory());
    ElimTypesFactory() = std::move(factory);
    return previous;
}

COLEHandlerFactory SetOLEHandlerFactory(COLEHandlerFactory factory) {
    COLEHandlerFactory previous = std::move(OLEHandlerFactory());
    OLEHandlerFactory() = std::move(factory);
    return previous;
}

std::unique_ptr<CElimTypes> CreateElimTypes() {
    if (const CElimTypesFactory& factory = ElimTypesFactory()) {
        if (auto types = factory()) return types;
    }
    return std::make_unique<CElimTypes>();
}

std::unique_ptr<COLEHandler> CreateOLEHandler(int kind) {
    if (const COLEHandlerFactory& factory = OLEHandlerFactory()) {
        if (auto handler = factory(kind)) return handler;
    }
    return std::make_unique<COLEHandler>(kind);
}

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

CGroupDialogs* SetGroupDialogs(CGroupDialogs* dialogs) { return Exchange(g_groupDialogs, dialogs); }
CGroupDialogs* GetGroupDialogs() { return g_groupDialogs; }

namespace {

CReportCtrlFactory& ReportCtrlFactory() {
    static CReportCtrlFactory factory;
    return factory;
}

}  // namespace

CReportCtrlFactory SetReportCtrlFactory(CReportCtrlFactory factory) {
    CReportCtrlFactory previous = std::move(ReportCtrlFactory());
    ReportCtrlFactory() = std::move(factory);
    return previous;
}

std::unique_ptr<CReportCtrl> CreateReportCtrl() {
    if (const CReportCtrlFactory& factory = ReportCtrlFactory()) {
        if (auto ctrl = factory()) return ctrl;
    }
    return std::make_unique<CReportCtrl>();
}
