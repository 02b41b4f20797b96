// The value types of table columns and cells. A type is the string-table
// id of its description, and these ids are the type codes everywhere
// (columns, cells, sums, printing, the editor's type list).
#pragma once

enum RepValueType : int {
    kRepTypNone = -1,         // no own type: a cell uses its column's
    kRepTypText = 63040,      // "TEXT"
    kRepTypTal = 63041,       // "TAL": a number with the decimals it has
    kRepTypTalSumma = 63042,  // "TALSUMMA"
    kRepTypBelopp = 63043,    // "BELOPP": kronor shown in the report's unit
    kRepTypBeloppSumma = 63044,  // "BELOPPSUMMA"
    kRepTypTal0 = 63079,      // "TAL0": no text of its own
    kRepTypTal1 = 63080,      // "TAL1"
    kRepTypTal2 = 63081,      // "TAL2"
    kRepTypTalText = 63099,   // "TALTEXT": a number held as text
    kRepTypNotRef = 63101,    // "NOTREF": a heading's document id, shown as its note number
};
