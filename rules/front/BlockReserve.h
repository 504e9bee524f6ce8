#pragma once
// Freed blocks of a few kinds kept on their thread while a CBlockReserveScope lives there: a
// player's load frees the items it held and their panel nodes, and makes as many again. A kept
// block serves the next block of its kind made on the thread without the allocator (and its
// lock); when the outermost scope ends the rest go back to the allocator.
#include <cstddef>

enum class EReservedBlock
{
    Item,
    ChildNode,
    Count
};

class CBlockReserveScope
{
public:
    explicit CBlockReserveScope(bool on = true);
    ~CBlockReserveScope();
    CBlockReserveScope(const CBlockReserveScope&) = delete;
    CBlockReserveScope& operator=(const CBlockReserveScope&) = delete;

private:
    bool m_bOwner = false;
};

// A kept block of the kind, or null when there is none.
void* TakeReservedBlock(EReservedBlock kind);
// Keeps a block of the allocator (of the kind's one size) for the next of its kind; false,
// with nothing kept, when no scope lives on the thread or the kind holds its most.
bool KeepReservedBlock(EReservedBlock kind, void* block);
