#pragma once
// A player with a compound panel for the compound tests: the recording host and its operator
// manager, an item manager, a forge item on the forge work panel, item rows for the general
// items the compounds create, and the lost-item log read back.

#include <string>
#include <vector>

#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVChildren.h"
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
inline constexpr int kCompoundForgeItem = 449999;

// Rows of general items (93 columns) that a compound may create.
inline std::string CompoundItemRows(std::initializer_list<int> ids)
{
    std::string rows;
    for (const int id : ids) rows += TableRow(93, {{1, std::to_string(id)}, {27, "0"}});
    return rows;
}

class CompoundWorld
{
public:
    CompoundWorld()
    {
        CORE_Init();
        gFormulaParaSet.ItemForgeExcelID = kCompoundForgeItem;
        gFormulaParaSet.WriteOperaLogToDB = 2;
        InitLoseItemLogSystem("k");
        g_bVovedLoseItemLog = 1;
        room = world.Room(30);
        player = world.Player(14, 1014, room);
        player->SetIDUser(2014);
        forge = world.ItemAt(player, kCompoundForgeItem, 9, 0, 0);
        forge->SetInt(34, 1);
        mng = host.GetKVOperatorMng();
    }
    ~CompoundWorld()
    {
        ReleaseLoseItemLogSystem();
        g_bVovedLoseItemLog = 0;
        g_CopyItemCount = m_savedCopyCount;  // item creations count as copies
    }
    CompoundWorld(const CompoundWorld&) = delete;
    CompoundWorld& operator=(const CompoundWorld&) = delete;

    // An unstackable item without additional effects laid on the compound panel.
    CKVItem* Lay(int excelID)
    {
        CKVItem* item = world.ItemAt(player, excelID, 12, laid % 5, laid / 5 % 4);
        ++laid;
        item->SetInt(34, 1);
        for (int pos = 0; pos < 8; ++pos) item->SetInt(80 + 2 * pos, -1);
        return item;
    }
    // The Excel IDs on the compound panel, in panel order.
    std::vector<int> Panel()
    {
        std::vector<int> ids;
        CAutoPanel panel = player->GetItemPanel(12);
        for (POSITION pos = panel->GetHeadPosChild(); pos;)
            if (CKVItem* item = CKVOperatorMng::GetItemByID(panel->GetNextChild(pos))) ids.push_back(item->GetInt(3));
        return ids;
    }
    // The first words of the 13393 packs.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const auto& pack : host.PacksOf(13393)) codes.push_back(pack.p1);
        return codes;
    }
    // The lost-item lines written so far (the log is reopened).
    std::vector<std::string> LostLines()
    {
        ReleaseLoseItemLogSystem();
        std::vector<std::string> out;
        for (const std::string& line : log.LinesOf("LoseItemLog")) out.push_back(SplitColumns(line)[0]);
        InitLoseItemLogSystem("k");
        return out;
    }
    int Compound(int preview, int& bind)
    {
        bind = 0;
        return mng->DoCompound(player, bind, preview);
    }
    int Compound(int preview = 0)
    {
        int bind = 0;
        return Compound(preview, bind);
    }

    TypeTablesGuard types;
    FormulaParaGuard para;
    ErrorLogCapture log;
    TestWorld world;
    RecordingHost host;
    CKVItemMng items;
    CKVOperatorMng* mng = nullptr;
    CKVRoom* room = nullptr;
    CKVPlayer* player = nullptr;
    CKVItem* forge = nullptr;
    int laid = 0;

private:
    int32_t m_savedCopyCount = g_CopyItemCount;
};
}  // namespace kvtest
