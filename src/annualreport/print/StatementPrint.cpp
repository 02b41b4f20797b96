/*
 * Keeps the installed statement printer in a function-local static, so setting works however early
 * it is called; the old one is moved out for restoring.
 */
#include "annualreport/print/StatementPrint.h"

namespace {

ArStatementPrinter& StatementPrinterSlot() {
    static ArStatementPrinter printer;
    return printer;
}

}  // namespace

ArStatementPrinter SetArStatementPrinter(ArStatementPrinter printer) {
    ArStatementPrinter previous = std::move(StatementPrinterSlot());
    StatementPrinterSlot() = std::move(printer);
    return previous;
}

const ArStatementPrinter& GetArStatementPrinter() { return StatementPrinterSlot(); }
