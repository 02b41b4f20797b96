// What the matrix puts behind the hooks of the libraries below it: the
// rebuilds of the group data file reader and the table recalculation, the
// refresh of the annual-report data when the report window opens, the
// details of the sub-group export and the source of the template-basis
// export.
#pragma once

#include <memory>
#include <vector>

#include "setup/export/MallUnderlagXml.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/groupio/GroupIoServices.h"

class CMatrixData;
class CImportBokslutDlg;

// One refresh of the annual-report data over a matrix of its own.
class CMatrixDataRefresh : public CArDataRefresh {
public:
    CMatrixDataRefresh();
    ~CMatrixDataRefresh() override;
    void ImportCompanyDetails() override;
    void BuildAndStoreCompanyValues() override;
    void UpdateDocument() override;
    void Finish() override;

    CMatrixData& GetMatrix() { return *m_pMatrix; }

private:
    std::unique_ptr<CMatrixData> m_pMatrix;
};

// The template-basis export's view of the matrix and the report.
class CMatrixMallSource : public CMallUnderlagSource {
public:
    std::vector<MallMatrixRubrik> GetMatrixRubriker() const override;
    std::vector<MallMatrixRad> GetMatrixRader() const override;
    CString GetValutaTyp(const CString& id) const override;
    bool GetDataRefKey(const CString& piece, CString& key) const override;
    bool GetDocumentRubriker(std::vector<MallDocRubrik>& headings) const override;
};

// The sub-group file's details: the group column by row id and the rows.
bool CollectMatrixSubGroupDetails(SubGroupDetails& details);

// Registers everything above; InstallArEditor() calls it.
void InstallMatrix();
// Takes it back (tests).
void UninstallMatrix();
