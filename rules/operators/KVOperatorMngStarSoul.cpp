// Star souls: augury, the augury window's commands, merging and the plate bonus removal.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/OperaLog.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVChildren.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/functions/KVFunc_Monster.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kStarSource = "KVOperatorMng";
constexpr int kStarCursorPanel = 0;
constexpr int kStarBagPanel = 47;
constexpr int kStarBagTargetPanel = 48;
constexpr int kStarAuguryPanel = 49;
constexpr int kStarAuguryTargetPanel = 50;
constexpr int kStarBagColumns = 4;
constexpr int kStarBagRows = 6;
constexpr int kStarAuguryColumns = 5;
constexpr int kStarAuguryRows = 2;
constexpr int kStarGradeAttr = 18;
constexpr int kStarMoneyAttr = 156;
constexpr int kStarAuguryMission = 20180917;
constexpr int kStarMissionInfo = 55766;
constexpr int kStarMaxAuguryLevel = 4;
constexpr WORD kStarStatePack = 13280;
constexpr WORD kStarCountPack = 13278;
constexpr WORD kStarMergePack = 13281;
constexpr auto kStarLogAugury = static_cast<ENUM_OPERA_LOG_TYPE>(10084);
constexpr auto kStarLogMerge = static_cast<ENUM_OPERA_LOG_TYPE>(10085);

bool StarOpen()
{
    return gFormulaParaSet.XingChenOpen.XingChenOpen == 1;
}

void StarPack(CKVPlayer* player, WORD id, WORD p1, const void* data, WORD length)
{
    if (gpKVCmdCentral)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, 0xFFFF, 0xFFFF, data, length);
}

void StarStateMsg(CKVPlayer* player)
{
    const int32_t score = player->GetShoppingScore();
    StarPack(player, kStarStatePack, static_cast<WORD>(player->GetAuguryLevel()), &score, sizeof(score));
}

void StarCountMsg(CKVPlayer* player)
{
    const int32_t count = player->GetAuguryNum();
    StarPack(player, kStarCountPack, 0xFFFF, &count, sizeof(count));
}

void StarMergeMsg(CKVPlayer* player, WORD result)
{
    StarPack(player, kStarMergePack, result, nullptr, 0);
}

void StarRoll(CKVPlayer* player, const char16_t* text)
{
    ShowRollMsg(player, text, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
}

int64_t StarExp(const CKVItem* item)
{
    SKVXingHunInfo info;
    item->GetXingHunInfo(info);
    return static_cast<int64_t>(static_cast<uint64_t>(info.dwValue[0]) | static_cast<uint64_t>(info.dwValue[1]) << 32);
}

void SetStarExp(CKVItem* item, int64_t exp)
{
    SKVXingHunInfo info;
    const auto bits = static_cast<uint64_t>(exp);
    info.dwValue[0] = static_cast<DWORD>(bits);
    info.dwValue[1] = static_cast<DWORD>(bits >> 32);
    item->SetXingHunInfo(info);
}

bool IsExpStar(int excelID)
{
    for (int id : gFormulaParaSet.ExpStarExecelId)
        if (id == excelID) return true;
    return false;
}

// A star soul that takes part in merging.
bool IsMergeableStar(const CKVItem* item)
{
    return item && item->IsXingHunItem() && item->GetInt(kStarGradeAttr) != 1;
}

const int32_t* StarGradeList(int grade)
{
    const auto& p = gFormulaParaSet;
    switch (grade)
    {
        case 0:
            return p.WhiteRandItem;
        case 1:
            return p.BlueRandItem;
        case 2:
            return p.YellowRandItem;
        case 3:
            return p.PurpleRandItem;
        case 4:
            return p.MaypopRandItem;
        case 5:
            return p.OrangeRandItem;
        default:
            return nullptr;
    }
}

const int32_t* StarThresholds(int level)
{
    const auto& p = gFormulaParaSet;
    switch (level)
    {
        case 0:
            return p.XingHunCreatePro_1;
        case 1:
            return p.XingHunCreatePro_2;
        case 2:
            return p.XingHunCreatePro_3;
        case 3:
            return p.XingHunCreatePro_4;
        case 4:
            return p.XingHunCreatePro_5;
        default:
            return nullptr;
    }
}

void StarDelete(CKVPlayer* player, CKVItem* item)
{
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, 0xFFFF);
}

std::vector<CKVItem*> StarPanelItems(CKVPlayer* player, int panel)
{
    std::vector<CKVItem*> items;
    const CAutoPanel handle = player->GetItemPanel(panel);
    const CKVChildren* list = handle.get();
    if (!list) return items;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
        if (CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos))) items.push_back(item);
    return items;
}

void StarCurrencyLog(CKVPlayer* player, ENUM_OPERA_LOG_TYPE type, const char* text)
{
    STableCurrencyLog record{};
    CKVOperatorMng::InitOutputOperaLogPara(record, type, 0x60010000u, player, nullptr, nullptr, 0);
    std::snprintf(record.szText, sizeof(record.szText), "%s", text);
    OutputOperaLog(record);
}

// Sells one soul of panel 49 to the NPC trade: the price, or -1 when the trade refuses it.
int StarSell(CKVPlayer* player, CKVItem* soul)
{
    if (player->DealNPCTrade(4, kStarAuguryPanel, soul->ID(), 0, 1, -1, -1) != 0) return -1;
    const int price =
        KVD_CalcItemObjMoney(soul, player->GetNpcTradePricePara(), static_cast<ENUM_ITEMVALUECALCTYPE>(1));
    SChangeMoneyPara money{price, static_cast<ENUM_CHANGE_MONEY_CAUSE>(9), soul->GetInt(3), -1};
    player->DoGetMoney(money, true);
    player->MsgInfoMissionGetItem(static_cast<DWORD>(soul->GetInt(3)));
    return price;
}

void StarSaleMsg(CKVPlayer* player, const CKVItem* soul, int price)
{
    const int32_t body[3] = {soul->GetInt(39), soul->GetInt(40), price};
    StarPack(player, kStarStatePack, 2, body, sizeof(body));
}
}  // namespace

int CKVOperatorMng::HasFreeAuguryCell(CKVPlayer* player)
{
    if (!player) return 0;
    for (int y = 0; y < kStarAuguryRows; ++y)
        for (int x = 0; x < kStarAuguryColumns; ++x)
            if (!GetItemByPanelPos(player, kStarAuguryPanel, x, y)) return 1;
    return 0;
}

int CKVOperatorMng::CountFreeStarBagCells(CKVPlayer* player)
{
    if (!player) return 0;
    int free = 0;
    for (int y = 0; y < kStarBagRows; ++y)
        for (int x = 0; x < kStarBagColumns; ++x)
            if (!GetItemByPanelPos(player, kStarBagPanel, x, y)) ++free;
    return free;
}

int CKVOperatorMng::XingHunAugury(CKVPlayer* player, WORD level, WORD quiet, WORD, const void*, int)
{
    if (!player || player->IsHaveKill()) return -1;
    const int L = level;
    if (!StarOpen() || L > kStarMaxAuguryLevel) return 0;
    const int own = player->GetAuguryLevel();
    if (L > own || (L < own && L != 0))
    {
        StarRoll(player, u"占卜等级不一致，请重新占卜！");
        StarStateMsg(player);
        return 0;
    }
    if (!HasFreeAuguryCell(player)) return 0;
    const int cost = gFormulaParaSet.AuguryMoney[L];
    if (player->GetInt(kStarMoneyAttr) < cost)
    {
        OutputError(0xE001000Eu, kStarSource, __LINE__, "占卜资金不足");
        StarRoll(player, u"占卜资金不足!");
        return 0;
    }
    if (!GetPersonByCRID(player->ID())) return 0;
    int exp = GetPersonMissionValue(player, kStarAuguryMission, 0);
    if (exp < 0) exp = 0;
    const int need = gFormulaParaSet.AuguryExp[L];
    if (need == 0 || exp < need)
    {
        OutputError(0xE001000Eu, kStarSource, __LINE__, "占卜经验不足");
        StarRoll(player, u"占卜道具不足!");
        return 0;
    }

    const int r = RandomInRange(1, 101);
    const int32_t* thresholds = StarThresholds(L);
    int grade = 0;
    for (int i = 0; i < 6 && thresholds[i] >= r; ++i) grade = i;
    const int32_t* list = StarGradeList(grade);
    const int maxItems = gFormulaParaSet.MaxRandItem;
    const int pick = RandomInRange(1, maxItems) - 1;
    const int id = list && pick >= 0 && pick < 25 ? list[pick] : 0;
    if (!list || id == 0)
    {
        OutputError(0xE001000Eu, kStarSource, __LINE__, list ? "没有占卜出物品" : "品质随机出错");
        return 0;
    }
    CKVItem* soul = CreateItemFromTable(id, CREATE_ITEM_AD_ALL, 1, 1, 1);
    if (!soul) return 0;
    if (!player->TestAutoItemPutEx(soul, kStarAuguryPanel, nullptr, nullptr))
    {
        StarDelete(player, soul);
        return 0;
    }
    if (!player->AutoItemPutEx(soul, kStarAuguryPanel, nullptr, 1))
    {
        StarDelete(player, soul);
        return 0;
    }
    // The soul is placed: now the augury is paid.
    if (cost > 0)
    {
        SChangeMoneyPara money{-cost, static_cast<ENUM_CHANGE_MONEY_CAUSE>(14), player->IDGlobal(), id};
        player->DoGetMoney(money, true);
    }
    EditMissionValue(player, kStarAuguryMission, exp - need, kStarMissionInfo, 1);
    char text[128];
    std::snprintf(text, sizeof(text), "ZhanBu GetXingHun %d , Use Money %d , Exp %d", id, cost, need);
    StarCurrencyLog(player, kStarLogAugury, text);
    SendUpdateItemInfoMsg(player, kStarAuguryPanel, -1, -1, 1);

    if (L == own)
    {
        const int draw = RandomInRange(1, 100);
        int next = gFormulaParaSet.AuguryProbability[L] / 100 < draw ? 0 : own + 1;
        next = std::clamp(next, 0, kStarMaxAuguryLevel);
        player->SetAuguryLevel(next);
    }
    player->SetShoppingScore(player->GetShoppingScore() + 1);
    player->SetAuguryNum(player->GetAuguryNum() + 1);
    if (quiet != 1)
    {
        StarRoll(player, u"占卜成功！");
        StarStateMsg(player);
        StarCountMsg(player);
    }
    return 1;
}

namespace
{
// Moves one soul of panel 49 into the star-soul bag: 1 moved, 0 the bag is full.
int StarMoveToBag(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* soul)
{
    (void)mng;
    const int placed = player->AutoItemPutEx(soul, kStarBagPanel, nullptr, 1);
    if (placed == 0) return 0;
    if (placed == 1)
    {
        // Merged into a stack of the bag: the object itself is used up.
        player->RemoveItem(soul, kStarAuguryPanel);
        StarDelete(player, soul);
    }
    else
    {
        const CAutoPanel augury = player->GetItemPanel(kStarAuguryPanel);
        if (augury.get()) augury->RemoveChild(soul->ID());
    }
    return 1;
}
}  // namespace

int CKVOperatorMng::AuguryDlgDo(CKVPlayer* player, WORD command, WORD p2, WORD p3, const void* data, int length)
{
    if (!player || player->IsHaveKill() || !StarOpen()) return 0;
    int32_t cell[2] = {-1, -1};
    const bool haveCell = data && length == 8;
    if (haveCell) std::memcpy(cell, data, sizeof(cell));
    switch (command)
    {
        case 1:
        {
            int sold = 0;
            for (CKVItem* soul : StarPanelItems(player, kStarAuguryPanel))
            {
                if (soul->GetInt(kStarGradeAttr) > p2) continue;
                const int price = StarSell(player, soul);
                if (price < 0) continue;
                StarSaleMsg(player, soul, price);
                player->RemoveItem(soul, kStarAuguryPanel);
                StarDelete(player, soul);
                ++sold;
            }
            if (sold == 0) return 0;
            SendUpdateItemInfoMsg(player, kStarAuguryPanel, -1, -1, 1);
            return 1;
        }
        case 2:
        {
            if (p2 >= 6 || p2 != player->GetAuguryLevel())
            {
                StarRoll(player, u"占卜等级大于角色占卜等级，不能占卜！");
                StarStateMsg(player);
                return 0;
            }
            int done = 0;
            while (HasFreeAuguryCell(player) && XingHunAugury(player, p2, 1, p3, nullptr, 0) == 1) ++done;
            if (done == 0) return 0;
            StarStateMsg(player);
            StarRoll(player, u"占卜成功！");
            StarCountMsg(player);
            return 1;
        }
        case 3:
            return XingHunUpdateLevel(player, kStarAuguryPanel, p2, p3, data, length);
        case 4:
        case 5:
        {
            std::vector<CKVItem*> souls;
            if (command == 4)
            {
                souls = StarPanelItems(player, kStarAuguryPanel);
            }
            else
            {
                if (!haveCell) return 0;
                CKVItem* soul = GetItemByPanelPos(player, kStarAuguryPanel, cell[0], cell[1]);
                if (!soul) return 0;
                souls.push_back(soul);
            }
            int moved = 0;
            for (CKVItem* soul : souls)
            {
                if (soul->GetInt(kStarGradeAttr) <= 1) continue;
                if (!StarMoveToBag(*this, player, soul))
                {
                    if (moved)
                    {
                        SendUpdateItemInfoMsg(player, kStarAuguryPanel, -1, -1, 1);
                        SendUpdateItemInfoMsg(player, kStarBagPanel, -1, -1, 1);
                    }
                    StarRoll(player, u"主页背包已满，请先清理再放入!");
                    return 0;
                }
                ++moved;
            }
            if (moved == 0) return 0;
            SendUpdateItemInfoMsg(player, kStarAuguryPanel, -1, -1, 1);
            SendUpdateItemInfoMsg(player, kStarBagPanel, -1, -1, 1);
            StarRoll(player, u"星魂已成功移至星盘!");
            return 1;
        }
        case 6:
        {
            if (!haveCell) return 0;
            CKVItem* soul = GetItemByPanelPos(player, kStarAuguryPanel, cell[0], cell[1]);
            if (!soul) return 0;
            const int price = StarSell(player, soul);
            if (price < 0) return 0;
            StarSaleMsg(player, soul, price);
            player->RemoveItem(soul, kStarAuguryPanel);
            SendUpdateItemInfoMsg(player, kStarAuguryPanel, -1, -1, 1);
            DestroyObject(soul);
            return 1;
        }
        default:
            return 0;
    }
}

int CKVOperatorMng::XingHunUpdateLevel(CKVPlayer* player, WORD panel, WORD, WORD, const void* data, int length)
{
    if (!player || player->IsHaveKill()) return 0;
    if (!StarOpen())
    {
        StarMergeMsg(player, 2);
        return 0;
    }
    CExcelTableMng& table = g_XingHunUpdateTable;
    if (!table.IsLoaded())
    {
        StarMergeMsg(player, 3);
        return 0;
    }
    enum
    {
        CURSOR_FORM,
        BAG_FORM,
        AUGURY_FORM
    } form;
    CKVItem* receiving = nullptr;
    std::vector<CKVItem*> merged;
    int sourcePanel = -1;
    if (panel == kStarBagPanel && data && length == 8)
    {
        int32_t cell[2];
        std::memcpy(cell, data, sizeof(cell));
        form = CURSOR_FORM;
        receiving = GetItemByPanelPos(player, kStarBagPanel, cell[0], cell[1]);
        CKVItem* cursor = GetItemByPanelPos(player, kStarCursorPanel, 0, 0);
        if (!receiving || !cursor)
        {
            StarMergeMsg(player, 3);
            return 0;
        }
        if (!IsMergeableStar(cursor)) return 0;
        merged.push_back(cursor);
        sourcePanel = kStarCursorPanel;
    }
    else if (panel == kStarBagPanel)
    {
        form = BAG_FORM;
        receiving = GetItemByPanelPos(player, kStarBagTargetPanel, 0, 0);
        if (!receiving)
        {
            const std::vector<CKVItem*> target = StarPanelItems(player, kStarBagTargetPanel);
            if (target.empty()) return 0;
            receiving = target.front();
        }
        sourcePanel = kStarBagPanel;
        merged = StarPanelItems(player, kStarBagPanel);
    }
    else if (panel == kStarAuguryPanel)
    {
        form = AUGURY_FORM;
        const std::vector<CKVItem*> target = StarPanelItems(player, kStarAuguryTargetPanel);
        if (target.empty())
        {
            StarMergeMsg(player, 3);
            return 0;
        }
        receiving = target.front();
        sourcePanel = kStarAuguryPanel;
        merged = StarPanelItems(player, kStarAuguryPanel);
    }
    else
    {
        return 1;
    }
    if (!IsMergeableStar(receiving) || IsExpStar(receiving->GetInt(3))) return 0;

    int64_t exp = StarExp(receiving);
    for (CKVItem* soul : merged)
    {
        if (!IsMergeableStar(soul)) continue;
        const int row = table.FindLn(0, soul->GetInt(3));
        if (row < 0)
        {
            StarMergeMsg(player, 3);
            return 0;
        }
        int gives = 0;
        table.Get(row, 5, gives, 0);
        exp += StarExp(soul) + gives;
    }
    const int oldID = receiving->GetInt(3);
    int row = table.FindLn(0, oldID);
    if (row < 0)
    {
        StarMergeMsg(player, 3);
        return 0;
    }
    const int maxLevel = gFormulaParaSet.MaxXingHunLevel;
    int startLevel = 0;
    table.Get(row, 1, startLevel, 0);
    if (startLevel >= maxLevel)
    {
        StarMergeMsg(player, form == AUGURY_FORM ? 3 : 4);
        return 0;
    }
    const int limit = form == AUGURY_FORM ? maxLevel - startLevel : maxLevel;
    const int rows = static_cast<int>(table.GetMaxLn());
    int newID = oldID;
    for (int steps = 0; steps < limit && row < rows; ++steps)
    {
        int level = 0, need = 0, next = -1;
        table.Get(row, 1, level, 0);
        if (level >= maxLevel) break;
        table.Get(row, 2, need, 0);
        if (exp < need) break;
        table.Get(row, 3, next, -1);
        exp -= need;
        newID = next;
        ++row;
    }
    // Experience beyond the highest level is lost.
    int reached = 0;
    if (row < rows) table.Get(row, 1, reached, 0);
    if (row >= rows || reached >= maxLevel) exp = 0;

    // The log lists the merged cells before they go.
    char text[512];
    if (form == CURSOR_FORM)
    {
        std::snprintf(text, sizeof(text), "HeCheng GetXingHun old id %d , new id %d , UseXingHun %d", oldID, newID,
                      merged.front()->GetInt(3));
    }
    else
    {
        const int columns = form == BAG_FORM ? kStarBagColumns : kStarAuguryColumns;
        const int cells = form == BAG_FORM ? 24 : 16;
        std::vector<int> used(static_cast<size_t>(cells), -1);
        for (CKVItem* soul : merged)
        {
            if (!IsMergeableStar(soul) || (form == AUGURY_FORM && IsExpStar(soul->GetInt(3)))) continue;
            const int index = soul->GetInt(40) * columns + soul->GetInt(39);
            if (index >= 0 && index < cells) used[static_cast<size_t>(index)] = soul->GetInt(3);
        }
        int at = std::snprintf(text, sizeof(text), "HeCheng GetXingHun old id %d , new id %d , %s", oldID, newID,
                               form == BAG_FORM ? "UseXingHun " : "Use XingHun ");
        for (int i = 0; i < cells && at > 0 && at < static_cast<int>(sizeof(text)); ++i)
            at += std::snprintf(text + at, sizeof(text) - static_cast<size_t>(at), i ? ",%d" : "%d",
                                used[static_cast<size_t>(i)]);
    }

    int deleted = 0;
    for (CKVItem* soul : merged)
    {
        if (soul->GetInt(kStarGradeAttr) == 1) continue;
        player->RemoveItem(soul, sourcePanel);
        StarDelete(player, soul);
        ++deleted;
    }
    if (newID != oldID && newID != -1) UpdateJingShiLevelItem(receiving, static_cast<DWORD>(newID));
    SetStarExp(receiving, exp);

    if (form == CURSOR_FORM)
    {
        if (receiving->GetInt(108) == kStarBagPanel)
            SendUpdateOneItemInfoMsg(player, kStarBagPanel, receiving);
        else
            SendUpdateItemInfoMsg(player, kStarBagPanel, -1, -1, 1);
        SendUpdateItemInfoMsg(player, kStarCursorPanel, -1, -1, 1);
    }
    else if (form == BAG_FORM)
    {
        SendUpdateOneItemInfoMsg(player, kStarBagTargetPanel, receiving);
        SendUpdateItemInfoMsg(player, kStarBagPanel, -1, -1, 1);
    }
    else
    {
        SendUpdateOneItemInfoMsg(player, kStarAuguryTargetPanel, receiving);
        SendUpdateItemInfoMsg(player, kStarAuguryPanel, -1, -1, 1);
    }
    StarCurrencyLog(player, kStarLogMerge, text);
    if (form != CURSOR_FORM && deleted > 0) StarMergeMsg(player, 1);
    return 1;
}
