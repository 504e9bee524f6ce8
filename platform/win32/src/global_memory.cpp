#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "win32/last_error.h"
#include "win32/memory.h"

namespace
{
struct Block
{
    std::vector<BYTE> bytes;
    UINT locks = 0;
};

std::mutex g_blockLock;
std::unordered_map<HGLOBAL, std::unique_ptr<Block>> g_blocks;

Block* Find(HGLOBAL mem)
{
    auto it = g_blocks.find(mem);
    if (it != g_blocks.end()) return it->second.get();
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}
}  // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes)
{
    auto block = std::make_unique<Block>();
    block->bytes.resize(bytes);
    HGLOBAL handle = block.get();
    std::lock_guard guard(g_blockLock);
    g_blocks.emplace(handle, std::move(block));
    return handle;
}

LPVOID GlobalLock(HGLOBAL mem)
{
    std::lock_guard guard(g_blockLock);
    Block* b = Find(mem);
    if (!b) return nullptr;
    ++b->locks;
    static BYTE empty;
    return b->bytes.empty() ? &empty : b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL mem)
{
    std::lock_guard guard(g_blockLock);
    Block* b = Find(mem);
    if (!b || b->locks == 0) return FALSE;
    return --b->locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL mem)
{
    std::lock_guard guard(g_blockLock);
    Block* b = Find(mem);
    return b ? b->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL mem)
{
    std::lock_guard guard(g_blockLock);
    if (!mem) return nullptr;
    return g_blocks.erase(mem) ? nullptr : mem;
}
