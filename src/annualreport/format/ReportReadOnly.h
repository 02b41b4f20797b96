// Whether the annual report may be changed.
#pragma once

// True when the open group's launch data grant no writing, or the open
// group's annual report is locked ("Låst bokslut/ÅR"). Every editing place
// of the report asks it before a change.
bool IsReportReadOnly();
