/*
 * Connects the annual report's formatting settings to the program through a factory. The object
 * made there holds no state: reading, writing and the dialog all go to what GetArFormatSettings
 * returns, so they work on the same settings.
 */
#include "areditor/format/ArFormatInstall.h"

#include "areditor/format/ArFormatDialogs.h"
#include "areditor/format/BrRrRadDlg.h"
#include "model/services/ArFormatSettings.h"
#include "shell/app/ReportFormat.h"

namespace {

class CArEditorReportFormat : public CReportFormatSettings {
public:
    void ReadSettings(CAppSupport& app, const char* section) override {
        GetArFormatSettings().ReadProfile(app, section);
    }
    void WriteSettings(CAppSupport& app, const char* section) override {
        GetArFormatSettings().WriteProfile(app, section);
    }
    bool HasFormatDialog() const override { return true; }
    void RunFormatDialog(QWidget* parent) override {
        // The result can be dropped, since the dialog's OK has itself written the choices into the
        // settings.
        CEgenskaperGlobalDlg dialog(GetArFormatSettings(), parent);
        (void)dialog.DoModal();
    }
};

}  // namespace

std::unique_ptr<CReportFormatSettings> MakeArEditorReportFormat() { return std::make_unique<CArEditorReportFormat>(); }

void InstallArFormatDialogs() {
    SetReportFormatFactory(&MakeArEditorReportFormat);
    InstallBrRrRowPropertiesDialog();
}
