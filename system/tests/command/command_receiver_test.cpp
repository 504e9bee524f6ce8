#include "system/command/CommandReceiver.h"

#include <gtest/gtest.h>

#include "system/command/CRIDTable.h"
#include "system/command/CommandCache.h"
#include "system/scene/SceneMng.h"
#include "testing/base/record_bytes.h"

namespace
{
class StackReceiver : public CCommandReceiver
{
public:
    StackReceiver() { m_nObjType = 0; }
    SCommandCache* CreateCmdCache() override { return new SCmdStack(32); }
    void TerminateCurrentCachedCmd() override { ++terminated; }
    int terminated = 0;
};

class CommandReceiverTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(g_CRTable.BuildInServer(), S_OK); }
    void TearDown() override
    {
        g_CRTable.Release();
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    }
};

TEST_F(CommandReceiverTest, CacheLifeAndTermination)
{
    StackReceiver r;
    r.FinishedCurrentCachedCmd();  // no cache yet: still terminates
    EXPECT_EQ(r.terminated, 1);
    ASSERT_EQ(r.Build(), S_OK);
    ASSERT_NE(r.GetCmdCache(), nullptr);
    SGameCommand a;
    a.m_dwCmdID = 8;
    r.CmdCache().SetCommand(&a);
    r.FailedCurrentCachedCmd(0);
    EXPECT_EQ(r.terminated, 2);
    EXPECT_EQ(r.GetCmdCache()->GetFailedCounter(), 1u);
    r.Release();
    EXPECT_EQ(r.GetCmdCache(), nullptr);
    EXPECT_EQ(r.GetType(), 0);
}

TEST_F(CommandReceiverTest, WritesVersionFourAndReadsOlderVersionsByRunMode)
{
    StackReceiver stored;
    stored.SetCRID(0x2000003u);
    EXPECT_EQ(kvtest::Hex(kvtest::Store(
                  [&](CBXArchive& ar)
                  {
                      stored.Serialize(ar);
                      return 0;
                  })),
              kvtest::Hex(kvtest::Bytes().u8(4).u32(0x2000003u)));
    stored.SetCRID(0xFFFFFFFFu);

    CSceneMng sceneMng;
    struct Case
    {
        int32_t runMode;
        kvtest::Bytes bytes;
        DWORD loadingScene;
        DWORD expectCRID;
        DWORD expectTotal;
    };
    const Case cases[] = {
        {CODE_WORKMODE_SERVER, kvtest::Bytes().u8(4).u32(0x2000003u), 2, 0x2008003u, 1},
        {CODE_WORKMODE_SERVER, kvtest::Bytes().u8(3).u8(1).u8(2).u8(3).i32(9).u32(0x2000003u), 10001,
         0x2000003u + 7 * 16384, 1},
        {CODE_WORKMODE_SERVER, kvtest::Bytes().u8(2).u8(1).u8(2).u8(3).u32(0x2000004u), 0, 0x2000004u, 1},
        {CODE_WORKMODE_CLIENT, kvtest::Bytes().u8(2).u8(1).u8(2).u8(3).u32(0x2000004u), 0, 0x2000004u, 0},
        {CODE_WORKMODE_CLIENT, kvtest::Bytes().u8(1).u8(1).u8(2).u8(3).u16(5), 0, 0x55u, 0},
        {CODE_WORKMODE_SERVER, kvtest::Bytes().u8(0).u8(1).u8(2).u8(3).u16(5), 0, 0x55u, 0},
    };
    for (const Case& c : cases)
    {
        g_SysGobals.nRunMode = c.runMode;
        sceneMng.SetLoadingSceneID(c.loadingScene, 7);
        StackReceiver r;
        r.SetCRID(0x55u);
        const auto result = kvtest::Load(c.bytes.vec(),
                                         [&](CBXArchive& ar)
                                         {
                                             r.Serialize(ar);
                                             return 0;
                                         });
        EXPECT_EQ(result.consumed, static_cast<int64_t>(c.bytes.size()));
        EXPECT_EQ(r.GetCRID(), c.expectCRID) << kvtest::Hex(c.bytes);
        EXPECT_EQ(g_CRTable.GetNumTotalCRs(), c.expectTotal) << kvtest::Hex(c.bytes);
        if (c.expectTotal)
        {
            EXPECT_EQ(g_CRTable.GetCmdReceiver(c.expectCRID), &r);
        }
        if (r.GetCRID() == 0x55u) r.SetCRID(0xFFFFFFFFu);  // never registered
    }
    EXPECT_EQ(g_CRTable.GetNumTotalCRs(), 0u);  // destroyed receivers left the table
}

TEST_F(CommandReceiverTest, EditorRegistersEvenOldRecordsAndTruncatedOnesThrowSafely)
{
    g_SysGobals.nRunMode = CODE_WORKMODE_EDITOR;
    ASSERT_EQ(g_CRTable.BuildInEditor(), S_OK);
    StackReceiver r;
    kvtest::Load(kvtest::Bytes().u8(1).u8(0).u8(0).u8(0).u16(9).vec(),
                 [&](CBXArchive& ar)
                 {
                     r.Serialize(ar);
                     return 0;
                 });
    EXPECT_EQ(r.GetCRID(), 0x2000000u);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(0x2000000u), &r);

    StackReceiver t;
    EXPECT_EQ(kvtest::Load(kvtest::Bytes().u8(4).u16(1).vec(),
                           [&](CBXArchive& ar)
                           {
                               t.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(t.GetCRID(), 0xFFFFFFFFu);
}

TEST_F(CommandReceiverTest, DestroyingAnUnregisteredReceiverLeavesTheTable)
{
    StackReceiver a;
    ASSERT_NE(g_CRTable.AddCmdReceiverWithSpecifiedID(&a, 0x2000001u), E_FAIL);
    {
        StackReceiver loose;
    }
    {
        StackReceiver impostor;
        impostor.SetCRID(0x2000001u);  // claims a's id without being in the table
        impostor.SetCRID(0xFFFFFFFFu);
    }
    EXPECT_EQ(g_CRTable.GetCmdReceiver(0x2000001u), &a);
    EXPECT_EQ(g_CRTable.GetNumTotalCRs(), 1u);
}
}  // namespace
