// What the matrix puts behind the hooks of the libraries below it: the
// rebuilds of the group data file reader and the table recalculation, the
// refresh of the annual-report data when the report window opens, the
// details of the sub-group export and the source of the template-basis
// export. Each works on the group it is given; the hooks (InstallMatrix)
// hand them the open group.
#pragma once

#include <memory>
#include <vector>

#include "setup/export/MallUnderlagXml.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/groupio/GroupIoServices.h"

#include <functional>

class CMatrixData;
class CImportBokslutDlg;
class CSamtrakData;

// One refresh of the annual-report data over a matrix of its own.
class CMatrixDataRefresh : public CArDataRefresh {
public:
    // The refresh of the group's data (none: nothing refreshed).
    explicit CMatrixDataRefresh(CSamtrakData* group);
    ~CMatrixDataRefresh() override;
    void ImportCompanyDetails() override;
    void BuildAndStoreCompanyValues() override;
    void UpdateDocument() override;
    void Finish() override;

    CMatrixData& GetMatrix() { return *m_pMatrix; }

private:
    CSamtrakData* m_pGroup;
    std::unique_ptr<CMatrixData> m_pMatrix;
};

// The template-basis export's view of the matrix and the report.
class CMatrixMallSource : public CMallUnderlagSource {
public:
    // The group is asked for at every question (the open group's).
    explicit CMatrixMallSource(std::function<CSamtrakData*()> group) : m_group(std::move(group)) {}

    std::vector<MallMatrixRubrik> GetMatrixRubriker() const override;
    std::vector<MallMatrixRad> GetMatrixRader() const override;
    CString GetValutaTyp(const CString& id) const override;
    bool GetDataRefKey(const CString& piece, CString& key) const override;
    bool GetDocumentRubriker(std::vector<MallDocRubrik>& headings) const override;

private:
    CSamtrakData* Group() const { return m_group ? m_group() : nullptr; }

    std::function<CSamtrakData*()> m_group;
};

// The sub-group file's details of the group: the group column by row id
// and the rows; false without a group or an annual-report document.
bool CollectMatrixSubGroupDetails(CSamtrakData* group, SubGroupDetails& details);

// Registers everything above; InstallArEditor() calls it.
void InstallMatrix();
// Takes it back (tests).
void UninstallMatrix();
