#include "rules/front/BlockReserve.h"

#include <cstdint>
#include <cstring>

#include "kelmor/Kelmor.h"

namespace
{
constexpr uint32_t kReservedBlockLimit = 4096;
constexpr size_t kKinds = static_cast<size_t>(EReservedBlock::Count);

// Kept blocks, linked through their first bytes.
struct SReserve
{
    bool live = false;
    uint32_t count[kKinds] = {};
    void* head[kKinds] = {};
};
thread_local SReserve t_reserve;

void* Next(void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof(next));
    return next;
}
}  // namespace

CBlockReserveScope::CBlockReserveScope(bool on)
{
    if (!on || t_reserve.live) return;
    t_reserve.live = true;
    m_bOwner = true;
}

CBlockReserveScope::~CBlockReserveScope()
{
    if (!m_bOwner) return;
    SReserve& reserve = t_reserve;
    reserve.live = false;
    for (size_t kind = 0; kind < kKinds; ++kind)
    {
        while (void* block = reserve.head[kind])
        {
            reserve.head[kind] = Next(block);
            KM_Free(block);
        }
        reserve.count[kind] = 0;
    }
}

void* TakeReservedBlock(EReservedBlock kind)
{
    SReserve& reserve = t_reserve;
    const size_t k = static_cast<size_t>(kind);
    void* block = reserve.head[k];
    if (!block) return nullptr;
    reserve.head[k] = Next(block);
    --reserve.count[k];
    return block;
}

bool KeepReservedBlock(EReservedBlock kind, void* block)
{
    SReserve& reserve = t_reserve;
    const size_t k = static_cast<size_t>(kind);
    if (!block || !reserve.live || reserve.count[k] >= kReservedBlockLimit) return false;
    std::memcpy(block, &reserve.head[k], sizeof(void*));
    reserve.head[k] = block;
    ++reserve.count[k];
    return true;
}
