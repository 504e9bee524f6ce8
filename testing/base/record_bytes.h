#pragma once
// Record bytes: a Serialize run over an archive into bytes and back, the saved form of a
// message record, the default item child record.

#include <cstdint>
#include <vector>

#include "base/records/SendInfoBase.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "testing/bytes.h"

namespace kvtest
{
// Bytes written by `serialize(ar)` on a storing archive, and its result in `*result`.
template <class F>
std::vector<uint8_t> Store(F&& serialize, int* result = nullptr)
{
    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        const int r = serialize(ar);
        if (result) *result = r;
    }
    const uint8_t* p = file.GetBuffer();
    return std::vector<uint8_t>(p, p + file.GetLength());
}

struct SLoadResult
{
    int result = -2;       // Serialize's result; -2 after a short read
    int64_t consumed = 0;  // bytes taken from the input
};

// Runs `serialize(ar)` on a loading archive over `bytes`.
template <class F>
SLoadResult Load(const std::vector<uint8_t>& bytes, F&& serialize)
{
    SLoadResult out;
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        out.result = serialize(ar);
        ar.Flush();
        out.consumed = file.GetPosition();
    }
    catch (const CBXArchiveException&)
    {
        out.result = -2;
    }
    return out;
}

// The saved form of a CSendInfoBase record: body and trailing length.
inline Bytes Saved(const Bytes& body)
{
    Bytes b = body;
    b.u16(static_cast<uint16_t>(body.size() + 2));
    return b;
}
// What SaveToBuffer gives for the record; empty when it fails.
inline std::vector<uint8_t> SaveRecord(CSendInfoBase& record)
{
    std::vector<uint8_t> buffer(4096);
    const int n = record.SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size()));
    buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return buffer;
}

// LoadFromBuffer over the bytes.
inline int LoadRecord(CSendInfoBase& record, const std::vector<uint8_t>& bytes)
{
    return record.LoadFromBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
}

// The item child record of a constructed SSTOCUpdateItemChildInfo: version 18, the defaults,
// no conditional block (810 bytes).
inline Bytes DefaultChildBytes()
{
    Bytes b;
    b.u8(18).u32(0xFFFFFFFF).u32(0xFFFFFFFF).fill(0, 3).i32(0).i32(0).f32(0).u32(0).u8(0).u32(0).fill(0, 8).u32(0);
    b.u8(0).u32(0).fill(0, 72).fill(0, 3).fill(0, 32 + 128).i32(1).i32(0).i32(-1).i32(-1).u32(0).u32(0);
    b.fill(0, 128 + 8 + 12 + 256 + 57 + 8 + 32);
    return b;
}
}  // namespace kvtest
