#include "system/command/ActorMessageBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../sceneobj/test_scene_obj.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "testing/bytes.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

std::vector<std::string> g_explained;

int ExplainRecorded(const void* msg, int size)
{
    g_explained.emplace_back(static_cast<const char*>(msg), static_cast<size_t>(size));
    return 1;
}

constexpr DWORD kActorCRID = 0x55;

// A game pack of an update command: the 10-byte header, then the CRID and data.
kvtest::Bytes UpdateCmdPack(DWORD crid)
{
    return kvtest::Bytes().u16(16).u16(12103).u16(1).u16(0xFFFF).u16(0xFFFF).u32(crid).u16(0xABCD);
}

class ActorMessageBufferTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_explained.clear();
        m_saved = CActorMessageBuffer::SetMapExplainCallBackFunction(ExplainRecorded);
        ASSERT_EQ(mapA.BuildBlank(1, nullptr), S_OK);
        ASSERT_EQ(mapB.BuildBlank(1, nullptr), S_OK);
        sceneA.SetIdentity(10, &mapA);
        sceneB.SetIdentity(11, &mapB);
        scenes.AddScene(10, &sceneA);
        scenes.AddScene(11, &sceneB);
        ASSERT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(&actor, kActorCRID), S_OK);
        actor.Build();
        ASSERT_EQ(sceneA.AttachObj(kActorCRID, static_cast<ECurrentState>(2)), S_OK);
    }
    void TearDown() override
    {
        if (CScene* scene = actor.GetScene()) scene->DetachObj(kActorCRID);
        CActorMessageBuffer::SetMapExplainCallBackFunction(m_saved);
    }
    void Add(int id, const kvtest::Bytes& bytes)
    {
        buffer.AddMessage(id, bytes.data(), static_cast<int>(bytes.size()));
    }

    SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    CSceneMng scenes;
    CGameMap mapA, mapB;
    CScene sceneA, sceneB;
    TestSceneObj actor{1100};
    CActorMessageBuffer buffer;
    CActorMessageBuffer::MapExplainCallBack m_saved = nullptr;
};

TEST_F(ActorMessageBufferTest, NothingRunsUnlessTheFirstMessageCreatesTheObject)
{
    EXPECT_EQ(buffer.ExecuteMessage(kActorCRID), 0);
    Add(12103, UpdateCmdPack(kActorCRID));
    Add(12102, kvtest::Bytes().u32(kActorCRID));
    EXPECT_EQ(buffer.ExecuteMessage(kActorCRID), 0);
    EXPECT_TRUE(g_explained.empty());
    buffer.Clear();
    Add(12107, kvtest::Bytes().u32(kActorCRID));
    CActorMessageBuffer::SetMapExplainCallBackFunction(nullptr);
    EXPECT_EQ(buffer.ExecuteMessage(kActorCRID), 0);
    EXPECT_EQ(CActorMessageBuffer::SetMapExplainCallBackFunction(ExplainRecorded), nullptr);
    EXPECT_EQ(buffer.ExecuteMessage(kActorCRID), 1);
    EXPECT_EQ(g_explained.size(), 1u);
    EXPECT_EQ(buffer.GetNumMessages(), 1u);  // kept for the caller
}

TEST_F(ActorMessageBufferTest, ReplaysInOrderAndAppliesPropertyRecords)
{
    actor.SetActived(0);
    const kvtest::Bytes create = kvtest::Bytes().u32(kActorCRID).u32(5);
    const kvtest::Bytes record =
        kvtest::Bytes().u16(16 + 6 + 6).u16(2).u32(0).u32(kActorCRID).u32(11).u16(3).u32(6).u16(13).f32(80.0f);
    Add(12102, create);
    Add(12103, UpdateCmdPack(kActorCRID));
    Add(12103, UpdateCmdPack(0x56));  // another object's pack
    Add(12109, record);
    Add(5000, kvtest::Bytes().u8(1));
    EXPECT_EQ(buffer.ExecuteMessage(kActorCRID), 1);
    ASSERT_EQ(g_explained.size(), 3u);
    EXPECT_EQ(g_explained[0], std::string(reinterpret_cast<const char*>(create.data()), create.size()));
    EXPECT_EQ(g_explained[1].size(), 16u);
    EXPECT_EQ(g_explained[2], "\x01");
    EXPECT_EQ(actor.GetScene(), &sceneB);
    EXPECT_EQ(actor.GetLevel(), 6u);
    EXPECT_EQ(actor.GetMaxHP(), 80.0f);
    EXPECT_TRUE(actor.IsActived());
}

TEST_F(ActorMessageBufferTest, ADeadActorDropsPacksAndIsRevivedByARecord)
{
    actor.SetLiving(0);
    Add(12107, kvtest::Bytes().u32(kActorCRID));
    Add(12103, UpdateCmdPack(kActorCRID));
    Add(12109, kvtest::Bytes().u16(22).u16(1).u32(0).u32(kActorCRID).u32(10).u16(3).u32(9));
    EXPECT_EQ(buffer.ExecuteMessage(kActorCRID), 1);
    EXPECT_EQ(g_explained.size(), 1u);
    EXPECT_TRUE(actor.IsLiving());
    EXPECT_EQ(actor.GetScene(), &sceneA);
    EXPECT_EQ(actor.GetLevel(), 9u);
}

TEST_F(ActorMessageBufferTest, TruncatedOrLyingRecordsAreReadOnlyWithinTheirBytes)
{
    Add(12102, kvtest::Bytes().u32(kActorCRID));
    Add(12103, kvtest::Bytes().u16(12).u16(12103).u32(0).u16(0));  // no CRID
    // The size says 100 but 22 bytes came.
    Add(12109, kvtest::Bytes().u16(100).u16(1).u32(0).u32(kActorCRID).u32(10).u16(3).u32(4));
    // Five properties announced, one and a half present.
    Add(12109, kvtest::Bytes().u16(24).u16(5).u32(0).u32(kActorCRID).u32(10).u16(3).u32(7).u16(13).u16(0));
    Add(12109, kvtest::Bytes().u16(3));
    EXPECT_EQ(buffer.ExecuteMessage(kActorCRID), 1);
    EXPECT_EQ(g_explained.size(), 1u);
    EXPECT_EQ(actor.GetLevel(), 7u);
    EXPECT_EQ(actor.GetMaxHP(), 0.0f);
}

TEST(ActorMessageBuffer, BuffersAreQueriedAndReleased)
{
    CActorMessageBuffer* buffer = QueryActorMessageBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->AddMessage(1, "abc", 3), 1);
    EXPECT_EQ(buffer->AddMessage(2, nullptr, 0), 1);
    EXPECT_EQ(buffer->GetNumMessages(), 2u);
    ReleaseActorMessageBuffer(buffer);
}
}  // namespace
