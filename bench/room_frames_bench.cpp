// The refresh manager's pass with a long task queue, and the room logic frames' second pass,
// each against its baseline timed in the same run: the pass with an empty queue, and the
// rooms' own frame logic called in a plain loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "rules/records/KVMonsterMaster.h"
#include "rules/records/KVRefreshMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/KvRoomLogicFrameMng.h"

namespace
{
class BenchRefreshMng : public CKVRefreshMng
{
public:
    // The next class-0 pass; the other classes are kept from falling due, so both runs do
    // the same class-0 work.
    void Advance(float seconds)
    {
        m_fNow += seconds;
        for (int c = 1; c < FREQUENCY_COUNT; ++c) m_fLastPass[c] = m_fNow;
    }
};

class FarTask : public CKVRefreshMng::CLogicTask
{
public:
    FarTask() : CLogicTask(0, 0x7FFFFFFF) {}
    void DoTask() override {}
};

void RefreshPass(benchmark::State& state, int tasks)
{
    CKVRefreshMng* saved = GetKVRefreshMng();
    {
        BenchRefreshMng mng;
        for (int i = 0; i < tasks; ++i) mng.PushLogicTask(new FarTask);
        mng.RunLogicTask(0);  // sorted into class 0
        for (auto _ : state)
        {
            mng.Advance(0.5f);
            benchmark::DoNotOptimize(mng.PassAllLogic());
        }
    }
    CKVRefreshMng::m_pRefreshMng = saved;
}
}  // namespace

static void BM_PassAllLogicEmptyQueue(benchmark::State& state)
{
    RefreshPass(state, 0);
}
BENCHMARK(BM_PassAllLogicEmptyQueue);

static void BM_PassAllLogic100000QueuedTasks(benchmark::State& state)
{
    RefreshPass(state, 100000);
}
BENCHMARK(BM_PassAllLogic100000QueuedTasks);

namespace
{
struct BenchRooms
{
    explicit BenchRooms(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            rooms.push_back(std::make_unique<CKVRoom>());
            rooms.back()->SetInt(1, 100 + i);
            mng.AddRoom(rooms.back().get());
        }
    }
    ~BenchRooms() { mng.Clear(); }
    std::vector<std::unique_ptr<CKVRoom>> rooms;
    CKvRoomLogicFrameMng mng;
};
}  // namespace

static void BM_RoomFramesDirectLoop(benchmark::State& state)
{
    BenchRooms world(1000);
    for (auto _ : state)
        for (const auto& room : world.rooms) room->LogicFrame(1);
}
BENCHMARK(BM_RoomFramesDirectLoop);

static void BM_RoomLogicFrameMngSecond(benchmark::State& state)
{
    BenchRooms world(1000);
    for (auto _ : state) world.mng.LogicFrame(1);
}
BENCHMARK(BM_RoomLogicFrameMngSecond);
