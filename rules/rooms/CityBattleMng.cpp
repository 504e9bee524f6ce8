#include "rules/rooms/CityBattleMng.h"

#include <cstring>
#include <ctime>
#include <vector>

#include "base/math/TruncToInt.h"
#include "base/packs/CommonPack.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/RoomChildren.h"
#include "rules/services/LockMonitor.h"
#include "win32/clock.h"

CCityBattleMng* CCityBattleMng::gm_pCityBattleMng = nullptr;

namespace
{
// The record the clients keep.
SCityBattleInfo g_DuringCityBattleInfo;

constexpr const char* kCityNpcTypes[14] = {
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城军械将军",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城守粮将军",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城守卫",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城狙杀者2",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城护旗刀卫6",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城护旗刀卫4",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城护旗刀卫3",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城护旗刀卫2",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN雇佣军将领",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城守旗佣兵将领",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城守旗将领",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城护旗刀卫1",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/士兵/GN熔城狙杀者",
    "QuvOnline/场景/游戏世界/中立/中立区域/烈焰峡谷/NPC/功能NPC/GN熔城旗帜",
};

// The current minute of the week in local time.
int CityBattleWeekMinute()
{
    std::tm local{};
    if (!plat::LocalTime(plat::Time(), &local)) return 0;
    return local.tm_wday * 1440 + local.tm_hour * 60 + local.tm_min;
}

CKVRoom* CityBattleRoom()
{
    return CKVOperatorMng::GetRoomBySceneID(CCityBattleMng::CITY_SCENE);
}

CKVPlayer* CityBattleAsPlayer(CKVPerson* person)
{
    return person && person->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(person) : nullptr;
}

void CityBattleBroadcast(WORD p1, WORD p2, const SCityBattleInfo& info)
{
    if (!gpKVCmdCentral) return;
    const WORD para[4] = {CCityBattleMng::PACK_CITY_BATTLE, p1, p2, 0xFFFF};
    SPACK_CLIENT_HEADER* pack = GetMainCommonSPack(&info, sizeof(info), para);
    if (pack) gpKVCmdCentral->SendPackToAllClient(pack, pack->wPackSize, 1);
}

void CityBattleSend(const CKVPlayer* player, WORD p1, WORD p2, const void* data, WORD length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), CCityBattleMng::PACK_CITY_BATTLE, p1, p2,
                                       0xFFFF, data, length);
}

// A corps record of the panel: faction ID, name length 0.
void CityBattleWriteCorps(std::vector<uint8_t>& out, const CCityBattleMng::SCorpsInfo& corps)
{
    const uint32_t words[2] = {static_cast<uint32_t>(corps.FactionID), 0};
    const auto* bytes = reinterpret_cast<const uint8_t*>(words);
    out.insert(out.end(), bytes, bytes + sizeof(words));
}
}  // namespace

void SCityBattleInfo::Set(int faction, int scene, int running, int country)
{
    nFactionID = faction;
    const uint32_t word =
        (static_cast<uint32_t>(scene) & 0xFFFFu) | ((running ? 1u : 0u) << 16) | (static_cast<uint32_t>(country) << 17);
    nState = static_cast<int32_t>(word);
}

CCityBattleMng::CCityBattleMng()
{
    m_tStateChange = plat::Time();
    m_tCurrent = m_tStateChange;
    for (int i = 0; i < 14; ++i) m_NpcTypes[i] = kCityNpcTypes[i];
    m_NpcTypes[14] = kCityNpcTypes[0];
    m_HomePlaces[0] = {4, 0, 1, 593.0f, 611.0f};
    m_HomePlaces[1] = {86, 0, 1, 606.0f, 303.0f};
    m_HomePlaces[2] = {60, 0, 1, 403.0f, 332.0f};
}

CCityBattleMng* CCityBattleMng::SetNewCityBattleMng(CCityBattleMng* manager)
{
    CCityBattleMng* previous = gm_pCityBattleMng;
    gm_pCityBattleMng = manager;
    if (manager)
    {
        if (manager->m_eState == CITY_STATE_NONE && manager->m_Ward.FactionID != -1)
            manager->m_nTrueFaction = manager->m_Ward.FactionID;
        manager->DoFlushSceneNPCNactionalAndMoreState(CITY_SCENE);
    }
    return previous;
}

ENUM_RELATION CCityBattleMng::GetTowFactionRelationOnServer(int a, int b) const
{
    if (a == 0 || b == 0) return RELATION_FRIEND;
    return ((a == m_Ward.FactionID) != (b == m_Ward.FactionID)) ? RELATION_ENEMY : RELATION_FRIEND;
}

int CCityBattleMng::IsCanHaveEquip()
{
    m_nElapsed = m_tCurrent - m_tStateChange;
    return m_nElapsed < 0 || m_nElapsed <= 3600 ? 1 : 0;
}

bool CCityBattleMng::IsCanAddChallenger(int weekday) const
{
    if (m_eState == CITY_STATE_BATTLE || m_szTokenDay[0] == 0) return false;
    for (const char* p = m_szTokenDay; *p; ++p)
        if (*p - '0' == weekday) return true;
    return false;
}

void CCityBattleMng::SetFirstChallengerFromQueue()
{
    m_FirstChallenger = m_Challengers.empty() ? SCorpsInfo{} : m_Challengers.front();
}

int CCityBattleMng::AddChallenger(CKVPlayer* player)
{
    if (!player) return -1;
    const bool hasWard = m_Ward.FactionID != -1;
    if (m_eState == CITY_STATE_BATTLE || (hasWard && m_Times.empty())) return -1;
    if (static_cast<unsigned>(m_Challengers.size()) >= static_cast<unsigned>(m_nMaxCount)) return 0;
    const SCorpsInfo corps{player->IDGlobal(), player->GetInt(136), player->GetInt(135)};
    if (hasWard && (corps.FactionID == m_Ward.FactionID || corps.GlobalPlayerID == m_Ward.GlobalPlayerID)) return 1;
    for (const SCorpsInfo& queued : m_Challengers)
        if (queued.FactionID == corps.FactionID || queued.GlobalPlayerID == corps.GlobalPlayerID) return 1;
    int result = 2;
    if (!hasWard)
        m_Ward = corps;
    else
    {
        m_Challengers.push_back(corps);
        RaisePanelVersion();
        SetFirstChallengerFromQueue();
        result = 3;
    }
    if (m_eState == CITY_STATE_NONE && m_Ward.FactionID != -1) m_nTrueFaction = m_Ward.FactionID;
    DoFlushSceneNPCNactionalAndMoreState(CITY_SCENE);
    SaveThroughDatabase();
    return result;
}

bool CCityBattleMng::IsCanUseReliveItem(CKVPerson* person)
{
    return !(m_eState == CITY_STATE_BATTLE && CityBattleAsPlayer(person) && person->GetInt(1) == CITY_SCENE);
}

void CCityBattleMng::AtFirstSence(CKVPlayer* player)
{
    SetResurrectPoint(player, static_cast<DWORD>(m_CityPoints[0].nSceneID), m_CityPoints[0].nPointIndex, 0);
}

void CCityBattleMng::AtSecondSence(CKVPlayer* player)
{
    SetResurrectPoint(player, static_cast<DWORD>(m_CityPoints[1].nSceneID), m_CityPoints[1].nPointIndex, 0);
}

void CCityBattleMng::AtThirdSence(CKVPlayer* player)
{
    if (!player) return;
    const int country = player->GetInt(135);
    if (country < 0 || country > 2) return;
    const SActivePlayerSenceColl& home = m_HomePlaces[country];
    CKVOperatorMng::SetBakResurrectInfo(player, static_cast<DWORD>(home.nSceneID), home.fX, home.fY, 0, 1);
}

bool CCityBattleMng::SetOtherPlayerToHomePlace(CKVPlayer* player)
{
    if (!player) return false;
    const int country = player->GetInt(135);
    if (country < 0 || country > 2) return true;
    const SActivePlayerSenceColl& home = m_HomePlaces[country];
    CKVOperatorMng::SetBakResurrectInfo(player, static_cast<DWORD>(home.nSceneID), home.fX, home.fY, 0, 1);
    ChangeRoomEx(player, static_cast<DWORD>(home.nSceneID), home.fX, home.fY, 5.0f, 0, 0xFFFFFFFFu);
    return true;
}

const SActivePlayerSenceColl& CCityBattleMng::GetSenceColl(CKVPlayer* player, int& country) const
{
    if (m_eState != CITY_STATE_BATTLE || !player) return m_EmptyPlace;
    const int faction = player->GetInt(136);
    if (faction == m_Ward.FactionID) return m_CityPoints[0];
    if (faction == m_FirstChallenger.FactionID) return m_CityPoints[1];
    if (m_CityPoints[2].nFlag == -1) return m_EmptyPlace;
    const int own = player->GetInt(135);
    if (own < 0 || own > 2) return m_EmptyPlace;
    country = own;
    return m_HomePlaces[own];
}

bool CCityBattleMng::GetSenceColl(CKVPlayer* player, SActivePlayerSenceColl& out, int& country) const
{
    if (m_eState != CITY_STATE_BATTLE || !player) return false;
    const int faction = player->GetInt(136);
    const int own = player->GetInt(135);
    if (faction == m_Ward.FactionID || faction == m_FirstChallenger.FactionID)
    {
        out = m_CityPoints[faction == m_Ward.FactionID ? 0 : 1];
        country = own;
        return true;
    }
    if (m_CityPoints[2].nFlag == -1) return false;
    if (own >= 3) return true;
    if (own < 0) return false;
    out = m_HomePlaces[own];
    country = own;
    return true;
}

void CCityBattleMng::SetPlaySenceColl(CKVPlayer* player, const SActivePlayerSenceColl* place)
{
    if (!place || place->nFlag == -1) return;
    CKVOperatorMng::SetBakResurrectInfo(player, static_cast<DWORD>(place->nSceneID), place->fX, place->fY, 1, 1);
}

bool CCityBattleMng::GetPlaySenceColl(SActivePlayerSenceColl& place)
{
    int32_t flag = 0;
    float x = 0.0f;
    float y = 0.0f;
    int words[8] = {place.nSceneID, place.nPointIndex};
    SetHostParamAddress(&words[2], &flag);
    SetHostParamAddress(&words[4], &x);
    SetHostParamAddress(&words[6], &y);
    SendHostMessage(1047, words, 8);
    place.nFlag = flag;
    place.fX = x;
    place.fY = y;
    return true;
}

bool CCityBattleMng::SetFlagBlood(CKVPerson*, float rate, float threshold)
{
    if (m_eState != CITY_STATE_BATTLE || !gpKVObjList) return false;
    CKVRoom* room = CityBattleRoom();
    if (!room) return false;
    const int id = gpKVObjList->FindByName(u"熔城大旗", room);
    if (id < 0 || id >= 0xFFF00) return false;
    CKVPerson* flag = CKVOperatorMng::GetPersonByCRID(id);
    if (!flag) return false;
    const float hp = flag->GetFloat(4);
    if (hp <= threshold) return false;
    return SetHPLgc(flag, (1.0f - rate) * hp, nullptr, 0) != 0;
}

void CCityBattleMng::KillCityNPC(const char16_t* name, int)
{
    CKVRoom* room = CityBattleRoom();
    if (!room || !name || !gpKVObjList) return;
    if (CKVPerson* person = CKVOperatorMng::GetPersonByCRID(gpKVObjList->FindByName(name, room)))
        NeedPersonKill(person, 0, nullptr, 0);
}

void CCityBattleMng::RefreshCityNPC(const char* type, int travelArea)
{
    SetReflushMonsterState(CITY_SCENE, travelArea, type, 1, 0);
}

bool CCityBattleMng::IsCityNpcType(const std::string& type) const
{
    for (const CKVString& name : m_NpcTypes)
        if (type == name.c_str()) return true;
    return false;
}

void CCityBattleMng::ChangeNpcFaction(const SCorpsInfo* corps, const std::string& type, CKVPerson* person)
{
    if (!corps || !person) return;
    if (!IsCityNpcType(type))
    {
        AttachPersonToCityBattleMng(person);
        return;
    }
    person->SetInt(135, corps->Country);
    CKVSubEffectNewMng::SendPropChangeMsg(20, person->GetActorCRID());
    person->SetInt(136, corps->FactionID);
    CKVSubEffectNewMng::SendPropChangeMsg(137, person->ID());
    if (person->GetType() != KV_TYPE_PLAYER)
    {
        person->SetFloat(4, person->GetFloat(5));
        CKVSubEffectNewMng::SendPropChangeMsg(15, person->GetActorCRID());
    }
}

void CCityBattleMng::SetFlagAs(const SCorpsInfo* corps)
{
    CKVRoom* room = CityBattleRoom();
    if (!room || !corps) return;
    static constexpr int kBuildingStates[4] = {0, 2, 3, 1};
    UpdateBuildingState(CITY_SCENE, FLAG_BUILDING, kBuildingStates[static_cast<uint32_t>(corps->Country) & 3u], 1);
    for (CKVPerson* person : RoomPersonChildren(*room))
    {
        ChangeNpcFaction(corps, person->GetIndex(), person);
        CKVPlayer* player = CityBattleAsPlayer(person);
        if (!player) continue;
        const int faction = player->GetInt(136);
        if (m_eState == CITY_STATE_BATTLE)
        {
            if (faction == m_Ward.FactionID || faction == m_FirstChallenger.FactionID)
            {
                const SActivePlayerSenceColl& point = m_CityPoints[faction == corps->FactionID ? 0 : 1];
                SetResurrectPoint(player, static_cast<DWORD>(point.nSceneID), point.nPointIndex, 0);
            }
            else
                SetOtherPlayerToHomePlace(player);
        }
        if (faction == corps->FactionID)
        {
            player->AddPraise(CITY_PRAISE, CITY_PRAISE_TEXT, 0xFFFFFFFFu, -100, -1, 0, 1.0f);
            player->SetMainPraiseIndex(CITY_PRAISE);
        }
        else
        {
            player->DelPraise(CITY_PRAISE);
            player->SetMainPraiseIndex(-1);
        }
    }
    if (corps->FactionID != m_nTrueFaction)
    {
        if (corps->FactionID == m_FirstChallenger.FactionID)
        {
            std::swap(m_Ward, m_FirstChallenger);
            for (auto it = m_Challengers.begin(); it != m_Challengers.end(); ++it)
                if (it->FactionID == m_Ward.FactionID)
                {
                    m_Challengers.erase(it);
                    break;
                }
        }
        RaisePanelVersion();
        m_nTrueFaction = m_Ward.FactionID;
    }
    if (m_eState == CITY_STATE_BATTLE)
    {
        room->OnRefreshNPC(0);
        SaveBattle();
    }
    else
        room->OnUnRefreshNPC(0);
}

void CCityBattleMng::OpenPanelForPlayer(CKVPlayer* player)
{
    if (!player) return;
    CityBattleSend(player, 6, 1, nullptr, 0);
    if (player->GetCityBattlePanelVersion() >= m_dwPanelVersion) return;
    player->SetCityBattlePanelVersion(m_dwPanelVersion);
    std::vector<uint8_t> ward;
    CityBattleWriteCorps(ward, m_Ward);
    CityBattleSend(player, 3, 1, ward.data(), static_cast<WORD>(ward.size()));
    std::vector<uint8_t> queue;
    int count = 1;
    CityBattleWriteCorps(queue, m_FirstChallenger);
    for (const SCorpsInfo& corps : m_Challengers)
    {
        if (corps.FactionID == m_FirstChallenger.FactionID) continue;
        CityBattleWriteCorps(queue, corps);
        ++count;
    }
    CityBattleSend(player, 4, static_cast<WORD>(count), queue.data(), static_cast<WORD>(queue.size()));
    std::vector<uint8_t> times;
    for (const SBattleTime& time : m_Times)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&time);
        times.insert(times.end(), bytes, bytes + sizeof(time));
    }
    CityBattleSend(player, 5, static_cast<WORD>(m_Times.size()), times.data(), static_cast<WORD>(times.size()));
}

bool CCityBattleMng::GetBattleTime(int n, int& weeks, int& start, int& end) const
{
    const int count = static_cast<int>(m_Times.size());
    if (count == 0) return false;
    const int t = CityBattleWeekMinute();
    int i = count;
    for (int k = 0; k < count; ++k)
        if (m_Times[k].nEnd >= t)
        {
            i = k;
            break;
        }
    const int next = i + (n < 0 ? 0 : n);
    weeks = next / count;
    start = m_Times[next % count].nStart;
    end = m_Times[next % count].nEnd;
    return true;
}

void CCityBattleMng::OnLogic()
{
    if (m_bFirstCall)
    {
        m_bFirstCall = false;
        if (CityBattleRoom()) m_bCityHosted = true;
    }
    WriteLogMonitor(1000790);
    if (m_bCityHosted)
    {
        const int t = CityBattleWeekMinute();
        int weeks = 0, start = 0, end = 0;
        if (GetBattleTime(0, weeks, start, end))
        {
            const int64_t startTime = plat::Time() + static_cast<int64_t>(weeks * MINUTES_OF_WEEK - t + start) * 60;
            const int64_t endTime = startTime + static_cast<int64_t>(end - start) * 60;
            uint8_t buffer[64] = {};
            int size = sizeof(buffer);
            if (const void* record = FillSceneBattleInfo(CITY_SCENE, buffer, size, static_cast<DWORD>(startTime),
                                                         static_cast<DWORD>(endTime)))
                CKVOperatorMng::SendMsgToOtherServer(4910, MSG_TO_OTHER_SERVER_ALL, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                                     0xFFFFFFFFu, 0xFFFFFFFFu, record, size);
        }
    }
    WriteLogMonitor(1000791);
    if (m_eState == CITY_STATE_NONE) m_tCurrent = plat::Time();
    const int t = CityBattleWeekMinute();
    ECityState wanted = CITY_STATE_NONE;
    for (const SBattleTime& time : m_Times)
    {
        DoCheckIfNeedNotifyPlayerOutofThisSceneForBattle(CITY_SCENE, time.nStart - t);
        if (time.nStart <= t && t < time.nEnd)
        {
            wanted = CITY_STATE_BATTLE;
            break;
        }
    }
    if (wanted != m_eState) m_eState = wanted == CITY_STATE_NONE ? EndBattle() : StartBattle();
}

ECityState CCityBattleMng::StartBattle()
{
    if (m_Challengers.empty()) return CITY_STATE_NONE;
    if (CKVRoom* room = CityBattleRoom())
    {
        room->SetLockPKType(ROOM_LOCK_PK_2);
        ChangePKStateAll(room, ROOM_LOCK_PK_2);
    }
    for (int i = 0; i < 3; ++i)
    {
        m_CityPoints[i].nSceneID = CITY_SCENE;
        m_CityPoints[i].nPointIndex = i;
        GetPlaySenceColl(m_CityPoints[i]);
    }
    SCityBattleInfo info;
    info.Set(m_Ward.FactionID, CITY_SCENE, 1, m_Ward.Country);
    CityBattleBroadcast(1, 0xFFFF, info);
    m_nHolderAtStart = m_Ward.FactionID;
    SaveThroughDatabase();
    m_nTrueFaction = m_Ward.FactionID;
    m_eState = CITY_STATE_BATTLE;
    DoFlushSceneNPCNactionalAndMoreState(CITY_SCENE);
    m_tStateChange = plat::Time();
    m_tCurrent = m_tStateChange;
    return CITY_STATE_BATTLE;
}

ECityState CCityBattleMng::EndBattle()
{
    if (CKVRoom* room = CityBattleRoom()) room->SetLockPKType(ROOM_LOCK_PK_NONE);
    const bool changed = m_nHolderAtStart != m_Ward.FactionID;
    if (!m_Challengers.empty()) m_Challengers.erase(m_Challengers.begin());
    SetFirstChallengerFromQueue();
    RaisePanelVersion();
    SCityBattleInfo info;
    info.Set(m_Ward.FactionID, CITY_SCENE, 0, m_Ward.Country);
    CityBattleBroadcast(2, changed ? 1 : 0, info);
    SaveThroughDatabase();
    m_eState = CITY_STATE_NONE;
    m_nTrueFaction = m_Ward.FactionID;
    DoFlushSceneNPCNactionalAndMoreState(CITY_SCENE);
    m_tStateChange = plat::Time();
    m_tCurrent = m_tStateChange;
    return CITY_STATE_NONE;
}

void CCityBattleMng::DoFlushSceneNPCNactionalAndMoreState(int sceneID)
{
    if (!CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(sceneID))) return;
    if (m_nTrueFaction == m_Ward.FactionID)
        SetFlagAs(&m_Ward);
    else if (m_nTrueFaction == m_FirstChallenger.FactionID)
        SetFlagAs(&m_FirstChallenger);
    else
    {
        const SCorpsInfo neutral{-1, 0, -1};
        SetFlagAs(&neutral);
        m_nTrueFaction = -1;
    }
}

void CCityBattleMng::DoCheckIfNeedNotifyPlayerOutofThisSceneForBattle(int sceneID, int m)
{
    if (m != 5 && m != 10 && m != 15 && m != 20 && m != 25 && m != 30) return;
    CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(sceneID));
    if (!room || m_Challengers.empty()) return;
    const int head = m_Challengers.front().FactionID;
    std::vector<int> ids;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;) ids.push_back(gPlayerList.GetNext(pos));
    for (int id : ids)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id);
        if (!player || player->GetParent() != room->ID()) continue;
        const int faction = player->GetInt(136);
        if (faction == m_Ward.FactionID || faction == head) continue;
        DWORD text = 0xFFFFFFFFu;
        switch (m)
        {
            case 30:
                text = 36800;
                break;
            case 25:
                text = 36802;
                break;
            case 20:
                text = 36803;
                break;
            case 10:
                text = 36804;
                break;
            case 5:
                text = 36805;
                break;
            default:
                break;
        }
        if (text != 0xFFFFFFFFu)
            ShowRollMsg(player, text, MSG_FUNC_NONE, static_cast<ENUM_MSG_BALL_TYPE>(7), 0xFFFFFFFFu);
        float point[4] = {};
        const bool home = (m == 30 || m == 20 || m == 15) && GetSidePoint(player, point, 4);
        const DWORD scene = static_cast<DWORD>(TruncToInt32(point[0]));
        const float x = point[1];
        const float y = point[2];
        if (m == 30 || m == 20)
        {
            ShowRollMsg(player, 36801, static_cast<ENUM_MSG_FUNC>(21), static_cast<ENUM_MSG_BALL_TYPE>(7), 0xFFFFFFFFu);
            if (home)
            {
                SPlayerReadyChangeRoom ready;
                ready.dwSceneID = scene;
                ready.fX = x;
                ready.fY = y;
                ready.fZ = 3.0f;
                ready.nExpireTime = static_cast<int32_t>(plat::Time() + 600);
                player->SetReadyChangeRoom(ready);
            }
        }
        if (m == 15 && home) ChangeRoomEx(player, scene, x, y, 3.0f, 1, 0xFFFFFFFFu);
    }
}

void CCityBattleMng::SaveThroughDatabase()
{
    CKVOperatorMng* manager = CKVOperatorMng::m_pKVOperatorMng;
    if (manager && manager->m_pSortMissionDBMng) manager->m_pSortMissionDBMng->SaveCityBattleInfo();
}

void CCityBattleMng::Reset()
{
    m_Challengers.clear();
    m_Times.clear();
    m_Ward = SCorpsInfo{};
    m_FirstChallenger = SCorpsInfo{};
    m_Ward.Country = -1;
    m_FirstChallenger.Country = -1;
    m_nMaxCount = 0;
    m_szTokenDay[0] = 0;
}

const void* CCityBattleMng::FillSceneBattleInfo(int sceneID, void* buffer, int& size, DWORD start, DWORD end)
{
    CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(sceneID));
    if (!room || !GetCityBattleMng())
    {
        size = 0;
        return nullptr;
    }
    if (size < 16 || !buffer)
    {
        size = 16;
        return nullptr;
    }
    uint8_t record[16] = {};
    const uint32_t head[3] = {static_cast<uint32_t>(sceneID), start, end};
    std::memcpy(record, head, sizeof(head));
    if (gpKVObjList)
        for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
        {
            CKVObject* object = gpKVObjList->GetByID(gPlayerList.GetNext(pos));
            if (!object || object->GetType() != KV_TYPE_PLAYER) continue;
            auto* player = static_cast<CKVPlayer*>(object);
            const int nation = player->GetInt(135);
            if (player->ThisRoom() != room || nation < 0 || nation > 3) continue;
            if (record[12 + nation] < 255) ++record[12 + nation];
        }
    std::memcpy(buffer, record, sizeof(record));
    size = 16;
    return buffer;
}

CCityBattleMng* GetCityBattleMng()
{
    return CCityBattleMng::GetCityBattleMng();
}

const SCityBattleInfo* FindDuringCityBattleInfo(int sceneID)
{
    if (sceneID != CCityBattleMng::CITY_SCENE || g_DuringCityBattleInfo.GetSceneID() != CCityBattleMng::CITY_SCENE)
        return nullptr;
    return &g_DuringCityBattleInfo;
}

void PushDuringCityBattleMng(const SCityBattleInfo& info)
{
    if (info.GetSceneID() == CCityBattleMng::CITY_SCENE) g_DuringCityBattleInfo = info;
}

void PopDuringCityBattleMng(int)
{
    g_DuringCityBattleInfo = SCityBattleInfo{};
}

void AttachPersonToCityBattleMng(CKVPerson* person)
{
    CCityBattleMng* manager = CCityBattleMng::GetCityBattleMng();
    if (!person || !manager) return;
    const char* alias = person->GetAlias();
    if (!alias || alias[0] != '[' || !alias[1] || alias[2] != ']') return;
    const CCityBattleMng::SCorpsInfo* side = nullptr;
    if (alias[1] == 'G') side = &manager->GetChallenger();
    if (alias[1] == 'S') side = &manager->GetWard();
    if (!side) return;
    ChangePersonNationID(person, side->Country);
    person->SetInt(136, side->FactionID);
    CKVSubEffectNewMng::SendPropChangeMsg(137, person->ID());
}

void CheckAndSendMsgTOClientIfCityBattleActive(const CKVRoom* room, const CKVPlayer* player)
{
    CCityBattleMng* manager = CCityBattleMng::GetCityBattleMng();
    if (!room || !player || room->GetInt(1) != CCityBattleMng::CITY_SCENE) return;
    SCityBattleInfo info;
    const int ward = manager ? manager->GetWard().FactionID : -1;
    const int country = manager ? manager->GetWard().Country : -1;
    info.Set(ward, CCityBattleMng::CITY_SCENE, manager && manager->GetState() == CITY_STATE_BATTLE, country);
    CityBattleSend(player, 0, 0xFFFF, &info, sizeof(info));
}
