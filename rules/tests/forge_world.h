#pragma once
// A server world for the forge tests: the object list, the recording host with its operator
// manager, the item manager, a frozen clock, the formula parameters, the error and lost-item
// logs, and one player of account 7100 in a room. Item rows are loaded by the test; items are
// laid into the player's panels at the cells the test names, one cell each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace kvtest
{
// An item-table row (93 columns) of a 1 x 1 item; `stack` its stack limit.
inline std::string ForgeItemRow(int id, int stack = 1, const std::map<int, std::string>& more = {})
{
    std::map<int, std::string> cells{{1, std::to_string(id)},     {20, "8"}, {21, "0"}, {32, "1"},
                                     {33, std::to_string(stack)}, {42, "1"}};
    for (const auto& [col, text] : more) cells[col] = text;
    return TableRow(93, cells);
}

class ForgeWorld : public testing::Test
{
public:
    ForgeWorld()
    {
        CORE_Init();
        InitLoseItemLogSystem("k");
        g_bVovedLoseItemLog = 1;
        m_clock.SetTime(1700000000);
        m_player->SetIDUser(7100);
        m_player->SetInt(3, 210);
    }
    ~ForgeWorld() override
    {
        ReleaseLoseItemLogSystem();
        g_bVovedLoseItemLog = 0;
    }

    // The request through the dispatcher.
    int Send(int id, int p1 = 0)
    {
        Bytes pack;
        pack.u16(10).u16(static_cast<uint16_t>(id)).u16(static_cast<uint16_t>(p1)).u16(0).u16(0);
        const std::vector<uint8_t> bytes = pack.vec();
        return m_mng->ExplainClientMsg(bytes.data(), static_cast<int>(bytes.size()), m_player);
    }
    // An item of the player lying in the panel at column x of row y.
    CKVItem* Put(int excelID, int panel, int x, int y = 0)
    {
        CKVItem* item = m_world.ItemAt(m_player, excelID, panel, x, y);
        item->SetInt(27, 8);
        item->SetInt(97, 1);
        item->SetInt(38, 1);
        return item;
    }
    // Whether the object list still holds the item; the pointer is only compared, never read,
    // since a consumed item is freed.
    bool Alive(const CKVItem* item) const
    {
        if (!item) return false;
        const int slots = static_cast<int>(gpKVObjList->GetMaxMaxKvObjs());
        for (int id = 0; id < slots; ++id)
            if (gpKVObjList->GetByID(id) == item) return true;
        return false;
    }
    CKVItem* At(int panel, int x, int y = 0) const { return CKVOperatorMng::GetItemByPanelPos(m_player, panel, x, y); }
    // {p1, p2, p3} of every pack of that message to the player.
    std::vector<std::vector<int>> Replies(WORD id) const
    {
        std::vector<std::vector<int>> out;
        for (const auto& pack : m_host.PacksOf(id)) out.push_back({pack.p1, pack.p2, pack.p3});
        return out;
    }
    // The lost-item lines written since the last call: {number, Excel ID} of each.
    std::vector<std::pair<int, int>> LostItems()
    {
        ReleaseLoseItemLogSystem();
        std::vector<std::pair<int, int>> out;
        for (const std::string& line : m_log.LinesOf("LoseItemLog"))
        {
            const size_t panel = line.find("面板号 = ");
            const size_t id = line.find("道具ID:<");
            if (panel == std::string::npos || id == std::string::npos) continue;
            out.emplace_back(std::stoi(line.substr(panel + std::string("面板号 = ").size())),
                             std::stoi(line.substr(id + std::string("道具ID:<").size())));
        }
        InitLoseItemLogSystem("k");
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(std::min(m_lostSeen, out.size())));
        m_lostSeen += out.size();
        return out;
    }

    size_t m_lostSeen = 0;
    TypeTablesGuard m_types;
    FormulaParaGuard m_para;
    ErrorLogCapture m_log;
    plat::TestClock m_clock;
    TestWorld m_world;
    RecordingHost m_host;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVItemMng m_items;
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};
}  // namespace kvtest
