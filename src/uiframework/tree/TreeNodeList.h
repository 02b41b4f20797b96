// A tree kept as one flat, ordered list of nodes in which every node carries
// its depth: a node's children are the nodes that follow it with a greater
// level, up to the next node whose level is not greater. Every list ends
// with one end node (kind 6), at which all walks stop.
//
// CNodeInfo is one node, CTreeNodePtrList the list that owns the nodes (a
// node keeps its address for as long as it belongs to the list). The
// application derives its own nodes and lists from these two: a reader is
// handed a CNodeFactory that makes nodes of the derived class.
//
// The binary file of a node list ("SBT"), through the typed stream, all
// integers little-endian:
//   magic    string: u16 length 3, "SBT", NUL
//   version  i32, the caller's; on reading it becomes the reader's version
//   count    i32, the number of node records
//   records  count times the node's Write form
// The base node's record is: text (u16 length, the bytes, NUL), then kind,
// level, 0 (in place of listed), expanded and tag, each an i32.
//
// Save writes a private file beside the target and renames it over the
// target only when it is complete, so a failed save leaves the old file
// whole. Load reads into a list of its own and takes its nodes only when the
// whole file was read, so a refused file leaves the list as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"

class CPCacheFile;
class CTreeNodePtrList;
class QPixmap;

// The node kinds, as the text records name them ("ROT", "MAP", ...).
enum TreeNodeKind : int {
    kNodeRoot = 0,       // ROT: a section heading, listed directly
    kNodeFolder = 1,     // MAP
    kNodeDocument = 2,   // DOK and HDOK
    kNodeSum = 3,        // SUM: never expanded by the expand operations
    kNodeLine = 4,       // LINJE: a horizontal rule
    kNodeEmpty = 5,      // TOMRAD
    kNodeEnd = 6,        // SLUT: ends every list, never gets a row
    kNodePlain = 7,      // not made by the reader; shown like folders and documents, without icon
    kNodePageBreak = 8,  // SIDBRYT
};

// The keywords of the text records, by kind ("HDOK" also gives kind 2).
inline constexpr const char* kTreeRecordKeywords = "ROT\tMAP\tDOK\tSUM\tLINJE\tTOMRAD\tSLUT\tHDOK\tSIDBRYT";

// The application's tree-node pictures, by their resource numbers.
enum TreeNodeIconId : int {
    kIconFolderClosed = 7,
    kIconFolderClosedAlt = 8,
    kIconFolderOpen = 9,
    kIconFolderOpenAlt = 10,
    kIconDocument = 11,
    kIconDocumentAlt = 12,
    kIconSumAlt = 13,
    kIconSum = 15,
};

// A node's picture: the application's loaded picture, or none.
using HNodeIcon = const QPixmap*;

class CNodeInfo {
public:
    // Empty text, kind -1, level -1, everything else 0.
    CNodeInfo();
    CNodeInfo(int level, const CString& text, int kind, int expanded, int tag);
    CNodeInfo(const CNodeInfo&) = default;
    CNodeInfo& operator=(const CNodeInfo&) = default;
    virtual ~CNodeInfo();

    // Takes the node from a tagged-text record: field 1 the level, field 2
    // the text (quotes removed); listed 0, expanded 1. The kind is the
    // reader's, set before.
    virtual void ReadRecord(const CString& line);
    // Reads the node's record; 1 when the reader has no error.
    virtual int Read(CPCacheFile& file);
    // Writes the node's record; 1 when the writer has no error.
    virtual int Write(CPCacheFile& file) const;
    virtual bool HasTag(int key) const { return tag == key; }
    // Whether the node gets a row when its parent is expanded.
    virtual bool IsShown(const CTreeNodePtrList& list) const { return true; }
    // The node's picture by kind (an open or closed folder, a document, a
    // sum row); none for other kinds or when the application has not
    // loaded it.
    virtual HNodeIcon GetIcon(bool alternate) const;
    // A second, small picture drawn in a column of the row; none here.
    virtual HNodeIcon GetStateIcon(int flag) const { return nullptr; }
    // A shifted row is drawn 10 pixels further right and gets an expander
    // even as a root.
    virtual bool IsShifted() const { return false; }

    CString text;        // display text; columns separated by tabs
    int kind = -1;
    int level = -1;      // roots 0
    int listed = 0;      // 1 while the node has a row in a tree list box
    int expanded = 0;    // 1 when the children are to be shown
    int tag = 0;         // the node's identifier within its list
    std::uint8_t marked = 0;
};

// The one node that belongs to no list (level -1, kind 6, expanded 1, tag
// 1): the tree list box answers it where there is no node, and callers
// compare node pointers against it.
CNodeInfo* GetNullNode();

// Makes the nodes a reader fills: a node of the application's class.
using CNodeFactory = std::function<std::unique_ptr<CNodeInfo>()>;
// The factory's node, or a plain CNodeInfo without a factory.
std::unique_ptr<CNodeInfo> MakeNode(const CNodeFactory& factory);

// The application's write-access flag: non-zero while the open group may be
// written; 0 (the default) when it is write-protected or no group is open.
// The group model sets it; Save writes nothing while it is 0.
int GetWriteAccess();
void SetWriteAccess(int access);

class CTreeNodePtrList {
public:
    CTreeNodePtrList();
    CTreeNodePtrList(const CTreeNodePtrList&) = delete;
    CTreeNodePtrList& operator=(const CTreeNodePtrList&) = delete;
    // Deletes every node.
    virtual ~CTreeNodePtrList();

    // Plain list access ---------------------------------------------------------
    int GetCount() const { return static_cast<int>(m_nodes.size()); }
    bool IsEmpty() const { return m_nodes.empty(); }
    // The node at the index, none outside the list.
    CNodeInfo* GetAt(int index) const;
    // The node's index, -1 when it is not in the list.
    int IndexOf(const CNodeInfo* node) const;
    bool Contains(const CNodeInfo* node) const { return IndexOf(node) >= 0; }
    // Appends the node; its address.
    CNodeInfo* AddTail(std::unique_ptr<CNodeInfo> node);
    // Deletes every node and empties the list: the number of nodes, or -1
    // when the list was empty already.
    int DeleteAll();
    // Exchanges the nodes of two lists.
    void SwapNodes(CTreeNodePtrList& other) noexcept { m_nodes.swap(other.m_nodes); }

    // Walks ---------------------------------------------------------------------------
    // 2 for an empty list, else one more than the largest tag (at least 2;
    // tags of -1 do not count).
    virtual int NextTag() const;
    virtual CNodeInfo* GetFirst() const;
    virtual CNodeInfo* GetLast() const;
    // The neighbour in list order; none at the ends or for a node outside.
    virtual CNodeInfo* GetNext(const CNodeInfo* node) const;
    virtual CNodeInfo* GetPrev(const CNodeInfo* node) const;
    // The next node of the same level; none when a lower level comes first;
    // the list's last node (the end node) when the scan reaches it.
    virtual CNodeInfo* GetNextSibling(const CNodeInfo* node) const;
    // The next document (kind 2) after the node (from the first node
    // without one); none at the list's last node and, with stopAtRoot, at a
    // root.
    virtual CNodeInfo* GetNextDocument(const CNodeInfo* after, bool stopAtRoot) const;
    // The nearest previous node of a lower level, the first node when there
    // is none; none for the first node or a node outside the list.
    virtual CNodeInfo* GetParent(const CNodeInfo* node) const;

    // The first node other than an end node whose HasTag answers the key;
    // none for key 0.
    CNodeInfo* FindNode(int key) const;
    // Whether the ancestor is found walking up through parents; the walk
    // ends after comparing a root or an end node.
    bool IsDescendantOf(const CNodeInfo* node, const CNodeInfo* ancestor) const;
    // 1 plus the following nodes deeper than it, up to an end node; 0 for
    // none.
    int CountSubtree(const CNodeInfo* node) const;
    // The last node of the node's subtree (the node itself without
    // children).
    CNodeInfo* GetSubtreeEnd(const CNodeInfo* node) const;

    // Editing -------------------------------------------------------------------------
    // Removes and deletes the node and its descendants: the count removed;
    // -1 for the null node.
    int RemoveSubtree(CNodeInfo* node);
    // Takes the node and its descendants out of the list, in order; empty
    // for the null node or a node outside the list.
    std::vector<std::unique_ptr<CNodeInfo>> DetachSubtree(CNodeInfo* node);
    // Removes and deletes one node: 1, 0 when it is not in the list, -1 for
    // the null node.
    int RemoveNode(CNodeInfo* node);
    // Takes one node out of the list; none when it is not there.
    std::unique_ptr<CNodeInfo> DetachNode(CNodeInfo* node);
    // Inserts the node directly behind after: its address, or none (the
    // node is deleted) when after is none or not in the list.
    CNodeInfo* InsertAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after);
    // Inserts the node into the subtree of node, before the subtree's
    // trailing sum rows, lines, empty rows and page breaks.
    CNodeInfo* AppendToSubtree(std::unique_ptr<CNodeInfo> newNode, const CNodeInfo* node);

    // Files ---------------------------------------------------------------------------
    // Writes the "SBT" file; false (and no file written) while the write
    // access is 0, and when any write fails (the old file then stays).
    [[nodiscard]] bool Save(const CString& path, int version) const;
    // Reads the "SBT" file with nodes from the factory; false when it cannot
    // be opened or read whole, and the list then stays as it was.
    [[nodiscard]] bool Load(const CString& path, const CNodeFactory& factory = {});
    static bool FileExists(const CString& path);

private:
    using NodeVector = std::vector<std::unique_ptr<CNodeInfo>>;
    // Index of the node, looking near the last answer first, so that walks
    // step in constant time.
    int Find(const CNodeInfo* node) const;

    NodeVector m_nodes;
    mutable int m_hint = 0;
};

// Reads the tree text records of the tagged-text file (opened as cp1252
// text) and appends their nodes: a node of the factory per line whose
// keyword is a kind, with the kind set, ReadRecord and a tag from NextTag;
// other lines and the block braces are skipped. When the file held no
// "SLUT" line, an end node (level -1, expanded 0) is appended. The number of
// nodes appended, or -1 when the file cannot be opened.
int ReadTreeTextRecords(CTreeNodePtrList& list, const CString& path, const CNodeFactory& factory = {});

// The application's pictures by resource number, which the application
// loads once when its main window is created; none until then.
HNodeIcon GetAppIcon(int id);
void SetAppIcon(int id, const QPixmap& picture);
// Lets every picture go (the application does it at exit).
void ClearAppIcons();
