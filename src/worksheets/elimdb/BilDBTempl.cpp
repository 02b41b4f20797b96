/*
 * Holds the worksheet's data and carries results between its parts. A change in the income
 * statement part goes through RecalcFromRR, which hands the result to the balance part and
 * recalculates that too, while RecalcBR works on the balance part alone. WriteVerif puts the rows
 * of both parts into one voucher and has the group recalculate its eliminations. Save and Load
 * depend on the same field order, and Load fills a temporary worksheet before it touches this one.
 */
#include "worksheets/elimdb/BilDBTempl.h"

#include "foundation/format/ResString.h"
#include "gridprint/grid/LineSpacingGuard.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/documents/VerifPost.h"
#include "model/services/ShellServices.h"
#include "worksheets/elimdb/BilDBAktieDlg.h"

namespace {

// The first version whose worksheet records hold the internal notes.
constexpr int kElimDbInternaVersion = 24;
// The text that explains the marks of the equity rows.
constexpr unsigned kElimDbFotnotId = 59769;
// The grid row the opening result is moved from after a copy when the
// worksheet has no "EKFÅR" row.
constexpr int kElimDbCopyRecalcRow = 4;

}  // namespace

CString ElimDbFotnotText() { return LoadResString(kElimDbFotnotId); }

CBilDBTempl::CBilDBTempl(bool loading) : m_Header(loading) { LinkParts(); }

CBilDBTempl::~CBilDBTempl() {
    // The window goes while the parts it shows are still here.
    CloseWindow();
}

void CBilDBTempl::LinkParts() {
    m_Header.SetTempl(this);
    m_BRData.SetTempl(this);
    m_RRData.SetTempl(this);
}

// The defaults are applied over the copied header. The date and attest fields at the foot of the
// worksheet are not carried over, and the internal notes follow the footnote option.
std::unique_ptr<CDocTempl> CBilDBTempl::Clone(const CDocCopyOptions& options) const {
    auto copy = std::make_unique<CBilDBTempl>(false);
    copy->m_Header.CopyFrom(m_Header);
    copy->m_Header.InitDefaults();
    m_BRData.CopyTo(copy->m_BRData, options);
    m_RRData.CopyTo(copy->m_RRData, options);
    // The rows must be in place before the recalculations, which work on them. The income
    // statement goes first, because its result feeds the balance part.
    copy->m_BRData.EnsureEntryRows();
    (void)copy->RecalcFromRR(1, 0);
    int row = kElimDbCopyRecalcRow;
    for (int i = 0; i < copy->m_BRData.GetRadCount(); ++i) {
        // The search index counts data rows, while RecalcBR counts the heading rows too, hence the
        // added kRubrikRader. The first match wins, and case is ignored.
        if (copy->m_BRData.GetRad(i)->m_strRadID.CompareNoCase(CElimDbBRData::kResultatRadID) == 0) {
            row = i + CElimDbBRData::kRubrikRader;
            break;
        }
    }
    (void)copy->RecalcBR(row, CElimDbBRData::kIBDebet);
    if (options.fotnoter) copy->m_strInterna = m_strInterna;
    return copy;
}

void CBilDBTempl::OnRadIDDeleted(const CString& code) {
    m_BRData.DeleteRadID(code);
    m_RRData.DeleteRadID(code);
}

CPDialog* CBilDBTempl::CreateDialog(QWidget* parent, int mode) { return new CBilDBAktieDlg(parent, *this, mode); }

void CBilDBTempl::DetachWindow() {
    // The parts keep their own pointers to the dialog, which the base does not clear, so they are
    // detached as well.
    CDocTempl::DetachWindow();
    DetachDialogs();
}

void CBilDBTempl::DetachDialogs() {
    m_BRData.DetachDialog();
    m_RRData.DetachDialog();
    m_BRData.m_Notes.DetachDialog();
    m_RRData.m_Notes.DetachDialog();
}

// All four parts are set, although the dialog shows one view at a time, so that either view can
// ask for a new layout.
void CBilDBTempl::SetOwnerDialog(CBilOwnerDialog* dialog) {
    m_BRData.SetOwnerDialog(dialog);
    m_RRData.SetOwnerDialog(dialog);
    m_BRData.m_Notes.SetOwnerDialog(dialog);
    m_RRData.m_Notes.SetOwnerDialog(dialog);
}

int CBilDBTempl::GetElimKolumn() const {
    const CSamtrakData* group = GetSamtrakData();
    // Without an open group the answer is -1.
    return group ? group->GetElimTypes().GetKategori(kElimTyp) : -1;
}

bool CBilDBTempl::ExistsForBolag(int bolagId) const {
    const CSamtrakData* group = GetSamtrakData();
    // -1 stands for no subsidiary chosen, so two worksheets that both lack one are not taken as
    // duplicates.
    if (!group || bolagId == -1) return false;
    const CDocHant& store = group->m_DocHant;
    for (int i = 0; i < store.GetSize(); ++i) {
        // The store holds other kinds of documents too; the cast gives null for those and they are
        // passed over.
        const auto* other = dynamic_cast<const CBilDBTempl*>(store.GetAt(i));
        if (other && other != this && other->m_Header.m_nDotterID == bolagId) return true;
    }
    return false;
}

int CBilDBTempl::RecalcBR(int row, int col) {
    // The result row is passed as a copy, so the recalculation works from the values as they stood
    // at the call.
    const CElimDbRrRad resultat = m_RRData.m_Resultat;
    return m_BRData.Recalc(row, col, resultat);
}

int CBilDBTempl::RecalcFromRR(int row, int col) {
    const int result = m_RRData.Recalc(row, col);
    // The order matters: the adjustment needs the result just calculated, and the balance part
    // must have it before its own recalculation. The caller gets the income statement's return
    // value, not the balance part's.
    m_BRData.SetResultAdjustment(m_RRData.GetResultatBelopp());
    (void)RecalcBR(CElimDbBRData::kRubrikRader, CElimDbBRData::kUBForetag);
    return result;
}

void CBilDBTempl::WriteVerif(CString& note) {
    // Emptied first, so the caller gets an empty note when there is no group or voucher, or when
    // the voucher balances.
    note.Empty();
    CSamtrakData* group = GetSamtrakData();
    CVerifPost* post = GetVerifPost(kElimTyp);
    if (!group || !post) return;
    post->m_strText = m_Header.m_strTitel;
    m_BRData.AddVerifRader(*post, m_Header.m_nDotterID);
    m_RRData.AddVerifRader(*post, m_Header.m_nDotterID);
    CNum0 difference;
    // GetSumma returning false leads to the balance check, which gets the difference and the note
    // to fill in.
    if (!post->GetSumma(difference)) post->CheckBalans(note, difference);
    // Comes last, once the rows of both parts are in the voucher.
    group->m_KolumnHanterare.RecalcEliminations();
}

// Printing ------------------------------------------------------------------------------------

int CBilDBTempl::PrintPageHeaderInt(int param, int) {
    CLinePrint* linePrint = GetLinePrint();
    // Without a line printer nothing is printed, and the return value is the same as after
    // printing.
    if (!linePrint) return 1;
    m_Header.SetLinePrint(linePrint);
    (void)m_Header.Print(param);
    NewLine(200);
    return 1;
}

int CBilDBTempl::Print(int param) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    // Both parts and their notes are printed whichever view the dialog shows, and each needs the
    // line printer before its Print is called.
    for (CPrintData* part : std::initializer_list<CPrintData*>{&m_BRData, &m_RRData, &m_BRData.m_Notes, &m_RRData.m_Notes})
        part->SetLinePrint(linePrint);
    KeepLines(200);
    (void)m_BRData.Print(param);
    NewLine(200);
    (void)m_BRData.m_Notes.Print(param);
    NewLine(200);
    // The text is set in ten fourteenths of the default size, so 14 gives 10.
    PrintMultiLineText(ElimDbFotnotText(), "Arial", ShellServices().defaultPrintFontSize * 10 / 14, 0, 100, false,
                       false, false);
    NewLine(200);
    KeepLines(200);
    (void)m_RRData.Print(param);
    NewLine(200);
    (void)m_RRData.m_Notes.Print(param);
    // Internal notes only when the print job asks for them.
    if (param == 1) PrintNotes(m_strInterna);
    return 1;
}

int CBilDBTempl::PrintPageFooterInt(int, int) {
    PrintFooter(m_Datum, m_strAttest, false);
    return 1;
}

// The record ------------------------------------------------------------------------------------

void CBilDBTempl::Save(CPCacheFile& file) const {
    // Load reads the fields in exactly this order, so a field added here must be read at the same
    // place there, behind a version test for older records.
    CDocTempl::Save(file);
    m_BRData.Save(file);
    m_RRData.Save(file);
    file.WriteString(m_Header.m_strTitel);
    file.WriteString(m_Header.m_strEnhet);
    file.WriteString(m_Header.m_strNummer);
    WriteDate(file, m_Header.m_Datum);
    file.WriteString(m_Header.m_strUpprattadAv);
    file.WriteNum(m_Header.m_Andel);
    file.WriteInt(m_Header.m_nDotterID);
    // Load reads a string at this place and drops it; leaving it out would shift every field after
    // it.
    file.WriteString(CString());
    WriteDate(file, m_Datum);
    file.WriteString(m_strAttest);
    file.WriteString(m_strInterna);
}

bool CBilDBTempl::Load(CRecordReader& in) {
    // Read into a worksheet of its own, so that a damaged record leaves
    // this one as it was.
    CBilDBTempl read(true);
    if (!read.CDocTempl::Load(in)) return false;
    if (!read.m_BRData.Load(in) || !read.m_RRData.Load(in)) return false;
    CElimDbDataHeader& header = read.m_Header;
    header.m_strTitel = in.ReadString();
    header.m_strEnhet = in.ReadString();
    header.m_strNummer = in.ReadString();
    header.m_Datum = in.ReadDate();
    header.m_strUpprattadAv = in.ReadString();
    // The share is written with six decimals and read with all six, so
    // that a save never changes it.
    in.ReadNum(header.m_Andel);
    header.m_nDotterID = in.ReadInt();
    (void)in.ReadString();
    read.m_Datum = in.ReadDate();
    read.m_strAttest = in.ReadString();
    // Older records end with the attest text, and their internal notes stay empty.
    if (in.Version() >= kElimDbInternaVersion) read.m_strInterna = in.ReadString();
    // Nothing has been assigned to this worksheet yet, so one test after all the reads is enough.
    if (!in.IsOK()) return false;
    // The base's fields were also read into the temporary worksheet and must be taken over one by
    // one. A field that Load reads but that is missing from this list would be lost.
    m_nID = read.m_nID;
    m_Status = read.m_Status;
    m_bDocFlag = read.m_bDocFlag;
    m_BRData.TakeContent(read.m_BRData);
    m_RRData.TakeContent(read.m_RRData);
    m_Header.CopyFrom(read.m_Header);
    m_Datum = read.m_Datum;
    m_strAttest = read.m_strAttest;
    m_strInterna = read.m_strInterna;
    return true;
}
