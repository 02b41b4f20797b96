/*
 * Keeps the parts of the worksheet together and moves their content to the group voucher, the
 * printer and the record. The constructor links the parts back to the worksheet, and the open
 * dialog is handed to the two tables and their notes, from which it must be detached before it
 * goes. Post turns the own voucher into the group voucher and has the group's eliminations
 * recalculated. Save and Load share one field order, and Load takes over new content only after
 * the whole record has been read.
 */
#include "worksheets/salesub/BilDbSamkmTempl.h"

#include "gridprint/gridwnd/Grid2.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/salesub/BilDbSamkmVDlg.h"

namespace {

// The first version whose worksheet records hold the own voucher.
constexpr int kSamkmVerifVersion = 17;
// The first version whose worksheet records hold the internal notes.
constexpr int kSamkmInternaVersion = 24;

}  // namespace

CBilDbSamkmTempl::CBilDbSamkmTempl(bool loading) : m_Header(loading), m_Verif(false) {
    m_Verif.m_bSingleCompany = true;
    // While loading, the tables stay empty because the record brings its own lines.
    if (!loading) {
        m_BRData.SetDefaultRows();
        m_RRData.SetDefaultRows();
    }
    LinkParts();
}

CBilDbSamkmTempl::~CBilDbSamkmTempl() {
    // The window goes while the parts it shows are still here.
    CloseWindow();
}

void CBilDbSamkmTempl::LinkParts() {
    m_Header.SetTempl(this);
    m_BRData.SetTempl(this);
    m_RRData.SetTempl(this);
}

CPDialog* CBilDbSamkmTempl::CreateDialog(QWidget* parent, int mode) { return new CBilDbSamkmVDlg(parent, *this, mode); }

void CBilDbSamkmTempl::DetachWindow() {
    CDocTempl::DetachWindow();
    DetachDialogs();
}

void CBilDbSamkmTempl::DetachDialogs() { SetOwnerDialog(nullptr); }

// Four parts hold the same dialog pointer and have to change together: the dialog looks at the
// balance sheet's pointer alone when it decides whether to detach them all.
void CBilDbSamkmTempl::SetOwnerDialog(CBilOwnerDialog* dialog) {
    m_BRData.SetOwnerDialog(dialog);
    m_RRData.SetOwnerDialog(dialog);
    m_BRData.m_Notes.SetOwnerDialog(dialog);
    m_RRData.m_Notes.SetOwnerDialog(dialog);
}

CString CBilDbSamkmTempl::GetBolagText() const {
    const CSamtrakData* group = GetSamtrakData();
    CString text;
    if (!group) return "Samtrak";
    for (const CString& name : {group->m_BolagHanterare.GetModerBolagNamn(),
                                group->m_BolagHanterare.GetBolagNamn(m_Header.m_nDotterID)}) {
        // Each name brings its own line break, so an empty one leaves no blank line: parent "Alfa"
        // and an empty subsidiary name give "Alfa\nSamtrak".
        if (!name.IsEmpty()) text += name + "\n";
    }
    return text + "Samtrak";
}

void CBilDbSamkmTempl::SetMinoritet(const CNum& percent) {
    m_BRData.m_Minoritet.CopyFrom(percent);
    m_RRData.m_Minoritet.CopyFrom(percent);
    // A table that is not on show may have no grid; its percentage is set all the same.
    for (CPGridData2* part : std::initializer_list<CPGridData2*>{&m_BRData, &m_RRData})
        if (CPGrid2Link* grid = part->GetGrid()) grid->Redraw();
}

void CBilDbSamkmTempl::Post(CString& note) {
    note.Empty();
    CSamtrakData* group = GetSamtrakData();
    // The note is already empty here, so leaving early also removes an earlier balance message.
    if (!group || !group->m_BolagHanterare.FindBolag(m_Header.m_nDotterID)) return;
    m_Verif.m_strText = m_Header.m_strTitel;
    m_Verif.m_nWorksheetID = m_nID;
    m_Verif.m_nElimTyp = kElimTyp;
    CVerifPost* post = GetVerifPost(kElimTyp);
    if (!post) return;
    // The group voucher keeps its own place in the store.
    const int storeId = post->m_nID;
    post->Copy(m_Verif);
    post->m_nID = storeId;
    post->m_strText = m_Header.m_strTitel;
    CNum0 difference;
    // An unbalanced voucher is still posted: the failed sum fills the note, and the eliminations
    // are recalculated either way.
    if (!post->GetSumma(difference)) post->CheckBalans(note, difference);
    group->m_KolumnHanterare.RecalcEliminations();
}

// Printing ------------------------------------------------------------------------------------

int CBilDbSamkmTempl::PrintPageHeaderInt(int param, int) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    m_Header.SetLinePrint(linePrint);
    (void)m_Header.Print(param);
    NewLine(200);
    return 1;
}

int CBilDbSamkmTempl::Print(int param) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    // Every part that prints gets the line print before the first of them starts, the two notes
    // lists included, as they print as parts of their own.
    for (CPrintData* part : std::initializer_list<CPrintData*>{&m_Header, &m_BRData, &m_RRData, &m_BRData.m_Notes,
                                                               &m_RRData.m_Notes, &m_ReaRes, &m_Verif})
        part->SetLinePrint(linePrint);
    KeepLines(100);
    (void)m_BRData.Print(param);
    NewLine(200);
    KeepLines(10);
    (void)m_BRData.m_Notes.Print(param);
    NewLine(200);
    KeepLines(10);
    (void)m_ReaRes.Print(param);
    NewLine(200);
    // An own voucher without rows is left out of the printout.
    if (m_Verif.GetRowCount() > 0) (void)m_Verif.Print(param);
    KeepLines(200);
    (void)m_RRData.Print(param);
    NewLine(200);
    (void)m_RRData.m_Notes.Print(param);
    // Internal notes only when the print job asks for them.
    if (param == 1) PrintNotes(m_strInterna);
    return 1;
}

int CBilDbSamkmTempl::PrintPageFooterInt(int, int) {
    PrintFooter(m_Datum, m_strAttest, false);
    return 1;
}

// The record ------------------------------------------------------------------------------------

void CBilDbSamkmTempl::Save(CPCacheFile& file) const {
    // Load reads the fields in exactly this order, so a change here needs the same change there. A
    // field added to the record also needs a version test in Load, as the voucher and the internal
    // notes have, or older records would be read out of step.
    CDocTempl::Save(file);
    m_BRData.Save(file);
    m_RRData.Save(file);
    m_Header.Save(file);
    m_ReaRes.Save(file);
    m_Verif.Save(file);
    file.WriteString(m_strAttest);
    WriteDate(file, m_Datum);
    file.WriteString(m_strInterna);
}

bool CBilDbSamkmTempl::Load(CRecordReader& in) {
    // Read into a worksheet of its own, so that a damaged record leaves
    // this one as it was.
    CBilDbSamkmTempl read(true);
    if (!read.CDocTempl::Load(in)) return false;
    if (!read.m_BRData.Load(in) || !read.m_RRData.Load(in)) return false;
    if (!read.m_Header.Load(in) || !read.m_ReaRes.Load(in)) return false;
    // Older records lack the later fields, which then keep their initial values: version 20 passes
    // the test for 17 and reads the voucher, but fails the one for 24 and leaves the internal
    // notes empty.
    if (in.Version() >= kSamkmVerifVersion && !read.m_Verif.Load(in)) return false;
    read.m_strAttest = in.ReadString();
    read.m_Datum = in.ReadDate();
    if (in.Version() >= kSamkmInternaVersion) read.m_strInterna = in.ReadString();
    // The texts and the date give no result of their own to test, so this one check covers them
    // before anything in this worksheet changes.
    if (!in.IsOK()) return false;
    m_nID = read.m_nID;
    m_Status = read.m_Status;
    m_bDocFlag = read.m_bDocFlag;
    m_BRData.TakeContent(read.m_BRData);
    m_RRData.TakeContent(read.m_RRData);
    const CString dotter = m_Header.m_strDotter;
    // The header is taken over field by field because its link must go on pointing to this
    // worksheet; the one read was linked to the local worksheet, which is gone when Load returns.
    m_Header.m_strTitel = read.m_Header.m_strTitel;
    m_Header.m_strEnhet = read.m_Header.m_strEnhet;
    m_Header.m_strNummer = read.m_Header.m_strNummer;
    m_Header.m_Datum = read.m_Header.m_Datum;
    m_Header.m_strUpprattadAv = read.m_Header.m_strUpprattadAv;
    m_Header.m_nDotterID = read.m_Header.m_nDotterID;
    m_Header.m_BokslutDatum = read.m_Header.m_BokslutDatum;
    m_Header.m_strDotter = dotter;
    for (int i = 0; i < CSamkmReaResData::kBeloppCount; ++i) m_ReaRes.m_Belopp[i] = read.m_ReaRes.m_Belopp[i];
    m_Verif.Copy(read.m_Verif);
    // Set again after the copy, so that the own voucher keeps this setting whatever the copied one
    // held.
    m_Verif.m_bSingleCompany = true;
    m_strAttest = read.m_strAttest;
    m_Datum = read.m_Datum;
    m_strInterna = read.m_strInterna;
    return true;
}
