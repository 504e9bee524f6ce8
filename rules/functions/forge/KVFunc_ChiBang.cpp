#include "rules/functions/forge/KVFunc_ChiBang.h"

#include <algorithm>
#include <array>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/items/KVFunc_ItemDelete.h"
#include "rules/functions/player/KVFunc_PointCharge.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kChiBangSource = "KVFunc";
constexpr int kChiBangWorkPanel = 12;
constexpr int kJiangHunPanel = 51;
constexpr WORD kJiangHunDonePack = 13259;
constexpr auto kJiangHunLogType = static_cast<ENUM_OPERA_LOG_TYPE>(50033);

void ChiBangDelete(CKVPlayer* player, CKVItem* item)
{
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, 0xFFFF);
}

int JiangHunRefuse(CKVPlayer* player, const char16_t* text)
{
    ShowRollMsg(player, text, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    return 0;
}
}  // namespace

int Is_ChiBangSengjiItem(CKVPlayer* player)
{
    const CKVItem* wing = SoleItemOfPanel(player, kChiBangWorkPanel);
    if (!wing) return -1;
    const int id = wing->GetInt(3);
    return g_ExcelChiBangUpGrade.IsLoaded() && g_ExcelChiBangUpGrade.FindLn(1, id) >= 0 ? id : -1;
}

int ChiBangSengji(CKVPlayer* player)
{
    if (!player) return -1;
    const int wingID = Is_ChiBangSengjiItem(player);
    if (wingID == -1 || !g_ExcelChiBangUpGrade.IsLoaded()) return -1;
    const int row = g_ExcelChiBangUpGrade.FindLn(1, wingID);
    if (row < 0) return -1;
    int productID = -1;
    g_ExcelChiBangUpGrade.Get(row, 2, productID, -1);
    std::array<int, 4> materials{};
    std::array<int, 4> counts{};
    for (int k = 0; k < 4; ++k)
    {
        g_ExcelChiBangUpGrade.Get(row, 3 + 2 * k, materials[k], -1);
        g_ExcelChiBangUpGrade.Get(row, 4 + 2 * k, counts[k], -1);
        if (GetItemNumByExcelID(materials[k], player, 0) < counts[k])
        {
            ShowRollMsg(player, u"阁下没有足够的材料。", MSG_FUNC_0, MSG_BALL_TYPE_0, 0);
            return -1;
        }
    }
    CKVItem* wing = SoleItemOfPanel(player, kChiBangWorkPanel, true);
    if (!wing) return 0;
    CKVItem* product = CreateItemFromTable(productID, CREATE_ITEM_AD_ALL, 1, 1, 1);
    if (!product) return -1;
    product->SetCollEquid(10);
    product->SetInt(25, product->GetWearMax());
    const int placed = player->AutoItemPutEx(product, kChiBangWorkPanel, nullptr, 1);
    OutputInformation(0x60010000u, kChiBangSource, __LINE__, "nRef = %d", placed);
    if (placed != 2)
    {
        // Merged into a stack or no room: the old wing and the materials stay.
        WriteConsumedItemLine(player->IDUser(), product, kChiBangSource, __LINE__);
        ChiBangDelete(player, product);
        return -1;
    }
    for (int k = 0; k < 4; ++k)
        if (counts[k] > 0) DeleteItemFromPerson(materials[k], counts[k], player, 1);
    product->SetInt(97, 1);
    WriteConsumedItemLine(player->IDUser(), wing, kChiBangSource, __LINE__);
    ChiBangDelete(player, wing);
    return 1;
}

int JiangHunUpdateLevelPos(int excelID)
{
    return excelID >= 423495 && excelID <= 423502 ? excelID - 423495 : -1;
}

int JiangHunUpdateLevel(CKVPlayer* player, WORD&)
{
    if (!player) return 0;
    if (gFormulaParaSet.JiangHun.JiangHunSwitch == 0) return JiangHunRefuse(player, u"将魂升级暂时为开启!");
    CKVItem* soul = CKVOperatorMng::GetItemByPanelPos(player, kJiangHunPanel, 0, 0);
    CKVItem* material = CKVOperatorMng::GetItemByPanelPos(player, kJiangHunPanel, 1, 0);
    if (!soul || !material) return JiangHunRefuse(player, u"没有放入待强化的装备!!");
    const int pos = JiangHunUpdateLevelPos(material->GetInt(3));
    if (pos < 0 || pos > 7) return JiangHunRefuse(player, u"放入强化材料不对!");
    SKVJiangHunInfo levels;
    soul->GetJiangHunInfo(levels);
    const int next = levels.nValue[pos] + 1;
    if (next > gFormulaParaSet.JiangHun.JiangHunMaxLevel) return JiangHunRefuse(player, u"将魂已经强化到最大登记!");
    for (int level : levels.nValue)
        if (next - level > 1) return JiangHunRefuse(player, u"将魂属性不符合升级条件!");
    CExcelTableMng& table = g_JiangHunUpdateLevelDataTable;
    if (!table.IsLoaded()) return JiangHunRefuse(player, u"将魂属升级表错误!");
    int need = 0;
    int values[4] = {0, 0, 0, 0};
    const int rows = static_cast<int>(table.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int id = -1;
        int level = -1;
        table.Get(row, 1, id, -1);
        table.Get(row, 2, level, -1);
        if (id != material->GetInt(3) || level != next) continue;
        table.Get(row, 3, need, 0);
        for (int k = 0; k < 4; ++k) table.Get(row, 4 + k, values[k], 0);
        break;
    }
    const int have = material->GetInt(97);
    if (have < need) return JiangHunRefuse(player, u"将魂材料数量不足!");
    levels.nValue[pos] = next;
    soul->SetJiangHunInfo(levels);
    soul->JiangHunUpdateEffect(pos, values[0], values[1], values[2], values[3]);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (mng) mng->SendUpdateOneItemInfoMsg(player, kJiangHunPanel, soul);
    if (have == need)
    {
        if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, material, 0xFFFF);
    }
    else
    {
        material->SetInt(97, have - need);
        if (mng) mng->SendUpdateOneItemInfoMsg(player, kJiangHunPanel, material);
    }
    CKVOperatorMng::OutputOperaLog(kJiangHunLogType, player, soul, kChiBangSource, __LINE__, 0);
    if (gpKVCmdCentral)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kJiangHunDonePack, 0, 0, 0, nullptr, 0);
    return 1;
}
