// Applications received and sent, the shield and be-attack lists and the task list.

#include <algorithm>
#include <cstring>

#include "objects/playerdata/PlayerData.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/PlaySoundInUI.h"

namespace
{
constexpr WORD kSocialNone = 0xFFFF;
constexpr DWORD kSocialNoID = 0xFFFFFFFFu;
constexpr size_t kApplyKeep = 19;
// The team refusals of a scene: teams forbidden there, a team to leave or to disband first.
constexpr DWORD kNoTeamsHereText = 60860, kLeaveTeamFirstText = 60861, kDisbandTeamFirstText = 60862;

void SocialSend(WORD id, int p1, int p2, int p3, const uint32_t* words, int count)
{
    uint8_t body[8] = {};
    std::memcpy(body, words, sizeof(uint32_t) * static_cast<size_t>(count));
    SYS_Message(id, static_cast<WORD>(p1), static_cast<WORD>(p2), static_cast<WORD>(p3), body,
                static_cast<WORD>(4 * count));
}

void SocialSend1(WORD id, int p1, int p2, int p3, DWORD word)
{
    const uint32_t words[1] = {word};
    SocialSend(id, p1, p2, p3, words, 1);
}

bool SameTeamType(int a, int b)
{
    const bool teamA = a == 0 || a == 6;
    const bool teamB = b == 0 || b == 6;
    return teamA && teamB ? true : a == b;
}
}  // namespace

// --- applications received

long CPlayerData::InsertApplyData(SApplyInfo* info)
{
    if (!info) return E_FAIL;
    for (const auto& entry : m_ApplyList)
        if (entry->GetType() == info->GetType() && entry->GetGlobleID() == info->GetGlobleID()) return E_FAIL;
    m_ApplyList.emplace_back(info);
    if (m_ApplyList.size() > kApplyKeep) m_ApplyList.erase(m_ApplyList.begin());
    return S_OK;
}

SApplyInfo* CPlayerData::GetApplyData(int index)
{
    if (index < 0 || index >= 20 || static_cast<size_t>(index) >= m_ApplyList.size()) return nullptr;
    return m_ApplyList[static_cast<size_t>(index)].get();
}

SApplyInfo* CPlayerData::FindApplyData(DWORD crid, DWORD globalID, int type)
{
    SApplyInfo probe;
    probe.SetType(type);
    probe.SetCRID(crid);
    probe.SetGlobleID(globalID);
    if (type >= 0 && type < SENT_APPLY_TYPES && m_SentApply[type].IsSame(probe)) return &m_SentApply[type];
    return FindApplyOtherSent(crid, globalID, type);
}

SApplyInfo* CPlayerData::FindApplyOtherSent(DWORD crid, DWORD globalID, int type)
{
    SApplyInfo probe;
    probe.SetType(type);
    probe.SetCRID(crid);
    probe.SetGlobleID(globalID);
    for (const auto& entry : m_ApplyList)
        if (entry->IsSame(probe)) return entry.get();
    return nullptr;
}

long CPlayerData::SetApplyName(DWORD crid, const char16_t* name)
{
    for (const auto& entry : m_ApplyList)
        if (entry->GetCRID() == crid)
        {
            entry->SetName(name);
            return S_OK;
        }
    return E_FAIL;
}

long CPlayerData::SetApplyValueByInt(DWORD crid, int selector, int value)
{
    if (selector != 3 && selector != 128) return E_FAIL;
    for (const auto& entry : m_ApplyList)
        if (entry->GetCRID() == crid)
        {
            if (selector == 3)
                entry->SetLevel(value);
            else
                entry->SetWork(value);
            return S_OK;
        }
    return E_FAIL;
}

void CPlayerData::AnswerApply(DWORD crid, DWORD globalID, int type, int answer)
{
    const uint32_t ids[2] = {crid, globalID};
    switch (type)
    {
        case 0:
        case 6:
            SocialSend(4239, type == 0 ? 0 : 1, answer, kSocialNone, ids, 2);
            break;
        case 1:
            SendPKAskResultToServer(static_cast<int>(crid), answer);
            break;
        case 2:
            if (answer)
                SendAcceptTradeToServer(static_cast<int>(crid));
            else
                SendRefuseTradeToServer(static_cast<int>(crid));
            break;
        case 3:
            SocialSend1(4256, IsDisableFriend() ? 2 : answer, 0, 0, globalID);
            break;
        case 4:
            SocialSend1(4256, answer, 0, 2, globalID);
            break;
        case 5:
            SocialSend1(4256, answer, 0, 1, globalID);
            break;
        case 7:
        case 8:
            SocialSend1(4377, answer, kSocialNone, type == 7 ? 204 : 205, globalID);
            break;
        default:
            break;
    }
}

void CPlayerData::RefuseAllApplyDataByType(int type, int answer)
{
    bool any = false;
    for (auto it = m_ApplyList.begin(); it != m_ApplyList.end();)
    {
        if (!SameTeamType((*it)->GetType(), type))
        {
            ++it;
            continue;
        }
        AnswerApply((*it)->GetCRID(), (*it)->GetGlobleID(), (*it)->GetType(), answer);
        it = m_ApplyList.erase(it);
        any = true;
    }
    if (any) RefreshPanel(59, 0, 0);
}

void CPlayerData::RemoveApplyData(const SApplyInfo* info)
{
    if (!info) return;
    const int type = info->GetType();
    if (type >= 0 && type < SENT_APPLY_TYPES && info == &m_SentApply[type])
    {
        m_SentApply[type].Cleanup();
        return;
    }
    for (auto it = m_ApplyList.begin(); it != m_ApplyList.end(); ++it)
        if ((*it)->IsSame(*info))
        {
            m_ApplyList.erase(it);
            RefreshPanel(59, 0, 0);
            return;
        }
}

void CPlayerData::RemoveApplyData(DWORD crid, int type)
{
    if (type >= 0 && type < SENT_APPLY_TYPES && m_SentApply[type].GetCRID() == crid)
    {
        m_SentApply[type].Cleanup();
        return;
    }
    for (auto it = m_ApplyList.begin(); it != m_ApplyList.end(); ++it)
        if ((*it)->GetCRID() == crid && (*it)->GetType() == type)
        {
            m_ApplyList.erase(it);
            RefreshPanel(59, 0, 0);
            return;
        }
}

void CPlayerData::CancelApply(int n)
{
    if (n < 1 || m_ApplyList.empty()) return;
    const SApplyInfo& oldest = *m_ApplyList.front();
    const uint32_t ids[2] = {oldest.GetCRID(), oldest.GetGlobleID()};
    switch (oldest.GetType())
    {
        case 0:
        case 6:
            SocialSend(4239, 0, 0, 1, ids, 2);
            break;
        case 1:
            SocialSend1(4259, 0, kSocialNone, kSocialNone, oldest.GetCRID());
            break;
        case 2:
            SocialSend1(4235, 3, kSocialNone, kSocialNone, oldest.GetCRID());
            break;
        case 3:
            SocialSend1(4256, 0, kSocialNone, 0, oldest.GetGlobleID());
            break;
        case 7:
        case 8:
            SocialSend1(4377, 0, kSocialNone, oldest.GetType() == 7 ? 204 : 205, oldest.GetGlobleID());
            break;
        default:
            break;
    }
    m_ApplyList.erase(m_ApplyList.begin());
}

void CPlayerData::ReceiveCancelApplyReturn(DWORD globalID, DWORD crid, int type)
{
    for (auto it = m_ApplyList.begin(); it != m_ApplyList.end(); ++it)
    {
        const SApplyInfo& entry = **it;
        if (entry.GetType() != type || (entry.GetCRID() != crid && entry.GetGlobleID() != globalID)) continue;
        static constexpr int kCodes[9] = {42288, 41734, 42005, 42551, -1, -1, -1, 42825, 42826};
        if (type >= 0 && type <= 8 && kCodes[type] != -1)
        {
            char16_t name[PD_WIDE_NAME_LEN];
            std::memcpy(name, entry.GetName(), sizeof(name));
            UINotice(4, kCodes[type], 0, -1, reinterpret_cast<const char*>(name), nullptr, 0);
        }
        m_ApplyList.erase(it);
        RefreshPanel(59, 0, 0);
        return;
    }
}

// --- applications sent

void CPlayerData::ShowApplyText(const char16_t* text, const char16_t* name, int value)
{
    BuildApplyText(text, name);
    SetRollMessage(-1, m_szApplyText, 0, value, nullptr, 0);
}

void CPlayerData::BuildApplyText(const char16_t* text, const char16_t* name)
{
    m_szApplyText[0] = 0;
    if (text)
    {
        size_t n = 0;
        while (text[n] && n + 1 < APPLY_TEXT_LEN)
        {
            m_szApplyText[n] = text[n];
            ++n;
        }
        m_szApplyText[n] = 0;
    }
    // The capacity form: a long name is cut, never written past the buffer.
    Quillet_CombineStringW(m_szApplyText, name, 1);
}

void CPlayerData::SentApplyToOther(DWORD globalID, DWORD crid, int type, const char16_t* name)
{
    if (type < 0 || type == 5 || type > 8) return;
    SApplyInfo apply;
    apply.SetType(type);
    apply.SetCRID(crid);
    apply.SetGlobleID(globalID);
    apply.SetName(name);
    bool confirm = true;
    DWORD confirmText = 0;
    SApplyInfo& slot = m_SentApply[type];
    const bool slotUsed = slot.GetCRID() != kSocialNoID || slot.GetGlobleID() != kSocialNoID;
    if (slotUsed && slot.IsSame(apply))
    {
        if (type != 4)
        {
            ShowApplyText(Quillet_GetStringW(15389), slot.GetName(), 9);
            confirm = false;
        }
    }
    else if (slotUsed)
    {
        if (type != 4)
        {
            ShowApplyText(Quillet_GetStringW(15393), slot.GetName(), 9);
            CancelSentApply(type);
            RefreshPanel(59, 0, 0);
        }
        else if (m_FriendList.FindEnemy(globalID) >= 0)
        {
            slot.Cleanup();
            return;
        }
    }

    CSceneObj* player = CChecker::GetChecker() ? CChecker::GetChecker()->GetCurrentPlayer() : nullptr;
    switch (type)
    {
        case 3:
        {
            const int friendAt = m_FriendList.FindFriend(globalID);
            if (friendAt >= 0)
            {
                slot.Cleanup();
                ShowApplyText(Quillet_GetStringW(15390),
                              m_FriendList.m_Friend.vecPerson[static_cast<size_t>(friendAt)].szName, 11);
                return;
            }
            const int enemyAt = m_FriendList.FindEnemy(globalID);
            if (enemyAt >= 0)
            {
                slot.Cleanup();
                ShowApplyText(Quillet_GetStringW(15392),
                              m_FriendList.m_Enemy.vecPerson[static_cast<size_t>(enemyAt)].szName, 11);
                return;
            }
            confirmText = 24414;
            break;
        }
        case 4:
            if (m_FriendList.FindFriend(globalID) >= 0) return;
            break;
        case 2:
            confirmText = 24412;
            break;
        case 0:
        {
            if (!player) return;
            const DWORD scene = player->GetSceneID();
            if (scene >= 281 && scene <= 283)
            {
                ShowApplyText(Quillet_GetStringW(kNoTeamsHereText), nullptr, 10);
                return;
            }
            const int mate = FindTeammateByGlobleID(globalID);
            if (mate >= 0)
            {
                slot.Cleanup();
                ShowApplyText(Quillet_GetStringW(15394), m_Comrades[mate].szName, 10);
                return;
            }
            if (m_Comrades[14].nInUse)
            {
                slot.Cleanup();
                ShowApplyText(Quillet_GetStringW(15373), nullptr, 10);
                return;
            }
            confirmText = 24413;
            break;
        }
        case 7:
            confirmText = 24415;
            break;
        case 8:
            confirmText = 24416;
            break;
        default:
            break;
    }
    if (const SApplyInfo* received = FindApplyOtherSent(crid, globalID, type))
    {
        ShowApplyText(Quillet_GetStringW(15395), received->GetName(), 9);
        return;
    }
    slot = apply;
    if (!player) return;
    slot.SetSceneID(player->GetSceneID());
    const uint32_t ids[2] = {crid, globalID};
    switch (type)
    {
        case 0:
            SocialSend(4234, 0, kSocialNone, kSocialNone, ids, 2);
            break;
        case 1:
            SocialSend1(4257, kSocialNone, kSocialNone, kSocialNone, crid);
            break;
        case 2:
            SocialSend1(4235, 0, 0, 0, crid);
            break;
        case 3:
            SocialSend1(4251, kSocialNone, kSocialNone, 0, globalID);
            break;
        case 4:
            SocialSend1(4251, kSocialNone, kSocialNone, 2, globalID);
            break;
        case 7:
        case 8:
            SocialSend1(4371, 1, kSocialNone, type == 7 ? 204 : 205, globalID);
            break;
        default:
            break;
    }
    if (type != 4) RefreshPanel(59, 0, 0);
    if (name && name[0] && confirmText && confirm) ShowApplyText(Quillet_GetStringW(confirmText), name, 9);
}

void CPlayerData::CancelSentApply(int type)
{
    if (type < 0 || type >= SENT_APPLY_TYPES) return;
    SApplyInfo& slot = m_SentApply[type];
    if (slot.GetCRID() == kSocialNoID && slot.GetGlobleID() == kSocialNoID) return;
    const uint32_t ids[2] = {slot.GetCRID(), slot.GetGlobleID()};
    switch (type)
    {
        case 0:
            SocialSend(4234, 2, kSocialNone, kSocialNone, ids, 2);
            break;
        case 1:
            SocialSend1(4259, 0, kSocialNone, kSocialNone, slot.GetCRID());
            break;
        case 2:
            SocialSend1(4235, 1, 0, 0, slot.GetGlobleID());
            break;
        case 3:
            SocialSend1(4251, 0, kSocialNone, 0, slot.GetGlobleID());
            break;
        case 7:
        case 8:
            SocialSend1(4371, 2, kSocialNone, type == 7 ? 204 : 205, slot.GetGlobleID());
            break;
        default:
            break;
    }
    slot.Cleanup();
}

// --- shield and be-attack lists, tasks

void CPlayerData::AddShieldByGRID(DWORD globalID)
{
    if (!IsShield(globalID)) m_ShieldList.push_back(globalID);
}

void CPlayerData::DelShieldByGRID(DWORD globalID)
{
    for (auto it = m_ShieldList.begin(); it != m_ShieldList.end(); ++it)
        if (*it == globalID)
        {
            m_ShieldList.erase(it);
            return;
        }
}

int CPlayerData::IsShield(DWORD globalID) const
{
    for (DWORD id : m_ShieldList)
        if (id == globalID) return 1;
    return 0;
}

void CPlayerData::ClearShild()
{
    m_ShieldList.clear();
    m_ShieldList.shrink_to_fit();
}

long CPlayerData::ReceiveUpdataBeAttackList(int p1, int p2, const void* body, int length)
{
    if (!body || length < 4 || (p2 != 0 && p2 != 1)) return S_OK;
    uint32_t id = 0;
    std::memcpy(&id, body, 4);
    const int kind = p2 == 0 ? 1 : 0;
    if (p1 == 1)
        m_BeAttackList.AddBeAttack(id, kind);
    else if (p1 == 0)
        m_BeAttackList.RemoveBeAttack(id, kind);
    return S_OK;
}

void CPlayerData::SendDeleteTaskToServer(DWORD taskID)
{
    SocialSend1(4379, kSocialNone, kSocialNone, kSocialNone, taskID);
}

int CPlayerData::GetMissionValueByID(DWORD missionID) const
{
    for (const STaskUnit& task : m_TaskList)
        if (task.dwTaskID == missionID) return missionID == 20180917 ? task.nTaskValue[0] : task.nTaskValue[1];
    return 0;
}

// --- a player left the game

void CPlayerData::ShowApplyText2(DWORD textID, const char16_t* name, DWORD secondID, int value)
{
    BuildApplyText(Quillet_GetStringW(textID), name);
    // The second text follows, cut to the buffer.
    const char16_t* second = Quillet_GetStringW(secondID);
    size_t n = 0;
    while (n < APPLY_TEXT_LEN && m_szApplyText[n]) ++n;
    for (size_t i = 0; second && second[i] && n + 1 < APPLY_TEXT_LEN; ++i) m_szApplyText[n++] = second[i];
    if (n < APPLY_TEXT_LEN) m_szApplyText[n] = 0;
    SetRollMessage(-1, m_szApplyText, 0, value, nullptr, 0);
}

long CPlayerData::ReceiveApplyLeaveGame(const void* body, int length)
{
    // The global id at offset 4 and the show flag at 12 must lie in the body.
    if (!body || length < 16) return E_FAIL;
    const auto* bytes = static_cast<const uint8_t*>(body);
    uint32_t globalID = 0;
    int32_t show = 0;
    std::memcpy(&globalID, bytes + 4, 4);
    std::memcpy(&show, bytes + 12, 4);
    if (globalID == kSocialNoID) return S_OK;
    bool found = false;
    for (int type = 0; type < SENT_APPLY_TYPES; ++type)
    {
        SApplyInfo& slot = m_SentApply[type];
        if (slot.GetGlobleID() != globalID) continue;
        if (show && (type == 0 || type == 1 || type == 3))
            ShowApplyText2(15397, slot.GetName(), type == 0 ? 15398 : type == 1 ? 15401 : 15399, 9);
        slot.Cleanup();
        found = true;
    }
    for (auto it = m_ApplyList.begin(); it != m_ApplyList.end();)
    {
        if ((*it)->GetGlobleID() != globalID)
        {
            ++it;
            continue;
        }
        const int type = (*it)->GetType();
        if (show && (type == 0 || type == 6 || type == 1 || type == 3))
            ShowApplyText2(15402, (*it)->GetName(), type == 1 ? 15401 : type == 3 ? 15399 : 15398, 9);
        it = m_ApplyList.erase(it);
        found = true;
    }
    if (found) RefreshPanel(59, 0, 0);
    return S_OK;
}

// --- applications received from the server

void CPlayerData::ReadApplyName(const uint8_t* body, int length, int at, char16_t (&name)[PD_WIDE_NAME_LEN])
{
    std::memset(name, 0, sizeof(name));
    if (length > at)
    {
        const size_t n = std::min(sizeof(name), static_cast<size_t>(length - at));
        std::memcpy(name, body + at, n);
    }
    name[PD_WIDE_NAME_LEN - 1] = 0;
}

void CPlayerData::AnnounceApply(SApplyInfo* info, DWORD textID)
{
    BuildApplyText(Quillet_GetStringW(textID), info->GetName());
    const uint32_t link[2] = {info->GetGlobleID(), static_cast<uint32_t>(info->GetType())};
    std::memcpy(m_ApplyLink, link, sizeof(link));
    SetRollMessage(-1, m_szApplyText, 7, 9, m_ApplyLink, 4);
    if (InsertApplyData(info) != S_OK) delete info;
    PlaySoundInUI(584, 0, SORREL_PLAYMODE_ONCE);
    RefreshPanel(59, 1, 0);
}

long CPlayerData::ReceiveApply(int msg, int p1, int p2, int p3, const void* data, int length)
{
    const auto* body = static_cast<const uint8_t*>(data);
    uint32_t crid = 0;
    uint32_t gid = 0;
    char16_t name[PD_WIDE_NAME_LEN];
    if (msg == 13173)
    {
        // The fields before the name must be there; the name is what the body holds of it.
        if (!body || length < 20) return E_FAIL;
        std::memcpy(&crid, body + 4, 4);
        std::memcpy(&gid, body + 8, 4);
        ReadApplyName(body, length, 20, name);
        if (p1 == 0 || p1 == 1)
        {
            const int type = p1 == 0 ? 0 : 6;
            if (IsDisableTeam())
            {
                AnswerApply(crid, gid, type, 0);
                return S_OK;
            }
            auto* info = new SApplyInfo;
            uint32_t scene = 0;
            uint16_t level = 0;
            std::memcpy(&scene, body + 12, 4);
            std::memcpy(&level, body + 18, 2);
            info->SetType(type);
            info->SetCRID(crid);
            info->SetGlobleID(gid);
            info->SetSceneID(scene);
            info->SetWork(body[17]);
            info->SetLevel(level);
            info->SetName(name);
            AnnounceApply(info, type == 0 ? 15367 : p2 == 1 ? 26446 : 26447);
        }
        else if (p1 == 2)
        {
            SApplyInfo* mine = FindApplyOtherSent(crid, gid, 0);
            if (!mine) mine = FindApplyOtherSent(crid, gid, 6);
            if (!mine) return S_OK;
            BuildApplyText(Quillet_GetStringW(15378), mine->GetName());
            SetRollMessage(-1, m_szApplyText, 7, 9, nullptr, 0);
            RemoveApplyData(mine);
            RefreshPanel(59, 1, 0);
        }
        return S_OK;
    }
    if (msg == 13175)
    {
        if (!body || length < 4) return E_FAIL;
        std::memcpy(&crid, body, 4);
        SApplyInfo* pending = FindApplyOtherSent(crid, kSocialNoID, 2);
        if (p1 == 0)
        {
            if (IsDisableTrade())
            {
                AnswerApply(crid, kSocialNoID, 2, 0);
                return S_OK;
            }
            auto* info = new SApplyInfo;
            info->SetType(2);
            info->SetCRID(crid);
            const auto* other = dynamic_cast<const CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
            if (other && other->GetObjType() == 1150)
            {
                info->SetGlobleID(other->GetGlobalID());
                info->SetName(other->GetNameText());
                info->SetLevel(static_cast<int32_t>(other->GetLevel()));
                info->SetWork(other->GetProfession());
                CSceneObj* player = CChecker::GetChecker() ? CChecker::GetChecker()->GetCurrentPlayer() : nullptr;
                if (player) info->SetSceneID(player->GetSceneID());
                AnnounceApply(info, 26452);
                return S_OK;
            }
            if (InsertApplyData(info) != S_OK) delete info;
            PlaySoundInUI(584, 0, SORREL_PLAYMODE_ONCE);
            RefreshPanel(59, 1, 0);
            return S_OK;
        }
        if (p1 == 1 && crid == kSocialNoID)
        {
            for (auto it = m_ApplyList.begin(); it != m_ApplyList.end(); ++it)
                if ((*it)->GetType() == 2)
                {
                    if (it->get() == pending) pending = nullptr;
                    m_ApplyList.erase(it);
                    break;
                }
        }
        if (pending) RemoveApplyData(pending);
        RefreshPanel(59, 1, 0);
        return S_OK;
    }
    if (msg == 13518)
    {
        if (p3 != 204 && p3 != 205) return S_OK;
        if (!body || length < 12) return E_FAIL;
        const int kind = p3 == 204 ? 7 : 8;
        uint32_t work = 0;
        std::memcpy(&gid, body, 4);
        std::memcpy(&crid, body + 4, 4);
        std::memcpy(&work, body + 8, 4);
        ReadApplyName(body, length, 12, name);
        SApplyInfo* pending = FindApplyOtherSent(crid, gid, kind);
        if (p1 == 1)
        {
            if (pending) return S_OK;
            auto* info = new SApplyInfo;
            info->SetType(kind);
            info->SetCRID(crid);
            info->SetGlobleID(gid);
            info->SetWork(static_cast<int32_t>(work));
            info->SetName(name);
            AnnounceApply(info, kind == 7 ? 26448 : 26449);
            return S_OK;
        }
        if (pending)
        {
            if (p1 == 2)
            {
                BuildApplyText(Quillet_GetStringW(kind == 7 ? 26776 : 26777), pending->GetName());
                SetRollMessage(-1, m_szApplyText, 7, 9, nullptr, 0);
            }
            RemoveApplyData(pending);
        }
        RefreshPanel(59, 1, 0);
        return S_OK;
    }
    if (msg == 13356)
    {
        // The name starts at the odd offset 15.
        if (!body || length < 15) return E_FAIL;
        std::memcpy(&crid, body, 4);
        std::memcpy(&gid, body + 4, 4);
        ReadApplyName(body, length, 15, name);
        SApplyInfo* pending = FindApplyOtherSent(crid, gid, 3);
        if (p1 == 0)
        {
            if (pending)
            {
                BuildApplyText(Quillet_GetStringW(15379), pending->GetName());
                SetRollMessage(-1, m_szApplyText, 7, 9, nullptr, 0);
                RemoveApplyData(pending);
            }
            RefreshPanel(59, 1, 0);
        }
        else if (p1 == 0xFFFF)
        {
            if (IsDisableFriend())
            {
                SocialSend1(4256, 2, 0, p3, gid);
                return S_OK;
            }
            if (pending) return S_OK;
            auto* info = new SApplyInfo;
            info->SetType(3);
            info->SetCRID(crid);
            info->SetGlobleID(gid);
            info->SetWork(body[14]);
            info->SetName(name);
            AnnounceApply(info, 15380);
        }
        return S_OK;
    }
    return 1;
}

// --- answers to applications

void CPlayerData::ShowAnswerText(const char16_t* text, DWORD secondID, const char16_t* name)
{
    // The text (and a second text), then the name, within the buffer.
    const char16_t* parts[3] = {text, secondID ? Quillet_GetStringW(secondID) : nullptr, name};
    size_t n = 0;
    for (const char16_t* part : parts)
        for (size_t i = 0; part && part[i] && n + 1 < APPLY_TEXT_LEN; ++i) m_szApplyText[n++] = part[i];
    m_szApplyText[n] = 0;
    SetRollMessage(-1, m_szApplyText, 0, 9, nullptr, 0);
}

long CPlayerData::ReceiveApplyReturn(int msg, int p1, int p2, int p3, const void* data, int length)
{
    const auto* body = static_cast<const uint8_t*>(data);
    uint32_t crid = 0;
    uint32_t gid = 0;
    char16_t name[PD_WIDE_NAME_LEN];
    if (msg == 13349)
    {
        if (!body || length < 15) return E_FAIL;
        if (p1 != 0 && p1 != 1 && p1 != 2) return S_OK;
        uint32_t value = 0;
        std::memcpy(&crid, body, 4);
        std::memcpy(&gid, body + 4, 4);
        std::memcpy(&value, body + 8, 4);
        ReadApplyName(body, length, 15, name);
        if (p1 == 0)
        {
            if (p3 == 0)
            {
                const bool mine = m_SentApply[3].GetGlobleID() == gid;
                switch (p2)
                {
                    case 3:
                        ShowAnswerText(Quillet_GetStringW(mine ? 15397 : 15402), 15399, name);
                        break;
                    case 4:
                        ShowAnswerText(Quillet_GetStringW(15382), 0, name);
                        break;
                    case 5:
                        ShowAnswerText(Quillet_GetStringW(15381), 0, name);
                        break;
                    case 6:
                        ShowAnswerText(Quillet_GetStringW(35691), 0, name);
                        break;
                    default:
                        break;
                }
            }
        }
        else
        {
            int billboard = 16;
            if (p3 == 0)
            {
                ShowAnswerText(Quillet_GetStringW(15388), 0, name);
                AddFriend(name, crid, gid, value, 1);
                billboard = 64;
            }
            else if (p3 == 1)
            {
                AddEnemy(name, crid, gid);
                billboard = 128;
            }
            else
            {
                AddLayfolk(name, crid, gid);
            }
            ChangeBillboardTypeByCRID(crid, gid, billboard, 1);
            RefreshPanel(63, 0, 0);
        }
        if (SApplyInfo* pending = FindApplyData(crid, gid, p3 == 0 ? 3 : p3 == 1 ? 5 : 4)) RemoveApplyData(pending);
        RefreshPanel(59, 0, 0);
        return S_OK;
    }
    if (msg == 13175)
    {
        if (p1 != 2 && p1 != 3) return 1;
        if (!body || length < 4) return E_FAIL;
        std::memcpy(&crid, body, 4);
        m_SentApply[2].Cleanup();
        if (SApplyInfo* pending = FindApplyOtherSent(crid, kSocialNoID, 2)) RemoveApplyData(pending);
        RefreshPanel(59, 0, 0);
        return S_OK;
    }
    if (msg == 13519)
    {
        if (p3 != 204 && p3 != 205) return S_OK;
        if (!body || length < 12) return E_FAIL;
        const bool seven = p3 == 204;
        std::memcpy(&gid, body, 4);
        std::memcpy(&crid, body + 4, 4);
        SApplyInfo* pending = FindApplyData(crid, gid, seven ? 7 : 8);
        if (!pending) return S_OK;
        if (p2 == 0)
        {
            ReadApplyName(body, length, 12, name);
            DWORD text = 0;
            DWORD second = 0;
            switch (p1)
            {
                case 0:
                    text = seven ? 26456 : 26457;
                    break;
                case 1:
                    text = 26458;
                    break;
                case 2:
                    text = 26459;
                    break;
                case 3:
                    text = 15403;
                    second = seven ? 4535 : 4536;
                    break;
                case 4:
                    text = 26460;
                    break;
                case 5:
                    text = 15402;
                    second = seven ? 4535 : 4536;
                    break;
                case 7:
                    text = seven ? 26461 : 26462;
                    break;
                case 8:
                    text = seven ? 26463 : 26464;
                    break;
                case 9:
                    text = seven ? 4537 : 4538;
                    break;
                default:
                    break;
            }
            if (text) ShowAnswerText(Quillet_GetStringW(text), second, name);
        }
        RemoveApplyData(pending);
        RefreshPanel(59, 0, 0);
        return S_OK;
    }
    if (msg == 13810)
    {
        static constexpr DWORD kRefusals[3] = {kLeaveTeamFirstText, kDisbandTeamFirstText, kNoTeamsHereText};
        if (p1 >= 0 && p1 <= 2) ShowApplyText(Quillet_GetStringW(kRefusals[p1]), nullptr, 9);
        if (p1 == 2) RefreshPanel(59, 1, 0);
        RefreshPanel(59, 0, 0);
        return S_OK;
    }
    if (msg == 13359)
    {
        // The fields before the name, and for a changed applicant the new ones up to its name.
        if (!body || length < 20 || (p1 == 3 && length < 80)) return E_FAIL;
        std::memcpy(&crid, body + 4, 4);
        std::memcpy(&gid, body + 8, 4);
        SApplyInfo* pending = FindApplyData(crid, gid, 0);
        if (!pending) pending = FindApplyData(crid, gid, 6);
        if (!pending) return S_OK;
        if (p1 == 0)
        {
            ReadApplyName(body, length, 20, name);
            const char16_t* text = nullptr;
            DWORD second = 0;
            static constexpr int kTexts[14] = {15371, 15370, 15372, 15374, 0,     0,     0,
                                               0,     26453, 15369, 15402, 26454, 15403, 26455};
            if (p2 >= 0 && p2 < 14 && kTexts[p2])
                text = Quillet_GetStringW(static_cast<DWORD>(kTexts[p2]));
            else if (p2 == 14)
                text = Quillet_GetStringW(kNoTeamsHereText);
            else if (p2 > 14)
                text = Quillet_GetStringW(15370);
            if (p2 == 10 || p2 == 12) second = 15398;
            RemoveApplyData(pending);
            if (text && (text[0] || second)) ShowAnswerText(text, second, name);
        }
        else if (p1 == 1 || p1 == 2)
        {
            RefreshPanel(62, 0, 0);
            RemoveApplyData(pending);
        }
        else if (p1 == 3)
        {
            SApplyInfo* team = FindApplyData(crid, gid, 0);
            if (!team) return S_OK;
            uint32_t newCRID = 0;
            uint32_t newGID = 0;
            std::memcpy(&newCRID, body + 64, 4);
            std::memcpy(&newGID, body + 68, 4);
            ReadApplyName(body, length, 80, name);
            team->SetCRID(newCRID);
            team->SetGlobleID(newGID);
            team->SetName(name);
            RefreshPanel(59, 1, 0);
        }
        else
        {
            return S_OK;
        }
        RefreshPanel(59, 0, 0);
        return S_OK;
    }
    return 1;
}
