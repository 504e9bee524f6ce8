#include "system/scene/ClientSceneMng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "../sceneobj/test_scene_obj.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/AttackPlayer.h"
#include "system/command/ClientActorLoadMng.h"

namespace
{
class DressedObj : public systest::TestSceneObj
{
public:
    // The player stays the test's.
    ~DressedObj() override { m_pAttackPlayer = nullptr; }
    void Own(CAttackPlayer* player) { m_pAttackPlayer = player; }
};

// A kind-6 answer of the worker for the player: the id at the position, with its record.
std::unique_ptr<SLoadSkinSetTask> SkinSetAnswer(CClientSceneMng&, CAttackPlayer* player, DWORD crid, DWORD pos,
                                                DWORD id)
{
    auto task = std::make_unique<SLoadSkinSetTask>();
    task->m_Key = reinterpret_cast<uintptr_t>(player);
    task->m_pSkinSetInfo = new SSkinSetInfo{nullptr, id, 1};
    task->m_dwRequesterID = crid;
    task->m_dwValue = pos;
    task->m_dwSkinSetID = id;
    return task;
}

// The record handed back for unloading, freed here; null when none was.
bool TakeUnloadTask(CClientSceneMng& mng, DWORD id)
{
    CSceneLoadingWorker::TaskPtr task = mng.GetLoadingWorker()->PopTask();
    if (!task || task->GetTaskType() != SCENE_WORKER_TASK_UNLOAD_SKIN_SET) return false;
    SSkinSetInfo* info = static_cast<SUnloadSkinSetTask*>(task.get())->m_pSkinSetInfo;
    const bool ok = info && info->m_dwSkinSetID == id;
    delete info;
    return ok;
}
}  // namespace

TEST(ClientSceneMng, SkinSetAnswersDressOnlyThePlayerThatStillWantsThem)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CClientSceneMng mng;
    CAttackPlayer player, other;
    DressedObj owner;
    owner.Own(&player);
    const DWORD crid = CRTable_RegisterClientType(&owner);
    ASSERT_NE(crid, 0xFFFFFFFFu);
    CSkinSetLoadMng& loads = GetClientSkinSetLoadMng();
    const auto key = reinterpret_cast<uintptr_t>(&player);
    CSkinSetLoadInfo* record = loads.AddLoadInfo(key, CSkinSetLoadInfo());
    ASSERT_NE(record, nullptr);
    record->SetSkinSet(7, 71);
    record->m_dwWord1 = 1;  // two requests out

    // Superseded (the record asks for 71): counted down, handed back, not dressed.
    mng.DealWithLoadResult(SkinSetAnswer(mng, &player, crid, 7, 70).get());
    EXPECT_EQ(player.GetSkinSetID(7), 0xFFFFFFFFu);
    EXPECT_TRUE(TakeUnloadTask(mng, 70));
    ASSERT_EQ(loads.FindLoadInfo(key), record);
    EXPECT_EQ(record->m_dwWord1, 0u);

    // The wanted answer: dressed (without a skeleton only the id is kept), the record goes.
    mng.DealWithLoadResult(SkinSetAnswer(mng, &player, crid, 7, 71).get());
    EXPECT_EQ(player.GetSkinSetID(7), 71u);
    EXPECT_EQ(loads.FindLoadInfo(key), nullptr);
    EXPECT_TRUE(TakeUnloadTask(mng, 71));

    // A player the object no longer owns gets nothing.
    mng.DealWithLoadResult(SkinSetAnswer(mng, &other, crid, 3, 30).get());
    EXPECT_EQ(other.GetSkinSetID(3), 0xFFFFFFFFu);
    EXPECT_TRUE(TakeUnloadTask(mng, 30));
    EXPECT_FALSE(TakeUnloadTask(mng, 0));
    CRTable_Unregister(&owner);
}
