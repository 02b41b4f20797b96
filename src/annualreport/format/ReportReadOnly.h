// Whether the annual report may be changed.
#pragma once

class CBaseBokfData;

// True when the launch data grant no writing, or the report's group has
// its annual report locked ("Låst bokslut/ÅR"). Every editing place of the
// report asks it before a change.
bool IsReportReadOnly(const CBaseBokfData* group);
