#include "system/actor/libs/ActionDataLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "system/core/RunLog.h"
#include "system/scene/SceneMng.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "vantor_fixtures/ActionFixture.h"
#include "win32/clock.h"
#include "win32/system.h"

namespace
{
// A game clock that the test moves.
// The application clock counts from the process's first reading, so the tests' times are
// taken from a whole second at or after the time the clock starts at.
struct ActionTestClock
{
    ActionTestClock()
    {
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.Run();
        base = std::ceil(clock.GetAppTime());
    }
    ~ActionTestClock() { plat::ResetClock(); }
    // The application time `seconds` after the base.
    float At(float seconds) const { return base + seconds; }
    void AdvanceTo(float seconds)
    {
        const double step = (static_cast<double>(At(seconds)) - clock.GetAppTime()) * 1000.0 + 0.5;
        plat::AdvanceClock(step > 0.0 ? static_cast<uint64_t>(step) : 0);
        clock.Run();
    }
    CGameClock clock;
    float base = 0.0f;
};

D3DXMATRIX Translation(float x, float y, float z)
{
    return D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
}

TEST(ActionDataLib, TrackFromTheRootBoneInMetresWithYAndZExchanged)
{
    CActionDataItem item;
    // Two bones per frame; only the first (the root) counts.
    const D3DXMATRIX matrices[4] = {Translation(100, 300, 700), Translation(9, 9, 9), Translation(300, 500, -100),
                                    Translation(9, 9, 9)};
    const float times[2] = {0.5f, 2.0f};
    EXPECT_EQ(item.UpdateFrameDisplacementList(), E_FAIL);  // no matrices yet
    ASSERT_EQ(item.Create(2, 2, matrices, times), S_OK);
    ASSERT_EQ(item.UpdateFrameDisplacementList(), S_OK);
    ASSERT_EQ(item.GetFrameNum(), 2u);
    EXPECT_EQ(*item.GetFrameDisplacement(0), D3DXVECTOR3(1, 0, 3));
    EXPECT_EQ(*item.GetFrameDisplacement(1), D3DXVECTOR3(2, 0, 2));
    EXPECT_EQ(*item.GetDisplacement(), D3DXVECTOR3(2, 0, 2));
    EXPECT_EQ(item.GetDistance(), 2.0f);
    EXPECT_EQ(item.GetFrameDistance(0), 0.5f);
    EXPECT_EQ(item.GetFrameDistance(2), 0.0f);
    EXPECT_EQ(item.GetFrameDisplacement(2), nullptr);
    EXPECT_EQ(*item.GetSectDisplacement(0, 9), D3DXVECTOR3(3, 0, 5));
    EXPECT_EQ(*item.GetSectDisplacement(1, 1), D3DXVECTOR3(0, 0, 0));
}

// The supplemental file of the example: two frames.
kvtest::Bytes ExampleEFile()
{
    kvtest::Bytes b;
    b.u32(1001).i32(1).f32(1).f32(0).f32(2).f32(3.0f).u32(2);
    b.f32(0.5f).f32(0).f32(1).f32(1.0f).f32(0.5f).f32(0).f32(1).f32(3.0f);
    return b;
}

TEST(ActionDataLib, SupplementalFileByteForByte)
{
    kvtest::TempDir dir;
    const kvtest::Bytes example = ExampleEFile();
    const std::string in = dir.WriteFile("a.e", std::string(example.vec().begin(), example.vec().end()));
    CActionDataItem item;
    ASSERT_EQ(item.SerializeE(in.c_str(), 0), S_OK);
    EXPECT_EQ(item.GetFrameNum(), 2u);
    EXPECT_EQ(item.GetDistance(), 3.0f);
    EXPECT_EQ(item.IsUserEdited(), 1);
    EXPECT_EQ(item.IsLoadFrameDisplacement(), 1);
    EXPECT_EQ(*item.GetDisplacement(), D3DXVECTOR3(1, 0, 2));
    struct Case
    {
        float timeRef;
        DWORD frame;
    };
    for (const Case& c : {Case{0.2f, 0}, Case{0.5f, 1}, Case{1.0f, 1}, Case{2.0f, 1}})
        EXPECT_EQ(item.GetFrameIndexByTimeRef(c.timeRef), c.frame) << c.timeRef;
    EXPECT_EQ(*item.GetSectDisplacement(0, 2), D3DXVECTOR3(1, 0, 2));
    EXPECT_EQ(*item.GetSectDisplacement(2, 2), D3DXVECTOR3(0, 0, 0));

    const std::string out = dir.File("b.e");
    ASSERT_EQ(item.SerializeE(out.c_str(), 1), S_OK);
    const std::string written = dir.ReadFile("b.e");
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(written.begin(), written.end())), kvtest::Hex(example));
    EXPECT_EQ(written.size(), 28u + 16u * 2u);

    // Every shorter file is refused and leaves no track.
    for (size_t n = 0; n < written.size(); ++n)
    {
        CActionDataItem cut;
        const std::string path = dir.WriteFile("cut.e", written.substr(0, n));
        EXPECT_EQ(cut.SerializeE(path.c_str(), 0), E_FAIL) << n;
        EXPECT_EQ(cut.GetFrameNum(), 0u);
        EXPECT_EQ(cut.IsLoadFrameDisplacement(), 0);
    }
    kvtest::Bytes huge;
    huge.u32(1001).i32(0).f32(0).f32(0).f32(0).f32(0).u32(0xFFFFFFFFu).f32(1);
    CActionDataItem hugeItem;
    EXPECT_EQ(
        hugeItem.SerializeE(dir.WriteFile("huge.e", std::string(huge.vec().begin(), huge.vec().end())).c_str(), 0),
        E_FAIL);
    EXPECT_EQ(item.SerializeE(nullptr, 0), E_FAIL);
    EXPECT_EQ(item.GetFrameNum(), 0u);  // reading releases the track first
}

TEST(ActionDataLib, UnopenableSupplementalFilesAreLogged)
{
    kvtest::TempDir dir;
    dir.WriteFile("bin/game", "");
    std::filesystem::create_directories(dir.File("log"));
    plat::SetModuleFileNameForTest(dir.File("bin/game").c_str());
    RestartRunLogForTest();  // the log of this folder's own, whatever logged before
    CActionDataItem item;
    const std::string missing = dir.File("none/x.e");
    EXPECT_EQ(item.SerializeE(missing.c_str(), 0), E_FAIL);
    EXPECT_EQ(item.SerializeE(missing.c_str(), 1), E_FAIL);
    plat::SetModuleFileNameForTest(nullptr);
    RestartRunLogForTest();
    const std::string log = dir.ReadFile("log/Run.log");
    EXPECT_NE(log.find("error: cannot read to file <" + missing + ">!\n"), std::string::npos) << log;
    EXPECT_NE(log.find("error: cannot write to file <" + missing + ">!\n"), std::string::npos) << log;
}

// "SkAction.idx" (a stream library) of the fixture action under the names given.
std::string WriteActionLib(const kvtest::TempDir& dir, const std::vector<std::string>& names, std::vector<DWORD>& ids)
{
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/SkAction.idx");
    CActionDataLib writer;
    EXPECT_EQ(writer.Create(idx.c_str(), "SkAction", 1), S_OK);
    for (const std::string& name : names)
    {
        const std::string path = vfix::WriteAction(dir.File("in"), name);
        DWORD id = 0;
        EXPECT_EQ(writer.Import(path.c_str(), &id), S_OK);
        ids.push_back(id);
    }
    return idx;
}

TEST(ActionDataLib, SynchronousQueriesCountReferencesAndUnloadAtZero)
{
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("in"));
    std::vector<DWORD> ids;
    const std::string idx = WriteActionLib(dir, {"walk.act"}, ids);
    CActionDataLib lib;
    EXPECT_EQ(CActionDataLib::GetActionDataLib(), &lib);
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, "ActionSupplemental\\", 0), S_OK);
    EXPECT_STREQ(lib.GetSupplementalFolder(), "ActionSupplemental\\");
    EXPECT_EQ(lib.QueryAction(ids[0] + 50, 0), nullptr);
    EXPECT_EQ(lib.ReleaseAction(ids[0]), E_FAIL);  // no reference to drop

    CActionDataItem* item = lib.QueryAction(ids[0], 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetRefCount(), 1);
    EXPECT_EQ(item->GetNumFrame(), vfix::kActionFrames);
    EXPECT_EQ(item->GetActionID(), ids[0]);
    EXPECT_EQ(item->GetLoadingState(), 0u);
    EXPECT_EQ(lib.QueryAction(ids[0], 1), item);  // referenced: any query hands it out
    EXPECT_EQ(item->GetRefCount(), 2);
    ASSERT_EQ(item->UpdateFrameDisplacementList(), S_OK);
    EXPECT_FLOAT_EQ(item->GetDisplacement()->x, 0.01f * (vfix::kActionRootX[3] - vfix::kActionRootX[0]));
    EXPECT_EQ(item->GetDistance(), vfix::kActionFrameTimes[3]);

    EXPECT_EQ(lib.ReleaseAction(ids[0]), S_OK);
    EXPECT_EQ(item->GetNumFrame(), vfix::kActionFrames);
    EXPECT_EQ(lib.ReleaseAction(ids[0]), S_OK);
    EXPECT_EQ(item->GetRefCount(), 0);
    EXPECT_EQ(item->GetNumFrame(), 0u);  // unloaded
    EXPECT_EQ(lib.ReleaseAction(ids[0]), E_FAIL);

    lib.QueryAction(ids[0], 0);
    lib.QueryAction(ids[0], 0);
    EXPECT_EQ(lib.ReleaseAllAction(), S_OK);
    EXPECT_EQ(item->GetRefCount(), 0);
    EXPECT_EQ(item->GetNumFrame(), 0u);
}

TEST(ActionDataLib, AsynchronousQueryMovesThroughTheLoadingStates)
{
    ActionTestClock time;
    CActionDataLib::s_fLastSweepTime = time.At(0.0f);
    time.AdvanceTo(10.0f);
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("in"));
    std::vector<DWORD> ids;
    const std::string idx = WriteActionLib(dir, {"a.act", "b.act"}, ids);
    CActionDataLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, nullptr, 0), S_OK);
    CActionDataItem* item = lib.GetActionItem(ids[0]);
    ASSERT_NE(item, nullptr);

    EXPECT_EQ(lib.QueryAction(ids[0], 1), nullptr);  // no scene manager: nothing to load on
    EXPECT_EQ(item->GetLoadingState(), 0u);

    CSceneMng scenes;
    CSceneLoadingWorker* worker = scenes.GetLoadingWorker();
    EXPECT_EQ(lib.QueryAction(ids[0], 1), nullptr);
    EXPECT_EQ(item->GetLoadingState(), 1u);
    EXPECT_EQ(lib.QueryAction(ids[0], 1), nullptr);  // pending: no second task
    ASSERT_EQ(worker->GetNumQueued(), 1u);
    const CSceneLoadingWorker::TaskPtr popped = worker->PopTask();
    ASSERT_EQ(popped->GetTaskType(), SCENE_WORKER_TASK_LOAD_ACTION);
    const auto* task = static_cast<const SLoadActionTask*>(popped.get());
    EXPECT_EQ(task->m_dwActionID, ids[0]);
    EXPECT_EQ(task->m_strFileName, std::string(lib.GetItemPath()) + "a.act");
    EXPECT_EQ(lib.ReleaseAction(ids[0]), E_FAIL);  // a pending query holds no reference

    // The worker's bytes are attached on the main thread.
    const std::vector<uint8_t> bytes = vfix::ActionBytes();
    auto* data = new unsigned char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    EXPECT_EQ(lib.AttachAction(ids[0], data, static_cast<DWORD>(bytes.size())), 1);
    EXPECT_EQ(item->GetLoadingState(), 2u);
    EXPECT_EQ(item->GetLoadedTime(), time.At(10.0f));
    EXPECT_EQ(item->GetNumFrame(), vfix::kActionFrames);
    EXPECT_EQ(lib.GetAttachedList().size(), 1u);

    CActionDataItem* handed = lib.QueryAction(ids[0], 1);
    EXPECT_EQ(handed, item);
    EXPECT_EQ(item->GetLoadingState(), 3u);
    EXPECT_TRUE(lib.GetAttachedList().empty());
    EXPECT_EQ(lib.ReleaseAction(ids[0]), S_OK);
    EXPECT_EQ(item->GetLoadingState(), 0u);
    EXPECT_EQ(item->GetNumFrame(), 0u);

    // Attached and never picked up: the sweep, every 2 s, drops it after 5 s and unloads it.
    CActionDataItem* other = lib.GetActionItem(ids[1]);
    EXPECT_EQ(lib.QueryAction(ids[1], 1), nullptr);
    worker->PopTask();
    data = new unsigned char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    lib.AttachAction(ids[1], data, static_cast<DWORD>(bytes.size()));
    lib.AttachAction(ids[1] + 50, nullptr, 0);  // no such item: only frees
    time.AdvanceTo(14.0f);
    lib.LogicFrame();  // sweeps (14 - 0 > 2), entry 4 s old stays
    EXPECT_EQ(lib.GetAttachedList().size(), 1u);
    time.AdvanceTo(15.5f);
    lib.LogicFrame();  // 1.5 s after the last sweep: nothing
    EXPECT_EQ(lib.GetAttachedList().size(), 1u);
    time.AdvanceTo(16.5f);
    lib.LogicFrame();
    EXPECT_TRUE(lib.GetAttachedList().empty());
    EXPECT_EQ(other->GetLoadingState(), 0u);
    EXPECT_EQ(other->GetNumFrame(), 0u);
    CActionDataLib::s_fLastSweepTime = 0.0f;
}

TEST(ActionDataLib, SupplementalFilesOfEveryAction)
{
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("in"));
    std::filesystem::create_directories(dir.File("Data/ActionSupplemental"));
    std::vector<DWORD> ids;
    const std::string idx = WriteActionLib(dir, {"a.act", "b.act"}, ids);
    CActionDataLib lib;
    const std::string folder = dir.File("Data/ActionSupplemental") + "/";
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, folder.c_str(), 0), S_OK);
    EXPECT_EQ(lib.CreateSupplemental(), S_OK);
    for (const char* name : {"a.act", "b.act"})
    {
        const std::string bytes = dir.ReadFile(std::string("Data/ActionSupplemental/") + name);
        EXPECT_EQ(bytes.size(), 28u + 16u * vfix::kActionFrames) << name;
    }
    EXPECT_EQ(lib.GetActionItem(ids[0])->GetRefCount(), 0);  // released what it queried
    CActionDataItem back;
    ASSERT_EQ(back.SerializeE((folder + "b.act").c_str(), 0), S_OK);
    EXPECT_EQ(back.GetDistance(), vfix::kActionFrameTimes[3]);
    EXPECT_FLOAT_EQ(back.GetFrameDisplacement(1)->x, 0.01f * vfix::kActionRootX[1]);
}
}  // namespace
