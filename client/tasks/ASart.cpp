#include "client/tasks/ASart.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "win32/clock.h"

const int g_AStarStepX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
const int g_AStarStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

int GetStepDirection(int dx, int dy)
{
    for (int d = 0; d < 8; ++d)
        if (g_AStarStepX[d] == dx && g_AStarStepY[d] == dy) return d;
    return -1;
}

// --- SAStarNodePool

SAStarNode* SAStarNodePool::Alloc()
{
    if (!m_pFree)
    {
        auto* block = new (std::nothrow) SBlock;
        if (!block) return nullptr;
        block->pSelf = block;
        block->pPrevBlock = m_pLastBlock;
        m_pLastBlock = block;
        ++m_nBlocks;
        for (int i = kNodesPerBlock - 1; i >= 0; --i)
        {
            block->nodes[i].pPrev = m_pFree;
            m_pFree = &block->nodes[i];
        }
    }
    SAStarNode* node = m_pFree;
    m_pFree = node->pPrev;
    *node = SAStarNode{};
    return node;
}

void SAStarNodePool::FreeAll()
{
    while (m_pLastBlock)
    {
        SBlock* prev = m_pLastBlock->pPrevBlock;
        delete m_pLastBlock;
        m_pLastBlock = prev;
    }
    m_pFree = nullptr;
    m_nBlocks = 0;
}

// --- SAStarList

void SAStarList::PushFront(SAStarNode* node)
{
    node->pPrev = nullptr;
    node->pNext = pHead;
    if (pHead) pHead->pPrev = node;
    pHead = node;
    node->dwTag = dwTag;
    ++dwCount;
}

void SAStarList::InsertSorted(SAStarNode* node)
{
    node->dwTag = dwTag;
    ++dwCount;
    SAStarNode* prev = nullptr;
    SAStarNode* at = pHead;
    while (at && at->dwEstimate <= node->dwEstimate)
    {
        prev = at;
        at = at->pNext;
    }
    node->pPrev = prev;
    node->pNext = at;
    (prev ? prev->pNext : pHead) = node;
    if (at) at->pPrev = node;
}

void SAStarList::Remove(SAStarNode* node)
{
    (node->pPrev ? node->pPrev->pNext : pHead) = node->pNext;
    if (node->pNext) node->pNext->pPrev = node->pPrev;
    node->pNext = node->pPrev = nullptr;
    node->dwTag = 0;
    --dwCount;
}

SAStarNode* SAStarList::PopHead()
{
    SAStarNode* node = pHead;
    if (node) Remove(node);
    return node;
}

// --- CASart

uint32_t CASart::CalcEstimate(int x, int y, int px, int py, int gx, int gy, uint32_t steps)
{
    const bool diagonal = std::abs(px - x) == 1 && std::abs(py - y) == 1;
    return static_cast<uint32_t>(std::abs(x - gx) + std::abs(y - gy)) + steps + (diagonal ? 13u : 10u);
}

void CASart::LinkNodes(SAStarNode* a, SAStarNode* b, int d)
{
    a->pLink[d] = b;
    b->pLink[(d + 4) % 8] = a;
    for (SAStarNode* n : a->pLink)
    {
        if (!n || n == b) continue;
        const int e = GetStepDirection(b->x - n->x, b->y - n->y);
        if (e < 0 || n->pLink[e]) continue;
        LinkNodes(n, b, e);
    }
}

int CASart::Search(int startX, int startY, int goalX, int goalY, int side, const std::atomic<uint8_t>* abort)
{
    if (side <= 0) return 0;
    SAStarNodePool pool;
    SAStarList open;
    open.dwTag = SAStarNode::kTagOpen;
    SAStarList closed;
    closed.dwTag = SAStarNode::kTagClosed;

    SAStarNode* start = pool.Alloc();
    if (!start) return 0;
    start->x = startX;
    start->y = startY;
    open.InsertSorted(start);

    const DWORD startTick = GetTickCount();
    const size_t cells = static_cast<size_t>(side) * static_cast<size_t>(side);
    std::unique_ptr<SAStarNode*[]> lookup(new (std::nothrow) SAStarNode*[cells]());
    if (!lookup) return 0;
    auto inGrid = [side](int x, int y) { return x >= 0 && y >= 0 && x < side && y < side; };
    auto slot = [&lookup, side](int x, int y) -> SAStarNode*& { return lookup[static_cast<size_t>(y) * side + x]; };
    if (inGrid(startX, startY)) slot(startX, startY) = start;

    int found = 0;
    for (;;)
    {
        SAStarNode* node = open.PopHead();
        if (!node) break;
        if (abort && abort->load() != 0) break;
        if (node->x == goalX && node->y == goalY)
        {
            for (const SAStarNode* n = node; n; n = n->pParent) OnPathNode(n->x, n->y);
            found = 1;
            break;
        }
        bool outOfMemory = false;
        for (int d = 0; d < 8; ++d)
        {
            const int cx = node->x + g_AStarStepX[d];
            const int cy = node->y + g_AStarStepY[d];
            SAStarNode* known = node->pLink[d];
            if (!known)
            {
                if (!IsWalkable(cx, cy)) continue;
                known = slot(cx, cy);
                if (known)
                {
                    LinkNodes(node, known, d);
                }
                else
                {
                    if (!IsWalkable(cx, cy)) continue;
                    SAStarNode* fresh = pool.Alloc();
                    if (!fresh)
                    {
                        outOfMemory = true;
                        break;
                    }
                    fresh->x = cx;
                    fresh->y = cy;
                    fresh->dwSteps = node->dwSteps + 1;
                    fresh->pParent = node;
                    fresh->dwEstimate = CalcEstimate(cx, cy, node->x, node->y, goalX, goalY, fresh->dwSteps);
                    slot(cx, cy) = fresh;
                    LinkNodes(node, fresh, d);
                    open.InsertSorted(fresh);
                    continue;
                }
            }
            const uint32_t steps = node->dwSteps + 1;
            if (steps >= known->dwSteps) continue;
            known->dwSteps = steps;
            if (known->dwTag == SAStarNode::kTagClosed)
            {
                closed.Remove(known);
                open.InsertSorted(known);
            }
        }
        if (outOfMemory) break;
        closed.PushFront(node);
        if (GetTickCount() - startTick > kTimeLimitMs) break;
    }
    return found;
}
