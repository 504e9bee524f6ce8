#include <cstring>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/services/UserLogon.h"
#include "rules/services/UserLogonShared.h"
#include "win32/crt.h"

namespace
{
int32_t FloatWord(float value)
{
    int32_t word = 0;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

// x, z, -1.0, -1.0, 0, 0, 0, 1.
void SavedPlaceBlock(int32_t* block, float x, float z)
{
    const int32_t words[8] = {FloatWord(x), FloatWord(z), FloatWord(-1.0f), FloatWord(-1.0f), 0, 0, 0, 1};
    std::memcpy(block, words, sizeof(words));
}

const char* UserEnterRoomRoomOfScene(DWORD sceneID)
{
    return USER_Steps().pfnRoomOfScene ? USER_Steps().pfnRoomOfScene(sceneID) : nullptr;
}
}  // namespace

SUserEnterPlace USER_GetEnterPlace(DWORD startScene, const char* startRoom, const SUserEnterChange* change, int isNew,
                                   int hostFlag, DWORD savedScene, float x, float z)
{
    SUserEnterPlace place;
    place.dwSceneID = startScene;
    place.pRoom = startRoom;
    if (change)
    {
        place.nEnterKind = change->nEnterKind;
        std::memcpy(place.block, change->words, sizeof(change->words));
        place.block[7] = 0;
        place.dwSceneID = change->dwSceneID;
        return place;
    }
    place.bSetAttr50 = 1;
    if (isNew && hostFlag)
    {
        place.nEnterKind = 3;
        const float rx = 16.0f + static_cast<float>(msvc_rand() % 241);
        const float rz = 16.0f + static_cast<float>(msvc_rand() % 241);
        const int32_t words[8] = {FloatWord(rx), FloatWord(rz), FloatWord(-1.0f), FloatWord(32.0f), 0, 0, 0, 1};
        std::memcpy(place.block, words, sizeof(words));
    }
    else if (isNew)
    {
        place.nEnterKind = 1;
        place.block[1] = FloatWord(-1.0f);
    }
    else
    {
        place.nEnterKind = 3;
        place.pRoom = UserEnterRoomRoomOfScene(savedScene);
        SavedPlaceBlock(place.block, x, z);
    }
    return place;
}

int USER_ApplySpecialScene(SUserEnterPlace& place, int nation)
{
    DWORD scene = 0;
    float x = 0.0f;
    float z = 0.0f;
    switch (place.dwSceneID)
    {
        case 281:
        case 282:
        case 283:
        case 294:
            if (nation == 0)
                scene = 4, x = 593.0f, z = 612.0f;
            else if (nation == 1)
                scene = 86, x = 606.0f, z = 303.0f;
            else if (nation == 2)
                scene = 60, x = 402.0f, z = 331.0f;
            else
                scene = 19, x = 64.0f, z = 64.0f;
            break;
        case 293:
            scene = 19, x = 64.0f, z = 64.0f;
            break;
        default:
            return 0;
    }
    place.pRoom = UserEnterRoomRoomOfScene(scene);
    SavedPlaceBlock(place.block, x, z);
    place.bSetAttr50 = 1;
    return 1;
}

HRESULT USER_EnterRoom(CUserChaInfo* record, const SGoToSceneInAnotherGameServerInfo* change, int isNew)
{
    CKVPlayer* player = USER_FindPlayer(record);
    if (!player) return E_FAIL;
    SUserLogonSteps& steps = USER_Steps();
    const char* startRoom = record->StartRoom();
    const std::string name = USER_NameText(record->GetName());
    if (startRoom[0] == '\0')
    {
        OutputError(0xE0010000u, kUserSource, 1059, "USER_EnterRoom()：角色的出生场景索引为空，角色Name(%s)Alias－%s",
                    name.c_str(), record->GetAlias());
        return E_FAIL;
    }
    const DWORD startScene = steps.pfnSceneOfRoom ? steps.pfnSceneOfRoom(startRoom) : 0xFFFFFFFFu;
    // The one scene-on-demand switch, shared with the operator manager's scene lookups.
    if (gFormulaParaSet.Optimize.OptimizeSwitch == 1 && steps.pfnGetSceneState && steps.pfnCreateScene &&
        steps.pfnGetSceneState(startScene) == 1)
        steps.pfnCreateScene(startScene, player->IDNet());

    SUserEnterChange changeInfo;
    if (change)
    {
        changeInfo.dwSceneID = static_cast<DWORD>(USER_ChangeSceneID(change));
        if (steps.pfnReadChange) steps.pfnReadChange(*change, changeInfo);
    }
    const SGSSaveInfo& saved = player->GetGSSaveInfo();
    SUserEnterPlace place =
        USER_GetEnterPlace(startScene, startRoom, change ? &changeInfo : nullptr, isNew, player->GetHostFlag(),
                           static_cast<DWORD>(saved.nSceneID), saved.fX, saved.fY);
    if (place.bSetAttr50) player->SetInt(50, 1);

    int loaded = 1;
    {
        int words[3] = {static_cast<int>(place.dwSceneID), 0, 0};
        SetHostParamAddress(&words[1], &loaded);
        USER_SendHost(KV_MSG_USER_ENTER_SCENE, words, 3, -1);
    }
    const int notLoaded = loaded == 0 ? 1 : 0;
    if (notLoaded)
        OutputInformation(0x60010000u, kUserSource, 1206,
                          "USER_EnterRoom()：在这个函数里,目标场景(%u)不应该没有加载，角色Name(%s)Alias－%s",
                          place.dwSceneID, name.c_str(), record->GetAlias());
    const int fromMode = change ? 2 : 1;

    if (place.dwSceneID == 235 && steps.pfnCityBattleEntry)
    {
        HRESULT result = 0;
        if (steps.pfnCityBattleEntry(player, notLoaded, place.block, &result))
        {
            if (FAILED(result))
            {
                OutputError(0xE0010017u, kUserSource, 1245,
                            "未知的原因:用户加入场景失败，请察看服务器日志。Name(%s)Alias(%s)>!", name.c_str(),
                            record->GetAlias());
                return result;
            }
            player->SetTime(record->GetTime());
            return 0;
        }
    }
    else if (USER_ApplySpecialScene(place, player->GetInt(135)))
        player->SetInt(50, 1);

    const HRESULT changed = steps.pfnChangeRoom ? steps.pfnChangeRoom(player, place.pRoom, notLoaded, place.nEnterKind,
                                                                      place.block, fromMode, -1, 0)
                                                : 0;
    if (FAILED(changed))
    {
        OutputError(0xE0010017u, kUserSource, 1313,
                    "未知的原因:用户加入场景失败，请察看服务器日志。Name(%s)Alias(%s)>!", name.c_str(),
                    record->GetAlias());
        return changed;
    }
    player->SetTime(record->GetTime());
    return 0;
}

void USER_LeaveRoom(CUserChaInfo* record)
{
    CKVPlayer* player = USER_FindPlayer(record);
    if (!player)
    {
        OutputWarning(0x50010002u, kUserSource, 1433, "USER_LeaveRoom(): Object no found!! KVID<%d>",
                      record ? record->IDObj() : -1);
        return;
    }
    if (USER_Steps().pfnChangeRoom) USER_Steps().pfnChangeRoom(player, "", 0, 0, nullptr, 0, -1, 0);
    int words[2] = {player->ID(), 3};
    USER_SendHost(KV_MSG_USER_LEAVE_ROOM, words, 2, -1);
}
