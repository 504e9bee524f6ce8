#pragma once
// Small map files for the map tests: a header followed by the given parts, the part index
// filled in.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "system/scene/map/MapFile.h"
#include "testing/base/record_bytes.h"

namespace maptest
{
// The file's bytes: `header` (its part index replaced) and the parts in index order.
inline std::string MapFileBytes(SDynamicMapInit header, const std::map<int, std::vector<uint8_t>>& parts)
{
    const std::vector<uint8_t> probe = kvtest::Store(
        [&](CBXArchive& ar)
        {
            header.Serialize(ar);
            return 0;
        });
    uint32_t offset = static_cast<uint32_t>(probe.size());
    for (auto& part : header.m_aParts) part.Reset(0, 0);
    for (const auto& [index, bytes] : parts)
    {
        header.m_aParts[index].Reset(offset, static_cast<uint32_t>(bytes.size()));
        offset += static_cast<uint32_t>(bytes.size());
    }
    const std::vector<uint8_t> head = kvtest::Store(
        [&](CBXArchive& ar)
        {
            header.Serialize(ar);
            return 0;
        });
    std::string out(head.begin(), head.end());
    for (const auto& part : parts) out.append(part.second.begin(), part.second.end());
    return out;
}

inline SDynamicMapInit HeaderOfSide(uint32_t blocksPerSide)
{
    SDynamicMapInit header;
    header.m_TerrainInit.dwNumBlocksPerSide = blocksPerSide;
    return header;
}
}  // namespace maptest
