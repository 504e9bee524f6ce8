#include "rules/functions/KVFunc_Ascription.h"

#include <bit>
#include <cstdint>
#include <string>

#include <cstring>
#include "base/log/ErrorReport.h"
#include "base/records/TeamRecords.h"
#include "base/scene/SceneLib.h"
#include "quillet/Convert.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/KVStartup.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/KVFunc_SceneEntry.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/records/Variant32.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/UserLogon.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kAscriptionSource = "KVFunc_Ascription";
constexpr DWORD kMoveWarning = 0x50010004u;

int g_nMoveDepth = 0;

bool IsPersonType(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

bool AscriptionIsPlayer(const CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_PLAYER;
}

// The object's name in the system's code page, "null" without an object, at most 1024 bytes.
std::string NameOf(const CKVObject* object)
{
    if (!object) return "null";
    std::string name = quillet::Utf16ToGbk(object->GetStrName().str());
    if (name.size() > 1024) name.resize(1024);
    return name;
}

// Runs a hook with the nesting depth raised by one.
template <class F>
auto Nested(F hook)
{
    ++g_nMoveDepth;
    const auto result = hook();
    --g_nMoveDepth;
    return result;
}
}  // namespace

int MoveObjectWithoutNotifyGS(CKVObject* parent, CKVObject* child)
{
    if (g_nMoveDepth >= KV_MAX_MOVE_DEPTH)
    {
        OutputWarning(kMoveWarning, kAscriptionSource, __LINE__,
                      "Func MoveObjectWithoutNotifyGS():   Error (0) : 递归嵌套！<%s> => <%s>", NameOf(child).c_str(),
                      NameOf(parent).c_str());
        return 0;
    }
    if (!child || !gpKVObjList) return 0;
    const int oldID = child->GetParent();
    CKVObject* oldParent = oldID >= 0 && oldID < 0xFFF00 ? gpKVObjList->GetByID(oldID) : nullptr;
    if (oldParent)
    {
        if (!parent)
        {
            gpKVObjList->RemoveFromParent(child);
            return 1;
        }
        if (AscriptionIsPlayer(child) || (IsPersonType(parent) && IsPersonType(oldParent)))
        {
            if (!Nested([&] { return oldParent->ValidLeave(parent, child); }))
            {
                OutputWarning(
                    kMoveWarning, kAscriptionSource, __LINE__,
                    "Func MoveObjectWithoutNotifyGS():   pParentOld->ValidLeave( pParent, pChild )  Failed!!!!");
                return 0;
            }
        }
    }
    if (!parent)
    {
        gpKVObjList->RemoveFromParent(child);
        return 1;
    }
    if (AscriptionIsPlayer(child) || (IsPersonType(parent) && IsPersonType(oldParent)))
    {
        if (!Nested([&] { return parent->AcceptObject(child, oldParent); }))
        {
            OutputWarning(
                kMoveWarning, kAscriptionSource, __LINE__,
                "Func MoveObjectWithoutNotifyGS():   pParent->AcceptObject( pChild, pParentOld )  Failed!!!!");
            return 0;
        }
        Nested(
            [&]
            {
                parent->Init2(child);
                return 0;
            });
    }
    if (!gpKVObjList->Move(parent, child))
    {
        OutputWarning(kMoveWarning, kAscriptionSource, __LINE__,
                      "Func MoveObjectWithoutNotifyGS():   KV_GetObjList()->Move( pParent, pChild )  Failed!!!!");
        return -1;
    }
    if (oldParent) Nested([&] { return child->OnBelong(parent, oldParent); });
    return 1;
}

int MoveObjectToParent(CKVObject* child, CKVObject* parent)
{
    if (!child) return 0;
    if (child->GetParent() == (parent ? parent->ID() : -1)) return 0;
    return MoveObjectWithoutNotifyGS(parent, child);
}

void MoveEx(CKVObject* child, CKVObject* parent, const char* text)
{
    if (!child || !IsPersonType(parent)) return;
    if (!IsPersonType(child) && child->GetType() != KV_TYPE_ROOM) return;
    OutputWarning(0x50010000u, kAscriptionSource, __LINE__, "MoveEx() Warning! \"%s\" <P:%s(%s)> <C:%s(%s)>\n",
                  text ? text : "", NameOf(parent).c_str(), parent->GetAlias(), NameOf(child).c_str(),
                  child->GetAlias());
}

namespace
{
constexpr DWORD kChangeRoomBadSave = 0xE0010015u;
constexpr DWORD kMaxSceneID = 1000000000u;

const CSceneLib* AscriptionSceneLib()
{
    const CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    return mng ? mng->m_pSceneLib : nullptr;
}

// The room index of the scene through the logon steps, else the scene library; null when none.
const char* AscriptionRoomOfScene(DWORD sceneID)
{
    if (USER_Steps().pfnRoomOfScene) return USER_Steps().pfnRoomOfScene(sceneID);
    const CSceneLib* lib = AscriptionSceneLib();
    const char* room = lib ? GetKvRoomIndexBySceneID(lib, sceneID) : nullptr;
    return room && room[0] ? room : nullptr;
}

DWORD AscriptionSceneOfRoom(const char* room)
{
    if (USER_Steps().pfnSceneOfRoom) return USER_Steps().pfnSceneOfRoom(room);
    const CSceneLib* lib = AscriptionSceneLib();
    return lib ? GetSceneIDByKvRoomIndex(lib, room) : 0xFFFFFFFFu;
}

// Host query 1054: 1 when the scene lives on this server (the answer preset to 1).
int AscriptionSceneIsLocal(DWORD sceneID, int target)
{
    int32_t answer = 1;
    int words[3] = {static_cast<int>(sceneID)};
    SetHostParamAddress(&words[1], &answer);
    if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1054, words, 3, nullptr, target);
    return answer;
}

void AscriptionSendToPlayer(CKVPlayer* player, WORD id, int* words, int count)
{
    if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, id, words, count, nullptr, player->IDNet());
}

CTeam* AscriptionTeamOf(const CKVPlayer* player)
{
    return CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
}
}  // namespace

int EnterModeWordCount(int enterMode)
{
    switch (enterMode)
    {
        case 0:
        case 1:
            return 3;
        case 2:
            return 4;
        case 3:
            return 8;
        default:
            return 0;
    }
}

HRESULT ChangeRoom(CKVPlayer* player, const char* roomIndex, int remote, int enterMode, const SVariant32* data,
                   int fromMode, DWORD callerValue, DWORD copySceneID)
{
    if (!player || !roomIndex) return E_FAIL;
    const SVariant32 none;
    const int32_t* words = (data ? data : &none)->nWords;
    const int skipQuery = enterMode == 1 ? 1 : (enterMode == 3 ? words[7] : 0);

    // The target scene: a copy ('#') takes the caller's scene ID, which must name a copy.
    std::string index = roomIndex;
    DWORD sceneID = 0xFFFFFFFFu;
    if (!index.empty())
    {
        const size_t hash = index.find('#');
        if (hash == std::string::npos)
        {
            sceneID = AscriptionSceneOfRoom(index.c_str());
            if (IsCopyScene(sceneID)) sceneID = copySceneID;
        }
        else
        {
            if (index.find('/', hash) == std::string::npos) index.resize(hash);
            if (copySceneID < 1000u) return E_FAIL;
            sceneID = copySceneID;
        }
        if (sceneID > kMaxSceneID) return E_FAIL;
    }

    if (fromMode == 0 || fromMode == 2)
    {
        player->SetLastSceneID(static_cast<DWORD>(player->GetInt(1)));
        player->SetChangeRoomTextID(callerValue);
        CPersonStack current(player);
        if (!player->IsCanChangeRoomLgc(static_cast<DWORD>(player->GetInt(1)), sceneID)) return E_FAIL;
    }

    const int oldID = player->GetParent();
    CKVObject* oldRoom = oldID >= 0 && oldID < 0xFFF00 && gpKVObjList ? gpKVObjList->GetByID(oldID) : nullptr;
    CKVRoom* target = nullptr;
    if (!index.empty() && !remote)
    {
        target = LoadRoom(player, roomIndex, copySceneID);
        if (target && sceneID > 10000u && sceneID != 0xFFFFFFFFu)
        {
            if (CTeam* team = AscriptionTeamOf(player)) target->SetOwnerTeamID(team->GetTeamID());
        }
        if (target && oldRoom && target != oldRoom && !skipQuery)
        {
            int32_t refuse = 0;
            int query[3] = {static_cast<int>(sceneID)};
            SetHostParamAddress(&query[1], &refuse);
            AscriptionSendToPlayer(player, 1061, query, 3);
            if (refuse)
            {
                ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 12127, static_cast<WORD>(sceneID),
                                                   0xFFFF, 0xFFFF, nullptr, 0);
                return E_FAIL;
            }
        }
    }

    if (oldRoom && (target || remote))
    {
        if (oldRoom->GetType() == KV_TYPE_ROOM)
        {
            auto* room = static_cast<CKVRoom*>(oldRoom);
            room->ValidLeave(target, player);
            CPersonStack current(player);
            room->OnBeforeLeaveRoom(static_cast<DWORD>(room->GetInt(1)),
                                    static_cast<ENUM_LEAVE_ROOM_TYPE>(enterMode != -1 ? 1 : 0));
        }
        // The destination record stays here until the send of 1029 returns.
        int32_t record[12] = {player->ID(), static_cast<int32_t>(sceneID), enterMode, fromMode};
        for (int i = 0; i < EnterModeWordCount(enterMode); ++i) record[4 + i] = words[i];
        if (remote)
        {
            player->SetChangingRoom(1);
            int announce[2] = {-1, -1};
            AscriptionSendToPlayer(player, 1034, announce, 2);
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13739, 0xFFFF, 0xFFFF, 0xFFFF, nullptr,
                                               0);
        }
        int leave[3] = {0, 0, 0};
        if (remote) SetHostParamAddress(&leave[0], record);
        AscriptionSendToPlayer(player, 1029, leave, 3);
        player->SetChangingRoom(0);
        if (remote) return 1;
    }

    player->OnBeforeChangeRoom();
    if (remote) return E_FAIL;

    if (target)
    {
        if (MoveObjectWithoutNotifyGS(target, player) <= 0) return E_FAIL;
        target->OnEnter(player);
        target->OnRoleEnter(player);
        player->SetTransferTimer(0);
        if (!gpKVCmdCentral) return 0;

        int entered[12] = {player->ID(), static_cast<int>(sceneID), enterMode, fromMode};
        for (int i = 0; i < EnterModeWordCount(enterMode); ++i) entered[4 + i] = words[i];
        AscriptionSendToPlayer(player, 1005, entered, 12);
        player->SetInt(1, static_cast<int>(sceneID));
        if (player->GetInt(1) <= 0)
        {
            OutputBadlyError(kChangeRoomBadSave, kAscriptionSource, __LINE__,
                             "角色UserID: <%d> 或 GlobleID: <%d> 场景ID: <%d> (ChangeRoom())此角色存档有误!",
                             static_cast<int>(player->IDUser()), player->IDGlobal(), player->GetInt(1));
            OutputBadlyError(kChangeRoomBadSave, kAscriptionSource, __LINE__,
                             "角色UserID: <%d> 或 GlobleID: <%d> 力:<%d> 智:<%d> 体:<%d> 敏:<%d>!",
                             static_cast<int>(player->IDUser()), player->IDGlobal(), player->GetInt(157),
                             player->GetInt(158), player->GetInt(159), player->GetInt(160));
        }
        int arrived[3] = {player->IDNet(), static_cast<int>(sceneID), player->ID()};
        AscriptionSendToPlayer(player, 1063, arrived, 3);
        if (fromMode == 0)
        {
            CTeam* team = AscriptionTeamOf(player);
            CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
            if (team && mng)
            {
                SSTOCTeamMember member;
                member.nKind = 1;
                member.dwCRID = static_cast<uint32_t>(player->GetActorCRID());
                member.dwGlobleID = static_cast<uint32_t>(player->IDGlobal());
                member.dwSceneID = sceneID;
                member.byAttr161 = 255;
                member.byAttr137 = 255;
                member.wLevel = 0xFFFF;
                member.SetName(player->GetName());
                mng->DoSendTeamChangeToAllMemberClient(member, team, 4);
            }
            player->ChangeRoomDeductMoney();
        }
        else if (fromMode == 2)
        {
            player->SetArrival(5, 1);
        }
    }
    return 0;
}

HRESULT ChangeRoomByPin(CKVPlayer* player, DWORD sceneID, int a, int b, int c)
{
    const char* index = player ? AscriptionRoomOfScene(sceneID) : nullptr;
    if (!index) return E_FAIL;
    const int local = AscriptionSceneIsLocal(sceneID, player->IDNet());
    SVariant32 words;
    words.nWords[0] = a;
    words.nWords[1] = b;
    words.nWords[2] = c;
    return ChangeRoom(player, index, local == 0, 0, &words, 0, 0xFFFFFFFFu, 0);
}

HRESULT ChangeRoomEx(CKVPlayer* player, DWORD sceneID, float x, float y, float z, int skipQuery, int callerValue)
{
    if (!player) return E_FAIL;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (mng && gFormulaParaSet.Optimize.OptimizeSwitch == 1)
    {
        if (mng->GetSceneState(sceneID) == 1)
        {
            const int64_t begin = plat::Time();
            OutputError(0xE0010000u, kAscriptionSource, __LINE__, " 开始创建场景,SceneID =  %d",
                        static_cast<int>(sceneID));
            int32_t created = 0;
            int words[4] = {static_cast<int>(sceneID), 0, 0, 0};
            SetHostParamAddress(&words[1], &created);
            AscriptionSendToPlayer(player, 1109, words, 4);
            sceneID = static_cast<DWORD>(created);
            if (sceneID < 10000u)
            {
                KV_NewApplyFormulaPara(sceneID, 1);
                mng->UpdateSceneState(sceneID, 2);
            }
            if (CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(sceneID)) room->InitKvRoom();
            OutputError(0xE0010000u, kAscriptionSource, __LINE__, " 创建场景结束,SceneID =  %d， 创建时间 = %d",
                        static_cast<int>(sceneID), static_cast<int>(plat::Time() - begin));
        }
        mng->UpdateSceneEnterCount(sceneID);
    }
    if (sceneID == static_cast<DWORD>(CCityBattleMng::CITY_SCENE))
    {
        if (const CCityBattleMng* battle = CCityBattleMng::GetCityBattleMng())
        {
            SActivePlayerSenceColl entry;
            int country = 0;
            if (battle->GetSenceColl(player, entry, country) && entry.nSceneID != -1)
            {
                SetResurrectPoint(player, static_cast<DWORD>(entry.nSceneID), entry.nPointIndex, 0);
                if (entry.nFlag != -1)
                {
                    x = entry.fX;
                    y = entry.fY;
                    sceneID = static_cast<DWORD>(entry.nSceneID);
                }
            }
        }
    }
    if (IsForbidProg(static_cast<int>(sceneID)))
    {
        if (CTeam* team = AscriptionTeamOf(player))
        {
            if (mng) mng->DoSendDismissTeamInfoToAllClient(team, 0);
            CTeamMng::m_pTeamMng->DelTeamByID(team->GetTeamID(), 1);
        }
    }
    const char* room = AscriptionRoomOfScene(sceneID);
    if (!room) return E_FAIL;
    const int local = AscriptionSceneIsLocal(sceneID, player->IDNet());
    const int32_t block[8] = {std::bit_cast<int32_t>(x),
                              std::bit_cast<int32_t>(y),
                              std::bit_cast<int32_t>(-1.0f),
                              std::bit_cast<int32_t>(z),
                              0,
                              std::bit_cast<int32_t>(x),
                              std::bit_cast<int32_t>(y),
                              skipQuery};
    if (SUserLogonSteps& steps = USER_Steps(); steps.pfnChangeRoom)
        return steps.pfnChangeRoom(player, room, local == 0, 3, block, 0, callerValue, static_cast<int>(sceneID));
    SVariant32 words;
    std::memcpy(words.nWords, block, sizeof(block));
    return ChangeRoom(player, room, local == 0, 3, &words, 0, static_cast<DWORD>(callerValue), sceneID);
}

void OnChangeRoomSaveDone(int32_t* record)
{
    if (!record) return;
    CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(record[0]);
    if (player)
    {
        player->OnBeforeChangeRoom();
        const int mode = record[2];
        const int count = EnterModeWordCount(mode);
        int words[10] = {record[1], mode};
        for (int i = 0; i < count; ++i) words[2 + i] = record[3 + i];
        if (count != 8) words[9] = player->ID();
        if (gpKVCmdCentral)
            gpKVCmdCentral->SendMessageA(static_cast<MSG_SCOPE>(11), 1055, words, 10, nullptr, player->IDNet());
    }
    delete[] record;
}

int SetResurrectPoint(CKVPlayer* player, DWORD sceneID, int point, int keep)
{
    if (!player || sceneID == 0xFFFFFFFFu || point < 0) return 0;
    int32_t answer = 0;
    float x = 0.0f;
    float y = 0.0f;
    int words[8] = {static_cast<int>(sceneID), point};
    SetHostParamAddress(&words[2], &answer);
    SetHostParamAddress(&words[4], &x);
    SetHostParamAddress(&words[6], &y);
    if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1047, words, 8, nullptr, player->IDNet());
    if (answer == 1)
    {
        CKVOperatorMng::SetBakResurrectInfo(player, sceneID, x, y, 0, 1);
        return 1;
    }
    if (answer == -1 && keep)
    {
        player->SetPendingResurrectPoint(static_cast<int>(sceneID), point);
        return 1;
    }
    return 0;
}

int SetDirectResurrectPoint(CKVPlayer* player, DWORD sceneID, float x, float y)
{
    return CKVOperatorMng::SetBakResurrectInfo(player, sceneID, x, y, 0, 1) == 1 ? 1 : 0;
}
