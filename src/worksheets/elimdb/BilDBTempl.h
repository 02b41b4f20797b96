// CBilDBTempl: the worksheet "Eliminering av dotterföretagsaktier" (type
// 100): the elimination of the parent's shares in one subsidiary against
// the subsidiary's equity at acquisition, with the over- and under-values
// of assets and liabilities, and the income-statement eliminations of the
// same subsidiary. There is at most one per subsidiary. After every change
// its dialog writes the closing balances and the income-statement rows
// into its group voucher (elimination type 0, "Förvärvseliminering").
//
// The record (after the document record: id, status from version 52, flag
// from version 56): the balance part, the income-statement part, the
// header's title, unit and voucher number, its date (YYYY-MM-DD, empty for
// none), author, the acquired share (six decimals), the subsidiary's id, an
// empty text, the worksheet's date, the attest and the internal notes
// (from version 24).
#pragma once

#include <memory>

#include "foundation/values/Date.h"
#include "model/documents/DocTempl.h"
#include "worksheets/elimdb/ElimDbBRData.h"
#include "worksheets/elimdb/ElimDbDataHeader.h"
#include "worksheets/elimdb/ElimDbRRData.h"

class CBilOwnerDialog;

class CBilDBTempl : public CDocTempl {
public:
    // The view dialog with "Hämta &Eget kapital" and the two views.
    static constexpr int kDialogBarId = 156;
    // The elimination type of its voucher.
    static constexpr int kElimTyp = 0;

    // loading: made for the group data file's reader; otherwise a new
    // worksheet with the header's defaults.
    explicit CBilDBTempl(bool loading = false);
    ~CBilDBTempl() override;

    // The document -------------------------------------------------------------------------
    // A copy for a new year: the header's fields and defaults again, the
    // rows as the options say, the results recomputed and the opening
    // result moved.
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions& options) const override;
    void Save(CPCacheFile& file) const override;
    // Reads the record; false, with the file marked damaged and the
    // worksheet as it was, when it cannot.
    bool Load(CRecordReader& in) override;
    int GetTyp() const override { return kTypBilDB; }
    CString GetNamn() const override { return m_Header.m_strTitel; }
    // Deletes every row with the code (any case) from both parts.
    void OnRadIDDeleted(const CString& code) override;
    CPDialog* CreateDialog(QWidget* parent, int mode) override;
    void Notify(int argument) override {}
    int GetDialogId() const override { return kDialogBarId; }
    void DetachWindow() override;
    void SetNummer(const CString& text) override { m_Header.m_strNummer = text; }
    CString GetNummer() const override { return m_Header.m_strNummer; }
    // The acquisition eliminations' column.
    int GetElimKolumn() const override;

    // Whether another worksheet of this type in the open group's store has
    // the company as its subsidiary.
    bool ExistsForBolag(int bolagId) const;

    // The calculations --------------------------------------------------------------------
    // The balance part after a change at (row, column), data numbers, with
    // the income statement's result; 0 while one runs, else -1.
    int RecalcBR(int row, int col);
    // The income statement after a change, its result into equity, then the
    // balance part as for a change at (2, 1).
    int RecalcFromRR(int row, int col);
    // Writes the group voucher anew (emptied, type 0, the title as its
    // text, the rows that post) and rebuilds the group table's
    // eliminations; the note is the balance message of an unbalanced
    // voucher, else empty.
    void WriteVerif(CString& note);

    // The parts' dialogs -------------------------------------------------------------------
    void DetachDialogs();
    void SetOwnerDialog(CBilOwnerDialog* dialog);

    // Printing: the header on every page; the balance part, its notes, the
    // footnotes' explanation, the income statement and its notes; the
    // internal notes with option 1; the attest footer from the middle.
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;
    int PrintPageFooterInt(int param, int pageInSection) override;

    CElimDbDataHeader m_Header;
    CElimDbBRData m_BRData;
    CElimDbRRData m_RRData;
    CPDateEx m_Datum;
    CString m_strAttest;
    CString m_strInterna;

private:
    void LinkParts();
};

// The explanation of the marks " *)", " **)" and "***)" (text 59769).
CString ElimDbFotnotText();
