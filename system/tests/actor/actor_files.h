#pragma once
// Actor description files and an actor library of them, written into a test's folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "system/actor/ActorLib.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace systest
{
// A description file of version 1, which stores its object type as a number.
inline kvtest::Bytes ActorFileV1(int32_t objType, uint32_t figureID = 0xFFFFFFFFu)
{
    kvtest::Bytes b;
    b.u32(1).i32(objType).i32(0).i32(0).u32(0).i32(0).i32(0).u8(0);
    b.i32(1).u32(figureID).u8(0).f32(0.1f).f32(0.2f).i32(-1);
    return b;
}

// An index library "Actor.idx" of the actors (file name, object type), ids 1 on in order;
// a stream library, or one whose items are files of the folder "Actor".
inline std::string WriteActorLib(const kvtest::TempDir& dir, const std::vector<std::pair<std::string, int>>& actors,
                                 int bStream = 1, uint32_t figureID = 0xFFFFFFFFu)
{
    const std::string idx = dir.File("Data/Actor.idx");
    std::filesystem::create_directories(dir.File("Data"));
    CActorLib writer;
    writer.Create(idx.c_str(), "Actor", bStream);
    for (const auto& actor : actors)
    {
        const kvtest::Bytes file = ActorFileV1(actor.second, figureID);
        const std::string path = dir.WriteFile("in/" + actor.first, std::string(file.vec().begin(), file.vec().end()));
        DWORD id = 0;
        EXPECT_EQ(writer.Import(path.c_str(), &id), S_OK) << actor.first;
    }
    return idx;
}
}  // namespace systest
