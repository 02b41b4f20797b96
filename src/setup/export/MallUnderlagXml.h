// The export of the basis of the group's annual-report template as one XML
// file: the headings and data rows of the annual report's data matrix with
// the group's amount unit, and (with Shift held) the heading structure of
// the open annual-report document. The annual report supplies its matrix,
// its document and its data references through CMallUnderlagSource; until
// it installs one there is nothing to export.
#pragma once

#include <vector>

#include "annualreport/controller/MallDocHeadings.h"
#include "platform/CString.h"

class CPDate;
class CSamtrakData;

// A heading row of the data matrix.
struct MallMatrixRubrik {
    CString name;
    int pos = -1;          // -1: no position
    int level = 0;
    CString docId;  // "S0040", "E12", ...
    bool hasHeading = false;  // comes from a heading of the annual report
};

// A data row of the data matrix.
struct MallMatrixRad {
    CString text;
    CString id;
};

// The document's headings come as MallDocRubrik (MallDocHeadings.h).
class CMallUnderlagSource {
public:
    virtual ~CMallUnderlagSource() = default;
    virtual std::vector<MallMatrixRubrik> GetMatrixRubriker() const = 0;
    virtual std::vector<MallMatrixRad> GetMatrixRader() const = 0;
    // The rate type the matrix gives the id; empty when none.
    virtual CString GetValutaTyp(const CString& id) const = 0;
    // Whether a piece enclosed in "#" is a data reference, and its key.
    virtual bool GetDataRefKey(const CString& piece, CString& key) const = 0;
    // The headings the open document lists directly; false without a
    // document.
    virtual bool GetDocumentRubriker(std::vector<MallDocRubrik>& headings) const = 0;
};

// Installs the source (null: none) and returns the one it replaces; the
// caller keeps ownership.
CMallUnderlagSource* SetMallUnderlagSource(CMallUnderlagSource* source);
CMallUnderlagSource* GetMallUnderlagSource();

// "kr", "kkr" or "Mkr" for the units 0, 1 and 2; "kr" for any other.
const char* MallEnhetText(int unit);

// The main document: the declaration, "Export" with Version, Skapad and
// TaxAr, the unit element with the matrix's heading and data rows.
CString BuildMallUnderlagXml(const CMallUnderlagSource& source, const CSamtrakData& group, const CPDate& today,
                             const CString& version);
// The second document: the document's headings with their alternatives
// and the data references of their texts and tables.
CString BuildMallRubrikXml(const CMallUnderlagSource& source, const std::vector<MallDocRubrik>& headings,
                           const CPDate& today, const CString& version);

// The name of the main file: "SamtrakMall<orgnr> <period end>.xml", the
// organisation number made a valid file name.
CString MallUnderlagFileName(const CString& orgnr, const CPDate& periodEnd);

// Writes the main file into the folder and tells the user where it is;
// with shift also the second file "SamtrakMall.xml". Each file is written
// beside its place and renamed over it only when whole; a file that cannot
// be written shows "Kan ej skapa '%s'." and leaves an earlier one as it
// was. False when nothing was exported (no source, or the main file
// failed).
bool ExportMallUnderlagXml(const CMallUnderlagSource& source, CSamtrakData& group, const CString& sieFolder,
                           bool shift);
