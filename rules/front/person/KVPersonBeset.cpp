// Socketing gems into equipment, taking them out, the wear of socketed gems and the periodic
// wear of carried items.

#include <algorithm>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_SceneEntry.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/system.h"

namespace
{
constexpr int kBesetExcelIDAttr = 3;
constexpr int kSocketCountAttr = 23;
constexpr int kWearAttr = 25;
constexpr int kStaysBrokenAttr = 33;
constexpr int kNoBesetAttr = 35;
constexpr int kSocketIndexAttr = 39;
constexpr int kBesetFlagAttr = 96;
constexpr int kFlagWordAttr = 98;
constexpr int kTimeWearAttr = 107;
constexpr int kPanelAttr = 108;
constexpr int kSocketSlots = 6;
constexpr int kBoundGemFlag = 0x2;

int ExcelID(const CKVItem& item)
{
    return item.GetInt(kBesetExcelIDAttr);
}

int SocketCount(const CKVItem& equip)
{
    const int id = ExcelID(equip);
    return id >= 490000 && id <= 490029 ? equip.GetSocketSteps() : equip.GetInt(kSocketCountAttr);
}

bool IsEquipCheckIndex(int index)
{
    return index >= 0 && index <= 3;
}

// Whether a gem's effect is put on the equipment itself: a scroll, or a check index 0 to 3.
bool GemEffectOnEquip(int equipExcelID, int index)
{
    return IsScrollItem(static_cast<DWORD>(equipExcelID)) || IsEquipCheckIndex(index);
}

// Gems 431744 and 431763 go only into the equipment that the limit table lists in its one
// column (the table's general key column lies past it).
bool IsBesetAllowedByLimitTable(int equipExcelID)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_HAVE_BESET_LIMIT, nullptr);
    return table && table->FindLn(0, equipExcelID) >= 0;
}
}  // namespace

void CKVPerson::GemEffectToEquip(CKVItem* equip, CKVItem* gem, int code)
{
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (!effects || !equip || !gem) return;
    effects->AddItemEffectToItem(equip, gem, 0, code);
}

int CKVPerson::AddPersonEquipBesetEffect(CKVItem* equip)
{
    if (!equip || SocketCount(*equip) <= 0) return 0;
    const int excelID = ExcelID(*equip);
    const int index = GetGemEffectCheckIndex(excelID);
    if (!IsScrollItem(static_cast<DWORD>(excelID)) && !IsEquipCheckIndex(index)) return 0;
    for (CKVItem* gem : ChildItems(*equip)) AddPersonItemEffect(gem, equip, 9, index);
    return 1;
}

void CKVPerson::DelPersonEquipBesetEffect(CKVItem* equip)
{
    if (!equip || SocketCount(*equip) <= 0) return;
    for (CKVItem* gem : ChildItems(*equip)) DelPersonItemEffect(gem);
}

int CKVPerson::IsCanBeset(CKVItem* equip, CKVItem* gem, int checkExtra)
{
    if (!equip || !gem || equip->GetType() != KV_TYPE_ITEM || gem->GetType() != KV_TYPE_ITEM) return -1;
    const int flag = equip->GetInt(kBesetFlagAttr);
    if (flag != 1 && flag != -1) return -2;

    const int sockets = SocketCount(*equip);
    const int gemID = ExcelID(*gem);
    const bool enchant = FuMoShu(static_cast<DWORD>(gemID)) != 0;
    if (equip->ChildCount() < sockets && !(enchant && sockets >= 3))
    {
        if (enchant || gem->GetInt(kNoBesetAttr) != 0) return -4;
        if ((gemID == 431744 || gemID == 431763) && !IsBesetAllowedByLimitTable(ExcelID(*equip))) return -5;
        return 1;
    }

    const CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng || checkExtra == 0 || !mng->IsExtraBesetEquip(static_cast<DWORD>(ExcelID(*equip)))) return -3;
    if (sockets == 3)
    {
        for (const CKVItem* held : ChildItems(*equip))
            if (FuMoShu(static_cast<DWORD>(ExcelID(*held)))) return -3;
        return 1;
    }
    return sockets >= 3 ? 1 : -1;
}

int CKVPerson::BesetItem(CKVItem* equip, CKVItem* gem, int applyEffects, int checkExtra)
{
    if (!equip || !gem) return -2;
    const int allowed = IsCanBeset(equip, gem, checkExtra);
    if (allowed != 1) return allowed;
    const int panel = gem->GetInt(kPanelAttr);
    if (panel == -1) return -3;

    bool taken[kSocketSlots] = {};
    for (const CKVItem* held : ChildItems(*equip))
    {
        const int index = held->GetInt(kSocketIndexAttr);
        if (index < 0 || index >= kSocketSlots) return -8;
        taken[index] = true;
    }
    int socket = 0;
    while (socket < kSocketSlots && taken[socket]) ++socket;
    if (socket == kSocketSlots) return -3;  // an extra gem beyond six sockets has no index
    gem->SetInt(kSocketIndexAttr, socket);
    gem->SetInt(kPanelAttr, -1);

    if (GetType() == KV_TYPE_PLAYER) static_cast<CKVPlayer*>(this)->RemoveBakItem(gem->ID());
    const int gemFlags = gem->GetInt(kFlagWordAttr);
    if (!(equip->GetInt(kFlagWordAttr) & kBoundGemFlag) && (gemFlags & kBoundGemFlag))
        equip->SetCollEquid(static_cast<unsigned char>(gemFlags));

    RemoveItem(gem, panel);
    equip->AddChild(gem->ID());
    gem->SetParent(equip->ID());
    equip->SetInt(kBesetFlagAttr, 1);

    const int equipID = ExcelID(*equip);
    const int index = GetGemEffectCheckIndex(equipID);
    const bool onEquip = GemEffectOnEquip(equipID, index);
    if (applyEffects && onEquip) AddPersonItemEffect(gem, equip, 9, index);
    if (onEquip) GemEffectToEquip(equip, gem, index * 100 + 2);
    return 1;
}

int CKVPerson::DropBesetItem(CKVItem* equip, CKVItem* gem, int removeEffects, int)
{
    if (!equip || !gem) return -1;
    if (SocketCount(*equip) <= 0) return -2;
    // A gem comes off the equipment the way it went on, a scroll's stamp or book included.
    const int index = GetGemEffectCheckIndex(ExcelID(*equip));
    if (GemEffectOnEquip(ExcelID(*equip), index)) GemEffectToEquip(equip, gem, index * 100 + 3);
    if (removeEffects) DelPersonItemEffect(gem);
    gem->SetParent(ID());
    equip->RemoveChild(gem->ID());
    DestroyObject(gem);
    if (equip->ChildCount() == 0) equip->SetInt(kBesetFlagAttr, -1);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendItemWearMsg(this, equip, 3);
    return 1;
}

int CKVPerson::DropEquipAllBeset(CKVItem* equip, int removeEffects)
{
    if (!equip) return -1;
    if (SocketCount(*equip) <= 0) return -2;
    std::vector<int> ids;
    POSITION pos = equip->GetHeadPosChild();
    while (pos) ids.push_back(equip->GetNextChild(pos));
    for (int id : ids)
        if (CKVItem* gem = CKVOperatorMng::GetItemByID(id)) DropBesetItem(equip, gem, removeEffects, 0);
    return 1;
}

int CKVPerson::UnBesetAllItem(CKVItem* equip, CKVItem** gems, int& count, int)
{
    if (!equip || !gems || count < 3) return -1;
    const std::vector<CKVItem*> held = ChildItems(*equip);
    if (count < static_cast<int>(held.size())) return -1;

    const int index = GetGemEffectCheckIndex(ExcelID(*equip));
    const bool onEquip = GemEffectOnEquip(ExcelID(*equip), index);
    count = 0;
    for (CKVItem* gem : held)
    {
        gems[count++] = gem;
        gem->SetParent(-1);
        gem->SetInt(kPanelAttr, -1);
        gem->SetInt(kSocketIndexAttr, -1);
        if (onEquip) GemEffectToEquip(equip, gem, index * 100 + 3);
    }
    equip->ClearChild();
    equip->SetInt(kBesetFlagAttr, -1);
    return 1;
}

void CKVPerson::DelChildItem(CKVItem* equip)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng || !equip || SocketCount(*equip) <= 0) return;
    const int panel = equip->GetInt(kPanelAttr);
    const bool worn = panel == 3 || panel == 13;
    for (CKVItem* gem : ChildItems(*equip))
    {
        if (gem->GetInt(kTimeWearAttr) == 0) continue;
        if (gFormulaParaSet.GemWear.GemWearSwitch == 1 && GetUIItemTypeByID(ExcelID(*gem)) == 3 && panel != 3) continue;
        int wear = gem->GetInt(kWearAttr);
        if (wear > 0)
        {
            const int next = wear - 10;
            gem->SetInt(kWearAttr, next);
            if (wear / 100 != next / 100) mng->SendItemWearMsg(this, equip, panel);
            wear = next;
        }
        if (wear >= 1) continue;
        if (worn) DelPersonItemEffect(gem);
        if (gem->GetInt(kStaysBrokenAttr) == 0) DropBesetItem(equip, gem, worn || panel == 37 ? 1 : 0, 1);
    }
}

namespace
{
constexpr size_t kWearQueueLimit = 5;
constexpr int kTimedItemUIType = 17;
constexpr int kActivityItemUIType = 31;
constexpr int kNoWearActivity = 7;
// Items that wear even on a killed person.
constexpr int kWearWhenKilled[] = {444011, 7200014, 7200015, 444074, 444075};
// Items that wear while the wear protection runs.
constexpr int kWearUnderProtection[] = {444011, 443416, 7200014, 7200015, 441701, 441799, 441734, 441780,
                                        441804, 441805, 440432,  440435,  441818, 440565, 440581, 440806,
                                        440822, 441451, 444101,  444102,  560012, 560013, 560014, 560015,
                                        560016, 440823, 441458,  443415,  444074, 444075};
// Items that vanish once worn out.
constexpr int kVanishWhenWorn[] = {443416, 443415, 441701, 441734, 441804, 440432, 441818, 440581, 440822, 444101,
                                   560012, 560014, 560016, 444011, 441458, 444074, 441799, 441780, 441805, 440435,
                                   440565, 440806, 441451, 444102, 560013, 560015, 440823, 444075};

template <size_t N>
bool WearListHas(const int (&list)[N], int id)
{
    return std::find(std::begin(list), std::end(list), id) != std::end(list);
}
}  // namespace

void CKVPerson::ReduceItemWearByTime()
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng) return;
    const bool protectedWear =
        GetType() == KV_TYPE_PLAYER && static_cast<const CKVPlayer*>(this)->GetForbReduceWear() != 0;
    const bool gemWear = gFormulaParaSet.GemWear.GemWearSwitch == 1;
    std::vector<CKVItem*> queue;
    // False when the queue is full; an item already queued stays queued once.
    auto enqueue = [&queue](CKVItem* item)
    {
        if (std::find(queue.begin(), queue.end(), item) != queue.end()) return true;
        if (queue.size() >= kWearQueueLimit) return false;
        queue.push_back(item);
        return true;
    };

    for (int i = 0; i < mng->GetAllPanelNumber(); ++i)
    {
        const int panel = mng->GetCurPanelNum(i);
        CAutoPanel handle = GetItemPanel(panel);
        if (!handle.get()) continue;
        for (CKVItem* item : ChildItems(*handle.get()))
        {
            const int id = ExcelID(*item);
            if (m_bHaveKill && !WearListHas(kWearWhenKilled, id)) continue;
            const int uiType = GetUIItemTypeByID(id);
            if (protectedWear)
            {
                if (gemWear) DelChildItem(item);
                if (uiType != kTimedItemUIType && !WearListHas(kWearUnderProtection, id)) continue;
            }
            if ((id == 444074 && IsUseEnterSceneItem(254)) || (id == 444075 && IsUseEnterSceneItem(284))) continue;

            const int wear = item->GetInt(kWearAttr);
            if (id == 444011 && wear <= 0) enqueue(item);
            if ((id == 444074 || id == 444075 || WearListHas(kVanishWhenWorn, id)) && wear < 1) enqueue(item);
            DelChildItem(item);
            if ((id == 7200014 || id == 7200015) && item->GetInt(kWearAttr) < 1) enqueue(item);

            const int before = item->GetInt(kWearAttr);
            if (before < 1) continue;
            if ((uiType == kTimedItemUIType || uiType == kActivityItemUIType) &&
                GetRandActivityState() == kNoWearActivity)
                continue;
            if (!(item->GetInt(kTimeWearAttr) & 1) || (item->IsTalismanItem() && !item->IsActiveTalismanItem()))
                continue;
            const int next = before - 10;
            item->SetInt(kWearAttr, next);
            if (next == 0)
            {
                if (item->GetInt(kStaysBrokenAttr) != 0)
                {
                    if (panel == 3) mng->CalcAllEquipCanUse(this, -1, item, -1);
                }
                else if (!enqueue(item))
                {
                    item->SetInt(kWearAttr, 1);
                }
            }
            if (before / 100 != item->GetInt(kWearAttr) / 100) mng->SendItemWearMsg(this, item, panel);
        }
    }

    for (CKVItem* item : queue)
    {
        CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(10016), this, item, "KVPerson", __LINE__, 0);
        int lostID = ExcelID(*item);
        if (static_cast<DWORD>(lostID) == gFormulaParaSet.ItemInvalidExcelID) lostID = item->GetInt(100);
        OutPutloseItemLog(0xE0010015u, "KVPerson", __LINE__,
                          "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>", 1001, 0, lostID,
                          plat::GuidToString(item->GetItemGUID()).c_str());
        if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(this, item, 0xFFFF);
    }
}
