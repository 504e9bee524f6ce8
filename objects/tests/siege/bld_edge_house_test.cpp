#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/siege/BldEdgeHouse.h"
#include "testing/base/record_bytes.h"
#include "vantor/MeshFrame.h"

namespace
{
struct EdgeVertex
{
    float x, y, z;
    D3DCOLOR colour;
};
static_assert(sizeof(EdgeVertex) == 16);

TEST(BldEdgeHouse, VerticesNearOrOutsideTheMapEdgeTakeTheFogColour)
{
    // The root moves the house 2 units along x on a 16 x 16 map.
    struct Row
    {
        D3DXVECTOR3 local;
        bool tinted;
    };
    const Row rows[] = {
        {{-1.5f, 0.0f, 5.0f}, true},   // world x 0.5: within a unit of the left edge
        {{-1.0f, 0.0f, 5.0f}, false},  // world x 1.0: on the limit, inside
        {{3.0f, 9.0f, 5.0f}, false},   // inside; the height does not count
        {{13.5f, 0.0f, 5.0f}, true},   // world x 15.5
        {{3.0f, 0.0f, 15.5f}, true},   // near the top
        {{3.0f, 0.0f, -4.0f}, true},   // outside the map
    };
    std::vector<EdgeVertex> vertices;
    for (const Row& row : rows) vertices.push_back({row.local.x, row.local.y, row.local.z, 0xFF112233u});
    CMeshContainer container;
    for (int frame = 0; frame < 2; ++frame)
        container.m_Frames.emplace_back(reinterpret_cast<const uint8_t*>(vertices.data()),
                                        static_cast<DWORD>(vertices.size()), 16, 12);
    D3DXMATRIX root;
    D3DXMatrixTranslation(&root, 2.0f, 0.0f, 0.0f);

    const DWORD changed = CBldEdgeHouse::TintEdgeVertices(container, root, 0.0f, 0.0f, 16.0f, 16.0f, 0xFF808080u);
    EXPECT_EQ(changed, 8u);  // four a frame, both frames
    for (DWORD f = 0; f < 2; ++f)
    {
        const CMeshFrame& frame = container.m_Frames[f];
        for (size_t i = 0; i < std::size(rows); ++i)
        {
            D3DCOLOR colour = 0;
            std::memcpy(&colour, frame.GetVertices() + i * 16 + 12, sizeof(colour));
            EXPECT_EQ(colour, rows[i].tinted ? 0xFF808080u : 0xFF112233u) << "frame " << f << " vertex " << i;
        }
    }
}

TEST(BldEdgeHouse, BuildsAsRowTwoAndWritesItsVersion)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 2), S_OK);
    auto* house = dynamic_cast<CBldEdgeHouse*>(obj);
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->Build(), S_OK);
    const std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            house->Serialize(ar);
            return 0;
        });
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{1, 0, 0, 0}));
    CBldEdgeHouse read;
    ASSERT_EQ(read.Build(), S_OK);
    const kvtest::SLoadResult r = kvtest::Load(bytes,
                                               [&](CBXArchive& ar)
                                               {
                                                   read.Serialize(ar);
                                                   return 0;
                                               });
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.consumed, static_cast<int64_t>(bytes.size()));
    house->Release();
    read.Release();
    builder.DeleteObj(house);
}
}  // namespace
