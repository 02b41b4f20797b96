// CBilAvstEKTempl: the equity reconciliation worksheet (type 102,
// "Avstämning eget kapital"): the group's equity over the year, the
// opening balance and the year's movements by kind against the closing
// balance the group table reports. It computes and prints; it posts no
// group voucher and changes nothing in the group table. Its window shows
// the dialog bar 158 with "Hämta &redovisad UB".
//
// The record (after the document record: id, status from version 52, flag
// from version 56): the rows with their notes, the header, the attest and
// the worksheet's date (both from version 22), the internal notes (from
// version 24).
#pragma once

#include <memory>

#include "foundation/values/Date.h"
#include "model/documents/DocTempl.h"
#include "worksheets/equityrec/BilAvstEKData.h"
#include "worksheets/equityrec/BilAvstEKDataHeader.h"

class CBilOwnerDialog;

class CBilAvstEKTempl : public CDocTempl {
public:
    // The dialog bar of its window.
    static constexpr int kDialogBar = 158;
    // The footnotes' explanation, shown under the rows and printed there.
    static constexpr unsigned kFotnotTextId = 59771;
    // The first versions whose records hold the attest and the date, and
    // the internal notes.
    static constexpr int kAttestVersion = 22;
    static constexpr int kInternaVersion = 24;

    // loading: made for the group data file's reader; otherwise a new
    // worksheet whose header takes today's date, the current user's
    // signature and the group's amount unit. The rows come with the first
    // opening of the dialog.
    explicit CBilAvstEKTempl(bool loading = false);
    ~CBilAvstEKTempl() override;

    // The document -------------------------------------------------------------------
    // CopyForNewPeriod with the copy dialog's first and third options.
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions& options) const override;
    // A new worksheet for a new year: the header's print settings and the
    // group's name kept, its date, author and unit anew; the rows copied
    // (CBilAvstEKData::CopyTo); with keepTexts the internal notes too.
    std::unique_ptr<CBilAvstEKTempl> CopyForNewPeriod(bool carry, bool keepTexts) const;
    void Save(CPCacheFile& file) const override;
    // Reads the record; false, with the file marked damaged and the
    // worksheet as it was, when it cannot.
    bool Load(CRecordReader& in) override;
    int GetTyp() const override { return kTypBilAvstEK; }
    CString GetNamn() const override { return CBilAvstEKDataHeader::kTitel; }
    // The worksheet books no row codes.
    void OnRadIDDeleted(const CString& code) override {}
    CPDialog* CreateDialog(QWidget* parent, int mode) override;
    void Notify(int argument) override {}
    int GetDialogId() const override { return kDialogBar; }
    // The window goes: the parts forget its dialog.
    void DetachWindow() override;
    // No group voucher.
    int GetElimKolumn() const override { return -1; }

    // Every part forgets the dialog.
    void DetachViews();
    // The parts tell the dialog when their rows change.
    void SetOwnerDialog(CBilOwnerDialog* dialog);

    // Printing: the header on every page; the rows, the notes and the
    // footnote texts, the internal notes with option 1; the attest footer
    // on every page.
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;
    int PrintPageFooterInt(int param, int pageInSection) override;

    CBilAvstEKData m_Data;
    CBilAvstEKDataHeader m_Header;
    CString m_strAttest;
    CPDateEx m_Datum;
    CString m_strInterna;
};
