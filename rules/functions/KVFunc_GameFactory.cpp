#include "rules/functions/KVFunc_GameFactory.h"

#include <algorithm>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/records/CommandInfo.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/KVPerson.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr DWORD kWarningCode = 0x60010000u;
constexpr const char* kGameFactorySource = "KVFunc_GameFactory";
// The data block: a 32-bit subject ID, then the saved record in a buffer of 508 bytes of
// which at most 500 are sent.
constexpr unsigned kRecordBufferSize = 508;
constexpr int kRecordMaxSize = 500;
// The building records are saved into 28 bytes.
constexpr unsigned kBuildingBufferSize = 28;

void PutU32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void GameFactoryParaError(int line, const char* text)
{
    OutputWarning(kWarningCode, kGameFactorySource, line, "%s", text);
}

// The block (subject ID, then the record saved into `bufferSize` bytes, at most 500 sent) as
// scene command `kind`: the host's result; 0 when nothing was sent.
int GameFactorySendRecord(DWORD sceneID, int kind, uint32_t subject, CSendInfoBase* record, unsigned bufferSize,
                          unsigned char* block)
{
    PutU32(block, subject);
    int length = 4;
    if (record)
    {
        const int saved = std::min(record->SaveToBuffer(block + 4, bufferSize), kRecordMaxSize);
        if (saved < 0) return 0;
        length += saved;
    }
    if (!gpKVCmdCentral) return 0;
    int words[5] = {static_cast<int>(sceneID), kind, 0, 0, length};
    SetHostParamAddress(&words[2], block);
    return gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, KV_MSG_SCENE_COMMAND, words, 5, nullptr, -1);
}

int GameFactorySendRecord(DWORD sceneID, int kind, uint32_t subject, CSendInfoBase* record)
{
    unsigned char block[4 + kRecordBufferSize] = {};
    return GameFactorySendRecord(sceneID, kind, subject, record, kRecordBufferSize, block);
}

// Every person or player of the scene's room whose attribute 0 is the kind.
template <class F>
void GameFactoryForEachOfKind(CKVRoom* room, int kind, F&& visit)
{
    if (!room || !gpKVObjList) return;
    for (POSITION pos = room->GetHeadPosChild(); pos;)
    {
        CKVObject* child = gpKVObjList->GetByID(room->GetNextChild(pos));
        if (!child || (child->GetType() != KV_TYPE_PERSON && child->GetType() != KV_TYPE_PLAYER)) continue;
        if (child->GetInt(0) == kind) visit(static_cast<CKVPerson*>(child));
    }
}
}  // namespace

void ModiSceneLinkState(DWORD dwSceneID, int link, int state)
{
    if (dwSceneID == 0xFFFFFFFFu || link == -1)
    {
        GameFactoryParaError(__LINE__, "ModiSceneLinkState() para error");
        return;
    }
    CModiSceneLinkState record;
    record.dwSceneID = dwSceneID;
    record.nLinkID = link;
    record.nState = state;
    GameFactorySendRecord(dwSceneID, KV_SCENE_CMD_LINK_STATE, 0, &record);
}

void AttachNPCEffect(DWORD sceneID, int npcID, int a, int b, int c)
{
    if (sceneID == 0xFFFFFFFFu || npcID == -1 || a == -1 || b == -1 || c == -1)
    {
        GameFactoryParaError(__LINE__, "AttachNPCEffect() para error");
        return;
    }
    CAttachNPCEffect record;
    record.nEffectID = a;
    record.nValue = b;
    record.nParam = c;
    GameFactorySendRecord(sceneID, 7, static_cast<uint32_t>(npcID), &record);
}

void DeleteNPCEffect(DWORD sceneID, int npcID, int effect)
{
    if (sceneID == 0xFFFFFFFFu || npcID == -1 || effect == -1)
    {
        GameFactoryParaError(__LINE__, "DeleteNPCEffect() para error");
        return;
    }
    CDeleteNPCEffect record;
    record.nEffectID = effect;
    GameFactorySendRecord(sceneID, 8, static_cast<uint32_t>(npcID), &record);
}

void DeleteAllNPCEffect(DWORD sceneID, int npcID)
{
    if (sceneID == 0xFFFFFFFFu || npcID == -1)
    {
        GameFactoryParaError(__LINE__, "DeleteAllNPCEffect() para error");
        return;
    }
    GameFactorySendRecord(sceneID, 9, static_cast<uint32_t>(npcID), nullptr);
}

void AttachOneGroupNPCEffectByType(DWORD sceneID, int npcKind, int a, int b, int c)
{
    GameFactoryForEachOfKind(FindRoomBySceneID(sceneID), npcKind,
                             [&](CKVPerson* person) { AttachNPCEffect(sceneID, person->GetActorCRID(), a, b, c); });
}

void DeleteOneGroupNPCEffectByType(DWORD sceneID, int npcKind, int effect)
{
    GameFactoryForEachOfKind(FindRoomBySceneID(sceneID), npcKind,
                             [&](CKVPerson* person) { DeleteNPCEffect(sceneID, person->GetActorCRID(), effect); });
}

void ChangeNPCState(DWORD sceneID, int npcID, int stateClass, int state, DWORD value)
{
    if (sceneID == 0xFFFFFFFFu || npcID == -1 || stateClass < 4 || stateClass > 6)
    {
        GameFactoryParaError(__LINE__, "ChangeNPCState() para error");
        return;
    }
    CChangeNPCState record;
    record.nID = state;
    record.dwValue = value;
    GameFactorySendRecord(sceneID, stateClass, static_cast<uint32_t>(npcID), &record);
}

void SendBuildingStateCommand(DWORD sceneID, int buildingID, int state, int value)
{
    CBuildingStateInfo record;
    record.nID = state;
    record.nState = value;
    unsigned char block[4 + kBuildingBufferSize] = {};
    GameFactorySendRecord(sceneID, 0, static_cast<uint32_t>(buildingID), &record, kBuildingBufferSize, block);
}

void SearchBuildingState(DWORD sceneID, int buildingID, int& state)
{
    if (sceneID == 0xFFFFFFFFu || state == -1)
    {
        GameFactoryParaError(__LINE__, "SearchBuildingState() para error");
        return;
    }
    CBuildingStateInfo record;
    record.nID = state;
    unsigned char block[4 + kBuildingBufferSize] = {};
    GameFactorySendRecord(sceneID, 2, static_cast<uint32_t>(buildingID), &record, kBuildingBufferSize, block);
    if (record.LoadFromBuffer(block + 4, kBuildingBufferSize) >= 0) state = record.nID;
}

namespace
{
template <class R, class Fill>
void GameFactoryForceAttack(DWORD sceneID, int npcKind, int skillSlot, int kind, Fill&& fill)
{
    CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(sceneID);
    GameFactoryForEachOfKind(room, npcKind,
                             [&](CKVPerson* person)
                             {
                                 const int skillID = person->GetSkillData().GetSkillID(static_cast<DWORD>(skillSlot));
                                 if (!CKVOperatorMng::GetNewSkillByID(skillID)) return;
                                 R record;
                                 record.nSkillID = skillID;
                                 fill(record);
                                 unsigned char saved[kRecordBufferSize] = {};
                                 const int length = record.SaveToBuffer(saved, kRecordBufferSize);
                                 if (length <= 0 || length >= 400) return;
                                 GameFactorySendRecord(sceneID, kind, static_cast<uint32_t>(person->ID()), &record);
                             });
}
}  // namespace

void CommandNpcForceAttack(DWORD sceneID, int npcKind, int skillSlot, float x, float y)
{
    if (sceneID == 0xFFFFFFFFu || npcKind == -1 || skillSlot < 0 || skillSlot > 15)
    {
        GameFactoryParaError(__LINE__, "CommandNpcForceAttack() para error");
        return;
    }
    GameFactoryForceAttack<CCommandNPCForceAttack>(sceneID, npcKind, skillSlot, 3,
                                                   [&](CCommandNPCForceAttack& record)
                                                   {
                                                       record.fX = x;
                                                       record.fY = y;
                                                   });
}

void CommandNpcForceAttackByAngle(DWORD sceneID, int npcKind, int skillSlot, float angle)
{
    if (sceneID == 0xFFFFFFFFu || npcKind == -1 || skillSlot < 0 || skillSlot > 15)
    {
        GameFactoryParaError(__LINE__, "CommandNpcForceAttackByAngle() para error");
        return;
    }
    GameFactoryForceAttack<CCommandNPCForceAttackAngle>(
        sceneID, npcKind, skillSlot, 10, [&](CCommandNPCForceAttackAngle& record) { record.fAngle = angle; });
}

void SetTriggerEventMU(DWORD sceneID, int a, int b)
{
    int words[4] = {1, static_cast<int>(sceneID), a, b};
    SendHostMessage(1094, words, 4);
}

void ClearTriggerEventMU(DWORD sceneID)
{
    int words[4] = {2, static_cast<int>(sceneID), 0, 0};
    SendHostMessage(1094, words, 4);
}

int GetNPCAndPlayerNum(float x, float y, int mapType, const int* areaFlags, int value, int& npcNum, int& playerNum)
{
    npcNum = 0;
    playerNum = 0;
    if (mapType != 0 && mapType != 1) return 0;
    int mask = -1;
    if (mapType == 0)
    {
        mask = 0;
        for (int i = 0; i < 16 && areaFlags; ++i)
            if (areaFlags[i]) mask |= 1 << i;
    }
    if (!gpKVCmdCentral) return 0;
    int words[9] = {};
    std::memcpy(&words[0], &x, 4);
    std::memcpy(&words[1], &y, 4);
    words[2] = mapType;
    words[3] = value;
    words[4] = mask;
    SetHostParamAddress(&words[5], &npcNum);
    SetHostParamAddress(&words[7], &playerNum);
    return gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1033, words, 9, nullptr, -1);
}

int GetPersonPosByCRID(int crid, float& x, float& y, float& z)
{
    return CKVOperatorMng::GetPersonPosEx(crid, x, y, z);
}

int GetPersonPosByPerson(CKVPerson* person, float& x, float& y, float& z)
{
    if (!person) return 0;
    return CKVOperatorMng::GetPersonPosEx(person->GetActorCRID(), x, y, z);
}

void SetMBClientPosToServerPos(int, int, int) {}

int SendMsgToAllPlayerByScene(DWORD, int, int, int, const char16_t*)
{
    return 1;
}
