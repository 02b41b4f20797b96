#include "areditor/matrixwnd/MatrixPrintable.h"

#include <climits>
#include <functional>
#include <string>

#include "foundation/files/ReplacingFile.h"
#include "foundation/values/Date.h"
#include "gridprint/grid/CellStyle.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/services/GroupServices.h"
#include "model/services/ReportCtrl.h"
#include "printroad/job/PrintHandler.h"
#include "printroad/print/LinePrint.h"
#include "shell/app/ReportSettings.h"
#include "shell/print/PrintProviders.h"

namespace {

// Fixed columns on a print page repeat; a page holds at most this many.
constexpr int kMatrixPrintPageColumns = 10;

CString MatrixPrintDate(const CPDate& date) { return date.Format(2, '-'); }

// A row starts a new block in the text file: a heading (no leading blank)
// or a note heading.
bool MatrixExportStartsBlock(const CString& text) {
    if (text.IsEmpty()) return false;
    if (text[0] != ' ') return true;
    CString trimmed = text;
    trimmed.TrimLeft();
    return trimmed.Left(4).CompareNoCase("Not ") == 0;
}

// The print centre's matrix of the group the function gives at every
// question (the open group's).
class CMatrixReportDetails : public CReportDetailsPrintouts {
public:
    explicit CMatrixReportDetails(std::function<CSamtrakData*()> group) : m_group(std::move(group)) {}

    bool HasData() override {
        const CSamtrakData* group = Group();
        const CReportCtrl* report = group ? group->GetReportCtrl() : nullptr;
        return report && report->HasDocument();
    }
    // A print run asks for the column count first: the columns are those
    // of the companies as they are now, not of an earlier run.
    int GetColumnCount() override {
        m_template = std::make_unique<CMatrixData>(Group());
        return m_template->GetLogicalColCount();
    }
    // The titles come from the run's matrix: the print centre asks for
    // every column's title in a row.
    CString GetColumnTitle(int index) override {
        if (!m_template) (void)GetColumnCount();
        return m_template->GetLogicalColumnTitle(index);
    }
    // Each batch is a matrix built now, so that it prints the values as
    // they are stored at this moment.
    std::unique_ptr<CPrintData> MakeBatch(const std::vector<int>& columns, bool allRows, bool previousYear) override {
        return MakeMatrixBatch(Group(), columns, allRows, previousYear);
    }

private:
    CSamtrakData* Group() const { return m_group ? m_group() : nullptr; }

    std::function<CSamtrakData*()> m_group;
    std::unique_ptr<CMatrixData> m_template;
};

}  // namespace

CMatrixPrintable::CMatrixPrintable(CSamtrakData* group) : CMatrixData(group) {}

CMatrixPrintable::CMatrixPrintable(const CMatrixData& source) : CMatrixData(source, CopyOf{}) {}

int CMatrixPrintable::Print(int param) {
    if (param != 1) return CMatrixData::Print(param);
    const bool wasPrintMode = IsPrintMode();
    SetOrientation(kLandscape);
    SetPrintMode(true);
    const int result = CMatrixData::Print(param);
    SetPrintMode(wasPrintMode);
    SetOrientation(kDefaultOrientation);
    return result;
}

CString CMatrixPrintable::FormatPeriod(bool previousYear) const {
    const CSamtrakData* group = GetGroup();
    if (!group) return CString();
    if (previousYear)
        return "Föregående år: " + MatrixPrintDate(group->m_FgPeriodStart) + " - " +
               MatrixPrintDate(group->m_FgPeriodSlut);
    return "Innevarande år: " + MatrixPrintDate(group->m_RakStart) + " - " + MatrixPrintDate(group->m_RakSlut);
}

int CMatrixPrintable::PrintPageHeaderInt(int, int pageInSection) {
    if (!GetLinePrint()) return 1;
    const CSamtrakData* group = GetGroup();
    const CBolag* parent = group ? group->m_BolagHanterare.GetModerBolag() : nullptr;
    if (!parent) return 1;
    const CString face = ReportSettings().tableFont;
    const int body = ReportSettings().bodySize;

    GetLinePrint()->CheckPageBreak();
    int x = 0;
    int y = 0;
    int page = 0;
    GetPosition(x, y, page);
    SetFont(face.c_str(), 0, body * 120 / 100, true, false, false, false);
    PrintTextCentered(0, 100, "Uppgifter till årsredovisning (ÅR)", 0);
    SetFont(face.c_str(), 0, body * 80 / 100, false, false, false, false);
    PrintTextRight(100, "Sida: " + CString(std::to_string(pageInSection + 1)), 1);
    PrintTextRight(100, "Utskrivet: " + MatrixPrintDate(CPDate(CPDate::kToday)), 1);
    int rightX = 0;
    int rightBottom = 0;
    int rightPage = 0;
    GetPosition(rightX, rightBottom, rightPage);

    SetPosition(x, y, page);
    CString lines = parent->m_strNamn;
    int pos = 0;
    for (;;) {
        CString line = lines.Tokenize("\r", pos);
        if (pos < 0) break;
        if (!line.IsEmpty() && line[0] == '\n') line = line.Mid(1);
        PrintText(0, line, 1);
    }
    PrintText(0, parent->m_strOrgNr, 1);
    int nowX = 0;
    int nowY = 0;
    int nowPage = 0;
    GetPosition(nowX, nowY, nowPage);
    if (nowPage == rightPage && nowY < rightBottom) SetPosition(nowX, rightBottom, nowPage);

    NewLine(50);
    PrintText(0, FormatPeriod(IsPreviousYear()), 1);
    NewLine(100);
    PrintText(0, "Enhet: " + group->m_Enhet.GetText(), 1);
    NewLine(100);
    return 1;
}

void CMatrixPrintable::GetPrintCellFrame(int r, int c, int& left, int& top, int& right, int& bottom) {
    left = top = right = bottom = kBorderNone;
    if (IsPrintMode()) {
        right = kBorderSolid;
        if (r == 0) top = kBorderSolid;
        if (c == 0) left = kBorderSolid;
        bottom = r == GetRowCount() - 1 ? kBorderSolid : kBorderDotted;
        return;
    }
    const int logical = MapCol(c);
    if (logical >= kFirstCompanyCol + 3 && logical < GetLastCol() && (logical - kFirstCompanyCol) % 3 == 0)
        left = kBorderSolid;
}

void CMatrixPrintable::AdjustCellStyle(CPCellStyle& style, int r, int c) {
    CMatrixData::AdjustCellStyle(style, r, c);
    int left = kBorderNone;
    int top = kBorderNone;
    int right = kBorderNone;
    int bottom = kBorderNone;
    GetPrintCellFrame(r, c, left, top, right, bottom);
    const auto set = [](std::optional<int>& border, int pen) {
        if (pen != kBorderNone) border = pen;
    };
    set(style.borderLeft, left);
    set(style.borderTop, top);
    set(style.borderRight, right);
    set(style.borderBottom, bottom);
}

bool CMatrixPrintable::ExportToTextFile(const CString& path) {
    // Written beside the target and renamed over it when complete: a failed
    // export leaves the user's earlier file whole; every write is checked.
    CReplacingFile file;
    if (!file.Open(path)) return false;
    const int rows = GetRowCount();
    const int cols = GetColumnCount();

    CString line;
    for (int c = 0; c < cols; ++c) {
        if (c > 0) line += '\t';
        line += GetColumnTitle(c);
    }
    line += "\r\n";
    if (!file.Write(line.c_str(), static_cast<size_t>(line.GetLength()))) return false;

    for (int r = 0; r < rows; ++r) {
        line.Empty();
        if (r > 0 && MatrixExportStartsBlock(GetCellText(r, 0))) line += "\r\n";
        bool amount = false;
        for (int c = 0; c < cols; ++c) {
            if (c > 0) line += '\t';
            CString cell = GetCellText(r, c);
            if (!cell.IsEmpty() && GetCellType(r, c) != 1) {
                CNum2 value;
                (void)value.Parse(cell.c_str(), CNum::kCharProcess, CNum::kCharProcess);
                if (value.IsValid() && value.Compare(CNum2()) != 0) amount = true;
                cell = value.Format(CNum::kStylePlain, CNum::kCharProcess, CNum::kCharNone);
            }
            line += cell;
        }
        if (!IsCellReadOnly(r, cols) && !amount) continue;
        line += "\r\n";
        if (!file.Write(line.c_str(), static_cast<size_t>(line.GetLength()))) return false;
    }
    return file.Commit();
}

std::vector<std::unique_ptr<CMatrixPrintable>> MakeMatrixPrintPages(const CMatrixData& source, bool adjustment) {
    std::vector<std::unique_ptr<CMatrixPrintable>> pages;
    int start = 0;
    // Every page takes at least one company column, so the pages end.
    for (int guard = 0; guard <= source.GetLogicalColCount(); ++guard) {
        auto page = std::make_unique<CMatrixPrintable>(source);
        page->SetPrintMode(true);
        page->SetMode(source.IsPreviousYear(), -1, INT_MAX, true);
        const int next = page->SetVisibleColumns(true, adjustment, true, true, start);
        page->RecalcSums();
        pages.push_back(std::move(page));
        if (next < 0) break;
        start = next;
    }
    return pages;
}

int AddMatrixPrintPages(CPrintHandler& job, std::vector<std::unique_ptr<CMatrixPrintable>> pages) {
    int added = 0;
    for (std::unique_ptr<CMatrixPrintable>& page : pages) {
        // The page prints its own header; the job owns the page once.
        CMatrixPrintable* raw = page.release();
        (void)job.AddHeaderObject(raw, 0);
        if (job.AddPrintData(raw, 1) >= 0) ++added;
    }
    return added;
}

std::unique_ptr<CMatrixPrintable> MakeMatrixBatch(CSamtrakData* group, const std::vector<int>& columns, bool allRows,
                                                  bool previousYear) {
    // Built from the group's stored values; nothing to copy from.
    auto batch = std::make_unique<CMatrixPrintable>(group);
    batch->SetPrintMode(true);
    // Rows are chosen over every column; the sums then follow the batch's
    // columns.
    batch->SetMode(previousYear, -1, INT_MAX, !allRows);
    std::vector<int> list = columns;
    list.push_back(-1);
    batch->SetColumnFilter(list.data());
    batch->RecalcSums();
    return batch;
}

// The provider is an edge: it hands the open group over.
void InstallMatrixPrintouts() {
    PrintoutProviders().reportDetails = std::make_shared<CMatrixReportDetails>(&GetSamtrakData);
}

void UninstallMatrixPrintouts() { PrintoutProviders().reportDetails.reset(); }
