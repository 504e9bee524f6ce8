// A player's death and resurrection: the death notice, the relive and the resurrection points.

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/scene/SceneLib.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/Variant32.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/services/UserLogon.h"

namespace
{
constexpr const char* kResurrectSource = "KVOperatorMng";
constexpr WORD kResurrectPointPack = 13367;
constexpr int kReliveNoticeHP = 15;
constexpr int kReliveNoticeMP = 18;
constexpr int kReliveNoticeStamina = 30;

// The scene whose room a resurrection scene ID names: copies of the 10000s and 1000s fall
// back to their base scene (at most ten steps of 1000).
DWORD ResurrectBaseScene(DWORD sceneID)
{
    DWORD base = sceneID;
    if (base < 1000u) return base;
    while (base > 9999u) base -= 10000u;
    if (base > 1000u)
        for (int i = 0; i < 10 && base >= 1000u; ++i) base -= 1000u;
    return base;
}

const char* ResurrectRoomOfScene(DWORD sceneID)
{
    if (USER_Steps().pfnRoomOfScene) return USER_Steps().pfnRoomOfScene(sceneID);
    const CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    const char* room = mng && mng->m_pSceneLib ? GetKvRoomIndexBySceneID(mng->m_pSceneLib, sceneID) : nullptr;
    return room && room[0] ? room : nullptr;
}

void ResurrectSendPoint(CKVPlayer* player, WORD p1, WORD p2, const void* body, WORD length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kResurrectPointPack, p1, p2, 0xFFFF, body,
                                       length);
}
}  // namespace

int CKVOperatorMng::DoKillPlayer(CKVPerson* victim, CKVPerson*)
{
    if (!victim) return -1;
    if (victim->GetType() == KV_TYPE_PLAYER) static_cast<CKVPlayer*>(victim)->ResetTradeState(1);
    victim->ClearSubEffectByDead();
    int words[3] = {victim->GetActorCRID(), std::bit_cast<int>(FLT_MAX), 1};
    SendHostMessage(1018, words, 3, -1);
    return 1;
}

int CKVOperatorMng::DoPlayerResurrect(CKVPerson* person, int mode, DWORD sceneID, float x, float y, DWORD value,
                                      float z)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER) return -1;
    auto* player = static_cast<CKVPlayer*>(person);

    DWORD scene = sceneID;
    bool reduce = true;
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
                    scene = static_cast<DWORD>(entry.nSceneID);
                    x = entry.fX;
                    y = entry.fY;
                }
            }
            else
            {
                reduce = false;
            }
        }
    }
    const char* room = ResurrectRoomOfScene(reduce ? ResurrectBaseScene(scene) : scene);
    if (!room)
    {
        OutputError(0xE0010000u, kResurrectSource, __LINE__,
                    "Player Resurrect Scene no Find!!  SceneID<%d>    Use current Scene", static_cast<int>(scene));
        return -1;
    }

    player->SetHaveKill(0);
    player->SetFloat(4, KVF_Attrib_Calc_ReliveHP(player->GetFloat(5) + player->GetFloat(70)));
    if (player->IsFullRevive()) ChangeHPLgc(player, player->GetFloat(5), nullptr, 0);
    CKVSubEffectNewMng::SendPropChangeMsg(kReliveNoticeHP, player->GetActorCRID());
    player->SetFloat(6, KVF_Attrib_Calc_ReliveMP(player->GetFloat(7) + player->GetFloat(71)));
    CKVSubEffectNewMng::SendPropChangeMsg(kReliveNoticeMP, player->GetActorCRID());
    player->SetFloat(48, KVF_Attrib_Calc_ReliveStamina(player->GetFloat(49) + player->GetFloat(89)));
    CKVSubEffectNewMng::SendPropChangeMsg(kReliveNoticeStamina, player->GetActorCRID());

    const int64_t cost = KVF_Attrib_Calc_ReliveCostExp(player->GetExp());
    if (cost > 0) player->IncreaseDebtExp(cost);

    if (const int waiting = player->GetInt(204))
    {
        CKVItem* item = GetItemByID(waiting);
        if (item && CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->UseItem(player, player, item);
        player->SetInt(204, 0);
    }

    int32_t local = 1;
    int query[3] = {static_cast<int>(scene)};
    SetHostParamAddress(&query[1], &local);
    if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1054, query, 3, nullptr, player->IDNet());

    SVariant32 words;
    if (mode == 0)
    {
        const float block[8] = {x, y, -1.0f, z, 0.0f, -1.0f, -1.0f, 0.0f};
        for (int i = 0; i < 7; ++i) words.nWords[i] = std::bit_cast<int32_t>(block[i]);
        words.nWords[4] = 0;
        words.nWords[7] = 1;
        ChangeRoom(player, room, local == 0, 3, &words, 0, 0xFFFFFFFFu, scene);
    }
    else
    {
        words.nWords[0] = static_cast<int32_t>(value);
        words.nWords[1] = std::bit_cast<int32_t>(-1.0f);
        ChangeRoom(player, room, local == 0, 1, &words, 0, 0xFFFFFFFFu, scene);
    }
    OutputInformation(0x60010000u, kResurrectSource, __LINE__, "角色复活GlobleID<%d>,UserID<%d>", player->IDGlobal(),
                      static_cast<int>(player->IDUser()));

    CPersonStack current(player);
    player->OnAfterPlayerRelive();
    if (player->GetRideState() == 0 && player->GetRideItemExcelID() != -1)
        player->DealRideState(RIDE_STATE_FOOT_VALUES, 1);
    return 1;
}

int CKVOperatorMng::SetBakResurrectInfo(CKVPlayer* player, DWORD sceneID, float x, float y, int backup, int show)
{
    if (!player) return -1;
    if (!show)
    {
        ResurrectSendPoint(player, 0, 0, nullptr, 0);
        return 1;
    }
    if (sceneID == 0xFFFFFFFFu) return -2;
    SGSSaveInfo& save = player->GetGSSaveInfo();
    auto near = [](float a, float b) { return a - b < 2.0f && b - a < 2.0f; };
    if (static_cast<DWORD>(save.nBackSceneID) == sceneID && near(save.fBackX, x) && near(save.fBackY, y))
    {
        save.fBackX = x;
        save.fBackY = y;
        return 1;
    }
    if (backup)
        player->SetTempBakResurrect(sceneID, x, y);
    else
    {
        save.nBackSceneID = static_cast<int32_t>(sceneID);
        save.fBackX = x;
        save.fBackY = y;
    }
    uint8_t body[12];
    const int32_t scene = static_cast<int32_t>(sceneID);
    std::memcpy(body, &scene, 4);
    std::memcpy(body + 4, &x, 4);
    std::memcpy(body + 8, &y, 4);
    ResurrectSendPoint(player, backup ? 0 : 1, 1, body, sizeof(body));
    if (static_cast<DWORD>(save.nSceneID) <= 1000000000u)
    {
        int words[2] = {0, 0};
        if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1029, words, 2, nullptr, player->IDNet());
    }
    return 1;
}

int CKVOperatorMng::GetBakResurrectInfo(CKVPlayer* player, DWORD& sceneID, float& x, float& y, int type)
{
    if (!player) return -1;
    if (type == 1)
    {
        const SGSSaveInfo& save = player->GetGSSaveInfo();
        sceneID = static_cast<DWORD>(save.nBackSceneID);
        x = save.fBackX;
        y = save.fBackY;
        return 1;
    }
    if (type != 2) return -1;
    switch (player->GetInt(135))
    {
        case 0:
            sceneID = gFormulaParaSet.CenterCitySceneID_Wei;
            break;
        case 1:
            sceneID = gFormulaParaSet.CenterCitySceneID_Shu;
            break;
        case 2:
            sceneID = gFormulaParaSet.CenterCitySceneID_Wu;
            break;
        default:
            return -1;
    }
    x = -100.0f;
    y = -100.0f;
    return 1;
}
