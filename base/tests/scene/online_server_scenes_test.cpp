#include "base/scene/OnlineServerScenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/scene/RoomCountryRelation.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"

TEST(OnlineServerScenes, ScenesMoveBetweenServersAndCrashedServersYieldNull)
{
    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(GetLocalGameServerID(), 0xFFFFFFFFu);
    {
        COnlineServerScenes table;
        EXPECT_EQ(GetOnlineServerScenes(), &table);
        EXPECT_EQ(table.GetLocalGameServerID(), 0xFFFFFFFFu);
        SetLocalGameServerID(4);
        EXPECT_EQ(GetLocalGameServerID(), 4u);

        EXPECT_EQ(table.GetServerScenesBySceneID(100), nullptr);  // unknown: no server
        table.InserServerScenes(2, 100);
        table.InserServerScenes(2, 101);
        table.InserServerScenes(2, 100);  // same server: nothing new
        ASSERT_NE(table.GetServerScenesBySceneID(100), nullptr);
        EXPECT_EQ(table.GetServerScenesBySceneID(100)->m_dwServerID, 2u);
        EXPECT_EQ(table.GetServerScenesByServerID(2)->m_Scenes, (std::vector<DWORD>{100, 101}));
        EXPECT_EQ(table.GetServerNum(), 1u);

        table.InserServerScenes(5, 100);  // moved from server 2
        EXPECT_EQ(table.GetServerScenesBySceneID(100), table.GetServerScenesByServerID(5));
        EXPECT_EQ(table.GetServerScenesByServerID(2)->m_Scenes, (std::vector<DWORD>{101}));
        EXPECT_EQ(table.GetServerNum(), 2u);

        table.InserServerScenes(20, 102);  // no such slot
        EXPECT_EQ(table.GetServerScenesBySceneID(102), nullptr);
        EXPECT_EQ(table.GetServerScenesByServerID(20), nullptr);

        table.RemoveServerScenes(100);  // off the list, still named
        EXPECT_TRUE(table.GetServerScenesByServerID(5)->m_Scenes.empty());
        EXPECT_EQ(table.GetServerScenesBySceneID(100), table.GetServerScenesByServerID(5));
        table.RemoveServerScenes(555);  // no server: a warning

        table.RemoveCrashServer(5);
        table.RemoveCrashServer(25);  // out of range: an error
        EXPECT_EQ(table.GetServerScenesBySceneID(100), nullptr);
        EXPECT_EQ(table.GetServerScenesByServerID(5), nullptr);
        EXPECT_EQ(table.GetServerNum(), 1u);
        EXPECT_NE(table.GetServerScenesBySceneID(101), nullptr);
        table.RemoveServerScenes(100);  // its server crashed: a warning

        table.InserServerScenes(7, 100);  // a crashed server's scene finds a new one, quietly
        EXPECT_EQ(table.GetServerScenesBySceneID(100)->m_dwServerID, 7u);
    }
    EXPECT_THAT(
        kvtest::ReportEntries(capture),
        ::testing::ElementsAre("Warning： InserServerScenes,原记录场景与现在冲突|0x0|2|OnlineServerScene|146",
                               "Warning： InserServerScenes,dwServerID过大|0x0|2|OnlineServerScene|129",
                               "Warning： RemoveServerScenes,无含有该场景的SERVER|0x0|2|OnlineServerScene|185",
                               "Error： RemoveCrashServer,dwServerID过大|0x0|4|OnlineServerScene|195",
                               "Warning： RemoveServerScenes,无含有该场景的SERVER|0x0|2|OnlineServerScene|185"));
    EXPECT_EQ(GetOnlineServerScenes(), nullptr);
    SetLocalGameServerID(9);  // ignored without a table
    EXPECT_EQ(GetLocalGameServerID(), 0xFFFFFFFFu);
}

TEST(OnlineServerScenes, ServerSceneListKeepsOrderAndLow16Bits)
{
    SOnlineServerInfo info;
    for (DWORD id : {1u, 2u, 3u, 2u, 0x12345u}) info.InsertScene(id);
    EXPECT_EQ(info.m_Scenes, (std::vector<DWORD>{1, 2, 3, 0x2345}));
    info.InsertScene(0x12345u);
    EXPECT_EQ(info.m_dwSceneNum, 4u);
    info.RemoveScene(2);
    info.RemoveScene(9);
    info.RemoveScene(0x12345u);
    EXPECT_EQ(info.m_Scenes, (std::vector<DWORD>{1, 3}));
    EXPECT_EQ(info.m_dwSceneNum, 2u);
}

TEST(RoomCountryRelation, StartsFriendlyAndInactive)
{
    SRoomCountryRelation r;
    EXPECT_EQ(r.IsCountryRelationActive(), 0);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) EXPECT_EQ(r.GetCountryRelation(a, b), RELATION_FRIEND);
    EXPECT_EQ(r.SetCountryRelation(0, 2, RELATION_ENEMY), 1);
    EXPECT_EQ(r.SetCountryRelation(3, 0, RELATION_ENEMY), 0);
    EXPECT_EQ(r.SetCountryRelation(0, -1, RELATION_ENEMY), 0);
    EXPECT_EQ(r.GetCountryRelation(0, 2), RELATION_ENEMY);
    EXPECT_EQ(r.GetCountryRelation(2, 0), RELATION_FRIEND);
    EXPECT_EQ(r.GetCountryRelation(-1, 0), RELATION_NEUTRAL);
    r.SetCountryRelationActive(1);

    kvtest::Bytes expected;
    expected.i32(1).i32(1).i32(1).i32(2).i32(1).i32(1).i32(1).i32(1).i32(1).i32(1);
    ASSERT_EQ(sizeof(r), expected.size());
    EXPECT_EQ(std::memcmp(&r, expected.data(), sizeof(r)), 0);
}
