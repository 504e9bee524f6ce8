// Refreshing a full 12 x 12 depot page of one-cell items to a host that keeps the packs (the
// bytes sent per refresh), against filling and saving the same 144 whole-item records without
// framing or sending.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/records/ItemWholeInfo.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/rules/counting_host.h"

namespace
{
constexpr int kDepotPage = 9;
constexpr int kSide = 12;

// A player whose depot page is full of one-cell items, listed in its own object list; the
// depot is open, so the page is one the player may be sent.
struct DepotPage
{
    DepotPage()
    {
        gpKVObjList = &list;
        list.Add(&player, -1);
        player.SetIDNet(1);
        player.GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
        for (int i = 0; i < kSide * kSide; ++i)
        {
            items.push_back(std::make_unique<CKVItem>());
            CKVItem& item = *items.back();
            list.Add(&item, -1);
            item.SetInt(3, 100001 + i);
            item.SetInt(108, kDepotPage);
            item.SetInt(39, i % kSide);
            item.SetInt(40, i / kSide);
            player.GetItemPanel(kDepotPage)->AddChild(item.ID());
        }
    }
    ~DepotPage()
    {
        for (auto& item : items) list.Remove(item->ID());
        list.Remove(player.ID());
        gpKVObjList = nullptr;
    }

    CKVObjList list{512};
    CKVPlayer player;
    std::vector<std::unique_ptr<CKVItem>> items;
};
}  // namespace

static void BM_FillAndSaveDepotRecords(benchmark::State& state)
{
    DepotPage page;
    SSTOCUpdateItemWholeInfo info;
    std::vector<uint8_t> buffer(CKVOperatorMng::ITEM_RECORD_MAX);
    for (auto _ : state)
    {
        for (auto& item : page.items)
        {
            info.Clear();
            item->FillSTOCWholeData(info);
            info.sItemInfo.byPos[0] = kDepotPage;
            benchmark::DoNotOptimize(info.SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size())));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_FillAndSaveDepotRecords);

static void BM_RefreshFullDepotPage(benchmark::State& state)
{
    kvtest::CountingHost host;
    DepotPage page;
    CKVOperatorMng* mng = host.GetKVOperatorMng();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(mng->SendUpdateItemInfoMsg(&page.player, kDepotPage, -1, -1, 1));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
    state.counters["bytes_sent"] =
        state.iterations() > 0 ? static_cast<double>(host.bytes) / static_cast<double>(state.iterations()) : 0.0;
    if (host.bytes == 0) state.SkipWithError("the page was not sent");
}
BENCHMARK(BM_RefreshFullDepotPage);
