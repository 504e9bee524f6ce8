// The pools of duplicate scenes: adding created scenes, taking from the front and giving back.
#include "rules/services/DuplicateSceneMng.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "testing/base/error_log_capture.h"

namespace
{
// {scene, in use} of every entry, front first.
std::vector<std::pair<DWORD, DWORD>> Entries(const CDuplicateSceneMng& pool)
{
    std::vector<std::pair<DWORD, DWORD>> out;
    for (const SDuplicateScene& s : pool.GetScenes()) out.emplace_back(s.dwSceneID, s.dwInUse);
    return out;
}
using SceneEntries = std::vector<std::pair<DWORD, DWORD>>;

constexpr DWORD kSceneA = 10001;
constexpr DWORD kSceneB = 10002;

TEST(DuplicateSceneMng, TakeMovesTheFrontEntryAndPutRestoresIt)
{
    CDuplicateSceneMng pool;
    EXPECT_EQ(pool.GetFreeSceneId(), 0xFFFFFFFFu);
    EXPECT_EQ(pool.TakeFreeScene(kSceneA), 0);
    // [A free, B in use]
    EXPECT_EQ(pool.PutFreeScene(kSceneB), 1);
    EXPECT_EQ(pool.TakeFreeScene(kSceneB), 1);
    EXPECT_EQ(pool.PutFreeScene(kSceneA), 1);
    EXPECT_EQ(Entries(pool), (SceneEntries{{kSceneA, 0}, {kSceneB, 1}}));
    EXPECT_EQ(pool.GetFreeSceneId(), kSceneA);
    EXPECT_EQ(pool.TakeFreeScene(kSceneB), 0);  // in use already

    EXPECT_EQ(pool.TakeFreeScene(kSceneA), 1);
    EXPECT_EQ(Entries(pool), (SceneEntries{{kSceneB, 1}, {kSceneA, 1}}));
    EXPECT_EQ(pool.GetFreeSceneId(), 0xFFFFFFFFu);
    EXPECT_EQ(pool.PutFreeScene(kSceneA), 1);
    EXPECT_EQ(Entries(pool), (SceneEntries{{kSceneA, 0}, {kSceneB, 1}}));
    // Putting back a free scene keeps one entry of it.
    EXPECT_EQ(pool.PutFreeScene(kSceneA), 1);
    EXPECT_EQ(pool.GetScenes().size(), 2u);
}

TEST(DuplicateSceneMng, OnlyTheFrontEntryIsOffered)
{
    CDuplicateSceneMng pool;
    pool.PutFreeScene(kSceneA);
    pool.PutFreeScene(kSceneB);  // [B free, A free]
    // Taking a scene behind the front moves the front one to the back all the same.
    EXPECT_EQ(pool.TakeFreeScene(kSceneA), 1);
    EXPECT_EQ(Entries(pool), (SceneEntries{{kSceneA, 1}, {kSceneB, 0}}));
    EXPECT_EQ(pool.GetFreeSceneId(), 0xFFFFFFFFu);
    EXPECT_EQ(pool.TakeFreeScene(kSceneB), 1);
    EXPECT_EQ(Entries(pool), (SceneEntries{{kSceneB, 1}, {kSceneA, 1}}));
}

TEST(DuplicateSceneMng, AllPoolsMadeOnDemandAndRepeatsReported)
{
    kvtest::ErrorLogCapture log;
    CKVAllDuplicateSceneMng& all = CKVAllDuplicateSceneMng::GetKVAllDuplicateSceneMng();
    all.Clear();
    EXPECT_EQ(all.GetDuplicateSceneMng(3), nullptr);
    EXPECT_EQ(all.AddDuplicateScene(3, kSceneA), 1);
    EXPECT_EQ(all.AddDuplicateScene(3, kSceneB), 1);
    EXPECT_EQ(all.AddDuplicateScene(7, kSceneA), 1);
    CDuplicateSceneMng* pool = all.GetDuplicateSceneMng(3);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetFreeSceneId(), kSceneB);
    EXPECT_EQ(pool->TakeFreeScene(kSceneB), 1);
    // Added twice: reported, the taken entry stays taken.
    EXPECT_EQ(all.AddDuplicateScene(3, kSceneB), 1);
    EXPECT_EQ(Entries(*pool), (SceneEntries{{kSceneA, 0}, {kSceneB, 1}}));
    EXPECT_THAT(log.Texts(), testing::ElementsAre(testing::HasSubstr(
                                 "CKVAllDuplicateSceneMng::AddDuplicateScene()：添加的副本场景时，场景(sceneID = "
                                 "10002)已经存在")));
    EXPECT_EQ(Entries(*all.GetDuplicateSceneMng(7)), (SceneEntries{{kSceneA, 0}}));
    EXPECT_EQ(all.GetDuplicateSceneMng(4), nullptr);
    all.Clear();
    EXPECT_EQ(all.GetDuplicateSceneMng(3), nullptr);
}
}  // namespace
