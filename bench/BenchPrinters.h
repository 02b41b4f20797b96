// Printers of the benchmarks: no spooler, A4 portrait laid out with the
// program's own fonts, installed while the object lives.
#pragma once

#include <memory>

#include "printroad/job/PrinterSystem.h"

class BenchPrinters : public CPrinterSystem {
public:
    BenchPrinters() : m_previous(SetPrinterSystem(this)) {}
    ~BenchPrinters() override { SetPrinterSystem(m_previous); }
    BenchPrinters(const BenchPrinters&) = delete;
    BenchPrinters& operator=(const BenchPrinters&) = delete;
    bool GetDefaultPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) override {
        names = std::make_shared<const CPrinterNames>();
        mode = std::make_shared<const CPrinterMode>();
        return true;
    }
    bool Submit(const CPrintSubmission&) override { return false; }

private:
    CPrinterSystem* m_previous;
};
