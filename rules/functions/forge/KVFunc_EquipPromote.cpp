#include "rules/functions/forge/KVFunc_EquipPromote.h"

#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/player/PlayerRecords.h"
#include "rules/functions/forge/KVFunc_ForgeCommon.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kPromoteSource = "KVFunc";
constexpr int kPromotePanel = 25;
constexpr int kPromoteMaxStar = 20;
constexpr int kPromoteSymbolKind = 50;
constexpr int kPromoteSymbol = 430399;
constexpr int kPromoteSymbolClass6 = 430563;
constexpr DWORD kPromoteNoOdds = 0xFFFFFFFFu;

// A cell of "StoneCondition" as an unsigned value; the target stays as it was for a row
// outside the table.
DWORD StoneCell(int row, int col, DWORD current)
{
    DWORD value = current;
    g_StoneConditionExc.GetDWORDValue(row, col, value, current);
    return value;
}

int StoneRows()
{
    return static_cast<int>(g_StoneConditionExc.GetMaxLn());
}

void ResendPromoteItem(CKVPlayer* player, CKVItem* item)
{
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
        mng->SendUpdateOneItemInfoMsg(player, kPromotePanel, item);
}

void LogPromoteItems(ENUM_OPERA_LOG_TYPE type, CKVPlayer* player, CKVItem* const* slots, int fee)
{
    for (int slot = 0; slot < 7; ++slot)
        if (slots[slot]) CKVOperatorMng::OutputOperaLog(type, player, slots[slot], 1, fee, kPromoteSource, __LINE__, 0);
}

void PayPromoteFee(CKVPlayer* player, DWORD fee)
{
    SChangeMoneyPara para{-static_cast<int32_t>(fee), static_cast<ENUM_CHANGE_MONEY_CAUSE>(5), player->IDGlobal(), -1};
    player->DoGetMoney(para, true);
}
}  // namespace

int IsGoodsCanPro(CKVItem* item, unsigned short& code)
{
    if (!item)
    {
        code = 3;
        return 0;
    }
    const int id = item->GetInt(3);
    const int tableType = GetItemTableTypeByItemID(id);
    if ((tableType != ITT_EQUIP && tableType != ITT_EQUIP_LIKE) || GetUIItemTypeByID(id) == 31)
    {
        code = 0;
        return 0;
    }
    if (item->GetProStarLv() >= kPromoteMaxStar)
    {
        code = 19;
        return 0;
    }
    return 1;
}

int IsEquidCanPro(DWORD, unsigned short&)
{
    return 1;
}

int IsProSuccessByProStar(CKVItem*, int&, DWORD*, DWORD)
{
    return 0;
}

int GetOddsByStoneID(DWORD, int&)
{
    return 0;
}

int IsProHaveItem(CKVPerson* person, DWORD* itemIds, DWORD count, DWORD symbolId, DWORD& code)
{
    if (!CKVOperatorMng::m_pKVOperatorMng) return 1;
    for (DWORD i = 0; itemIds && i < count; ++i)
    {
        if (!CKVOperatorMng::IsItemInPanel(kPromotePanel, person, static_cast<int>(itemIds[i])))
        {
            code = 3;
            return 0;
        }
    }
    if (!CKVOperatorMng::IsItemInPanel(kPromotePanel, person, static_cast<int>(symbolId)))
    {
        code = 3;
        return 0;
    }
    return 1;
}

int IsHaveKeepSym(CKVPerson* person, DWORD symbolId)
{
    if (!CKVOperatorMng::m_pKVOperatorMng) return 1;
    return CKVOperatorMng::IsItemInPanel(kPromotePanel, person, static_cast<int>(symbolId)) ? 1 : 0;
}

int ChangeProItem(CKVPlayer* player, CKVItem* item, DWORD count, int up)
{
    if (!item) return 1;
    const DWORD level = item->GetProStarLv();
    DWORD next = level;
    if (up == 1)
    {
        if (level <= static_cast<DWORD>(kPromoteMaxStar))
            next = level + count >= kPromoteMaxStar + 1 ? kPromoteMaxStar : level + count;
    }
    else
    {
        next = count > level ? 0 : level - count;
    }
    item->SetProStarLv(static_cast<unsigned char>(next));
    ResendPromoteItem(player, item);
    return 1;
}

int GetEquidOddsByStar(unsigned char star, DWORD kind, DWORD& fee, DWORD& odds)
{
    if (star > 250) return 0;
    DWORD feeCell = static_cast<DWORD>(fee);
    DWORD oddsCell = static_cast<DWORD>(odds);
    for (int row = 0; row < StoneRows(); ++row)
    {
        const DWORD rowKind = StoneCell(row, 0, 0);
        const DWORD rowStar = StoneCell(row, 1, 0);
        oddsCell = StoneCell(row, 2, oddsCell);
        feeCell = StoneCell(row, 3, feeCell);
        fee = feeCell;
        odds = oddsCell;
        if (rowStar == star && rowKind == static_cast<DWORD>(kind)) return 1;
    }
    return 0;
}

DWORD GetStoneOddsByExcID(unsigned char star, DWORD stoneId, EEquidDesStone& type, int equipClass)
{
    const DWORD id = static_cast<DWORD>(stoneId);
    for (int row = 0; row < StoneRows(); ++row)
    {
        if (StoneCell(row, 1, 0) != star) continue;
        if (equipClass == 6)
        {
            for (int k = 0; k < 3; ++k)
            {
                if (StoneCell(row, 4 + 2 * k, 0) + 1000u != id) continue;
                type = EQUID_DES_STONE_6;
                return StoneCell(row, 5 + 2 * k, 0);
            }
            continue;
        }
        for (int k = 0; k < 5; ++k)
        {
            if (StoneCell(row, 4 + 2 * k, 0) != id) continue;
            type = static_cast<EEquidDesStone>(k + 1);
            return StoneCell(row, 5 + 2 * k, 0);
        }
    }
    return 0;
}

DWORD GetStoneMaxProStar(DWORD stoneId)
{
    const DWORD id = static_cast<DWORD>(stoneId);
    DWORD best = 0;
    for (int row = 0; row < StoneRows(); ++row)
    {
        const DWORD level = StoneCell(row, 1, 0);
        for (int k = 0; k < 5; ++k)
        {
            const DWORD cell = StoneCell(row, 4 + 2 * k, 0);
            const bool match = cell == id || (k < 3 && cell + 1000u == id);
            if (!match) continue;
            if (level > best && level < static_cast<DWORD>(kPromoteMaxStar) &&
                StoneCell(row, 5 + 2 * k, 0) != kPromoteNoOdds)
                best = level;
            break;
        }
    }
    return best;
}

EEquidDesStone ReturnStoneTypeByItemID(DWORD objectId)
{
    if (!gpKVObjList || objectId >= gpKVObjList->GetMaxMaxKvObjs()) return EQUID_DES_STONE_NONE;
    CKVObject* object = gpKVObjList->GetByID(static_cast<int>(objectId));
    if (!object || object->ID() != static_cast<int>(objectId) || object->GetType() != KV_TYPE_ITEM)
        return EQUID_DES_STONE_NONE;
    return static_cast<EEquidDesStone>(object->GetInt(6));
}

void DeleteEquid(CKVPlayer* player, CKVItem* item)
{
    if (!player || !item || !CKVItemMng::m_pKVItemMng) return;
    ConsumeForgeItem(player, item, 1006, kPromoteSource, __LINE__);
}

void DownStarOrDelteEquid(CKVPlayer* player, CKVItem* item, unsigned short&)
{
    if (!player || !item) return;
    if (RandomInRange(0, 100) <= 20)
    {
        DeleteEquid(player, item);
        return;
    }
    const int level = item->GetProStarLv();
    item->SetProStarLv(static_cast<unsigned char>(level > 0 ? level - 1 : 0));
    ResendPromoteItem(player, item);
}

void DeleteSymbol(CKVPlayer* player, DWORD objectId)
{
    if (!player || !gpKVObjList || !CKVItemMng::m_pKVItemMng) return;
    CKVItem* item = CKVOperatorMng::GetItemByID(static_cast<int>(objectId));
    if (!item) return;
    ConsumeForgeItem(player, item, 1005, kPromoteSource, __LINE__);
}

void DeleteStuff(CKVPlayer* player, DWORD* objectIds, int count)
{
    if (!player || !objectIds) return;
    for (int i = 0; i < count && CKVItemMng::m_pKVItemMng; ++i)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(static_cast<int>(objectIds[i]));
        if (item) ConsumeForgeItem(player, item, 1006, kPromoteSource, __LINE__);
    }
}

int ProEquid(CKVPlayer* player, unsigned short& code)
{
    if (!CKVOperatorMng::m_pKVOperatorMng || !player || !CKVItemMng::m_pKVItemMng)
    {
        code = 7;
        return 0;
    }
    CKVItem* slots[7] = {};
    for (int slot = 0; slot < 7; ++slot)
        slots[slot] = CKVOperatorMng::GetItemByPanelPos(player, kPromotePanel, slot, 0);
    CKVItem* equip = slots[0];
    CKVItem* symbol = slots[6];
    if (!equip)
    {
        code = 9;
        return 0;
    }
    if (equip->GetInt(6) != 1 || GetItemTableTypeByItemID(equip->GetInt(3)) == ITT_GEM)
    {
        code = 1;
        return 0;
    }
    if (!IsGoodsCanPro(equip, code)) return 0;
    if (!slots[1] && !slots[2] && !slots[3] && !slots[4] && !slots[5])
    {
        code = 10;
        return 0;
    }
    const unsigned char star = equip->GetProStarLv();
    const int kind = equip->GetInt(5);
    DWORD fee = 0;
    DWORD baseOdds = 0;
    if (!GetEquidOddsByStar(star, static_cast<DWORD>(kind), fee, baseOdds))
    {
        code = 7;
        return 0;
    }
    if (static_cast<DWORD>(player->GetInt(156)) < static_cast<DWORD>(fee))
    {
        code = 14;
        return 0;
    }
    bool kindFound = false;
    bool starFound = false;
    for (int slot = 1; slot <= 5; ++slot)
    {
        if (!slots[slot]) continue;
        if (slots[slot]->GetInt(5) == kind) kindFound = true;
        if (GetStoneMaxProStar(static_cast<DWORD>(slots[slot]->GetInt(3))) >= star) starFound = true;
    }
    if (!kindFound)
    {
        code = 20;
        return 0;
    }
    if (!starFound)
    {
        code = 21;
        return 0;
    }
    int odds = static_cast<int>(baseOdds);
    bool takesPart[6] = {};
    bool anyStone = false;
    for (int slot = 1; slot <= 5; ++slot)
    {
        CKVItem* stone = slots[slot];
        if (!stone || stone->GetInt(5) != kind) continue;
        if (GetStoneMaxProStar(static_cast<DWORD>(stone->GetInt(3))) < star) continue;
        takesPart[slot] = true;
        anyStone = true;
        EEquidDesStone type = EQUID_DES_STONE_NONE;
        odds +=
            static_cast<int>(GetStoneOddsByExcID(star, static_cast<DWORD>(stone->GetInt(3)), type, equip->GetInt(7)));
    }
    if (!anyStone || odds == 0)
    {
        code = 12;
        return 0;
    }
    const bool success = odds >= 100 || RandomInRange(0, 100) <= odds;
    const int feeValue = static_cast<int>(fee);
    if (success)
    {
        code = 13;
        LogPromoteItems(static_cast<ENUM_OPERA_LOG_TYPE>(50004), player, slots, feeValue);
        for (int slot = 1; slot <= 5; ++slot)
            if (takesPart[slot]) ConsumeForgeItem(player, slots[slot], 0, kPromoteSource, __LINE__);
        if (symbol) CKVItemMng::m_pKVItemMng->DelItem(player, symbol, 0xFFFF);
        ChangeProItem(player, equip, 1, 1);
        PayPromoteFee(player, static_cast<DWORD>(fee));
        return 1;
    }
    code = 5;
    LogPromoteItems(static_cast<ENUM_OPERA_LOG_TYPE>(50005), player, slots, feeValue);
    const int needed = equip->GetInt(7) == 6 ? kPromoteSymbolClass6 : kPromoteSymbol;
    if (symbol && symbol->GetInt(5) == kPromoteSymbolKind && symbol->GetInt(3) == needed)
    {
        ConsumeForgeItem(player, symbol, 0, kPromoteSource, __LINE__);
    }
    else if (star <= 9)
    {
        ChangeProItem(player, equip, 1, 0);
    }
    else if (star <= 12)
    {
        DownStarOrDelteEquid(player, equip, code);
    }
    else
    {
        DeleteEquid(player, equip);
    }
    for (int slot = 1; slot <= 5; ++slot)
        if (takesPart[slot]) ConsumeForgeItem(player, slots[slot], 0, kPromoteSource, __LINE__);
    PayPromoteFee(player, static_cast<DWORD>(fee));
    return 0;
}
