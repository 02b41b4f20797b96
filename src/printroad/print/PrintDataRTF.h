// Printable data that the annual report's export can also write as RTF:
// the template trees and the annual report's printout derive from it. Its
// printing goes through the line printer as any printable data does; the
// RTF writer that replaces the line-printing calls in RTF mode belongs to
// the annual report's RTF export.
#pragma once

#include "printroad/print/PrintData.h"

class CPrintDataRTF : public CPrintData {
public:
    CPrintDataRTF() = default;
    ~CPrintDataRTF() override = default;

    // Set while an RTF export writes through this object: what prints
    // line by line on paper is then written as one paragraph.
    bool m_rtfMode = false;
};
