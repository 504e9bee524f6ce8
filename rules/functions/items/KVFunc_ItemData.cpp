#include "rules/functions/items/KVFunc_ItemData.h"

#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

int GetSkillMaxLevel(DWORD skillID)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_SKILL_MAX_LEVEL, nullptr);
    if (!table) return -1;
    const int rows = static_cast<int>(table->GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int id = -1;
        table->Get(row, 1, id, -1);
        if (static_cast<DWORD>(id) != skillID) continue;
        int level = -1;
        table->Get(row, 2, level, -1);
        return level;
    }
    return -1;
}

void GetTransInfoByItemID(CKVPlayer* player, int itemID, int& sceneID, float& x, float& y)
{
    if (!player || itemID < 0) return;
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_TRANSFER, nullptr);
    if (!table) return;
    const int row = table->FindLn(0, itemID);
    if (row < 0) return;
    table->Get(row, 1, sceneID, -1);
    table->Get(row, 2, x, 0.0f);
    table->Get(row, 3, y, 0.0f);
}

int CheckForFM(CKVPlayer* player, int panel)
{
    if (!player || panel == -1 || panel > 52) return 1;
    const CAutoPanel items = player->GetItemPanel(panel);
    const CKVChildren* list = items;
    if (!list || list->ChildCount() == 0) return 0;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
        if (!item) continue;
        for (POSITION child = item->GetHeadPosChild(); child;)
        {
            const CKVItem* inlaid = CKVOperatorMng::GetItemByID(item->GetNextChild(child));
            if (inlaid && FuMoShu(static_cast<DWORD>(inlaid->GetInt(3)))) return 1;
        }
    }
    return 0;
}

CKVItem* CreateNewItem(int excelID)
{
    return CreateItemFromTable(excelID, CREATE_ITEM_PLAIN, 0, 0, 1);
}
