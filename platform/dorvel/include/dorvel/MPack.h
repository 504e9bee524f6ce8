#pragma once
// Transport packets: a 22-byte header and the data behind it, little-endian.
//
//   0  u16  kind: 0 data packet, 1 command packet
//   2  u16  total length, header included (22 to 65535)
//   4  u32  sequence number
//   8  u8   encoding type (1: plain, the bytes travel as they are; no other type is used)
//   9  u8   0
//  10  u32  authorisation value of PushToSendWithAuth, else 0
//  14  u16  word 0 (command id, or the character word of a data packet)
//  16  u16  words 1 to 3
//  22       data
//
// Every packet of these functions lives in a buffer of its own that knows its capacity;
// free it with DestroyBuffer.

#include <cstddef>
#include <cstdint>

#include "win32/types.h"

#pragma pack(push, 1)
struct MPACK_HEADER
{
    WORD wKind;
    WORD wLength;
    DWORD dwSequence;
    BYTE byEcdType;
    BYTE byReserved;
    DWORD dwAuth;
    WORD wPara[4];
};
#pragma pack(pop)

static_assert(sizeof(MPACK_HEADER) == 22);
static_assert(offsetof(MPACK_HEADER, wLength) == 2 && offsetof(MPACK_HEADER, dwSequence) == 4);
static_assert(offsetof(MPACK_HEADER, byEcdType) == 8 && offsetof(MPACK_HEADER, dwAuth) == 10);
static_assert(offsetof(MPACK_HEADER, wPara) == 14);

inline constexpr int MPACK_HEADER_SIZE = 22;
// Capacity of a packet made by CreateMPackBuffer: room for several whole game packs.
inline constexpr int MPACK_BUFFER_CAPACITY = 4096;
inline constexpr int MPACK_MAX_LENGTH = 65535;
inline constexpr BYTE MPACK_ECD_PLAIN = 1;

// An empty packet (total length 22) of capacity MPACK_BUFFER_CAPACITY; `para` null means
// four zero words. Null when no memory is left.
MPACK_HEADER* CreateMPackBuffer(DWORD sequence, WORD kind, DWORD auth, const WORD* para);
// Appends `len` bytes: 1, or 0 with nothing appended when the packet would pass its capacity
// (or for a null packet, null data with a length, or a negative length).
int AddToMPack(MPACK_HEADER* pack, const void* data, int len);
// A packet holding a copy of `len` bytes of data (none for len 0); null when the length is
// negative or the packet would pass 65535 bytes.
MPACK_HEADER* CreateMPack(DWORD sequence, const void* data, int len, WORD kind, DWORD auth, const WORD* para);
// A copy of a whole packet of `length` bytes as read from the wire (22 to 65535; the
// header's own length field is not trusted). Null for a bad length.
MPACK_HEADER* CopyMPack(const void* bytes, int length);
// The length of the packet at the front of a received stream of `size` bytes: 0 while its
// header or data has not fully arrived, -1 when its total length is under 22 (the stream cannot
// be cut any further).
int MPackStreamLength(const void* bytes, size_t size);
// Frees a packet of these functions; null is ignored.
void DestroyBuffer(MPACK_HEADER* pack);

// The data behind the header.
inline BYTE* MPackData(MPACK_HEADER* pack)
{
    return reinterpret_cast<BYTE*>(pack) + MPACK_HEADER_SIZE;
}
inline const BYTE* MPackData(const MPACK_HEADER* pack)
{
    return reinterpret_cast<const BYTE*>(pack) + MPACK_HEADER_SIZE;
}
