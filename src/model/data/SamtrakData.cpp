/*
 * Keeps the state of the open group and the ways other code reaches it. The first object
 * constructed registers itself, and the free getters hand out its parts until it is destroyed.
 * Clear is the common reset, run by both the constructor and the destructor. Company details live
 * in the launch data, not in this object, and are reached by number through one table. The dialogs
 * change members only after the user's choice has been accepted.
 */
#include "model/data/SamtrakData.h"

#include "printroad/print/PrintData.h"
#include "model/data/DataFile.h"
#include "model/services/GroupDialogs.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"

namespace {

// Not owned. A second object made while one is registered does not replace it, and destroying that
// second object leaves the registration alone.
CSamtrakData* g_openGroup = nullptr;

// The company details: the getter numbering is the order of the table; the
// setter numbering is the second column (-1: no setter), and getter -1
// marks a detail that only has a setter.
struct FtgUppgift {
    const char* name;
    int getter;
    int setter;
    // Each row sets exactly one of the two member pointers. UppgiftField uses this one unless it
    // is null and then follows boardField without a test, so a row with neither would break it.
    CDString CKHAppData::*field;
    CDString CKHAppData::Board::*boardField;
};

// The two numberings agree up to 13 and then part: "VD" is read as 14 but set as 20. No row has
// setter 14 or 15, so setting those does nothing.
constexpr FtgUppgift kFtgUppgifter[] = {
    {"Adress", 0, 0, &CKHAppData::m_address, nullptr},
    {"Ort", 1, 1, &CKHAppData::m_town, nullptr},
    {"Postnummer", 2, 2, &CKHAppData::m_postcode, nullptr},
    {"Telefon", 3, 3, &CKHAppData::m_phone, nullptr},
    {"Telefax", 4, 4, &CKHAppData::m_fax, nullptr},
    {"E-post", 5, 5, &CKHAppData::m_email, nullptr},
    {"Besöksadr", 6, 6, &CKHAppData::m_visitAddress, nullptr},
    {"Kontaktperson", 7, 7, &CKHAppData::m_contact, nullptr},
    {"Antal A-aktier", 8, 8, &CKHAppData::m_sharesA, nullptr},
    {"Antal B-aktier", 9, 9, &CKHAppData::m_sharesB, nullptr},
    {"Nom värde A", 10, 10, &CKHAppData::m_nominalA, nullptr},
    {"Nom värde B", 11, 11, &CKHAppData::m_nominalB, nullptr},
    {"Röstantal A", 12, 12, &CKHAppData::m_votesA, nullptr},
    {"Röstantal B", 13, 13, &CKHAppData::m_votesB, nullptr},
    {"Antal kvinnor", -1, 16, &CKHAppData::m_womenNow, nullptr},
    {"Antal kvinnor fg år", -1, 17, &CKHAppData::m_womenPrev, nullptr},
    {"Antal män", -1, 18, &CKHAppData::m_menNow, nullptr},
    {"Antal män fg år", -1, 19, &CKHAppData::m_menPrev, nullptr},
    {"VD", 14, 20, nullptr, &CKHAppData::Board::md},
    {"Styrelseordf.", 15, 21, nullptr, &CKHAppData::Board::chairman},
    {"Aukt. rev", 16, 22, nullptr, &CKHAppData::Board::authorisedAuditor},
    {"Godk. rev", 17, 23, nullptr, &CKHAppData::Board::approvedAuditor},
    {"Styrelsens säte", 18, 24, &CKHAppData::m_boardTown, nullptr},
    {"Styrelseledamöter", 19, 25, nullptr, &CKHAppData::Board::members},
    {"Styrelsesuppleanter", 20, 26, nullptr, &CKHAppData::Board::deputies},
    {"Arbetstagarrepresentant", 21, -1, nullptr, &CKHAppData::Board::employeeRep},
    {"Revisorssuppleant", 22, -1, nullptr, &CKHAppData::Board::deputyAuditor},
};

// The first getter index of the extra name/value pairs.
constexpr int kFirstExtraUppgift = 23;

const FtgUppgift* FindUppgift(int index, bool byGetter) {
    // The test for a negative index keeps a search for -1 from matching the rows that use -1 to
    // mark a missing getter or setter.
    for (const FtgUppgift& entry : kFtgUppgifter)
        if ((byGetter ? entry.getter : entry.setter) == index && index >= 0) return &entry;
    return nullptr;
}

CDString& UppgiftField(CKHAppData& data, const FtgUppgift& entry) {
    return entry.field ? data.*entry.field : data.m_board.*entry.boardField;
}

}  // namespace

CSamtrakData* GetSamtrakData() { return g_openGroup; }

// Null without an open group. The pointers lead into the group object itself, so they must not be
// kept after it is destroyed.
CKolumnHanterare* GetSamtrakKolumnHanterare() { return g_openGroup ? &g_openGroup->m_KolumnHanterare : nullptr; }
CDocHant* GetDocHant() { return g_openGroup ? &g_openGroup->m_DocHant : nullptr; }
CVerifLista* GetVerifLista() { return g_openGroup ? &g_openGroup->m_DocHant.GetVerifLista() : nullptr; }
CEnhet* GetSamtrakEnhet() { return g_openGroup ? &g_openGroup->m_Enhet : nullptr; }

CSamtrakData::CSamtrakData()
    : m_pMatrixDict1(CreateBolagDelPost(CBolagDelPost::kMatrixValues)),
      m_pMatrixDict2(CreateBolagDelPost(CBolagDelPost::kMatrixValues)),
      m_pOLEHandler(CreateOLEHandler(0)),
      m_pOLEHandlerFg(CreateOLEHandler(1)) {
    m_pBrSamtrak = CreateRowTemplateTree(RowTemplateKind::kBrSamtrak);
    m_pRrSamtrak = CreateRowTemplateTree(RowTemplateKind::kRrSamtrak);
    m_pBrModer = CreateRowTemplateTree(RowTemplateKind::kBrModer);
    m_pRrModer = CreateRowTemplateTree(RowTemplateKind::kRrModer);
    m_ElimTypInfoHandler.Init();
    // Registered before Clear, so that a document tree refresh started from there already finds
    // this group through the getters.
    if (!g_openGroup) g_openGroup = this;
    CSamtrakData::Clear();
}

CSamtrakData::~CSamtrakData() {
    CSamtrakData::Clear();
    if (g_openGroup == this) g_openGroup = nullptr;
}

void CSamtrakData::Clear() {
    m_bOpen = 0;
    for (COLEHandler* handler : {m_pOLEHandler.get(), m_pOLEHandlerFg.get()}) {
        handler->CreateDoc();
        handler->Reset();
    }
    for (CRowTemplateTree* tree : {m_pBrModer.get(), m_pRrModer.get(), m_pBrSamtrak.get(), m_pRrSamtrak.get()})
        if (tree) tree->RemoveAll();
    m_BolagHanterare.RemoveAll();
    m_DocHant.GetVerifLista().RemoveAll();
    m_KolumnHanterare.Clear();
    m_KolumnHanterareFg.Clear();
    // Emptied before the tree refresh, which would otherwise run while the old documents are still
    // in the list.
    m_DocHant.RemoveAll();
    if (ShellServices().refreshDocumentTree) ShellServices().refreshDocumentTree();
    m_DocHantFg.RemoveAll();
    // The closing check's marks belong to the group that goes.
    GetKlarCheckList().Clear();
    ResetReportCtrl();
    // Neither 0 nor 1, so ExportMallfiler writes no RRTYP record until a type has been set.
    m_nRRTyp = -1;
    m_nProgramTyp = 2;
    m_Enhet.Clear();
    m_ValutaData.RemoveAll();
    m_pMatrixDict1->Clear();
    m_pMatrixDict2->Clear();
    m_bStorlekSatt = 0;
    m_bStortForetag = 0;
    m_bKoncernModer = 0;
    m_bKoncernDotter = 0;
    m_nBokslutTyp = kBokslutEjVald;
    Unlock();
    m_bAutoNumrering = true;
    // The launch data go back to those of program start; the signature the
    // user gave stays.
    CKHAppData& launch = GroupKHAppData();
    const CString signature = launch.m_signature;
    launch.CopyFrom(StartKHAppData());
    launch.m_signature = signature;
    m_Status.m_nStatus = CStatus::kIngen;
    m_nEnhet2 = 3;
    m_bSkapas = false;
    m_strAntalAktier = "xx aktier";
    m_nRegelverk = 0;
}

// These four read the launch data, which Clear sets back to the values of program start, so their
// answers change when the group is cleared.
CString CSamtrakData::GetKundnr() const { return GroupKHAppData().m_customerNo; }
CString CSamtrakData::GetOrgnr() const { return GroupKHAppData().m_orgNo; }
CString CSamtrakData::GetNamn() const { return GroupKHAppData().m_groupName; }
CString CSamtrakData::GetFtgNamn() const { return GroupKHAppData().m_name; }
CString CSamtrakData::GetTitelNamn() const { return m_BolagHanterare.GetModerBolagNamn(); }

int CSamtrakData::GetFtgUppgift(int index, CString& name, CString& value, bool startup) const {
    CKHAppData& data = startup ? StartKHAppData() : GroupKHAppData();
    // Numbers from 23 on index the user's own pairs: 23 is the first pair, and with two pairs 25
    // answers 0 with both texts empty.
    if (index >= kFirstExtraUppgift) {
        const size_t pair = static_cast<size_t>(index - kFirstExtraUppgift);
        if (pair >= data.m_userValues.size()) {
            name.Empty();
            value.Empty();
            return 0;
        }
        name = data.m_userValues[pair].first;
        value = data.m_userValues[pair].second;
        return 1;
    }
    const FtgUppgift* entry = FindUppgift(index, true);
    if (!entry) {
        name.Empty();
        value.Empty();
        return 0;
    }
    const CDString& field = UppgiftField(data, *entry);
    // Concerns the two rows without a setter, 21 and 22: when empty they answer 1 and leave name
    // and value as the caller passed them.
    if (entry->setter == -1 && field.IsEmpty()) return 1;
    name = entry->name;
    value = field;
    return 1;
}

// Takes the setter numbering; a number without a row is ignored silently.
void CSamtrakData::SetValue(int index, const char* value) {
    if (const FtgUppgift* entry = FindUppgift(index, false)) UppgiftField(GroupKHAppData(), *entry) = value;
}

// The answer is a setter number, meant for SetValue and GetValueText. It does not fit
// GetFtgUppgift: "VD" gives 20, which as a getter is "Styrelsesuppleanter".
int CSamtrakData::FindNamedIndex(const char* name) const {
    for (const FtgUppgift& entry : kFtgUppgifter)
        if (entry.setter != -1 && IsSameName(entry.name, name)) return entry.setter;
    return -1;
}

// An unknown number and an empty field both give an empty text, so the caller cannot tell them
// apart.
CString CSamtrakData::GetValueText(int index) const {
    const FtgUppgift* entry = FindUppgift(index, false);
    return entry ? CString(UppgiftField(GroupKHAppData(), *entry)) : CString();
}

void CSamtrakData::SetEnhetFromText(const char* text) {
    const CString unit(text);
    // Any text other than KSEK or MSEK, in either letter case, counts as kronor, yet the text
    // itself is still passed to BuildText.
    int index = CEnhet::kKronor;
    if (unit.CompareNoCase("KSEK") == 0) index = CEnhet::kTusen;
    if (unit.CompareNoCase("MSEK") == 0) index = CEnhet::kMiljoner;
    m_Enhet.Set(index, "SEK");
    m_Enhet.BuildText(unit);
}

bool CSamtrakData::AskStorlek(void* parentWindow) {
    CStorlekDialogUi* dialog = GetStorlekDialogUi();
    CStorlekDialogUi::Choice choice = InitialStorlekChoice(m_bStorlekSatt, m_bStortForetag, m_nBokslutTyp);
    // Cancelling, or having no dialog registered, returns before the members are touched, so the
    // earlier choice stays.
    if (!dialog || !dialog->AskStorlek(parentWindow, choice)) return false;
    m_bStorlekSatt = 1;
    m_bStortForetag = choice.stor ? 1 : 0;
    m_nBokslutTyp = choice.arsredovisning ? kArsredovisning : kDelarsrapport;
    return true;
}

void CSamtrakData::ShowLockDialog() {
    CLockDialogUi* dialog = GetLockDialogUi();
    CLockDialogUi::Choice choice;
    choice.lastBokslut = m_bLastBokslut != 0;
    choice.lastAR = m_bLastAR != 0;
    choice.datum = m_strLastDatum;
    choice.av = m_strLastAv;
    if (!dialog || !dialog->ShowLockDialog(choice)) return;

    // Only a lock going from off to on counts. Adding the annual report lock to an existing
    // closing lock is new; releasing one is not.
    const bool newLock = (m_bLastBokslut == 0 && choice.lastBokslut) || (m_bLastAR == 0 && choice.lastAR);
    const ShellServicesState& shell = ShellServices();
    // The check needs both the setting and a registered function. An answer other than 1 stops
    // here, before anything has changed.
    if ((newLock || choice.exportera) && shell.checkBeforeLock && shell.runClosingCheck &&
        shell.runClosingCheck(139, "Bokslutskontroll före lås/export", "Lås/exportera") != 1)
        return;
    // Unchanged locks end here, so the group is not marked as modified and the date and signature
    // stay.
    if (choice.lastBokslut == (m_bLastBokslut != 0) && choice.lastAR == (m_bLastAR != 0)) return;
    // Releasing a lock keeps the date and signature of the last locking.
    if (newLock) {
        m_strLastDatum = CPDate(CPDate::kToday).Format(2, '-');
        m_strLastAv = shell.signature;
    }
    SetModified(1);
    // The annual report lock brings the closing lock with it: a choice of only lastAR sets both
    // members to 1.
    m_bLastBokslut = choice.lastBokslut || choice.lastAR ? 1 : 0;
    m_bLastAR = choice.lastAR ? 1 : 0;
    RefreshTitle();
}

void CSamtrakData::PrintHeader(CPrintData* data, const CString& title, int page, int indent, const CString& name,
                               const CString& extra, bool showUnit) const {
    if (!data) return;
    PrintHeaderTop(data, title, page, ShellServices().headerFontSize);

    // The indent is a place in the left margin.
    CString lines = name.IsEmpty() ? GetFtgNamn() : name;
    if (!extra.IsEmpty()) lines += "\r" + extra;
    int pos = 0;
    for (;;) {
        // Tokenize makes pos negative when no line is left, which ends the loop.
        CString line = lines.Tokenize("\r", pos);
        if (pos < 0) break;
        // A text with "\r\n" breaks is cut at "\r" only: "A\r\nB" gives "A" and "\nB", and the
        // leftover "\n" is dropped here.
        if (!line.IsEmpty() && line[0] == '\n') line = line.Mid(1);
        data->PrintText(-indent, line, 1);
    }
    data->NewLine(50);
    data->PrintText(0, "Period: " + DateFileText(m_RakStart) + " - " + DateFileText(m_PeriodSlut), 1);
    data->NewLine(100);
    // The spacing belongs to the unit line, so a header without the unit is shorter.
    if (showUnit) {
        data->PrintText(0, "Enhet: " + m_Enhet.GetText(), 1);
        data->NewLine(100);
    }
}
