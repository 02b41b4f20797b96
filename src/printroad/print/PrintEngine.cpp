/*
 * Keeps the one shared print engine state, built on first use and reset in place, and formats the
 * date line's stamp.
 */
#include "printroad/print/PrintEngine.h"

#include "foundation/values/Date.h"
#include "foundation/values/Time.h"

PrintEngineState& PrintEngine() {
    static PrintEngineState state;
    return state;
}

void ResetPrintEngine() { PrintEngine() = PrintEngineState(); }

CString FormatDateLineStamp() {
    CPDate today;
    today.SetToday();
    CPTime now;
    now.SetNow();
    return today.Format(2, '-') + " " + now.Format(3, '.');
}
