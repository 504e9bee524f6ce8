#pragma once
// A blank map file of square blocks with varied heights, and the scene index that names it as
// scene 1, written for the benchmarks that stream or draw a scene.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/scene/map/MapFile.h"
#include "testing/bytes.h"

namespace benchscene
{
// The map file's bytes: blocksPerSide x blocksPerSide blocks, and the further parts given by
// their index.
inline std::string BenchMapBytes(uint32_t blocksPerSide, const std::map<int, std::vector<uint8_t>>& extra = {})
{
    SDynamicMapInit header;
    header.m_TerrainInit.dwNumBlocksPerSide = blocksPerSide;
    kvtest::Bytes blocks;
    blocks.u32(7);
    for (uint32_t i = 0; i < blocksPerSide * blocksPerSide; ++i)
        blocks.u8(0xFF).u8(0).u16(static_cast<uint16_t>(i & 0x7FFF)).fill(0, 42);
    kvtest::Bytes heights;
    for (uint32_t i = 0; i < (4 * blocksPerSide + 1) * (4 * blocksPerSide + 1); ++i)
        heights.u16(static_cast<uint16_t>(i % 977));
    const std::vector<uint8_t>* parts[MAP_FILE_NUM_PARTS] = {};
    parts[MAP_FILE_PART_MB] = &blocks.vec();
    parts[MAP_FILE_PART_ALTITUDE] = &heights.vec();
    for (const auto& [index, bytes] : extra)
        if (index >= 0 && index < MAP_FILE_NUM_PARTS) parts[index] = &bytes;
    auto store = [&header]
    {
        CBXMemoryFile file;
        file.Create(4096, 4096);
        {
            CBXArchive ar(&file, CBXArchive::store);
            header.Serialize(ar);
        }
        return std::string(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength()));
    };
    uint32_t offset = static_cast<uint32_t>(store().size());
    for (int i = 0; i < MAP_FILE_NUM_PARTS; ++i)
    {
        header.m_aParts[i].Reset(parts[i] ? offset : 0, parts[i] ? static_cast<uint32_t>(parts[i]->size()) : 0);
        if (parts[i]) offset += static_cast<uint32_t>(parts[i]->size());
    }
    std::string out = store();
    for (const auto* part : parts)
        if (part) out.append(part->begin(), part->end());
    return out;
}

// The scene index of scene 1, whose map file is "<name>.map".
inline std::string BenchSceneIndex(const std::string& name)
{
    const std::string map = name + ".map";
    kvtest::Bytes record;
    record.u32(5).i32(static_cast<int32_t>(map.size())).str(map).u32(0).i32(0).u32(0).i32(-1).i32(0).u32(0xFFFFFFFF);
    const std::string data(record.vec().begin(), record.vec().end());
    kvtest::Bytes b;
    b.str("BXIL").u32(1).u32(1).u32(20000).u32(5).str("Scene").u32(1);
    b.u32(1).u32(static_cast<uint32_t>(name.size())).str(name).u32(static_cast<uint32_t>(data.size())).str(data);
    return std::string(b.vec().begin(), b.vec().end());
}
}  // namespace benchscene
