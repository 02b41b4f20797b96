/*
 * Keeps a general voucher worksheet and turns it into a group voucher, a printout or a file
 * record. The header names the elimination type, and Post looks up the voucher by it, hands it the
 * text and the rows of both sections and has the group's elimination columns recomputed. The
 * sections, the header and the notes are linked to this object and to at most one owner dialog,
 * which must be detached when the window goes. Save and Load have to agree on the order of the
 * fields.
 */
#include "worksheets/general/BilGenTempl.h"

#include "gridprint/grid/LineSpacingGuard.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifPost.h"
#include "worksheets/general/BilGenDlg.h"

namespace {

// The first version whose worksheet records hold the internal notes.
constexpr int kGenInternaVersion = 24;

}  // namespace

CBilGenTempl::CBilGenTempl(bool loading) : m_Header(loading) { LinkParts(); }

CBilGenTempl::~CBilGenTempl() {
    // The window goes while the parts it shows are still here.
    CloseWindow();
}

void CBilGenTempl::LinkParts() {
    m_Header.SetTempl(this);
    m_BRData.SetTempl(this);
    m_RRData.SetTempl(this);
}

// InitNew must follow CopyFrom to renew what a new year needs, and the title is put back after it.
// The result is recomputed before the totals, since it feeds a balance-sheet row. The attest date
// and attest are not carried over, so the copy starts unattested.
std::unique_ptr<CDocTempl> CBilGenTempl::Clone(const CDocCopyOptions& options) const {
    auto copy = std::make_unique<CBilGenTempl>(false);
    copy->m_Header.CopyPrintSettings(m_Header);
    copy->m_Header.CopyFrom(m_Header);
    copy->m_Header.InitNew();
    copy->m_Header.m_strTitel = m_Header.m_strTitel;
    m_RRData.CopyTo(copy->m_RRData, options);
    m_BRData.CopyTo(copy->m_BRData, options);
    copy->m_RRData.RecalcResult(1, false);
    copy->m_BRData.RecalcTotals(-1);
    if (options.fotnoter) copy->m_strInterna = m_strInterna;
    return copy;
}

void CBilGenTempl::OnRadIDDeleted(const CString& code) {
    // Runs backwards because a deletion moves the later rows up: with matches at 1 and 2, going
    // forwards would delete 1 and then skip the other, now at 1. DeleteRow counts the heading rows
    // too, hence the added offset.
    for (int i = m_BRData.GetRadCount() - 1; i >= 0; --i)
        if (m_BRData.GetRad(i)->m_strRadID.CompareNoCase(code) == 0) m_BRData.DeleteRow(i + CGenBRData::kRubrikRader);
    for (int i = m_RRData.GetRadCount() - 1; i >= 0; --i)
        if (m_RRData.GetRad(i)->m_strRadID.CompareNoCase(code) == 0) m_RRData.DeleteRow(i + CGenRRData::kRubrikRader);
}

CPDialog* CBilGenTempl::CreateDialog(QWidget* parent, int mode) { return new CBilGenDlg(parent, *this, mode); }

void CBilGenTempl::DetachWindow() {
    CDocTempl::DetachWindow();
    DetachDialogs();
}

void CBilGenTempl::DetachDialogs() {
    m_Header.DetachDialog();
    m_BRData.DetachDialog();
    m_RRData.DetachDialog();
    m_BRData.m_Notes.DetachDialog();
    m_RRData.m_Notes.DetachDialog();
}

void CBilGenTempl::SetOwnerDialog(CBilOwnerDialog* dialog) {
    m_BRData.m_Notes.SetOwnerDialog(dialog);
    m_RRData.m_Notes.SetOwnerDialog(dialog);
    m_BRData.SetOwnerDialog(dialog);
    m_RRData.SetOwnerDialog(dialog);
}

// The type is found by its name in the group's catalogue; without group data the answer is also
// -1.
int CBilGenTempl::GetElimTypId() const {
    const CSamtrakData* group = GetSamtrakData();
    const CElimineringTypInfo* typ = group ? group->GetElimTypes().FindByName(m_Header.m_strElimTyp) : nullptr;
    return typ ? typ->m_nID : -1;
}

int CBilGenTempl::GetElimKolumn() const {
    const CSamtrakData* group = GetSamtrakData();
    const int typ = GetElimTypId();
    return group && typ != -1 ? group->GetElimTypes().GetKategori(typ) : -1;
}

// Without a type it returns before any voucher is fetched. A missing group or voucher also gives
// false, but with an empty note. An imbalance only fills the note: the rows stay posted and the
// result is true.
bool CBilGenTempl::Post(CString& note) {
    note.Empty();
    const int typ = GetElimTypId();
    if (typ == -1) {
        note = kNoElimTypNote;
        return false;
    }
    CSamtrakData* group = GetSamtrakData();
    CVerifPost* post = GetVerifPost(typ);
    if (!group || !post) return false;
    post->m_strText = m_Header.m_strVerText;
    m_BRData.AddVerifRows(*post);
    m_RRData.AddVerifRows(*post);
    CNum0 difference;
    if (!post->GetSumma(difference)) post->CheckBalans(note, difference);
    // Comes last, so that the columns are booked from the voucher's new rows.
    group->m_KolumnHanterare.RecalcEliminations();
    return true;
}

// Printing ------------------------------------------------------------------------------------

int CBilGenTempl::PrintPageHeaderInt(int param, int) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    m_Header.SetLinePrint(linePrint);
    (void)m_Header.Print(param);
    CLineSpacingGuard spacing(*linePrint);
    spacing.Set(m_Header.GetLineSpacing());
    NewLine(200);
    return 1;
}

int CBilGenTempl::Print(int param) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    // The parts need the line printer before their Print calls below.
    m_BRData.SetLinePrint(linePrint);
    m_RRData.SetLinePrint(linePrint);
    m_BRData.m_Notes.SetLinePrint(linePrint);
    KeepLines(200);
    (void)m_BRData.Print(param);
    NewLine(200);
    (void)m_RRData.Print(param);
    NewLine(200);
    (void)m_BRData.m_Notes.Print(param);
    // Internal notes only when the print job asks for them.
    if (param == 1) PrintNotes(m_strInterna);
    return 1;
}

int CBilGenTempl::PrintPageFooterInt(int, int) {
    PrintFooter(m_AttestDatum, m_strAttest, false);
    return 1;
}

// The record ------------------------------------------------------------------------------------

void CBilGenTempl::Save(CPCacheFile& file) const {
    // The fields go out in the order Load reads them. The internal notes are written without a
    // version check; only reading has one.
    CDocTempl::Save(file);
    m_BRData.Save(file);
    m_RRData.Save(file);
    m_Header.Save(file);
    WriteDate(file, m_AttestDatum);
    file.WriteString(m_strAttest);
    file.WriteString(m_strInterna);
}

bool CBilGenTempl::Load(CRecordReader& in) {
    // Read into a worksheet of its own, so that a damaged record leaves
    // this one as it was.
    CBilGenTempl read(true);
    // The qualified name runs the base class's reader; a plain Load would call this method again
    // without end.
    if (!read.CDocTempl::Load(in)) return false;
    if (!read.m_BRData.Load(in) || !read.m_RRData.Load(in) || !read.m_Header.Load(in)) return false;
    const CPDateEx attestDatum = in.ReadDate();
    const CString attest = in.ReadString();
    // A record of version 23 ends before this text; reading it anyway would take bytes that belong
    // to whatever follows.
    const CString interna = in.Version() >= kGenInternaVersion ? in.ReadString() : CString();
    // One check covers the three reads above. From here on nothing can be refused, so the
    // worksheet is replaced as a whole.
    if (!in.IsOK()) return false;
    m_nID = read.m_nID;
    m_Status = read.m_Status;
    m_bDocFlag = read.m_bDocFlag;
    // Only the content is taken, as the parts of the temporary worksheet are linked to it and it
    // is gone on return.
    m_BRData.TakeContent(read.m_BRData);
    m_RRData.TakeContent(read.m_RRData);
    m_Header.CopyFrom(read.m_Header);
    m_AttestDatum = attestDatum;
    m_strAttest = attest;
    m_strInterna = interna;
    m_BRData.RecalcTotals(-1);
    return true;
}
