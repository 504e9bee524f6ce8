#include "dorvel/MPack.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// Each buffer starts with its capacity (the packet's room, header included), then the packet.
constexpr size_t kMPackPrefix = 8;

MPACK_HEADER* AllocateMPack(int capacity)
{
    auto* block = static_cast<BYTE*>(std::calloc(1, kMPackPrefix + static_cast<size_t>(capacity)));
    if (!block) return nullptr;
    const uint32_t cap = static_cast<uint32_t>(capacity);
    std::memcpy(block, &cap, sizeof(cap));
    return reinterpret_cast<MPACK_HEADER*>(block + kMPackPrefix);
}

uint32_t MPackCapacity(const MPACK_HEADER* pack)
{
    uint32_t cap = 0;
    std::memcpy(&cap, reinterpret_cast<const BYTE*>(pack) - kMPackPrefix, sizeof(cap));
    return cap;
}

void FillMPackHeader(MPACK_HEADER* pack, DWORD sequence, WORD kind, DWORD auth, const WORD* para, int total)
{
    pack->wKind = kind;
    pack->wLength = static_cast<WORD>(total);
    pack->dwSequence = sequence;
    pack->byEcdType = MPACK_ECD_PLAIN;
    pack->byReserved = 0;
    pack->dwAuth = auth;
    for (int i = 0; i < 4; ++i) pack->wPara[i] = para ? para[i] : 0;
}
}  // namespace

MPACK_HEADER* CreateMPackBuffer(DWORD sequence, WORD kind, DWORD auth, const WORD* para)
{
    MPACK_HEADER* pack = AllocateMPack(MPACK_BUFFER_CAPACITY);
    if (pack) FillMPackHeader(pack, sequence, kind, auth, para, MPACK_HEADER_SIZE);
    return pack;
}

int AddToMPack(MPACK_HEADER* pack, const void* data, int len)
{
    if (!pack || len < 0 || (len > 0 && !data)) return 0;
    const uint32_t total = uint32_t{pack->wLength} + static_cast<uint32_t>(len);
    if (total > MPackCapacity(pack) || total > MPACK_MAX_LENGTH) return 0;
    if (len > 0) std::memcpy(reinterpret_cast<BYTE*>(pack) + pack->wLength, data, static_cast<size_t>(len));
    pack->wLength = static_cast<WORD>(total);
    return 1;
}

MPACK_HEADER* CreateMPack(DWORD sequence, const void* data, int len, WORD kind, DWORD auth, const WORD* para)
{
    if (len < 0 || len > MPACK_MAX_LENGTH - MPACK_HEADER_SIZE || (len > 0 && !data)) return nullptr;
    MPACK_HEADER* pack = AllocateMPack(MPACK_HEADER_SIZE + len);
    if (!pack) return nullptr;
    FillMPackHeader(pack, sequence, kind, auth, para, MPACK_HEADER_SIZE + len);
    if (len > 0) std::memcpy(MPackData(pack), data, static_cast<size_t>(len));
    return pack;
}

MPACK_HEADER* CopyMPack(const void* bytes, int length)
{
    if (!bytes || length < MPACK_HEADER_SIZE || length > MPACK_MAX_LENGTH) return nullptr;
    MPACK_HEADER* pack = AllocateMPack(length);
    if (!pack) return nullptr;
    std::memcpy(pack, bytes, static_cast<size_t>(length));
    pack->wLength = static_cast<WORD>(length);
    return pack;
}

int MPackStreamLength(const void* bytes, size_t size)
{
    if (!bytes || size < static_cast<size_t>(MPACK_HEADER_SIZE)) return 0;
    WORD total = 0;
    std::memcpy(&total, static_cast<const BYTE*>(bytes) + 2, sizeof(total));
    if (total < MPACK_HEADER_SIZE) return -1;
    return size < total ? 0 : total;
}

void DestroyBuffer(MPACK_HEADER* pack)
{
    if (pack) std::free(reinterpret_cast<BYTE*>(pack) - kMPackPrefix);
}
