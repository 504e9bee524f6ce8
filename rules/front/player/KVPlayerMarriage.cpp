// Marriage: proposals, answers, the wedding and parting, and the spouse record's details.
#include <algorithm>

#include "rules/chat/KVChatCtrl.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/PackBody.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/MarriageMng.h"

namespace
{
constexpr WORD kMsgMarriage = 13766;
constexpr int kProposeFee = 9999;
constexpr int kWeddingSkill = 1011099;
constexpr int kProposeItem = 470050;
constexpr int kProposeItemCount = 40;
constexpr int kMarriageMinAge[2] = {18, 16};

enum : WORD
{
    MARRIAGE_REFUSED = 0,
    MARRIAGE_PROPOSAL = 4,
    MARRIAGE_ANSWER = 7,
    MARRIAGE_SPOUSE = 8,
    MARRIAGE_STATE = 9,
};

enum : WORD
{
    MARRIAGE_NO_MATCH = 1,
    MARRIAGE_OFFLINE = 2,
    MARRIAGE_SAME_SEX = 3,
    MARRIAGE_PROPOSED = 4,
    MARRIAGE_TOO_YOUNG = 5,
    MARRIAGE_NO_MONEY = 6,
    MARRIAGE_ENGAGED = 7,
    MARRIAGE_MARRIED = 8,
    MARRIAGE_PENDING = 9,
    MARRIAGE_NO_SKILL = 10,
};

enum : int
{
    SPOUSE_SINGLE = 0,
    SPOUSE_ENGAGED = 1,
    SPOUSE_MARRIED = 2,
};

void SetSpouseState(SSpouseInfo& info, int state)
{
    info.dwPacked = (info.dwPacked & 0x3FFFFFFFu) | (static_cast<uint32_t>(state) & 3u) << 30;
}

// Age, nation, profession, level and portrait of the player, with the state bits kept.
void ReadSpouseDetails(SSpouseInfo& info, const CKVPlayer* player)
{
    info.byProfessionLevel = static_cast<uint8_t>(player->GetInt(PA_PRO_LEVEL));
    const auto bits = [player](int attr, uint32_t width, uint32_t shift)
    { return (static_cast<uint32_t>(player->GetInt(attr)) & ((1u << width) - 1)) << shift; };
    info.dwPacked = (info.dwPacked & 0xC0000000u) | bits(PA_AGE, 8, 0) | bits(PA_NATION, 3, 8) |
                    bits(PA_PROFESSION, 3, 11) | bits(PA_LEVEL, 8, 14) | bits(PA_PORTRAIT, 8, 22);
}

// A record of the player's current data, marriage state 0.
SSpouseInfo SpouseOf(const CKVPlayer* player)
{
    SSpouseInfo info;
    info.strName = player->GetName();
    info.nGlobleID = player->IDGlobal();
    info.dwPacked = 0;
    ReadSpouseDetails(info, player);
    return info;
}

void MarriageNotice(const CKVPlayer* player, WORD kind, WORD p2, WORD p3, const SSpouseInfo* info = nullptr)
{
    CPackBody body;
    if (info)
        body.u32(static_cast<uint32_t>(info->strName.size()))
            .text(info->strName)
            .i32(info->nGlobleID)
            .u32(info->dwPacked);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgMarriage, kind, p2, p3, body.data(),
                                       body.size());
}

void MarriageBroadcast(const std::u16string& text)
{
    SBroadcastMessage record;
    record.byType = 5;
    if (CKVChatCtrl* chat = CKVChatCtrl::m_pKVChatCtrl) chat->ChatSystemMsg(&record, text.c_str(), 0, 0);
}

bool TooYoungToMarry(const CKVPlayer* player)
{
    const int sex = player->GetInt(PA_SEX);
    return (sex == 0 || sex == 1) && player->GetInt(PA_AGE) < kMarriageMinAge[sex];
}

// Adds the wedding skill to the player: false when the skill is unknown or refused.
bool AddWeddingSkill(CKVPlayer* player)
{
    const SStaticSkillState state(kWeddingSkill, 0);
    CKVObject* skill = gpKVObjList && state.nSkillObjectID >= 0 ? gpKVObjList->GetByID(state.nSkillObjectID) : nullptr;
    return skill && player->AddStaticSkill(state, skill);
}

std::vector<SSpouseInfo>::iterator FindSpouse(std::vector<SSpouseInfo>& list, int globalID)
{
    return std::find_if(list.begin(), list.end(), [globalID](const SSpouseInfo& s) { return s.nGlobleID == globalID; });
}

// The refusal notice of an engaged or married player (who 0 self, 1 the other), or 0.
WORD MarriedRefusal(const CKVPlayer* player)
{
    const int state = player->GetMarriageState();
    if (state == SPOUSE_ENGAGED) return MARRIAGE_ENGAGED;
    if (state == SPOUSE_MARRIED) return MARRIAGE_MARRIED;
    return 0;
}
}  // namespace

int CKVPlayer::GetMarriageState() const
{
    return static_cast<int>(m_SpouseInfo.dwPacked >> 30);
}

void CKVPlayer::Propose(int kind, const char16_t* name)
{
    if (m_nProposeGlobalID != -1) return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_PENDING, 0);
    if (TooYoungToMarry(this)) return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_TOO_YOUNG, 0);
    CKVPlayer* other = CMarriageMng::Get().FindPlayerByName(name);
    if (!other) return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_OFFLINE, 0xFFFF);
    if (FindSpouse(other->m_ProposeList, IDGlobal()) != other->m_ProposeList.end())
        return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_PROPOSED, 0xFFFF);
    if (TooYoungToMarry(other)) return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_TOO_YOUNG, 1);
    if (other->GetInt(PA_SEX) == GetInt(PA_SEX)) return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_SAME_SEX, 1);
    if (const WORD refusal = MarriedRefusal(this)) return MarriageNotice(this, MARRIAGE_REFUSED, refusal, 0);
    if (const WORD refusal = MarriedRefusal(other)) return MarriageNotice(this, MARRIAGE_REFUSED, refusal, 1);
    if (kind == 1 && GetInt(PA_MONEY) < kProposeFee)
        return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_NO_MONEY, 1);
    // Only the three paid kinds start a proposal.
    if (kind < 1 || kind > 3) return;
    m_nProposeGlobalID = other->IDGlobal();
    m_nProposeKind = kind;
    if (kind == 1)
    {
        SChangeMoneyPara fee{-kProposeFee, CHANGE_MONEY_PROPOSE, -1, -1};
        DoGetMoney(fee, true);
        OnPropose(0);
        return;
    }
    // The account shop's goods: price, goods and shop entry.
    int32_t goods[3] = {699, 440020, 9};
    if (kind == 3)
    {
        goods[0] = 999;
        goods[1] = 440021;
        goods[2] = 10;
    }
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
        mng->BuyGoodsFromSys(this, 7, 1, 0, goods, static_cast<int>(sizeof(goods)));
}

void CKVPlayer::OnPropose(int failed)
{
    CKVPlayer* other = nullptr;
    if (failed != 0 || m_nProposeGlobalID == -1 || m_nProposeKind == 0)
        MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_NO_MATCH, 0);
    else if (!(other = CKVOperatorMng::GetPlayerByGlobalID(m_nProposeGlobalID)))
        MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_OFFLINE, 0);
    else
    {
        const SSpouseInfo mine = SpouseOf(this);
        other->m_ProposeList.push_back(mine);
        MarriageNotice(other, MARRIAGE_PROPOSAL, static_cast<WORD>(m_nProposeKind), 0xFFFF, &mine);
        m_BeProposeList.push_back(SpouseOf(other));
        if (m_nProposeKind == 2 || m_nProposeKind == 3)
            MarriageBroadcast(u"最新消息：" + std::u16string(GetName()) + u" 正在向 " + other->GetName() + u" 求婚");
        if (m_nProposeKind == 3)
        {
            const bool skill = AddWeddingSkill(other);
            CKVRoom* room = other->ThisRoom();
            if (room) BirthItemToRoom(room, other, kProposeItem, kProposeItemCount, 1.0f, nullptr, nullptr);
            if (!skill || !room) MarriageNotice(other, MARRIAGE_REFUSED, MARRIAGE_NO_SKILL, 0xFFFF);
        }
    }
    m_nProposeGlobalID = -1;
    m_nProposeKind = 0;
}

void CKVPlayer::ReplyPropose(DWORD proposerID, int answer)
{
    const int proposerGlobalID = static_cast<int>(proposerID);
    auto received = FindSpouse(m_ProposeList, proposerGlobalID);
    if (received == m_ProposeList.end()) return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_NO_MATCH, 0xFFFF);
    CKVPlayer* proposer = CKVOperatorMng::GetPlayerByGlobalID(proposerGlobalID);
    if (!proposer)
    {
        if (answer == 2)
        {
            m_ProposeList.erase(received);
            return;
        }
        MarriageNotice(this, MARRIAGE_PROPOSAL, static_cast<WORD>(m_nProposeKind), 0xFFFF, &*received);
        return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_OFFLINE, 0xFFFF);
    }
    auto sent = FindSpouse(proposer->m_BeProposeList, IDGlobal());
    if (sent == proposer->m_BeProposeList.end())
        return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_NO_MATCH, 0xFFFF);
    if (answer == 1)
    {
        if (const WORD refusal = MarriedRefusal(this)) return MarriageNotice(this, MARRIAGE_REFUSED, refusal, 0);
        if (const WORD refusal = MarriedRefusal(proposer)) return MarriageNotice(this, MARRIAGE_REFUSED, refusal, 1);
        m_SpouseInfo = *received;
        SetSpouseState(m_SpouseInfo, SPOUSE_ENGAGED);
        proposer->m_SpouseInfo = *sent;
        SetSpouseState(proposer->m_SpouseInfo, SPOUSE_ENGAGED);
        MarriageNotice(this, MARRIAGE_STATE, SPOUSE_ENGAGED, 0);
        MarriageNotice(proposer, MARRIAGE_STATE, SPOUSE_ENGAGED, 0);
    }
    m_ProposeList.erase(received);
    proposer->m_BeProposeList.erase(sent);
    const SSpouseInfo mine = SpouseOf(this);
    MarriageNotice(proposer, MARRIAGE_ANSWER, static_cast<WORD>(answer), 0xFFFF, &mine);
}

void CKVPlayer::Wedding()
{
    CKVPlayer* partner = CKVOperatorMng::GetPlayerByGlobalID(m_SpouseInfo.nGlobleID);
    if (!partner) return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_OFFLINE, 0);
    if (partner->m_SpouseInfo.nGlobleID != IDGlobal())
        return MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_NO_MATCH, 0);
    SetSpouseState(m_SpouseInfo, SPOUSE_MARRIED);
    SetSpouseState(partner->m_SpouseInfo, SPOUSE_MARRIED);
    MarriageBroadcast(u"恭喜 " + std::u16string(GetName()) + u" 与 " + partner->GetName() + u" 喜结良缘");
    for (CKVPlayer* player : {this, partner})
        if (!AddWeddingSkill(player))
        {
            MarriageNotice(this, MARRIAGE_REFUSED, MARRIAGE_NO_SKILL, 0xFFFF);
            MarriageNotice(partner, MARRIAGE_REFUSED, MARRIAGE_NO_SKILL, 0xFFFF);
            break;
        }
    MarriageNotice(this, MARRIAGE_STATE, SPOUSE_MARRIED, 0xFFFF);
    MarriageNotice(partner, MARRIAGE_STATE, SPOUSE_MARRIED, 0xFFFF);
}

void CKVPlayer::Unmarry()
{
    SetSpouseState(m_SpouseInfo, SPOUSE_SINGLE);
    MarriageNotice(this, MARRIAGE_STATE, SPOUSE_SINGLE, 0xFFFF);
    if (CKVPlayer* partner = CKVOperatorMng::GetPlayerByGlobalID(m_SpouseInfo.nGlobleID))
    {
        SetSpouseState(partner->m_SpouseInfo, SPOUSE_SINGLE);
        MarriageNotice(partner, MARRIAGE_STATE, SPOUSE_SINGLE, 0xFFFF);
    }
}

void CKVPlayer::UpdateSpouseInfo(int both)
{
    if (m_SpouseInfo.nGlobleID == -1) return;
    CKVPlayer* partner = CKVOperatorMng::GetPlayerByGlobalID(m_SpouseInfo.nGlobleID);
    if (!partner) return;
    ReadSpouseDetails(m_SpouseInfo, partner);
    MarriageNotice(this, MARRIAGE_SPOUSE, 0xFFFF, 0xFFFF, &m_SpouseInfo);
    if (both) partner->UpdateSpouseInfo(0);
}
