// Fuzz target: the game pack reader over a stream of received bytes. Each pack is copied by
// the checked copier (CopyRecvDataToHPack) into a small pack, its header, body and sequence
// number are read, the next input byte says how many of the following bytes AddDataToHPack
// appends, and the pack is rebuilt through CreateHPack from what was read.
//
// The copier must take exactly the packs whose length word is 10 to 488 and within the bytes
// at hand, and leave the pack unchanged otherwise; appends must stop at 488 bytes.

#include <cstring>
#include <memory>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"

namespace
{
volatile uint32_t g_sink;  // keeps the reads of the pack

WORD ReadWord(const uint8_t* p)
{
    WORD w;
    std::memcpy(&w, p, sizeof(w));
    return w;
}

// Reads every byte of the pack the header claims, as a receiver would.
uint32_t Checksum(const char* pack)
{
    const auto* header = reinterpret_cast<const HPACK_CLIENT_HEADER*>(pack);
    uint32_t sum = header->wPara[0] ^ (uint32_t{header->wPara[3]} << 16);
    const WORD n = header->GetDataSize();
    for (WORD i = 0; i < n; ++i) sum = sum * 31 + static_cast<uint8_t>(header->GetData()[i]);
    return sum;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A buffer of exactly the small pack's size, so that a write past it is caught.
    std::unique_ptr<char[]> pack(new char[HPACK_BUFFER_SIZE]);
    std::unique_ptr<char[]> before(new char[HPACK_BUFFER_SIZE]);
    size_t pos = 0;
    for (int packs = 0; packs < 256 && pos < size; ++packs)
    {
        CleanUpHPack(pack.get(), nullptr);
        std::memcpy(before.get(), pack.get(), HPACK_BUFFER_SIZE);
        const size_t avail = size - pos;
        const int copied = CopyRecvDataToHPack(pack.get(), data + pos, static_cast<uint32_t>(avail));
        const bool valid = avail >= 2 && ReadWord(data + pos) >= HPACK_HEADER_SIZE &&
                           ReadWord(data + pos) <= HPACK_BUFFER_SIZE && ReadWord(data + pos) <= avail;
        if (!valid)
        {
            KV_FUZZ_CHECK(copied == 0);
            KV_FUZZ_CHECK(std::memcmp(before.get(), pack.get(), HPACK_BUFFER_SIZE) == 0);
            return 0;  // the stream lost its framing
        }
        KV_FUZZ_CHECK(copied == ReadWord(data + pos));
        KV_FUZZ_CHECK(std::memcmp(pack.get(), data + pos, static_cast<size_t>(copied)) == 0);
        pos += static_cast<size_t>(copied);

        auto* header = reinterpret_cast<HPACK_CLIENT_HEADER*>(pack.get());
        KV_FUZZ_CHECK(header->GetDataSize() + HPACK_HEADER_SIZE == static_cast<uint32_t>(copied));
        g_sink = Checksum(pack.get());
        if (header->wPackSize >= HPACK_HEADER_SIZE + HPACK_SEQUENCE_SIZE)
        {
            DWORD sequence = 0;
            std::memcpy(&sequence, pack.get() + header->wPackSize - HPACK_SEQUENCE_SIZE, sizeof(sequence));
            g_sink = g_sink + sequence;
        }

        // Rebuild the pack from its parts (unsequenced: the number is part of the body here).
        WORD para[4];
        std::memcpy(para, header->wPara, sizeof(para));
        const WORD body = header->GetDataSize();
        char* rebuilt = CreateHPack(header->GetData(), body, 0, para, 1);
        if (body > HPACK_MAX_BODY)
        {
            KV_FUZZ_CHECK(rebuilt == nullptr);
        }
        else
        {
            KV_FUZZ_CHECK(rebuilt != nullptr);
            KV_FUZZ_CHECK(std::memcmp(rebuilt, pack.get(), static_cast<size_t>(copied)) == 0);
            DestroyHPack(rebuilt, 1);
        }

        // Append: the next byte is the count, the bytes after it the data.
        if (pos >= size) break;
        const WORD add = data[pos++];
        const size_t have = size - pos < add ? size - pos : add;
        const WORD oldSize = header->wPackSize;
        std::memcpy(before.get(), pack.get(), HPACK_BUFFER_SIZE);
        const int added = AddDataToHPack(pack.get(), have ? data + pos : nullptr, static_cast<WORD>(have));
        if (uint32_t{oldSize} + have > HPACK_BUFFER_SIZE)
        {
            KV_FUZZ_CHECK(added == 0);
            KV_FUZZ_CHECK(std::memcmp(before.get(), pack.get(), HPACK_BUFFER_SIZE) == 0);
        }
        else
        {
            KV_FUZZ_CHECK(added == 1);
            KV_FUZZ_CHECK(header->wPackSize == oldSize + have);
            KV_FUZZ_CHECK(have == 0 || std::memcmp(pack.get() + oldSize, data + pos, have) == 0);
            g_sink = Checksum(pack.get());
        }
        pos += have;
    }
    return 0;
}
