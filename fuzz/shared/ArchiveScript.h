#pragma once
// Input form of the archive target: a script of reads, then the archive's bytes.
//
//   byte 0        script length n (taken modulo kMaxScript + 1)
//   bytes 1..n    one op per byte (taken modulo kOpCount)
//   byte n + 1    buffer size of the storing archive that writes the values back (1 to 256)
//   the rest      the bytes the loading archive reads
//
// The script repeats until the archive runs out of bytes (or kMaxSteps ops ran).

#include <cstdint>

namespace kvfuzz
{
enum EArchiveOp : uint8_t
{
    AR_CHAR,
    AR_I8,
    AR_U8,
    AR_I16,
    AR_U16,
    AR_CHAR16,
    AR_I32,
    AR_U32,
    AR_I64,
    AR_U64,
    AR_FLOAT,
    AR_DOUBLE,
    AR_STRING,   // u32 count, then that many bytes (ReadString into CKVString)
    AR_WSTRING,  // u32 count, then that many UTF-16 units (ReadString into CKVStringW)
    AR_BLOCK,    // u16 size, then that many bytes (Read)
    AR_FLUSH,    // Flush: the archive hands its read-ahead back to the file
    kOpCount
};

inline constexpr uint32_t kMaxScript = 32;
inline constexpr uint32_t kMaxSteps = 4096;
}  // namespace kvfuzz
