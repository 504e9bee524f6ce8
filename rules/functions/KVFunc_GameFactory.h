#pragma once
// Scene commands to the host: records packed into a data block and handed over as message
// 1083 {scene ID, command kind, block address (two words, low half first), block length}.

#include "win32/types.h"

class CKVPerson;

// The host message and the command kind of a scene link change.
inline constexpr WORD KV_MSG_SCENE_COMMAND = 1083;
inline constexpr int KV_SCENE_CMD_LINK_STATE = 1;

// Opens or closes link `link` of a scene for its clients. Either ID 0xFFFFFFFF logs the
// warning "ModiSceneLinkState() para error" and sends nothing; nothing is sent without a host.
void ModiSceneLinkState(DWORD dwSceneID, int link, int state);

// The NPC records of the scene command (kinds 3-10). A -1 argument logs "<name>() para
// error" and sends nothing.
void AttachNPCEffect(DWORD sceneID, int npcID, int a, int b, int c);
void DeleteNPCEffect(DWORD sceneID, int npcID, int effect);
void DeleteAllNPCEffect(DWORD sceneID, int npcID);
// The single forms for every person of the scene's room whose attribute 0 is the kind.
void AttachOneGroupNPCEffectByType(DWORD sceneID, int npcKind, int a, int b, int c);
void DeleteOneGroupNPCEffectByType(DWORD sceneID, int npcKind, int effect);
// State classes 4-6 only.
void ChangeNPCState(DWORD sceneID, int npcID, int stateClass, int state, DWORD value);
// Kind 0 with the building record {state, value} (UpdateBuildingState checks the arguments).
void SendBuildingStateCommand(DWORD sceneID, int buildingID, int state, int value);
// Kind 2: the host writes the building's state back into the record.
void SearchBuildingState(DWORD sceneID, int buildingID, int& state);
// The skill of slot 0-15 of every person of that kind in the scene's room (kinds 3 and 10).
void CommandNpcForceAttack(DWORD sceneID, int npcKind, int skillSlot, float x, float y);
void CommandNpcForceAttackByAngle(DWORD sceneID, int npcKind, int skillSlot, float angle);
// Message 1094 {1, scene, a, b} and {2, scene, 0, 0}.
void SetTriggerEventMU(DWORD sceneID, int a, int b);
void ClearTriggerEventMU(DWORD sceneID);
// Query 1033 of the NPCs and players in an area (map type 0: the mask of the 16 flags; 1:
// every area); the host's result, 0 for another map type. Both counts start at 0.
int GetNPCAndPlayerNum(float x, float y, int mapType, const int* areaFlags, int value, int& npcNum, int& playerNum);
int GetPersonPosByCRID(int crid, float& x, float& y, float& z);
int GetPersonPosByPerson(CKVPerson* person, float& x, float& y, float& z);
// Do nothing (1 for the second).
void SetMBClientPosToServerPos(int a, int b, int c);
int SendMsgToAllPlayerByScene(DWORD sceneID, int type, int ball, int func, const char16_t* text);
