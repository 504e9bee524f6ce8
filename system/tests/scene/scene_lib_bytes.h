#pragma once
// Bytes of the scene library and of map-link parts for the scene tests: scene records with
// their links, the scene index file, link records and link parts.

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "testing/bytes.h"

namespace maptest
{
// A version-2 link record.
inline kvtest::Bytes LinkRecord(uint32_t pin, int32_t x, int32_t z,
                                std::vector<std::pair<int32_t, int32_t>> positions = {})
{
    kvtest::Bytes b;
    b.u32(2).u32(pin).i32(x).i32(z).i32(1).i32(0).i32(1).i32(1).u32(static_cast<uint32_t>(positions.size()));
    for (auto [px, py] : positions) b.i32(px).i32(py);
    return b;
}

inline kvtest::Bytes LinkPart(const std::vector<kvtest::Bytes>& records)
{
    kvtest::Bytes b;
    b.u32(0).u32(static_cast<uint32_t>(records.size()));
    for (const auto& r : records) b.raw(r.data(), r.size());
    return b;
}

// Scene library records: map name, links {remote scene, remote pin, local pin, type, flag} and
// the name text ID.
inline std::string SceneRecord(const std::string& map,
                               const std::vector<std::tuple<uint32_t, uint32_t, uint32_t, int32_t, int32_t>>& links,
                               uint32_t nameText = 0)
{
    kvtest::Bytes b;
    b.u32(5).i32(static_cast<int32_t>(map.size())).str(map).u32(0).i32(0).u32(nameText).i32(-1);
    b.i32(static_cast<int32_t>(links.size()));
    for (auto [remote, rpin, lpin, type, flag] : links) b.u32(4).u32(remote).u32(rpin).u32(lpin).i32(type).i32(flag);
    b.u32(0xFFFFFFFF);
    return std::string(b.vec().begin(), b.vec().end());
}

inline std::string SceneIndex(const std::vector<std::tuple<uint32_t, std::string, std::string>>& items)
{
    kvtest::Bytes b;
    b.str("BXIL").u32(1).u32(1).u32(20000).u32(5).str("Scene").u32(static_cast<uint32_t>(items.size()));
    for (const auto& [id, name, data] : items)
        b.u32(id).u32(static_cast<uint32_t>(name.size())).str(name).u32(static_cast<uint32_t>(data.size())).str(data);
    return std::string(b.vec().begin(), b.vec().end());
}

}  // namespace maptest
