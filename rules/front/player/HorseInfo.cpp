// The record of a mount's items.
#include "rules/front/player/HorseInfo.h"

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/save/PanelListSerialize.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kHorseInfoSource = "HorseInfo";
constexpr int kHorseInfoPanel = 13;
constexpr int32_t kHorseInfoMaxItems = 256;
}  // namespace

int CHorseInfo::Serialize(CBXArchive& ar, CKVPlayer* player)
{
    if (!ar.IsLoading())
    {
        ar << static_cast<uint32_t>(0) << static_cast<int32_t>(m_Items.ChildCount());
        for (POSITION pos = m_Items.GetHeadPosChild(); pos;)
        {
            const int id = m_Items.GetNextChild(pos);
            const int result = WriteSaveItemEntry(ar, id, SAVE_ITEM_POS_COLUMN, 0,
                                                  "CHorseInfo::Serialize()：保存角色文件警告! Invalid Equip ID : <%d>");
            if (result != 1) return result;
        }
        return 1;
    }
    try
    {
        uint32_t version = 0;
        ar >> version;
        ClearSaveLoadPanel(player, &m_Items, kHorseInfoPanel);
        int32_t count = 0;
        ar >> count;
        if (count > kHorseInfoMaxItems) return -1;
        for (int32_t i = 0; i < count; ++i)
        {
            SSaveItemEntry entry;
            const int result =
                ReadSaveItemEntry(ar, version, SAVE_ITEM_POS_COLUMN,
                                  "CHorseInfo::Serialize()：读取角色文件警告! 读取马相关的文件 : <%d> 失败", entry);
            if (result != 1) return result;
            if (!entry.pItem) continue;
            PutSaveItemIntoPanel(player, &m_Items, kHorseInfoPanel, entry.pItem, entry.nColumn, 0);
        }
        return 1;
    }
    catch (const CBXArchiveException&)
    {
        return -1;
    }
}
