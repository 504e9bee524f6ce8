// Received attribute messages: the player's initial values and the relive point.

#include <cstring>

#include "objects/battle/Soldier.h"
#include "objects/net/SendObjInitData.h"
#include "objects/playerdata/PlayerData.h"
#include "system/input/Checker.h"

long CPlayerData::ReceiveInitPlayerDataMsg(const void* body, int length)
{
    if (!body || length <= 0) return E_FAIL;
    CPlayerDataInitData init;
    if (init.LoadFromBuffer(body, static_cast<unsigned>(length)) < 0) return E_FAIL;

    m_nOther[0] = static_cast<int32_t>(init.m_dwValues[0]);
    m_nOther[1] = static_cast<int32_t>(init.m_dwValues[1]);
    m_nOtherZero[0] = static_cast<int32_t>(init.m_dwValues[2]);
    m_nOtherZero[1] = static_cast<int32_t>(init.m_dwValues[3]);
    m_qwExp = init.m_qwValues[0];
    m_qwDebtExp = init.m_qwValues[1];
    float* const floatsA[] = {&m_fStamina, &m_fStaminaMax, &m_fStaminaMax0, &m_fHunger};
    for (int i = 0; i < 4; ++i) *floatsA[i] = init.m_fValuesA[i];
    m_nLuck = init.m_nValuesA[0];
    m_nLuck0 = init.m_nValuesA[1];
    float* const floatsB[] = {&m_fPatk, &m_fPatk0, &m_fPdef, &m_fPdef0, &m_fMatk, &m_fMatk0, &m_fMdef, &m_fMdef0};
    for (int i = 0; i < 8; ++i) *floatsB[i] = init.m_fValuesB[i];
    int32_t* const intsB[] = {&m_nRateHit, &m_nRateHit0, &m_nRateDog, &m_nRateDog0};
    for (int i = 0; i < 4; ++i) *intsB[i] = init.m_nValuesB[i];
    float* const floatsC[] = {&m_fAmag, &m_fAmag0, &m_fGbhCus, &m_fGbhCus0};
    for (int i = 0; i < 4; ++i) *floatsC[i] = init.m_fValuesC[i];

    // Thirty-three integers: the fight states, three pairs of which the second is the
    // intensity base, the resistances, the attributes, the wash values, identity and points.
    const int32_t* c = init.m_nValuesC;
    m_nFightState = c[0];
    m_nFightState0 = c[1];
    m_nIntensStn0 = c[3];
    m_nIntensFrz0 = c[5];
    m_nIntensPsn0 = c[7];
    int32_t* const intsC[] = {&m_nAntiStn, &m_nAntiStn0, &m_nAntiFrz, &m_nAntiFrz0,   &m_nAntiPsn, &m_nAntiPsn0,
                              &m_nStr,     &m_nStr0,     &m_nWisdom,  &m_nWisdom0,    &m_nDex,     &m_nDex0,
                              &m_nCon,     &m_nCon0,     &m_nStrWash, &m_nWisdomWash, &m_nDexWash, &m_nConWash,
                              &m_nSex,     &m_nRace,     &m_nPro,     &m_nKind};
    for (int i = 0; i < 22; ++i) *intsC[i] = c[8 + i];
    m_dwAttribPoint = static_cast<uint32_t>(c[30]);
    m_dwSkillPoint = static_cast<uint32_t>(c[31]);
    m_dwSkillPointWash = static_cast<uint32_t>(c[32]);
    m_dwMoney = init.m_dwValuesD[0];
    m_dwDepotMoney = init.m_dwValuesD[1];
    m_dwEquip = init.m_dwValuesD[2];
    m_fAttack = init.m_fValuesD[0];
    m_fDefense = init.m_fValuesD[1];
    m_fPower = init.m_fValuesD[2];
    return S_OK;
}

long CPlayerData::ReceiveRelivePosition(int p1, int p2, const void* body, int length)
{
    if (p2 == 0)
    {
        UINotice(2, 67, 1, 0);
        return S_OK;
    }
    if (p2 != 1) return S_OK;
    if (!body || length < 12) return E_FAIL;
    const auto* bytes = static_cast<const uint8_t*>(body);
    uint32_t sceneID;
    float x, z;
    std::memcpy(&sceneID, bytes, 4);
    std::memcpy(&x, bytes + 4, 4);
    std::memcpy(&z, bytes + 8, 4);
    const bool same = sceneID == GetReliveSceneID() && x == GetReliveMuPosX() && z == GetReliveMuPosY();
    if (p1 != 1)
    {
        if (!same) UINotice(2, 67, 0, 0, static_cast<const char*>(body));
        return S_OK;
    }
    SetRelivePtOld();
    if (same) return S_OK;
    SetReliveSceneID(sceneID);
    SetReliveMuPos(x, z);
    const CChecker* checker = CChecker::GetChecker();
    if (auto* player = dynamic_cast<CSoldier*>(checker ? checker->GetCurrentPlayer() : nullptr))
        player->CheckRelivePoint();
    return S_OK;
}
