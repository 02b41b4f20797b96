// The program-wide formatting settings of the annual report: the fonts,
// sizes, bold and italic of the headings, the body text and the tables,
// and the line spacing, kept in the settings file under the "AR..." keys.
// One instance exists, made with the defaults when it is first asked for;
// the template printout reads it for its fonts. The annual-report editor
// edits it; until then the application reads and writes it with its own
// settings through the report-format factory the group setup installs.
#pragma once

#include "platform/CString.h"

class CAppSupport;

class CArFormatSettings {
public:
    // The defaults (font names empty until read).
    CArFormatSettings() = default;

    // Reads every key in the section, each with the current value as its
    // default, but "ARSizeBody" 10 and "ARSizeTabell" 11; then the three
    // font names with "Arial" as the default, an empty one becoming
    // "Arial". A font size below 1 point is taken as the key's default and
    // one above the largest a page's line can take (288 points,
    // printroad/device/FontPoints.h) as that size; nothing else is
    // validated.
    void ReadProfile(const CAppSupport& app, const char* section);
    // Writes the 23 numbers in the order of the fields, then the three font
    // names.
    void WriteProfile(CAppSupport& app, const char* section) const;

    CString m_strFontRubrik;
    int m_nSizeRubrik1 = 13;
    int m_nBoldRubrik1 = 1;
    int m_nItalicRubrik1 = 0;
    int m_nSizeRubrik2 = 12;
    int m_nBoldRubrik2 = 1;
    int m_nItalicRubrik2 = 0;
    int m_nSizeRubrik3 = 11;
    int m_nBoldRubrik3 = 1;
    int m_nItalicRubrik3 = 1;
    CString m_strFontBody;
    int m_nSizeBody = 10;
    int m_nBoldBody = 0;
    int m_nItalicBody = 0;
    CString m_strFontTabell;
    int m_nSizeTabell = 10;
    int m_nBoldTabell = 0;
    int m_nItalicTabell = 0;
    int m_nBoldRubrikRadTabell = 0;
    int m_nItalicRubrikRadTabell = 1;
    int m_nBoldDelSumTabell = 0;
    int m_nItalicDelSumTabell = 0;
    int m_nBoldSumTabell = 1;
    int m_nItalicSumTabell = 0;
    int m_nRadAvstandBody = 100;
    int m_nRadAvstandTabell = 100;
};

// The one instance, made with the defaults on first use; it lives until
// the program ends.
CArFormatSettings& GetArFormatSettings();
