// The printout of a closing check's findings ("Bokslutskontroll"): the
// group's page header and the column line "Referens"/"Text", then every
// heading in large bold type and every finding with its kind, its message
// in bold and the details of it and its chain, the part after a detail's
// TAB wrapped in the text column.
#pragma once

#include "printroad/print/PrintData.h"

class CCheckList;

class CCheckListPrint : public CPrintData {
public:
    explicit CCheckListPrint(const CCheckList& list) : m_List(list) {}

    int PrintPageHeader(void* ptrParam, int pageInSection) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;

private:
    void PrintHeaderLines(int pageInSection);
    void NormalFont(bool bold, int percentOfSize = 100);

    const CCheckList& m_List;
};

// Shows the printout in the modal preview (pages 1 to 10000).
void PreviewCheckList(const CCheckList& list);
