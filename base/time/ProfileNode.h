#pragma once
// One node of the call profiler's tree: the statistics of one named sample under one parent.
//
// Nodes are matched by the address of their name, never by its text. A node owns its
// children, which form a singly linked list, newest first.

#include <cstdint>

#include "win32/types.h"

class IVirtualFile;
class CProfileManager;

class CProfileNode
{
public:
    CProfileNode(const char16_t* name, CProfileNode* parent);
    ~CProfileNode();
    CProfileNode(const CProfileNode&) = delete;
    CProfileNode& operator=(const CProfileNode&) = delete;

    // The child with this very name pointer, made (at the front of the list) when missing.
    CProfileNode* GetSubNode(const char16_t* name);
    // The child at `index` in list order (0 the first); null past the end.
    CProfileNode* GetSubNode(int index);

    // Counts a call; the outermost call starts the timing.
    void Call();
    // Ends a call; when the outermost call ends its span is added to the total and the peak.
    // 1 when no call of this node is open any more.
    int Return();

    // Clears calls, total and peak of this node, its descendants and its following siblings.
    void Reset();
    // Bit 0 of `flags`: every child's share of the parent becomes its total over this
    // node's total (0 while this node has no time). Goes down the whole tree.
    void StatInfo(DWORD flags);
    // Writes the report table of this node (when it has children) and those of its
    // descendants, depth first; always 1.
    int SaveData(IVirtualFile* file);

    const char16_t* GetName() const { return m_pName; }
    CProfileNode* GetParent() const { return m_pParent; }
    CProfileNode* GetChild() const { return m_pChild; }
    CProfileNode* GetSibling() const { return m_pSibling; }
    int GetTotalCalls() const { return m_nTotalCalls; }
    float GetTotalTime() const { return m_fTotalTime; }
    float GetPeakValue() const { return m_fPeakValue; }
    float GetPercentInParent() const { return m_fPercentInParent; }

private:
    friend class CProfileManager;

    void ClearStatistics();

    const char16_t* m_pName;
    int32_t m_nTotalCalls = 0;
    float m_fTotalTime = 0.0f;
    float m_fPeakValue = 0.0f;
    int64_t m_nStartTime = 0;
    int32_t m_nRecursionCounter = 0;
    float m_fPercentInParent = 0.0f;
    CProfileNode* m_pParent;
    CProfileNode* m_pChild = nullptr;
    CProfileNode* m_pSibling = nullptr;
};
