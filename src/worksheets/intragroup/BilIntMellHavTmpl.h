// CBilIntMellHavTmpl: the intra-group balances worksheet (type 107,
// "Specifikation Interna mellanhavanden"): the receivables and payables
// between the group's companies item by item, in kronor and in the
// company's own currency, summed per balance-sheet row with a manual
// adjustment. Its dialog posts the summary to the worksheet's group voucher
// at every change, one voucher row per row to eliminate.
//
// The record (after the document record: id, status from version 52, flag
// from version 56): the header, the items (with the notes list), the
// summary (from version 98), the attest date (YYYY-MM-DD, empty for none),
// the attest, the internal notes (from version 24).
#pragma once

#include <memory>

#include "foundation/values/Date.h"
#include "model/documents/DocTempl.h"
#include "worksheets/intragroup/IntMellHavDataElimBP.h"
#include "worksheets/intragroup/IntMellHavDataElimBPSam.h"
#include "worksheets/intragroup/IntMellHavDataHeader.h"

class CBilOwnerDialog;

class CBilIntMellHavTmpl : public CDocTempl {
public:
    // The notes of a posting refused: a type the catalogue lacks, and no
    // type at all.
    static constexpr const char* kOkandElimTypNote = "Elimineringtsyp måste anges";
    static constexpr const char* kIngenElimTypNote = "Elimineringstyp saknas";

    // loading: made for the group data file's reader (empty header);
    // otherwise a new worksheet: the header's defaults, no items, three
    // empty note rows.
    explicit CBilIntMellHavTmpl(bool loading = false);
    ~CBilIntMellHavTmpl() override;

    // The document -------------------------------------------------------------------------
    // A copy for a new year: a new worksheet with this title, number and
    // typed flag (today, the signature, the default voucher text and type);
    // the internal notes with the notes option. Items, summary, notes,
    // attest and its date stay behind.
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions& options) const override;
    void Save(CPCacheFile& file) const override;
    // Reads the record; false, with the file marked damaged and the
    // worksheet as it was, when it cannot.
    bool Load(CRecordReader& in) override;
    int GetTyp() const override { return kTypBilIntMellHav; }
    CString GetNamn() const override { return m_Header.m_strTitel; }
    // Removes every item with the code (any case).
    void OnRadIDDeleted(const CString& code) override;
    CPDialog* CreateDialog(QWidget* parent, int mode) override;
    void Notify(int argument) override {}
    // The window goes: the parts forget the dialog.
    void DetachWindow() override;
    void SetNummer(const CString& text) override { m_Header.m_strNummer = text; }
    CString GetNummer() const override { return m_Header.m_strNummer; }
    // 1 (the intra-group column) without a type, -1 for a name the
    // catalogue lacks, else the type's column category.
    int GetElimKolumn() const override;

    // The parts learn the dialog (none forgets it).
    void SetOwnerDialog(CBilOwnerDialog* dialog);
    void DetachDialogs() { SetOwnerDialog(nullptr); }

    // Posts the summary to the worksheet's group voucher: emptied, given
    // the type and the voucher text, one row per summary row whose amount
    // to eliminate is not 0 or empty (the amount as debit, company 0); then
    // the group table's elimination columns are booked again. False, with
    // the voucher untouched, for a type the catalogue lacks ("Elimineringtsyp
    // måste anges") or none ("Elimineringstyp saknas"); an unbalanced
    // voucher is posted with the balance message as the note.
    bool Post(CString& note);

    // Printing: the header on every page, the items (reconciled marked
    // "X"), the summary and the notes, the internal notes with option 1, the
    // attest footer on every page.
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;
    int PrintPageFooterInt(int param, int pageInSection) override;

    CIntMellHavDataHeader m_Header;
    CIntMellHavDataElimBP m_ElimBP;
    CIntMellHavDataElimBPSam m_Sam;
    CPDateEx m_AttestDatum;
    CString m_strAttest;
    CString m_strInterna;

private:
    void LinkParts();
};
