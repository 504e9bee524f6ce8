#pragma once
// CASart: an A* search over a square grid of cells in eight directions. A derived class says
// which cells are walkable and receives the path, goal first. Nodes come from blocks of 63;
// each node keeps links to its already-created neighbours, and a side x side lookup array
// finds any other node of a cell.

#include <atomic>
#include <cstdint>

// Direction codes (x grows east, y grows south): 0 (-1, 0), 1 (-1, -1), 2 (0, -1), 3 (1, -1),
// 4 (1, 0), 5 (1, 1), 6 (0, 1), 7 (-1, 1); the opposite of d is (d + 4) mod 8.
extern const int g_AStarStepX[8];
extern const int g_AStarStepY[8];
// The code of a unit step, -1 for anything else.
int GetStepDirection(int dx, int dy);

struct SAStarNode
{
    static constexpr uint32_t kTagOpen = 1;
    static constexpr uint32_t kTagClosed = 2;

    uint32_t dwSteps;
    uint32_t dwEstimate;
    int32_t x;
    int32_t y;
    uint32_t dwTag;
    SAStarNode* pLink[8];
    SAStarNode* pParent;
    SAStarNode* pNext;
    SAStarNode* pPrev;  // also the free list's link
};

// Nodes in blocks of 63; every block is freed at once.
class SAStarNodePool
{
public:
    static constexpr int kNodesPerBlock = 63;

    SAStarNodePool() = default;
    ~SAStarNodePool() { FreeAll(); }
    SAStarNodePool(const SAStarNodePool&) = delete;
    SAStarNodePool& operator=(const SAStarNodePool&) = delete;

    // A zeroed node; null when memory runs out.
    SAStarNode* Alloc();
    void FreeAll();
    int GetBlockCount() const { return m_nBlocks; }

private:
    struct SBlock
    {
        SBlock* pSelf;
        SBlock* pPrevBlock;
        SAStarNode nodes[kNodesPerBlock];
    };

    SBlock* m_pLastBlock = nullptr;
    SAStarNode* m_pFree = nullptr;
    int m_nBlocks = 0;
};

// A node list through the nodes' next and previous links.
struct SAStarList
{
    SAStarNode* pHead = nullptr;
    uint32_t dwCount = 0;
    uint32_t dwTag = 0;

    // Sorted by ascending estimate; a node goes before the first with a strictly greater one,
    // so equal estimates keep their order of arrival. Takes the list's tag.
    void InsertSorted(SAStarNode* node);
    void PushFront(SAStarNode* node);
    void Remove(SAStarNode* node);
    SAStarNode* PopHead();
};

class CASart
{
public:
    // The search gives up after this many milliseconds.
    static constexpr uint32_t kTimeLimitMs = 6000;

    CASart() = default;
    virtual ~CASart() = default;
    CASart(const CASart&) = default;
    CASart& operator=(const CASart&) = default;

    // 1 for a cell the path may enter. It must answer 0 for every cell outside 0..side-1:
    // the search looks cells up only after this test.
    virtual int IsWalkable(int x, int y) = 0;
    // One cell of the found path, from the goal back to the start.
    virtual void OnPathNode(int x, int y) = 0;
    // The walk-map byte at `index`; 0 here.
    virtual uint8_t GetWalkByte(int /*index*/) const { return 0; }

    // Searches from the start to the goal on a side x side grid and reports the path through
    // OnPathNode. 1 when a path was found, 0 when none was (an empty open list, the abort byte
    // non-zero, the time limit, no memory). A null `abort` cannot abort.
    int Search(int startX, int startY, int goalX, int goalY, int side, const std::atomic<uint8_t>* abort);

    // The estimate of a node at (x, y) with `steps` steps, reached from (px, py).
    static uint32_t CalcEstimate(int x, int y, int px, int py, int gx, int gy, uint32_t steps);
    // Links a to b, b lying in direction d of a, and completes the links of the nodes around
    // them that touch both.
    static void LinkNodes(SAStarNode* a, SAStarNode* b, int d);
};
