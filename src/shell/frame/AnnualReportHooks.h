// What the main frame's annual-report commands ask of the annual-report
// libraries: the annual-report window and the refresh of the annual-report
// data (the details matrix with its import). Those libraries fill it at
// start-up; while the window is missing its command (33106) stays greyed,
// and without a refresh the data are left as they stand.
#pragma once

#include <functional>
#include <memory>

#include "platform/CString.h"

class QWidget;

// One refresh of the annual-report data, its steps in the order the frame
// runs them (RefreshAnnualReportData).
class CArDataRefresh {
public:
    virtual ~CArDataRefresh() = default;
    // The annual-report details of the companies marked for it imported
    // into a new matrix, without a dialog.
    virtual void ImportCompanyDetails() = 0;
    // The matrix rebuilt from the group, its values stored back into every
    // company.
    virtual void BuildAndStoreCompanyValues() = 0;
    // The annual-report document updated with the company details that
    // changed; that list emptied (run under the wait cursor).
    virtual void UpdateDocument() = 0;
    // The matrix's heading rows finished.
    virtual void Finish() = 0;
};

struct AnnualReportHooksState {
    // Makes the annual-report window as an MDI child, maximised when asked;
    // the window it hosts names the class "CArMDI".
    std::function<void(bool maximised)> createWindow;
    // Lets the window (the one the child hosts) select the note by name.
    std::function<void(QWidget* window, const CString& note)> selectNote;
    // Makes the objects of one refresh of the annual-report data.
    std::function<std::unique_ptr<CArDataRefresh>()> makeDataRefresh;
};
AnnualReportHooksState& AnnualReportHooks();

// The refresh of the annual-report data after the annual-report window was
// opened or activated: the details imported, the matrix built and stored
// into the companies, the document updated under the wait cursor, the
// matrix finished and dropped. Nothing without a registered refresh.
void RefreshAnnualReportData();
