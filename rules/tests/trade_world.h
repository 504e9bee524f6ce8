#pragma once
// A server world for the trade and stall tests: the object list, a recording host, the operator
// and item managers, the formula parameters and the error log, and two or three players in one
// room. Items are made in the test at the cells it names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/trade/KVStall.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace kvtest
{
class TradeWorld
{
public:
    TradeWorld()
    {
        CORE_Init();
        CKVOperatorMng::m_pKVOperatorMng = &mng;
        gFormulaParaSet.MaxMoneyInPlayer = 1000000;
        gFormulaParaSet.MaxMoneyInTrade = 100000;
        gFormulaParaSet.MaxPointInTrade = 5000;
        gFormulaParaSet.CopyItemKick = 0;
        room = world.Room(77);
        a = MakePlayer(11, 901);
        b = MakePlayer(12, 902);
        c = MakePlayer(13, 903);
    }
    ~TradeWorld()
    {
        CKVStallMng::Get().Clear();
        CKVOperatorMng::m_pKVOperatorMng = nullptr;
    }
    TradeWorld(const TradeWorld&) = delete;
    TradeWorld& operator=(const TradeWorld&) = delete;

    CKVPlayer* MakePlayer(int netID, int globalID)
    {
        CKVPlayer* player = world.Player(netID, globalID, room);
        player->SetIDUser(static_cast<DWORD>(globalID) + 100);
        player->SetInt(171, -1);
        player->SetTradeState(1);
        return player;
    }
    // An item of the holder at (x, y) of the panel; attribute 27 is its order key (1 x 1 cells
    // from 8 on).
    CKVItem* Item(CKVPlayer* holder, int excelID, int panel, int x, int y, int orderKey = 8)
    {
        CKVItem* item = world.ItemAt(holder, excelID, panel, x, y);
        item->SetInt(27, orderKey);
        item->SetInt(97, 1);
        return item;
    }
    std::vector<int> PanelIDs(CKVPlayer* player, int panel) { return PanelChildIDs(player, panel); }
    // The packs with that message ID sent to the player's client.
    std::vector<RecordingHost::ClientPack> Packs(WORD id, const CKVPlayer* to)
    {
        std::vector<RecordingHost::ClientPack> out;
        for (const auto& pack : host.PacksOf(id))
            if (pack.netID == to->IDNet()) out.push_back(pack);
        return out;
    }

    // The error-log texts written since the last call.
    std::vector<std::string> NewLogTexts()
    {
        std::vector<std::string> all = log.Texts();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(m_seenLog, all.size())),
                                       all.end());
        m_seenLog = all.size();
        return fresh;
    }

    TypeTablesGuard types;
    FormulaParaGuard para;
    ErrorLogCapture log;
    TestWorld world;
    RecordingHost host;
    CKVOperatorMng mng;
    CKVItemMng items;
    CKVRoom* room = nullptr;
    CKVPlayer* a = nullptr;
    CKVPlayer* b = nullptr;
    CKVPlayer* c = nullptr;

private:
    size_t m_seenLog = 0;
};
}  // namespace kvtest
