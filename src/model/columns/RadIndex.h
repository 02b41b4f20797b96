// An index of a group table's rows, held while the group table is
// recalculated: the row codes by their upper-case form, and the kind, level
// and sub-row flag of every row definition in a compact array, so that the
// hundreds of company recalculations of one run neither search the codes
// nor walk the definition cells again.
//
// The index describes the table as it was when it was made; the group
// computation holds it only while no row changes (CKolumnHanterare::
// CRadIndexHold).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CKolumnHanterare;
class CKolumnInfo;

// What the level sums and the company recalculation need of a row
// definition.
struct CRadForm {
    int8_t kind = 0;
    int8_t level = -1;
    bool underRad = false;
};

class CRadIndex {
public:
    // The row codes of the table and, when definitions is given, its row
    // definitions.
    CRadIndex(const CKolumnHanterare& table, const CKolumnInfo* definitions);

    // The first row whose code equals code without regard to case; -1.
    int Find(const char* code) const;
    // The rows whose code begins with prefix (any case), in table order.
    std::vector<int> FindPrefix(const char* prefix) const;
    // The compact definitions; empty when none were given.
    const std::vector<CRadForm>& Forms() const { return m_forms; }

private:
    std::unordered_map<std::string, int> m_first;
    std::vector<std::string> m_upper;
    std::vector<CRadForm> m_forms;
};

// The upper-case form of a row code, as codes are compared.
std::string RadIdKey(const char* code);
