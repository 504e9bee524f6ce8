// The item manager's instance, hooks, deletion of items, money and the ground-item clearing.
#include "rules/items/KVItemMng.h"

#include <cstdint>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/items/ChildItems.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/AutoKillLogic.h"
#include "rules/services/CheckGuid.h"
#include "win32/clock.h"
#include "win32/system.h"

CKVItemMng* CKVItemMng::m_pKVItemMng = nullptr;
bool CKVItemMng::m_bInEditor = false;

// The library's one manager; it registers itself on construction.
CKVItemMng g_KVItemMng;

namespace
{
constexpr const char* kItemMngSource = "KVItemMng";
constexpr int kDelItemByIDLine = 350;
constexpr int kItemLostOperaLog = 10015;
constexpr DWORD kMoneyFirst = 470000;
constexpr DWORD kMoneyEnd = 480000;

int ItemMngIsMoneyHook(DWORD excelID)
{
    return CKVItemMng::IsMoney(excelID);
}

bool ItemMngGuidHook(const CKVItem* item, GUID& guid)
{
    if (!item) return false;
    guid = item->GetItemGUID();
    return true;
}

// Takes the item from the person: panels, backup list, gems. The panel it was in.
int TakeItemFromPerson(CKVPerson* person, CKVItem* item)
{
    const int panel = person->RemoveItem(item, -1);
    if (person->GetType() == KV_TYPE_PLAYER) static_cast<CKVPlayer*>(person)->RemoveBakItem(item->ID());
    return panel;
}

// The item goes with its gems.
void DestroyTakenItem(CKVPerson* person, CKVItem* item)
{
    DropAndDestroyHeldItems(*person, *item);
    item->SetParent(person->ID());
    DestroyObject(item);
}

void SendItemRemoved(CKVPerson* person, int panel, int column, int row, WORD p2)
{
    if (person->GetType() != KV_TYPE_PLAYER) return;
    const int32_t place[3] = {panel, column, row};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, static_cast<CKVPlayer*>(person)->IDNet(),
                                       CKVItemMng::REMOVE_ITEM_PACK, 1, p2, 0xFFFF, place, sizeof(place));
}
}  // namespace

CKVItemMng::CKVItemMng()
{
    if (!m_pKVItemMng) m_pKVItemMng = this;
}

CKVItemMng::~CKVItemMng()
{
    m_nState = 0;
    if (m_pKVItemMng == this) m_pKVItemMng = nullptr;
}

int CKVItemMng::Build(int)
{
    m_nState = 0;
    SAutoKillHooks killHooks = CAutoKillLogicMng::GetHooks();
    killHooks.pfnIsMoney = ItemMngIsMoneyHook;
    CAutoKillLogicMng::SetHooks(killHooks);
    SCheckGuidHooks guidHooks = CCheckGuid::GetHooks();
    guidHooks.pfnGetItemGUID = ItemMngGuidHook;
    CCheckGuid::SetHooks(guidHooks);
    return 1;
}

int CKVItemMng::DelItem(CKVPerson* person, CKVItem* item, WORD p2)
{
    if (!person || !item) return 0;
    const int column = item->GetInt(39);
    const int row = item->GetInt(40);
    const int panel = TakeItemFromPerson(person, item);
    DestroyTakenItem(person, item);
    SendItemRemoved(person, panel, column, row, p2);
    return 1;
}

int CKVItemMng::DelItem(CKVPerson* person, CKVItem* item, int panel, WORD p2)
{
    if (!person || !item) return 0;
    const int column = item->GetInt(39);
    const int row = item->GetInt(40);
    TakeItemFromPerson(person, item);
    if (person->GetType() == KV_TYPE_PLAYER)
        OutputCustomLog("", __LINE__, "角色GlobleID<%d>删除道具ID<%d>!！", static_cast<CKVPlayer*>(person)->IDGlobal(),
                        item->GetInt(3));
    DestroyTakenItem(person, item);
    SendItemRemoved(person, panel, column, row, p2);
    return 1;
}

int CKVItemMng::DelItemByID(CKVPerson* person, DWORD objectID)
{
    if (!person || !gpKVObjList || objectID >= gpKVObjList->GetMaxMaxKvObjs()) return 0;
    CKVObject* object = gpKVObjList->GetByID(static_cast<int>(objectID));
    if (!object || object->GetType() != KV_TYPE_ITEM) return 0;
    CKVItem* item = static_cast<CKVItem*>(object);
    WriteUsedItemLostLog(item, 0, kDelItemByIDLine);
    return DelItem(person, item, 0xFFFF);
}

void CKVItemMng::WriteUsedItemLostLog(const CKVItem* item, int panel, int line)
{
    if (!item || !gFormulaParaSet.UseItemLoseItemLog.UseItemLoseItemLog) return;
    int excelID = item->GetInt(3);
    if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
    char guidText[37];
    ItemGuidText(item->GetItemGUID(), guidText);
    OutPutloseItemLog(0xE0010015u, kItemMngSource, line,
                      "使用物品删除<%d>疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>", 1, panel, excelID,
                      guidText);
}

int CKVItemMng::IsMoney(const CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_ITEM && IsMoney(static_cast<DWORD>(object->GetInt(3))) ? 1 : 0;
}

int CKVItemMng::IsMoney(DWORD excelID)
{
    return excelID >= kMoneyFirst && excelID < kMoneyEnd ? 1 : 0;
}

DWORD CKVItemMng::GetMoneyValue(const CKVObject* object)
{
    if (!IsMoney(object)) return 0;
    const int amount = object->GetInt(103);
    return amount >= 1 ? static_cast<DWORD>(amount) : 0;
}

void CKVItemMng::LogicFrame(int phase)
{
    if (phase != 2 || !gpKVObjList) return;
    const DWORD lifetime = gFormulaParaSet.ItemLost;
    for (POSITION rpos = gRoomList.GetHeadPosition(); rpos;)
    {
        CKVObject* room = gpKVObjList->GetByID(gRoomList.GetNext(rpos));
        if (!room || room->GetType() != KV_TYPE_ROOM) continue;
        const DWORD now = GetTickCount();
        std::vector<CKVItem*> expired;
        POSITION pos = nullptr;
        for (CKVObject* object = FirstInventory(room, pos);; object = NextInventory(room, pos))
        {
            if (object && object->GetType() == KV_TYPE_ITEM && now - static_cast<DWORD>(object->GetInt(4)) > lifetime)
            {
                CKVItem* item = static_cast<CKVItem*>(object);
                expired.push_back(item);
                CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(kItemLostOperaLog), item,
                                               room->GetInt(1), 0);
            }
            if (!pos) break;
        }
        for (CKVItem* item : expired)
        {
            std::vector<int> held;
            for (POSITION cpos = item->GetHeadPosChild(); cpos;) held.push_back(item->GetNextChild(cpos));
            for (int id : held) DestroyObject(gpKVObjList->GetByID(id));
            int words[1] = {item->ID()};
            SendHostMessage(ITEM_LOST_MESSAGE, words, 1, -1);
            DestroyObject(item);
        }
    }
}
