/*
 * Connects the setup's templates, dialogs and report settings to the service points of the model
 * and the shell. InstallSetup hands over three adapter objects by address, two factories and the
 * dialog, report and export hooks; RemoveSetup empties those slots again. The adapters keep no
 * state: they pass each call to the free functions of the template code or look it up in the open
 * group's trees, so the answers follow whichever group is open at the time of the call.
 */
#include "setup/SetupServices.h"

#include <QGuiApplication>

#include <memory>

#include "annualreport/controller/ArReportCtrl.h"
#include "foundation/env/AppSupport.h"
#include "model/columns/TablaRadEdit.h"
#include "model/data/SamtrakData.h"
#include "model/services/ArFormatSettings.h"
#include "model/services/BalanceServices.h"
#include "model/services/GroupDialogs.h"
#include "model/services/GroupServices.h"
#include "model/services/RowTemplates.h"
#include "setup/AntalAktier.h"
#include "setup/BrRrMall.h"
#include "setup/MallLoading.h"
#include "setup/editor/BrRrMallSamtrakDlg.h"
#include "setup/export/MallUnderlagXml.h"
#include "setup/print/ReportStatements.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/StrukturDlg.h"
#include "setup/startguide/ValutaDlg.h"
#include "shell/app/ReportFormat.h"
#include "shell/app/SamtrakApp.h"
#include "shell/groupio/GroupIoServices.h"

namespace {

class CSetupMallLoader : public CMallLoader {
public:
    bool LoadBrRrMallar(CSamtrakData& data, const CString& path, bool fromProgramTemplates, bool group) override {
        // The leading :: is needed, as the bare name would find this member itself and recurse
        // without end.
        return ::LoadBrRrMallar(data, path, fromProgramTemplates, group);
    }
    CString GetAntalAktierText(CRowTemplateTree& parentBalanceSheet) override {
        auto* tree = dynamic_cast<CBrRrTreeNodePtrList*>(&parentBalanceSheet);
        // A tree of another type, or a conversion that answers 0, gives an empty text. The text is
        // formatted only after ConvertVersion105 has run on the tree.
        if (!tree || ConvertVersion105(*tree, CString()) == 0) return CString();
        return FormatAntalAktier();
    }
};

// Passes placing, adding and renaming on to the free functions of the same names, which fetch the
// open group themselves. The :: in each call picks the free function over the override, which
// would otherwise call itself.
class CSetupTablaRadMallar : public CTablaRadMallar {
public:
    void PlaceTablaRadInModerMall(const CTablaRadPlacering& choice, const CString& rowId,
                                  const CString& ownerRowId) override {
        ::PlaceTablaRadInModerMall(choice, rowId, ownerRowId);
    }
    void PlaceTablaRadInSamtrakMall(const CTablaRadPlacering& choice, const CString& rowId,
                                    const CString& ownerRowId) override {
        ::PlaceTablaRadInSamtrakMall(choice, rowId, ownerRowId);
    }
    void AddTablaRadToOwnerInModerMall(const CString& rowId, const CString& ownerRowId) override {
        ::AddTablaRadToOwnerInModerMall(rowId, ownerRowId);
    }
    void AddTablaRadToOwnerInSamtrakMall(const CString& rowId, const CString& ownerRowId) override {
        ::AddTablaRadToOwnerInSamtrakMall(rowId, ownerRowId);
    }
    void RenameTablaRadInModerMall(const CString& oldRowId, const CString& newRowId) override {
        ::RenameTablaRadInModerMall(oldRowId, newRowId);
    }
    void RenameTablaRadInSamtrakMall(const CString& oldRowId, const CString& newRowId) override {
        ::RenameTablaRadInSamtrakMall(oldRowId, newRowId);
    }
};

// A row's side, asked of the open group's four templates.
class CSetupMallTradSida : public CMallTradSida {
public:
    // The first tree that holds the element answers. assets is written only on a hit, so the
    // caller must look at the result before using it.
    bool FindTillgangsSida(const CBrRrTreeNode* element, bool& assets) const override {
        // The trees are asked for on each call and not kept, so no pointer to the trees of an
        // earlier group lingers here.
        const BrRrMallar mallar = GetOpenGroupMallar();
        for (const CBrRrTreeNodePtrList* tree : {mallar.brSamtrak, mallar.rrSamtrak, mallar.brModer, mallar.rrModer}) {
            if (!tree) continue;
            if (const CBrRrMallNodeInfo* row = tree->FindRow(element)) {
                assets = tree->IsAssetSide(row);
                return true;
            }
        }
        return false;
    }
};

// The annual report's formatting settings, read and written with the
// application's own until the annual-report editor installs its object.
class CSetupReportFormat : public CReportFormatSettings {
public:
    // The object holds no settings itself; reading and writing both go through
    // GetArFormatSettings, so it makes no difference which of the factory's objects is used.
    void ReadSettings(CAppSupport& app, const char* section) override {
        GetArFormatSettings().ReadProfile(app, section);
    }
    void WriteSettings(CAppSupport& app, const char* section) override {
        GetArFormatSettings().WriteProfile(app, section);
    }
};

// The setters get only the addresses of these objects, so they need file-level lifetime to outlast
// the registration, which RemoveSetup ends by passing null.
CSetupMallLoader g_setupMallLoader;
CSetupTablaRadMallar g_setupTablaRadMallar;
CSetupMallTradSida g_setupMallTradSida;

}  // namespace

void InstallSetup() {
    // One tree class serves every template kind, so the argument goes unused. Unlike the adapters
    // below, each tree belongs to the caller that asked for it.
    SetRowTemplateTreeFactory(
        [](RowTemplateKind) -> std::unique_ptr<CRowTemplateTree> { return std::make_unique<CBrRrSamtrakTreeNodePtrList>(); });
    SetMallLoader(&g_setupMallLoader);
    SetTablaRadMallar(&g_setupTablaRadMallar);
    SetMallTradSida(&g_setupMallTradSida);
    // Each call makes a new object that belongs to the caller, so nothing has to be kept alive
    // here.
    SetReportFormatFactory(
        []() -> std::unique_ptr<CReportFormatSettings> { return std::make_unique<CSetupReportFormat>(); });
    RegisterTemplateEditorCommands();
    InstallCurrencyDialog();
    InstallStructureDialog();
    RegisterGroupSetupCommands();
    // The annual report's statements, and the template printout's notes from
    // the open group's report.
    InstallReportStatements(&OpenArReportContext);
    // The export dialog's template basis for the sibling year-end program,
    // from the annual report's source once it installs one.
    GroupIoServices().exportTemplateBasis = [] {
        // Source, group and application are looked up when the export runs and not at
        // installation, since the source may be installed later and another group may be opened in
        // between. If one of them is absent, the command ends without a word.
        const CMallUnderlagSource* source = GetMallUnderlagSource();
        CSamtrakData* group = GetSamtrakData();
        auto* app = dynamic_cast<CSamtrakApp*>(GetAppSupport());
        if (!source || !group || !app) return;
        // This asks for the keyboard's state at this very moment; keyboardModifiers() would give
        // the state as of the last events the program received.
        const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        (void)ExportMallUnderlagXml(*source, *group, app->GetSieFolder(false), shift);
    };
}

// Passes null for the three adapters and empty values for the factories and hooks, so that the
// model no longer points to this file's objects. InstallSetup can fill the slots again afterwards.
void RemoveSetup() {
    SetRowTemplateTreeFactory({});
    SetMallLoader(nullptr);
    SetTablaRadMallar(nullptr);
    SetMallTradSida(nullptr);
    SetReportFormatFactory({});
    GroupDialogServices().runGroupStructure = {};
    GroupDialogServices().editCurrencyTable = {};
    GroupIoServices().exportTemplateBasis = {};
    RemoveReportStatements();
}
