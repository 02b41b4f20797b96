#include "model/data/Recalc.h"

// Nothing is computed yet: the computation of the company and group
// columns comes with the group table.
void RecalcAll(bool previousYear, CBolag* company) {
    (void)previousYear;
    (void)company;
}
