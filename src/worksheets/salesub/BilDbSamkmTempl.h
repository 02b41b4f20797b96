// CBilDbSamkmTempl: the worksheet "Försäljning dotterföretag/Dotterföretags
// samtrakmässiga värde" (type 104): what a subsidiary is worth to the group
// line by line (its balance sheet and income statement with the minority,
// the acquisition elimination and the other group adjustments), the gain
// or loss on its sale for the group and for the parent company, and a
// voucher of its own in which the user types the booking. Its dialog
// copies that voucher into the worksheet's group voucher (elimination
// type 203, "Försäljning av dotterföretag") after every change. It cannot
// be copied to a new year.
//
// The record (after the document record: id, status from version 52, flag
// from version 56): the balance sheet, the income statement, the header,
// the result table, the own voucher (from version 17), the attest, the
// worksheet's date (YYYY-MM-DD, empty for none) and the internal notes
// (from version 24).
#pragma once

#include <memory>

#include "foundation/values/Date.h"
#include "model/documents/DocTempl.h"
#include "model/documents/VerifPost.h"
#include "worksheets/salesub/DbSakmDataHeader.h"
#include "worksheets/salesub/DbSamkmBRData.h"
#include "worksheets/salesub/DbSamkmRRData.h"
#include "worksheets/salesub/SamkmReaResData.h"

class CBilOwnerDialog;

class CBilDbSamkmTempl : public CDocTempl {
public:
    // The view dialog with "Hämta från &tablå" and the two views.
    static constexpr int kDialogBarId = 157;
    // The elimination type of its voucher and the group table's column.
    static constexpr int kElimTyp = 203;
    static constexpr int kElimKolumn = 2;

    // loading: made for the group data file's reader, with empty tables;
    // otherwise a new worksheet with the default lines.
    explicit CBilDbSamkmTempl(bool loading = false);
    ~CBilDbSamkmTempl() override;

    // The document -------------------------------------------------------------------------
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions& options) const override { return nullptr; }
    void Save(CPCacheFile& file) const override;
    // Reads the record; false, with the file marked damaged and the
    // worksheet as it was, when it cannot.
    bool Load(CRecordReader& in) override;
    int GetTyp() const override { return kTypBilDbSamkm; }
    CString GetNamn() const override { return m_Header.m_strTitel; }
    // The income statement's lines of the code go; the balance sheet keeps
    // its fixed lines.
    void OnRadIDDeleted(const CString& code) override { m_RRData.RemoveRadID(code); }
    CPDialog* CreateDialog(QWidget* parent, int mode) override;
    void Notify(int argument) override {}
    int GetDialogId() const override { return kDialogBarId; }
    void DetachWindow() override;
    void SetNummer(const CString& text) override { m_Header.m_strNummer = text; }
    CString GetNummer() const override { return m_Header.m_strNummer; }
    int GetElimKolumn() const override { return kElimKolumn; }

    // The company choices of the own voucher: the parent company, the
    // subsidiary and "Samtrak", each on its line; an empty name is left
    // out with its line.
    CString GetBolagText() const;
    // The minority percentage of both tables, whose grids are redrawn.
    void SetMinoritet(const CNum& percent);
    // Copies the own voucher into the group voucher when the subsidiary
    // exists and rebuilds the group table's eliminations; the note is the
    // balance message of an unbalanced voucher, else empty. Without a
    // subsidiary nothing is posted.
    void Post(CString& note);

    // The parts' dialogs -------------------------------------------------------------------
    void DetachDialogs();
    void SetOwnerDialog(CBilOwnerDialog* dialog);

    // Printing: the header on every page; the balance sheet, its notes,
    // the result table, the own voucher when it has rows, the income
    // statement and its notes; the internal notes with option 1; the
    // attest footer.
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;
    int PrintPageFooterInt(int param, int pageInSection) override;

    CDbSakmDataHeader m_Header;
    CDbSamkmBRData m_BRData;
    CDbSamkmRRData m_RRData;
    CSamkmReaResData m_ReaRes;
    CVerifPost m_Verif;
    CString m_strAttest;
    CPDateEx m_Datum;
    CString m_strInterna;

private:
    void LinkParts();
};
