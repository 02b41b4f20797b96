/*
 * Keeps a tree as one flat run of nodes in display order, where a node's level alone says how deep
 * it sits: its subtree is the run of deeper nodes right behind it. Parents, siblings and subtree
 * ends are not stored but found by scanning levels from the node's index, which Find works out
 * from the pointer. The list owns its nodes; the detaching methods hand ownership to the caller
 * and the inserting ones take it. A binary file replaces the whole content on loading, while text
 * records are appended to what is there.
 */
#include "uiframework/tree/TreeNodeList.h"

#include <climits>
#include <map>

#include <QPixmap>

#include "foundation/files/CacheFile.h"
#include "foundation/files/Path.h"
#include "taggedtext/SieFile.h"
#include "platform/FileSystem.h"

// Nodes ------------------------------------------------------------------------------

CNodeInfo::CNodeInfo() = default;

CNodeInfo::CNodeInfo(int level_, const CString& text_, int kind_, int expanded_, int tag_)
    : text(text_), kind(kind_), level(level_), listed(0), expanded(expanded_), tag(tag_), marked(0) {}

CNodeInfo::~CNodeInfo() = default;

// Takes only the text and the level from the line. ReadTreeTextRecords sets the kind before this
// call and the tag after it, so an override can rely on the kind but not on the tag.
void CNodeInfo::ReadRecord(const CString& line) {
    const CSieFields fields(line.view());
    text = fields.Text(2);
    level = static_cast<int32_t>(fields.Long(1));
    listed = 0;
    expanded = 1;
}

// The order of the fields must match Write exactly, as nothing in the record marks them. The
// listed slot is read although Write puts 0 there, so that expanded and tag stay in place.
int CNodeInfo::Read(CPCacheFile& file) {
    text = file.ReadString();
    kind = file.ReadInt();
    level = file.ReadInt();
    listed = file.ReadInt();
    expanded = file.ReadInt();
    tag = file.ReadInt();
    return file.IsOK() ? 1 : 0;
}

int CNodeInfo::Write(CPCacheFile& file) const {
    file.WriteString(text);
    file.WriteInt(kind);
    file.WriteInt(level);
    file.WriteInt(0);  // whether a node has a row is no business of the file
    file.WriteInt(expanded);
    file.WriteInt(tag);
    return file.IsOK() ? 1 : 0;
}

// Null means no icon: either the kind has none, or no picture was entered under the id.
HNodeIcon CNodeInfo::GetIcon(bool alternate) const {
    switch (kind) {
    case kNodeFolder:
        if (expanded) return GetAppIcon(alternate ? kIconFolderOpenAlt : kIconFolderOpen);
        return GetAppIcon(alternate ? kIconFolderClosedAlt : kIconFolderClosed);
    case kNodeDocument:
        return GetAppIcon(alternate ? kIconDocumentAlt : kIconDocument);
    case kNodeSum:
        return GetAppIcon(alternate ? kIconSumAlt : kIconSum);
    default:
        return nullptr;
    }
}

// One shared node that stands for "no node", so its fields can be read without a null test. It
// belongs to no list, and the removing methods recognise it by its address.
CNodeInfo* GetNullNode() {
    static CNodeInfo nullNode(-1, CString(), kNodeEnd, 1, 1);
    return &nullNode;
}

// Does not return null: a missing factory, or one that gives nothing, leads to a plain node.
std::unique_ptr<CNodeInfo> MakeNode(const CNodeFactory& factory) {
    if (factory) {
        if (std::unique_ptr<CNodeInfo> node = factory()) return node;
    }
    return std::make_unique<CNodeInfo>();
}

namespace {
int g_writeAccess = 0;

std::map<int, QPixmap>& AppIconTable() {
    static std::map<int, QPixmap> table;
    return table;
}
}  // namespace

int GetWriteAccess() { return g_writeAccess; }
void SetWriteAccess(int access) { g_writeAccess = access; }

// The pointer leads into the map itself. It stays valid while other icons are added, shows the new
// picture when its own id is set again, and dies with ClearAppIcons.
HNodeIcon GetAppIcon(int id) {
    const auto& table = AppIconTable();
    const auto it = table.find(id);
    return it == table.end() || it->second.isNull() ? nullptr : &it->second;
}

void SetAppIcon(int id, const QPixmap& picture) { AppIconTable()[id] = picture; }

void ClearAppIcons() { AppIconTable().clear(); }

// The list ---------------------------------------------------------------------------

CTreeNodePtrList::CTreeNodePtrList() { m_nodes.reserve(10); }

CTreeNodePtrList::~CTreeNodePtrList() = default;

// Null outside the range. GetNext and GetPrev rely on this at the two ends of the list.
CNodeInfo* CTreeNodePtrList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_nodes[static_cast<size_t>(index)].get();
}

// Compares pointers only, so a node of another list gives -1, as null does. The hint is merely a
// guess that is checked against the range and the pointer: an outdated one costs a full scan but
// cannot give a wrong index.
int CTreeNodePtrList::Find(const CNodeInfo* node) const {
    if (!node) return -1;
    const int count = GetCount();
    // Walks ask for the neighbour of the node found last.
    for (int candidate : {m_hint, m_hint + 1, m_hint - 1}) {
        if (candidate >= 0 && candidate < count && m_nodes[static_cast<size_t>(candidate)].get() == node) {
            m_hint = candidate;
            return candidate;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (m_nodes[static_cast<size_t>(i)].get() == node) {
            m_hint = i;
            return i;
        }
    }
    return -1;
}

int CTreeNodePtrList::IndexOf(const CNodeInfo* node) const { return Find(node); }

// The returned pointer stays valid while the vector grows, because the nodes themselves do not
// move. The level is taken as it is and decides where in the tree the node lands.
CNodeInfo* CTreeNodePtrList::AddTail(std::unique_ptr<CNodeInfo> node) {
    if (!node) return nullptr;
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
}

int CTreeNodePtrList::DeleteAll() {
    if (m_nodes.empty()) return -1;
    const int count = GetCount();
    m_nodes.clear();
    m_hint = 0;
    return count;
}

// An empty list gives 2, any other at least 3: tags -1, 2 and 7 give 8, a single tag 0 gives 3.
// Each call scans the whole list.
int CTreeNodePtrList::NextTag() const {
    if (m_nodes.empty()) return 2;
    int largest = 2;
    for (const auto& node : m_nodes) {
        if (node->tag != -1 && node->tag > largest) largest = node->tag;
    }
    // A tag at the top of the range (only a damaged file holds one) gives
    // no larger one; the largest is answered again rather than overflowing.
    return largest == INT_MAX ? INT_MAX : largest + 1;
}

CNodeInfo* CTreeNodePtrList::GetFirst() const { return m_nodes.empty() ? nullptr : m_nodes.front().get(); }

CNodeInfo* CTreeNodePtrList::GetLast() const { return m_nodes.empty() ? nullptr : m_nodes.back().get(); }

CNodeInfo* CTreeNodePtrList::GetNext(const CNodeInfo* node) const {
    const int index = Find(node);
    return index < 0 ? nullptr : GetAt(index + 1);
}

CNodeInfo* CTreeNodePtrList::GetPrev(const CNodeInfo* node) const {
    const int index = Find(node);
    return index < 0 ? nullptr : GetAt(index - 1);
}

// Deeper nodes are skipped as part of the subtree; a shallower one means that the parent has
// ended.
CNodeInfo* CTreeNodePtrList::GetNextSibling(const CNodeInfo* node) const {
    const int index = Find(node);
    if (index < 0) return nullptr;
    const int last = GetCount() - 1;
    for (int i = index + 1; i <= last; ++i) {
        CNodeInfo* next = GetAt(i);
        // The last node is returned whatever its level, ahead of the level tests. With levels 0,
        // 1, 2, -1 the node at index 1 gets the closing node at index 3.
        if (i == last) return next;
        if (next->level == node->level) return next;
        if (next->level < node->level) return nullptr;
    }
    return nullptr;
}

// A null start searches from the head. The last node is taken for the closing one and not
// returned, even if it is a document. The starting node itself is not tested, so a search with
// stopAtRoot can begin at a root and run to the next.
CNodeInfo* CTreeNodePtrList::GetNextDocument(const CNodeInfo* after, bool stopAtRoot) const {
    int i = 0;
    if (after) {
        i = Find(after);
        if (i < 0) return nullptr;
        ++i;
    }
    const int last = GetCount() - 1;
    for (; i <= last; ++i) {
        CNodeInfo* node = GetAt(i);
        if (i == last) return nullptr;
        if (stopAtRoot && node->kind == kNodeRoot) return nullptr;
        if (node->kind == kNodeDocument) return node;
    }
    return nullptr;
}

// The nearest earlier node with a lower level is the parent: with levels 0, 1, 2, 1 the node at
// index 3 passes over indexes 2 and 1 and gets index 0. If no earlier node is lower, the first
// node is given, so only the first node and nodes not in the list have none.
CNodeInfo* CTreeNodePtrList::GetParent(const CNodeInfo* node) const {
    const int index = Find(node);
    if (index <= 0) return nullptr;
    for (int i = index - 1; i >= 0; --i) {
        CNodeInfo* prev = GetAt(i);
        if (prev->level < node->level) return prev;
    }
    return GetFirst();
}

// Key 0 matches nothing, and closing nodes are passed over. If several nodes answer to the key,
// the first in list order wins.
CNodeInfo* CTreeNodePtrList::FindNode(int key) const {
    if (key == 0) return nullptr;
    for (const auto& node : m_nodes) {
        if (node->kind != kNodeEnd && node->HasTag(key)) return node.get();
    }
    return nullptr;
}

// Climbs parent by parent; each parent has a smaller index, so the climb ends. A node is not its
// own descendant. The ancestor is compared before the root test, so a root can still be found as
// an ancestor, but nothing above it.
bool CTreeNodePtrList::IsDescendantOf(const CNodeInfo* node, const CNodeInfo* ancestor) const {
    const CNodeInfo* current = node;
    while (current) {
        const CNodeInfo* parent = GetParent(current);
        if (!parent) return false;
        if (parent == ancestor) return true;
        if (parent->kind == kNodeRoot || parent->kind == kNodeEnd) return false;
        current = parent;
    }
    return false;
}

// Counts the node itself: levels 1, 2, 3, 2, 1 give 4 for the first. A node that is not in the
// list counts as 1, null as 0.
int CTreeNodePtrList::CountSubtree(const CNodeInfo* node) const {
    if (!node) return 0;
    int count = 1;
    const int index = Find(node);
    if (index < 0) return count;
    for (int i = index + 1; i < GetCount(); ++i) {
        const CNodeInfo* next = GetAt(i);
        // The kind is tested besides the level because a closing node read from a text file
        // carries the level of its line, which need not be lower.
        if (next->kind == kNodeEnd || next->level <= node->level) break;
        ++count;
    }
    return count;
}

// For a node without children this is the node itself, and so it is for one not in the list.
CNodeInfo* CTreeNodePtrList::GetSubtreeEnd(const CNodeInfo* node) const {
    const int index = Find(node);
    if (index < 0) return const_cast<CNodeInfo*>(node);
    return GetAt(index + CountSubtree(node) - 1);
}

// Hands the subtree over in list order, the node first. The nodes keep their addresses, so
// pointers to them hold as long as the caller keeps the result. Nothing found gives an empty
// vector.
std::vector<std::unique_ptr<CNodeInfo>> CTreeNodePtrList::DetachSubtree(CNodeInfo* node) {
    std::vector<std::unique_ptr<CNodeInfo>> taken;
    if (!node || node == GetNullNode()) return taken;
    const int index = Find(node);
    if (index < 0) return taken;
    const int count = CountSubtree(node);
    const auto first = m_nodes.begin() + index;
    taken.reserve(static_cast<size_t>(count));
    for (auto it = first; it != first + count; ++it) taken.push_back(std::move(*it));
    // The moved-from slots hold null until this erase, and the walks read nodes without a null
    // test, so nothing may search the list in between.
    m_nodes.erase(first, first + count);
    m_hint = 0;
    return taken;
}

// The detached nodes are destroyed with the temporary vector, so pointers into the subtree are
// dead afterwards. Gives the number removed, 0 for a node not in the list and -1 for the null
// node.
int CTreeNodePtrList::RemoveSubtree(CNodeInfo* node) {
    if (node == GetNullNode()) return -1;
    return static_cast<int>(DetachSubtree(node).size());
}

// Takes out the one node and leaves its children, which then belong to the nearest earlier node
// with a lower level: removing level 1 from 0, 1, 2 puts the last under the first.
std::unique_ptr<CNodeInfo> CTreeNodePtrList::DetachNode(CNodeInfo* node) {
    const int index = Find(node);
    if (index < 0) return nullptr;
    std::unique_ptr<CNodeInfo> taken = std::move(m_nodes[static_cast<size_t>(index)]);
    m_nodes.erase(m_nodes.begin() + index);
    // The former neighbours now sit at the hint and right behind it, so the next Find for either
    // needs no scan.
    m_hint = index > 0 ? index - 1 : 0;
    return taken;
}

int CTreeNodePtrList::RemoveNode(CNodeInfo* node) {
    if (node == GetNullNode()) return -1;
    return DetachNode(node) ? 1 : 0;
}

// Goes directly behind the given node, ahead of that node's children, and does not adjust the
// level. If the place is not found, null comes back and the new node is destroyed with the
// parameter.
CNodeInfo* CTreeNodePtrList::InsertAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after) {
    if (!node) return nullptr;
    const int index = Find(after);
    if (index < 0) return nullptr;
    CNodeInfo* inserted = node.get();
    m_nodes.insert(m_nodes.begin() + index + 1, std::move(node));
    m_hint = index + 1;
    return inserted;
}

CNodeInfo* CTreeNodePtrList::AppendToSubtree(std::unique_ptr<CNodeInfo> newNode, const CNodeInfo* node) {
    const int index = Find(node);
    if (index < 0) return nullptr;
    // New entries go before the subtree's closing rows (sums, lines, empty
    // rows, page breaks).
    for (int i = index + CountSubtree(node) - 1; i >= 0; --i) {
        // With a folder at index 4, documents at 5 and 6 and a sum at 7, the search starts at 7,
        // passes the sum and inserts behind 6; the sum moves to 8.
        const int kind = GetAt(i)->kind;
        if (kind != kNodeSum && kind != kNodeLine && kind != kNodeEmpty && kind != kNodePageBreak)
            return InsertAfter(std::move(newNode), GetAt(i));
    }
    return InsertAfter(std::move(newNode), node);
}

// The file ---------------------------------------------------------------------------

namespace {

constexpr const char* kTreeFileMagic = "SBT";

// The typed reader of a node-list file. The file's end inside the records
// counts as an error: a file that ends before its count of records is cut
// off, not a list of empty nodes.
class CTreeFileReader : public CPReadFile {
public:
    unsigned Read(void* buffer, unsigned count) override {
        const unsigned got = CPReadFile::Read(buffer, count);
        if (got < count) SetError();
        return got;
    }
};

}  // namespace

// Writes a private temporary file and renames it over the path only when everything succeeded. The
// header of magic, version and count must keep the order in which Load reads it.
bool CTreeNodePtrList::Save(const CString& path, int version) const {
    if (GetWriteAccess() == 0) return false;
    CString temp;
    bool written = false;
    {
        CPWriteFile file;
        if (file.Open(path, CFile::modeCreatePrivate | CFile::modeReadWrite | CFile::shareDenyWrite |
                                CFile::typeBinary)) {
            // Kept outside the block because the rename and the clean-up need it after the file
            // object is gone. It stays empty when opening failed, and then there is nothing to
            // delete.
            temp = file.GetFilePath();
            try {
                file.SetWriteMode();
                file.WriteString(kTreeFileMagic);
                file.WriteInt(version);
                file.WriteInt(GetCount());
                written = true;
                for (const auto& node : m_nodes) {
                    if (!node->Write(file)) {
                        written = false;
                        break;
                    }
                }
                // The whole file reaches the disk before it takes the old one's place.
                if (written) file.Flush();
                file.Close();
            } catch (const CFileException&) {
                file.Abort();
                written = false;
            }
            // Asked after Close, so an error that shows only on closing also keeps the old file.
            written = written && file.IsOK();
        }
    }
    if (!written || !filesys::Rename(temp, path, true)) {
        if (!temp.IsEmpty()) (void)filesys::DeleteFile(temp);  // the old file stays as it was
        return false;
    }
    return true;
}

// Reads into a vector of its own, so a failure leaves the list as it was. On success the old nodes
// are destroyed on return, and pointers to them die.
bool CTreeNodePtrList::Load(const CString& path, const CNodeFactory& factory) {
    CTreeFileReader file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return false;
    NodeVector loaded;
    try {
        file.SetReadMode();
        if (file.ReadString() != kTreeFileMagic) return false;
        // Set before the first node is read, so that the version is known to the file while the
        // nodes read their fields.
        file.SetVersion(file.ReadInt());
        const int count = file.ReadInt();
        if (!file.IsOK()) return false;
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CNodeInfo> node = MakeNode(factory);
            if (!node->Read(file)) break;
            loaded.push_back(std::move(node));
        }
        // The loop also ends early on a cut-off record; the error set by the reader then rejects
        // the whole file instead of keeping the nodes read so far.
        if (!file.IsOK()) return false;
    } catch (const CFileException&) {
        return false;
    }
    m_nodes.swap(loaded);
    m_hint = 0;
    return true;
}

bool CTreeNodePtrList::FileExists(const CString& path) { return ::FileExists(path); }

// Text records -----------------------------------------------------------------------

int ReadTreeTextRecords(CTreeNodePtrList& list, const CString& path, const CNodeFactory& factory) {
    // A keyword's index in the table serves as the node's kind, so the order of the table must
    // follow the kind values. The keyword at index 7 is the exception and is turned into a
    // document.
    constexpr int kHdokIndex = 7;
    CSieFile file(true);
    // -1 says that the file could not be opened; otherwise the result is the number of nodes
    // appended, an added closing node included.
    if (!file.OpenRead(path)) return -1;
    int added = 0;
    bool hasEnd = false;
    // The list's next free tag, worked out once: the nodes read take tags
    // one after another from it (the top of the range is given again rather
    // than overflowing), so that a long file reads in one pass.
    int nextTag = list.NextTag();
    auto takeTag = [&nextTag] {
        const int tag = nextTag;
        if (nextTag != INT_MAX) ++nextTag;
        return tag;
    };
    CString line;
    while (file.ReadLine(line)) {
        int kind = GetSieKeywordIndex(line, kTreeRecordKeywords);
        if (kind < 0) continue;  // unknown keywords and block braces
        if (kind == kHdokIndex) kind = kNodeDocument;
        if (kind == kNodeEnd) hasEnd = true;
        std::unique_ptr<CNodeInfo> node = MakeNode(factory);
        node->kind = kind;
        node->ReadRecord(line);
        // Comes after ReadRecord so that the tag from this list's sequence stands, whatever the
        // record reading left there.
        node->tag = takeTag();
        list.AddTail(std::move(node));
        ++added;
    }
    file.CloseFile();
    // Without a closing node the last document would be taken for it, and GetNextDocument would
    // not return it. Even a file without records therefore adds one node.
    if (!hasEnd) {
        std::unique_ptr<CNodeInfo> end = MakeNode(factory);
        end->kind = kNodeEnd;
        end->level = -1;
        end->listed = 0;
        end->expanded = 0;
        end->tag = takeTag();
        list.AddTail(std::move(end));
        ++added;
    }
    return added;
}
