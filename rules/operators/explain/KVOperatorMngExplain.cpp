// The operator manager's entry for client requests: the pack's frame, GM commands and the
// routing of each message ID.

#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/packs/PackHeader.h"
#include "base/records/PushpinRecords.h"
#include "base/time/TimeMonitor.h"
#include "rules/commands/KVCmdClientMsg.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Write.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/items/KVItem.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVTurnTableMng.h"
#include "rules/rooms/KVRoom.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kExplainSource = "KVOperatorMng_Explain";
constexpr DWORD kExplainErrorCode = 0xE0010000u;
constexpr DWORD kExplainBadPackCode = 0x50010000u;
constexpr DWORD kExplainLimitMs = 17;
constexpr WORD kFirstGMID = 11001;
constexpr WORD kLastGMID = 11798;
constexpr WORD kMsgPlacePosition = 1147;

int ExplainFloatBits(float value)
{
    int word = 0;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

// A wide text of the body, cut at its first zero character or the body's end.
std::vector<char16_t> ExplainWideText(const SClientRequest& req)
{
    std::vector<char16_t> text;
    for (int at = 0; req.Has(at, 2); at += 2)
    {
        const char16_t c = static_cast<char16_t>(req.pData[at] | req.pData[at + 1] << 8);
        if (c == 0) break;
        text.push_back(c);
    }
    text.push_back(0);
    return text;
}

// Request 4321: money thrown to the ground as a money item, paid once the item is born.
void ExplainDropMoney(CKVPlayer* player, int amount)
{
    if (amount <= 0 || amount > player->GetInt(156)) return;
    if (amount > sFormulaParamenter_TradeMoney_DropMax)
    {
        ShowRollMsg(player, u"所扔金钱数目过大", static_cast<ENUM_MSG_FUNC>(9), MSG_BALL_TYPE_0, 0);
        return;
    }
    CKVRoom* room = CKVOperatorMng::GetRoomByID(player->GetParent());
    if (!room) return;
    CKVItem* money =
        CreateItemFromTable(static_cast<int>(gFormulaParaSet.ItemMoneyExcelID), CREATE_ITEM_PLAIN, 0, 1, 1);
    if (!money) return;
    money->SetInt(103, amount);
    money->SetInt(101, player->IDGlobal());
    money->SetInt(102, static_cast<int>(GetTickCount() + static_cast<DWORD>(gFormulaParaSet.ItemLimitDropTime)));
    if (!BirthObject(room, player, money))
    {
        DestroyObject(money);
        return;
    }
    SChangeMoneyPara pay{-amount, static_cast<ENUM_CHANGE_MONEY_CAUSE>(1), -1, -1};
    player->DoGetMoney(pay, true);
}

// Requests that one call of a player or manager member carries out: 1, or -1 when the ID is
// not one of them.
int ExplainMemberRow(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    uint32_t value = 0;
    switch (req.wID)
    {
        case 4211:
            mng.DoChangePlayerRunState(player, req.wP1);
            return 1;
        case 4235:
            if (req.wP1 != 10 && req.wP1 != 11 && req.U32(0, value))
                player->DealP2PTradeAction(req.wP1, static_cast<int>(value), req.wP2, req.wP3);
            return 1;
        case 4252:
            player->SetTradeState(req.wP1 != 0);
            return 1;
        case 4602:
            if (CKVTurnTableMng* turnTable = GetKVTurnTableMng())
            {
                HPACK_CLIENT_HEADER header;
                header.wPara[0] = req.wID;
                header.wPara[1] = req.wP1;
                header.wPara[2] = req.wP2;
                header.wPara[3] = req.wP3;
                turnTable->TurnTable_OnClientMsg(player, &header);
            }
            return 1;
        case 4254:
            player->SetFriendState(req.wP1 != 0);
            return 1;
        case 4539:
            player->SetReliveState(req.wP1 != 0);
            return 1;
        case 4260:
            player->EndDepotTrade();
            return 1;
        case 4261:
            if (req.U32(0, value)) player->ChangeDepotMoney(req.wP1, static_cast<int>(value));
            return 1;
        case 4266:
            if (req.U32(0, value)) player->OnBuyStallItem(static_cast<int>(value), req.wP1);
            return 1;
        case 4267:
            player->OnShutupStall();
            return 1;
        case 4275:
            player->EndNpcTrade(1);
            return 1;
        case 4304:
            player->CloseStallInfoDlg();
            return 1;
        case 4312:
            player->SaveTempToResurrect();
            return 1;
        case 4321:
            if (req.U32(0, value)) ExplainDropMoney(player, static_cast<int>(value));
            return 1;
        case 4917:
            player->GetActivityInfo();
            return 1;
        case 4918:
            if (req.U32(0, value)) player->ArawActivityAward(static_cast<int>(value));
            return 1;
        case 4269:
            player->EndStall(2);
            return 1;
        case 4273:
            player->EndNpcInquiry(1, 0, 0);
            return 1;
        case 4277:
            if (req.U32(0, value))
            {
                CPersonStack current(player);
                player->OnSelectInquiry(value);
            }
            return 1;
        case 4322:
            if (player->IsDead()) return 1;
            if (player->GetInt(137) == 3)
            {
                ShowRollMsg(player, u"抛投士骑马功能暂未开放！", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
                return 1;
            }
            if (req.wP1 > 2 || (req.wP1 < 2 && player->GetSpecialStateTime(0) > 0)) return 1;
            player->DealRideState(static_cast<ENUM_RIDE_STATE>(req.wP1), 1);
            return 1;
        case 4367:
            player->AutoSortItemPanel(static_cast<ENUM_UI_PANEL>(req.wP1));
            return 1;
        case 4372:
            player->SetPlayerDismount();
            return 1;
        case 4374:
            mng.DoChangePlayerLieState(player, req.wP1);
            return 1;
        case 4376:
            player->SetPlayerMounting();
            return 1;
        case 4385:
        {
            uint32_t switchState = 0;
            if (req.U32(0, value) && req.U32(4, switchState))
            {
                player->SetSkillActiveState(value);
                player->SetSkillSwitchState(switchState);
            }
            return 1;
        }
        case 4509:
        {
            const std::vector<char16_t> title = ExplainWideText(req);
            mng.Modi_Name_And_Monicker(player, static_cast<BYTE>(req.wP1 & 0xFF), title.data());
            return 1;
        }
        case 4532:
        {
            const auto* pin = reinterpret_cast<const SPushpinData*>(req.pData);
            const auto size = static_cast<uint32_t>(req.nSize);
            if (req.wP1 == 0 && req.Has(0, 8)) player->AddPushpin(*pin, size);
            if (req.wP1 == 1 && req.Has(0, 8)) player->ModiPushpin(*pin, size);
            if (req.wP1 == 2) player->DelPushpin(req.wP2);
            if (req.wP1 == 3) player->GetPushpin(req.wP2);
            return 1;
        }
        case 4544:
            player->DoChangeRoomFromReadyData();
            return 1;
        case 4562:
        case 4564:
            return 1;
        case 4601:
        {
            const CKVObject* room =
                player->GetParent() >= 0 ? CKVOperatorMng::GetRoomByID(player->GetParent()) : nullptr;
            if (room && req.U32(0, value))
            {
                int words[7] = {player->ID(),
                                req.wP3,
                                static_cast<int>(value),
                                room->GetInt(1),
                                ExplainFloatBits(static_cast<float>(req.wP1)),
                                ExplainFloatBits(static_cast<float>(req.wP2)),
                                4601};
                SendHostMessage(kMsgPlacePosition, words, 7);
            }
            return 1;
        }
        default:
            return -1;
    }
}

int ExplainOwnRow(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    switch (req.wID)
    {
        case 4212:
            return client_request::ItemMoves(mng, player, req);
        case 4213:
            return client_request::DropItem(mng, player, req);
        case 4540:
            return client_request::GameTexts(mng, player, req);
        case 4223:
        case 4255:
        case 4512:
        case 4513:
        case 4515:
        case 4534:
        case 4535:
        case 4536:
        case 4538:
            return client_request::Chat(mng, player, req);
        case 4232:
            return client_request::AttributePoints(mng, player, req);
        case 4278:
            return client_request::ItemInfo(mng, player, req);
        case 4301:
            return client_request::MissionList(mng, player, req);
        case 4302:
            return client_request::UpdateShortcuts(mng, player, req);
        case 4308:
            return client_request::LeaveGameNotice(mng, player, req);
        case 4309:
            return client_request::ResurrectRequest(mng, player, req);
        case 4313:
            return client_request::ShortcutList(mng, player, req);
        case 4319:
            return client_request::Compound(mng, player, req);
        case 4356:
            return client_request::SoulQuizQuestion(mng, player, req);
        case 4323:
            return client_request::SplitItem(mng, player, req);
        case 4325:
            return client_request::UniteItem(mng, player, req);
        case 4378:
            return client_request::BesetItem(mng, player, req);
        case 4379:
            return client_request::AbandonMission(mng, player, req);
        case 4531:
            return client_request::PanelList(mng, player, req);
        case 4560:
            return client_request::ResurrectByItems(mng, player, req);
        case 4567:
        case 4568:
        case 4569:
        case 4570:
        case 4571:
        case 4574:
        case 4575:
        case 4577:
        case 4578:
        case 4579:
        case 4580:
        case 4581:
            return client_request::Forge(mng, player, req);
        case 4221:
        case 4222:
        case 4234:
        case 4237:
        case 4238:
        case 4239:
        case 4361:
        case 4371:
        case 4377:
        case 4397:
        case 4517:
        case 4537:
            return client_request::Team(mng, player, req);
        case 4381:
        case 4382:
            return client_request::RewardMission(mng, player, req);
        case 4541:
        case 4542:
        case 4543:
        case 4573:
            return client_request::Competition(mng, player, req);
        case 4362:
        case 4363:
        case 4365:
        case 4386:
            return client_request::SortMission(mng, player, req);
        case 4251:
        case 4256:
        case 4395:
        case 4396:
        case 4398:
            return client_request::Friend(mng, player, req);
        case 4501:
            mng.SendAdInfo(player->IDNet(), req.wP1);
            return 1;
        case 4582:
        case 18143:
        case 4788:
        case 12001:
        case 11998:
        case 4914:
        case 4915:
        case 4916:
        case 4561:
        case 4563:
        case 4566:
        case 45021:
        case 4511:
        case 4518:
        case 4938:
            return client_request::ForgeAndShopRow(mng, player, req);
        case 4215:
        case 4218:
        case 4264:
        case 4265:
        case 4270:
        case 4276:
        case 4315:
        case 4317:
        case 4324:
        case 4351:
        case 4352:
        case 4357:
        case 4519:
        case 4557:
        case 4572:
        case 4576:
        case 4920:
        case 4937:
            return client_request::MiscRow(mng, player, req);
        case 4219:
        case 4380:
            return client_request::SkillRow(mng, player, req);
        case 4354:
        case 4373:
            return client_request::SoulItemRow(mng, player, req);
        case 4375:
        case 4383:
        case 4384:
            return client_request::TitleRow(mng, player, req);
        default:
            return ExplainMemberRow(mng, player, req);
    }
}
}  // namespace

int CKVOperatorMng::ExplainClientMsg(const void* pack, int length, CKVPlayer* player)
{
    if (!pack || length <= 0) return -1;
    const auto* bytes = static_cast<const uint8_t*>(pack);
    WORD header[5] = {};
    const int headerSize = static_cast<int>(HPACK_HEADER_SIZE);
    const bool haveHeader = length >= headerSize;
    if (haveHeader) std::memcpy(header, bytes, sizeof(header));
    CTimeMonitor monitor(TMT_EXPLAIN_CLIENT_MSG, header[1], kExplainLimitMs);
    if (!player)
    {
        OutputError(kExplainErrorCode, kExplainSource, __LINE__,
                    "ExplainClientMsg中通过IDNet找到pPlayer对象失败！消息ID<%d>", header[1]);
        return -1;
    }
    player->SetLastClientMsgTime(GetTickCount());
    if (!haveHeader || header[0] < headerSize || header[0] > length)
    {
        OutputWarning(kExplainBadPackCode, kExplainSource, __LINE__, "client pack length %d of %d bytes refused",
                      haveHeader ? header[0] : 0, length);
        return -1;
    }
    SClientRequest req;
    req.wID = header[1];
    req.wP1 = header[2];
    req.wP2 = header[3];
    req.wP3 = header[4];
    req.pData = bytes + HPACK_HEADER_SIZE;
    req.nSize = header[0] - headerSize;

    if (req.wID >= kFirstGMID && req.wID <= kLastGMID) return KVCmd_ExplainClientGMMsg(player, pack, length);
    if (req.wID == 2109 || req.wID == 4205) return -1;
    return ExplainOwnRow(*this, player, req);
}
