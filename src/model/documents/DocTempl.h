// CDocTempl: a document of the group, the common base of every
// consolidation worksheet and every group voucher. A document has an id
// (unique within its store across worksheets and vouchers), a status, a
// document flag, a type id, a printable form and, while it is shown, a
// window. The worksheet store (CDocHant) owns the documents of one year.
//
// The worksheet classes belong to the consolidation worksheets, which
// register a factory per type id (SetWorksheetClass) at start-up;
// CreateWorksheet makes them. A type id without a registered class makes
// nothing.
//
// The document record in the group data file: i32 id, i32 status (from
// version 52; older files give status 0), i32 document flag, 1 when set
// (from version 56; older files give 0); the classes append their own
// fields.
#pragma once

#include <functional>
#include <memory>

#include "foundation/values/Date.h"
#include "printroad/print/PrintData.h"
#include "model/data/Status.h"
#include "platform/CString.h"

class CDocHant;
class CDocView;
class CPCacheFile;
class CPDialog;
class CRecordReader;
class CVerifPost;
class QWidget;

// What a worksheet copied into a new year takes over: the three boxes of
// the copy dialog, "&UB till IB", "&Överföring av uppgifter (just. kolumn)"
// and "&Fg års/periods fotnot/kommentar".
struct CDocCopyOptions {
    // The opening balances become the closing balances copied.
    bool ubTillIb = false;
    // The adjustments are kept.
    bool justering = false;
    // Footnotes, comments and notes are kept.
    bool fotnoter = false;
};

class CDocTempl : public CPrintData {
public:
    // Worksheet type ids; vouchers are 1 (simple) and 2 (with balances).
    enum Typ : int {
        kTypEnkelVerif = 1,
        kTypBalansVerif = 2,
        kTypBilDB = 100,
        kTypBilForvarv = 101,
        kTypBilAvstEK = 102,
        kTypBilBerFrEK = 103,
        kTypBilDbSamkm = 104,
        kTypBilGen = 105,
        kTypBilaga = 106,
        kTypBilIntMellHav = 107,
    };
    // The dialog that hosts a document without one of its own: a small
    // dialog with a "&Stäng" button.
    static constexpr int kDefaultDialogId = 119;

    CDocTempl() = default;
    // Closes the document's window.
    ~CDocTempl() override;

    // A new document of the same class copied for a new year with the
    // options; none for a class that is not copied.
    virtual std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions& options) const = 0;
    // The document record: id, status, flag, then the class's own fields.
    virtual void Save(CPCacheFile& file) const;
    // Reads it with the gates of the version being read; false, with the
    // file marked damaged, when it cannot.
    virtual bool Load(CRecordReader& in);
    // 100 to 107 for worksheets, 1 or 2 for vouchers.
    virtual int GetTyp() const = 0;
    // The name shown in lists.
    virtual CString GetNamn() const = 0;
    // A template row was deleted.
    virtual void OnRadIDDeleted(const CString& code) = 0;
    // The document's dialog in the mode; none when there is none.
    virtual CPDialog* CreateDialog(QWidget* parent, int mode) = 0;
    // A general notification (CDocHant::NotifyAll).
    virtual void Notify(int argument) = 0;
    virtual int GetDialogId() const { return kDefaultDialogId; }
    // Forgets the window (its view is going).
    virtual void DetachWindow() { m_pWindow = nullptr; }
    // Whether the document concerns the company: here whether its voucher
    // (the voucher of this year's store that this document owns) does.
    virtual bool AffectsBolag(int companyId) const;
    virtual void SetNummer(const CString& text) {}
    // The number text ("Ver. nr" in lists).
    virtual CString GetNummer() const { return CString(); }
    // The elimination column of the group table (0, 1 or 2) into which the
    // document's eliminations go; -1 when none.
    virtual int GetElimKolumn() const = 0;
    // The company list changed.
    virtual void OnBolagChanged() {}
    // The document is about to be deleted from its store.
    virtual void OnRemove() {}

    // The document's window: the open one is brought to the front;
    // otherwise a new one is opened around the dialog of GetDialogId,
    // titled "Dokument". The view, or none when no window could be opened.
    CDocView* OpenWindow();
    // Brings the open window to the front.
    void Activate();
    // OpenWindow, then the window shows this document and the document tree
    // selects it.
    CDocView* UpdateWindow();
    CDocView* GetWindow() const { return m_pWindow; }
    // Closes the open window.
    void CloseWindow();

    // The voucher this document posts, emptied: the voucher of this year's
    // store that this document owns, or a new simple voucher added to that
    // store; its worksheet id becomes this id and its elimination type the
    // one given.
    CVerifPost* GetVerifPost(int elimTyp);

    // A full line of space, "Interna anteckningar:", the notes wrapped
    // across the width when there are any, a full line of space.
    void PrintNotes(const CString& notes);
    // The signature footer of worksheet printouts, from the middle of the
    // width (68 % when wide): "Datum " and the date (YYYY-MM-DD), then on
    // the next line "Attest " and the attestant.
    void PrintFooter(const CPDate& date, const CString& attestant, bool wide);

    CStatus m_Status;
    bool m_bDocFlag = false;
    // -1 until the store assigns one.
    int m_nID = -1;

protected:
    CDocView* m_pWindow = nullptr;
};

// The classes of the worksheet types. A factory makes a new worksheet of
// its type, told whether it is made for loading.
using CWorksheetFactory = std::function<std::unique_ptr<CDocTempl>(bool loading)>;
// Installs the class of a worksheet type (an empty factory removes it) and
// returns the one it replaces.
CWorksheetFactory SetWorksheetClass(int typ, CWorksheetFactory factory);
// Whether a class of the worksheet type is installed (never for the
// attachment type 106, which has no class).
bool IsWorksheetClassInstalled(int typ);

// A new worksheet of the type, put into the store (as loaded, keeping its
// id, when loading; else given the next id); none for a type without a
// class, for the attachment type 106 and without a store. For 106, when not
// loading, the attachment dialog of this year's attachments is offered and
// an inserted attachment refreshes the worksheet list and marks the group
// modified.
CDocTempl* CreateWorksheet(int typ, bool loading, CDocHant* store);
