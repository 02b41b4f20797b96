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
#include <map>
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

// What a row does in the level sums, worked out once from its kind and
// level: the level sums then branch once a row on op.
struct CSumStep {
    enum Op : uint8_t {
        kNone = 0,      // rows of other kinds and levels outside the ranges
        kAdd = 1,       // a line holding values (and "EKFÅR") of level 1 to 10
        kHeading = 2,   // a heading below the top level
        kTop = 3,       // a heading of level 0
        kSumLine = 4,   // a sum line of level 0 to 9
    };
    uint8_t op = kNone;
    // kAdd, kHeading: the running total the amount goes to (level - 1), or
    // kNoSlot; kSumLine: its level.
    uint8_t slot = 0;
    // kHeading: the first running total it clears (level + 1 within 0 to
    // 10; 10 clears none).
    uint8_t clearFrom = 0;

    static constexpr uint8_t kNoSlot = 0xff;
    static CSumStep Of(int kind, int level);
};

class CRadIndex {
public:
    // The row codes of the table and, when definitions is given, its row
    // definitions.
    CRadIndex(const CKolumnHanterare& table, const CKolumnInfo* definitions);

    // The first row whose code equals code without regard to case; -1.
    int Find(const char* code) const;
    // The rows whose code begins with prefix (any case), in table order;
    // each prefix is searched once.
    const std::vector<int>& FindPrefix(const char* prefix) const;
    // The compact definitions; empty when none were given.
    const std::vector<CRadForm>& Forms() const { return m_forms; }
    // The level sums' step of every defined row, and the rows of sum lines
    // (kSumLine) in order; empty when no definitions were given.
    const std::vector<CSumStep>& SumSteps() const { return m_sumSteps; }
    const std::vector<int>& SumLines() const { return m_sumLines; }
    // The number of row codes it was made of.
    int GetCount() const { return static_cast<int>(m_upper.size()); }

private:
    std::unordered_map<std::string, int> m_first;
    std::vector<std::string> m_upper;
    std::vector<CRadForm> m_forms;
    std::vector<CSumStep> m_sumSteps;
    std::vector<int> m_sumLines;
    mutable std::map<std::string, std::vector<int>> m_prefixes;
};

// The upper-case form of a row code, as codes are compared.
std::string RadIdKey(const char* code);
