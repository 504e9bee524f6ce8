// A player's side of stalls (taking one as seller, entering one as customer, opening it for
// business, its texts, shutting it, buying from it), an NPC's stall information dialog and
// the reset of every trading state.

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/trade/KVStall.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/CheckGuid.h"

namespace
{
constexpr const char* kStallSource = "KVPlayer";
constexpr DWORD kStallInfo = 0x60010000u;
constexpr DWORD kStallError = 0xE0010000u;
constexpr WORD kStallNone = 0xFFFF;
constexpr WORD kStallEnterMsg = 13015;
constexpr WORD kStallSellerMsg = 13125;
constexpr WORD kStallInfoMsg = 13361;
constexpr WORD kStallRequestMsg = 13175;
constexpr WORD kStallTakenHost = 1027;
constexpr int kStallStateAttr = 98;
constexpr int kStallIndexAttr = 171;
constexpr int kStallResetReason = 2;

void StallPack(const CKVPlayer& player, WORD id, WORD p1, WORD p2, WORD p3, const void* data = nullptr, WORD length = 0)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player.IDNet(), id, p1, p2, p3, data, length);
}

// The stall of the index in the manager of the player's scene.
CKVStall* StallAt(const CKVPlayer& player, int index)
{
    CKVSceneStalls* scene = CKVStallMng::Get().Find(static_cast<DWORD>(player.GetSceneID()));
    return scene ? scene->GetStall(index) : nullptr;
}

// The stall of a player at a stall (state 7); null otherwise.
CKVStall* OwnStall(const CKVPlayer& player)
{
    if (player.GetInt(kStallStateAttr) != PERSON_STATE_OWN_STALL) return nullptr;
    return StallAt(player, player.GetInt(kStallIndexAttr));
}

int StallSiteState(int sceneID, int index)
{
    CKVSceneStalls* scene = CKVStallMng::Get().Find(static_cast<DWORD>(sceneID));
    CKVStall* stall = scene ? scene->GetStall(index) : nullptr;
    return stall ? stall->GetState() : -1;
}
}  // namespace

void InstallStallSiteStateHook()
{
    SOperatorPanelHooks hooks = CKVOperatorMng::GetPanelHooks();
    hooks.pfnGetStallSiteState = StallSiteState;
    CKVOperatorMng::SetPanelHooks(hooks);
}

int CKVPerson::OnRequestStall(int, int& value)
{
    value = 900;
    return 0;
}

void CKVPerson::OpenStallInfoDlg()
{
    CKVPlayer* player = ThisPlayer();
    if (!player || player->GetInt(kStallStateAttr) != PERSON_STATE_NPC_INQUIRY) return;
    player->SetState(PERSON_STATE_LOOK_STALL);
    StallPack(*player, kStallInfoMsg, 1, kStallNone, kStallNone);
}

void CKVPerson::CloseStallInfoDlg()
{
    CKVPlayer* player = ThisPlayer();
    if (!player || player->GetInt(kStallStateAttr) != PERSON_STATE_LOOK_STALL) return;
    player->SetState(PERSON_STATE_IDLE);
    StallPack(*player, kStallInfoMsg, 0, kStallNone, kStallNone);
}

void CKVPlayer::SetStall(int index)
{
    SetInt(kStallIndexAttr, index);
}

int CKVPlayer::RequestStall(int index)
{
    if (gFormulaParaSet.PLAYERSHOP.DoShop == 0)
    {
        StallPack(*this, kStallEnterMsg, 2, 2, kStallNone);
        return 0;
    }
    CKVPlayer* pair[2] = {this, nullptr};
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
        if (mng->CheckCopyItem_OperatorMng(pair, 2)) return 0;
    if (gFormulaParaSet.CopyItemKick != 0 && CheckCopyItemOfPlayers(pair, 1))
    {
        OutputError(kStallError, kStallSource, __LINE__, "发现玩家GID:%d复制道具", IDGlobal());
        return 0;
    }
    if (CCheckGuid::m_sCheckGuid) CCheckGuid::m_sCheckGuid->CheckAndPushPlayerData(this, 2);
    if (IsDead() || GetInt(kStallStateAttr) != PERSON_STATE_IDLE || GetRideState() != 0) return 0;
    CKVStall* stall = StallAt(*this, index);
    if (!stall) return 0;
    if (!stall->GetRenter())
    {
        stall->Rent(this, nullptr);
        SetStall(index);
        SetState(PERSON_STATE_OWN_STALL);
        const int32_t body[2] = {0, -1};
        StallPack(*this, kStallSellerMsg, 1, static_cast<WORD>(index), kStallNone, body, sizeof(body));
        int words[3] = {GetSceneID(), index, ID()};
        SendHostMessage(kStallTakenHost, words, 3);
        return 1;
    }
    if (stall->GetState() != CKVStall::STATE_OPEN)
    {
        StallPack(*this, kStallEnterMsg, 0, 2, kStallNone);
        return 1;
    }
    SetState(PERSON_STATE_OWN_STALL);
    SetStall(index);
    stall->AddViewer(this);
    const float wear = stall->GetRentWear();
    StallPack(*this, kStallEnterMsg, 1, static_cast<WORD>(index), kStallNone, &wear, sizeof(wear));
    return 1;
}

void CKVPlayer::SetStallItemList(const SKVStallGoods* goods, int count)
{
    if (!goods || count < 1 || count > CKVStall::MAX_GOODS) return;
    const unsigned global = static_cast<unsigned>(IDGlobal());
    if (GetInt(kStallStateAttr) != PERSON_STATE_OWN_STALL)
    {
        OutputInformation(
            kStallInfo, kStallSource, __LINE__,
            "CKVPlayer::SetStallItemList()：在角色(%u - %d)开始营业时，其并不处于摊位状态中，无法开始营业", global,
            ID());
        return;
    }
    CKVSceneStalls* scene = CKVStallMng::Get().Find(static_cast<DWORD>(GetSceneID()));
    if (!scene)
    {
        OutputInformation(
            kStallInfo, kStallSource, __LINE__,
            "CKVPlayer::SetStallItemList()：在角色(%u - %d)开始营业时，找不到场景(nSceneID = %d)的摊位管理"
            "器，无法开始营业",
            global, ID(), GetSceneID());
        return;
    }
    const int index = GetInt(kStallIndexAttr);
    CKVStall* stall = scene->GetStall(index);
    if (!stall)
    {
        OutputInformation(
            kStallInfo, kStallSource, __LINE__,
            "CKVPlayer::SetStallItemList()：在角色(%u - %d)开始营业时，找不到索引为(%d)的摊位，无法开始营业", global,
            ID(), index);
        return;
    }
    if (stall->m_nPlayerKVID != ID())
    {
        OutputInformation(
            kStallInfo, kStallSource, __LINE__,
            "CKVPlayer::SetStallItemList()：在角色(%u - %d)开始营业时，该玩家不是索引为(%d)的摊位的租用者("
            "其租用者为%d)，无法开始营业",
            global, ID(), index, stall->m_nPlayerKVID);
        return;
    }
    if (!stall->OpenForBusiness(goods, count)) EndStall(kStallResetReason);
}

void CKVPlayer::SetStallNameAndBrief(const char16_t* name, const char16_t* brief)
{
    CKVStall* stall = OwnStall(*this);
    if (!stall || stall->m_nPlayerKVID != ID()) return;
    stall->SetText(0, name);
    stall->SetText(1, brief);
}

void CKVPlayer::OnShutupStall()
{
    CKVStall* stall = OwnStall(*this);
    if (!stall || stall->m_nPlayerKVID != ID()) return;
    stall->ShutUp();
    StallPack(*this, kStallSellerMsg, 2, static_cast<WORD>(GetInt(kStallIndexAttr)), kStallNone);
}

int CKVPlayer::OnBuyStallItem(int itemID, WORD payKind)
{
    CKVStall* stall = OwnStall(*this);
    if (!stall || GetInt(kStallIndexAttr) < 0 || stall->m_nPlayerKVID == ID()) return 0;
    return stall->BuyItem(this, itemID, payKind);
}

void CKVPlayer::ResetTradeState(int send)
{
    bool withdrawn = false;
    if (m_nP2PTradeRequest >= 0)
    {
        DealP2PTradeAction(1, 0, 0xFFFF, 0xFFFF);
        StallPack(*this, kStallRequestMsg, 3, kStallNone, kStallNone);
        withdrawn = true;
    }
    if (!m_P2PTradeRequests.empty())
    {
        for (const int32_t id : m_P2PTradeRequests)
        {
            CKVPlayer* waiting = CKVOperatorMng::GetPlayerByCRID(id);
            if (!waiting) continue;
            waiting->m_nP2PTradeRequest = -1;
            StallPack(*waiting, kStallRequestMsg, 3, kStallNone, kStallNone);
        }
        m_P2PTradeRequests.clear();
        withdrawn = true;
    }
    if (withdrawn && send)
    {
        const int32_t none = -1;
        StallPack(*this, kStallRequestMsg, 1, kStallNone, kStallNone, &none, sizeof(none));
    }
    const int state = GetInt(kStallStateAttr);
    if (!IsDead() && state == PERSON_STATE_IDLE) return;
    switch (state)
    {
        case PERSON_STATE_NPC_INQUIRY:
            EndNpcInquiry(send, 0, 0);
            break;
        case PERSON_STATE_NPC_TRADE:
            EndNpcTrade(send);
            break;
        case PERSON_STATE_DEPOT:
            m_DepotState.dwFlags &= ~DEPOT_FLAG_OPEN;
            break;
        case PERSON_STATE_OWN_STALL:
            EndStall(kStallResetReason);
            break;
        case PERSON_STATE_PLAYER_TRADE:
            DealP2PTradeAction(8, 0, 0xFFFF, 0xFFFF);
            break;
        default:
            break;
    }
    if (GetInt(kStallStateAttr) != PERSON_STATE_IDLE) SetState(PERSON_STATE_IDLE);
}
