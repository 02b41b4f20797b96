#include "import/mapping/ImportMapping.h"

#include "foundation/files/Path.h"
#include "foundation/values/Date.h"
#include "foundation/values/OrgNo.h"
#include "foundation/xml/XmlReader.h"
#include "import/mapping/KopplaKontoData.h"
#include "import/mapping/MappingFolder.h"
#include "model/accounts/KontoHanterare.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/services/Baskontoplan.h"

namespace {

// The earliest fiscal year whose table is looked for starts in 1996.
constexpr int kFirstMappingYear = 1996;

// The date one year earlier, same month and day; not set when that day does
// not exist.
CPDate YearEarlier(const CPDate& date) {
    CPDate earlier;
    if (date.IsSet()) earlier.SetDate(date.GetYear() - 1, static_cast<int>(date.GetMonth()), static_cast<int>(date.GetDay()));
    return earlier;
}

// Whether the table's chart of accounts is the one of the plan type.
bool ChartMatches(const CString& chart, int planTyp) {
    return (chart.CompareNoCase("BAS95") == 0 && planTyp == kKontoplanBas95) ||
           (chart.CompareNoCase("EUBAS") == 0 && planTyp == kKontoplanEubas) ||
           (chart.CompareNoCase("NE2007") == 0 && planTyp == kKontoplanNe2007);
}

}  // namespace

CString FindImportMappingTable(const CBolag& company) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return CString();
    const CString folder = GetCompanyMappingTableFolder(&company);
    auto existing = [&](const CPDate& start, const CPDate& end) {
        const CString path = MappingTableFileName(folder, company.m_strOrgNr, MappingTablePeriod(start, end));
        return !path.IsEmpty() && FileExists(path) ? path : CString();
    };
    CString found = existing(group->m_RakStart, group->m_RakSlut);
    if (!found.IsEmpty()) return found;
    CPDate start = group->m_FgPeriodStart;
    CPDate end = group->m_FgRakSlut;
    while (start.IsSet() && start.GetYear() >= kFirstMappingYear) {
        // A year whose end date is not set has no table name.
        if (!end.IsSet()) break;
        found = existing(start, end);
        if (!found.IsEmpty()) return found;
        start = YearEarlier(start);
        end = YearEarlier(end);
    }
    return CString();
}

void ApplyMappingOnImport(CBolag* company, CKontoHanterare* list) {
    if (!company || !list) return;
    CKopplaKontoData grid;
    grid.SetBolag(company);
    if (!grid.LoadKonton(list)) {
        const CString path = FindImportMappingTable(*company);
        CString table;
        CPXMLReader reader;
        // One parse serves the header and the mapping.
        if (!path.IsEmpty() && LaddaKopplingstabell(path, table) && reader.Load(table)) {
            CString name;
            CPOrgNo orgNr;
            CString chart;
            ReadMappingTableHeader(reader.Document(), name, orgNr, chart);
            if (ChartMatches(chart, list->m_nKontoplanTyp)) grid.ApplyTable(reader.Document());
        }
    }
    grid.SaveKonton(list);
    list->UpdateKopplingar();
}
