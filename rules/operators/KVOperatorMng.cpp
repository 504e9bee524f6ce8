#include "rules/operators/KVOperatorMng.h"

#include <cstring>
#include <typeinfo>

#include "base/log/ErrorReport.h"
#include "base/records/CharacterRecords.h"
#include "base/records/TeamRecords.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/database/OptLogDBMng.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVStartup.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/items/KVItem.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "rules/records/SkillRows.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/LockMonitor.h"
#include "rules/services/UserChaInfo.h"
#include "rules/services/UserList.h"
#include "win32/clock.h"

CKVOperatorMng* CKVOperatorMng::m_pKVOperatorMng = nullptr;

namespace
{
constexpr const char* kOperatorMngSource = "KVOperatorMng";

constexpr int kAllPanels[CKVOperatorMng::ALL_PANEL_COUNT] = {0,  1,  2,  3,  9,  12, 13, 15, 16, 17, 18, 19, 20, 21,
                                                             25, 26, 27, 28, 29, 30, 33, 32, 36, 34, 35, 31, 37, 38,
                                                             39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};

// The listed object of a valid ID (0 to 0xFFEFF), else null.
CKVObject* OperatorMngResolve(int id)
{
    if (id < 0 || id >= 0xFFF00 || !gpKVObjList) return nullptr;
    return gpKVObjList->GetByID(id);
}

template <class T>
T* ResolveType(int id, int type)
{
    CKVObject* object = OperatorMngResolve(id);
    if (!object || object->GetType() != type) return nullptr;
    // An object of exactly the class needs no search of the class tree.
    if (typeid(*object) == typeid(T)) return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

bool IsPersonOrPlayer(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

// Host queries whose answer is a pointer to one of the host's online records.
SOnlineUserInfo* AskOnlineRecord(WORD id, int key, const void* keyAddress, BYTE flag)
{
    SOnlineUserInfo* result = nullptr;
    int words[5] = {};
    int n = 0;
    if (keyAddress)
    {
        SetHostParamAddress(&words[n], keyAddress);
        n += HOST_PARAM_ADDRESS_WORDS;
    }
    else if (id != KV_MSG_ONLINE_BEGIN && id != KV_MSG_ONLINE_NEXT)
    {
        words[n++] = key;
    }
    SetHostParamAddress(&words[n], &result);
    n += HOST_PARAM_ADDRESS_WORDS;
    if (id != KV_MSG_ONLINE_BEGIN && id != KV_MSG_ONLINE_NEXT) words[n++] = flag;
    SendHostMessage(id, words, n);
    return result;
}

template <class T>
void PutAt(SEnterGameCoreInfo* record, size_t offset, T value)
{
    std::memcpy(reinterpret_cast<unsigned char*>(record) + offset, &value, sizeof(value));
}

template <class T>
T GetAt(const SEnterGameCoreInfo* record, size_t offset)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(record) + offset, sizeof(value));
    return value;
}
}  // namespace

void SSubEffectCopy::Clear()
{
    std::memset(cSeed, 0, sizeof(cSeed));
    std::memset(byIndex, 0, sizeof(byIndex));
    std::memset(static_cast<void*>(Effect), 0, sizeof(Effect));
}

CKVOperatorMng::CKVOperatorMng()
{
    if (m_AllPanelNumber.empty()) m_AllPanelNumber.assign(std::begin(kAllPanels), std::end(kAllPanels));
    if (!m_pKVOperatorMng) m_pKVOperatorMng = this;
}

CKVOperatorMng::~CKVOperatorMng()
{
    CCompetitionMng::DestoryCompetitionMng();
    m_pSceneLib = nullptr;
    m_pKVOperatorMng = nullptr;
    delete m_pSortMissionDBMng;
    m_pSortMissionDBMng = nullptr;
    delete m_pOptLogDBMng;
    m_pOptLogDBMng = nullptr;
    delete CCityBattleMng::SetNewCityBattleMng(nullptr);
}

// ---- object lookups ---------------------------------------------------------

CKVPlayer* CKVOperatorMng::GetPlayerByCRID(int id)
{
    return ResolveType<CKVPlayer>(id, KV_TYPE_PLAYER);
}

CKVPerson* CKVOperatorMng::GetPersonByCRID(int id)
{
    CKVObject* object = OperatorMngResolve(id);
    return IsPersonOrPlayer(object) ? dynamic_cast<CKVPerson*>(object) : nullptr;
}

CKVItem* CKVOperatorMng::GetItemByID(int id)
{
    return ResolveType<CKVItem>(id, KV_TYPE_ITEM);
}

CKVRoom* CKVOperatorMng::GetRoomByID(int id)
{
    return ResolveType<CKVRoom>(id, KV_TYPE_ROOM);
}

CKVNewSkill* CKVOperatorMng::GetNewSkillByID(int id)
{
    return ResolveType<CKVNewSkill>(id, KV_TYPE_SKILL);
}

CKVPlayer* CKVOperatorMng::GetPlayerByIDNet(int netID)
{
    CUserChaInfo user;
    if (!USER_FindByIDNet(netID, &user)) return nullptr;
    CKVPlayer* player = GetPlayerByCRID(user.IDObj());
    return player && player->IDNet() == netID ? player : nullptr;
}

CKVPlayer* CKVOperatorMng::GetPlayerByGlobalID(int globalID)
{
    if (globalID == -1) return nullptr;
    CUserChaInfo user;
    if (!USER_FindByGlobleID(static_cast<DWORD>(globalID), &user)) return nullptr;
    CKVPlayer* player = GetPlayerByCRID(user.IDObj());
    return player && player->IDGlobal() == globalID ? player : nullptr;
}

CKVPerson* CKVOperatorMng::GetPersonByExcelID(int excelID)
{
    if (excelID == -1) return nullptr;
    for (POSITION pos = gPersonList.GetHeadPosition(); pos;)
    {
        CKVPerson* person = GetPersonByCRID(gPersonList.GetNext(pos));
        if (person && person->GetInt(0) == excelID) return person;
    }
    return nullptr;
}

namespace
{
CKVRoom* FindListedRoom(DWORD sceneID)
{
    for (POSITION pos = gRoomList.GetHeadPosition(); pos;)
    {
        CKVRoom* room = CKVOperatorMng::GetRoomByID(gRoomList.GetNext(pos));
        if (room && static_cast<DWORD>(room->GetInt(1)) == sceneID) return room;
    }
    return nullptr;
}
}  // namespace

CKVRoom* CKVOperatorMng::GetRoomBySceneID(DWORD sceneID)
{
    if (sceneID == 0xFFFFFFFFu) return nullptr;
    if (CKVRoom* room = FindListedRoom(sceneID)) return room;
    if (gFormulaParaSet.Optimize.OptimizeSwitch != 1) return nullptr;
    CKVOperatorMng* mng = m_pKVOperatorMng;
    if (!mng || mng->GetSceneState(sceneID) != 1) return nullptr;
    return mng->CreateSceneOnDemand(sceneID, -1, 0);
}

int CKVOperatorMng::GetPersonSceneID(const CKVPerson* person)
{
    if (!person) return -1;
    CKVRoom* room = GetRoomByID(person->GetParent());
    return room ? room->GetInt(1) : -1;
}

CKVItem* CKVOperatorMng::GetItemByPanelPos(CKVPerson* person, int panel, int x, int y)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER || panel < 0 || panel > 51) return nullptr;
    const CAutoPanel items = person->GetItemPanel(panel);
    const CKVChildren* list = items;
    if (!list) return nullptr;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        CKVItem* item = GetItemByID(list->GetNextChild(pos));
        if (item && item->GetInt(39) == x && item->GetInt(40) == y) return item;
    }
    return nullptr;
}

// ---- host queries -----------------------------------------------------------

SOnlineUserInfo* CKVOperatorMng::KVGetOnlineUserInfoByName(const char16_t* name, BYTE flag)
{
    if (!name) return nullptr;
    return AskOnlineRecord(KV_MSG_ONLINE_BY_NAME, 0, name, flag);
}

SOnlineUserInfo* CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(int globalID, BYTE flag)
{
    if (globalID == -1) return nullptr;
    return AskOnlineRecord(KV_MSG_ONLINE_BY_GLOBAL, globalID, nullptr, flag);
}

SOnlineUserInfo* CKVOperatorMng::KVGetOnlineUserInfoByNetID(int netID, BYTE flag)
{
    if (netID == -1) return nullptr;
    return AskOnlineRecord(KV_MSG_ONLINE_BY_NET, netID, nullptr, flag);
}

SOnlineUserInfo* CKVOperatorMng::KVGetOnlineUserInfoBegin()
{
    return AskOnlineRecord(KV_MSG_ONLINE_BEGIN, 0, nullptr, 0);
}

SOnlineUserInfo* CKVOperatorMng::KVGetOnlineUserInfoNext()
{
    return AskOnlineRecord(KV_MSG_ONLINE_NEXT, 0, nullptr, 0);
}

int CKVOperatorMng::KVGetMaxCharacterID()
{
    int result = 0;
    int words[2];
    SetHostParamAddress(words, &result);
    SendHostMessage(KV_MSG_MAX_CHARACTER_ID, words, 2);
    return result;
}

int CKVOperatorMng::GetPersonPos(int actorCRID, float& x, float& y)
{
    if (actorCRID == -1) return 0;
    int result = 0;
    int words[7] = {actorCRID};
    SetHostParamAddress(&words[1], &result);
    SetHostParamAddress(&words[3], &x);
    SetHostParamAddress(&words[5], &y);
    SendHostMessage(KV_MSG_PERSON_POS, words, 7);
    return result;
}

int CKVOperatorMng::GetPersonPos(const CKVPerson* person, float& x, float& y)
{
    return person ? GetPersonPos(person->GetActorCRID(), x, y) : 0;
}

int CKVOperatorMng::GetPersonPosEx(int actorCRID, float& x, float& y, float& z)
{
    if (actorCRID == -1) return 0;
    int result = 0;
    int words[9] = {actorCRID};
    SetHostParamAddress(&words[1], &result);
    SetHostParamAddress(&words[3], &x);
    SetHostParamAddress(&words[5], &y);
    SetHostParamAddress(&words[7], &z);
    SendHostMessage(KV_MSG_PERSON_POS_EX, words, 9);
    return result;
}

int CKVOperatorMng::GetPersonPosEx(const CKVPerson* person, float& x, float& y, float& z)
{
    return person ? GetPersonPosEx(person->GetActorCRID(), x, y, z) : 0;
}

int CKVOperatorMng::IsPersonCanRide(int actorCRID)
{
    if (actorCRID == -1) return 0;
    int result = 0;
    int words[3] = {actorCRID};
    SetHostParamAddress(&words[1], &result);
    SendHostMessage(KV_MSG_PERSON_CAN_RIDE, words, 3);
    return result;
}

int CKVOperatorMng::GetP2PDistSq(const CKVPerson* a, const CKVPerson* b, float& distSq)
{
    distSq = 10000000.0f;
    if (!a || !b) return 0;
    int result = 0;
    int words[6] = {a->GetActorCRID(), b->GetActorCRID()};
    SetHostParamAddress(&words[2], &result);
    SetHostParamAddress(&words[4], &distSq);
    SendHostMessage(KV_MSG_P2P_DIST_SQ, words, 6);
    return result;
}

const char16_t* CKVOperatorMng::GetPlayerNameOptimize(DWORD globalID, DWORD objectID)
{
    const int id = static_cast<int>(objectID);
    if (id >= 0)
    {
        const CKVPlayer* player = GetPlayerByCRID(id);
        if (player && static_cast<DWORD>(player->IDGlobal()) == globalID) return player->GetName();
    }
    const SOnlineUserInfo* info = KVGetOnlineUserInfoByGlobleID(static_cast<int>(globalID), 1);
    return info ? info->strName.c_str() : nullptr;
}

// ---- scene states -----------------------------------------------------------

int CKVOperatorMng::LoadScene(DWORD sceneID)
{
    m_SceneStateList.push_back({sceneID, 1, 0});
    return 1;
}

int CKVOperatorMng::IsLoadScene(DWORD sceneID) const
{
    for (const SSceneState& entry : m_SceneStateList)
        if (entry.dwSceneID == sceneID) return 1;
    for (int32_t scene : gFormulaParaSet.Optimize.AdvanceLoadMap)
        if (static_cast<DWORD>(scene) == sceneID) return 1;
    return 0;
}

int CKVOperatorMng::GetSceneState(DWORD sceneID) const
{
    for (const SSceneState& entry : m_SceneStateList)
        if (entry.dwSceneID == sceneID) return entry.nState;
    return -1;
}

int CKVOperatorMng::UpdateSceneState(DWORD sceneID, int16_t state)
{
    for (SSceneState& entry : m_SceneStateList)
        if (entry.dwSceneID == sceneID)
        {
            entry.nState = state;
            break;
        }
    return 1;
}

int CKVOperatorMng::UpdateSceneEnterCount(DWORD sceneID)
{
    for (SSceneState& entry : m_SceneStateList)
        if (entry.dwSceneID == sceneID)
        {
            ++entry.dwEnterCount;
            break;
        }
    return 1;
}

void CKVOperatorMng::SceneEnterCount()
{
    const int64_t now = plat::Time();
    if (m_tSceneEnterCountTime < 0)
    {
        m_tSceneEnterCountTime = now;
        return;
    }
    if (now - m_tSceneEnterCountTime <= SCENE_ENTER_LOG_INTERVAL) return;
    for (const SSceneState& entry : m_SceneStateList)
        OutputInformation(0x60010000u, kOperatorMngSource, __LINE__, "场景ID = %d, 场景进入人数 = %d",
                          static_cast<int>(entry.dwSceneID), static_cast<int>(entry.dwEnterCount));
    m_tSceneEnterCountTime = now;
}

CKVRoom* CKVOperatorMng::CreateSceneOnDemand(DWORD sceneID, int target, int alwaysLogEnd)
{
    const int64_t begin = plat::Time();
    OutputError(0xE0010000u, kOperatorMngSource, __LINE__, " 开始创建场景,SceneID =  %d", static_cast<int>(sceneID));
    DWORD created = 0;
    {
        int words[4] = {static_cast<int>(sceneID), 0, 0, 0};
        SetHostParamAddress(&words[1], &created);
        SendHostMessage(KV_MSG_USER_CREATE_SCENE, words, 4, target);
    }
    if (created < 10000u)
    {
        KV_NewApplyFormulaPara(created, 1);
        UpdateSceneState(created, 2);
    }
    CKVRoom* room = FindListedRoom(created);
    if (room) room->InitKvRoom();
    if (!room || alwaysLogEnd)
        OutputError(0xE0010000u, kOperatorMngSource, __LINE__, " 创建场景结束,SceneID =  %d， 创建时间 = %d",
                    static_cast<int>(created), static_cast<int>(plat::Time() - begin));
    return room;
}

// ---- player states ----------------------------------------------------------

int CKVOperatorMng::DoChangePlayerRunState(CKVPlayer* player, int run)
{
    if (!player) return -1;
    player->SetInt(50, run ? 1 : 0);
    SendPropChangeMsg(KV_PROP_RUN, player->GetActorCRID());
    SendPropChangeMsg(KV_PROP_MOVE, player->GetActorCRID());
    return 1;
}

int CKVOperatorMng::DoChangePlayerFightState(CKVPlayer* player, int)
{
    if (!player) return -1;
    static_cast<void>(player->GetInt(162));
    return 1;
}

int CKVOperatorMng::DoChangePlayerLieState(CKVPlayer* player, int lie)
{
    if (!player || player->IsHaveKill()) return -1;
    const bool lying = player->GetInt(58) == 2;
    if ((lie != 0) == lying) return 1;
    if (lie)
    {
        player->SetInt(162, player->GetInt(58));
        player->SetInt(58, 2);
    }
    else
    {
        player->SetInt(58, player->GetInt(162));
    }
    SendPropChangeMsg(KV_PROP_LIE, player->GetActorCRID());
    return 1;
}

// ---- other services ---------------------------------------------------------

void CKVOperatorMng::InitAllRoom()
{
    if (CCompetitionMng* competition = CCompetitionMng::CreateCompetitionMng()) competition->SetState(0);
    for (POSITION pos = gRoomList.GetHeadPosition(); pos;)
        if (CKVRoom* room = GetRoomByID(gRoomList.GetNext(pos))) room->InitKvRoom();
}

HRESULT CKVOperatorMng::FillBaseCharacterInfo(SEnterGameCoreInfo* record)
{
    if (!record) return E_FAIL;
    PutAt<uint32_t>(record, 155, GetAt<uint32_t>(record, 155) & ~1u);
    CKVPlayer* player = GetPlayerByIDNet(GetAt<int32_t>(record, 93));
    if (!player) return E_FAIL;

    const int scene = player->GetInt(1);
    PutAt<uint8_t>(record, 79, static_cast<uint8_t>(player->GetInt(137)));
    PutAt<uint16_t>(record, 80, static_cast<uint16_t>(scene >= 1000 ? 19 : scene));
    PutAt<uint16_t>(record, 82, static_cast<uint16_t>(player->GetInt(3)));
    PutAt<uint8_t>(record, 84, static_cast<uint8_t>(player->GetInt(173)));
    PutAt<uint32_t>(record, 85, static_cast<uint32_t>(player->GetInt(156)));
    PutAt<uint32_t>(record, 89, static_cast<uint32_t>(static_cast<uint64_t>(player->GetExp())));
    uint32_t flags = GetAt<uint32_t>(record, 155);
    if (player->GetPKData().IsRedName()) flags |= 2u;
    if (player->GetPKData().IsBlueName()) flags |= 4u;
    PutAt<uint32_t>(record, 155, flags);
    PutAt<uint16_t>(record, 159, static_cast<uint16_t>(player->GetInt(157)));
    PutAt<uint16_t>(record, 161, static_cast<uint16_t>(player->GetInt(158)));
    PutAt<uint16_t>(record, 163, static_cast<uint16_t>(player->GetInt(160)));
    PutAt<uint16_t>(record, 165, static_cast<uint16_t>(player->GetInt(159)));
    PutAt<uint8_t>(record, 169, static_cast<uint8_t>(player->GetInt(163)));
    const int slots[5] = {0, 2, 8, 5, 4};
    for (int i = 0; i < 5; ++i)
    {
        const CKVItem* item = GetItemByPanelPos(player, 3, slots[i], 0);
        const int32_t excelID = item && item->GetInt(99) != 0 ? item->GetInt(3) : -1;
        PutAt<int32_t>(record, 170 + 4 * static_cast<size_t>(i), excelID);
    }
    PutAt<float>(record, 194, static_cast<float>(player->GetPrestige()));
    PutAt<uint32_t>(record, 206, static_cast<uint32_t>(player->GetInt(135)));
    return S_OK;
}

int CKVOperatorMng::SendMsgToOtherServer(int command, ENUM_MSG_TO_OTHER_SERVER_TYPE kind, DWORD serverA, DWORD serverB,
                                         DWORD globalID, DWORD source, const void* data, int length)
{
    if (kind < MSG_TO_OTHER_SERVER_ONE || kind > MSG_TO_OTHER_SERVER_KIND5)
    {
        OutputError(0xE0010000u, kOperatorMngSource, __LINE__, "服务器间传输消息异常<0>！");
        return 0;
    }
    SCommandToGSInfo record;
    record.wKind = static_cast<uint16_t>(kind);
    record.wSource = static_cast<uint16_t>(source);
    record.wTargetServer = 0xFFFF;
    if (kind == MSG_TO_OTHER_SERVER_ONE || kind == MSG_TO_OTHER_SERVER_KIND5)
        record.wTargetServer = static_cast<uint16_t>(serverA);
    else if (kind == MSG_TO_OTHER_SERVER_KIND2)
        record.wTargetServer = static_cast<uint16_t>(serverB);
    record.Body.nWord0 = kind == MSG_TO_OTHER_SERVER_PLAYER ? static_cast<int32_t>(globalID) : -1;
    record.Body.nCommandID = command;
    record.Body.FillUserBuf(data, length);
    int words[2];
    SetHostParamAddress(words, &record);
    SendHostMessage(KV_MSG_TO_OTHER_SERVER, words, 2);
    return 1;
}

void CKVOperatorMng::PlayerDoMining(CKVPlayer* player, CKVPerson* mine)
{
    if (!player || !mine) return;
    if (player->IfCanMining(mine) && mine->IfCanBeMining(player)) player->BeginMining(mine);
}

int CKVOperatorMng::SortDBRefreshFrame(int frame)
{
    WriteLogMonitor(1000770u);
    if (m_pSortMissionDBMng) m_pSortMissionDBMng->DoSortMissionLogic(frame);
    return 1;
}

void CKVOperatorMng::Modi_Name_And_Monicker(CKVPlayer* player, BYTE kind, const char16_t* title)
{
    if (!player || !title) return;
    player->SetMonickerType(kind);
    player->SetMonicker(title);
    SNetUserRecord* record = gpKVCmdCentral ? gpKVCmdCentral->GetNetUserRecord(player->IDNet()) : nullptr;
    if (!record) return;
    std::memset(record->wszTitle, 0, sizeof(record->wszTitle));
    for (int i = 0; i < 8 && title[i]; ++i) record->wszTitle[i] = title[i];
    record->byTitleKind = kind;
    SendPropChangeMsg(KV_PROP_TITLE, player->GetActorCRID());
    SendPropChangeMsg(KV_PROP_TITLE_KIND, player->GetActorCRID());
    record->byChangeMarker = 2;
}

int CKVOperatorMng::GetCurPanelNum(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_AllPanelNumber.size())) return -1;
    return m_AllPanelNumber[static_cast<size_t>(i)];
}

void CKVOperatorMng::AddNeedKillPerson(CKVPerson* victim, CKVPerson* killer, int killType, int delay)
{
    if (!victim) return;
    if (delay >= 0) victim->SetDeadDelayTime(delay);
    const DWORD due = static_cast<DWORD>(victim->GetDeadDelayTime()) + GetTickCount();
    m_NeedKillPersonList.push_back({victim->ID(), killer ? killer->ID() : -1, due, killType});
    if (m_NeedKillPersonList.size() > 1000)
        OutputError(0xE0010000u, kOperatorMngSource, __LINE__, "m_pNeedKillPersonList 太长了！<%d>",
                    static_cast<int>(m_NeedKillPersonList.size()));
}
