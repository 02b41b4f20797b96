/*
 * Fills a dialog's info texts from the catalogue and makes room for them by moving controls and
 * resizing areas and the dialog. CInfoTextSupport holds the dialog, the catalogue and the
 * settings; Init must come first, since Refresh and ShowAll do nothing while the dialog is null.
 * ShowInfoTexts collects the ids and runs ProcessInfoText on them one after the other, so each
 * text sees the positions the earlier ones left. The dialog is laid out once after them, and then
 * its pages go through the same steps.
 */
#include "uiframework/text/InfoTextSupport.h"

#include <algorithm>
#include <functional>
#include <string>

#include <QApplication>
#include <QFontMetrics>

#include "foundation/env/AppSupport.h"
#include "foundation/format/TextResource.h"
#include "uiframework/areas/PArea.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/InfoCatalogue.h"
#include "uiframework/text/QtRichText.h"
#include "uiframework/text/TextTags.h"

using namespace drawtext;

namespace {

// The walk over the application's list stops once an id from this place on
// has been taken.
constexpr int kMaxInfoPlace = 10;

const int* InfoTextIds() {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetInfoTextIds() : nullptr;
}

int InfoAreaId() {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetInfoAreaId() : -1;
}

std::vector<PInfoChild> Children(const CPDialog2* dialog) {
    std::vector<PInfoChild> children;
    for (QWidget* w : dialog->GetCtrls()) children.push_back({GetCtrlIdOf(w), w->geometry()});
    return children;
}

void MoveCtrls(CPDialog2* dialog, const std::vector<int>& ids, int dy) {
    for (const int id : ids) {
        if (QWidget* w = dialog->GetDlgItem(id)) w->move(w->x(), w->y() + dy);
    }
}

// The dialog grows (or shrinks) at its bottom.
void GrowDialog(CPDialog2* dialog, int dy) {
    // Shrinking stops at height 0. For a dialog that can't be resized, setFixedSize moves the
    // minimum and maximum along with the size.
    const int height = std::max(0, dialog->height() + dy);
    if (dialog->IsResizable()) {
        dialog->resize(dialog->width(), height);
    } else {
        dialog->setFixedSize(dialog->width(), height);
    }
}

int MeasureInfoText(CPDialog2* dialog, int id, const QRect& r) {
    QWidget* w = dialog->GetDlgItem(id);
    // The text is measured in a box 3 pixels smaller on each side, with DT_CALCRECT and no
    // painter, so nothing is drawn.
    CRect box(r.x() + 3, r.y() + 3, r.x() + r.width() - 3, r.y() + r.height() - 3);
    std::vector<CTextAction> actions;
    return DrawMarkedText(nullptr, w, dialog->GetCtrlText(id), box, DT_CALCRECT | DT_NOCLIP | DT_WORDBREAK, actions);
}

void ProcessInfoText(CPDialog2* dialog, int id, bool full, const CString& catalogue) {
    CString text = dialog->GetCtrlText(id);
    CString prefix;
    // The tag is taken off so that "#INFO[KONTOPLAN]" leaves the key "[KONTOPLAN]"; it is put back
    // in front of the body later.
    for (const char* tag : {"#INFO", "#NCINFO"}) {
        if (StartsWithTag(text, tag)) {
            prefix = text.Left(static_cast<int>(std::char_traits<char>::length(tag)));
            text = text.Mid(prefix.GetLength());
            break;
        }
    }
    const QRect r = dialog->GetCtrlRect(id);
    const int h0 = r.height();
    // The old bottom edge, fixed before anything is resized, decides what counts as below. It is y
    // plus height because QRect::bottom() is one less.
    const int line = r.y() + h0;

    PInfoLayout layout;
    layout.growAndShift = full;
    CString body;
    // A text that is no key, or whose key isn't found, keeps its wording but is still measured and
    // sized below.
    if (IsInfoKey(text) && !catalogue.IsEmpty() && FindInfoSection(catalogue, text, body)) {
        // Placeholders are filled before the hide and layout tags are looked at, so an answer can
        // supply such a tag itself.
        body = ExpandInfoPlaceholders(body, [dialog](const CString& name) { return dialog->GetTextForName(name); });
        const InfoHide hide = InfoHideKind(body);
        if (hide != InfoHide::kNone) {
            // The hide tag is stored without the prefix, so that CollectInfoTexts recognises it
            // later and SetInfoTextsVisible doesn't bring the static back.
            dialog->SetCtrlText(id, body);
            dialog->ShowCtrl(id, false);
            if (full || hide == InfoHide::kHideAdjustHeight) {
                if (const std::optional<int> gap = InfoHideGap(r, Children(dialog))) {
                    MoveCtrls(dialog, CtrlsAtOrBelow(line, Children(dialog)), -*gap);
                    GrowDialog(dialog, -*gap);
                }
            }
            return;
        }
        layout = TakeInfoLayoutTags(body, full);
        dialog->SetCtrlText(id, prefix + body);
    }

    const int measured = MeasureInfoText(dialog, id, r);
    if (layout.noResize) return;
    QWidget* w = dialog->GetDlgItem(id);
    if (!w) return;
    const int halfLine = QFontMetrics(QApplication::font()).height() / 2;
    // The control takes its new height even when that is smaller, but controls below move only
    // when the text outgrew the old height. With h0 40, a measured height of 70 and a font height
    // of 16, it becomes 78 high and grow is 30.
    w->resize(w->width(), measured + halfLine);
    if (measured <= h0) return;
    const int grow = measured - h0;
    if (layout.growAreas) {
        for (QWidget* other : dialog->GetCtrls()) {
            auto* area = dynamic_cast<CPArea*>(other);
            if (!area || IsInfoTextId(GetCtrlIdOf(area))) continue;
            const QRect a = area->geometry();
            // Only an area that holds the text's top left corner and reaches its old bottom grows.
            // Its top stays, so the search for controls below is unaffected.
            if (a.contains(r.topLeft()) && a.y() + a.height() >= line) area->resize(a.width(), a.height() + grow);
        }
    }
    if (layout.growAndShift) {
        MoveCtrls(dialog, CtrlsAtOrBelow(line, Children(dialog)), grow);
        GrowDialog(dialog, grow);
    } else if (layout.shiftInfoTexts) {
        std::vector<int> infos;
        for (const int other : CtrlsAtOrBelow(line, Children(dialog))) {
            if (IsInfoTextId(other)) infos.push_back(other);
        }
        MoveCtrls(dialog, infos, grow);
    }
}

void ForEachPage(CPDialog2* dialog, const std::function<void(CPDialog2*)>& action) {
    const auto* host = dynamic_cast<const CInfoTextPageHost*>(dialog);
    if (!host) return;
    for (int i = 0; i < host->GetInfoTextPageCount(); ++i) {
        if (CPDialog2* page = host->GetInfoTextPage(i)) action(page);
    }
}

}  // namespace

bool IsInfoTextId(int id) {
    for (const int* p = InfoTextIds(); p && *p != -1; ++p) {
        if (*p == id) return true;
    }
    return false;
}

std::vector<int> CollectInfoTexts(const CPDialog2* dialog) {
    std::vector<int> ids;
    const int* list = InfoTextIds();
    if (!dialog || !list) return ids;
    for (int place = 0; list[place] != -1; ++place) {
        const int id = list[place];
        if (!dialog->GetDlgItem(id)) continue;
        const CString text = dialog->GetCtrlText(id);
        if (InfoHideKind(text) != InfoHide::kNone) continue;
        ids.push_back(id);
        // The test follows the push, so places whose control is absent or hidden don't end the
        // walk. Places 0 to 9 plus one later id give at most eleven.
        if (place >= kMaxInfoPlace) break;
    }
    return ids;
}

void ShowInfoTexts(CPDialog2* dialog, bool showInFull, const CString& catalogue) {
    if (!dialog) return;
    const std::vector<int> ids = CollectInfoTexts(dialog);
    if (!ids.empty()) {
        const int* list = InfoTextIds();
        const bool fullFirst = showInFull || dialog->GetDlgItem(InfoAreaId()) != nullptr;
        // Only the first id of the application's list can get full treatment. If that control is
        // absent, no other text takes its place.
        for (const int id : ids) ProcessInfoText(dialog, id, fullFirst && list && id == list[0], catalogue);
        dialog->UpdateSizeAndScrollRange();
        dialog->ApplyLayout();
    }
    // This stands outside the test for ids, so pages are filled even when the dialog has no info
    // texts of its own.
    ForEachPage(dialog, [showInFull, &catalogue](CPDialog2* page) { ShowInfoTexts(page, showInFull, catalogue); });
}

void SetInfoTextsVisible(CPDialog2* dialog, bool show, bool relayout) {
    if (!dialog) return;
    const std::vector<int> ids = CollectInfoTexts(dialog);
    if (CPArea* area = dialog->GetArea(InfoAreaId())) area->SetExpanded(show ? 1 : 0);
    for (const int id : ids) dialog->ShowCtrl(id, show);
    if (relayout) {
        dialog->UpdateSizeAndScrollRange();
        dialog->ApplyLayout();
        dialog->ApplyLayout();
    }
    ForEachPage(dialog, [show, relayout](CPDialog2* page) { SetInfoTextsVisible(page, show, relayout); });
}

void CInfoTextSupport::Init(CPDialog2* dialog, bool showInFull) {
    m_dialog = dialog;
    m_showInFull = showInFull;
    LoadCatalogue();
    ShowInfoTexts(m_dialog, m_showInFull, m_catalogue);
}

void CInfoTextSupport::LoadCatalogue() {
    // Emptied first, so any early return leaves no old catalogue behind; with an empty one, keys
    // stay in the statics as they are.
    m_catalogue.Empty();
    const CAppSupport* support = GetAppSupport();
    if (!support) return;
    int name = -1;
    int type = -1;
    support->GetInfoTextResource(name, type);
    if (name < 0 || type < 0) return;
    const char* text =
        LoadTextResource(m_module, ResourceId(static_cast<unsigned>(name)), ResourceId(static_cast<unsigned>(type)));
    if (text) m_catalogue = text;
}

void CInfoTextSupport::Refresh() {
    LoadCatalogue();
    ShowInfoTexts(m_dialog, m_showInFull, m_catalogue);
}

void CInfoTextSupport::ShowAll(bool show) { SetInfoTextsVisible(m_dialog, show, m_relayout); }
