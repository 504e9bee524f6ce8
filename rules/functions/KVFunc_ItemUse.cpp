#include "rules/functions/KVFunc_ItemUse.h"

#include "rules/front/AutoPanel.h"
#include "rules/front/KVItem.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVPlayer.h"

namespace
{
constexpr int kEquipPanel = 3;
constexpr int kLastRepairColumn = 16;
constexpr int kSkippedRepairColumn = 9;
}  // namespace

int AddAttribPoint(CKVPlayer*, DWORD)
{
    return 0;
}

int RepairEquip(CKVPlayer* player, int)
{
    if (!player) return 0;
    const CAutoPanel panel = player->GetItemPanel(kEquipPanel);
    const CKVChildren* list = panel.get();
    if (!list || !gpKVObjList) return 1;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        CKVObject* object = gpKVObjList->GetByID(list->GetNextChild(pos));
        if (!object || object->GetType() != KV_TYPE_ITEM) continue;
        const int column = object->GetInt(39);
        if (column < 0 || column > kLastRepairColumn || column == kSkippedRepairColumn) continue;
        const int maximum = object->GetInt(26);
        if (maximum != 0 && object->GetInt(25) < maximum && object->GetInt(107) != 3) object->SetInt(25, maximum);
    }
    return 1;
}

float ResDownValue(int count)
{
    switch (count)
    {
        case -1:
        case 0:
            return 0.0f;
        case 2:
            return 0.9f;
        case 3:
            return 0.8f;
        case 4:
            return 0.7f;
        case 5:
            return 0.6f;
        case 6:
            return 0.5f;
        default:
            return 1.0f;
    }
}

int ForbReduceWear(CKVPlayer* player, CKVItem* item)
{
    return player && item ? 1 : 0;
}

int IsCanPutItem(CKVPlayer* player, int, int, int)
{
    return player ? 1 : 0;
}

int UseKVItem(int, int, int, int, int)
{
    return 0;
}
