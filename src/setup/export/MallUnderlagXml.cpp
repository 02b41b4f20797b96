/*
 * Builds two XML documents in memory from what a CMallUnderlagSource supplies and writes them into
 * a folder. ExportMallUnderlagXml is the way in: it names the main file, has BuildMallUnderlagXml
 * fill it from the data matrix, and on request has BuildMallRubrikXml walk the open document's
 * heading tree for a second file. The writer is passed by reference down the visiting functions
 * and is only ever appended to, so the order of the calls is the order of the elements. Both
 * builders work on the source they are given; the installed pointer is touched only by its own set
 * and get functions.
 */
#include "setup/export/MallUnderlagXml.h"

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "foundation/format/VersionInfo.h"
#include "foundation/values/Date.h"
#include "foundation/xml/XmlWriter.h"
#include "foundation/files/ReplacingFile.h"
#include "model/data/SamtrakData.h"

namespace {

// Not owned: whoever installs a source must put the previous one back before destroying it, or
// later callers get a dangling pointer.
CMallUnderlagSource* g_mallUnderlagSource = nullptr;

// MallWriteFile writes the buffer's bytes unconverted, so text added to the writer must already be
// in the encoding named here.
const char* const kMallXmlDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";
// The tag is left open on purpose: each builder adds its attributes and then appends the closing
// ">" itself.
const char* const kMallExportStart = "<Export Program=\"Pelgo Samtrak\"";
const char* const kMallUnitElement = "ArsRedovisningKopplingsRefNot";

CString MallTrimmed(const CString& text) {
    CString trimmed(text);
    trimmed.Trim();
    return trimmed;
}

// Appends one "<NotRad .../>" of a text or table; a key is written once
// per text or table (written holds the keys, tab-separated).
void MallWriteDataRef(CPXmlWriter& xml, const CMallUnderlagSource& source, const CString& rowName,
                      const CString& key) {
    // The reference is the key without its last character, so a key "AB1x" gives "AB1". The rate
    // type is looked up by this shortened form, while repeats are detected by the full key.
    const CString ref = key.IsEmpty() ? CString() : key.Left(key.GetLength() - 1);
    const CString valuta = source.GetValutaTyp(ref);
    xml.Append("<NotRad");
    xml.AddAttribute("RadNamn", rowName);
    xml.AddAttribute("KopplingsRef", ref);
    xml.AddAttribute("ValutaTyp", valuta.IsEmpty() ? CString("Tomt") : valuta);
    xml.Append("/>");
}

// Compares whole fields, so "A1" is not taken for "A12". A key holding a tab would be split here
// and never be found again.
bool MallKeyWritten(const CString& written, const CString& key) {
    const int count = written.IsEmpty() ? 0 : CountFields(written, '\t', true);
    for (int i = 0; i < count; ++i)
        if (GetField(written, i, '\t') == key) return true;
    return false;
}

// Scans the text for pieces enclosed in "#" that are data references.
void MallScanText(CPXmlWriter& xml, const CMallUnderlagSource& source, const CString& text, const CString& rowName,
                  CString& written) {
    // Tries each pair of neighbouring marks in turn. In "#x#A#" the piece "#x#" is tried first; if
    // it is no reference, its closing mark opens "#A#". A mark without a partner ends the scan.
    int start = text.Find('#');
    while (start >= 0) {
        const int end = text.Find('#', start + 1);
        if (end < 0) break;
        CString key;
        // The piece goes to the source with both marks. A reference with an empty key counts as
        // none, so its closing mark is tried again as an opening one.
        if (source.GetDataRefKey(text.Mid(start, end - start + 1), key) && !key.IsEmpty()) {
            if (!MallKeyWritten(written, key)) {
                if (!written.IsEmpty()) written += "\t";
                written += key;
                MallWriteDataRef(xml, source, rowName, key);
            }
            // Here the closing mark is used up by the reference, so the search resumes after it,
            // also when the key was a repeat.
            start = text.Find('#', end + 1);
        } else {
            // The closing mark may open the next reference.
            start = end;
        }
    }
}

void MallVisitTabell(CPXmlWriter& xml, const CMallUnderlagSource& source, const MallDocTabell& table) {
    // Shared by all rows of the table: a reference repeated in a later row is listed only under
    // the name of the row where it came first.
    CString written;
    for (const MallDocTabell::Row& row : table.rows) {
        const CString rowText = row.cells.empty() ? CString() : MallTrimmed(row.cells[0]);
        for (size_t cell = 0; cell < row.cells.size(); ++cell) {
            MallScanText(xml, source, row.cells[cell], rowText, written);
            // A linked row gets an entry with empty reference and rate type, besides any
            // references in its cells. It comes after those of the first cell and before those of
            // the others; a row without cells gets none.
            if (cell == 0 && row.dataLinked) {
                xml.Append("<NotRad");
                xml.AddAttribute("RadNamn", rowText);
                xml.AddAttribute("KopplingsRef", "");
                xml.AddAttribute("ValutaTyp", "");
                xml.Append("/>");
            }
        }
    }
}

void MallVisitAlt(CPXmlWriter& xml, const CMallUnderlagSource& source, const MallDocAlternativ& alternative) {
    xml.Append("<AlternativRad");
    xml.AddAttribute("Namn", alternative.name);
    xml.AddAttribute("Default", alternative.isDefault ? "1" : "");
    xml.Append(">");
    for (const MallDocInnehall& content : alternative.content) {
        if (content.isTable) {
            MallVisitTabell(xml, source, content.table);
        } else {
            // Starts afresh for each text, so two texts of one alternative may list the same key.
            // The row name is empty, as a text has no rows.
            CString written;
            MallScanText(xml, source, content.text, CString(), written);
        }
    }
    xml.Append("</AlternativRad>");
}

void MallVisitRub(CPXmlWriter& xml, const CMallUnderlagSource& source, const MallDocRubrik& heading) {
    xml.Append("<RubrikRad");
    xml.AddAttribute("Namn", heading.name);
    xml.AddAttribute("DocID", heading.docId);
    xml.Append("><AlternativRader>");
    for (const MallDocAlternativ& alternative : heading.alternatives) MallVisitAlt(xml, source, alternative);
    xml.Append("</AlternativRader>");
    // Subheadings nest directly in their parent's element, after its closed list of alternatives,
    // to whatever depth the document has.
    for (const MallDocRubrik& sub : heading.subheadings) MallVisitRub(xml, source, sub);
    xml.Append("</RubrikRad>");
}

// Writes the bytes under a name of their own beside the path and renames
// them over it when whole.
bool MallWriteFile(const CString& path, const CString& bytes) {
    CReplacingFile file;
    // The chain stops at the first failure, so Commit is reached only when every byte has been
    // written.
    return file.Open(path) && file.Write(bytes.c_str(), static_cast<size_t>(bytes.GetLength())) && file.Commit();
}

}  // namespace

CMallUnderlagSource* SetMallUnderlagSource(CMallUnderlagSource* source) {
    CMallUnderlagSource* previous = g_mallUnderlagSource;
    g_mallUnderlagSource = source;
    return previous;
}

CMallUnderlagSource* GetMallUnderlagSource() { return g_mallUnderlagSource; }

const char* MallEnhetText(int unit) {
    switch (unit) {
    case 1:
        return "kkr";
    case 2:
        return "Mkr";
    default:
        return "kr";
    }
}

CString BuildMallUnderlagXml(const CMallUnderlagSource& source, const CSamtrakData& group, const CPDate& today,
                             const CString& version) {
    CPXmlWriter xml;
    xml.buffer = kMallXmlDeclaration;
    xml.Append(kMallExportStart);
    xml.AddAttribute("Version", version);
    xml.AddAttribute("Skapad", today);
    // The year after the one the accounts end in: a period ending in 2023 gives 2024.
    xml.AddAttributeRaw("TaxAr", FormatString("%d", group.m_RakSlut.GetYear() + 1).c_str());
    xml.Append(">");
    xml.Append(FormatString("<%s Enhet=\"%s\">", kMallUnitElement, MallEnhetText(group.m_Enhet.GetEnhet())));
    xml.Append("<RubrikRader>");
    // Counts written rows only: a skipped row uses up no number, so the ids run 0, 1, 2 without
    // gaps. The data rows start again from 0.
    int unikId = 0;
    for (const MallMatrixRubrik& row : source.GetMatrixRubriker()) {
        if (row.pos == -1 || !row.hasHeading) continue;
        xml.Append("<RubrikRad");
        xml.AddAttribute("UnikID", unikId++);
        xml.AddAttribute("RadNamn", MallTrimmed(row.name));
        xml.AddAttribute("Pos", row.pos);
        xml.AddAttribute("Level", row.level);
        xml.AddAttribute("DocID", row.docId);
        xml.Append("/>");
    }
    xml.Append("</RubrikRader><NotRader>");
    unikId = 0;
    for (const MallMatrixRad& row : source.GetMatrixRader()) {
        // The matrix id is used whole here, unlike the keys in MallWriteDataRef, which lose their
        // last character.
        const CString valuta = source.GetValutaTyp(row.id);
        xml.Append("<NotRad");
        xml.AddAttribute("UnikID", unikId++);
        xml.AddAttribute("RadNamn", MallTrimmed(row.text));
        xml.AddAttribute("KopplingsRef", row.id);
        xml.AddAttribute("ValutaTyp", valuta.IsEmpty() ? CString("Tomt") : valuta);
        xml.Append("/>");
    }
    xml.Append("</NotRader>");
    xml.Append(FormatString("</%s>", kMallUnitElement));
    xml.Append("</Export>");
    return xml.buffer;
}

CString BuildMallRubrikXml(const CMallUnderlagSource& source, const std::vector<MallDocRubrik>& headings,
                           const CPDate& today, const CString& version) {
    CPXmlWriter xml;
    xml.buffer = kMallXmlDeclaration;
    xml.Append(kMallExportStart);
    xml.AddAttribute("Version", version);
    xml.AddAttribute("Skapad", today);
    xml.Append("><RubrikRader>");
    for (const MallDocRubrik& heading : headings) MallVisitRub(xml, source, heading);
    xml.Append("</RubrikRader></Export>");
    return xml.buffer;
}

CString MallUnderlagFileName(const CString& orgnr, const CPDate& periodEnd) {
    // An end date of 31 December 2023 and the number "123" give "SamtrakMall123 2023-12-31.xml".
    // Without an end date the date part is empty.
    const CString date = periodEnd.IsSet()
                             ? FormatString("%04d-%02d-%02d", periodEnd.GetYear(), static_cast<int>(periodEnd.GetMonth()),
                                            static_cast<int>(periodEnd.GetDay()))
                             : CString();
    // The organisation number comes from outside: it must not lead the
    // file out of the folder or make a name the file system refuses.
    return MakeValidFileName(FormatString("SamtrakMall%s %s.xml", orgnr, date));
}

bool ExportMallUnderlagXml(const CMallUnderlagSource& source, CSamtrakData& group, const CString& sieFolder,
                           bool shift) {
    const CPDate today(CPDate::kToday);
    const CString version = GetModuleVersionString("FileVersion");
    // The folder is joined as it stands, so it must end with a path separator.
    const CString path = sieFolder + MallUnderlagFileName(group.GetOrgnr(), group.m_RakSlut);
    bool exported = false;
    if (MallWriteFile(path, BuildMallUnderlagXml(source, group, today, version))) {
        MessageInfo(FormatString("XML-filen '%s' är klar för att skickas iväg/användas.", path));
        exported = true;
    } else {
        MessageWarning(FormatString("Kan ej skapa '%s'.", path));
    }
    std::vector<MallDocRubrik> headings;
    // The source is asked for the document's headings only with shift held. The second file is
    // tried even when the main one failed, and its outcome does not change the return value.
    if (shift && source.GetDocumentRubriker(headings)) {
        const CString second = sieFolder + "SamtrakMall.xml";
        if (!MallWriteFile(second, BuildMallRubrikXml(source, headings, today, version)))
            MessageWarning(FormatString("Kan ej skapa '%s'.", second));
    }
    return exported;
}
