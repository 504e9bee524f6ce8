#pragma once
// The call profiler: named samples nest into a tree of nodes under one root. Main thread only.

#include <cstdint>

#include "base/time/ProfileNode.h"
#include "win32/types.h"

class CProfileManager
{
public:
    // Enters the sample of this name pointer under the current node (a sample of the current
    // node's own name pointer stays in that node, as a recursion) and counts a call.
    static void StartProfile(const char16_t* name);
    // Ends the current node's call; once its outermost call ended, its parent is current.
    static void StopProfile();

    // Clears the statistics of the whole tree and the frame counter; time is counted from now.
    static void Reset();
    static void IncrementFrameCounter() { ++m_dwFrameCounter; }
    static int GetFrameCountSinceReset() { return static_cast<int>(m_dwFrameCounter); }
    static CProfileNode* GetRootNode() { return &m_nodeRoot; }
    // Seconds since the last Reset.
    static float GetTimeSinceReset();

    // The root's total becomes the time since the last Reset; then the shares down the tree.
    static void StatInfo(DWORD flags);
    // Writes the report to "c:\MirvaneProfile.txt"; `name` is not used. 1, or 0 when the file
    // cannot be opened.
    static int SaveData(const char16_t* name);

    static CProfileNode m_nodeRoot;
    static CProfileNode* m_pCurrentNode;
    static DWORD m_dwFrameCounter;
    static int64_t m_nResetTime;
};
