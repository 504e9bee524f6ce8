// Praises (titles) of a player, the main praise and the prestige gained from friends.
#include <algorithm>
#include <cstring>
#include <vector>

#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/EvenMsgSender.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/PackBody.h"
#include "rules/front/WordFilter.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/person/PraiseTable.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_Monster.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/checks/KVCheckFunc_Relation.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr WORD kMsgPraiseNotice = 13543;
constexpr WORD kMsgPraiseShow = 1074;
constexpr WORD kMsgFriendPrestige = 1078;
constexpr int kCmdFriendPrestige = 4903;
constexpr int kPrestigeCountdown = 5;

enum : WORD
{
    PRAISE_NOTICE_SYSTEM_MAIN = 0,
    PRAISE_NOTICE_USER_MAIN = 1,
    PRAISE_NOTICE_ADDED = 3,
    PRAISE_NOTICE_REMOVED = 4,
    PRAISE_NOTICE_USER_REMOVED = 5,
    PRAISE_NOTICE_FACTION_MAIN = 6,
    PRAISE_NOTICE_CLEARED = 7,
    PRAISE_NOTICE_STATE_ADDED = 8,
};

// Host message 1074 kinds.
enum : int
{
    PRAISE_SHOW_SYSTEM = 0,
    PRAISE_SHOW_USER = 1,
    PRAISE_SHOW_FACTION_REMOVED = 2,
    PRAISE_SHOW_SYSTEM_REMOVED = 4,
    PRAISE_SHOW_USER_REMOVED = 5,
};

bool IsSystemPraise(DWORD id)
{
    return id >= 1 && id <= CKVPlayer::PRAISE_SYSTEM_MAX;
}

bool IsUserPraise(DWORD id)
{
    return id >= CKVPlayer::PRAISE_USER_MIN && id <= CKVPlayer::PRAISE_USER_MAX;
}

void SendPraiseNotice(const CKVPlayer* player, WORD kind, WORD p2, WORD p3, const CPackBody& body = CPackBody())
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgPraiseNotice, kind, p2, p3, body.data(),
                                       body.size());
}

void SendPraiseShow(const CKVPlayer* player, int kind, int a, int b)
{
    int words[4] = {kind, player->ID(), a, b};
    SendHostMessage(kMsgPraiseShow, words, 4);
}

float BonusFloat(const SPraiseInfo& praise)
{
    float value = 0.0f;
    std::memcpy(&value, &praise.nBonusValue, sizeof(value));
    return value;
}

// Notice 3 (state 0) or 8 describing the held record.
void SendPraiseAdded(const CKVPlayer* player, const SPraiseInfo& praise)
{
    CPackBody body;
    body.u32(praise.dwPraiseID).u32(praise.dwTextID).u32(praise.dwInfoID).i32(praise.nMinutes);
    if (praise.nState != 0)
    {
        body.u32(0);
        WORD p2 = 0xFFFF;
        if (praise.nState == 1 || praise.nState == 4) p2 = 0;
        if (praise.nState == 2 || praise.nState == 5) p2 = 1;
        SendPraiseNotice(player, PRAISE_NOTICE_STATE_ADDED, p2, 0, body);
        return;
    }
    body.u32(praise.nBonusKind ? 1 : 0);
    if (praise.nBonusKind)
    {
        const bool adding = praise.nBonusKind == 1 || praise.nBonusKind == 3;
        body.i32(praise.nBonusTarget).f32(adding ? static_cast<float>(praise.nBonusValue) : BonusFloat(praise));
        body.u8(adding ? 1 : 0);
    }
    SendPraiseNotice(player, PRAISE_NOTICE_ADDED, 0xFFFF, 0, body);
}

}  // namespace

int CKVPlayer::IsHavePraise(DWORD id) const
{
    if (IsSystemPraise(id))
        return std::any_of(m_PraiseList.begin(), m_PraiseList.end(),
                           [id](const SPraiseInfo& p) { return p.dwPraiseID == id; })
                   ? 1
                   : 0;
    if (IsUserPraise(id))
        return std::any_of(m_UserPraiseList.begin(), m_UserPraiseList.end(),
                           [id](const SUserPraiseInfo& p) { return p.dwPraiseID == id; })
                   ? 1
                   : 0;
    return 0;
}

int CKVPlayer::GetPraiseTime(DWORD id) const
{
    for (const SPraiseInfo& praise : m_PraiseList)
        if (praise.dwPraiseID == id) return praise.nMinutes;
    return -1;
}

int CKVPlayer::GetOwnDefinePraise(char16_t* buffer, int& length) const
{
    if (!buffer || length < 0) return 0;
    for (const SUserPraiseInfo& praise : m_UserPraiseList)
    {
        if (praise.dwPraiseID != PRAISE_USER_MIN) continue;
        const int count = std::min(static_cast<int>(praise.strText.size()), length);
        std::copy_n(praise.strText.begin(), count, buffer);
        if (count < length) buffer[count] = u'\0';
        length = count;
        return 1;
    }
    return 0;
}

int CKVPlayer::AddPraise(DWORD id, DWORD textID, DWORD infoID, int minutes, int npcExcelID, int addValue,
                         float mulValue)
{
    if (!IsSystemPraise(id)) return 0;
    SPraiseInfo praise;
    praise.dwPraiseID = id;
    praise.dwTextID = textID;
    praise.dwInfoID = infoID;
    praise.nMinutes = minutes;
    praise.nReserved5 = -1;
    praise.nReserved6 = 0;
    praise.nState = 0;
    if (npcExcelID != -1)
    {
        praise.nBonusTarget = npcExcelID;
        if (addValue != 0)
        {
            praise.nBonusKind = 1;
            praise.nBonusValue = addValue;
        }
        else
        {
            praise.nBonusKind = 2;
            std::memcpy(&praise.nBonusValue, &mulValue, sizeof(mulValue));
        }
    }
    return AddPraise(praise);
}

int CKVPlayer::AddPraise(SPraiseInfo& praise)
{
    if (praise.dwPraiseID == 0xFFFFFFFFu) return 0;
    const bool first = m_PraiseList.empty() && m_UserPraiseList.empty();
    auto it = std::find_if(m_PraiseList.begin(), m_PraiseList.end(),
                           [&praise](const SPraiseInfo& p) { return p.dwPraiseID == praise.dwPraiseID; });
    if (it == m_PraiseList.end())
        it = m_PraiseList.insert(m_PraiseList.end(), praise);
    else
    {
        // The row's own fields stay as they were.
        SPraiseInfo renewed = praise;
        renewed.nReserved5 = it->nReserved5;
        renewed.nReserved6 = it->nReserved6;
        renewed.nState = it->nState;
        renewed.nReserved24 = it->nReserved24;
        *it = renewed;
    }
    SendPraiseAdded(this, *it);
    if (first) SetMainPraiseIndex(static_cast<int>(praise.dwPraiseID));
    return 1;
}

int CKVPlayer::AddPraiseExp(int target, float& exp) const
{
    if (target == 0 || exp < 0.0f) return 0;
    if (m_nMainPraiseIndex <= 0 || !IsSystemPraise(static_cast<DWORD>(m_nMainPraiseIndex))) return 1;
    const DWORD id = static_cast<DWORD>(m_nMainPraiseIndex);
    auto it = std::find_if(m_PraiseList.begin(), m_PraiseList.end(),
                           [id](const SPraiseInfo& p) { return p.dwPraiseID == id; });
    if (it == m_PraiseList.end()) return 1;
    const SPraiseInfo& praise = *it;
    int addKind = 1;
    bool applies = false;
    if (target > 0)
        applies = praise.nBonusTarget == target;
    else if (const CKVPlayer* victim = CKVOperatorMng::GetPlayerByCRID(-target))
    {
        const bool sameNation = victim->GetInt(PA_NATION) == GetInt(PA_NATION);
        applies = (praise.nBonusTarget == 1 && sameNation) || (praise.nBonusTarget == 2 && !sameNation);
        addKind = 3;
    }
    if (applies)
    {
        if (praise.nBonusKind == addKind)
            exp += static_cast<float>(praise.nBonusValue);
        else if (praise.nBonusKind == addKind + 1)
            exp *= BonusFloat(praise);
    }
    if (exp < 0.0f) exp = 0.0f;
    return 1;
}

int CKVPlayer::AddUserPraise(const SUserPraiseInfo& praise)
{
    if (gpWordFilter && gpWordFilter->CheckText(praise.strText.c_str(), nullptr, nullptr) != 0) return 0;
    const std::u16string text = praise.strText.substr(0, USER_PRAISE_TEXT_MAX);
    for (SUserPraiseInfo& held : m_UserPraiseList)
    {
        if (held.dwPraiseID != praise.dwPraiseID) continue;
        held.strText = text;
        return 1;
    }
    m_UserPraiseList.push_back({praise.dwPraiseID, text});
    return 1;
}

int CKVPlayer::AddUserPraise(DWORD id, const char16_t* text)
{
    SUserPraiseInfo praise;
    praise.dwPraiseID = id;
    for (size_t i = 0; text && i < USER_PRAISE_TEXT_MAX && text[i]; ++i) praise.strText.push_back(text[i]);
    return AddUserPraise(praise);
}

int CKVPlayer::SetMainPraiseIndex(int id)
{
    if (m_nMainPraiseIndex > 0)
    {
        DelOnePlayerPraiseEffect(this, static_cast<DWORD>(m_nMainPraiseIndex));
        m_nMainPraiseIndex = -1;
    }
    if (id == -1)
    {
        SendPraiseNotice(this, PRAISE_NOTICE_CLEARED, 0xFFFF, 0);
        SendPraiseShow(this, PRAISE_SHOW_SYSTEM, -1, -1);
        return 1;
    }
    if (id <= 0) return 0;
    const DWORD praiseID = static_cast<DWORD>(id);
    if (IsSystemPraise(praiseID))
    {
        auto it = std::find_if(m_PraiseList.begin(), m_PraiseList.end(),
                               [praiseID](const SPraiseInfo& p) { return p.dwPraiseID == praiseID; });
        if (it == m_PraiseList.end()) return 0;
        m_nMainPraiseIndex = id;
        SendPraiseNotice(this, PRAISE_NOTICE_SYSTEM_MAIN, 0xFFFF, 0, CPackBody().u32(it->dwTextID));
        SendPraiseShow(this, PRAISE_SHOW_SYSTEM, static_cast<int>(it->dwTextID), static_cast<int>(it->dwInfoID));
        SPraiseInfo::SEffect effects[SPraiseInfo::EFFECT_COUNT];
        if (ReadPraiseTableEffects(praiseID, effects))
            for (const SPraiseInfo::SEffect& effect : effects)
                if (effect.nEffectID != -1)
                    SetMonsterSubEffect(this, effect.nEffectID, effect.nLevel, id, 1, 1, -1.0f, 1);
        return 1;
    }
    if (!IsUserPraise(praiseID)) return 0;
    auto it = std::find_if(m_UserPraiseList.begin(), m_UserPraiseList.end(),
                           [praiseID](const SUserPraiseInfo& p) { return p.dwPraiseID == praiseID; });
    if (it == m_UserPraiseList.end()) return 0;
    m_nMainPraiseIndex = id;
    SendPraiseNotice(this, praiseID == PRAISE_FACTION ? PRAISE_NOTICE_FACTION_MAIN : PRAISE_NOTICE_USER_MAIN, 0xFFFF,
                     0);
    // {1, object ID, the text with its terminator}, zero-padded to its stated word count.
    const size_t chars = it->strText.size() + 1;
    std::vector<int> words((2 * chars + 15) / 4, 0);
    words[0] = PRAISE_SHOW_USER;
    words[1] = ID();
    std::memcpy(words.data() + 2, it->strText.c_str(), 2 * chars);
    SendHostMessage(kMsgPraiseShow, words.data(), static_cast<int>(words.size()));
    return 1;
}

int CKVPlayer::DelPraise(DWORD id)
{
    if (IsSystemPraise(id))
    {
        auto it = std::find_if(m_PraiseList.begin(), m_PraiseList.end(),
                               [id](const SPraiseInfo& p) { return p.dwPraiseID == id; });
        if (it == m_PraiseList.end()) return 0;
        if (id > 253) DelOnePlayerPraiseEffect(this, id);
        SendPraiseNotice(this, PRAISE_NOTICE_REMOVED, 0xFFFF, 0, CPackBody().u32(it->dwTextID).u32(it->dwInfoID));
        if (m_nMainPraiseIndex == static_cast<int>(id))
        {
            m_nMainPraiseIndex = -1;
            SendPraiseShow(this, PRAISE_SHOW_SYSTEM_REMOVED, static_cast<int>(it->dwTextID),
                           static_cast<int>(it->dwInfoID));
        }
        m_PraiseList.erase(it);
        return 1;
    }
    if (!IsUserPraise(id) || id == PRAISE_FACTION) return 0;
    m_UserPraiseList.remove_if([id](const SUserPraiseInfo& p) { return p.dwPraiseID == id; });
    SendPraiseNotice(this, PRAISE_NOTICE_USER_REMOVED, 0xFFFF, 0xFFFF);
    if (m_nMainPraiseIndex == static_cast<int>(id))
    {
        SendPraiseShow(this, PRAISE_SHOW_USER_REMOVED, -1, -1);
        m_nMainPraiseIndex = -1;
    }
    return 1;
}

int CKVPlayer::DelFactionPraise()
{
    m_UserPraiseList.remove_if([](const SUserPraiseInfo& p) { return p.dwPraiseID == PRAISE_FACTION; });
    SendPraiseNotice(this, PRAISE_NOTICE_USER_REMOVED, 1, 0xFFFF);
    if (m_nMainPraiseIndex == static_cast<int>(PRAISE_FACTION))
        SendPraiseShow(this, PRAISE_SHOW_FACTION_REMOVED, -1, -1);
    return 1;
}

void CKVPlayer::LogicPraise()
{
    if (m_nMainPraiseIndex <= 0) return;
    const DWORD id = static_cast<DWORD>(m_nMainPraiseIndex);
    if (!IsSystemPraise(id)) return;
    for (SPraiseInfo& praise : m_PraiseList)
    {
        if (praise.dwPraiseID != id) continue;
        if (praise.nMinutes == 0)
            DelPraise(id);
        else if (praise.nMinutes > 0)
            --praise.nMinutes;
        return;
    }
}

void CKVPlayer::LogicPrestige()
{
    if (m_nAfterPrestigeTime < 0 &&
        GetInt(PA_PLAY_MINUTES) > m_nLastPrestigeOnlineTime + gFormulaParaSet.CalcPrestigeByFriendTime)
    {
        CalcPrestigeByFriend_Step1();
        m_nAfterPrestigeTime = kPrestigeCountdown;
    }
    if (m_nAfterPrestigeTime == 0) CalcPrestigeByFriend_Step2();
    if (m_nAfterPrestigeTime >= 0) --m_nAfterPrestigeTime;
}

int CKVPlayer::CalcPrestigeByFriend_Step1()
{
    for (const SKVFriendInfo& entry : m_FriendGroup.GetFriendList())
    {
        const int friendID = static_cast<int>(entry.dwGlobleID);
        if (const CKVPlayer* other = CKVOperatorMng::GetPlayerByGlobalID(friendID))
        {
            m_FriendGroup.SetFriendPrestige(entry.dwGlobleID, static_cast<float>(other->GetPrestige()));
            continue;
        }
        int words[2] = {IDGlobal(), friendID};
        if (CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(friendID, 1))
            CKVOperatorMng::SendMsgToOtherServer(kCmdFriendPrestige, MSG_TO_OTHER_SERVER_PLAYER, 0xFFFFFFFFu,
                                                 0xFFFFFFFFu, entry.dwGlobleID, 0xFFFFFFFFu, words, sizeof(words));
        else if (g_pEvenMsgSender)
            g_pEvenMsgSender->AddMessage(MSG_SCOPE_HOST, kMsgFriendPrestige, words, 2, nullptr, IDNet());
    }
    return 1;
}

int CKVPlayer::CalcPrestigeByFriend_Step2()
{
    double gain = KVF_Attrib_Calc_PrestigeByFriend(m_FriendGroup.GetAllFriendPrestige());
    if (GetRandActivityState() == RAND_ACTIVITY_PRESTIGE) gain *= 2.0;
    ChangePlayerPrestige(this, gain, 0);
    m_nLastPrestigeOnlineTime = GetInt(PA_PLAY_MINUTES);
    return 1;
}

int CKVPlayer::GetPrestigeLevel() const
{
    return EX_GetPrestigeLevel(RoundToInt(m_dPrestige));
}
