#pragma once
// The record classes of the record target: the first input byte is an index into this table,
// the rest goes to the record's LoadFromBuffer.
//
// To cover a new record class, append one line to kRecordKinds (never insert or reorder:
// the committed seeds name their class by its index), then regenerate the seeds.

#include <cstddef>
#include <memory>

#include "FieldRecords.h"
#include "base/records/SendInfoBase.h"

namespace kvfuzz
{
struct SRecordKind
{
    const char* name;  // also the seed file prefix
    std::unique_ptr<CSendInfoBase> (*make)(int seed);  // seed < 0: a default record
};

template <class T>
std::unique_ptr<CSendInfoBase> MakeRecord(int seed)
{
    auto record = std::make_unique<T>();
    if constexpr (requires(T& r) { T::FuzzSeed(r, 0); })
        if (seed >= 0) T::FuzzSeed(*record, seed);
    return record;
}

#define KV_FUZZ_RECORD(T) SRecordKind{#T, &MakeRecord<T>}

inline const SRecordKind kRecordKinds[] = {
    KV_FUZZ_RECORD(CFixedWideTextRecord),
    KV_FUZZ_RECORD(CVarWideTextRecord),
    KV_FUZZ_RECORD(CDword128Record),
    KV_FUZZ_RECORD(COfflineMessageRecord),
    // Record classes of other branches go here, one line each.
};

inline constexpr size_t kRecordKindCount = sizeof(kRecordKinds) / sizeof(kRecordKinds[0]);
}  // namespace kvfuzz
