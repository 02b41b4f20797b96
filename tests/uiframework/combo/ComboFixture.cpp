/*
 * Drives drop-down combos in a small dialog for the tests. When a list drop-down is to be filled,
 * FillComboList records the filter and adds the chart rows that match. The notification overrides
 * write to a log before they hand over to CPDialog2, so a test can compare the order of events.
 * The free functions send clicks and keys to the widgets, let posted work finish, and paint dialog
 * and drop-down into one image.
 */
#include "ComboFixture.h"

#include <QPainter>

#include "uiframework/controls/ListBoxModel.h"
#include "uiframework/text/QtText.h"

namespace {

const DlgItem kComboHostItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Konto:", 7, 9, 40, 8, 0},
    {IDC_CF_ACCOUNT, DlgItemKind::Edit, "", 50, 7, 130, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Datum:", 7, 25, 40, 8, 0},
    {IDC_CF_DATE, DlgItemKind::Edit, "", 50, 23, 70, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Notering:", 7, 41, 40, 8, 0},
    {IDC_CF_NOTE, DlgItemKind::Edit, "", 50, 39, 130, 12, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 75, 60, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 130, 60, 50, 14, DIS_TABSTOP},
};

const ListColumnDesc kAccountColumns[] = {
    {kColumnAlignLeft, 30, true, true, 0, "Konto"},
    {kColumnAlignLeft, 70, true, true, 0, "Benämning"},
    {kEndOfColumns, 0, false, false},
};

// Account 1940 stands last on purpose of order: a test that walks to the last row expects it
// there, so sorting this table would change results.
const char* const kChart[] = {
    "1910\tKassa", "1930\tFöretagskonto", "2440\tLeverantörsskulder", "2610\tUtgående moms 25 %",
    "3010\tFörsäljning", "1940\tKassa i utländsk valuta",
};

// The code is written in hexadecimal: 0x300 becomes "changed 300". Expected logs in the tests must
// use the same form.
std::string Entry(const char* what, int code) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %x", what, code);
    return text;
}

}  // namespace

const DlgTemplate g_comboHostTemplate{3100, "Kontoval", 190, 80, 0, kComboHostItems,
                                      static_cast<int>(std::size(kComboHostItems))};

void ComboHostDialog::FillComboList(int id, CPComboDialogList* list, const CString& filter, bool) {
    filters.push_back(filter);
    // The filter is recorded before this check, so a request without a list is still seen.
    if (!list) return;
    list->ResetContent();
    for (const char* row : kChart) {
        if (MatchesFilter(row, filter)) list->AddStringKey(row, GetListColumnText(row, 0));
    }
}

const ListColumnDesc* ComboHostDialog::GetComboColumns(int id) {
    return id == IDC_CF_ACCOUNT ? kAccountColumns : nullptr;
}

int ComboHostDialog::OnCtrlChanged(const PCtrlNotify& n) {
    if (n.id == IDC_CF_ACCOUNT || n.id == IDC_CF_DATE) log.push_back(Entry("changed", n.code));
    return CPDialog2::OnCtrlChanged(n);
}

int ComboHostDialog::OnCtrlCommitted(const PCtrlNotify& n) {
    if (n.id == IDC_CF_ACCOUNT || n.id == IDC_CF_DATE) log.push_back(Entry("committed", n.code));
    return CPDialog2::OnCtrlCommitted(n);
}

int ComboHostDialog::OnCtrlQueryChange(const PCtrlNotify& n) {
    // Returning 0 refuses the change without asking the base class; the note field is not
    // affected.
    if (refuseChanges && (n.id == IDC_CF_ACCOUNT || n.id == IDC_CF_DATE)) return 0;
    return CPDialog2::OnCtrlQueryChange(n);
}

CPComboDialog* OpenListDropDown() { return dynamic_cast<CPComboDialog*>(GetCurrentDropDown()); }

CPKalenderDialog* OpenCalendarDropDown() { return dynamic_cast<CPKalenderDialog*>(GetCurrentDropDown()); }

void SettleEvents() {
    // Handling one event can post another or request a deletion, hence three rounds. processEvents
    // alone does not run deferred deletions, so they are sent explicitly.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void ClickDropDownRow(CPComboDialog* dropDown, int row) {
    CPComboDialogList* list = dropDown->GetList();
    QRect rect;
    list->GetItemRect(row, rect);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(widget, key, modifiers);
}

QImage GrabWithDropDown(QWidget& host, QWidget* dropDown) {
    const QImage hostImage = host.grab().toImage();
    // Screen coordinates throughout. With the host at (100, 100) and a drop-down at (90, 150), the
    // area starts at (90, 100) and the host is painted at (10, 0).
    QRect area(host.mapToGlobal(QPoint(0, 0)), hostImage.size());
    QImage dropImage;
    QRect dropRect;
    if (dropDown) {
        dropImage = dropDown->grab().toImage();
        dropRect = QRect(dropDown->pos(), dropImage.size());
        area = area.united(dropRect);
    }
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(host.mapToGlobal(QPoint(0, 0)) - area.topLeft(), hostImage);
    if (dropDown) painter.drawImage(dropRect.topLeft() - area.topLeft(), dropImage);
    return picture;
}
