// Fuzz target: the world server's promotion gift list answer. The reader must take only an
// answer whose length field lies within the bytes received and covers its head, and read its
// entries from those bytes alone.

#include <cstdint>
#include <cstring>
#include <memory>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "rules/operators/WorldServerAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the bytes received, so that a read past them is caught.
    const int received = size > 65536 ? 65536 : static_cast<int>(size);
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[received > 0 ? received : 1]);
    if (received > 0) std::memcpy(bytes.get(), data, static_cast<size_t>(received));
    SGiftListAnswer answer;
    const bool read = ReadGiftListAnswer(received > 0 ? bytes.get() : nullptr, received, answer);
    int32_t length = 0;
    if (received >= 4) std::memcpy(&length, bytes.get(), sizeof(length));
    const bool valid = received >= GIFT_LIST_HEAD && length >= GIFT_LIST_HEAD && length <= received;
    KV_FUZZ_CHECK(read == valid);
    if (!read)
    {
        KV_FUZZ_CHECK(answer.pairs.empty() && answer.nGlobalID == -1);
        return 0;
    }
    KV_FUZZ_CHECK(answer.Count() == (length - GIFT_LIST_HEAD) / GIFT_LIST_ENTRY);
    for (int i = 0; i < answer.Count(); ++i)
    {
        int32_t id = 0;
        std::memcpy(&id, bytes.get() + GIFT_LIST_HEAD + i * GIFT_LIST_ENTRY, sizeof(id));
        KV_FUZZ_CHECK(answer.pairs[static_cast<size_t>(2 * i)] == id);
    }
    return 0;
}
