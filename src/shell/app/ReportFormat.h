// The annual-report formatting settings (fonts, sizes and spacing of
// headings, body text and tables: the "AR..." keys of the settings file)
// belong to the annual-report editor. The application reads and writes them
// with its own settings through this interface; the editor installs the
// factory of its formatting object at start-up. Until then the keys are left
// as they stand in the file.
#pragma once

#include <functional>
#include <memory>

class CAppSupport;
class QWidget;

class CReportFormatSettings {
public:
    virtual ~CReportFormatSettings() = default;
    // Reads or writes the keys in the application's settings section.
    virtual void ReadSettings(CAppSupport& app, const char* section) = 0;
    virtual void WriteSettings(CAppSupport& app, const char* section) = 0;
    // The formatting dialog the program settings open; none by default.
    virtual bool HasFormatDialog() const { return false; }
    virtual void RunFormatDialog(QWidget* parent) {}
};

using ReportFormatFactory = std::function<std::unique_ptr<CReportFormatSettings>()>;

// Installs the factory (an empty one: none) and returns the one it replaces.
ReportFormatFactory SetReportFormatFactory(ReportFormatFactory factory);
const ReportFormatFactory& GetReportFormatFactory();
