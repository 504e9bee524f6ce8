// Placing an item into a crowded 12 x 12 depot page and repacking the page, against one
// pass that clears the 25 x 25 occupancy grid and reads it cell by cell, timed in the same
// run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "rules/front/KVCore.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr int kDepotPage = 9;

// A player whose open depot page holds thirty 2 x 2 items over rows 0-9 and twenty-two
// 1 x 1 items over rows 10 and 11, leaving the last two cells free.
struct CrowdedDepot
{
    CrowdedDepot() : objects(512)
    {
        CORE_Init();
        gpKVObjList = &objects;
        CKVOperatorMng::m_pKVOperatorMng = &mng;
        player = new CKVPlayer;
        objects.Add(player, -1);
        player->GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
        for (int r = 0; r < 10; r += 2)
            for (int c = 0; c < 12; c += 2) Lay(5, c, r);
        for (int i = 0; i < 22; ++i) Lay(0, i % 12, 10 + i / 12);
        loose = NewItem(0);
    }
    ~CrowdedDepot()
    {
        CKVOperatorMng::m_pKVOperatorMng = nullptr;
        const int slots = static_cast<int>(objects.GetMaxMaxKvObjs());
        for (int id = 0; id < slots; ++id)
        {
            CKVObject* object = objects.GetByID(id);
            if (!object) continue;
            objects.Remove(id);
            delete object;
        }
        gpKVObjList = nullptr;
    }
    CKVItem* NewItem(int sizeCode)
    {
        auto* item = new CKVItem;
        objects.Add(item, -1);
        item->SetInt(3, 440700 + sizeCode);
        item->SetInt(27, sizeCode);
        item->SetInt(34, 1);  // no stacks to merge with
        item->CreateNewGUID();
        return item;
    }
    void Lay(int sizeCode, int x, int y)
    {
        CKVItem* item = NewItem(sizeCode);
        item->SetInt(108, kDepotPage);
        item->SetInt(39, x);
        item->SetInt(40, y);
        player->GetItemPanel(kDepotPage)->AddChild(item->ID());
    }

    CKVObjList objects;
    CKVOperatorMng mng;
    CKVPlayer* player = nullptr;
    CKVItem* loose = nullptr;
};
}  // namespace

static void BM_ClearAndScanGrid(benchmark::State& state)
{
    CKVOperatorMng::PanelGrid grid;
    for (auto _ : state)
    {
        std::memset(grid, 0, sizeof(grid));
        benchmark::ClobberMemory();
        int free = 0;
        for (int r = 0; r < CKVOperatorMng::GRID_SIZE; ++r)
            for (int c = 0; c < CKVOperatorMng::GRID_SIZE; ++c) free += grid[r][c] <= 0;
        benchmark::DoNotOptimize(free);
    }
}
BENCHMARK(BM_ClearAndScanGrid);

static void BM_AutoItemPutExCrowdedDepot(benchmark::State& state)
{
    CrowdedDepot depot;
    for (auto _ : state)
    {
        const int r = depot.player->AutoItemPutEx(depot.loose, kDepotPage, nullptr, 0);
        benchmark::DoNotOptimize(r);
        depot.player->GetItemPanel(kDepotPage)->RemoveChild(depot.loose->ID());
    }
}
BENCHMARK(BM_AutoItemPutExCrowdedDepot);

// The repacking itself; the sort token would refuse all but the first calls.
static void BM_SortCrowdedDepot(benchmark::State& state)
{
    CrowdedDepot depot;
    for (auto _ : state)
    {
        depot.player->SortItemPanel(kDepotPage, 12, 12);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SortCrowdedDepot);
