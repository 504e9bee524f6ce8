#pragma once
// Game pack headers: every pack starts with a 10-byte header (total length, message id,
// three parameters) followed by the body; a sequenced small pack ends with a u32 number.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "win32/types.h"

// Sizes of the two pack kinds.
inline constexpr uint32_t HPACK_HEADER_SIZE = 10;
inline constexpr uint32_t HPACK_BUFFER_SIZE = 488;  // small pack buffer
inline constexpr uint32_t HPACK_MAX_BODY = 474;     // room for the header and a sequence number
inline constexpr uint32_t HPACK_SEQUENCE_SIZE = 4;
inline constexpr uint32_t SPACK_BUFFER_SIZE = 48800;  // large pack buffer
inline constexpr uint32_t SPACK_MAX_BODY = 48790;

#pragma pack(push, 1)
struct HPACK_CLIENT_HEADER
{
    WORD wPackSize;  // header, body and sequence number
    WORD wPara[4];   // message id and three parameters

    HPACK_CLIENT_HEADER() : wPackSize(HPACK_HEADER_SIZE), wPara{0, 0, 0, 0} {}
    HPACK_CLIENT_HEADER(const HPACK_CLIENT_HEADER&) = default;
    // Copies the 10 header bytes only.
    HPACK_CLIENT_HEADER& operator=(const HPACK_CLIENT_HEADER&) = default;

    bool IsEmpty() const { return wPackSize <= HPACK_HEADER_SIZE; }
    bool IsFull() const { return wPackSize > HPACK_BUFFER_SIZE - 1; }
    bool TestCanAddData(WORD n) const { return static_cast<uint32_t>(wPackSize) + n <= HPACK_BUFFER_SIZE; }
    WORD GetDataSize() const { return static_cast<WORD>(wPackSize - HPACK_HEADER_SIZE); }
    char* GetData() { return reinterpret_cast<char*>(this) + HPACK_HEADER_SIZE; }
    const char* GetData() const { return reinterpret_cast<const char*>(this) + HPACK_HEADER_SIZE; }
};

struct SPACK_CLIENT_HEADER
{
    WORD wPackSize;  // header and body
    WORD wPara[4];   // message id and three parameters

    SPACK_CLIENT_HEADER() : wPackSize(HPACK_HEADER_SIZE), wPara{0, 0, 0, 0} {}
    SPACK_CLIENT_HEADER(const SPACK_CLIENT_HEADER&) = default;
    // Copies the 10 header bytes only.
    SPACK_CLIENT_HEADER& operator=(const SPACK_CLIENT_HEADER&) = default;

    bool IsEmpty() const { return wPackSize <= HPACK_HEADER_SIZE; }
    bool IsFull() const { return wPackSize > SPACK_BUFFER_SIZE - 1; }
    bool TestCanAddData(WORD n) const { return static_cast<uint32_t>(wPackSize) + n <= SPACK_BUFFER_SIZE; }
    char* GetData() { return reinterpret_cast<char*>(this) + HPACK_HEADER_SIZE; }
    const char* GetData() const { return reinterpret_cast<const char*>(this) + HPACK_HEADER_SIZE; }
};
#pragma pack(pop)

static_assert(sizeof(HPACK_CLIENT_HEADER) == 10);
static_assert(offsetof(HPACK_CLIENT_HEADER, wPackSize) == 0);
static_assert(offsetof(HPACK_CLIENT_HEADER, wPara) == 2);
static_assert(sizeof(SPACK_CLIENT_HEADER) == 10);
static_assert(offsetof(SPACK_CLIENT_HEADER, wPara) == 2);

// Writes the length and the four words (zeros for a null array) at the start of a pack.
inline void WritePackHeader(void* pack, WORD wPackSize, const WORD* pPara)
{
    // Straight into the pack: gathered on the stack first, the header is read back as one
    // wider word than its parts were written as, which stalls the store.
    auto* bytes = static_cast<char*>(pack);
    std::memcpy(bytes, &wPackSize, sizeof(wPackSize));
    if (pPara)
        std::memcpy(bytes + sizeof(WORD), pPara, 4 * sizeof(WORD));
    else
        std::memset(bytes + sizeof(WORD), 0, 4 * sizeof(WORD));
}
