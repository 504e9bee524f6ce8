#include "objects/world/GroundSpot.h"

#include <gtest/gtest.h>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/world/Dust.h"
#include "objects/world/LoudSpeaker.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
// The surface object's part of a ground spot's record.
std::vector<uint8_t> SurfacePart(CGroundSpot& spot)
{
    return kvtest::Store(
        [&](CBXArchive& ar)
        {
            spot.CSurfaceObj::Serialize(ar);
            return 0;
        });
}

kvtest::SLoadResult LoadSpot(CGroundSpot& spot, const std::vector<uint8_t>& bytes)
{
    return kvtest::Load(bytes,
                        [&](CBXArchive& ar)
                        {
                            spot.Serialize(ar);
                            return 0;
                        });
}

TEST(GroundSpot, ARecordWithoutGeometryIsSixteenBytesAfterTheSurfaceRecord)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CGroundSpot spot;
    EXPECT_EQ(spot.GetObjType(), 2011);
    const auto surface = SurfacePart(spot);
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            spot.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(surface.data(), surface.size()).u32(0).u32(0).u32(0).u32(0xFFFFFFFFu);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));
}

TEST(GroundSpot, RelativeVerticesAreStoredInWorldPlaceAndBoundTheObject)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    const SGroundSpotVertex vertices[3] = {{1, 0, 1, 0, 1, 0, 0xFF102030u, 0, 0},
                                           {2, 0.5f, 3, 0, 1, 0, 0xFF405060u, 1, 0},
                                           {0, 0, 0, 0, 1, 0, 0xFF708090u, 0, 1}};
    const uint16_t indices[3] = {0, 1, 2};
    SGroundSpotInit init;
    init.m_vPos = D3DXVECTOR3(10.0f, 5.0f, 20.0f);
    init.m_dwNumVertices = 3;
    init.m_pVertices = vertices;
    init.m_bRelative = 1;
    init.m_dwNumTriangles = 1;
    init.m_pIndices = indices;
    init.m_dwTextureID = 77;
    CGroundSpot spot;
    ASSERT_EQ(spot.Init(&init), S_OK);
    ASSERT_EQ(spot.GetNumVertices(), 3u);
    EXPECT_EQ(spot.GetVertices()[0].x, 11.0f);
    EXPECT_EQ(spot.GetVertices()[0].z, 21.0f);
    EXPECT_EQ(spot.GetVertices()[0].y, 0.0f);
    EXPECT_EQ(spot.GetBoundBox()->vMin, D3DXVECTOR3(10.0f, 0.0f, 20.0f));
    EXPECT_EQ(spot.GetBoundBox()->vMax, D3DXVECTOR3(12.0f, 0.5f, 23.0f));
    EXPECT_EQ(spot.GetTextureID(), 77u);

    // The record: 36 bytes a vertex, 6 a triangle.
    const auto surface = SurfacePart(spot);
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            spot.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(surface.data(), surface.size()).u32(0).u32(3);
    const float world[3][3] = {{11, 0, 21}, {12, 0.5f, 23}, {10, 0, 20}};
    for (int i = 0; i < 3; ++i)
        want.f32(world[i][0])
            .f32(world[i][1])
            .f32(world[i][2])
            .f32(0)
            .f32(1)
            .f32(0)
            .u32(vertices[i].diffuse)
            .f32(vertices[i].u)
            .f32(vertices[i].v);
    want.u32(1).u16(0).u16(1).u16(2).u32(77);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    CGroundSpot read;
    const auto loaded = LoadSpot(read, bytes);
    EXPECT_EQ(loaded.consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(read.GetNumTriangles(), 1u);
    EXPECT_EQ(read.GetVertices()[1].diffuse, 0xFF405060u);
    EXPECT_EQ(read.GetBoundBox()->vMax, D3DXVECTOR3(12.0f, 0.5f, 23.0f));

    // An index past the vertices is refused.
    const uint16_t bad[3] = {0, 1, 3};
    init.m_pIndices = bad;
    CGroundSpot refused;
    EXPECT_EQ(refused.Init(&init), E_FAIL);
    EXPECT_EQ(refused.GetNumVertices(), 0u);
}

TEST(GroundSpot, HostileRecordsAllocateNothingAndKeepNoGeometry)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CGroundSpot blank;
    const auto surface = SurfacePart(blank);
    const auto vertex = [](kvtest::Bytes& b)
    {
        for (int i = 0; i < 6; ++i) b.f32(0.0f);
        b.u32(0).f32(0).f32(0);
    };
    struct Case
    {
        const char* what;
        uint32_t vertices, vertexBytes, triangles;
        uint16_t index;
        bool cut;  // the archive ends early
    };
    const Case cases[] = {
        {"huge vertex count", 0x0FFFFFFFu, 1, 0, 0, true},   {"vertex count one past", 3, 2, 0, 0, true},
        {"huge triangle count", 3, 3, 0xFFFFFFFFu, 0, true}, {"index past the vertices", 3, 3, 1, 3, false},
        {"triangles without vertices", 0, 0, 1, 0, false},
    };
    for (const Case& c : cases)
    {
        kvtest::Bytes b;
        b.raw(surface.data(), surface.size()).u32(0).u32(c.vertices);
        for (uint32_t i = 0; i < c.vertexBytes; ++i) vertex(b);
        b.u32(c.triangles);
        if (!c.cut) b.u16(0).u16(1).u16(c.index).u32(9);
        CGroundSpot spot;
        const auto loaded = LoadSpot(spot, b.vec());
        EXPECT_EQ(loaded.result, c.cut ? -2 : 0) << c.what;
        EXPECT_EQ(spot.GetNumVertices(), 0u) << c.what;
        EXPECT_EQ(spot.GetNumTriangles(), 0u) << c.what;
        EXPECT_EQ(spot.GetIndices(), nullptr) << c.what;
    }
}

TEST(GameObjBuilder, SpotDustAndSpeakerRowsCreateTheirClasses)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CGameObjBuilder builder;
    struct Case
    {
        int type;
        bool (*is)(CSceneObj*);
    };
    const Case cases[] = {
        {2001, [](CSceneObj* o) { return dynamic_cast<CDust*>(o) != nullptr; }},
        {2011, [](CSceneObj* o) { return dynamic_cast<CGroundSpot*>(o) != nullptr; }},
        {2015, [](CSceneObj* o) { return dynamic_cast<CLoudSpeaker*>(o) != nullptr; }},
    };
    for (const Case& c : cases)
    {
        CSceneObj* obj = nullptr;
        ASSERT_EQ(builder.NewObj(obj, c.type), S_OK) << c.type;
        EXPECT_TRUE(c.is(obj)) << c.type;
        EXPECT_EQ(obj->GetObjType(), c.type);
        builder.DeleteObj(obj);
    }
}
}  // namespace
