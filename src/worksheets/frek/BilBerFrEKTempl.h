// CBilBerFrEKTempl: the worksheet "Beräkning av fritt eget kapital i
// samtraken" (type 103): the group's free equity from the parent company's
// contribution, every direct subsidiary's and sub-group's contribution and
// the intra-group profits. It posts no voucher and there is at most one
// in a group. The companies' inputs live in the companies' records
// (CBolagFrEKData); the worksheet keeps the parent's lines and the totals.
//
// The record (after the document record: id, status from version 52, flag
// from version 56): the seven amounts of the totals column, the header's
// unit, date (YYYY-MM-DD, empty for none) and author, an empty text (from
// version 25), the attest, the worksheet's date and the internal notes
// (from version 24). The title and the group's name are not stored.
#pragma once

#include <memory>

#include "foundation/values/Date.h"
#include "model/documents/DocTempl.h"
#include "worksheets/frek/BilBerFrEKHeader.h"
#include "worksheets/frek/BilFrEKData.h"

class CBilBerFrEKTempl : public CDocTempl {
public:
    static constexpr const char* kFinnsRedanText =
        "Blanketten Beräkning av fritt eget kapital i samtraken finns redan. Ytterligare blanketter av detta slag kan "
        "inte skapas.";
    // Above this many companies the worksheet prints across the page.
    static constexpr int kMaxStaendeBolag = 5;

    explicit CBilBerFrEKTempl(bool loading = false);
    ~CBilBerFrEKTempl() override;

    // None, after the message, when the open group has a worksheet of this
    // type already; otherwise a new worksheet with the header's fields and
    // defaults, the totals and every company's record emptied and
    // recalculated, and the internal notes with the footnotes option.
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions& options) const override;
    void Save(CPCacheFile& file) const override;
    bool Load(CRecordReader& in) override;
    int GetTyp() const override { return kTypBilBerFrEK; }
    CString GetNamn() const override { return m_Header.m_strTitel; }
    // No rows to remove: the totals are recalculated.
    void OnRadIDDeleted(const CString& code) override;
    CPDialog* CreateDialog(QWidget* parent, int mode) override;
    // Recalculates every shown company and the totals and redraws.
    void Notify(int argument) override;
    void DetachWindow() override;
    int GetElimKolumn() const override { return -1; }
    // The shown companies' records are emptied.
    void OnRemove() override;

    // Whether the open group's store holds a worksheet of this type.
    static bool HasFreeEquityWorksheet();

    // Printing: the header on every page; the computation grid in tables
    // of columns, across the page above five companies; the footnotes and
    // the internal notes (option 1) after the first table; the attest
    // footer.
    bool BeginPrint(int param, PrintDialogData* printDialog) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;
    int PrintPageFooterInt(int param, int pageInSection) override;

    CBilFrEKData m_Data;
    CBilBerFrEKHeader m_Header;
    CString m_strAttest;
    CPDateEx m_Datum;
    CString m_strInterna;
    bool m_bBredUtskrift = false;

private:
    // The orientation the job had before this worksheet turned it.
    int m_nSparadOrientering = 0;
};

// The explanation of the footnotes 1) to 5) (text 59772).
CString FrEKFotnotText();
