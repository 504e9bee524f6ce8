// The play-time guard: the entry check, the host's level evaluation, the guard state from the
// minutes played, cautions, dismissal of hirelings and the kick list.
#include <utility>
#include <vector>

#include "kelmor/TaggedAllocator.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/UserLogon.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kMsgGuardState = 13768;
constexpr WORD kMsgGuardEntry = 13769;
constexpr WORD kMsgGuardEvaluate = 1105;
constexpr DWORD kGuardKickReason = 11;
constexpr DWORD kRoleKickReason = 1;

using KickEntry = std::pair<DWORD, DWORD>;
std::vector<KickEntry, kelmor::TaggedAllocator<KickEntry, "踢人列表">>& KickList()
{
    static std::vector<KickEntry, kelmor::TaggedAllocator<KickEntry, "踢人列表">> list;
    return list;
}

void SendKick(DWORD netID, DWORD reason)
{
    int words[4] = {static_cast<int>(netID), 0, 1, static_cast<int>(reason)};
    SendHostMessage(KV_MSG_USER_KICK, words, 4, -1);
}

void GuardPack(const CKVPlayer& player, WORD id, WORD first, WORD second)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player.IDNet(), id, first, second, 0xFFFF, nullptr, 0);
}

// True when the guard is off: the state goes back to 0.
bool GuardOff(CKVPlayer& player)
{
    if (sFormulaParamenter_GUARD_ENABLE != 0) return false;
    player.SetInt(210, 0);
    return true;
}

bool PastLimit(int limit, int minutes)
{
    return limit >= 1 && limit <= minutes;
}
}  // namespace

bool CKVPlayer::IsWallowPlayer() const
{
    const int state = GetInt(210);
    return (state == 1 || state == 2) && GetInt(209) != -1;
}

int CKVPlayer::KillHireling(DWORD crid)
{
    for (const SHirelingInfo& info : m_HirelingList)
    {
        if (info.dwCRID != crid) continue;
        if (CKVPerson* hireling = CKVOperatorMng::GetPersonByCRID(static_cast<int>(crid)))
            PersonKill(hireling, 0, nullptr);
        break;
    }
    return 1;
}

int CKVPlayer::LogicEnthralmentTime()
{
    if (GetInt(209) == -1) return 0;
    int words[3] = {IDNet(), IDGlobal(), 0};
    SendHostMessage(kMsgGuardEvaluate, words, 3, IDNet());
    return 1;
}

namespace
{
// The hirelings go; from "NoChatTime" on the NPC dialogue ends too.
void DismissForGuard(CKVPlayer& player, int minutes)
{
    const std::vector<SHirelingInfo> hirelings = player.GetAllHirelingCRID();
    for (const SHirelingInfo& info : hirelings) player.KillHireling(info.dwCRID);
    if (PastLimit(sFormulaParamenter_NOCHAT, minutes)) player.EndNpcInquiry(1, 9, 0);
}
}  // namespace

void CKVPlayer::LogicEnthralmentEx(int, int, int level)
{
    if (GuardOff(*this) || GetInt(209) == -1) return;
    const int minutes = GetInt(209);
    if (level < 1) m_nNoticeFlag[0] = 0;
    if (level < 2) m_nNoticeFlag[1] = m_nNoticeFlag[2] = 0;
    if (level >= 4) DismissForGuard(*this, minutes);
    if (level >= 1 && level <= 3)
    {
        int& flag = m_nNoticeFlag[level - 1];
        if (flag) return;
        flag = 1;
        GuardPack(*this, kMsgGuardState, 1, static_cast<WORD>(2 + level));
    }
    if (level >= 4) KickList().emplace_back(static_cast<DWORD>(IDNet()), kGuardKickReason);
}

int CKVPlayer::EnterGameEnthralmentEx()
{
    if (GuardOff(*this)) return 0;
    const int minutes = GetInt(209);
    if (minutes > 175)
    {
        GuardPack(*this, kMsgGuardEntry, 0, 0);
        GuardPack(*this, kMsgGuardState, 1, 5);
        DismissForGuard(*this, minutes);
        KickList().emplace_back(static_cast<DWORD>(IDNet()), kGuardKickReason);
        return 1;
    }
    GuardPack(*this, kMsgGuardEntry, 1, 0);
    return 0;
}

void CKVPlayer::LogicEnthralmentGuard()
{
    if (GuardOff(*this) || GetInt(209) == -1) return;
    const DWORD played = (GetTickCount() - static_cast<DWORD>(m_nEnthralmentInitTime)) / 60000u;
    const int minutes = static_cast<int>(static_cast<unsigned>(GetInt(209)) + played);
    const int intervals[3] = {sFormulaParamenter_CAUTION_NORMAL, sFormulaParamenter_CAUTION_REBATE,
                              sFormulaParamenter_CAUTION_FOOTLE};
    bool changed[3] = {false, false, false};
    for (int i = 0; i < 3; ++i)
    {
        if (intervals[i] < 1) continue;
        const int quotient = minutes / intervals[i];
        changed[i] = quotient != m_nCautionQuotient[i];
        m_nCautionQuotient[i] = quotient;
    }
    int state = GetInt(210);
    if (PastLimit(sFormulaParamenter_FOOTLE_TIME, minutes))
        state = 2;
    else if (PastLimit(sFormulaParamenter_REBATE_TIME, minutes))
        state = 1;
    if (state != GetInt(210))
    {
        if (state == 1)
        {
            if (PastLimit(sFormulaParamenter_NOCHAT, minutes)) EndNpcInquiry(1, 9, 0);
            changed[1] = true;
        }
        else if (state == 2)
        {
            DismissForGuard(*this, minutes);
            changed[2] = true;
        }
        SetInt(210, state);
        GuardPack(*this, kMsgGuardState, 0, static_cast<WORD>(state));
    }
    if ((changed[2] && state == 2) || (changed[1] && state == 1) || (changed[0] && state == 0))
        GuardPack(*this, kMsgGuardState, 1, static_cast<WORD>(minutes));
    if (PastLimit(sFormulaParamenter_FORCELEAVE, minutes))
        KickList().emplace_back(static_cast<DWORD>(IDNet()), kGuardKickReason);
}

void CKVPlayer::KickRole()
{
    SendKick(static_cast<DWORD>(IDNet()), kRoleKickReason);
}

void CKVPlayer::ProcessKickList()
{
    auto& list = KickList();
    for (const KickEntry& entry : list) SendKick(entry.first, entry.second);
    list.clear();
}

void CKVPlayer::PutOnKickList(DWORD netID, DWORD reason)
{
    KickList().emplace_back(netID, reason);
}

size_t CKVPlayer::GetKickListSize()
{
    return KickList().size();
}
