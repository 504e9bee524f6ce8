#include "system/scene/SceneRadarMng.h"

#include <gtest/gtest.h>

#include <vector>

#include "system/scene/OutlyingTerrain.h"
#include "system/scene/SystemRadar.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
TEST(SceneRadarMng, CellsAreAddressedByRowAndColumnWithinTheGrid)
{
    CSceneRadarMng radar;
    std::vector<uint32_t> ids(12);
    for (uint32_t i = 0; i < 12; ++i) ids[i] = 50 + i;
    ASSERT_EQ(radar.Build(ids.data(), 12, 4, 16.0f, 8.0f), 1);
    EXPECT_EQ(radar.GetRadarMapID(2, 3), 61u);
    EXPECT_EQ(radar.GetRadarMapID(3, 0), CSceneRadarMng::kNoPicture);
    EXPECT_EQ(radar.GetRadarMapID(0, 4), CSceneRadarMng::kNoPicture);
    EXPECT_EQ(radar.GetRadarMapID(0xFFFFFFFFu, 3), CSceneRadarMng::kNoPicture);
    EXPECT_EQ(radar.SetRadarMapID(7, 1, 1), 1);
    EXPECT_EQ(radar.GetRadarMapID(1, 1), 7u);
    EXPECT_EQ(radar.SetRadarMapID(7, 3, 0), 0);

    // A count that is not a multiple of the pitch leaves it empty, also after cells.
    EXPECT_EQ(radar.Build(ids.data(), 10, 4, 1.0f, 1.0f), 0);
    EXPECT_EQ(radar.IsBuild(), 0);
    EXPECT_EQ(radar.GetNum(), 0u);
    EXPECT_EQ(radar.GetRadarMapID(0, 0), CSceneRadarMng::kNoPicture);
    EXPECT_EQ(radar.SetRadarMapUnitLen(2.0f, 2.0f), 0);
    EXPECT_EQ(radar.Build(8, 0, 1.0f, 1.0f), 0);
    ASSERT_EQ(radar.Build(8, 2, 1.0f, 1.0f), 1);
    EXPECT_EQ(radar.GetRadarMapID(3, 1), CSceneRadarMng::kNoPicture);
    EXPECT_EQ(radar.GetPitchX(), 2u);
}

TEST(SceneRadarMng, TheRecordIsWrittenWithTheVersionReadLast)
{
    const std::vector<uint8_t> stored = kvtest::Bytes().u32(9).u32(2).u32(2).f32(4.0f).f32(5.0f).u32(11).u32(12).vec();
    CSceneRadarMng radar;
    ASSERT_EQ(kvtest::Load(stored,
                           [&](CBXArchive& ar)
                           {
                               radar.Serialize(ar);
                               return 0;
                           })
                  .result,
              0);
    EXPECT_EQ(radar.GetRadarMapID(0, 1), 12u);
    EXPECT_EQ(radar.GetUnitHeight(), 5.0f);
    EXPECT_EQ(kvtest::Store(
                  [&](CBXArchive& ar)
                  {
                      radar.Serialize(ar);
                      return 0;
                  }),
              stored);
    // A count the record cannot hold fails on its bytes and leaves the manager empty.
    EXPECT_EQ(kvtest::Load(kvtest::Bytes().u32(1).u32(0x40000000).u32(1).f32(0).f32(0).vec(),
                           [&](CBXArchive& ar)
                           {
                               radar.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(radar.IsBuild(), 0);
    kvtest::Load(kvtest::Bytes().u32(1).u32(0).u32(4).f32(0).f32(0).vec(),
                 [&](CBXArchive& ar)
                 {
                     radar.Serialize(ar);
                     return 0;
                 });
    EXPECT_EQ(radar.IsBuild(), 0);
}

class CountingRadar : public CSystemRadar
{
public:
    int OnCurrentSceneChanged(CScene*) override { return ++calls; }
    int calls = 0;
};

TEST(SystemRadar, TheRadarBuiltLastIsTheOneTold)
{
    {
        CountingRadar first;
        EXPECT_EQ(CSystemRadar::m_pSystemRadar, &first);
        CountingRadar second;
        EXPECT_EQ(CSystemRadar::m_pSystemRadar, &second);
    }
    EXPECT_EQ(CSystemRadar::m_pSystemRadar, nullptr);
}

TEST(OutlyingTerrain, TheShellSucceedsAndChangesNothing)
{
    COutlyingTerrain terrain;
    EXPECT_EQ(terrain.Init(1, 2, 3, 4, 5, 6), S_OK);
    EXPECT_EQ(terrain.Update(nullptr, 1, 2, 3), S_OK);
    EXPECT_EQ(terrain.InitBySystemCfg(), S_OK);
    EXPECT_EQ(terrain.Render(nullptr, 0), S_OK);
    EXPECT_EQ(terrain.IsReady(), 0);
    EXPECT_EQ(terrain.IsUpdated(), 0);
    EXPECT_EQ(terrain.GetFirstCount(), 4u);
    EXPECT_EQ(terrain.GetSecondCount(), 101u);
    // Wide rows cannot wrap into a short index.
    EXPECT_EQ(terrain.GetVecRaw(0xFFFF, 0xFFFF), nullptr);
    EXPECT_EQ(terrain.GetIndexByRowCluster(0xFFFF, 0xFFFF), 0xFFFFu);
}
}  // namespace
