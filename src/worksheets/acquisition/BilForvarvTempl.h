// CBilForvarvTempl: the acquisition analysis (type 101, "Förvärvsanalys")
// of one subsidiary: how the price paid for its shares divides into the
// acquired share of its equity, surplus values and undervalues with their
// deferred tax, and goodwill or negative goodwill. It computes and prints;
// it books nothing and is never copied into a new year. A group may hold
// one per subsidiary; the company table opens a company's analysis
// (OpenAcquisitionAnalysisOf).
//
// The record (after the document record: id, status from version 52, flag
// from version 56): the rows with their notes, the header, the attest, the
// date (YYYY-MM-DD, empty for none), the internal notes (from version 24).
#pragma once

#include <memory>

#include "foundation/values/Date.h"
#include "model/documents/DocTempl.h"
#include "worksheets/acquisition/BilForvarvData.h"
#include "worksheets/acquisition/BilForvarvHeader.h"

class CBilOwnerDialog;

class CBilForvarvTempl : public CDocTempl {
public:
    // The footnotes' explanation, shown under the rows and printed there.
    static constexpr unsigned kFotnotTextId = 59768;
    // The first version whose records hold the internal notes.
    static constexpr int kInternaVersion = 24;

    // loading: made for the group data file's reader, everything empty;
    // otherwise a new analysis with the header's defaults (the rows come
    // with the first opening of the dialog).
    explicit CBilForvarvTempl(bool loading = false);
    ~CBilForvarvTempl() override;

    // The document -------------------------------------------------------------------
    // None: an analysis is not copied into a new year.
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions& options) const override { return nullptr; }
    void Save(CPCacheFile& file) const override;
    // Reads the record; false, with the file marked damaged and the
    // worksheet as it was, when it cannot.
    bool Load(CRecordReader& in) override;
    int GetTyp() const override { return kTypBilForvarv; }
    // The title, after the subsidiary's name and a blank when there is one.
    CString GetNamn() const override;
    // Deletes every row with the code (any case) that may be deleted; the
    // fixed rows keep their codes.
    void OnRadIDDeleted(const CString& code) override;
    CPDialog* CreateDialog(QWidget* parent, int mode) override;
    void Notify(int argument) override {}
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

    CBilForvarvData m_Data;
    CBilForvarvHeader m_Header;
    CString m_strAttest;
    CPDateEx m_Datum;
    CString m_strInterna;
};
