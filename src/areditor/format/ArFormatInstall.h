// The formatting settings' reading and writing with the application's
// settings, and the formatting dialog (812) behind the program settings'
// button.
#pragma once

#include <memory>

class CReportFormatSettings;

std::unique_ptr<CReportFormatSettings> MakeArEditorReportFormat();
void InstallArFormatDialogs();
