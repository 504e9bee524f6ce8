#include "rules/rooms/TranscriptData.h"

#include <cstdio>
#include <cstring>

#include "base/scene/SceneLib.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVMsgItem.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/KVFunc_SceneEntry.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/functions/KVFunc_Team.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/Variant32.h"
#include "rules/rooms/KVRoom.h"

std::vector<transcript_data*> g_TranscriptScenes;

namespace
{
constexpr WORD kMsgDungeonCreated = 1106;
constexpr WORD kMsgDungeonReleased = 1107;
constexpr WORD kMsgDungeonEnterFlag = 1054;
constexpr WORD kCmdFillRoom = 2027;
constexpr int kDungeonTeammates = 15;

void DungeonRoll(const CKVPlayer* player, const char16_t* text)
{
    ShowRollMsg(player, text, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0xFFFFFFFFu);
}

// Message n of scope 5 (a command into the library itself).
void DungeonLibraryCommand(WORD id, int* words, int count)
{
    if (!gpKVCmdCentral) return;
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_SCENE, id, words, count, nullptr, -1);
}
}  // namespace

// ---- a place ----

void sceneIndex::Clear()
{
    pRoom = nullptr;
    std::memset(szRoomName, 0, sizeof(szRoomName));
    nLeader = 0;
    nMember[0] = 0;
    dwScene = 0;
}

int sceneIndex::RemoveMember(int globalID)
{
    if (nMember[0] == globalID) nMember[0] = 0;
    return nMember[0] == 0 ? 1 : 0;
}

int sceneIndex::Reset()
{
    nLeader = 0;
    if (dwScene % 1000 < 6) return 1;
    int words[2] = {static_cast<int>(dwScene), 0};
    SendHostMessage(kMsgDungeonReleased, words, 2);
    Clear();
    return 1;
}

// ---- a dungeon ----

transcript_data::transcript_data(int dungeon, int templateScene, int minLevel, int minTeam, int maxTeam, int value5,
                                 int value6)
    : nDungeon(dungeon),
      nTemplateScene(templateScene),
      nMinLevel(minLevel),
      nMinTeam(minTeam),
      nMaxTeam(maxTeam),
      nValue5(value5),
      nValue6(value6)
{
}

transcript_data::transcript_data(const transcript_data& other)
{
    *this = other;
}

transcript_data& transcript_data::operator=(const transcript_data& other)
{
    if (this == &other) return *this;
    for (int i = 0; i < PLACES; ++i) places[i] = other.places[i];
    nDungeon = other.nDungeon;
    nTemplateScene = other.nTemplateScene;
    nMinLevel = other.nMinLevel;
    nMinTeam = other.nMinTeam;
    nMaxTeam = other.nMaxTeam;
    nValue5 = other.nValue5;
    nValue6 = other.nValue6;
    strText = other.strText;
    return *this;
}

void transcript_data::clear()
{
    for (sceneIndex& place : places) place.Clear();
    nDungeon = nTemplateScene = nMinLevel = nMinTeam = nMaxTeam = nValue5 = nValue6 = 0;
    strText.clear();
}

int transcript_data::FindRoomIndexInOld() const
{
    for (int i = 0; i < PLACES; ++i)
        if (places[i].nLeader < 1) return i;
    return -1;
}

int transcript_data::FindRoomIndexInNew() const
{
    for (int i = 0; i < PLACES; ++i)
        if (places[i].dwScene < 1000) return i;
    return -1;
}

int transcript_data::IsInRoom(int globalID) const
{
    for (const sceneIndex& place : places)
        if (place.nMember[0] == globalID) return 1;
    return 0;
}

int transcript_data::CreatRoom(int globalID)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(globalID);
    if (!player) return 0;
    if (!IsLeader(player) && nMinTeam != 1)
    {
        DungeonRoll(player, u"您不是队长,不能创建房间");
        return 0;
    }
    if (IsInRoom(globalID)) return 0;
    CKVPlayer* mates[kDungeonTeammates] = {};
    int count = 0;
    if (nMinTeam > 1)
    {
        count = kDungeonTeammates;
        GetPersonSameSceneTeammate(player, mates, count, 1, 0);
        if (count < nMinTeam)
        {
            DungeonRoll(player, u"您的队友太少不能创建房间");
            return 0;
        }
        for (int i = 0; i < count; ++i)
            if (mates[i] && mates[i]->GetInt(3) < nMinLevel)
            {
                DungeonRoll(player, u"您的队友等级太低,创建副本失败");
                return 0;
            }
    }
    for (const sceneIndex& place : places)
        if (place.nLeader == globalID) DungeonRoll(player, u"您已经创建过房间,请直接进入!");

    const int fresh = FindRoomIndexInNew();
    const int free = FindRoomIndexInOld();
    if (free < 0)
    {
        DungeonRoll(player, u"房间创建失败，已经到达房间数上限，请稍候重试!");
        return 0;
    }
    sceneIndex& place = places[free];
    if (fresh >= 0 && fresh == free)
    {
        const DWORD scene = static_cast<DWORD>(nDungeon * 1000 + free);
        int created[2] = {static_cast<int>(scene), 0};
        SendHostMessage(kMsgDungeonCreated, created, 2);
        place.dwScene = scene;
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        const char* index =
            mng ? GetKvRoomIndexBySceneID(mng->m_pSceneLib, static_cast<DWORD>(nTemplateScene)) : nullptr;
        char name[sceneIndex::ROOM_NAME_SIZE] = {};
        std::snprintf(name, sizeof(name), "%s#%d", index ? index : "", free);
        place.pRoom = LoadRoom(player, name, scene);
        std::memcpy(place.szRoomName, name, sizeof(name));
        int fill[1] = {static_cast<int>(scene)};
        DungeonLibraryCommand(kCmdFillRoom, fill, 1);
    }
    place.nLeader = globalID;
    if (count > nMaxTeam) DungeonRoll(player, u"您的队伍中队友太多,队友中可能有些人不能进入副本!");
    for (int i = 0; i < count; ++i) DungeonRoll(mates[i], u"队长已经将副本创建成功,可以进入副本!");
    return 1;
}

int transcript_data::EnterRoom(int globalID)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(globalID);
    if (!player) return 0;
    if (player->GetInt(3) < nMinLevel)
    {
        DungeonRoll(player, u"您的等级太低,进入副本失败!");
        return 0;
    }
    int key = globalID;
    if (const CKVPlayer* leader = GetLeader(player))
    {
        if (nMinTeam >= 2) key = leader->IDGloble();
    }
    else if (nMinTeam > 1)
    {
        DungeonRoll(player, u"您还没有组队,不能进入副本!");
        return 0;
    }
    sceneIndex* place = nullptr;
    for (sceneIndex& p : places)
        if (p.nLeader == key)
        {
            place = &p;
            break;
        }
    if (!place) return 0;
    if (place->nMember[0] == 0) place->nMember[0] = globalID;

    // The host may clear the flag while it handles the message.
    int flag = 1;
    int words[3] = {static_cast<int>(place->dwScene), 0, 0};
    SetHostParamAddress(&words[1], &flag);
    SendHostMessage(kMsgDungeonEnterFlag, words, 3);
    if (!IsFuBenOpen() || !IsGeRenFuBenOpenTime(ThisPlayer())) return 0;
    SVariant32 data;
    data.nWords[0] = 1;
    ChangeRoom(player, place->szRoomName, flag == 0 ? 1 : 0, 0, &data, 0, 0xFFFFFFFFu, place->dwScene);
    return 1;
}

// ---- the list ----

void InitTranscriptScenes()
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_TEAM_SYSTEM, nullptr);
    if (!table || table->GetNumItems() == 0) return;
    for (DWORD row = 0; row < table->GetNumItems(); ++row)
    {
        int v[7];
        for (int col = 0; col < 7; ++col)
        {
            v[col] = -1;
            table->Get(static_cast<int>(row), col, v[col], -1);
        }
        // Column 4 is the smallest team, column 3 the largest.
        g_TranscriptScenes.push_back(new transcript_data(v[0], v[1], v[2], v[4], v[3], v[5], v[6]));
    }
}

void ReleaseTranscriptScenes()
{
    for (transcript_data* data : g_TranscriptScenes) delete data;
    g_TranscriptScenes.clear();
}

transcript_data* FindTranscriptByID(DWORD scene)
{
    for (transcript_data* data : g_TranscriptScenes)
        if (data && static_cast<DWORD>(data->nTemplateScene) == scene) return data;
    return nullptr;
}

sceneIndex* FindSceneIndexBySceneID(DWORD scene)
{
    for (transcript_data* data : g_TranscriptScenes)
        for (sceneIndex& place : data->places)
            if (place.dwScene == scene) return &place;
    return nullptr;
}

char* FindRoomRoomBySceneID(DWORD scene)
{
    sceneIndex* place = FindSceneIndexBySceneID(scene);
    return place ? place->szRoomName : nullptr;
}

void ChangeFuBenLeaderIDInTranscripts(int oldLeader, int newLeader)
{
    for (transcript_data* data : g_TranscriptScenes)
        for (sceneIndex& place : data->places)
            if (place.nLeader == oldLeader)
            {
                place.nLeader = newLeader;
                return;
            }
}
