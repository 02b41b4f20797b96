/*
 * Hands recalculation to the open group's column table, if any.
 */
#include "model/data/Recalc.h"

#include "model/data/SamtrakData.h"

void RecalcAll(bool previousYear, CBolag* company) {
    if (CSamtrakData* group = GetSamtrakData()) group->m_KolumnHanterare.RecalcAll(previousYear, company);
}
