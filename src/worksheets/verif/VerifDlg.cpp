/*
 * Edits a group voucher in a working copy, m_working, and writes it to the group's voucher list
 * only on a transfer. Changes in the controls set m_bModified; Transfer then checks the type,
 * moves the field texts into the copy and either overwrites the voucher with the id m_nSourceId or
 * adds a new one, after which the eliminations are recalculated. The same class is a page in a
 * worksheet window or a dialog of its own, as m_bPopup says. g_inVerifNotification is shared by
 * all instances and keeps the code's own changes to the controls from being taken for the user's.
 */
#include "worksheets/verif/VerifDlg.h"

#include <QPointer>

#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "platform/ScopedValue.h"
#include "shell/frame/KeyFilter.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/text/QtText.h"
#include "worksheets/verif/VerifGrid.h"
#include "worksheets/verif/VerifRules.h"

namespace {

// Both templates hold the same controls; 112 is a page without a caption.
const DlgItem kVerifItems[] = {
    {CVerifDlg::IDC_VERIF_NUMMER_LABEL, DlgItemKind::Static, "Samtrak-\nverifikation nr:", 7, 6, 56, 17, 0},
    {CVerifDlg::IDC_VERIF_NUMMER, DlgItemKind::Edit, "", 64, 9, 50, 12, DIS_TABSTOP},
    {CVerifDlg::IDC_VERIF_TYP_LABEL, DlgItemKind::Static, "&Transaktionstyp:", 124, 11, 58, 8, 0},
    {CVerifDlg::IDC_VERIF_TYP, DlgItemKind::ComboBox, "", 184, 9, 117, 150, DIS_TABSTOP | DIS_VSCROLL},
    {CVerifDlg::IDC_VERIF_TEXT_LABEL, DlgItemKind::Static, "&Verifikationstext:", 7, 29, 56, 8, 0},
    {CVerifDlg::IDC_VERIF_TEXT, DlgItemKind::Edit, "", 64, 27, 237, 12, DIS_TABSTOP},
    {CVerifDlg::IDC_VERIF_GRID, DlgItemKind::Static, "", 7, 45, 294, 88, DIS_TABSTOP},
    {CVerifDlg::IDC_VERIF_NETTO_LABEL, DlgItemKind::Static, "Nettoeffekt på Årets resultat", 7, 140, 104, 8, 0},
    {CVerifDlg::IDC_VERIF_DEBET_LABEL, DlgItemKind::Static, "Debet:", 114, 140, 24, 8, 0},
    {CVerifDlg::IDC_VERIF_DEBET, DlgItemKind::Edit, "", 140, 138, 60, 12, DIS_RIGHT},
    {CVerifDlg::IDC_VERIF_KREDIT_LABEL, DlgItemKind::Static, "Kredit:", 210, 140, 26, 8, 0},
    {CVerifDlg::IDC_VERIF_KREDIT, DlgItemKind::Edit, "", 241, 138, 60, 12, DIS_RIGHT},
    {CVerifDlg::IDC_VERIF_NOTES_LABEL, DlgItemKind::Static, "&Anteckningar:", 7, 155, 80, 8, 0},
    {CVerifDlg::IDC_VERIF_NOTES, DlgItemKind::Edit, "", 7, 164, 145, 26,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    {CVerifDlg::IDC_VERIF_INTERNA_LABEL, DlgItemKind::Static, "&Interna anteckningar:", 156, 155, 90, 8, 0},
    {CVerifDlg::IDC_VERIF_INTERNA, DlgItemKind::Edit, "", 156, 164, 145, 26,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    {CVerifDlg::IDC_VERIF_TRANSFER, DlgItemKind::DefPushButton, "&Överför", 141, 195, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 196, 195, 50, 14, DIS_TABSTOP},
    {57670, DlgItemKind::PushButton, "&Hjälp", 251, 195, 50, 14, DIS_TABSTOP},
};
// Both templates share these sizes as they share the controls; the positions in kVerifItems are
// laid out within them.
constexpr int kVerifWidth = 308;
constexpr int kVerifHeight = 214;

// Both are sized to the size the dialog asks for and lay their controls out
// for it.
const DlgTemplate kVerifEmbeddedTemplate{CVerifDlg::kEmbeddedTemplateId,
                                         "",
                                         kVerifWidth,
                                         kVerifHeight,
                                         DS_NOCAPTION | DS_RESIZABLE,
                                         kVerifItems,
                                         static_cast<int>(std::size(kVerifItems))};
// Two captions in one text, for a new and for an existing voucher; ShowVerif has VerifCaptionPart
// choose between them by m_bNew.
const DlgTemplate kVerifOwnTemplate{CVerifDlg::kOwnTemplateId,
                                    "Ny samtrakverifikation - Generell;Ändra samtrakverifikation - Generell",
                                    kVerifWidth,
                                    kVerifHeight,
                                    DS_RESIZABLE,
                                    kVerifItems,
                                    static_cast<int>(std::size(kVerifItems))};

// The grid takes the room the window gives; what lies below it follows the
// bottom edge.
const PLayoutEntry kVerifLayout[] = {
    {CVerifDlg::IDC_VERIF_TEXT, 1, 0},           {CVerifDlg::IDC_VERIF_GRID, 1, 1},
    {CVerifDlg::IDC_VERIF_NETTO_LABEL, 0, -1},   {CVerifDlg::IDC_VERIF_DEBET_LABEL, 0, -1},
    {CVerifDlg::IDC_VERIF_DEBET, 0, -1},         {CVerifDlg::IDC_VERIF_KREDIT_LABEL, 0, -1},
    {CVerifDlg::IDC_VERIF_KREDIT, 0, -1},        {CVerifDlg::IDC_VERIF_NOTES_LABEL, 0, -1},
    {CVerifDlg::IDC_VERIF_NOTES, 0, -1},         {CVerifDlg::IDC_VERIF_INTERNA_LABEL, 0, -1},
    {CVerifDlg::IDC_VERIF_INTERNA, 1, -1},       {CVerifDlg::IDC_VERIF_TRANSFER, -1, -1},
    {IDCANCEL, -1, -1},                          {57670, -1, -1},
    {-1, 0, 0}};

// The toolbar's print command; the dialog has nothing of its own to print.
constexpr int kVerifPrintCommand = 64134;

constexpr const char* kForvarvInfo =
    "En specialanpassad samtrakverifikation för förvärvseliminering finns att skapa under benämningen Eliminering "
    "av dotterföretagsaktier.";
constexpr const char* kForsaljningInfo =
    "En specialanpassad samtrakverifikation för försäljning av dotterföretag finns att skapa under benämningen "
    "Försäljning dotterföretag/Dotterföretags samtrakmässiga värde.";

// Set while a control notification is handled: a change a handler makes
// does not run the handlers again.
bool g_inVerifNotification = false;

// Callers deal with an empty amount themselves, as UpdateNettoeffekt does, so that it shows as
// blank.
CString VerifAmountText(const CNum& amount) {
    return amount.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
}

}  // namespace

// Without a voucher the dialog starts on a new one, and only then does the parameter balansForm
// count; otherwise the voucher's own flag is used. A dialog of its own gets no parent, even when a
// host is given.
CVerifDlg::CVerifDlg(CVerifPost* post, QWidget* host, bool popup, bool balansForm)
    : CBilDlg(popup ? nullptr : host, popup ? kVerifOwnTemplate : kVerifEmbeddedTemplate),
      m_working(post ? post->m_bBalansForm : balansForm),
      m_pWindowVerif(post),
      m_bNew(post == nullptr),
      m_bPopup(popup) {
    // The contents go into the working copy and the id is kept beside it, since writing finds the
    // voucher again by id and not by this pointer.
    if (post) {
        m_working.Copy(*post);
        m_nSourceId = post->m_nID;
    }
    SetLayoutTable(kVerifLayout);
    if (!popup) SetSizeGrip(false);
    // A dialog of its own has the dialogs' colours, the page the worksheets'.
    if (popup) (void)SetColors(GetDefaultDialogBackColor(), GetDefaultDialogTextColor());
}

// Done here, while the object is still a CVerifDlg, so that its overrides can be reached as the
// window goes down.
CVerifDlg::~CVerifDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

// Looked up anew on every call, because the group or the voucher may have gone since the last one.
// The result is nullptr for a new voucher, without a group or when the id is no longer in the
// list, and callers must expect that.
CVerifPost* CVerifDlg::GetSourceVerif() const {
    if (m_bNew || m_nSourceId < 0) return nullptr;
    CSamtrakData* group = GetSamtrakData();
    return group ? group->m_DocHant.GetVerifLista().FindById(m_nSourceId) : nullptr;
}

// A page opened on a voucher answers with that voucher itself; a dialog of its own, or a page
// begun without one, answers with the working copy. The cast is needed because the method is const
// while its result may be changed.
CDocTempl* CVerifDlg::GetTemplate() const {
    if (m_pWindowVerif && !m_bPopup) return m_pWindowVerif;
    return const_cast<CVerifPost*>(&m_working);
}

// Gives nullptr when the control is missing or is no CPCombo, so each caller tests the result.
CPCombo* CVerifDlg::TypeCombo() const { return dynamic_cast<CPCombo*>(GetDlgItem(IDC_VERIF_TYP)); }

bool CVerifDlg::OnInitDialog() {
    (void)CBilDlg::OnInitDialog();
    // The grid deletes itself with its window, so m_pGrid is a pointer without ownership. It works
    // directly on the grid data inside m_working; for that reason NewVerif clears that object and
    // does not put another in its place.
    m_pGrid = new CVerifGrid(false);
    m_pGrid->SetAutoDelete(true);
    (void)m_pGrid->Init(this, IDC_VERIF_GRID, &m_working.GetGridData());

    const CSamtrakData* group = GetSamtrakData();
    // With automatic numbering the user may read the number but not type one.
    const bool autoNumber = group && group->m_bAutoNumrering;
    (void)BindCtrl(m_nummer, IDC_VERIF_NUMMER, autoNumber ? PEF_READONLY | PEF_TEXT : PEF_DEFAULT);
    (void)BindCombo(m_typ, PComboBinding{IDC_VERIF_TYP});
    (void)BindCtrl(m_text, IDC_VERIF_TEXT, PEF_DEFAULT);
    (void)BindCtrl(m_debet, IDC_VERIF_DEBET, PEF_READONLY | PEF_NUM0);
    (void)BindCtrl(m_kredit, IDC_VERIF_KREDIT, PEF_READONLY | PEF_NUM0);
    (void)BindCtrl(m_notes, IDC_VERIF_NOTES, PEF_DEFAULT);
    (void)BindCtrl(m_interna, IDC_VERIF_INTERNA, PEF_DEFAULT);
    UpdateNumberField();
    SetSize(kWidth, kHeight);
    // The types must be in the combo before ShowVerif chooses one by its name. The net effect
    // comes last, computed from the copy.
    FillTypeCombo();
    ShowVerif();
    UpdateNettoeffekt();
    return true;
}

// Cleared after the base class has finished; later handlers test the pointer and would otherwise
// reach a deleted grid.
void CVerifDlg::OnDestroy() {
    CBilDlg::OnDestroy();
    // The grid goes with the window.
    m_pGrid = nullptr;
}

// Only appends, so a second call would list every type twice. The names go in without keys, which
// is why ChosenTypeId has to search by name.
void CVerifDlg::FillTypeCombo() {
    CPCombo* combo = TypeCombo();
    const CSamtrakData* group = GetSamtrakData();
    if (!combo || !group) return;
    const ScopedValue quiet(g_inVerifNotification, true);
    const CElimTypInfoHandler& types = group->GetElimTypes();
    for (int i = 0; i < types.GetSize(); ++i) (void)combo->AddString(types.GetAt(i)->m_strNamn);
}

// Brings the controls in line with m_working, at the start and again after NewVerif. The flag is
// up throughout, so nothing set here marks the voucher as changed or its text as typed.
void CVerifDlg::ShowVerif() {
    const ScopedValue quiet(g_inVerifNotification, true);
    // Kept from the first call on: in a dialog of its own the title set below replaces the
    // two-part caption, and NewVerif later needs the other part.
    if (m_strCaption.IsEmpty()) m_strCaption = FromQString(windowTitle());
    const CString caption = VerifCaptionPart(m_strCaption, m_bNew);
    // A page has no caption of its own, so its parent window carries the title.
    QWidget* captionOwner = !m_bPopup && parentWidget() ? parentWidget() : this;
    captionOwner->setWindowTitle(ToQString(caption));
    if (m_pGrid) {
        // The grid must know the copy's present number of rows before it is drawn.
        m_pGrid->SyncCounts();
        m_pGrid->Redraw();
    }
    m_text = m_working.m_strText;
    m_notes = m_working.m_strText2;
    m_interna = m_working.m_strText3;
    const CSamtrakData* group = GetSamtrakData();
    // A voucher with type -1 and one whose type the catalogue lacks both end as nullptr, and the
    // combo then shows no choice.
    const CElimineringTypInfo* type = group && m_working.m_nElimTyp != -1 ? group->GetElimTypes().Find(m_working.m_nElimTyp)
                                                                           : nullptr;
    if (type) {
        m_typ = type->m_strNamn;
    } else if (CPCombo* combo = TypeCombo()) {
        // No type: nothing chosen (an empty text alone keeps the selection).
        m_typ.Empty();
        combo->setCurrentIndex(-1);
    }
    UpdateNumberField();
}

void CVerifDlg::UpdateNumberField() {
    const CSamtrakData* group = GetSamtrakData();
    const bool autoNumber = group && group->m_bAutoNumrering;
    // Only a new voucher under automatic numbering hides its number. A new one numbered by hand
    // shows it, and so does an existing one in either case. Transfer clears m_bNew and calls this
    // again, which brings the field into view.
    const bool hidden = m_bNew && autoNumber;
    ShowCtrl(IDC_VERIF_NUMMER_LABEL, !hidden);
    ShowCtrl(IDC_VERIF_NUMMER, !hidden);
    if (!hidden) {
        const ScopedValue quiet(g_inVerifNotification, true);
        m_nummer = m_working.m_strNummer;
    }
}

// Computed from the working copy, so the effect is seen before anything is transferred. An amount
// still in the cell being edited is not counted until it is stored. An empty side is left blank
// and not shown as a zero.
void CVerifDlg::UpdateNettoeffekt() {
    const ScopedValue quiet(g_inVerifNotification, true);
    const VerifNetEffect effect = ComputeNetEffect(m_working);
    m_debet = effect.debet.IsEmptyState() ? CString() : VerifAmountText(effect.debet);
    m_kredit = effect.kredit.IsEmptyState() ? CString() : VerifAmountText(effect.kredit);
}

// Gives -1 when there is no group, nothing is chosen or the text is no type's name; Transfer
// refuses to write in each of these cases.
int CVerifDlg::ChosenTypeId() const {
    const CSamtrakData* group = GetSamtrakData();
    CPCombo* combo = TypeCombo();
    if (!group || !combo || combo->currentIndex() < 0) return -1;
    const CElimineringTypInfo* type = group->GetElimTypes().FindByName(FromQString(combo->currentText()));
    return type ? type->m_nID : -1;
}

// Without an active cell there is nothing to store. Storing can set off notifications and their
// message boxes, so callers that go on must check that the dialog still exists.
void CVerifDlg::StorePendingCell() {
    if (m_pGrid && m_pGrid->IsActiveCurrentCell()) (void)m_pGrid->StoreCurrentCell();
}

// True when the voucher was written, when nothing had changed and also when the dialog disappeared
// while the cell was stored; false when no type is chosen or no group is open. A caller must
// therefore check for itself that the dialog is still there.
bool CVerifDlg::Transfer(bool fromCommand) {
    QPointer<CVerifDlg> self(this);
    // What is typed but not stored yet counts as a change (the fields hold
    // every keystroke already).
    StorePendingCell();
    if (!self) return true;
    if (!m_bModified) return true;
    m_bModified = false;
    const int typeId = ChosenTypeId();
    if (typeId == -1) {
        SetNoteText(kNoTypeNote);
        // Not while another window is being activated: the focus stays
        // where the user went.
        if (fromCommand || isActiveWindow()) GotoCtrlById(IDC_VERIF_TYP);
        return false;
    }
    CSamtrakData* group = GetSamtrakData();
    if (!group) return false;
    CString note;
    CNum0 difference;
    // A voucher that does not balance gets a note but is written all the same. When there is
    // nothing to remark the note is empty and replaces the one from an earlier attempt.
    if (!m_working.GetSumma(difference)) m_working.CheckBalans(note, difference);
    SetNoteText(note);

    // The fields live in their own bound texts until now. They have to be in the copy before it is
    // written, or the voucher would keep its old texts.
    m_working.m_nElimTyp = typeId;
    m_working.m_strText = m_text;
    m_working.m_strText2 = m_notes;
    m_working.m_strText3 = m_interna;
    m_working.SetNummer(m_nummer);
    // Done before the writing, so that neither the voucher nor a newly added one gets the unused
    // rows. The grid shows the same data, hence its SyncCounts below.
    RemoveUnusedRows(m_working);

    CVerifPost* source = GetSourceVerif();
    if (source) {
        // The voucher's done-state is its own (asked about on its first
        // change); the copy does not carry it.
        source->Copy(m_working);
    } else {
        // Added once; every later transfer changes the voucher added.
        auto* added = static_cast<CVerifPost*>(group->m_DocHant.Add(std::make_unique<CVerifPost>(m_working)));
        // From here on the dialog edits the voucher just added: with the id known and m_bNew
        // false, GetSourceVerif finds it and the next transfer overwrites it.
        m_working.m_nID = added->m_nID;
        m_nSourceId = added->m_nID;
        m_bNew = false;
    }
    if (m_pGrid) {
        m_pGrid->SyncCounts();
        m_pGrid->Redraw();
    }
    // Only now, with the voucher in the list, can the group's elimination columns take the change
    // in.
    group->m_KolumnHanterare.RecalcEliminations();
    group->SetModified(1);
    UpdateNumberField();
    return true;
}

bool CVerifDlg::NewVerif() {
    // The voucher shown is written first; a refused transfer keeps it.
    if (!Transfer(true)) return false;
    StorePendingCell();
    // The active cell belongs to rows that Clear is about to remove, so it is let go first.
    if (m_pGrid) m_pGrid->DeactivateCurrentCell();
    // The number is the one thing carried over from the voucher shown; everything else in the copy
    // is cleared.
    const CString nummer = m_working.m_strNummer;
    m_working.Clear();
    m_working.m_strNummer = nummer;
    // Both ids must go. With m_nSourceId left in place and m_bNew false, the next transfer would
    // overwrite the previous voucher.
    m_working.m_nID = -1;
    m_nSourceId = -1;
    m_bNew = true;
    // Counts as changed from the start, so that a transfer of the untouched new voucher is not
    // skipped.
    m_bModified = true;
    // The voucher text follows the chosen type again until the user types one.
    m_bTextEdited = false;
    ShowVerif();
    UpdateNettoeffekt();
    return true;
}

void CVerifDlg::OnTransferCommand() {
    QPointer<CVerifDlg> self(this);
    // A refused transfer leaves its note: the page shows it, a dialog of its
    // own asks about it below.
    (void)Transfer(true);
    if (!self) return;
    if (!m_bPopup) {
        if (m_pGrid) m_pGrid->Redraw();
        return;
    }
    // A dialog of its own has no note line: its note is asked about as the
    // worksheet window asks before it is left.
    const CString note = GetNoteText();
    // The note may tell of two things. With a difference the voucher is already written; without a
    // type it is not, and OK then closes the dialog without writing. Any other answer keeps the
    // dialog open.
    if (!note.IsEmpty() && MessageQuestion(note + kLeaveQuestionTail, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // The dialog may have been deleted while the question was shown.
    if (!self) return;
    (void)EndDialog(IDOK);
}

bool CVerifDlg::OnCmdMsg(int id, int code) {
    switch (id) {
    case IDC_VERIF_TRANSFER:
        if (code == BN_CLICKED || code == 0) {
            OnTransferCommand();
            return true;
        }
        break;
    case ID_RECORD_NEW:
        (void)NewVerif();
        return true;
    // Answered as handled although nothing happens, so that the base class does not act on them.
    case ID_RECORD_DELETE:
    case ID_RECORD_FIRST:
    case ID_RECORD_PREV:
    case ID_RECORD_NEXT:
    case ID_RECORD_LAST:
    case kVerifPrintCommand:
        // Nothing of the voucher's own.
        return true;
    default: break;
    }
    return CBilDlg::OnCmdMsg(id, code);
}

// The commands that move between records are greyed out. ID_RECORD_DELETE is not among them and is
// left to the base class.
bool CVerifDlg::OnUpdateCmdUI(CCmdUI& ui) {
    switch (ui.GetId()) {
    case ID_RECORD_FIRST:
    case ID_RECORD_PREV:
    case ID_RECORD_NEXT:
    case ID_RECORD_LAST: ui.Enable(false); return true;
    default: return CBilDlg::OnUpdateCmdUI(ui);
    }
}

void CVerifDlg::OnCancel() {
    // A dialog of its own closes without writing; the page stays.
    if (m_bPopup) (void)EndDialog(IDCANCEL);
}

void CVerifDlg::OnSize(int type, int cx, int cy) {
    CBilDlg::OnSize(type, cx, cy);
    // A size can arrive before the grid is made or after it has gone, and a minimised window has
    // no width worth dividing into columns.
    if (m_pGrid && !isMinimized()) m_pGrid->LayoutColumns();
}

int CVerifDlg::OnCtrlQueryChange(const PCtrlNotify& n) {
    // A result of 0 refuses the change and 1 lets it through. The call goes straight to
    // CBokslutBaseDialog, past CBilDlg, as in OnCtrlCommitted.
    if (!CBokslutBaseDialog::OnCtrlQueryChange(n)) return 0;
    // The voucher a transfer writes is asked about its done-state, not the
    // one the window was opened on ("Ny" may have left it); a new voucher
    // has none yet.
    CVerifPost* source = GetSourceVerif();
    if (!source || source->m_Status.m_nStatus != CStatus::kKlar) return 1;
    QPointer<CVerifDlg> self(this);
    const bool unmark = MessageQuestion(kUnmarkDoneQuestion, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    if (!self) return 0;
    // The question may have let the voucher go; it is looked up again.
    source = GetSourceVerif();
    if (!source) return 0;
    // The mark is taken off the voucher itself at once, without waiting for a transfer, so the
    // next keystroke is not asked about again.
    if (unmark) source->m_Status.SetIngen();
    // Decided by the state the voucher has now: still kKlar after Cancel gives 0 and the change is
    // refused, while an unmarked voucher gives 1.
    return source->m_Status.m_nStatus == CStatus::kKlar ? 0 : 1;
}

int CVerifDlg::OnCtrlChanged(const PCtrlNotify& n) {
    (void)CBilDlg::OnCtrlChanged(n);
    if (g_inVerifNotification) return 1;
    // Raised before m_text is set below. Otherwise the text filled in from the type would come
    // back as a change of IDC_VERIF_TEXT, set m_bTextEdited and stop following the type.
    const ScopedValue busy(g_inVerifNotification, true);
    m_bModified = true;
    if (n.id == IDC_VERIF_TEXT) m_bTextEdited = true;
    // Only a new voucher borrows its text from the type, and only until the user has typed one; an
    // existing voucher keeps its text when its type is changed.
    if (n.id == IDC_VERIF_TYP && m_bNew && !m_bTextEdited) {
        if (CPCombo* combo = TypeCombo()) m_text = FromQString(combo->currentText());
    }
    return 1;
}

int CVerifDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    // The copy changes, not the group: nothing is marked until a transfer.
    (void)CBokslutBaseDialog::OnCtrlCommitted(n);
    if (g_inVerifNotification) return 1;
    const ScopedValue busy(g_inVerifNotification, true);
    QPointer<CVerifDlg> self(this);
    // Storing a cell may have changed the number of rows as well as the amounts, so the counts,
    // the picture and the net effect are all brought up to date.
    if (n.id == IDC_VERIF_GRID) {
        if (m_pGrid) {
            m_pGrid->SyncCounts();
            m_pGrid->Redraw();
        }
        UpdateNettoeffekt();
        return 1;
    }
    if (n.id == IDC_VERIF_TYP) {
        CPCombo* combo = TypeCombo();
        if (!combo) return 1;
        const CString name = FromQString(combo->currentText());
        // The advice is given only when the user is in the combo, not when the type is set from
        // elsewhere. It informs and no more: the chosen type stands.
        if (combo->hasFocus()) {
            if (name == "Förvärvseliminering")
                (void)PInfoBox(kForvarvInfo, "OK", 1, 1, 0);
            else if (name == "Försäljning av dotterföretag")
                (void)PInfoBox(kForsaljningInfo, "OK", 1, 1, 0);
            // The dialog may have been deleted while the message was open, and the members used
            // below would be gone with it.
            if (!self) return 1;
        }
        // Repeats the rule of OnCtrlChanged at the moment the choice is final.
        if (m_bNew && !m_bTextEdited) m_text = name;
        // The copy gets the type at once, or -1 for a text that names none; Transfer reads the
        // combo again before it writes.
        m_working.m_nElimTyp = ChosenTypeId();
    }
    return 1;
}

void InstallVerifDialog() {
    (void)SetVerifDialogFactory([](CVerifPost& post, QWidget* parent, int) -> CPDialog* {
        // Without a parent the voucher opens as a dialog of its own, with one as a page inside it.
        // The factory is always given a voucher, so a dialog made here never starts on a new one.
        return new CVerifDlg(&post, parent, parent == nullptr, post.m_bBalansForm);
    });
}
