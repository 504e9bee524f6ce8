// Account data held by the world server: promotion gifts, the point balance and gold reserve,
// the world level ranking and the country player count.

#include <cstdio>
#include <iterator>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_StoreBox.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/functions/player/KVFunc_PointCharge.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/WorldServerAnswers.h"

namespace
{
constexpr const char* kAccountSource = "KVOperatorMng";
constexpr WORD kAccountWorldMain = 319;
constexpr WORD kGiftListPack = 13727;
constexpr WORD kGiftRedeemPack = 13726;
constexpr WORD kGradeOrderPack = 13708;
constexpr int kGiftMaxStored = 10;

bool AccountOpen()
{
    return gFormulaParaSet.g_CustomVersion >= 9;
}

void AccountWorldCmd(const int32_t* words, int count, WORD w1, WORD w2, WORD w3)
{
    const WORD header[4] = {kAccountWorldMain, w1, w2, w3};
    if (gpKVCmdCentral) gpKVCmdCentral->SendWorldServerCmd(words, count * static_cast<int>(sizeof(int32_t)), header, 1);
}

void AccountPack(CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* data, WORD length)
{
    if (gpKVCmdCentral)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, data, length);
}

void AccountLog(CKVOperatorMng& mng, CKVPlayer* player, int type, DWORD account, const char* text)
{
    mng.OutputOptLog(type, 0, static_cast<DWORD>(player->IDGlobal()), player->GetName(), account, u"", text);
}

bool AccountBusy(const CKVPlayer* player)
{
    return player->IsHaveKill() || player->GetInt(98) != 0;
}

// The gift's values: name, -, -, money, experience, four items, prestige, four praise values.
struct SGiftValues
{
    int v[14];
    int Money() const { return v[3]; }
    int Exp() const { return v[4]; }
    int Item(int k) const { return v[5 + k]; }
    int Prestige() const { return v[9]; }
    int Praise(int k) const { return v[10 + k]; }
};

void RedeemMsg(CKVPlayer* player, WORD result, int32_t value)
{
    AccountPack(player, kGiftRedeemPack, result, 0, 0, &value, sizeof(value));
}

// The balance or gold answer: both set from the answer on success, else both zero.
template <class Answer>
void AccountMoneyAnswer(CKVOperatorMng& mng, const Answer* answer, int success, bool gold)
{
    if (!AccountOpen() || !answer) return;
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(answer->nGlobalID);
    if (!player) return;
    char text[96];
    std::snprintf(text, sizeof(text), "%d\t%d\t%d\t%d", answer->nCode, answer->nSerial, answer->nBalance,
                  gold ? answer->nGoldReserve : answer->nSecond);
    AccountLog(mng, player, 40003, player->IDUser(), text);
    if (answer->nCode == success)
    {
        player->SetPoint(answer->nBalance);
        player->SetGoldReserve(static_cast<DWORD>(answer->nGoldReserve));
    }
    else
    {
        player->SetPoint(0);
        player->SetGoldReserve(0);
    }
    SendPointMoneyMsg(player, static_cast<WORD>(answer->nCode & 0xFFFF), answer->nBalance, answer->nSecond,
                      answer->nGoldReserve);
}
}  // namespace

void CKVOperatorMng::GetPromotionGift(CKVPlayer* player)
{
    if (!player || !gpKVCmdCentral) return;
    const SNetUserRecord* record = gpKVCmdCentral->GetNetUserRecord(player->IDNet());
    if (record) GetPromotionGift(record->dwUserID, player->IDGlobal());
}

void CKVOperatorMng::GetPromotionGift(DWORD accountID, int globalID)
{
    ++m_nRequestSerial;
    const int32_t words[5] = {20, m_nRequestSerial, 100, static_cast<int32_t>(accountID), globalID};
    AccountWorldCmd(words, 5, 20, 0, 0);
    char text[32];
    std::snprintf(text, sizeof(text), "%d", m_nRequestSerial);
    OutputOptLog(402101, 0, static_cast<DWORD>(globalID), u"", accountID, u"", text);
}

void CKVOperatorMng::GetPromotionGiftReturn(WORD, const void* answer, int received)
{
    SGiftListAnswer gifts;
    if (!ReadGiftListAnswer(answer, received, gifts)) return;
    CKVPlayer* player = GetPlayerByGlobalID(gifts.nGlobalID);
    if (!player || gifts.Count() < 1) return;
    if (gifts.Count() <= kGiftMaxStored) player->InsertGift(gifts.Count(), gifts.pairs.data());
    AccountPack(player, kGiftListPack, static_cast<WORD>(gifts.Count()), 0, 0, gifts.pairs.data(),
                static_cast<WORD>(gifts.pairs.size() * sizeof(int32_t)));
}

void CKVOperatorMng::UsePromotionGift(CKVPlayer* player, int giftSerial)
{
    if (!player) return;
    if (AccountBusy(player))
    {
        RedeemMsg(player, 5, giftSerial);
        return;
    }
    int giftID = 0;
    char text[32];
    if (!player->IsHaveGift(giftSerial, giftID))
    {
        RedeemMsg(player, 2, giftSerial);
        std::snprintf(text, sizeof(text), "%d\t2", giftSerial);
        AccountLog(*this, player, 40202, player->IDUser(), text);
        return;
    }
    SGiftValues gift{};
    if (!GetPromotionGiftSysData(giftID, gift.v))
    {
        RedeemMsg(player, 3, giftID);
        return;
    }
    if (!IsHavePosByGiftData(player, gift.Item(0), gift.Item(1), gift.Item(2), gift.Item(3)))
    {
        RedeemMsg(player, 4, giftSerial);
        return;
    }
    ++m_nRequestSerial;
    const int32_t words[6] = {
        24, m_nRequestSerial, 102, static_cast<int32_t>(player->IDUser()), player->IDGlobal(), giftSerial};
    AccountWorldCmd(words, 6, 24, 0, 0);
    std::snprintf(text, sizeof(text), "%d", m_nRequestSerial);
    AccountLog(*this, player, 40202, player->IDUser(), text);
}

void CKVOperatorMng::UsePromotionGiftReturn(WORD, const UseGift_R* answer)
{
    if (!answer) return;
    CKVPlayer* player = GetPlayerByGlobalID(answer->nGlobalID);
    if (!player) return;
    const int serial = answer->nGiftSerial;
    int giftID = 0;
    SGiftValues gift{};
    WORD result = 0;
    if (answer->nResult == 0)
    {
        result = 1;
    }
    else if (!player->IsHaveGift(serial, giftID))
    {
        result = 2;
    }
    else if (!GetPromotionGiftSysData(giftID, gift.v))
    {
        result = 3;
        player->DelOneGift(serial);
    }
    else if (!IsHavePosByGiftData(player, gift.Item(0), gift.Item(1), gift.Item(2), gift.Item(3)))
    {
        AccountLog(*this, player, 40202, player->IDUser(), "UsePromotionGiftReturn Error. Not enough space!");
        return;
    }
    else
    {
        for (int k = 0; k < 4; ++k)
        {
            const int item = gift.Item(k);
            if (item != 0 && item != -1) player->AutoItemOn(item, -1, 1, 0, nullptr, 0, 1, 1);
        }
        if (gift.Money() > 0)
        {
            SChangeMoneyPara money{gift.Money(), CHANGE_MONEY_SYSTEM, giftID, -1};
            player->DoGetMoney(money, true);
        }
        if (gift.Exp() != 0 && gift.Exp() != -1)
        {
            StructDoGetExpPara para;
            para.fFactor = 1.0f;
            para.nSourceID = giftID;
            ChangeExp(player, gift.Exp(), 0, para, 0);
        }
        if (gift.Prestige() != -1) ChangePlayerPrestige(player, static_cast<double>(gift.Prestige()), 0);
        if (gift.Praise(0) != -1)
            player->AddPraise(static_cast<DWORD>(gift.Praise(0)), static_cast<DWORD>(gift.Praise(1)),
                              static_cast<DWORD>(gift.Praise(2)), gift.Praise(3), -1, 0, 1.0f);
        player->DelOneGift(serial);
    }
    RedeemMsg(player, result, serial);
    char text[48];
    std::snprintf(text, sizeof(text), "%d\t%d", m_nRequestSerial, result);
    AccountLog(*this, player, 40202, player->IDUser(), text);
}

void CKVOperatorMng::GetRemnantMoneyRetun(WORD, const FEE_QUERY_RETURN* answer)
{
    AccountMoneyAnswer(*this, answer, 0, false);
}

void CKVOperatorMng::ChangeGold(CKVPlayer* player, int amount)
{
    if (!AccountOpen() || !player) return;
    const int32_t words[5] = {20, 0, static_cast<int32_t>(player->IDUser()), player->IDGlobal(), amount};
    AccountWorldCmd(words, 5, 2, 5, 0);
    AccountLog(*this, player, 50034, player->IDUser(), "");
}

void CKVOperatorMng::ChangeGoldReturn(WORD, const FEE_CHANGE_GOLD_RETURN* answer)
{
    AccountMoneyAnswer(*this, answer, 1000, true);
}

void CKVOperatorMng::GetGradeOrderReturn(WORD, const GRADE_ORDER_QUERY_RETURN* answer)
{
    if (!answer) return;
    CKVPlayer* player = GetPlayerByGlobalID(answer->nGlobalID);
    if (!player) return;
    const int32_t ranking = answer->nRanking;
    AccountPack(player, kGradeOrderPack, static_cast<WORD>(answer->nCode & 0xFFFF), 0xFFFF, 0xFFFF, &ranking,
                sizeof(ranking));
}

void CKVOperatorMng::GetCountryPlayerCount()
{
    ++m_nRequestSerial;
    const int32_t words[2] = {8, m_nRequestSerial};
    AccountWorldCmd(words, 2, 3, 2, 0);
}
