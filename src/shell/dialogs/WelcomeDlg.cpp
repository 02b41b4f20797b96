/*
 * Builds the start-up choice dialog from a fixed table of controls and paints its two pictures.
 * OnInitDialog fills in the link to the last group accounts, binds the signature field and greys
 * the choices whose command has no handler. Button clicks come in through OnCmdMsg and a click on
 * the link through OnTextAction; both end in Choose, which closes the dialog with the control's id
 * once CheckSignature has accepted the signature. An accepted signature goes to the shell services
 * and, in standalone mode, to the application's launch data as well.
 */
#include "shell/dialogs/WelcomeDlg.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <iterator>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/VersionInfo.h"
#include "model/services/ShellServices.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/DataFolders.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/MarkupText.h"
#include "uiframework/text/QtRichText.h"
#include "uiframework/text/QtText.h"

namespace {

// The template's two Custom rows and the registration must use the same name, so both take it from
// here.
constexpr const char* kWelcomePictureClass = kWelcomePictureClassName;
// Must stay the colour MakeWelcomePicture fills behind the squares: paintEvent leaves out exactly
// this colour, and with another value the strip would show its background.
constexpr COLORREF kWelcomeMagenta = RGB(255, 0, 255);

// The numbers of a row are x, y, width and height. The bottom picture ends at 218 + 22 = 240, the
// height given in kWelcomeTemplate, so moving the rows down means changing both. The link lies
// inside its area (101 to 112 within 99 to 114), and in standalone mode OnInitDialog replaces its
// text with the real names.
const DlgItem kWelcomeItems[] = {
    {IDC_WELCOME_TOP_PICTURE, DlgItemKind::Custom, "", 0, 0, 300, 38, 0, kWelcomePictureClass},
    {IDC_WELCOME_PRODUCT_BOX, DlgItemKind::GroupBox, "", 7, 40, 286, 20, 0},
    {IDC_WELCOME_PRODUCT_NAME, DlgItemKind::Static, "Pelgo Samtrak ", 14, 47, 272, 9, DIS_CENTER},
    {IDC_STATIC, DlgItemKind::Static, "{fss20b:Välkommen till Pelgo Samtrak!}", 7, 64, 286, 18, DIS_CENTER},
    {IDC_STATIC, DlgItemKind::Static, "{fss10b:Vad vill du göra?}", 14, 86, 272, 11, 0},
    {IDA_WELCOME_LAST, DlgItemKind::Static, "#AREA", 7, 99, 286, 15, 0},
    {IDC_WELCOME_LAST, DlgItemKind::Static, "{PB:Öppna senaste samtrakbokslut: %s %s}", 14, 101, 272, 11, 0},
    {IDC_WELCOME_NEW, DlgItemKind::PushButton, "b_LC_BTNNEWSAMTRAK:&Ny ...", 14, 118, 112, 16, DIS_TABSTOP},
    // Each text stands beside its button as high as the button, centred on
    // it: a text that takes two lines in a wider font still shows whole.
    {IDC_WELCOME_NEW_TEXT, DlgItemKind::Static, "Skapa ett nytt samtrakbokslut/företag", 132, 118, 161, 16, 0},
    {IDC_WELCOME_OPEN, DlgItemKind::PushButton, "b_LC_BTNOPEN:&Öppna ...", 14, 137, 112, 16, DIS_TABSTOP},
    {IDC_WELCOME_OPEN_TEXT, DlgItemKind::Static, "Öppna ett samtrakbokslut du tidigare arbetat med", 132, 137, 161, 16,
     0},
    {IDC_WELCOME_RESTORE, DlgItemKind::PushButton, "&Återställ säkerhetskopia ...", 14, 156, 112, 16,
     DIS_TABSTOP},
    {IDC_WELCOME_RESTORE_TEXT, DlgItemKind::Static, "Läsa in en säkerhetskopia", 132, 156, 161, 16, 0},
    {IDC_WELCOME_RECEIVE, DlgItemKind::PushButton, "&Ta emot samtrakbokslut ...", 14, 175, 112, 16, DIS_TABSTOP},
    {IDC_WELCOME_RECEIVE_TEXT, DlgItemKind::Static, "Ta emot ett skickat samtrakbokslut", 132, 175, 161, 16, 0},
    {IDC_WELCOME_SIGNATURE_LABEL, DlgItemKind::Static, "&Signatur:", 14, 200, 40, 9, 0},
    {IDC_WELCOME_SIGNATURE, DlgItemKind::Edit, "", 56, 198, 60, 12, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 186, 197, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::DefPushButton, "&Hjälp", 243, 197, 50, 14, DIS_TABSTOP},
    {IDC_WELCOME_DATA_FOLDER, DlgItemKind::Static, "#", 7, 214, 286, 8, DIS_HIDDEN | DIS_DISABLED},
    {IDC_STATIC, DlgItemKind::EtchedLine, "", 0, 216, 300, 1, 0},
    {IDC_WELCOME_BOTTOM_PICTURE, DlgItemKind::Custom, "", 0, 218, 300, 22, 0, kWelcomePictureClass},
};
const DlgTemplate kWelcomeTemplate{IDD_WELCOME, "Pelgo Samtrak Välkommen", 300, 240, 0, kWelcomeItems,
                                   static_cast<int>(std::size(kWelcomeItems))};

// The picture controls: the bitmap centred, the bottom one with magenta as
// the transparent colour.
class CWelcomePicture : public QWidget {
public:
    // The id comes from the template row and is all that tells the two pictures apart.
    CWelcomePicture(QWidget* parent, int id) : QWidget(parent), m_id(id) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool bottom = m_id == IDC_WELCOME_BOTTOM_PICTURE;
        // Any id other than the bottom picture's gets the banner. The picture is made anew at the
        // control's present size on each paint, so it follows a resize and the offsets below come
        // out as 0.
        const QImage image = MakeWelcomePicture(bottom ? 22 : 17, size());
        const int x = (width() - image.width()) / 2;
        const int y = (height() - image.height()) / 2;
        if (bottom)
            DrawTransparent(painter, x, y, image.width(), image.height(), image, kWelcomeMagenta);
        else
            painter.drawImage(x, y, image);
    }

private:
    int m_id;
};

// The factory the control class is registered with; the new control belongs to its Qt parent,
// which deletes it.
QWidget* MakeWelcomePictureCtrl(QWidget* parent, const DlgItem& item) { return new CWelcomePicture(parent, item.id); }

// Without a main frame no command counts as handled, so the choices that depend on one are greyed.
bool DefaultCommandAvailable(int command) {
    CMainFrame* frame = CMainFrame::Get();
    return frame != nullptr && frame->HasCommandHandler(command);
}

}  // namespace

QImage MakeWelcomePicture(int bitmapId, const QSize& size) {
    // A side of 0 or less becomes 1, since a QImage without an area is null and cannot be painted
    // on.
    const int width = size.width() > 0 ? size.width() : 1;
    const int height = size.height() > 0 ? size.height() : 1;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    if (bitmapId == 17) {
        // A blue banner, light at the bottom, with the program's name.
        QLinearGradient gradient(0, 0, 0, height);
        gradient.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
        gradient.setColorAt(1, QColor(0x6F, 0x9F, 0xD8));
        painter.fillRect(image.rect(), gradient);
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        // Two fifths of the height, but at least 8 pixels: a height of 60 gives 24, a height of 15
        // would give 6 and gets 8.
        font.setPixelSize(height * 2 / 5 > 8 ? height * 2 / 5 : 8);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect().adjusted(height / 3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("Pelgo Samtrak"));
    } else {
        // Three linked squares on magenta, which stays transparent.
        painter.fillRect(image.rect(), QColor(255, 0, 255));
        // The squares stand half a side apart, with half a side free at the right edge. At height
        // 40 the side is 24, top is 8 and left is width - 72 - 24 - 12 = width - 108; the last
        // square starts 72 further on and ends at width - 12.
        const int side = height * 3 / 5 > 4 ? height * 3 / 5 : 4;
        const int top = (height - side) / 2;
        const QColor colours[] = {QColor(0x1F, 0x4E, 0x8C), QColor(0x3F, 0x7F, 0xBF), QColor(0x9F, 0xBF, 0xDF)};
        const int left = width - 3 * side - 2 * (side / 2) - side / 2;
        for (int i = 0; i < 3; ++i)
            painter.fillRect(left + i * (side + side / 2), top, side, side, colours[i]);
    }
    return image;
}

// The lookup first makes repeated calls harmless: each dialog made calls this, but the class is
// registered once.
const char* RegisterWelcomePictureClass() {
    if (FindDlgCtrlClass(kWelcomePictureClass) == nullptr)
        RegisterDlgCtrlClass(kWelcomePictureClass, MakeWelcomePictureCtrl);
    return kWelcomePictureClass;
}

// The frame's handler table is the default answer. A replacement set through SetCommandAvailable
// must be in place before OnInitDialog, which asks once for each command.
CWelcomeDlg::CWelcomeDlg(CSamtrakApp& app, QWidget* parent)
    : CBaseDialog(kWelcomeTemplate, parent), m_app(app), m_commandAvailable(DefaultCommandAvailable) {
    (void)RegisterWelcomePictureClass();
    m_signature = ShellServices().signature;
}

CWelcomeDlg::~CWelcomeDlg() = default;

CString CWelcomeDlg::BuildLastOpenedText() const {
    CString company, group;
    m_app.GetLastOpened(company, group);
    // Both names are needed; with either one empty the note takes the place of the link.
    if (company.IsEmpty() || group.IsEmpty()) return "{fss10:Inget senaste bokslut finns att öppna.}";
    // The names come from the disk: no mark-up of theirs may count.
    const CString text = FormatString("Öppna senaste samtrakbokslut: Företag %s, Bokslut %s",
                                      NeutralizeMarkup(company.c_str()), NeutralizeMarkup(group.c_str()));
    QRect rect;
    if (QWidget* link = GetDlgItem(IDC_WELCOME_LAST)) rect = link->geometry();
    // The text is measured in the font its mark-up asks for, 10-point bold, or the shortening
    // would not match what is drawn. If the control is missing, the width is just the 50 extra
    // pixels.
    rect.setWidth(rect.width() + 50);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(10);
    return FormatString("{fss10bPB:%s}", FitTextEllipsis(font, text, rect));
}

bool CWelcomeDlg::OnInitDialog() {
    const bool standalone = m_app.IsStandalone();
    // The link's text is in place before the mark-up becomes its text
    // control.
    if (standalone) SetItemText(IDC_WELCOME_LAST, BuildLastOpenedText());
    const bool result = CBaseDialog::OnInitDialog();
    CreateAreas();
    for (const int id : {IDC_WELCOME_NEW_TEXT, IDC_WELCOME_OPEN_TEXT, IDC_WELCOME_RESTORE_TEXT, IDC_WELCOME_RECEIVE_TEXT})
        if (auto* text = qobject_cast<QLabel*>(GetDlgItem(id))) text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    (void)BindCtrl(m_signature, IDC_WELCOME_SIGNATURE, 0, kMaxSignatureLength);
    SetItemText(IDC_WELCOME_PRODUCT_NAME, "Pelgo Samtrak " + GetModuleVersionString("FileVersion"));
    SetItemText(IDC_WELCOME_DATA_FOLDER, "Datakatalog: " + m_app.GetDataFilesFolder());
    // The signature line shows in standalone mode, and whenever the current
    // signature would be refused, so that the user can mend it.
    CString signature(m_signature);
    // The check works on a local copy, so trimming here does not touch the bound field.
    const bool showSignature = standalone || CheckSignatureText(signature) != SignatureCheck::kOk;
    // The line is disabled as well as hidden, so its field cannot take the focus while out of
    // sight.
    for (int id : {IDC_WELCOME_SIGNATURE_LABEL, IDC_WELCOME_SIGNATURE}) {
        ShowCtrl(id, showSignature);
        EnableCtrl(id, showSignature);
    }
    // Only these three choices depend on a command. The open button and the link are not tested
    // here and stay as the template and the area leave them.
    const std::pair<int, int> commands[] = {{IDC_WELCOME_NEW, kWelcomeNewCommand},
                                            {IDC_WELCOME_RESTORE, kWelcomeRestoreCommand},
                                            {IDC_WELCOME_RECEIVE, kWelcomeReceiveCommand}};
    // An empty function counts as "not available"; calling it would throw.
    for (const auto& [button, command] : commands) EnableCtrl(button, m_commandAvailable && m_commandAvailable(command));
    return result;
}

bool CWelcomeDlg::IsAreaExpanded(int areaId, int** remembered) {
    // The caller gets no place to remember the state in: it follows from the standalone mode each
    // time.
    if (remembered) *remembered = nullptr;
    return areaId == IDA_WELCOME_LAST && m_app.IsStandalone();
}

bool CWelcomeDlg::OnCmdMsg(int id, int code) {
    // Cancel, help and everything else that is not a click on one of the four choices goes on to
    // the base class.
    if (code == BN_CLICKED &&
        (id == IDC_WELCOME_NEW || id == IDC_WELCOME_OPEN || id == IDC_WELCOME_RESTORE || id == IDC_WELCOME_RECEIVE)) {
        Choose(id);
        return true;
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

void CWelcomeDlg::OnTextAction(int textId, int number) {
    if (textId == IDC_WELCOME_LAST) Choose(IDC_WELCOME_LAST);
}

void CWelcomeDlg::Choose(int id) {
    // The signature is checked first, even when the dialog is shown as a page, so the check's
    // warning and its storing happen there too. A refused signature leaves the dialog open.
    if (CheckSignature() && !IsPage()) EndDialog(id);
}

bool CWelcomeDlg::CheckSignature() {
    CString signature(m_signature);
    const SignatureCheck check = CheckSignatureText(signature);
    // Stored before the result is looked at, so the trimmed text stands in the field after a
    // refusal too.
    m_signature = signature;
    if (check != SignatureCheck::kOk) {
        (void)PWarningBox(SignatureCheckMessage(check).c_str(), "OK", 1, 1, 0);
        // A hidden field cannot usefully take the focus, hence the test for visibility.
        if (QWidget* edit = GetDlgItem(IDC_WELCOME_SIGNATURE); edit != nullptr && edit->isVisible()) edit->setFocus();
        return false;
    }
    // Reached only with an accepted signature, so a refused one never replaces the current one.
    ShellServices().signature = signature;
    // New group accounts take their launch data from the start's, and the
    // exit saves the signature of the open group's: both keep it, as the
    // open dialog does.
    if (m_app.IsStandalone()) {
        m_app.m_khData.m_signature = signature;
        m_app.m_khStart.m_signature = signature;
    }
    return true;
}
