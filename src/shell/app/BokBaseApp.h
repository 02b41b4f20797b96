// CBokBaseApp: the application object's layer of the year-end programs: the
// settings that belong to the application rather than to a window (the
// report-print settings, the documents folder, the zero-balance text, the
// annual report's formatting) with their reading and writing.
#pragma once

#include <memory>

#include "shell/app/App.h"
#include "shell/app/ReportFormat.h"

class CBokBaseApp : public CApp {
public:
    static constexpr int kMaxPdfPathLength = 260;
    static constexpr int kMaxZeroBalanceTextLength = 49;

    CBokBaseApp();
    ~CBokBaseApp() override;

    // Reads the settings of the application section (at start) and writes
    // them back (at exit and after the settings dialog). Reading hands the
    // table font and the margins to the print engine.
    virtual void ReadSettings();
    virtual void WriteSettings();
    // The folder of the user's documents and written PDF files of the open
    // data ("Dokument" below the data root), in folder form. Not the
    // library's documents folder (CAppSupport::GetDocumentsFolder), which is
    // the program's folder below the user's documents.
    virtual CString GetDataDocumentsFolder() = 0;

    // At exit: the settings, unless the run only registered the program,
    // then the window settings.
    void SaveSettingsAtExit();

    // "Pelgo Samtrak", the program's name (string 57344).
    CString GetProgramName() const;
    CString GetTableFontName() const;
    const CString& GetZeroBalanceText() const { return m_strZeroBalanceText; }
    // The annual report's formatting object, made on first use by the
    // installed factory; null while none is installed.
    CReportFormatSettings* GetReportFormat();

    CString m_szPDFPath;                  // "PDFPath"
    CString m_strDocumentsFolder;         // the documents folder once computed
    bool m_bARHideNavigateBar = true;     // "ARHideNavigateBar"
    CString m_strZeroBalanceText = "-";   // "Nollsaldorepresentation"
    int m_nBilageOffsetX = 0;             // "BilageOffsetX"
    int m_nBilageOffsetY = 0;             // "BilageOffsetY"
    bool m_bShortRRHeading = false;       // "KortRRRubrik"

private:
    std::unique_ptr<CReportFormatSettings> m_pReportFormat;
};
