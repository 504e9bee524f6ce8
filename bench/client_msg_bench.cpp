// Client requests through the operator manager's entry against the operations they end in,
// timed in the same run: a 30-move batch (4212) against DoCheckItemPos with the same decoded
// moves, and a whole-panel refresh of the 30-item bag page (4278) against
// SendUpdateItemInfoMsg.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/UserChaInfo.h"
#include "rules/services/UserList.h"
#include "testing/rules/counting_host.h"

namespace
{
constexpr int kBenchBag = 1;
constexpr int kBenchMoves = 30;

// A player with 30 items in its bag.
struct ClientMsgBenchWorld
{
    ClientMsgBenchWorld()
    {
        gpKVObjList = &list;
        g_UserList = &users;
        list.Add(&player, -1);
        player.SetIDNet(1);
        player.SetIDGlobal(101);
        CUserChaInfo record;
        record.SetIDNet(1);
        record.SetIDGlobal(101);
        record.SetIDObj(player.ID());
        users.Add(&record);
        for (int i = 0; i < kBenchMoves; ++i) Add(kBenchBag, i % 10, i / 10);
    }
    ~ClientMsgBenchWorld()
    {
        for (auto& item : items) list.Remove(item->ID());
        list.Remove(player.ID());
        gpKVObjList = nullptr;
        g_UserList = nullptr;
    }
    void Add(int panel, int x, int y)
    {
        items.push_back(std::make_unique<CKVItem>());
        CKVItem& item = *items.back();
        list.Add(&item, -1);
        item.SetInt(3, 440001);
        item.SetInt(108, panel);
        item.SetInt(39, x);
        item.SetInt(40, y);
        player.GetItemPanel(panel)->AddChild(item.ID());
    }
    // Every bag item onto its own cell.
    std::vector<int32_t> Moves() const
    {
        std::vector<int32_t> moves;
        for (int i = 0; i < kBenchMoves; ++i)
            for (int side = 0; side < 2; ++side) moves.insert(moves.end(), {kBenchBag, i % 10, i / 10});
        return moves;
    }

    CKVObjList list{512};
    CUserList users;
    CKVPlayer player;
    std::vector<std::unique_ptr<CKVItem>> items;
};

std::vector<uint8_t> ClientMsgBenchPack(WORD id, WORD p1, WORD p2, const void* body, size_t size)
{
    std::vector<uint8_t> pack(10 + size);
    const WORD head[5] = {static_cast<WORD>(pack.size()), id, p1, p2, 0};
    std::memcpy(pack.data(), head, sizeof(head));
    if (size) std::memcpy(pack.data() + 10, body, size);
    return pack;
}
}  // namespace

static void BM_CheckItemPosDirect(benchmark::State& state)
{
    kvtest::CountingHost host;
    ClientMsgBenchWorld world;
    const std::vector<int32_t> moves = world.Moves();
    for (auto _ : state)
        benchmark::DoNotOptimize(host.GetKVOperatorMng()->DoCheckItemPos(&world.player, moves.data(), kBenchMoves));
}
BENCHMARK(BM_CheckItemPosDirect);

static void BM_ExplainItemMoves(benchmark::State& state)
{
    kvtest::CountingHost host;
    ClientMsgBenchWorld world;
    const std::vector<int32_t> moves = world.Moves();
    const std::vector<uint8_t> pack = ClientMsgBenchPack(4212, kBenchMoves, 0, moves.data(), moves.size() * 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            host.GetKVOperatorMng()->ExplainClientMsg(pack.data(), static_cast<int>(pack.size()), &world.player));
}
BENCHMARK(BM_ExplainItemMoves);

static void BM_SendWholePanelDirect(benchmark::State& state)
{
    kvtest::CountingHost host;
    ClientMsgBenchWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(host.GetKVOperatorMng()->SendUpdateItemInfoMsg(&world.player, kBenchBag, -1, -1, 1));
    state.counters["bytes_sent"] = static_cast<double>(host.bytes);
}
BENCHMARK(BM_SendWholePanelDirect);

static void BM_ExplainWholePanel(benchmark::State& state)
{
    kvtest::CountingHost host;
    ClientMsgBenchWorld world;
    const std::vector<uint8_t> pack = ClientMsgBenchPack(4278, kBenchBag, 1, nullptr, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            host.GetKVOperatorMng()->ExplainClientMsg(pack.data(), static_cast<int>(pack.size()), &world.player));
    state.counters["bytes_sent"] = static_cast<double>(host.bytes);
}
BENCHMARK(BM_ExplainWholePanel);
