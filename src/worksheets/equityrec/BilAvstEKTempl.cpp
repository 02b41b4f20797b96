/*
 * Creates, copies, prints, saves and loads the worksheet, whose content lies in the rows, the
 * header and three members of its own. The dialog edits these directly, and the parts hold a link
 * back to it that SetOwnerDialog makes and DetachViews cuts. Save and Load must pass through the
 * fields in the same order, because the record is read purely by position.
 */
#include "worksheets/equityrec/BilAvstEKTempl.h"

#include "foundation/format/ResString.h"
#include "gridprint/grid/LineSpacingGuard.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"
#include "worksheets/equityrec/BilAvstEKDlg.h"

CBilAvstEKTempl::CBilAvstEKTempl(bool loading) {
    if (!loading) m_Header.InitDefaults();
}

CBilAvstEKTempl::~CBilAvstEKTempl() {
    // The window goes while the parts it shows are still here.
    CloseWindow();
}

std::unique_ptr<CDocTempl> CBilAvstEKTempl::Clone(const CDocCopyOptions& options) const {
    return CopyForNewPeriod(options.ubTillIb, options.fotnoter);
}

std::unique_ptr<CBilAvstEKTempl> CBilAvstEKTempl::CopyForNewPeriod(bool carry, bool keepTexts) const {
    // Built as if for loading, so that the header's defaults are not filled in until InitDefaults
    // is called below.
    auto copy = std::make_unique<CBilAvstEKTempl>(true);
    copy->m_Header.CopyPrintSettings(m_Header);
    copy->m_Header.m_strNamn = m_Header.m_strNamn;
    // InitDefaults sets the date, the author and the unit but leaves the name alone, so the name
    // copied above stays.
    copy->m_Header.InitDefaults();
    m_Data.CopyTo(copy->m_Data, carry, keepTexts);
    // The attest and the worksheet's own date are not carried over, so the copy starts without
    // them.
    if (keepTexts) copy->m_strInterna = m_strInterna;
    return copy;
}

CPDialog* CBilAvstEKTempl::CreateDialog(QWidget* parent, int mode) { return new CBilAvstEKDlg(parent, *this, mode); }

void CBilAvstEKTempl::DetachWindow() {
    CDocTempl::DetachWindow();
    DetachViews();
}

void CBilAvstEKTempl::DetachViews() { m_Data.DetachViews(); }

void CBilAvstEKTempl::SetOwnerDialog(CBilOwnerDialog* dialog) {
    m_Data.SetOwnerDialog(dialog);
    m_Data.m_Notes.SetOwnerDialog(dialog);
}

// Printing ------------------------------------------------------------------------------------

int CBilAvstEKTempl::PrintPageHeaderInt(int param, int) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    m_Header.SetLinePrint(linePrint);
    (void)m_Header.Print(param);
    CLineSpacingGuard spacing(*linePrint);
    spacing.Set(m_Header.GetLineSpacing());
    NewLine(200);
    return 1;
}

int CBilAvstEKTempl::Print(int param) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    m_Data.SetLinePrint(linePrint);
    m_Data.m_Notes.SetLinePrint(linePrint);
    // A worksheet starts on a page of its own unless the page is empty.
    KeepLines(200);
    (void)m_Data.Print(param);
    NewLine(200);
    (void)m_Data.m_Notes.Print(param);
    NewLine(200);
    // The text is printed at 10/14 of the default size, so 14 gives 10. Multiplying first matters:
    // in whole numbers, 10 / 14 alone is 0.
    PrintMultiLineText(LoadResString(kFotnotTextId), "Arial",
                       ShellServices().defaultPrintFontSize * 10 / 14, 0, 100, false, false, false);
    // Internal notes only when the print job asks for them.
    if (param == 1) PrintNotes(m_strInterna);
    return 1;
}

int CBilAvstEKTempl::PrintPageFooterInt(int, int) {
    // The footer shows the worksheet's own date, not the one stamped into the header.
    PrintFooter(m_Datum, m_strAttest, false);
    return 1;
}

// The record ------------------------------------------------------------------------------------

void CBilAvstEKTempl::Save(CPCacheFile& file) const {
    // Every field is written unconditionally; only Load has to deal with records that lack some.
    CDocTempl::Save(file);
    m_Data.Save(file);
    m_Header.Save(file);
    file.WriteString(m_strAttest);
    WriteDate(file, m_Datum);
    file.WriteString(m_strInterna);
}

bool CBilAvstEKTempl::Load(CRecordReader& in) {
    // Read into a worksheet of its own, so that a damaged record leaves
    // this one as it was.
    CBilAvstEKTempl read(true);
    // The qualified call reads just the document part. A plain read.Load(in) would enter this
    // override again, without end.
    if (!read.CDocTempl::Load(in)) return false;
    if (!read.m_Data.Load(in) || !read.m_Header.Load(in)) return false;
    CString attest;
    CPDateEx datum;
    // A record of version 21 has neither these two fields nor the internal notes, one of version
    // 22 or 23 has these two only, and from version 24 all three are present.
    if (in.Version() >= kAttestVersion) {
        attest = in.ReadString();
        datum = in.ReadDate();
    }
    const CString interna = in.Version() >= kInternaVersion ? in.ReadString() : CString();
    if (!in.IsOK()) return false;
    m_nID = read.m_nID;
    m_Status = read.m_Status;
    m_bDocFlag = read.m_bDocFlag;
    m_Data.TakeContent(read.m_Data);
    // The header's recorded fields are taken one by one, so its other state, such as the print
    // settings, is kept.
    m_Header.m_strEnhet = read.m_Header.m_strEnhet;
    m_Header.m_Datum = read.m_Header.m_Datum;
    m_Header.m_strUpprattadAv = read.m_Header.m_strUpprattadAv;
    m_Header.m_strNamn = read.m_Header.m_strNamn;
    m_strAttest = attest;
    m_Datum = datum;
    m_strInterna = interna;
    return true;
}
