#pragma once
// A server world for the hireling tests: a recording host, the operator and item managers, a
// player of level 45 in room 77, and small tables: hireling items 200003 (NPC 900), 200004
// (NPC 901) and 200005 (NPC 902, the red-compound result); symbol rows with weights
// 25/25/25/25 and base roll 100; NPC rows with start level, HP/MP, hit and dodge bases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace kvtest
{
inline constexpr int kHirelingMain = 200003;
inline constexpr int kHirelingMaterial = 200004;
inline constexpr int kHirelingResult = 200005;

inline std::string HirelingEquipRows()
{
    std::string rows;
    for (const auto& [id, npc] : {std::pair{200003, 900}, std::pair{200004, 901}, std::pair{200005, 902}})
        rows += TableRow(93, {{1, std::to_string(id)}, {13, std::to_string(npc)}});
    return rows;
}

inline std::string HirelingSymbolRows()
{
    std::string rows;
    for (const auto& [npc, role] : {std::pair{900, 0}, std::pair{901, 0}, std::pair{902, 0}})
        rows += TableRow(20, {{0, std::to_string(npc)},
                              {2, "25"},
                              {3, "25"},
                              {4, "25"},
                              {5, "25"},
                              {6, std::to_string(role)},
                              {8, "100"}});
    return rows;
}

class HirelingWorld
{
public:
    HirelingWorld()
    {
        CORE_Init();
        CKVOperatorMng::m_pKVOperatorMng = &mng;
        gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1 = 1.0f;
        gFormulaParaSet.KV_Attrib_Housecral_HPMAX = {1.0f, 2.0f, 10.0f};  // (c x 10 + a x 2 x b + d)
        gFormulaParaSet.KV_Attrib_Housecral_MPMAX = {1.0f, 1.0f, 5.0f};
        gFormulaParaSet.ItemInvalidExcelID = 440002;
        room = world.Room(77);
        player = world.Player(11, 901, room);
        player->SetIDUser(1001);
        player->SetInt(3, 45);
    }
    ~HirelingWorld() { CKVOperatorMng::m_pKVOperatorMng = nullptr; }
    HirelingWorld(const HirelingWorld&) = delete;
    HirelingWorld& operator=(const HirelingWorld&) = delete;

    // A talisman-type item of the player at (slot, 0) of the panel, with the record when given.
    CKVItem* Item(int excelID, int panel, int slot, const SKVItemHirelInfo* record = nullptr)
    {
        CKVItem* item = world.ItemAt(player, excelID, panel, slot, 0);
        item->SetInt(42, 1);
        if (record) item->SetItemHirelInfo(record);
        return item;
    }
    std::vector<RecordingHost::ClientPack> Packs(WORD id) const { return host.PacksOf(id); }

    TypeTablesGuard types;
    FormulaParaGuard para;
    ErrorLogCapture log;
    TestWorld world;
    RecordingHost host;
    CKVOperatorMng mng;
    CKVItemMng items;
    ScopedTableLoad<CItemAttribTable> equip{g_EquipTable, HirelingEquipRows()};
    ScopedTableLoad<CHousecarlSymbolSystem> symbols{g_HousecarlSymbolSystem, HirelingSymbolRows()};
    ScopedTableLoad<CNpcTable> npcs{
        g_NpcTable, TableRow(99, {{0, "900"}, {9, "3"}, {15, "100"}, {16, "7"}, {17, "9"}, {85, "50"}})};
    CKVRoom* room = nullptr;
    CKVPlayer* player = nullptr;
};
}  // namespace kvtest
