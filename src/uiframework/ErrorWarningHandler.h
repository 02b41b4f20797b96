// A dialog's collection of input errors and warnings, as far as the grids
// ask it: whether an entry names a grid cell, and whether warnings are to be
// marked like errors. The collection itself (the checks, the numbered
// message) is built with the dialog checks; until then this is the part the
// grids rely on.
#pragma once

#include <vector>

class CErrorWarningHandler {
public:
    struct Entry {
        int controlId = -1;
        int row = -1;
        int column = -1;
    };

    virtual ~CErrorWarningHandler() = default;

    // Whether an error (a warning) was collected for the cell (r, c) of the
    // grid with the control id.
    bool FindError(int controlId, int row, int column) const { return Find(m_errors, controlId, row, column); }
    bool FindWarning(int controlId, int row, int column) const { return Find(m_warnings, controlId, row, column); }
    // Whether cells with a warning are marked like cells with an error.
    virtual bool MarksWarningsAsErrors() const { return false; }

    void AddError(int controlId, int row, int column) { m_errors.push_back({controlId, row, column}); }
    void AddWarning(int controlId, int row, int column) { m_warnings.push_back({controlId, row, column}); }
    void Clear() {
        m_errors.clear();
        m_warnings.clear();
    }

private:
    static bool Find(const std::vector<Entry>& list, int controlId, int row, int column) {
        for (const Entry& e : list)
            if (e.controlId == controlId && e.row == row && e.column == column) return true;
        return false;
    }

    std::vector<Entry> m_errors;
    std::vector<Entry> m_warnings;
};
