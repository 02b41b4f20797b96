// A base-account plan: the base accounts of one standard chart (BAS,
// EU-BAS or NE) with their names, and the mapping of account numbers to base
// accounts, as the account-mapping component delivers them.
//
// The component itself belongs to the import subsystem, which installs a
// source (SetBaskontoplanSource); without one every plan is empty and maps
// nothing.
#pragma once

#include <map>
#include <vector>

#include "platform/CString.h"

class CBaskontoplan {
public:
    struct Baskonto {
        int nr = 0;
        CString namn;
    };
    struct Koppling {
        int baskonto = 0;
        int kreditBaskonto = 0;
    };

    // Where the plans come from.
    class Source {
    public:
        virtual ~Source() = default;
        // The base accounts of a chart type, in the plan's order.
        virtual std::vector<Baskonto> GetBaskonton(int chartType) = 0;
        // The mappings of the account numbers that the chart knows.
        virtual std::map<int, Koppling> KopplaKonton(int chartType, const std::vector<int>& numbers) = 0;
    };

    // A plan of one chart type, filled from the installed source.
    CBaskontoplan(bool fetch, int chartType);
    ~CBaskontoplan();
    CBaskontoplan(const CBaskontoplan&) = delete;
    CBaskontoplan& operator=(const CBaskontoplan&) = delete;

    int GetTyp() const { return m_nTyp; }
    // True and the entry for an index inside the plan; false past the end.
    bool GetBaskonto(int index, Baskonto& entry) const;
    // The name of a base account; empty when the plan does not hold it.
    CString GetBaskontoName(int baskonto) const;
    // Sends the numbers to the component and keeps the base accounts it
    // maps them to.
    void KopplaKonton(const std::vector<int>& numbers);
    // 1 and both base accounts when the plan holds a mapping for the
    // number; 0 otherwise.
    int GetKoppling(int nr, int& baskonto, int& kreditBaskonto) const;

private:
    int m_nTyp;
    std::vector<Baskonto> m_baskonton;
    std::map<int, Koppling> m_kopplingar;
};

// Installs the source of the plans (null: none) and returns the previous one.
CBaskontoplan::Source* SetBaskontoplanSource(CBaskontoplan::Source* source);
