// Paid forging on the forge panels: a further socket opened with an enchant book (panel 29),
// the enchantment taken out with the removal tool (panel 29), and enchant books upgraded with
// materials (panel 30). Points are charged only once the operation's result has its place.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/records/CommandInfo.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/forge/KVFunc_ForgeCommon.h"
#include "rules/functions/items/KVFunc_ItemDelete.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kSocketSource = "KVOperatorMng";
constexpr int kSocketPanel = 29;
constexpr int kBookPanel = 30;
constexpr int kSocketGemCapacity = 32;
constexpr int kSocketSpecialType = 6;
constexpr int kSocketRemovalTool = 443555;
constexpr WORD kSocketCellClearMsg = 13327;

const SSpecialItemStiletto* StilettoRowOf(const CKVOperatorMng& mng, DWORD equipID)
{
    for (const SSpecialItemStiletto& row : mng.m_SpecialItemStilettoList)
        if (row.dwEquipID == equipID) return &row;
    return nullptr;
}

void RefuseForLackOfPoints(const CKVPlayer* player, unsigned short& code)
{
    code = 24;
    ShowRollMsg(player, u"点数不足，请充值!", static_cast<ENUM_MSG_FUNC>(0), static_cast<ENUM_MSG_BALL_TYPE>(0),
                0xFFFFFFFFu);
}

// The charge of a socket operation; the balance of the check is `balance`.
void ChargeSocketPoints(CKVOperatorMng& mng, CKVPlayer* player, int balance, int charge)
{
    player->SetPaidOptFlag(1);
    if (gFormulaParaSet.g_CustomVersion >= 9)
    {
        const int32_t fields[11] = {44,
                                    mng.m_nRequestSerial,
                                    static_cast<int32_t>(player->IDUser()),
                                    player->IDGlobal(),
                                    0,
                                    421002,
                                    4,
                                    1,
                                    0,
                                    charge,
                                    gFormulaParaSet.Optimize.ChangeGoldSwitch};
        uint8_t record[44];
        for (int i = 0; i < 11; ++i)
        {
            const auto value = static_cast<uint32_t>(fields[i]);
            for (int b = 0; b < 4; ++b) record[4 * i + b] = static_cast<uint8_t>(value >> (8 * b));
        }
        const WORD header[4] = {319, 2, 2, 0};
        if (gpKVCmdCentral) gpKVCmdCentral->SendWorldServerCmd(record, 44, header, -1);
        char text[120];
        std::snprintf(text, sizeof(text), "转盘扣除点数参照商品系统，扣点数%d", charge);
        mng.OutputOptLog(40005, 0, static_cast<DWORD>(player->IDGlobal()), player->GetName(), player->IDUser(), u"",
                         text);
    }
    OutputError(0xE001000Bu, kSocketSource, __LINE__, "优化:用户 <%d>, 清除扣点<%d>!", player->IDGlobal(), charge);
    player->SetPoint(std::max(balance - charge, 0));
    player->SetPointExp(charge, static_cast<PointType>(11));
}

// Gem back into the equipment at its socket index, with its effects on the player and the
// equipment.
void SocketGemInto(CKVPlayer* player, CKVItem* equip, CKVItem* gem, int index)
{
    gem->SetInt(108, -1);
    gem->SetInt(39, index);
    gem->SetParent(equip->ID());
    equip->AddChild(gem->ID());
    equip->SetInt(96, 1);
    const int check = GetGemEffectCheckIndex(equip->GetInt(3));
    if (check < 0 || check > 3) return;
    player->AddPersonItemEffect(gem, equip, 9, check);
    if (CKVSubEffectNewMng::m_pSubEffectNewMng)
        CKVSubEffectNewMng::m_pSubEffectNewMng->AddItemEffectToItem(equip, gem, 0, check * 100 + 2);
}

void LogSocketItem(CKVPlayer* player, int type, CKVItem* item)
{
    CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(type), player, item, 1, 0, kSocketSource, __LINE__,
                                   0);
}

// A product into the main bag: true when it has its place (a product that merged into a
// stack is destroyed and counts as placed).
bool PlaceBookProduct(CKVPlayer* player, CKVItem* product)
{
    const int placed = player->AutoItemPutEx(product, 1, nullptr, 1);
    if (placed == 1) DestroyObject(product);
    return placed != 0;
}
}  // namespace

int CKVOperatorMng::StilettoEquip4To6(CKVPlayer* player, unsigned short& code)
{
    CKVItemMng* items = CKVItemMng::m_pKVItemMng;
    if (!player || !items)
    {
        code = 29;
        return 0;
    }
    CKVItem* equip = GetItemByPanelPos(player, kSocketPanel, 0, 0);
    if (!equip)
    {
        code = 9;
        return 0;
    }
    CKVItem* book = GetItemByPanelPos(player, kSocketPanel, 1, 0);
    if (!book)
    {
        code = 10;
        return 0;
    }
    if (!FuMoShu(static_cast<DWORD>(book->GetInt(3))))
    {
        code = 45;
        return 0;
    }
    const int balance = player->GetCurrentPoint();
    const int charge = gFormulaParaSet.POINT.BestNeedPoint;
    if (balance < charge)
    {
        RefuseForLackOfPoints(player, code);
        return 0;
    }
    const SSpecialItemStiletto* row = StilettoRowOf(*this, static_cast<DWORD>(equip->GetInt(3)));
    if (!row)
    {
        code = 42;
        return 0;
    }
    if (GetNeedBookType(static_cast<DWORD>(book->GetInt(3))) != row->nBookType)
    {
        code = 47;
        return 0;
    }
    int sockets = equip->GetInt(23);
    const int special = CKVItemMng::GetSpectialeffectTypeValue(equip, kSocketSpecialType);
    if (sockets != special)
    {
        sockets = std::min(sockets, special);
        equip->SetInt(23, sockets);
        items->AddAttToSpecailEffect(equip, kSocketSpecialType, static_cast<short>(sockets), 1);
    }
    const int limit = gFormulaParaSet.POINTNUM.NewPointNum;
    if (sockets < 3 || sockets >= limit)
    {
        code = sockets >= limit ? 32 : 43;
        return 0;
    }
    CKVItem* gems[kSocketGemCapacity] = {};
    int count = 0;
    if (equip->IsHaveBeset())
    {
        count = kSocketGemCapacity;
        if (player->UnBesetAllItem(equip, gems, count, 1) != 1) count = 0;
    }
    items->AddAttToSpecailEffect(equip, kSocketSpecialType, 1, 0);
    equip->SetInt(47, equip->GetInt(47) + 1);
    if (CKVSubEffectNewMng::m_pSubEffectNewMng)
        CKVSubEffectNewMng::m_pSubEffectNewMng->AddItemEffectToItem(equip, book, 0, 1);
    for (int i = 0; i < count; ++i)
        if (gems[i]) SocketGemInto(player, equip, gems[i], i + 1);
    equip->SetInt(23, sockets + 1);
    if (player->BesetItem(equip, book, 0, 1) != 1)
    {
        // The book stays where it lay and nothing is charged.
        items->AddAttToSpecailEffect(equip, kSocketSpecialType, -1, 0);
        equip->SetInt(47, equip->GetInt(47) - 1);
        equip->SetInt(23, sockets);
        SendUpdateItemInfoMsg(player, kSocketPanel, -1, -1, 1);
        code = 46;
        return 0;
    }
    ChargeSocketPoints(*this, player, balance, charge);
    const int32_t cells[6] = {kSocketPanel, 1, 0, -1, -1, 0};
    uint8_t body[24];
    std::memcpy(body, cells, sizeof(body));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kSocketCellClearMsg, 2, 0xFFFF, 0xFFFF, body,
                                       sizeof(body));
    SendUpdateItemInfoMsg(player, kSocketPanel, -1, -1, 1);
    SendForgeSaveFileMsg(player);
    SendForgePointBalance(player);
    LogSocketItem(player, 50014, book);
    code = 13;
    return 1;
}

int CKVOperatorMng::UnBestFuMo(CKVPlayer* player, unsigned short& code)
{
    CKVItemMng* items = CKVItemMng::m_pKVItemMng;
    if (!player || !items)
    {
        code = 29;
        return 0;
    }
    CKVItem* equip = GetItemByPanelPos(player, kSocketPanel, 0, 0);
    if (!equip)
    {
        code = 9;
        return 0;
    }
    CKVItem* tool = GetItemByPanelPos(player, kSocketPanel, 1, 0);
    if (!tool)
    {
        code = 10;
        return 0;
    }
    const int toolID = tool->GetInt(3);
    if (toolID != gFormulaParaSet.POINTNUM.UnBestBOOKID && toolID != kSocketRemovalTool)
    {
        code = 50;
        return 0;
    }
    const int balance = player->GetCurrentPoint();
    const int charge = gFormulaParaSet.POINT.UnBestNeedPoint;
    if (balance < charge)
    {
        RefuseForLackOfPoints(player, code);
        return 0;
    }
    if (!StilettoRowOf(*this, static_cast<DWORD>(equip->GetInt(3))))
    {
        code = 42;
        return 0;
    }
    if (!equip->IsHaveFMForTool())
    {
        code = 43;
        return 0;
    }
    CKVItem* firstBook = nullptr;
    for (POSITION pos = equip->GetHeadPosChild(); pos && !firstBook;)
    {
        CKVItem* gem = GetItemByID(equip->GetNextChild(pos));
        if (gem && FuMoShu(static_cast<DWORD>(gem->GetInt(3)))) firstBook = gem;
    }
    if (!firstBook || firstBook->GetInt(98) != tool->GetInt(98))
    {
        code = 47;
        return 0;
    }
    CKVItem* gems[kSocketGemCapacity] = {};
    int sockets[kSocketGemCapacity] = {};
    int count = 0;
    for (POSITION pos = equip->GetHeadPosChild(); pos && count < kSocketGemCapacity;)
        if (CKVItem* gem = GetItemByID(equip->GetNextChild(pos))) sockets[count++] = gem->GetInt(39);
    count = kSocketGemCapacity;
    if (player->UnBesetAllItem(equip, gems, count, 1) != 1) count = 0;
    items->AddAttToSpecailEffect(equip, kSocketSpecialType, -1, 0);
    int placedCount = 0;
    for (; placedCount < count; ++placedCount)
    {
        CKVItem* gem = gems[placedCount];
        const int panel = player->TestAutoItemPutEx(gem, kSocketPanel, nullptr, nullptr) ? kSocketPanel
                          : player->TestAutoItemPutEx(gem, 1, nullptr, nullptr)          ? 1
                                                                                         : -1;
        if (panel < 0 || !player->AutoItemPutEx(gem, panel, nullptr, 1)) break;
    }
    if (placedCount < count)
    {
        // A gem without a place: every gem goes back into the equipment and nothing is charged.
        for (int i = 0; i < count; ++i)
        {
            if (i < placedCount) player->RemoveItem(gems[i], gems[i]->GetInt(108));
            SocketGemInto(player, equip, gems[i], sockets[i]);
        }
        items->AddAttToSpecailEffect(equip, kSocketSpecialType, 1, 0);
        SendUpdateItemInfoMsg(player, kSocketPanel, -1, -1, 1);
        SendUpdateItemInfoMsg(player, 1, -1, -1, 1);
        code = 46;
        return 0;
    }
    ChargeSocketPoints(*this, player, balance, charge);
    for (int i = 0; i < count; ++i)
        if (FuMoShu(static_cast<DWORD>(gems[i]->GetInt(3)))) LogSocketItem(player, 50015, gems[i]);
    SendItemCompoundMsg(player, 2, -1);
    LogSocketItem(player, 50012, tool);
    ConsumeForgeItem(player, tool, 12, kSocketSource, __LINE__);
    SendUpdateItemInfoMsg(player, kSocketPanel, -1, -1, 1);
    SendForgeSaveFileMsg(player);
    SendForgePointBalance(player);
    code = 44;
    return 1;
}

int CKVOperatorMng::DoBookConsol(CKVPlayer* player, unsigned short& code)
{
    CKVItemMng* items = CKVItemMng::m_pKVItemMng;
    if (!player || !items)
    {
        code = 29;
        return 0;
    }
    CKVItem* book = GetItemByPanelPos(player, kBookPanel, 0, 0);
    if (!book)
    {
        code = 9;
        return 0;
    }
    CKVItem* materials[3] = {GetItemByPanelPos(player, kBookPanel, 1, 0), GetItemByPanelPos(player, kBookPanel, 2, 0),
                             GetItemByPanelPos(player, kBookPanel, 3, 0)};
    if (!materials[0])
    {
        code = 10;
        return 0;
    }
    if (!FuMoShu(static_cast<DWORD>(book->GetInt(3))))
    {
        code = 45;
        return 0;
    }
    int have[3] = {};
    for (int i = 0; i < 3; ++i)
        if (materials[i]) have[i] = GetItemNumByExcelID(materials[i]->GetInt(3), player, 0) + materials[i]->GetInt(97);
    const auto slotID = [&materials](int i)
    { return materials[i] ? static_cast<DWORD>(materials[i]->GetInt(3)) : 0xFFFFFFFFu; };
    const auto needed = [](DWORD count) { return count != 0 && count != 0xFFFFFFFFu; };
    const SBookCompound* row = nullptr;
    for (const SBookCompound& entry : m_BookCompoundList)
    {
        if (entry.dwBookID != static_cast<DWORD>(book->GetInt(3))) continue;
        if (!needed(entry.Materials[0].dwCount) || static_cast<int>(entry.Materials[0].dwCount) < 0 ||
            entry.Materials[0].dwID != slotID(0))
            continue;
        if (needed(entry.Materials[1].dwCount) && entry.Materials[1].dwID != slotID(1)) continue;
        if (needed(entry.Materials[2].dwCount) && entry.Materials[2].dwID != slotID(2)) continue;
        row = &entry;
        break;
    }
    if (!row)
    {
        code = 47;
        return 0;
    }
    for (int i = 0; i < 3; ++i)
    {
        if (!needed(row->Materials[i].dwCount)) continue;
        if (have[i] < static_cast<int>(row->Materials[i].dwCount))
        {
            code = 48;
            return 0;
        }
    }
    const int r = msvc_rand();
    // Both products are made before the outcome; without a place for either nothing is used.
    CKVItem* success = CreateItemFromTable(static_cast<int>(row->dwSuccessID), CREATE_ITEM_AD_ALL, 1, 1, 1);
    CKVItem* failure = CreateItemFromTable(static_cast<int>(row->dwFailureID), CREATE_ITEM_AD_ALL, 1, 1, 1);
    const bool roomForSuccess = success && player->TestAutoItemPutEx(success, 1, nullptr, nullptr);
    const bool roomForFailure = !failure || player->TestAutoItemPutEx(failure, 1, nullptr, nullptr);
    if (!roomForSuccess || !roomForFailure)
    {
        if (success) DestroyObject(success);
        if (failure) DestroyObject(failure);
        code = 46;
        SendUpdateItemInfoMsg(player, kBookPanel, -1, -1, 1);
        return 0;
    }
    int roll = 1 - static_cast<int>(static_cast<int64_t>(-r) * 100 / 32767);
    if (roll > 100) roll = 1;
    if (roll <= row->nSuccessRate)
    {
        if (failure) DestroyObject(failure);
        code = 44;
        book->InheritFromItemEffectex(success, 1);
        CKVItem* placed = success;
        const int result = player->AutoItemPutEx(success, 1, nullptr, 1);
        if (result == 1)
        {
            DestroyObject(success);
            placed = nullptr;
        }
        LogSocketItem(player, 50013, book);
        player->RemoveItem(book, book->GetInt(108));
        DestroyObject(book);
        if (placed)
        {
            LogSocketItem(player, 50016, placed);
            SendUpdateOneItemInfoMsg(player, placed->GetInt(108), placed);
        }
    }
    else if (materials[2])
    {
        DestroyObject(success);
        if (failure) DestroyObject(failure);
        code = 46;
    }
    else
    {
        DestroyObject(success);
        code = 49;
        if (failure)
        {
            book->InheritFromItemEffectex(failure, 1);
            PlaceBookProduct(player, failure);
        }
        LogSocketItem(player, 50030, book);
        player->RemoveItem(book, book->GetInt(108));
        DestroyObject(book);
    }
    for (int i = 0; i < 3; ++i)
    {
        const DWORD need = row->Materials[i].dwCount;
        if (!needed(need) || !materials[i]) continue;
        CKVItem* material = materials[i];
        LogSocketItem(player, 50018, material);
        const int stack = material->GetInt(97);
        if (stack > static_cast<int>(need))
        {
            material->SetInt(97, stack - static_cast<int>(need));
            continue;
        }
        const DWORD id = static_cast<DWORD>(material->GetInt(3));
        ConsumeForgeItem(player, material, 0, kSocketSource, __LINE__);
        DeleteItemFromPerson(static_cast<int>(id), static_cast<int>(need) - stack, player, 0);
    }
    SendForgeSaveFileMsg(player);
    SendUpdateItemInfoMsg(player, kBookPanel, -1, -1, 1);
    return code == 44 ? 1 : 0;
}
