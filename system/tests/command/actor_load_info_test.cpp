#include "system/command/ActorLoadInfo.h"

#include <gtest/gtest.h>

#include "kelmor/Kelmor.h"

#include <vector>

#include "system/actor/ActorSkeleton.h"
#include "system/command/ActorMessageBuffer.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/scene/SceneMng.h"
#include "testing/base/error_log_capture.h"

namespace
{
// Stand-ins for loaded resources: only their addresses travel.
template <class T>
T* FakeResource(char* storage)
{
    return reinterpret_cast<T*>(storage);
}

struct TaskSeen
{
    int kind;
    const void* data1;
    const void* data2;
    bool operator==(const TaskSeen&) const = default;
};

// Kind, then what the task carries: kind 7 the skin set of its info (the info freed here),
// kinds 5 and 9 the players.
std::vector<TaskSeen> DrainTasks(CSceneMng& mng)
{
    std::vector<TaskSeen> seen;
    while (CSceneLoadingWorker::TaskPtr task = mng.GetLoadingWorker()->PopTask())
    {
        switch (task->GetTaskType())
        {
            case SCENE_WORKER_TASK_UNLOAD_SKIN_SET:
            {
                auto* t = static_cast<SUnloadSkinSetTask*>(task.get());
                seen.push_back({7, t->m_pSkinSetInfo->m_pSkinSet, nullptr});
                delete t->m_pSkinSetInfo;
                break;
            }
            case SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER:
                seen.push_back({5, static_cast<SUnloadAttackPlayerDataTask*>(task.get())->m_pAttackPlayer, nullptr});
                break;
            case SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER:
            {
                auto* t = static_cast<SUnloadRideAttackPlayerTask*>(task.get());
                seen.push_back({9, t->m_pAttackPlayer, t->m_pRideAttackPlayer});
                break;
            }
            default:
                seen.push_back({task->GetTaskType(), nullptr, nullptr});
        }
    }
    return seen;
}

TEST(ClientActorLoadMng, RecordsAreAddedOnceAndFoundUnderTheirStamp)
{
    CClientActorLoadMng<CActorLoadInfo> mng;
    CActorLoadInfo info;
    info.m_dwLoadID0 = 7;
    CActorLoadInfo* added = mng.AddLoadInfo(0x55, info);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_dwLoadID0, 7u);
    info.m_dwLoadID0 = 8;
    EXPECT_EQ(mng.AddLoadInfo(0x55, info), nullptr);
    EXPECT_EQ(mng.FindLoadInfo(0x55)->m_dwLoadID0, 7u);
    EXPECT_EQ(mng.FindLoadInfo(0x56), nullptr);
    mng.m_dwStamp = 1;
    EXPECT_EQ(mng.FindLoadInfo(0x55), nullptr);
    EXPECT_EQ(mng.GetNumLoadInfos(), 1u);
    EXPECT_EQ(mng.AddLoadInfo(0x56, info)->m_dwStamp, 1u);
    EXPECT_NE(mng.FindLoadInfo(0x56), nullptr);
    EXPECT_EQ(mng.m_dwLastCRID, 0xFFFFFFFFu);
}

TEST(ClientActorLoadMng, MoreThanAThousandRecordsAreReported)
{
    kvtest::ErrorLogCapture capture;
    CClientActorLoadMng<CSkinSetLoadInfo, uintptr_t> mng;
    CSkinSetLoadInfo info;
    for (uintptr_t key = 0; key < 1001; ++key) ASSERT_NE(mng.AddLoadInfo(key, info), nullptr);
    EXPECT_EQ(mng.GetNumLoadInfos(), 1001u);
    EXPECT_EQ(
        capture.Texts(),
        (std::vector<std::string>{
            "BadlyError： 骨骼资源的加载超出了预计的大小，可能是什么地方有错误(m_mapCRID2LoadInfo.size()  = 1001)"}));
}

TEST(ActorLoadInfo, UnloadHandsTheResourcesToTheWorkerOnce)
{
    CSceneMng scenes;
    char player[1], skin2[1], skin5[1];
    CActorLoadInfo info;
    EXPECT_EQ(info.m_dwSkinSetID[16], 0xFFFFFFFFu);
    info.SetActorMsgBuffer(QueryActorMessageBuffer());
    info.m_pAttackPlayer = FakeResource<CAttackPlayer>(player);
    info.m_pSkinSet[2] = FakeResource<CSkinSet>(skin2);
    info.m_pSkinSet[5] = FakeResource<CSkinSet>(skin5);

    // A new record only frees its buffer.
    EXPECT_EQ(info.Unload(), 1);
    EXPECT_EQ(info.GetActorMsgBuffer(), nullptr);
    EXPECT_TRUE(DrainTasks(scenes).empty());
    EXPECT_EQ(info.m_nLoadState, 0);

    info.m_nLoadState = 1;
    EXPECT_EQ(info.Unload(), 1);
    EXPECT_EQ(DrainTasks(scenes),
              (std::vector<TaskSeen>{{7, skin2, nullptr}, {7, skin5, nullptr}, {5, player, nullptr}}));
    EXPECT_EQ(info.m_nLoadState, -1);
    EXPECT_EQ(info.m_pAttackPlayer, nullptr);
    EXPECT_EQ(info.m_pSkinSet[2], nullptr);
    EXPECT_EQ(info.Unload(), 1);
    EXPECT_TRUE(DrainTasks(scenes).empty());
}

TEST(ActorLoadInfo, ARideUnloadsRideSkinsFirstAndBothPlayersInOneTask)
{
    CSceneMng scenes;
    char player[1], ride[1], rideSkin[1], skin[1];
    CRideLoadInfo info;
    info.m_nLoadState = 1;
    info.m_pAttackPlayer = FakeResource<CAttackPlayer>(player);
    info.m_pRideAttackPlayer = FakeResource<CRideAttackPlayer>(ride);
    info.m_pRideSkinSet[8] = FakeResource<CSkinSet>(rideSkin);
    info.m_pSkinSet[0] = FakeResource<CSkinSet>(skin);
    CRideLoadInfo copy;
    copy = info;
    EXPECT_EQ(copy.m_pRideSkinSet[8], info.m_pRideSkinSet[8]);
    EXPECT_EQ(info.Unload(), 1);
    EXPECT_EQ(DrainTasks(scenes),
              (std::vector<TaskSeen>{{7, rideSkin, nullptr}, {7, skin, nullptr}, {9, player, ride}}));
    EXPECT_EQ(info.Unload(), 1);
    EXPECT_TRUE(DrainTasks(scenes).empty());
}

TEST(ActorLoadInfo, RecordsAndBuffersUseTheirAllocationTags)
{
    const auto blocks = [](const char* tag)
    {
        SKMTagUsage usage{};
        KM_GetTagUsage(tag, &usage);
        return usage.dwCurBlocks;
    };
    const char* const bufferTag = "__ALLOC__OBJ_BUILDER__CPP__ACTOR_MESSAGE_BUFFER__";
    const char* const nodeTag = "__ALLOC__OBJ_BUILDER__H__";
    const uint32_t buffersBefore = blocks(bufferTag);
    const uint32_t nodesBefore = blocks(nodeTag);
    CActorMessageBuffer* buffer = QueryActorMessageBuffer();
    buffer->AddMessage(12102, "x", 1);
    CClientActorLoadMng<CActorLoadInfo> mng;
    mng.AddLoadInfo(1, CActorLoadInfo());
    EXPECT_EQ(blocks(bufferTag), buffersBefore + 1);
    EXPECT_EQ(blocks(nodeTag), nodesBefore + 2);
    ReleaseActorMessageBuffer(buffer);
    EXPECT_EQ(blocks(bufferTag), buffersBefore);
}

TEST(SkinSetLoadInfo, SlotsStartUnset)
{
    CSkinSetLoadInfo info;
    EXPECT_EQ(info.GetSkinSet(0), 0xFFFFFFFEu);
    EXPECT_EQ(info.SetSkinSet(16, 42), 1);
    EXPECT_EQ(info.GetSkinSet(16), 42u);
    EXPECT_EQ(info.SetSkinSet(17, 42), 1);
    EXPECT_EQ(info.GetSkinSet(17), 0xFFFFFFFEu);
    EXPECT_EQ(info.Unload(), 1);
    // The three managers are the process's.
    EXPECT_EQ(&GetClientSkinSetLoadMng(), &m_skinSetLoadInfoInstance);
    EXPECT_EQ(&GetClientActorLoadMng(), &m_actorLoadInfoinstance);
    EXPECT_EQ(&GetClientRideLoadMng(), &m_rideLoadInfoinstance);
}
}  // namespace
