// Saving and, apart, loading the character record of a player whose every bag and depot page
// is full, through a memory archive, against a memcpy of the saved record's bytes. Loading
// creates every item from the kit's item table.
#include "data_kit_bench.h"

#include <cstring>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVStartup.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr int kPlayerSaveBenchItem = 440002;
constexpr int kPlayerSaveBenchPages[] = {1, 16, 17, 18, 32, 9, 19, 20, 21, 33};
// The functional items that open all five bag pages and all five depot pages.
constexpr int kPlayerSaveBenchPageItems[] = {440017, 440018};

const std::string& Folder()
{
    return benchkit::KitFolder();
}

// A server with the kit's tables and a player whose bag and depot pages are full.
struct SFullPlayer
{
    SFullPlayer() : objects(8192)
    {
        KV_Init(0, 0);
        gpKVObjList = &objects;
        CKVOperatorMng::m_pKVOperatorMng = &mng;
        writer = NewPlayer();
        reader = NewPlayer();
        for (const int page : kPlayerSaveBenchPages)
            for (int y = 0; y < GetUIPanelHeight(page); ++y)
                for (int x = 0; x < GetUIPanelWidth(page); ++x)
                {
                    CKVItem* item = CreateItemFromTable(kPlayerSaveBenchItem, CREATE_ITEM_PLAIN, 0, 0, 1);
                    if (!item) continue;
                    item->SetParent(writer->ID());
                    item->SetInt(108, page);
                    item->SetInt(39, x);
                    item->SetInt(40, y);
                    writer->GetItemPanel(page)->AddChild(item->ID());
                    ++items;
                }
        saved = Save(writer);
    }
    ~SFullPlayer()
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
        KV_Fini();
    }
    CKVPlayer* NewPlayer()
    {
        auto* player = new CKVPlayer;
        objects.Add(player, -1);
        player->SetInt(3, 30);
        player->GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
        for (const int excelID : kPlayerSaveBenchPageItems)
        {
            CKVPlayer::SFunctionalItem pages;
            pages.nExcelID = excelID;
            pages.dwCount = 1;
            pages.tStart = 0;
            pages.tEnd = 0;
            pages.nState = 0;
            player->AddFunctionalItem(pages);
        }
        return player;
    }
    static std::vector<uint8_t> Save(CKVPlayer* player)
    {
        CBXMemoryFile file;
        file.Create(1 << 20, 1 << 16);
        {
            CBXArchive ar(&file, CBXArchive::store);
            player->Serialize(ar, LOAD_FILE_TYPE_LOGON);
            ar.Close();
        }
        return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
    }

    CKVObjList objects;
    CKVOperatorMng mng;
    CKVItemMng itemMng;
    CKVPlayer* writer = nullptr;
    CKVPlayer* reader = nullptr;
    int items = 0;
    std::vector<uint8_t> saved;
};

SFullPlayer* FullPlayer(benchmark::State& state)
{
    if (!benchkit::UseKit(state, Folder())) return nullptr;
    static SFullPlayer player;
    return &player;
}

void BM_PlayerSave(benchmark::State& state)
{
    SFullPlayer* full = FullPlayer(state);
    if (!full) return;
    CBXMemoryFile file;
    file.Create(1 << 20, 1 << 16);
    for (auto _ : state)
    {
        file.Seek(0, BX_SEEK_BEGIN);
        CBXArchive ar(&file, CBXArchive::store);
        benchmark::DoNotOptimize(full->writer->Serialize(ar, LOAD_FILE_TYPE_LOGON));
        ar.Close();
    }
    state.counters["items"] = full->items;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(full->saved.size()));
}
BENCHMARK(BM_PlayerSave);

void BM_PlayerLoad(benchmark::State& state)
{
    SFullPlayer* full = FullPlayer(state);
    if (!full) return;
    int failures = 0;
    for (auto _ : state)
    {
        CBXMemoryFile file;
        file.CreateOnExternBuffer(full->saved.data(), static_cast<uint32_t>(full->saved.size()));
        CBXArchive ar(&file, CBXArchive::load);
        failures += full->reader->Serialize(ar, LOAD_FILE_TYPE_LOGON) != 1;
    }
    if (failures > 0) state.SkipWithError("the record did not load");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(full->saved.size()));
}
BENCHMARK(BM_PlayerLoad);

void BM_MemcpyBaseline(benchmark::State& state)
{
    SFullPlayer* full = FullPlayer(state);
    if (!full) return;
    std::vector<uint8_t> copy(full->saved.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), full->saved.data(), full->saved.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(full->saved.size()));
}
BENCHMARK(BM_MemcpyBaseline);
}  // namespace
