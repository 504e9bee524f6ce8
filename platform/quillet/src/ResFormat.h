#pragma once
// Constants of the text-resource file layout (described in quillet/TextRes.h).

#include <cstddef>
#include <cstdint>

namespace quillet
{
inline constexpr char kResMagic[4] = {'Q', 'T', 'X', 'R'};
inline constexpr uint32_t kResVersion = 1;
inline constexpr size_t kResHeaderSize = 12;
inline constexpr size_t kResEntryHeaderSize = 8;
inline constexpr uint32_t kResMaxId = 0x7FFFFFFF;
// Larger files are refused, which keeps every offset within 32 bits.
inline constexpr size_t kResMaxFileSize = 0x7FFFFFFF;
}  // namespace quillet
