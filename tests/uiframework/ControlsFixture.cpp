/*
 * Supplies a dialog template and the two helpers a test needs around it: one sends a click to a
 * control, the other picks out what the dialog then logged about that control. The log belongs to
 * RecordingDialog, which adds a line for each notification it gets, so a test clicks first and
 * reads the lines afterwards.
 */
#include "ControlsFixture.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// The order matters: DIS_GROUP on the first radio button opens the group, and the next item that
// has it, the "K&onto:" label, ends it after three buttons. The header's bottom edge, 78 + 10 =
// 88, is the list's top.
const DlgItem kControlsItems[] = {
    {-1, DlgItemKind::Static, "&Namn:", 7, 9, 40, 8, 0},
    {IDC_C_NAME, DlgItemKind::Edit, "", 50, 7, 110, 12, DIS_TABSTOP},
    {IDC_C_THREE, DlgItemKind::CheckBox, "&Koncernbidrag lämnat", 7, 26, 120, 10, DIS_TABSTOP | DIS_3STATE},
    {IDC_C_CHECK, DlgItemKind::CheckBox, "&Avstämd", 7, 39, 120, 10, DIS_TABSTOP},
    {IDC_C_GROUP, DlgItemKind::GroupBox, "Ägarform", 170, 4, 123, 50, 0},
    {IDC_C_RADIO1, DlgItemKind::RadioButton, "&Moderföretag", 177, 15, 110, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_C_RADIO2, DlgItemKind::RadioButton, "&Dotterföretag", 177, 27, 110, 10, 0},
    {IDC_C_RADIO3, DlgItemKind::RadioButton, "&Intresseföretag", 177, 39, 110, 10, 0},
    {IDC_C_RADIO_LABEL, DlgItemKind::Static, "K&onto:", 7, 60, 40, 8, DIS_GROUP},
    {IDC_C_ACCOUNT, DlgItemKind::ComboBox, "", 50, 58, 110, 80, DIS_TABSTOP | DIS_EDITABLE},
    {-1, DlgItemKind::Static, "&Valuta:", 170, 60, 30, 8, 0},
    {IDC_C_KIND, DlgItemKind::ComboBox, "", 205, 58, 88, 60, DIS_TABSTOP},
    {IDC_C_HEADER, DlgItemKind::Static, "Konto\tNamn\tBelopp", 7, 78, 286, 10, 0},
    {IDC_C_LIST, DlgItemKind::ListBox, "", 7, 88, 286, 88, DIS_TABSTOP},
    {IDC_C_PLAIN, DlgItemKind::PushButton, "&Beräkna", 7, 182, 55, 16, DIS_TABSTOP},
    {IDC_C_CODED, DlgItemKind::PushButton, "b_LC_btn_open:Ö&ppna\nÖppnar bilagan", 67, 182, 65, 16, DIS_TABSTOP},
    {IDC_C_FLAT, DlgItemKind::PushButton, "s_LC_btn_open:Ver&ifikat", 137, 182, 65, 16, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 188, 204, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 243, 204, 50, 14, DIS_TABSTOP},
};

}  // namespace

const DlgTemplate g_controlsTemplate{4716, "Koncernföretag", 300, 224, 0, kControlsItems,
                                     static_cast<int>(std::size(kControlsItems))};

void ClickAt(QWidget* widget, QPoint point) {
    // The point (-1, -1) lies outside the widget, so it can stand for no point given.
    if (point == QPoint(-1, -1)) point = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
}

std::vector<std::string> LogLinesOf(const RecordingDialog& dialog, int id) {
    std::vector<std::string> out;
    // The space keeps out longer ids with the same ending: " 2001" is not found in "changed
    // 12001". Text may follow the id, as in "activate 2001 65".
    const std::string suffix = " " + std::to_string(id);
    for (const std::string& line : dialog.log) {
        if (line.find(suffix) != std::string::npos) out.push_back(line);
    }
    return out;
}
