// Talisman and enchant-book growth by materials, and the talisman reset.

#include <cstdint>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/forge/KVFunc_FaBao.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/functions/player/KVFunc_PointCharge.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kFaBaoSource = "KVFunc";
constexpr int kFaBaoUpgradePanel = 31;
constexpr int kFaBaoWorkPanel = 12;
constexpr int kFaBaoMainBag = 1;
constexpr WORD kFaBaoDisconnectMsg = 1067;
constexpr auto kFaBaoLogNewBook = static_cast<ENUM_OPERA_LOG_TYPE>(50017);
constexpr auto kFaBaoLogOldBook = static_cast<ENUM_OPERA_LOG_TYPE>(50013);

struct SFaBaoLimit
{
    DWORD maxExp;
    int factor;
};

// The default growth limit of an upgraded item.
SFaBaoLimit FaBaoDefaultLimit(DWORD id)
{
    switch (id)
    {
        case 431565:
        case 431580:
        case 431595:
        case 431610:
        case 431625:
        case 431640:
            return {2500000, 260};
        case 431692:
        case 431697:
        case 431702:
            return {4000000, 290};
        case 431693:
        case 431698:
        case 431703:
            return {7000000, 325};
        case 431694:
        case 431699:
        case 431704:
            return {13000000, 550};
        case 431695:
        case 431700:
        case 431705:
            return {20000000, 650};
        case 431696:
        case 431701:
        case 431706:
            return {30000000, 690};
        case 431745:
        case 431750:
        case 431755:
            return {34000000, 300};
        case 431746:
        case 431751:
        case 431756:
            return {38000000, 300};
        case 431747:
        case 431752:
        case 431757:
            return {42000000, 300};
        case 431748:
        case 431753:
        case 431758:
            return {46000000, 300};
        case 431749:
        case 431754:
        case 431759:
            return {90000000, 300};
        default:
            return {0, 0};
    }
}

// The book an enchant book turns into at its maximum; 0 for none.
DWORD FaBaoNextBook(DWORD id)
{
    if (id == 431565 || id == 431610) return 431692;
    if (id == 431580 || id == 431625) return 431697;
    if (id == 431595 || id == 431640) return 431702;
    const auto within = [id](DWORD lo, DWORD hi) { return id >= lo && id <= hi; };
    if (within(431692, 431695) || within(431697, 431700) || within(431702, 431705) || within(431745, 431748) ||
        within(431750, 431753) || within(431755, 431758))
        return id + 1;
    if (id == 431696 || id == 431701 || id == 431706) return id + 49;
    return 0;
}

bool FaBaoIsLastBook(DWORD id)
{
    return id == 431749 || id == 431754 || id == 431759;
}

void FaBaoRoll(CKVPlayer* player, const char16_t* text)
{
    ShowRollMsg(player, text, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
}

void FaBaoDelete(CKVPlayer* player, CKVItem* item)
{
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, 0xFFFF);
}

// Promotes the book at its maximum; false (nothing changed) when the next book cannot be made
// or placed.
bool FaBaoPromoteBook(CKVOperatorMng* mng, CKVPlayer* player, CKVItem* book)
{
    const DWORD next = FaBaoNextBook(static_cast<DWORD>(book->GetInt(3)));
    CKVItem* product = next ? CreateItemFromTable(static_cast<int>(next), CREATE_ITEM_AD_ALL, 1, 1, 1) : nullptr;
    if (!product) return false;
    book->InheritFromItemEffectex(product, 1);
    const int placed = player->AutoItemPutEx(product, kFaBaoMainBag, nullptr, 1);
    if (placed == 0)
    {
        FaBaoDelete(player, product);
        return false;
    }
    if (placed == 1)
    {
        FaBaoDelete(player, product);
    }
    else
    {
        CKVOperatorMng::OutputOperaLog(kFaBaoLogNewBook, player, product, kFaBaoSource, __LINE__, 0);
        mng->SendUpdateOneItemInfoMsgOnlyItem(player, product);
    }
    CKVOperatorMng::OutputOperaLog(kFaBaoLogOldBook, player, book, kFaBaoSource, __LINE__, 0);
    player->RemoveItem(book, kFaBaoUpgradePanel);
    mng->SendUpdateItemInfoMsg(player, kFaBaoUpgradePanel, -1, -1, 1);
    WriteConsumedItemLine(player->IDUser(), book, kFaBaoSource, __LINE__);
    FaBaoDelete(player, book);
    return true;
}
}  // namespace

int FaBaoDengJi(int excelID)
{
    if (excelID >= 590071 && excelID <= 590150) return 150 * ((excelID - 590071) % 8 + 1);
    if (excelID >= 590151 && excelID <= 590160) return 1900;
    return 0;
}

int FaBaoShengJi(CKVPlayer* player, WORD& code)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!player || !mng || !CKVItemMng::m_pKVItemMng) return 0;
    CKVItem* items[7] = {};
    for (int col = 0; col < 7; ++col)
        items[col] = CKVOperatorMng::GetItemByPanelPos(player, kFaBaoUpgradePanel, col, 0);
    for (int col = 1; col < 7; ++col)
        if (!items[col])
        {
            code = 10;
            return 0;
        }
    CKVItem* item = items[0];
    if (!item)
    {
        code = 0xFFFF;
        FaBaoRoll(player, u"没有可以升级的道具!!");
        return 0;
    }
    CExcelTableMng* materials = GetExcelTextTableFromType(ETT_SCROLL_CP, nullptr);
    CExcelTableMng* expTable = GetExcelTextTableFromType(ETT_FABAO_EXP, nullptr);
    if (!materials || !expTable || !materials->IsLoaded() || !expTable->IsLoaded())
    {
        code = 29;
        return 0;
    }
    const DWORD id = static_cast<DWORD>(item->GetInt(3));
    const SFaBaoLimit limit = FaBaoDefaultLimit(id);
    DWORD maxExp = limit.maxExp;
    int rate = 0;
    const int expRow = expTable->FindLn(1, static_cast<int>(id));
    if (expRow >= 0)
    {
        expTable->Get(expRow, 2, maxExp, 0xFFFFFFFFu);
        expTable->Get(expRow, 3, rate, -1);
    }
    const bool book = FuMoShu(id) != 0;
    if (!book && item->GetCurrentExp() >= maxExp)
    {
        code = 0xFFFF;
        FaBaoRoll(player, u"已经达到最大的经验值!!");
        return 0;
    }
    DWORD gained = 0;
    for (int col = 1; col < 7; ++col)
    {
        const int row = materials->FindLn(0, items[col]->GetInt(3));
        if (row < 0)
        {
            code = 0xFFFF;
            FaBaoRoll(player, u"某个升级材料不符合要求!!");
            return 0;
        }
        DWORD exp = 0xFFFFFFFFu;
        materials->Get(row, 1, exp, 0xFFFFFFFFu);
        gained += exp;
    }
    const int protect = gFormulaParaSet.FaHunProtect.FaHunProtectTime;
    const int64_t now = static_cast<int64_t>(plat::Time());
    const int64_t last = player->GetFaBaoUpgradeTime();
    if (protect > 0 && last != 0 && now < last + protect)
    {
        OutputError(0xE0010015u, kFaBaoSource, __LINE__, "角色id = %d，操作法魂升级过快踢下线", player->IDGlobal());
        if (gpKVCmdCentral)
        {
            int words[1] = {player->IDNet()};
            gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kFaBaoDisconnectMsg, words, 1, nullptr, -1);
        }
        return 0;
    }
    player->SetFaBaoUpgradeTime(now);

    const DWORD grown = item->GetCurrentExp() + gained;
    if (grown < maxExp || FaBaoIsLastBook(id) || !book)
    {
        const DWORD exp = (!book && grown > maxExp) ? maxExp : grown;
        item->SetCurrentExp(exp);
        if (rate < 0) rate = 100;
        const float ratio = maxExp ? static_cast<float>(exp) / static_cast<float>(maxExp) : 0.0f;
        if (!book)
            item->ChangeWYAttrByJL1(0, static_cast<float>(rate) * ratio * 0.01f, 0, 0);
        else
            item->ChangeWYAttrByJL1(1, static_cast<float>(limit.factor) * ratio * 0.00028571428f,
                                    static_cast<int>(maxExp), static_cast<int>(exp));
        mng->SendUpdateOneItemInfoMsg(player, kFaBaoUpgradePanel, item);
    }
    else if (!FaBaoPromoteBook(mng, player, item))
    {
        code = 0xFFFF;
        return 0;
    }
    for (int col = 1; col < 7; ++col)
    {
        WriteConsumedItemLine(player->IDUser(), items[col], kFaBaoSource, __LINE__);
        FaBaoDelete(player, items[col]);
    }
    code = 1;
    return 1;
}

int Is_FaBaoChongZhi(CKVPlayer* player)
{
    const CKVItem* item = SoleItemOfPanel(player, kFaBaoWorkPanel);
    return item && IsFaBao(static_cast<DWORD>(item->GetInt(3))) ? 1 : 0;
}

int FaBaoChongZhi(CKVPlayer* player)
{
    if (!Is_FaBaoChongZhi(player)) return 0;
    CKVItem* old = SoleItemOfPanel(player, kFaBaoWorkPanel);
    const int id = old->GetInt(3);
    const int cost = FaBaoDengJi(id) / 10 * gFormulaParaSet.MagicSoul.LgcMagicSoul;
    const int balance = player->GetCurrentPoint();
    if (static_cast<DWORD>(cost) > static_cast<DWORD>(balance)) return 0;
    CKVItem* fresh = CreateItemFromTable(id, CREATE_ITEM_AD_ALL, 1, 1, 1);
    if (!fresh) return 0;
    fresh->SetCollEquid(10);
    fresh->SetInt(25, fresh->GetWearMax());
    const int placed = player->AutoItemPutEx(fresh, kFaBaoWorkPanel, nullptr, 1);
    OutputInformation(0x60010000u, kFaBaoSource, __LINE__, "nRef = %d", placed);
    if (placed != 2)
    {
        // Merged into a stack or found no room: the old talisman stays and nothing is paid.
        WriteConsumedItemLine(player->IDUser(), fresh, kFaBaoSource, __LINE__);
        FaBaoDelete(player, fresh);
        return 0;
    }
    fresh->SetInt(97, 1);
    WriteConsumedItemLine(player->IDUser(), old, kFaBaoSource, __LINE__);
    FaBaoDelete(player, old);
    if (cost > 0)
    {
        player->SetPointChargeFlag(1);
        if (CKVOperatorMng::m_pKVOperatorMng) CKVOperatorMng::m_pKVOperatorMng->ZhuanPan(player, cost, 5);
        OutputInformation(0x60010000u, kFaBaoSource, __LINE__, "法魂重置:用户 <%d>, 重置成功扣点<%d>!",
                          player->IDGlobal(), cost);
        player->SetPoint(balance - cost);
        player->SetPointExp(cost, static_cast<PointType>(9));
        PostSaveCharacterFile(player);
        SendPointMoneyMsg(player, 0, player->GetCurrentPoint(), 0, static_cast<int>(player->GetGoldReserve()));
    }
    return 1;
}
