/*
 * Holds the one installed formatting factory in a function-local static, so it is constructed
 * before its first use, however early that comes.
 */
#include "shell/app/ReportFormat.h"

#include <utility>

namespace {

ReportFormatFactory& Factory() {
    static ReportFormatFactory factory;
    return factory;
}

}  // namespace

ReportFormatFactory SetReportFormatFactory(ReportFormatFactory factory) {
    ReportFormatFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

const ReportFormatFactory& GetReportFormatFactory() { return Factory(); }
