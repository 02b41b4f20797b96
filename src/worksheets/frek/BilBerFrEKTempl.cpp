/*
 * Keeps the free equity worksheet as a document: it is created, copied, printed, saved and loaded
 * here, while the amounts are worked out by m_Data. The companies' inputs lie in the group's
 * company records, so copying or removing the worksheet has to empty those as well as its own
 * fields. A print job starts in BeginPrint, which may turn the page, and Print turns it back after
 * its last table. Save and Load must keep the same field order, with Load skipping what older
 * record versions lack.
 */
#include "worksheets/frek/BilBerFrEKTempl.h"

#include <algorithm>

#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "printroad/print/LinePrint.h"
#include "model/company/Bolag.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/services/ShellServices.h"
#include "worksheets/frek/BilBerFrEKDlg.h"
#include "worksheets/frek/BolagFrEKData.h"

namespace {

// The first record versions that hold the internal notes and the empty text; Load compares against
// them.
constexpr int kFrEKInternaVersion = 24;
constexpr int kFrEKTomTextVersion = 25;
constexpr unsigned kFrEKFotnotId = 59772;
constexpr int kFrEKStaende = 1;
constexpr int kFrEKLiggande = 2;
// The columns of the first printed table, and of each further one.
constexpr int kFrEKForstaTabell = 7;
// Later tables have no label column of their own and so take more columns.
constexpr int kFrEKTabell = 10;

}  // namespace

CString FrEKFotnotText() { return LoadResString(kFrEKFotnotId); }

CBilBerFrEKTempl::CBilBerFrEKTempl(bool loading) : m_Header(loading) {}

CBilBerFrEKTempl::~CBilBerFrEKTempl() { CloseWindow(); }

bool CBilBerFrEKTempl::HasFreeEquityWorksheet() {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return false;
    for (int i = 0; i < group->m_DocHant.GetSize(); ++i)
        if (const CDocTempl* doc = group->m_DocHant.GetAt(i); doc && doc->GetTyp() == kTypBilBerFrEK) return true;
    return false;
}

std::unique_ptr<CDocTempl> CBilBerFrEKTempl::Clone(const CDocCopyOptions& options) const {
    // The whole store is searched, so a worksheet that is itself in the store also blocks its own
    // copying.
    if (HasFreeEquityWorksheet()) {
        (void)PWarningBox(kFinnsRedanText, "OK", 1, 1, 0);
        return nullptr;
    }
    auto copy = std::make_unique<CBilBerFrEKTempl>(false);
    copy->m_Header.CopyFrom(m_Header);
    // Must follow CopyFrom, as it replaces the copied unit, date and author; of the copied fields
    // only the title and group name remain.
    copy->m_Header.InitDefaults();
    copy->m_Data.ClearSummor();
    if (const CSamtrakData* group = GetSamtrakData()) {
        // These records belong to the group and not to the copy, so they are emptied in place,
        // here for every company in the list and not just the shown ones.
        for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i)
            group->m_BolagHanterare.GetAt(i)->GetFrEKData().Clear();
    }
    // Needs the emptied records, since the totals are built from the companies' amounts.
    copy->m_Data.RecalcAll();
    if (options.fotnoter) copy->m_strInterna = m_strInterna;
    return copy;
}

// Column -1 matches no company, so only the totals are worked out again.
void CBilBerFrEKTempl::OnRadIDDeleted(const CString&) { (void)m_Data.Recalc(-1); }

CPDialog* CBilBerFrEKTempl::CreateDialog(QWidget* parent, int mode) { return new CBilBerFrEKDlg(parent, *this, mode); }

void CBilBerFrEKTempl::Notify(int) {
    m_Data.RecalcAll();
    // The worksheet can be notified while no grid is attached to its data.
    if (CPGrid2Link* grid = m_Data.GetGrid()) grid->Redraw();
}

void CBilBerFrEKTempl::DetachWindow() { CDocTempl::DetachWindow(); }

void CBilBerFrEKTempl::OnRemove() {
    // Without this the typed amounts would stay in the company records and turn up in the next
    // worksheet of this type.
    for (CBolag* company : CBilFrEKData::GetBolag()) company->GetFrEKData().Clear();
}

// Printing ------------------------------------------------------------------------------------

bool CBilBerFrEKTempl::BeginPrint(int, PrintDialogData*) {
    // Cleared first, so that a flag left by an earlier job cannot make Print use narrow columns or
    // reset the orientation.
    m_bBredUtskrift = false;
    CLinePrint* linePrint = GetLinePrint();
    if (linePrint && m_Data.GetBolagCount() > kMaxStaendeBolag) {
        // Turned before anything of this worksheet is on the page, so that
        // its first page is already across.
        m_nSparadOrientering = linePrint->GetOrientation();
        SetOrientation(kFrEKLiggande);
        m_bBredUtskrift = true;
    }
    return true;
}

int CBilBerFrEKTempl::PrintPageHeaderInt(int param, int) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    m_Header.SetLinePrint(linePrint);
    (void)m_Header.Print(param);
    NewLine(100);
    return 1;
}

// Cuts the columns into tables, seven in the first and up to ten in each later one. Five companies
// give 7 columns and one table; six give 8, so columns 0 to 6 come first and the totals, column 7,
// stand alone in a second table.
int CBilBerFrEKTempl::Print(int param) {
    CLinePrint* linePrint = GetLinePrint();
    if (!linePrint) return 1;
    const int last = m_Data.GetColumnCount() - 1;
    int first = 0;
    int size = kFrEKForstaTabell;
    while (first <= last) {
        const int end = std::min(first + size - 1, last);
        if (first > 0) NewLine(100);
        CFrEKPrintTable table(m_Data, first, end, m_bBredUtskrift);
        table.SetLinePrint(linePrint);
        (void)table.Print(param);
        // The footnotes and notes follow the first table only, even when more tables come after
        // it.
        if (first == 0) {
            NewLine(100);
            // Multiplied before dividing, as these are whole numbers: size 14 gives 10, while 10 /
            // 14 first would give 0.
            PrintMultiLineText(FrEKFotnotText(), "Arial", ShellServices().defaultPrintFontSize * 10 / 14, 0, 100,
                               false, false, false);
            NewLine(100);
            if (param == 1) PrintNotes(m_strInterna);
        }
        first = end + 1;
        size = kFrEKTabell;
    }
    if (m_bBredUtskrift) {
        // The job's orientation comes back for what it prints next.
        SetOrientation(m_nSparadOrientering == kFrEKLiggande ? kFrEKLiggande : kFrEKStaende);
        m_bBredUtskrift = false;
    }
    return 1;
}

int CBilBerFrEKTempl::PrintPageFooterInt(int, int) {
    PrintFooter(m_Datum, m_strAttest, true);
    return 1;
}

// The record ------------------------------------------------------------------------------------

void CBilBerFrEKTempl::Save(CPCacheFile& file) const {
    CDocTempl::Save(file);
    m_Data.Save(file);
    file.WriteString(m_Header.m_strEnhet);
    WriteDate(file, m_Header.m_Datum);
    file.WriteString(m_Header.m_strUpprattadAv);
    // Holds the place of the empty text that Load reads and drops; leaving it out would shift the
    // fields after it.
    file.WriteString(CString());
    file.WriteString(m_strAttest);
    WriteDate(file, m_Datum);
    file.WriteString(m_strInterna);
}

bool CBilBerFrEKTempl::Load(CRecordReader& in) {
    // Everything is read into a temporary worksheet first, so a record that breaks off leaves this
    // one unchanged. It is made with loading set, so its header starts without defaults.
    CBilBerFrEKTempl read(true);
    if (!read.CDocTempl::Load(in)) return false;
    if (!read.m_Data.Load(in)) return false;
    read.m_Header.m_strEnhet = in.ReadString();
    read.m_Header.m_Datum = in.ReadDate();
    read.m_Header.m_strUpprattadAv = in.ReadString();
    // Older records lack this text, and reading it anyway would take the attest in its place.
    if (in.Version() >= kFrEKTomTextVersion) (void)in.ReadString();
    read.m_strAttest = in.ReadString();
    read.m_Datum = in.ReadDate();
    if (in.Version() >= kFrEKInternaVersion) read.m_strInterna = in.ReadString();
    // The last check before the first field of this worksheet is changed.
    if (!in.IsOK()) return false;
    m_nID = read.m_nID;
    m_Status = read.m_Status;
    m_bDocFlag = read.m_bDocFlag;
    // Only the stored fields are taken over; the title, the group name and the grid's label width
    // stay as they are.
    m_Data.m_Summor = read.m_Data.m_Summor;
    m_Header.m_strEnhet = read.m_Header.m_strEnhet;
    m_Header.m_Datum = read.m_Header.m_Datum;
    m_Header.m_strUpprattadAv = read.m_Header.m_strUpprattadAv;
    m_strAttest = read.m_strAttest;
    m_Datum = read.m_Datum;
    m_strInterna = read.m_strInterna;
    return true;
}
