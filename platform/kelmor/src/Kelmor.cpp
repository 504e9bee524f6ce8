#include "kelmor/Kelmor.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "kelmor/SpinLock.h"

// Figures of one tag; a caller's tag handle points at its record.
struct SKMTag
{
    std::string name;
    uint64_t curSize = 0;
    uint64_t curBlocks = 0;
    uint64_t maxSize = 0;
    uint64_t maxBlocks = 0;
    uint64_t allocCount = 0;
    // Freed blocks of one size kept for reuse (linked through their headers); they count
    // as freed in the figures above.
    void* spareHead = nullptr;
    size_t spareSize = 0;
    uint32_t spareCount = 0;
    uint32_t spareLimit = 0;
};

namespace
{
using TagRecord = SKMTag;

using kelmor::SpinLock;

// Sits in front of every block; its size keeps the block aligned for any type.
struct alignas(std::max_align_t) BlockHeader
{
    TagRecord* tag;
    size_t size;
};
static_assert(sizeof(BlockHeader) % alignof(std::max_align_t) == 0);

struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry
{
    SpinLock lock;
    std::unordered_map<std::string, TagRecord*, NameHash, std::equal_to<>> byName;
    std::vector<TagRecord*> order;  // first use order
    uint64_t allocCount = 0;

    // Caller holds the lock.
    TagRecord* Find(std::string_view name)
    {
        auto it = byName.find(name);
        if (it != byName.end()) return it->second;
        auto* rec = new TagRecord;
        rec->name.assign(name);
        byName.emplace(rec->name, rec);
        order.push_back(rec);
        return rec;
    }
};

// Lives for the whole process: blocks may still be freed while other libraries unload.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

uint32_t Clamp32(uint64_t v)
{
    return v > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(v);
}

void Fill(const TagRecord& rec, SKMTagUsage* out)
{
    out->pszTag = rec.name.c_str();
    out->dwCurSize = Clamp32(rec.curSize);
    out->dwCurBlocks = Clamp32(rec.curBlocks);
    out->dwMaxSize = Clamp32(rec.maxSize);
    out->dwMaxBlocks = Clamp32(rec.maxBlocks);
    out->dwAllocCount = Clamp32(rec.allocCount);
}
}  // namespace

namespace
{
// Caller holds the lock.
void Count(Registry& reg, TagRecord* rec, size_t size)
{
    rec->curSize += size;
    rec->curBlocks += 1;
    rec->allocCount += 1;
    if (rec->curSize > rec->maxSize) rec->maxSize = rec->curSize;
    if (rec->curBlocks > rec->maxBlocks) rec->maxBlocks = rec->curBlocks;
    reg.allocCount += 1;
}

void* Place(void* raw, TagRecord* rec, size_t size)
{
    auto* header = static_cast<BlockHeader*>(raw);
    header->tag = rec;
    header->size = size;
    return header + 1;
}
}  // namespace

void* KM_Alloc(size_t size, const char* tag)
{
    if (size > std::numeric_limits<size_t>::max() - sizeof(BlockHeader)) return nullptr;
    void* raw = std::malloc(sizeof(BlockHeader) + size);
    if (!raw) return nullptr;

    Registry& reg = TheRegistry();
    TagRecord* rec;
    {
        std::lock_guard<SpinLock> guard(reg.lock);
        rec = reg.Find(tag ? std::string_view(tag) : std::string_view());
        Count(reg, rec, size);
    }
    return Place(raw, rec, size);
}

SKMTag* KM_GetTag(const char* tag, uint32_t spareBlocks)
{
    Registry& reg = TheRegistry();
    std::lock_guard<SpinLock> guard(reg.lock);
    TagRecord* rec = reg.Find(tag ? std::string_view(tag) : std::string_view());
#if !defined(__SANITIZE_ADDRESS__)  // reused blocks would hide a use after free from the sanitizer
    if (spareBlocks > rec->spareLimit) rec->spareLimit = spareBlocks;
#else
    (void)spareBlocks;
#endif
    return rec;
}

void* KM_AllocTagged(size_t size, SKMTag* tag)
{
    if (!tag) return nullptr;
    if (size > std::numeric_limits<size_t>::max() - sizeof(BlockHeader)) return nullptr;
    Registry& reg = TheRegistry();
    void* raw = nullptr;
    {
        std::lock_guard<SpinLock> guard(reg.lock);
        if (tag->spareCount > 0 && tag->spareSize == size)
        {
            raw = tag->spareHead;
            tag->spareHead = static_cast<BlockHeader*>(raw)->tag;
            --tag->spareCount;
            Count(reg, tag, size);
        }
    }
    if (raw) return Place(raw, tag, size);

    raw = std::malloc(sizeof(BlockHeader) + size);
    if (!raw) return nullptr;
    {
        std::lock_guard<SpinLock> guard(reg.lock);
        Count(reg, tag, size);
    }
    return Place(raw, tag, size);
}

void KM_Free(void* block)
{
    if (!block) return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    Registry& reg = TheRegistry();
    {
        std::lock_guard<SpinLock> guard(reg.lock);
        TagRecord* rec = header->tag;
        rec->curSize -= header->size;
        rec->curBlocks -= 1;
        if (rec->spareCount < rec->spareLimit && (rec->spareCount == 0 || rec->spareSize == header->size))
        {
            rec->spareSize = header->size;
            header->tag = static_cast<TagRecord*>(rec->spareHead);
            rec->spareHead = header;
            ++rec->spareCount;
            return;
        }
    }
    std::free(header);
}

void KM_Free(void* block, size_t /*size*/, const char* /*tag*/)
{
    KM_Free(block);
}

int KM_GetMemUsage(SKMTagUsage* usage, int maxTags)
{
    Registry& reg = TheRegistry();
    std::lock_guard<SpinLock> guard(reg.lock);
    int total = static_cast<int>(reg.order.size());
    if (!usage || maxTags <= 0) return total;
    int n = total < maxTags ? total : maxTags;
    for (int i = 0; i < n; ++i) Fill(*reg.order[static_cast<size_t>(i)], &usage[i]);
    return n;
}

int KM_GetTagUsage(const char* tag, SKMTagUsage* usage)
{
    if (!usage) return 0;
    Registry& reg = TheRegistry();
    std::lock_guard<SpinLock> guard(reg.lock);
    auto it = reg.byName.find(tag ? std::string_view(tag) : std::string_view());
    if (it == reg.byName.end())
    {
        std::memset(usage, 0, sizeof(*usage));
        return 0;
    }
    Fill(*it->second, usage);
    return 1;
}

uint64_t KM_GetAllocCount()
{
    Registry& reg = TheRegistry();
    std::lock_guard<SpinLock> guard(reg.lock);
    return reg.allocCount;
}
