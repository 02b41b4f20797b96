// CBilGenTempl: the general voucher worksheet (type 105, "Generell
// verifikation"): a free elimination voucher of any elimination type with
// balance-sheet rows (opening balance, adjustment, closing balance) and
// income-statement rows (debit, credit), whose result reaches the balance
// sheet's row of the year's result. Its dialog posts its rows to its group
// voucher at every change, so that the group table follows the typing.
//
// The record (after the document record: id, status from version 52, flag
// from version 56): the balance-sheet section, the income-statement
// section, the header, the attest date (YYYY-MM-DD, empty for none), the
// attest, the internal notes (from version 24).
#pragma once

#include <memory>

#include "foundation/values/Date.h"
#include "model/documents/DocTempl.h"
#include "worksheets/general/GenBRData.h"
#include "worksheets/general/GenDataHeader.h"
#include "worksheets/general/GenRRData.h"

class CBilOwnerDialog;

class CBilGenTempl : public CDocTempl {
public:
    // The note of a posting refused for want of an elimination type.
    static constexpr const char* kNoElimTypNote = "Elimineringtsyp måste anges";

    // loading: made for the group data file's reader (the header is read);
    // otherwise a new worksheet: today's date, the new title, the current
    // user's signature, no rows, three empty note rows in each list.
    explicit CBilGenTempl(bool loading = false);
    ~CBilGenTempl() override;

    // The document -------------------------------------------------------------------------
    // A copy for a new year: the header anew (today, the signature) with
    // this title; the rows as the options say; the result recomputed.
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions& options) const override;
    void Save(CPCacheFile& file) const override;
    // Reads the record; false, with the file marked damaged and the
    // worksheet as it was, when it cannot.
    bool Load(CRecordReader& in) override;
    int GetTyp() const override { return kTypBilGen; }
    CString GetNamn() const override { return m_Header.m_strTitel; }
    // Deletes every row with the code (any case) from both sections.
    void OnRadIDDeleted(const CString& code) override;
    CPDialog* CreateDialog(QWidget* parent, int mode) override;
    void Notify(int argument) override {}
    // The window goes: the sections forget the dialog.
    void DetachWindow() override;
    void SetNummer(const CString& text) override { m_Header.m_strNummer = text; }
    CString GetNummer() const override { return m_Header.m_strNummer; }
    // The column category of the elimination type; -1 without one.
    int GetElimKolumn() const override;

    // The id of the header's elimination type; -1 when it is empty or no
    // type of the catalogue has that name.
    int GetElimTypId() const;
    // Every part's dialog is forgotten.
    void DetachDialogs();
    // Every part tells the dialog when its rows change.
    void SetOwnerDialog(CBilOwnerDialog* dialog);

    // Posts the rows to the worksheet's group voucher: emptied, given the
    // type, the voucher text and every row with a closing balance (balance
    // sheet) or an amount (income statement); then the group table's
    // elimination columns are booked again. False, with the note
    // "Elimineringtsyp måste anges" and the voucher untouched, without a
    // type; an unbalanced voucher is posted with the balance message as the
    // note.
    bool Post(CString& note);

    // Printing: the header on every page, the sections and the notes, the
    // internal notes with option 1, the attest footer on every page.
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;
    int PrintPageFooterInt(int param, int pageInSection) override;

    CGenDataHeader m_Header;
    CGenBRData m_BRData;
    CGenRRData m_RRData;
    CPDateEx m_AttestDatum;
    CString m_strAttest;
    CString m_strInterna;

private:
    void LinkParts();
};
