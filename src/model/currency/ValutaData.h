// CValutaData: the group's currency table, the currencies in table order,
// which it owns. It lives beside the group data file as the tagged text file
// "Valuta.mal" in the group's "bin" folder; the program's template folder
// holds the table a group without its own file starts from.
//
// "Valuta.mal" (cp1252, CR LF): one line per currency, the keyword "VALUTA"
// and seven fields: name, code, count, opening, closing, average and own
// rate, the amounts with '.' and no grouping. Other keywords are ignored.
#pragma once

#include <memory>
#include <vector>

#include "model/currency/Valuta.h"
#include "platform/CString.h"

class CValutaData {
public:
    CValutaData() = default;
    CValutaData(const CValutaData& other) { Copy(other); }
    CValutaData& operator=(const CValutaData& other) {
        Copy(other);
        return *this;
    }
    virtual ~CValutaData() = default;

    int GetSize() const { return static_cast<int>(m_Valutor.size()); }
    // The currency at index; none outside the table.
    CValuta* GetAt(int index) const;

    // The index of the first currency whose code equals code without regard
    // to case (an empty code matches only an empty code); -1 when none. An
    // empty table first loads the group's table (Load with an empty path).
    int FindValuta(const char* code);
    // Empties the combo box and adds every currency's code in table order;
    // an empty table first loads the group's table. The combo answers
    // ResetContent and AddString.
    template <class Combo>
    void FillCombo(Combo& combo) {
        combo.ResetContent();
        if (m_Valutor.empty()) (void)Load(CString());  // a file that cannot be read was reported
        for (const auto& valuta : m_Valutor) combo.AddString(valuta->m_strKod);
    }

    // Takes the currency over and appends it.
    CValuta* Add(std::unique_ptr<CValuta> valuta);
    // Removes and deletes that currency; nothing when it is not in the table.
    void Remove(const CValuta* valuta);
    void RemoveAll() { m_Valutor.clear(); }
    // RemoveAll, then a copy of every currency of other in order.
    void Copy(const CValutaData& other);

    // Empties the table, then reads the file. An empty path reads
    // "Valuta.mal" of the group's "bin" folder when it exists, else the one
    // of the program's template folder. A file that cannot be opened gives
    // the warning "Kan ej öppna '<path>'", an empty table and false.
    bool Load(const CString& path);
    // Writes every currency (an empty path: "Valuta.mal" of the group's
    // "bin" folder). The file is written under a name of its own beside the
    // target and renamed over it only when complete; true when it was. An
    // empty table writes nothing, leaves any file as it is and answers true.
    [[nodiscard]] bool Save(const CString& path) const;

private:
    std::vector<std::unique_ptr<CValuta>> m_Valutor;
};
