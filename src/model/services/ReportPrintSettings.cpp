/*
 * Keeps the process's one settings record, built with defaults on first use.
 */
#include "model/services/ReportPrintSettings.h"

ReportPrintSettings& ReportSettings() {
    static ReportPrintSettings settings;
    return settings;
}
