#include "model/services/Baskontoplan.h"

namespace {

CBaskontoplan::Source* g_source = nullptr;

}  // namespace

CBaskontoplan::Source* SetBaskontoplanSource(CBaskontoplan::Source* source) {
    CBaskontoplan::Source* previous = g_source;
    g_source = source;
    return previous;
}

CBaskontoplan::CBaskontoplan(bool fetch, int chartType) : m_nTyp(chartType) {
    if (fetch && g_source) m_baskonton = g_source->GetBaskonton(chartType);
}

CBaskontoplan::~CBaskontoplan() = default;

bool CBaskontoplan::GetBaskonto(int index, Baskonto& entry) const {
    if (index < 0 || index >= static_cast<int>(m_baskonton.size())) return false;
    entry = m_baskonton[static_cast<size_t>(index)];
    return true;
}

CString CBaskontoplan::GetBaskontoName(int baskonto) const {
    for (const Baskonto& entry : m_baskonton)
        if (entry.nr == baskonto) return entry.namn;
    return CString();
}

void CBaskontoplan::KopplaKonton(const std::vector<int>& numbers) {
    m_kopplingar.clear();
    if (g_source) m_kopplingar = g_source->KopplaKonton(m_nTyp, numbers);
}

int CBaskontoplan::GetKoppling(int nr, int& baskonto, int& kreditBaskonto) const {
    const auto it = m_kopplingar.find(nr);
    if (it == m_kopplingar.end()) return 0;
    baskonto = it->second.baskonto;
    kreditBaskonto = it->second.kreditBaskonto;
    return 1;
}
