#include "model/company/BolagHanterare.h"

CBolag* CBolagHanterare::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_Bolag[static_cast<size_t>(index)].get();
}

CBolag* CBolagHanterare::Add(std::unique_ptr<CBolag> company, int index) {
    CBolag* added = company.get();
    if (index < 0 || index > GetSize()) {
        m_Bolag.push_back(std::move(company));
    } else {
        m_Bolag.insert(m_Bolag.begin() + index, std::move(company));
    }
    return added;
}

CBolag* CBolagHanterare::GetModerBolag() const {
    for (const auto& company : m_Bolag)
        if (company->m_nRoll == CBolag::kModer) return company.get();
    return nullptr;
}
