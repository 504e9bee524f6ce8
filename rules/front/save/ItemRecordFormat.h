#pragma once
// Constants of the item record that the character save stores, shared by its writer and
// its reader.

#include <cstdint>

// The layout every writer produces; readers take 1001 up to 10000 (above 1040 as 1040).
inline constexpr uint32_t kItemRecordVersion = 1040;
inline constexpr uint32_t kItemRecordOldestVersion = 1001;
inline constexpr uint32_t kItemRecordVersionLimit = 10000;
// Inlaid items of one record.
inline constexpr int kItemRecordMaxInlaid = 20;
// Records nested in a record: a normal item holds gems, which hold nothing.
inline constexpr int kItemRecordMaxDepth = 4;

// The result of a record whose inlaid record failed with `result`: its negation, so that a
// nested failure keeps its code, but never 1, which reads as success.
constexpr int NestedRecordFailure(int result)
{
    return result == -1 ? -1 : -result;
}
