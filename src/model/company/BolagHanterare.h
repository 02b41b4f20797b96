// CBolagHanterare: the ordered list of the companies of the group, which it
// owns. This holds what the column model and the accounts use; the
// lookups, the group's name texts and the record in the group data file
// come with the company list.
#pragma once

#include <memory>
#include <vector>

#include "model/company/Bolag.h"

class CBolagHanterare {
public:
    CBolagHanterare() = default;
    CBolagHanterare(const CBolagHanterare&) = delete;
    CBolagHanterare& operator=(const CBolagHanterare&) = delete;

    int GetSize() const { return static_cast<int>(m_Bolag.size()); }
    // The company at index; none outside the list.
    CBolag* GetAt(int index) const;
    // Takes the company over: -1 appends, any other index inserts there.
    CBolag* Add(std::unique_ptr<CBolag> company, int index = -1);
    void RemoveAll() { m_Bolag.clear(); }
    // The first company whose role is the parent company's; none when none.
    CBolag* GetModerBolag() const;

private:
    std::vector<std::unique_ptr<CBolag>> m_Bolag;
};
