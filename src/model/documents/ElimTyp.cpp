/*
 * Holds the fixed catalogue of elimination types and answers lookups in it by position, id or
 * name. Init copies the static table into the handler's list once, and the list keeps the table's
 * order. Each lookup is a linear scan over that list, so before Init nothing is found. The entries
 * returned belong to the handler and last until RemoveAll or its destruction.
 */
#include "model/documents/ElimTyp.h"

namespace {

struct ElimTypRow {
    int id;
    int kategori;
    const char* namn;
};

// The catalogue in the order every list of types shows it.
constexpr ElimTypRow kElimTyper[] = {
    {103, CElimineringTypInfo::kIntMellanhav, "Div. interna mellanhavanden"},
    {203, CElimineringTypInfo::kSamtrakjust, "Försäljning av dotterföretag"},
    {0, CElimineringTypInfo::kForvElim, "Förvärvseliminering"},
    {101, CElimineringTypInfo::kIntMellanhav, "Interna fordringar och skulder"},
    {102, CElimineringTypInfo::kIntMellanhav, "Interna ränteintäkter och räntekostnader"},
    {100, CElimineringTypInfo::kIntMellanhav, "Internförsäljning"},
    {200, CElimineringTypInfo::kSamtrakjust, "Internvinst i lager"},
    {202, CElimineringTypInfo::kSamtrakjust, "Internvinst vid försäljning av anläggningstillgång"},
    {205, CElimineringTypInfo::kSamtrakjust, "Intresseföretag"},
    {204, CElimineringTypInfo::kSamtrakjust, "Minoritetseliminering"},
    {201, CElimineringTypInfo::kSamtrakjust, "Omklassificeringar"},
    {206, CElimineringTypInfo::kSamtrakjust, "Utdelning från dotterföretag"},
    {207, CElimineringTypInfo::kSamtrakjust, "Övriga samtrakjusteringar"},
    {208, CElimineringTypInfo::kIntMellanhav, "Specifikation Interna mellanhavanden"},
};

}  // namespace

// Appends without clearing first, so a second call needs RemoveAll before it, or each type would
// be listed twice.
void CElimTypInfoHandler::Init() {
    for (const ElimTypRow& row : kElimTyper)
        m_Typer.push_back(std::make_unique<CElimineringTypInfo>(row.id, row.kategori, row.namn));
}

const CElimineringTypInfo* CElimTypInfoHandler::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_Typer[static_cast<size_t>(index)].get();
}

// Id 0 is a real type here, so callers must test the returned pointer and not the id.
const CElimineringTypInfo* CElimTypInfoHandler::Find(int id) const {
    for (const auto& typ : m_Typer)
        if (typ->m_nID == id) return typ.get();
    return nullptr;
}

CString CElimTypInfoHandler::GetName(int id) const {
    const CElimineringTypInfo* typ = Find(id);
    return typ ? typ->m_strNamn : CString();
}

const CElimineringTypInfo* CElimTypInfoHandler::FindByName(const char* name) const {
    if (!name || !*name) return nullptr;
    for (const auto& typ : m_Typer)
        if (typ->m_strNamn.CompareNoCase(name) == 0) return typ.get();
    return nullptr;
}

CString CElimTypInfoHandler::GetNames() const {
    CString names;
    for (const auto& typ : m_Typer) {
        if (!names.IsEmpty()) names += '\n';
        names += typ->m_strNamn;
    }
    return names;
}

// The category equals CVerifLista::BookingColumn for the ids in the table, for example 208 gives 1
// in both. They differ for unknown ids: -1 here, column 2 there.
int CElimTypInfoHandler::GetKategori(int id) const {
    const CElimineringTypInfo* typ = Find(id);
    return typ ? typ->m_nKategori : -1;
}
