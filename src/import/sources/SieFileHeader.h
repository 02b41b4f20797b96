// The heads of import files, read before anything is imported: one line
// per SIE text file or SIE XML file of a folder for the file list dialog
// (dialogs/SieImportFileListDlg.h), the head of a sub-group transfer file,
// the date in a file name, and the texts the file list hands on.
//
// A header line is seven fields separated by tabs, the columns of the list
// (a tab, CR or LF inside a text of the file becomes a blank, so a line has
// always seven fields and a list one line per file):
//   0 "&Namn"         #FNAMN ("?" without one) / Company name
//   1 "Pers-/orgnr"   #ORGNR / Company organizationalnumber, else id
//   2 "Räk.år"        the fiscal years: "YYMMDD - YYMMDD" each, joined
//                     by " och " in the file's order
//   3 "Filnamn"       the file name without its folder
//   4 "Fildatum"      the file's last-write date, YYYY-MM-DD
//   5 "Kontoplantyp"  #KPTYP / Accounting/Accounts chartOfAccountsType
//   6 "Typ"           "SIE " and #SIETYP / the SIE element's SIEType
// In a text file every #RAR record counts whose end date parses; in an XML
// file every child of Accounting/FinancialYears (start, end).
#pragma once

#include <vector>

#include "foundation/values/Date.h"
#include "platform/CString.h"

// The number of fields of a header line and their indexes.
enum SieHeaderField : int {
    kSieFieldName = 0,
    kSieFieldOrgNr = 1,
    kSieFieldYears = 2,
    kSieFieldFileName = 3,
    kSieFieldFileDate = 4,
    kSieFieldChart = 5,
    kSieFieldType = 6,
    kSieHeaderFields = 7,
};

// Both dates of the texts written YYMMDD and joined by " - "; the empty
// text when either is no date.
CString FormatYearSpan(const CString& start, const CString& end);

// The header line of a SIE text file (code page 437). False for an empty
// path and for a file that does not open, which is told ("Kan inte läsa
// '%s'."); any other file that opens gives a line.
bool ReadSieTextHeader(const CString& path, const CString& fileName, CString& line, const CPDate& fileDate);
// The header line of a SIE XML file: false when the file cannot be read or
// holds no SIE element (Export/SIE, else SIE).
bool ReadSieXmlHeader(const CString& path, const CString& fileName, CString& line, const CPDate& fileDate);
// The whole file as one text. isXml starts true for a path ending in "xml"
// (any case); a text beginning with '#' clears it and one beginning with
// '<' sets it. False when the file does not open or cannot be read.
bool ReadFileText(const CString& path, CString& text, bool& isXml);

// One file of a folder's list: the header line the list shows and the
// file's own name, kept apart from the line's texts so that nothing a file
// holds decides which file is imported.
struct SieFileListEntry {
    CString line;
    CString fileName;
};
// The files of a folder with their header lines: in SIE mode every file
// whose name ends in ".se", in XML mode in ".xml" (any case), in name
// order; files whose reader answers false are left out.
std::vector<SieFileListEntry> ReadSieFileList(const CString& folder, bool sieMode);
// Their header lines, each followed by "\r".
CString BuildSieFileListText(const CString& folder, bool sieMode);
// The lines of a list text.
std::vector<CString> SplitSieFileListText(const CString& text);
// The line to preselect: with both expected texts given, the one line
// whose number equals the expected number and whose fiscal years up to the
// first " och " equal the expected years (both without regard to case);
// -1 with none or several.
int FindExpectedSieFileLine(const std::vector<CString>& lines, const CString& expectedYears,
                            const CString& expectedOrgNr);
// The information line of the chosen file, in mark-up: the file's fields
// neutralised, the chart's place "%s" when the file names none (the import
// puts the chart's name there).
CString BuildSieInfoLine(const CString& line);
// Field n of a header line.
CString GetSieHeaderField(const CString& line, int n);

// The head of a sub-group transfer file.
struct CSieFileHeader {
    CString orgNr;
    CString name;
    CPDate start;          // current year
    CPDate end;
    CPDate previousStart;  // previous year
    CPDate previousEnd;
    CPDate scopeDate;      // #OMFATTN
    CString period;        // start YYYYMMDD, "-" and the scope date or the end
    CPDate generated;      // #GEN
    int sieType = 1;       // #SIETYP, 1 without one

    void Clear() { *this = CSieFileHeader(); }
};

// Reads the head of a sub-group file up to its first #KONTO or #IB. Its
// texts are code page 437, or cp1252 after "#FORMAT ANSI" (the program's
// own sub-group files). 1 when read; 0 when the file does not open ("Kan
// ej läsa '%s'.", collected in collect mode), the header then cleared.
int ReadSieFileHeader(const CString& path, CSieFileHeader& header);

// The first date in a file name (folder and extension left out): the first
// run of six characters the date parser takes, else the first run of
// eight; a date that is not set when there is none.
CPDate DateFromFileName(const CString& path);
