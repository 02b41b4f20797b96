#include "model/columns/RadFunktioner.h"

#include "model/columns/KolumnHanterare.h"
#include "model/data/SamtrakData.h"

namespace {

CKolumnHanterare* Table(bool previousYear) {
    CSamtrakData* group = GetSamtrakData();
    return group ? &group->GetKolumnHanterare(previousYear) : nullptr;
}

}  // namespace

CKolumnHanterare* GetFgArKolumnHanterare() { return Table(true); }

int FindRadIndex(const char* code, bool previousYear) {
    const CKolumnHanterare* table = Table(previousYear);
    return table ? table->FindRadId(code) : -1;
}

bool IsBalansRad(int index, bool previousYear) { return index >= 0 && index >= FindRadIndex("T", previousYear); }

bool IsBalansRadId(const char* code, bool previousYear) {
    return IsBalansRad(FindRadIndex(code, previousYear), previousYear);
}

bool IsResultatRadId(const char* code) {
    if (!code || !*code) return false;
    const int index = FindRadIndex(code, false);
    return index >= 0 && index < FindRadIndex("T", false);
}

bool IsNextRadUnderrad(int index) {
    const CKolumnHanterare* table = Table(false);
    if (!table || index < -1 || index + 1 >= table->m_Info.GetCount()) return false;
    return table->m_Info.GetAt(index + 1).m_bUnderRad;
}

void CEKRadIntervall::Init() {
    m_nT = FindRadIndex("T", false);
    m_nEKoS = FindRadIndex("EKoS", false);
}

bool CEKRadIntervall::IsOutside(int index) const { return index != -1 && (index < m_nT || index > m_nEKoS); }

bool CEKRadIntervall::IsRadIdOutside(const char* code, bool previousYear) const {
    return IsOutside(FindRadIndex(code, previousYear));
}
