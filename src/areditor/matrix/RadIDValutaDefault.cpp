/*
 * Reads default rate types from an XML template into a list that the whole program shares.
 * GetRadIDValutaDefaults fills the list through ReadRadIDValutaDefaults, which maps each text with
 * ValutaTypFromText. The getter returns a reference to the shared list, so a later clear empties
 * what its callers hold.
 */
#include "areditor/matrix/RadIDValutaDefault.h"

#include <vector>

#include "foundation/xml/XmlReader.h"
#include "model/services/ShellServices.h"

namespace {

std::vector<CRadIDValutaDefault>& MatrixDefaultList() {
    static std::vector<CRadIDValutaDefault> list;
    return list;
}

}  // namespace

int ValutaTypFromText(const CString& text) {
    if (text.CompareNoCase("Ing.BK") == 0) return 0;
    if (text.CompareNoCase("Utg.BK") == 0) return 2;
    if (text.CompareNoCase("Tomt") == 0) return 3;
    return 1;
}

bool ReadRadIDValutaDefaults(const CString& path, std::vector<CRadIDValutaDefault>& defaults) {
    CPXMLReader reader;
    // On failure the caller's list is untouched; on success entries are appended, without a check
    // for duplicates.
    if (!reader.LoadFile(path) || !reader.SelectNode("/Export/RubrikRader")) return false;
    // Depth first over every node below: first child, then its first child
    // and next sibling. The stack holds the nodes still to be visited.
    std::vector<CPXmlNode> pending;
    if (CPXmlNode first = reader.FirstChild()) pending.push_back(first);
    while (!pending.empty()) {
        const CPXmlNode node = pending.back();
        pending.pop_back();
        reader.currentNode = node;
        const CString name = reader.GetNodeName();
        // Nodes such as "#text" and "#comment" carry no attributes to read, but their siblings are
        // still followed below.
        if (!name.IsEmpty() && name[0] != '#') {
            const CString ref = reader.GetAttribute("KopplingsRef");
            if (!ref.IsEmpty()) {
                CRadIDValutaDefault entry;
                entry.m_strRadID = ref;
                entry.m_nKursTyp = ValutaTypFromText(reader.GetAttribute("ValutaTyp"));
                defaults.push_back(entry);
            }
        }
        // FirstChild works from currentNode, so the position is set back before each step. For A
        // with child A1 and sibling B the visits run A, A1, B.
        reader.currentNode = node;
        const CPXmlNode next = reader.NextSibling(node);
        reader.currentNode = node;
        const CPXmlNode child = reader.FirstChild();
        // The child is visited before the sibling.
        if (next) pending.push_back(next);
        if (child) pending.push_back(child);
    }
    return true;
}

const std::vector<CRadIDValutaDefault>& GetRadIDValutaDefaults() {
    std::vector<CRadIDValutaDefault>& list = MatrixDefaultList();
    if (list.empty()) (void)ReadRadIDValutaDefaults(GetTemplateFilePath("SamtrakMall.xml"), list);
    return list;
}

void ClearRadIDValutaDefaults() { MatrixDefaultList().clear(); }
