/*
 * Ties together the parts of the intra-group balances worksheet: header, items with their notes,
 * summary and attest. Post looks up the elimination type named in the header, writes the summary's
 * amounts as rows of that type's voucher and then has the group's eliminations recalculated. The
 * summary is rebuilt from the items when a row code disappears or when an older file holds none.
 * Save and Load depend on the same field order, and Load changes this worksheet only after the
 * whole record has been read.
 */
#include "worksheets/intragroup/BilIntMellHavTmpl.h"

#include "gridprint/grid/LineSpacingGuard.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifPost.h"
#include "worksheets/intragroup/BilIntMellHavDlg.h"

namespace {

// The first versions whose worksheet records hold the internal notes and
// the summary.
constexpr int kImhInternaVersion = 24;
constexpr int kImhSamVersion = 98;
// The company of the posted rows: no company of the group.
constexpr int kImhVerifBolagID = 0;

}  // namespace

CBilIntMellHavTmpl::CBilIntMellHavTmpl(bool loading) : m_Header(loading) { LinkParts(); }

CBilIntMellHavTmpl::~CBilIntMellHavTmpl() {
    // The window goes while the parts it shows are still here.
    CloseWindow();
}

void CBilIntMellHavTmpl::LinkParts() {
    m_Header.SetTempl(this);
    m_ElimBP.SetTempl(this);
    m_Sam.SetTempl(this);
}

std::unique_ptr<CDocTempl> CBilIntMellHavTmpl::Clone(const CDocCopyOptions& options) const {
    // The copy starts without items, summary, notes or attest; the header is carried over, and the
    // internal notes only if the options ask for footnotes.
    auto copy = std::make_unique<CBilIntMellHavTmpl>(false);
    copy->m_Header.CopyFrom(m_Header);
    copy->m_Header.InitNew();
    // Set again after InitNew, so the copy has the source's title whatever InitNew does to it.
    copy->m_Header.m_strTitel = m_Header.m_strTitel;
    if (options.fotnoter) copy->m_strInterna = m_strInterna;
    return copy;
}

void CBilIntMellHavTmpl::OnRadIDDeleted(const CString& code) {
    // If no item used the code, sums and summary stay as they are. Otherwise the items' sums are
    // renewed before the summary is built from them.
    if (!m_ElimBP.RemoveRadID(code)) return;
    m_ElimBP.RecalcSum();
    m_Sam.Rebuild();
}

CPDialog* CBilIntMellHavTmpl::CreateDialog(QWidget* parent, int mode) {
    return new CBilIntMellHavDlg(parent, *this, mode);
}

void CBilIntMellHavTmpl::DetachWindow() {
    CDocTempl::DetachWindow();
    DetachDialogs();
}

void CBilIntMellHavTmpl::SetOwnerDialog(CBilOwnerDialog* dialog) {
    if (dialog) {
        m_ElimBP.SetOwnerDialog(dialog);
        m_ElimBP.m_Notes.SetOwnerDialog(dialog);
    } else {
        m_ElimBP.DetachDialog();
    }
    m_Sam.SetOwnerDialog(dialog);
}

int CBilIntMellHavTmpl::GetElimKolumn() const {
    // An empty type counts as intra-group balances, while a name that is not found gives -1. Post
    // relies on this difference to choose its note.
    if (m_Header.m_strElimTyp.IsEmpty()) return CElimineringTypInfo::kIntMellanhav;
    const CSamtrakData* group = GetSamtrakData();
    const CElimineringTypInfo* typ = group ? group->GetElimTypes().FindByName(m_Header.m_strElimTyp) : nullptr;
    return typ ? typ->m_nKategori : -1;
}

bool CBilIntMellHavTmpl::Post(CString& note) {
    note.Empty();
    if (GetElimKolumn() == -1) {
        note = kOkandElimTypNote;
        return false;
    }
    CSamtrakData* group = GetSamtrakData();
    const CElimineringTypInfo* typ = group ? group->GetElimTypes().FindByName(m_Header.m_strElimTyp) : nullptr;
    // Reached with an empty type, which passed the test above but names nothing to post to.
    if (!typ) {
        note = kIngenElimTypNote;
        return false;
    }
    CVerifPost* post = GetVerifPost(typ->m_nID);
    if (!post) return false;
    post->m_strText = m_Header.m_strVerText;
    for (const auto& rad : m_Sam.m_Rader) {
        const CNum0E& amount = rad->m_Elimineras;
        // An invalid amount is neither empty nor 0, so it is posted and not silently dropped.
        if (amount.IsEmptyState() || (amount.IsValid() && amount.m_Value == 0)) continue;
        CVerifRad& row = post->AddRad();
        row.m_strRadID = rad->m_strRadID;
        // The amount keeps its sign and goes into debit: -500 becomes a debit of -500, not a
        // credit of 500.
        row.m_Debet = amount;
        (void)row.m_Kredit.SetRaw(0, false, 0);  // 0 always fits
        row.m_nBolagID = kImhVerifBolagID;
    }
    CNum0 difference;
    // An imbalance does not undo the posting; it is only handed on for the note.
    if (!post->GetSumma(difference)) post->CheckBalans(note, difference);
    // Comes last, so that the eliminations are calculated with the new rows in place.
    group->m_KolumnHanterare.RecalcEliminations();
    return true;
}

// Printing ------------------------------------------------------------------------------------

int CBilIntMellHavTmpl::PrintPageHeaderInt(int param, int) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    m_Header.SetLinePrint(linePrint);
    (void)m_Header.Print(param);
    CLineSpacingGuard spacing(*linePrint);
    spacing.Set(m_Header.GetLineSpacing());
    NewLine(200);
    return 1;
}

int CBilIntMellHavTmpl::Print(int param) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    // Each part prints through its own pointer, so all three need the line printer before the
    // first Print call.
    m_ElimBP.SetLinePrint(linePrint);
    m_Sam.SetLinePrint(linePrint);
    m_ElimBP.m_Notes.SetLinePrint(linePrint);
    KeepLines(200);
    {
        // Reconciled items print as "X".
        m_ElimBP.SetPrintMode(true);
        // The destructor ends print mode when the block is left, even by an exception, so the
        // items show normally on screen afterwards.
        struct PrintModeEnd {
            CIntMellHavDataElimBP& part;
            ~PrintModeEnd() { part.SetPrintMode(false); }
        } end{m_ElimBP};
        (void)m_ElimBP.Print(param);
    }
    NewLine(100);
    (void)m_Sam.Print(param);
    NewLine(200);
    (void)m_ElimBP.m_Notes.Print(param);
    // Internal notes only when the print job asks for them.
    if (param == 1) {
        NewLine(200);
        PrintNotes(m_strInterna);
    }
    return 1;
}

int CBilIntMellHavTmpl::PrintPageFooterInt(int, int) {
    PrintFooter(m_AttestDatum, m_strAttest, false);
    return 1;
}

// The record ------------------------------------------------------------------------------------

void CBilIntMellHavTmpl::Save(CPCacheFile& file) const {
    // Load reads in exactly this order; a new field also needs a version test there, or older
    // files would be read out of step.
    CDocTempl::Save(file);
    m_Header.Save(file);
    m_ElimBP.Save(file);
    m_Sam.Save(file);
    WriteDate(file, m_AttestDatum);
    file.WriteString(m_strAttest);
    file.WriteString(m_strInterna);
}

bool CBilIntMellHavTmpl::Load(CRecordReader& in) {
    // Read into a worksheet of its own, so that a damaged record leaves
    // this one as it was.
    CBilIntMellHavTmpl read(true);
    // Each part starts where the one before it ended, so reading stops at the first that fails.
    if (!read.CDocTempl::Load(in) || !read.m_Header.Load(in) || !read.m_ElimBP.Load(in)) return false;
    // A version 50 record has internal notes but no summary, a version 20 record has neither, and
    // one from 98 on has both.
    if (in.Version() >= kImhSamVersion) {
        if (!read.m_Sam.Load(in)) return false;
    } else {
        // Older files keep no summary: it is the items' own, without
        // adjustments, so that opening the worksheet posts what it holds.
        read.m_Sam.Rebuild();
    }
    const CPDateEx attestDatum = in.ReadDate();
    const CString attest = in.ReadString();
    const CString interna = in.Version() >= kImhInternaVersion ? in.ReadString() : CString();
    // Checked before the first assignment below, since a read error in the last fields must also
    // leave this worksheet unchanged.
    if (!in.IsOK()) return false;
    // The base class's values are copied one by one, so a field added to its record must be added
    // here too.
    m_nID = read.m_nID;
    m_Status = read.m_Status;
    m_bDocFlag = read.m_bDocFlag;
    m_Header.CopyFrom(read.m_Header);
    m_ElimBP.TakeContent(read.m_ElimBP);
    m_Sam.TakeContent(read.m_Sam);
    m_AttestDatum = attestDatum;
    m_strAttest = attest;
    m_strInterna = interna;
    return true;
}
