// The open company-table and group-table windows as the group computation
// reaches them, through the hooks the tables install in ShellServices().
// Without an open group each of them only clears the group's modified
// flag; a window that is not open is left out.
#pragma once

class CBolag;

// Sets the display option of the open company-table (group-table) window
// and answers the previous one; 0 when the window is not open.
int SetCompanyTableOption(int option);
int SetGroupTableOption(int option);
// Redraws the open company-table window for the company; rebuilds the open
// group-table window.
void RefreshCompanyTableWindow(const CBolag* company);
void RefreshGroupTableWindow();
// After a recalculation: the open company-table and group-table windows
// re-read their view choices and rebuild their rows.
void RebuildTableWindowsAfterRecalc();

// Holds both table windows for its own life (option 1) and gives them back
// their previous options at the end.
class CTableWindowHold {
public:
    CTableWindowHold();
    ~CTableWindowHold();
    CTableWindowHold(const CTableWindowHold&) = delete;
    CTableWindowHold& operator=(const CTableWindowHold&) = delete;

    // Gives the windows their previous options back now (once).
    void Release();
    int PreviousCompanyOption() const { return m_company; }
    int PreviousGroupOption() const { return m_group; }

private:
    int m_company;
    int m_group;
    bool m_held = true;
};
