#include "system/scene/map/PathNode.h"

#include <numbers>

#include "brelix/BXArchive.h"

namespace
{
// Freed node memory of one size, linked through its first word; at most kMaxFreeNodes kept.
struct SFreeNodes
{
    size_t size;
    void* head;
    uint32_t count;
};
constexpr int kFreeNodeSizes = 4;
constexpr uint32_t kMaxFreeNodes = 8192;

struct SFreeNodeLists
{
    SFreeNodes lists[kFreeNodeSizes];
    bool closed;  // the thread is ending: memory is freed at once
};
thread_local SFreeNodeLists t_freeNodes{};

// Frees what the thread kept when it ends.
struct SFreeNodeKeeper
{
    ~SFreeNodeKeeper()
    {
        for (SFreeNodes& list : t_freeNodes.lists)
            while (void* p = list.head)
            {
                list.head = *static_cast<void**>(p);
                ::operator delete(p);
            }
        t_freeNodes.closed = true;
    }
    void Use() const {}
};
thread_local SFreeNodeKeeper t_freeNodeKeeper;

SFreeNodes* FreeNodesOf(size_t size, bool make)
{
    if (t_freeNodes.closed || size < sizeof(void*)) return nullptr;
    for (SFreeNodes& list : t_freeNodes.lists)
    {
        if (list.size == size) return &list;
        if (list.size == 0 && make)
        {
            t_freeNodeKeeper.Use();
            list.size = size;
            return &list;
        }
    }
    return nullptr;
}

void* TakeFreeNode(size_t size)
{
    SFreeNodes* list = FreeNodesOf(size, false);
    void* p = list ? list->head : nullptr;
    if (!p) return nullptr;
    list->head = *static_cast<void**>(p);
    --list->count;
    return p;
}
}  // namespace

void* SPathNode::operator new(size_t size)
{
    if (void* p = TakeFreeNode(size)) return p;
    return ::operator new(size);
}

void* SPathNode::operator new(size_t size, const std::nothrow_t&) noexcept
{
    if (void* p = TakeFreeNode(size)) return p;
    return ::operator new(size, std::nothrow);
}

void SPathNode::operator delete(void* p, size_t size) noexcept
{
    if (!p) return;
    SFreeNodes* list = FreeNodesOf(size, true);
    if (!list || list->count >= kMaxFreeNodes)
    {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = list->head;
    list->head = p;
    ++list->count;
}

int SPathNode::CalcDirction(float& angle) const
{
    const SPathNode* next = GetNextNode();
    if (!next) return 0;
    constexpr float pi = std::numbers::pi_v<float>;
    const int64_t dx = static_cast<int64_t>(next->m_nX) - m_nX;
    const int64_t dy = static_cast<int64_t>(next->m_nY) - m_nY;
    if (dx > 0)
        angle = dy > 0 ? pi / 4 : (dy == 0 ? pi / 2 : 3 * pi / 4);
    else if (dx < 0)
        angle = dy > 0 ? 7 * pi / 4 : (dy == 0 ? 3 * pi / 2 : 5 * pi / 4);
    else if (dy > 0)
        angle = 0.0f;
    else if (dy < 0)
        angle = pi;
    return 1;
}

void SPathNode::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << uint32_t{1} << static_cast<int32_t>(m_nX) << static_cast<int32_t>(m_nY);
        return;
    }
    uint32_t version = 0;
    int32_t x = 0, y = 0;
    ar >> version >> x >> y;
    m_nX = x;
    m_nY = y;
}
