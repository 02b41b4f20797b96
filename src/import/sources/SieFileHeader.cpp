/*
 * Turns the heads of SIE text and XML files into tab-separated header lines for a file list, and
 * reads a few other facts about import files. ReadSieFileList walks a folder and hands each
 * matching file to the text or the XML reader, and both build their line in JoinHeaderLine.
 * BuildSieFileListText joins those lines with CR and SplitSieFileListText takes them apart again,
 * after which fields are fetched by index. ReadSieFileHeader is a route of its own that fills a
 * CSieFileHeader and stops at the first account or balance. Nothing is kept between calls.
 */
#include "import/sources/SieFileHeader.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/env/Message.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "foundation/xml/XmlReader.h"
#include "import/sources/XmlReader2.h"
#include "taggedtext/SieFile.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "uiframework/text/MarkupText.h"

namespace {

// A date as the header lines write the file date.
CString FileDateText(const CPDate& date) { return date.IsSet() ? date.Format(2, '-') : CString(); }

// Appends a fiscal year to the years text in the file's order.
void AddFiscalYear(CString& years, const CString& span) {
    years = years.IsEmpty() ? span : FormatString("%s och %s", years, span);
}

// A text of a file as the list shows it: tabs and line ends would split
// the line into other fields or other lines, so each becomes a blank.
CString ShownText(const CString& text) {
    // Characters are swapped one for one, so the length stays and a CR LF pair becomes two blanks.
    CString shown = text;
    for (int i = 0; i < shown.GetLength(); ++i) {
        const char c = shown[i];
        if (c == '\t' || c == '\r' || c == '\n') shown.SetAt(i, ' ');
    }
    return shown;
}

// The order of the texts must match the SieHeaderField indexes, since a field of the line is found
// by its place alone. The file date needs no ShownText because it is formatted here and holds no
// text from the file.
CString JoinHeaderLine(const CString& name, const CString& number, const CString& years, const CString& fileName,
                       const CPDate& fileDate, const CString& chart, const CString& type) {
    return FormatString("%s\t%s\t%s\t%s\t%s\t%s\t%s", ShownText(name), ShownText(number), ShownText(years),
                        ShownText(fileName), FileDateText(fileDate), ShownText(chart), ShownText(type));
}

// The length is tested first, so a text shorter than the ending answers false.
bool EndsWithNoCase(const CString& text, const char* ending) {
    const CString tail(ending);
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()).CompareNoCase(tail) == 0;
}

// A date from a run of a file name, through the date parser.
bool ParseDateRun(const CString& run, CPDate& date) {
    // Parsed into a local date, so the caller's date is changed only on success.
    CPDate parsed;
    if (parsed.SetText(run.c_str(), run.GetLength()) != 1 || !parsed.IsSet()) return false;
    date = parsed;
    return true;
}

}  // namespace

CString FormatYearSpan(const CString& start, const CString& end) {
    CPDate first;
    CPDate last;
    if (start.IsEmpty() || end.IsEmpty()) return CString();
    // Both dates must parse and be set; one good date alone gives no half-filled span.
    if (first.SetText(start) != 1 || !first.IsSet() || last.SetText(end) != 1 || !last.IsSet()) return CString();
    return first.Format(1, 0) + " - " + last.Format(1, 0);
}

bool ReadSieTextHeader(const CString& path, const CString& fileName, CString& line, const CPDate& fileDate) {
    if (path.IsEmpty()) return false;
    CSieFile file;
    if (!file.OpenRead(path)) {
        MessageWarning(FormatString("Kan inte läsa '%s'.", path).c_str());
        return false;
    }
    CString name = "?";
    CString number;
    CString years;
    CString chart;
    CString type;
    CString record;
    // The whole file is read, with no stop at the accounts. A record that comes twice therefore
    // leaves its last value, while the #RAR records add up.
    while (file.ReadLine(record)) {
        // The case numbers are the places of the keywords in this list, counted from 0, so a
        // keyword put in the middle moves the cases after it.
        switch (GetSieKeywordIndex(record, "FNAMN\tORGNR\tRAR\tKPTYP\tSIETYP")) {
            case 0: name = GetSieFieldText(record, 1); break;
            case 1: number = GetSieFieldText(record, 1); break;
            case 2: {
                // Field 1, the year number, is not looked at here; fields 2 and 3 are the start
                // and the end. "#RAR 0 20240101 20241231" followed by "#RAR -1 20230101 20231231"
                // gives "240101 - 241231 och 230101 - 231231".
                const CSieFields fields(record.view());
                const CString end = fields.Text(3);
                CPDate parsed;
                if (!end.IsEmpty() && parsed.SetText(end) == 1 && parsed.IsSet())
                    AddFiscalYear(years, FormatYearSpan(fields.Text(2), end));
                break;
            }
            case 3: chart = GetSieFieldText(record, 1); break;
            case 4: type = FormatString("SIE %s", GetSieFieldText(record, 1)); break;
            default: break;
        }
    }
    file.CloseFile();
    line = JoinHeaderLine(name, number, years, fileName, fileDate, chart, type);
    return true;
}

bool ReadFileText(const CString& path, CString& text, bool& isXml) {
    isXml = EndsWithNoCase(path, "xml");
    text.Empty();
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead)) return false;
    try {
        const uint64_t length = file.GetLength();
        std::string bytes;
        // Too little memory is told here and answered with true and an empty text; false is kept
        // for a file that does not open or fails while it is read.
        try {
            bytes.resize(static_cast<size_t>(length));
        } catch (const std::bad_alloc&) {
            MessageWarning("Minnesbrist!");
            file.Close();
            return true;
        } catch (const std::length_error&) {
            MessageWarning("Minnesbrist!");
            file.Close();
            return true;
        }
        size_t done = 0;
        // At most 1 MiB is asked for at a time, which keeps the count within unsigned. A file of
        // 2.5 MiB takes three reads when each gives what was asked for. A read of nothing ends the
        // loop, and the text is then cut to the bytes that came.
        while (done < bytes.size()) {
            const unsigned got = file.Read(bytes.data() + done, static_cast<unsigned>(
                                                                   std::min<size_t>(bytes.size() - done, 1u << 20)));
            if (got == 0) break;
            done += got;
        }
        bytes.resize(done);
        file.Close();
        text = CString(std::move(bytes));
    } catch (const CFileException&) {
        return false;
    }
    if (text.GetAt(0) == '#') isXml = false;
    else if (text.GetAt(0) == '<') isXml = true;
    return true;
}

bool ReadSieXmlHeader(const CString& path, const CString& fileName, CString& line, const CPDate& fileDate) {
    CString text;
    bool isXml = false;
    // Serves as a test that the file can be read; the document itself is loaded from the path
    // below.
    if (!ReadFileText(path, text, isXml)) return false;
    CPXMLReader reader;
    reader.Init();
    if (!reader.LoadFile(path)) return false;
    CString base = "Export/SIE";
    // The export root is tried first, then a bare SIE root. The one that matched is kept in base,
    // so the later paths become "/Export/SIE/Company" or "/SIE/Company".
    if (!reader.SelectNode("/Export/SIE")) {
        base = "SIE";
        if (!reader.SelectNode("/SIE")) return false;
    }
    const CPXmlNode sie = reader.currentNode;
    const CString type = GetXmlAttribute(sie, "SIEType");
    // Stays the empty node when the file has no Company, and its attributes then read as empty
    // texts. The name is in that case empty, not "?" as for a text file.
    CPXmlNode company;
    if (reader.SelectNode("/" + base + "/Company")) company = reader.currentNode;
    const CString name = GetXmlAttribute(company, "name");
    CString number = GetXmlAttribute(company, "organizationalnumber");
    if (number.IsEmpty()) number = GetXmlAttribute(company, "id");
    CString chart;
    if (reader.SelectNode("/" + base + "/Accounting/Accounts")) chart = GetXmlAttribute(reader.currentNode, "chartOfAccountsType");
    CString years;
    if (reader.SelectNode("/" + base + "/Accounting/FinancialYears")) {
        const CPXmlNode parent = reader.currentNode;
        for (CPXmlNode year = FirstXmlChildElement(parent); year; year = NextXmlSiblingElement(year)) {
            const CString end = GetXmlAttribute(year, "end");
            CPDate parsed;
            // Ten characters are just enough for "2024-12-31"; a year with a longer end text is
            // passed over.
            if (!end.IsEmpty() && end.GetLength() <= 10 && parsed.SetText(end) == 1 && parsed.IsSet())
                AddFiscalYear(years, FormatYearSpan(GetXmlAttribute(year, "start"), end));
        }
    }
    reader.currentNode = CPXmlNode();
    line = JoinHeaderLine(name, number, years, fileName, fileDate, chart, type);
    return true;
}

std::vector<SieFileListEntry> ReadSieFileList(const CString& folder, bool sieMode) {
    std::vector<SieFileListEntry> entries;
    CString root = folder;
    AddBackslash(root);
    CPFileFind find;
    if (!find.FindFile((root + "*.*").c_str())) return entries;
    while (find.FindNextFile()) {
        if (find.IsDots() || find.IsDirectory()) continue;
        const CString name = find.GetFileName();
        // Fresh for each file, so that no date carries over from the file before.
        CPDate date;
        CPTime time;
        (void)find.GetLastWriteTime(date, time);
        CString line;
        bool read = false;
        // The mode decides which ending counts and which reader is called; a file with another
        // ending leaves read false and gets no entry.
        if (sieMode && EndsWithNoCase(name, ".se")) read = ReadSieTextHeader(root + name, name, line, date);
        else if (!sieMode && EndsWithNoCase(name, ".xml")) read = ReadSieXmlHeader(root + name, name, line, date);
        if (read) entries.push_back({line, name});
    }
    return entries;
}

CString BuildSieFileListText(const CString& folder, bool sieMode) {
    CString text;
    for (const SieFileListEntry& entry : ReadSieFileList(folder, sieMode)) text += entry.line + "\r";
    return text;
}

std::vector<CString> SplitSieFileListText(const CString& text) {
    std::vector<CString> lines;
    int start = 0;
    // "a\rb\r" gives "a" and "b": after the second CR start is 4, the length of the text, so the
    // closing CR adds no empty line. A last line without CR runs to the end of the text.
    while (start < text.GetLength()) {
        int end = text.Find('\r', start);
        if (end < 0) end = text.GetLength();
        lines.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    return lines;
}

CString GetSieHeaderField(const CString& line, int n) { return GetField(line.c_str(), n, '\t'); }

int FindExpectedSieFileLine(const std::vector<CString>& lines, const CString& expectedYears,
                            const CString& expectedOrgNr) {
    if (expectedYears.IsEmpty() || expectedOrgNr.IsEmpty()) return -1;
    int found = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        CString years = GetSieHeaderField(lines[i], kSieFieldYears);
        // Only the first year of the line is compared. In "240101 - 241231 och 230101 - 231231"
        // the joint is found at 15, and Left(15) keeps "240101 - 241231".
        const int och = years.Find(" och ");
        if (och >= 0) years = years.Left(och);
        if (GetSieHeaderField(lines[i], kSieFieldOrgNr).CompareNoCase(expectedOrgNr) != 0 ||
            years.CompareNoCase(expectedYears) != 0)
            continue;
        // A second match leaves the choice open, so no line is answered rather than the first one.
        if (found >= 0) return -1;
        found = static_cast<int>(i);
    }
    return found;
}

CString BuildSieInfoLine(const CString& line) {
    CString fields[kSieHeaderFields];
    // The fields go into a mark-up text, so they are neutralised before the program's own tags are
    // put around them; done on the finished line it would strike those tags too.
    for (int i = 0; i < kSieHeaderFields; ++i) fields[i] = NeutralizeMarkup(GetSieHeaderField(line, i).c_str());
    // The chart's place stays "%s" for the import to fill in.
    const CString chart = fields[kSieFieldChart].IsEmpty() ? CString("%s") : fields[kSieFieldChart];
    return "{b:Information från den inlästa filen:}\n{b:Ftg.namn:} " + fields[kSieFieldName] + " {b:Org.nr:} " +
           fields[kSieFieldOrgNr] + " {b:Räk.år:} " + fields[kSieFieldYears] + "\n{b:Filnamn:} " +
           fields[kSieFieldFileName] + " {b:Fildatum:} " + fields[kSieFieldFileDate] + " {b:Kontoplan:} " + chart +
           " {b:Sietyp:} " + fields[kSieFieldType];
}

int ReadSieFileHeader(const CString& path, CSieFileHeader& header) {
    header.Clear();
    // Read as it stands: the texts are code page 437 unless the file says
    // it is written in the ANSI character set, as the program writes its
    // sub-group files ("#FORMAT ANSI").
    CSieFile file(true);
    if (!file.OpenRead(path)) {
        MessageWarning(FormatString("Kan ej läsa '%s'.", path).c_str());
        return 0;
    }
    bool ansi = false;
    // The flag is captured by reference, so a #FORMAT record changes how the texts after it are
    // read, not those already stored.
    const auto text = [&ansi](const CString& line, int n) {
        const CString field = GetSieFieldText(line, n);
        return ansi ? field : codepage::Cp437ToCp1252(field.view());
    };
    const auto date = [](const CString& value) {
        CPDate parsed;
        if (!value.IsEmpty()) (void)parsed.SetText(value);
        return parsed;
    };
    CString record;
    bool headOver = false;
    // A break inside the switch leaves only the switch, so headOver is what ends the loop. The
    // accounts and balances that follow are not read.
    while (!headOver && file.ReadLine(record)) {
        switch (GetSieKeywordIndex(record, "ORGNR\tFNAMN\tRAR\tOMFATTN\tGEN\tSIETYP\tKONTO\tIB\tFORMAT")) {
            case 0: header.orgNr = text(record, 1); break;
            case 1: header.name = text(record, 1); break;
            case 2: {
                const CSieFields fields(record.view());
                const std::string_view year = fields.TextView(1);
                // Years are told apart by their text; others, such as "-2", are passed over.
                if (year == "0") {
                    header.start = date(fields.Text(2));
                    header.end = date(fields.Text(3));
                } else if (year == "-1") {
                    header.previousStart = date(fields.Text(2));
                    header.previousEnd = date(fields.Text(3));
                }
                break;
            }
            case 3: header.scopeDate = date(GetSieFieldText(record, 1)); break;
            case 4: header.generated = date(GetSieFieldText(record, 1)); break;
            case 5: header.sieType = GetSieFieldLong(record, 1); break;
            case 6:
            case 7: headOver = true; break;
            case 8: ansi = GetSieFieldText(record, 1).CompareNoCase("ANSI") == 0; break;
            default: break;
        }
    }
    file.CloseFile();
    // The scope date goes before the year's end. A start of 2024-01-01 with the scope date
    // 2024-06-30 gives "20240101-20240630"; with no scope date and the end 2024-12-31 it gives
    // "20240101-20241231".
    if (header.start.IsSet()) header.period = header.start.Format(2, 0);
    if (header.scopeDate.IsSet()) header.period += "-" + header.scopeDate.Format(2, 0);
    else if (header.end.IsSet()) header.period += "-" + header.end.Format(2, 0);
    return 1;
}

CPDate DateFromFileName(const CString& path) {
    const CString title = GetFileTitleOfPath(path);
    CPDate date;
    // Each run of six is tried before the first run of eight, so a six-character date late in the
    // name wins over an eight-character one before it. A title of eight characters has three runs
    // of six, from 0, 1 and 2, and one of eight; a title shorter than six has none.
    for (int width : {6, 8}) {
        for (int first = 0; first + width <= title.GetLength(); ++first)
            if (ParseDateRun(title.Mid(first, width), date)) return date;
    }
    return date;
}
