#include "worksheets/acquisition/BilForvarvTempl.h"

#include "foundation/format/ResString.h"
#include "gridprint/grid/LineSpacingGuard.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "worksheets/acquisition/BilForvarvDlg.h"

CBilForvarvTempl::CBilForvarvTempl(bool loading) : m_Header(loading) {
    m_Header.SetTempl(this);
    m_Data.SetTempl(this);
}

CBilForvarvTempl::~CBilForvarvTempl() {
    // The window goes while the parts it shows are still here.
    CloseWindow();
}

CString CBilForvarvTempl::GetNamn() const {
    if (m_Header.m_nBolagID == -1) return m_Header.m_strTitel;
    const CSamtrakData* group = GetSamtrakData();
    const CString name = group ? group->m_BolagHanterare.GetBolagNamn(m_Header.m_nBolagID) : CString();
    return name + " " + m_Header.m_strTitel;
}

void CBilForvarvTempl::OnRadIDDeleted(const CString& code) {
    if (code.IsEmpty()) return;
    // A row the delete refuses (a fixed row) is passed over and keeps its
    // code; after each removal the rows are scanned again from the start.
    int index = 0;
    while (index < m_Data.GetRadCount()) {
        if (m_Data.GetRad(index)->m_strRadID.CompareNoCase(code) == 0) {
            const int before = m_Data.GetRadCount();
            m_Data.DeleteRow(index + 1);
            if (m_Data.GetRadCount() < before) {
                index = 0;
                continue;
            }
        }
        ++index;
    }
}

CPDialog* CBilForvarvTempl::CreateDialog(QWidget* parent, int mode) { return new CBilForvarvDlg(parent, *this, mode); }

void CBilForvarvTempl::DetachWindow() {
    CDocTempl::DetachWindow();
    DetachViews();
}

void CBilForvarvTempl::DetachViews() { m_Data.DetachViews(); }

void CBilForvarvTempl::SetOwnerDialog(CBilOwnerDialog* dialog) {
    m_Data.SetOwnerDialog(dialog);
    m_Data.m_Notes.SetOwnerDialog(dialog);
}

// Printing ------------------------------------------------------------------------------------

int CBilForvarvTempl::PrintPageHeaderInt(int param, int) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    m_Header.SetLinePrint(linePrint);
    (void)m_Header.Print(param);
    CLineSpacingGuard spacing(*linePrint);
    spacing.Set(m_Header.GetLineSpacing());
    NewLine(200);
    return 1;
}

int CBilForvarvTempl::Print(int param) {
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
    PrintMultiLineText(LoadResString(kFotnotTextId), "Arial", ShellServices().defaultPrintFontSize * 10 / 14, 0,
                       100, false, false, false);
    NewLine(200);
    // Internal notes only when the print job asks for them.
    if (param == 1) PrintNotes(m_strInterna);
    return 1;
}

int CBilForvarvTempl::PrintPageFooterInt(int, int) {
    PrintFooter(m_Datum, m_strAttest, false);
    return 1;
}

// The record ------------------------------------------------------------------------------------

void CBilForvarvTempl::Save(CPCacheFile& file) const {
    CDocTempl::Save(file);
    m_Data.Save(file);
    m_Header.Save(file);
    file.WriteString(m_strAttest);
    WriteDate(file, m_Datum);
    file.WriteString(m_strInterna);
}

bool CBilForvarvTempl::Load(CRecordReader& in) {
    // Read into a worksheet of its own, so that a damaged record leaves
    // this one as it was.
    CBilForvarvTempl read(true);
    if (!read.CDocTempl::Load(in)) return false;
    if (!read.m_Data.Load(in) || !read.m_Header.Load(in)) return false;
    const CString attest = in.ReadString();
    const CPDateEx datum = in.ReadDate();
    const CString interna = in.Version() >= kInternaVersion ? in.ReadString() : CString();
    if (!in.IsOK()) return false;
    m_nID = read.m_nID;
    m_Status = read.m_Status;
    m_bDocFlag = read.m_bDocFlag;
    m_Data.TakeContent(read.m_Data);
    m_Header.m_strTitel = read.m_Header.m_strTitel;
    m_Header.m_strEnhet = read.m_Header.m_strEnhet;
    m_Header.m_Datum = read.m_Header.m_Datum;
    m_Header.m_strUpprattadAv = read.m_Header.m_strUpprattadAv;
    m_Header.m_Skattesats = read.m_Header.m_Skattesats;
    m_Header.m_nBolagID = read.m_Header.m_nBolagID;
    m_Header.m_Andel = read.m_Header.m_Andel;
    m_Header.m_ForvDatum = read.m_Header.m_ForvDatum;
    m_strAttest = attest;
    m_Datum = datum;
    m_strInterna = interna;
    return true;
}
