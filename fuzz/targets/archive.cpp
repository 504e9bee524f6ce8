// Fuzz target: loads of the primitive types and strings through CBXArchive over a read-only
// memory file (CBXMemoryFile::CreateOnExternBuffer). Input form: fuzz/shared/ArchiveScript.h.
//
// Besides memory safety it checks every value against the bytes at a shadow cursor, that a
// read fails (CBXArchiveException) exactly when the bytes run out, that Flush leaves the file
// at the archive's position, and that a storing archive writes back the very bytes read.

#include <cstring>
#include <memory>
#include <vector>

#include "ArchiveScript.h"
#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/KVString.h"

namespace
{
using namespace kvfuzz;

struct SShadow
{
    const uint8_t* data;
    uint64_t size;
    uint64_t pos = 0;

    bool Has(uint64_t n) const { return size - pos >= n; }
};

// Reads one value of T; checks it against the shadow bytes and writes it back.
template <class T>
bool Value(CBXArchive& in, CBXArchive& out, SShadow& shadow)
{
    T v{};
    if (!shadow.Has(sizeof(T)))
    {
        bool threw = false;
        try
        {
            in >> v;
        }
        catch (const CBXArchiveException&)
        {
            threw = true;
        }
        KV_FUZZ_CHECK(threw);
        return false;
    }
    in >> v;
    KV_FUZZ_CHECK(std::memcmp(&v, shadow.data + shadow.pos, sizeof(T)) == 0);
    shadow.pos += sizeof(T);
    out << v;
    return true;
}

// A read the shadow says must fail: true when it threw.
template <class F>
bool Throws(F&& read)
{
    try
    {
        read();
    }
    catch (const CBXArchiveException&)
    {
        return true;
    }
    return false;
}

bool Step(uint8_t op, CBXArchive& in, CBXArchive& out, SShadow& shadow, CBXMemoryFile& file)
{
    switch (op)
    {
        case AR_CHAR:
            return Value<char>(in, out, shadow);
        case AR_I8:
            return Value<int8_t>(in, out, shadow);
        case AR_U8:
            return Value<uint8_t>(in, out, shadow);
        case AR_I16:
            return Value<int16_t>(in, out, shadow);
        case AR_U16:
            return Value<uint16_t>(in, out, shadow);
        case AR_CHAR16:
            return Value<char16_t>(in, out, shadow);
        case AR_I32:
            return Value<int32_t>(in, out, shadow);
        case AR_U32:
            return Value<uint32_t>(in, out, shadow);
        case AR_I64:
            return Value<int64_t>(in, out, shadow);
        case AR_U64:
            return Value<uint64_t>(in, out, shadow);
        case AR_FLOAT:
            return Value<float>(in, out, shadow);
        case AR_DOUBLE:
            return Value<double>(in, out, shadow);
        case AR_STRING:
        {
            if (!Value<uint32_t>(in, out, shadow)) return false;
            uint32_t count;
            std::memcpy(&count, shadow.data + shadow.pos - 4, 4);
            CKVString s("stale");
            if (!shadow.Has(count))
            {
                KV_FUZZ_CHECK(Throws([&] { in.ReadString(s, count); }));
                return false;
            }
            in.ReadString(s, count);
            KV_FUZZ_CHECK(s.str().size() == count);
            KV_FUZZ_CHECK(count == 0 || std::memcmp(s.str().data(), shadow.data + shadow.pos, count) == 0);
            shadow.pos += count;
            out.WriteString(s.str().data(), count);
            return true;
        }
        case AR_WSTRING:
        {
            if (!Value<uint32_t>(in, out, shadow)) return false;
            uint32_t count;
            std::memcpy(&count, shadow.data + shadow.pos - 4, 4);
            CKVStringW s(u"stale");
            const uint64_t bytes = uint64_t{count} * 2;
            if (!shadow.Has(bytes))
            {
                KV_FUZZ_CHECK(Throws([&] { in.ReadString(s, count); }));
                return false;
            }
            in.ReadString(s, count);
            KV_FUZZ_CHECK(s.str().size() == count);
            KV_FUZZ_CHECK(count == 0 || std::memcmp(s.str().data(), shadow.data + shadow.pos, bytes) == 0);
            shadow.pos += bytes;
            out.WriteString(s.str().data(), count);
            return true;
        }
        case AR_BLOCK:
        {
            if (!Value<uint16_t>(in, out, shadow)) return false;
            uint16_t size;
            std::memcpy(&size, shadow.data + shadow.pos - 2, 2);
            // Exactly `size` bytes, so a write past them is caught.
            std::unique_ptr<uint8_t[]> block(new uint8_t[size ? size : 1]);
            if (!shadow.Has(size))
            {
                KV_FUZZ_CHECK(Throws([&] { in.Read(block.get(), size); }));
                return false;
            }
            KV_FUZZ_CHECK(in.Read(block.get(), size) == size);
            KV_FUZZ_CHECK(size == 0 || std::memcmp(block.get(), shadow.data + shadow.pos, size) == 0);
            shadow.pos += size;
            out.Write(block.get(), size);
            return true;
        }
        case AR_FLUSH:
            in.Flush();
            KV_FUZZ_CHECK(file.GetPosition() == static_cast<int64_t>(shadow.pos));
            return true;
        default:
            return false;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const uint32_t n = data[0] % (kMaxScript + 1);
    if (size < 2 + size_t{n}) return 0;
    const uint8_t* script = data + 1;
    const uint32_t bufferSize = uint32_t{data[1 + n]} + 1;
    const uint8_t* body = data + 2 + n;
    const size_t bodySize = size - 2 - n;

    CBXMemoryFile file;
    KV_FUZZ_CHECK(SUCCEEDED(file.CreateOnExternBuffer(bodySize ? body : nullptr, static_cast<uint32_t>(bodySize))));
    CBXMemoryFile written;
    KV_FUZZ_CHECK(SUCCEEDED(written.Create(64, 64)));
    SShadow shadow{body, bodySize};
    {
        CBXArchive in(&file, CBXArchive::load);
        CBXArchive out(&written, CBXArchive::store, bufferSize);
        if (n > 0)
        {
            for (uint32_t step = 0; step < kMaxSteps; ++step)
                if (!Step(script[step % n] % kOpCount, in, out, shadow, file)) break;
        }
        out.Close();
    }
    KV_FUZZ_CHECK(written.GetLength() == static_cast<int64_t>(shadow.pos));
    KV_FUZZ_CHECK(shadow.pos == 0 || std::memcmp(written.GetBuffer(), body, shadow.pos) == 0);
    return 0;
}
