// Fuzz target: CSendInfoBase::LoadFromBuffer of the message records. The first byte picks the
// record class from kRecordKinds (fuzz/shared/RecordTable.h), the rest is the saved record.
//
// A record that loads is saved again; the saved form must load back to the same trailing
// length and save to the same bytes.

#include <cstring>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "RecordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kvfuzz;
    if (size < 1 || data[0] >= kRecordKindCount) return 0;
    const SRecordKind& kind = kRecordKinds[data[0]];
    std::unique_ptr<CSendInfoBase> record = kind.make(-1);
    const int loaded = record->LoadFromBuffer(data + 1, static_cast<unsigned>(size - 1));
    KV_FUZZ_CHECK(loaded >= -1);
    if (loaded < 0) return 0;

    std::vector<uint8_t> first(0x10000);
    const int saved = record->SaveToBuffer(first.data(), static_cast<unsigned>(first.size()));
    if (saved < 0) return 0;
    first.resize(static_cast<size_t>(saved));

    std::unique_ptr<CSendInfoBase> again = kind.make(-1);
    KV_FUZZ_CHECK(again->LoadFromBuffer(first.data(), static_cast<unsigned>(first.size())) == saved);
    std::vector<uint8_t> second(0x10000);
    KV_FUZZ_CHECK(again->SaveToBuffer(second.data(), static_cast<unsigned>(second.size())) == saved);
    KV_FUZZ_CHECK(std::memcmp(first.data(), second.data(), first.size()) == 0);
    return 0;
}
