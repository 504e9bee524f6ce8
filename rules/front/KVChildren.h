#pragma once
// CKVChildren: the parent of a rules object and its ordered list of child object IDs.
// Objects never point at each other; parents and children are object IDs (-1 none).
// Positions handed out by the walk operations are list nodes: a position stays valid until
// its node is removed.

#include "brelix/DMList.h"

class CKVChildren
{
public:
    CKVChildren() = default;
    virtual ~CKVChildren();
    CKVChildren(const CKVChildren&) = delete;
    CKVChildren& operator=(const CKVChildren&) = delete;

    void SetParent(int parent) { m_nParent = parent; }
    int GetParent() const { return m_nParent; }
    void SetOldParent(int parent) { m_nOldParent = parent; }
    int GetOldParent() const { return m_nOldParent; }

    // Appends the ID (duplicates allowed); null when no node can be had.
    POSITION AddChild(int childID);
    void RemoveChild(POSITION pos);
    // Removes the first node holding the ID; nothing when absent.
    void RemoveChild(int childID);
    void ClearChild();
    // ClearChild, and parent and old parent -1.
    void ClearAll();

    int ChildCount() const { return m_nCount; }
    POSITION GetHeadPosChild() const;
    // The ID at pos; pos moves to the next node (null after the last).
    int GetNextChild(POSITION& pos) const;
    int GetChild(POSITION pos) const;
    POSITION FindChildByID(int childID) const;
    // The i-th child (from 0); null outside 0 .. count - 1.
    POSITION FindChildByIndex(int i) const;

private:
    struct Node;
    static Node* FromPos(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static POSITION ToPos(Node* node) { return reinterpret_cast<POSITION>(node); }
    void Unlink(Node* node);

    int m_nParent = -1;
    int m_nOldParent = -1;
    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    int m_nCount = 0;
};
