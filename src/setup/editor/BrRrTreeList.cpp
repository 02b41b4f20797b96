/*
 * Shows the rows of a balance sheet or income statement template as a tree list and prints them.
 * The rows belong to the templates of the open group: GetTree picks one template, ShowTree lists
 * it and UpdateAmounts recalculates balances. Print writes a plain listing and then hands the list
 * to the line printer as a picture, which LayoutPart divides into pages and DrawPart draws.
 * DrawColumns serves both screen and paper, and m_printWidth tells it that a picture is being
 * drawn. The derived list can switch to the group's own templates and adds bold rows and its own
 * selection colours.
 */
#include "setup/editor/BrRrTreeList.h"

#include <algorithm>

#include <QKeyEvent>

#include "foundation/format/TextUtil.h"
#include "gridprint/device/TreeRowPrintPainter.h"
#include "printroad/print/LinePrint.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/data/SamtrakData.h"
#include "setup/AntalAktier.h"
#include "setup/BrRrMall.h"
#include "setup/print/BrRrPrintRules.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/PDrawText.h"

namespace {

// The listing's columns in percent of the line.
constexpr int kListingNameRight = 60;
// An interval of 40 characters still goes on one line to the right; one of 41 is wrapped from the
// name's right edge.
constexpr int kListingWrapLength = 40;
// The picture's font: 10 points in twips, as a character height.
constexpr int kPictureFontHeight = -200;
// Without headings, the fields after the name end at the right edge and
// every earlier one this share of the width further left.
constexpr int kFieldSlotPercent = 18;

// Gives null for a null node and for a node that is not a template row, so callers must test the
// result.
const CBrRrMallNodeInfo* AsRow(const CNodeInfo* node) { return dynamic_cast<const CBrRrMallNodeInfo*>(node); }

// The fields of a line after the name, right-aligned in slots from the
// right edge; the name left, cut before the first slot.
void DrawFieldsInSlots(CTreeRowPainter& painter, const CRect& rect, const CString& text, COLORREF textColour,
                       COLORREF background) {
    constexpr unsigned kLine = drawtext::DT_SINGLELINE | drawtext::DT_VCENTER | drawtext::DT_NOPREFIX;
    const int fields = CountFields(text, '\t', true);
    // Example: with a width of 500 and four fields a slot is 90 wide. The name ends 270 from the
    // right edge, and the three fields end 180, 90 and 0 from it.
    const int slot = rect.Width() * kFieldSlotPercent / 100;
    const int nameRight = rect.right - std::max(0, fields - 1) * slot;
    // The name is cut by its measured width so that it does not run into the first slot, and line
    // breaks are flattened because it is drawn on a single line.
    const CString name = FitTextEllipsis([&](const CString& t) { return painter.GetTextWidth(t); },
                                         FlattenLineBreaks(GetField(text, 0, '\t')), nameRight - rect.left);
    painter.DrawText(name, CRect(rect.left, rect.top, nameRight, rect.bottom), drawtext::DT_LEFT | kLine, textColour,
                     background);
    for (int i = 1; i < fields; ++i) {
        CString field = GetField(text, i, '\t');
        field.Trim();
        // An empty field draws nothing but keeps its slot, since positions are counted from the
        // field's number.
        if (field.IsEmpty()) continue;
        const int right = rect.right - (fields - 1 - i) * slot;
        painter.DrawText(field, CRect(right - slot, rect.top, right, rect.bottom), drawtext::DT_RIGHT | kLine,
                         textColour, background);
    }
}

}  // namespace

// Rows at levels 0 and 1 are bold whatever their type. At level 2 a sum is bold but a heading is
// not.
bool IsBrRrBoldRow(const CBrRrMallNodeInfo& row) {
    return row.GetNiva() < 2 || (row.GetTyp() == kBrRrSumma && row.GetNiva() == 2);
}

// CBrRrTreeList -------------------------------------------------------------------------

CBrRrTreeList::CBrRrTreeList(QWidget* parent) : CPTreeList(parent) {}

CBrRrTreeList::~CBrRrTreeList() {
    // The rows are the template's: they are only unlisted here.
    ShowNodeList(nullptr);
}

// The result may be null; ShowTree passes that on to ShowNodeList, and PrintListing prints
// nothing.
CBrRrTreeNodePtrList* CBrRrTreeList::GetTree() const {
    const BrRrMallar mallar = GetOpenGroupMallar();
    return m_nBR ? mallar.brModer : mallar.rrModer;
}

void CBrRrTreeList::ShowTree() { ShowNodeList(GetTree()); }

// Recalculates both templates, not just the one shown. The argument tells UpdateBalances which one
// it works on, so it must match the template.
void CBrRrTreeList::UpdateAmounts() {
    const BrRrMallar mallar = GetOpenGroupMallar();
    if (mallar.brModer) (void)mallar.brModer->UpdateBalances(0);
    if (mallar.rrModer) (void)mallar.rrModer->UpdateBalances(kMallResultat);
}

CString CBrRrTreeList::GetItemText(const CBrRrMallNodeInfo& row) const { return BrRrItemText(row); }

// Returns the number of commands added, the separator not counted: 0 without a shared menu or a
// selected row. The command is sent to the parent widget, not to the list.
int CBrRrTreeList::AddContextMenuItems(int, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return 0;
    menu->AddSeparator();
    if (GetSelectedNode() == nullptr) return 0;
    menu->AddCommand("Egenskaper rad ...", kBrRrChangeRowCommand, true, parentWidget());
    return 1;
}

// Has three ways to draw: scaled under the headings on paper, through the base class on screen,
// and in slots from the right edge when there are no headings to go by.
void CBrRrTreeList::DrawColumns(CTreeRowPainter& painter, const CRect& rect, unsigned itemState, const CString& text,
                                const CNodeInfo* node, int colourMode, bool print) {
    const CBrRrMallNodeInfo* row = AsRow(node);
    // Ordinary rows get their text from GetItemText, which the derived list overrides. Lines,
    // empty rows and page breaks keep the text passed in, as does a node that is not a template
    // row.
    const CString line = row && row->GetTyp() != kBrRrLinje && row->GetTyp() != kBrRrTomRad &&
                                 row->GetTyp() != kBrRrSidbryt
                             ? GetItemText(*row)
                             : text;
    // m_printWidth is above 0 only while DrawPart runs; a print call from elsewhere falls through
    // to the slots.
    if (print && GetColumnCount() > 0 && m_printWidth > 0) {
        // The columns stand under their headings, scaled from the box's
        // width to the printed line's.
        constexpr unsigned kLine = drawtext::DT_SINGLELINE | drawtext::DT_VCENTER | drawtext::DT_NOPREFIX;
        // The page's left edge is counted back from the right one, so it holds even where the
        // row's rectangle starts further in.
        const int pageLeft = rect.right - m_printWidth;
        // At least 1, as the scaling divides by this width.
        const int boxWidth = std::max(1, viewport()->width());
        // Example: with a box 800 wide and a printed line of 9600, x = 200 lands 2400 from the
        // page's left edge. The product is formed as long long so that it cannot overflow an int.
        const auto toPaper = [&](int x) { return pageLeft + static_cast<int>(static_cast<long long>(x) * m_printWidth / boxWidth); };
        int left = 0, right = 0;
        int nameRight = rect.right;
        // The name may run up to the next column's left edge, or to the end of the line if there
        // is no such column or its edges are not found.
        if (GetColumnCount() > 1 && GetHeadingEdges(std::abs(GetColumnId(1)), left, right)) nameRight = toPaper(left);
        const CString name = FitTextEllipsis([&](const CString& t) { return painter.GetTextWidth(t); },
                                             FlattenLineBreaks(GetField(line, 0, '\t')), nameRight - rect.left);
        painter.DrawText(name, CRect(rect.left, rect.top, nameRight, rect.bottom), drawtext::DT_LEFT | kLine,
                         RGB(0, 0, 0), RGB(255, 255, 255));
        for (int i = 1; i < GetColumnCount(); ++i) {
            CString field = GetField(line, i, '\t');
            field.Trim();
            // The sign carries the alignment: a negative id is drawn to the right, others to the
            // left. The heading is looked up by the absolute value.
            const int id = GetColumnId(i);
            if (field.IsEmpty() || !GetHeadingEdges(std::abs(id), left, right)) continue;
            painter.DrawText(field, CRect(toPaper(left), rect.top, toPaper(right), rect.bottom),
                             (id < 0 ? drawtext::DT_RIGHT : drawtext::DT_LEFT) | kLine, RGB(0, 0, 0),
                             RGB(255, 255, 255));
        }
        return;
    }
    // The base class draws the fields on screen, but from the text chosen above instead of the one
    // passed in.
    if (GetColumnCount() > 0 && parentWidget() && !print) {
        CPTreeList::DrawColumns(painter, rect, itemState, line, node, colourMode, print);
        return;
    }
    // A selection is a matter of the screen; on paper the row is drawn black on white.
    const bool selected = !print && (itemState & kStateSelected) != 0;
    if (selected) painter.FillRect(rect, GetSysColor(COLOR_HIGHLIGHT));
    DrawFieldsInSlots(painter, rect, line, selected ? RGB(255, 255, 255) : RGB(0, 0, 0),
                      selected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255));
}

// Printing ---------------------------------------------------------------------------------

CString CBrRrTreeList::PrintTitle() const {
    CString title = m_nBR ? "Balansräkningsmall" : "Resultaträkningsmall";
    if (IsGroupTemplate()) title += " Samtrak";
    return title;
}

// Without company data no header is printed, but the return value is the same.
int CBrRrTreeList::PrintPageHeaderInt(int, int pageInSection) {
    if (const CSamtrakData* group = GetSamtrakData()) group->PrintHeader(this, PrintTitle(), pageInSection);
    return 1;
}

// The picture starts on a new page after the listing. The page is begun only when there is a line
// printer and at least one line, so an empty list adds no page.
int CBrRrTreeList::Print(int param) {
    PrintListing();
    if (CLinePrint* linePrint = GetLinePrint(); linePrint && count() > 0) {
        NewPage();
        linePrint->PrintObject(this, param, nullptr);
    }
    return 1;
}

// Returns before setting the font or moving down the page if the template is missing, empty or
// starts with its end row.
void CBrRrTreeList::PrintListing() {
    const CBrRrTreeNodePtrList* tree = GetTree();
    if (!tree || tree->IsEmpty() || !tree->First() || tree->First()->GetTyp() == kBrRrSlut) return;
    SetFont("Arial", 0, 9, false, false, false, false);  // 90 percent of the 10-point print size
    for (int i = 0; i < 3; ++i) NewLine(100);
    KeepLines(10);
    PrintText(0, "Rad", 0);
    PrintTextRight(100, "Baskontointervall", 1);
    DrawLine(0, 100, 1, RGB(0, 0, 0));
    for (const CBrRrMallNodeInfo* row = tree->First(); row && row->GetTyp() != kBrRrSlut; row = tree->Next(row)) {
        // The name is cut at the column where a wrapped interval begins, so the two do not
        // overlap.
        PrintText(0, FitText(row->GetNamn(), 0, kListingNameRight, 0), 0);
        if (row->m_strIntervall.GetLength() > kListingWrapLength) {
            PrintWrappedText(row->m_strIntervall, kListingNameRight, 100, DT_LEFT);
        } else {
            PrintTextRight(100, row->m_strIntervall, 1);
        }
    }
}

// Turns the row height from pixels at 96 per inch into twips at 1440 per inch: 20 pixels become
// 300 twips.
int CBrRrTreeList::PrintLineHeight() const { return MeasureItem() * 1440 / 96; }

// Takes as many whole rows as fit and reports where the next page goes on, 0 meaning that none are
// left. With 100 rows and 45 to a page the parts start at 0, 45 and 90, and the last one takes 10
// rows.
bool CBrRrTreeList::LayoutPart(int, CRect& rect, int, int startOffset, int& nextOffset) {
    const int lines = count();
    nextOffset = 0;
    if (startOffset >= lines) return false;
    const int height = PrintLineHeight();
    if (const CLinePrint* linePrint = GetLinePrint()) rect.top = std::max(rect.top, linePrint->GetBodyTop());
    // At least one row is taken even when the space is too low, since otherwise the offset would
    // never move on.
    const int fit = std::max(1, rect.Height() / std::max(1, height));
    const int taken = std::min(fit, lines - startOffset);
    rect.bottom = rect.top + taken * height;
    if (startOffset + taken < lines) nextOffset = startOffset + taken;
    return true;
}

// Draws rows from startOffset while a whole one fits. It must use the same row height as
// LayoutPart, which set the rectangle's bottom to an exact number of rows.
bool CBrRrTreeList::DrawPart(PrintDevice& dc, int, void*, const CRect& rect, int, int startOffset) {
    PFont font;
    font.face = "Arial";
    font.height = kPictureFontHeight;
    (void)dc.SelectFont(font);  // a device without the face keeps its own; the lines still print
    CPrintDeviceTreePainter painter(dc);
    const int height = PrintLineHeight();
    // DrawColumns needs the full line width to scale the columns. It is set back to 0 after the
    // loop so that later drawing does not take the paper path.
    m_printWidth = rect.Width();
    for (int row = startOffset, y = rect.top; row < count() && y + height <= rect.bottom; ++row, y += height)
        DrawNode(row, CRect(rect.left, y, rect.right, y + height), painter, 0, true);
    m_printWidth = 0;
    return true;
}

// CBrRrSamtrakTreeList -----------------------------------------------------------------------

CBrRrSamtrakTreeList::CBrRrSamtrakTreeList(QWidget* parent) : CBrRrTreeList(parent) {}

// m_bGroup chooses between the group's templates and the parent company's, and m_nBR between
// balance sheet and income statement.
CBrRrTreeNodePtrList* CBrRrSamtrakTreeList::GetTree() const {
    const BrRrMallar mallar = GetOpenGroupMallar();
    if (m_bGroup) return m_nBR ? mallar.brSamtrak : mallar.rrSamtrak;
    return m_nBR ? mallar.brModer : mallar.rrModer;
}

// Recalculates both statements of the chosen side. The flags are combined, so the group's income
// statement gets kMallSamtrak and kMallResultat together.
void CBrRrSamtrakTreeList::UpdateAmounts() {
    const BrRrMallar mallar = GetOpenGroupMallar();
    CBrRrTreeNodePtrList* br = m_bGroup ? mallar.brSamtrak : mallar.brModer;
    CBrRrTreeNodePtrList* rr = m_bGroup ? mallar.rrSamtrak : mallar.rrModer;
    const int side = m_bGroup ? kMallSamtrak : 0;
    if (br) (void)br->UpdateBalances(side);
    if (rr) (void)rr->UpdateBalances(side | kMallResultat);
}

// Without company data an empty string is passed in place of m_strAntalAktier, so the text can
// still be built.
CString CBrRrSamtrakTreeList::GetItemText(const CBrRrMallNodeInfo& row) const {
    const CSamtrakData* group = GetSamtrakData();
    return BrRrSamtrakItemText(row, group ? group->m_strAntalAktier : CString(), FormatAntalAktier());
}

void CBrRrSamtrakTreeList::DrawColumns(CTreeRowPainter& painter, const CRect& rect, unsigned itemState,
                                       const CString& text, const CNodeInfo* node, int colourMode, bool print) {
    const CBrRrMallNodeInfo* row = AsRow(node);
    const bool selected = !print && (itemState & kStateSelected) != 0;
    if (selected) {
        // Grey marks the selection in a list without focus, but only when the window colours are
        // black on white. With any other colours the system highlight is kept.
        const bool plainColours =
            GetSysColor(COLOR_WINDOW) == RGB(255, 255, 255) && GetSysColor(COLOR_WINDOWTEXT) == RGB(0, 0, 0);
        painter.FillRect(rect, hasFocus() || !plainColours ? GetSysColor(COLOR_HIGHLIGHT) : RGB(192, 192, 192));
    }
    // Bold is switched on before the base class measures and draws the text, and off again
    // afterwards because the same painter goes on to draw the following rows.
    painter.SetBold(row && IsBrRrBoldRow(*row));
    CBrRrTreeList::DrawColumns(painter, rect, itemState, text, node, selected ? 2 : colourMode, print);
    painter.SetBold(false);
}

// Ctrl with Home, End, Page Up or Page Down is swallowed: accepting the event stops it from going
// on to the parent, and the selection stays put. Other keys work as in the base class.
void CBrRrSamtrakTreeList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((event->modifiers() & Qt::ControlModifier) &&
        (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        event->accept();
        return;
    }
    CBrRrTreeList::keyPressEvent(event);
}
