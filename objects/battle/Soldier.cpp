#include "objects/battle/Soldier.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "brelix/BXArchive.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/BattleUnitInit.h"
#include "objects/battle/Monster.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/SendObjInitData.h"
#include "objects/playerdata/PlayerData.h"
#include "objects/world/RelivePtEffect.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObject.h"
#include "rules/front/NetUserRecord.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/player/PlayerRecords.h"
#include "rules/functions/KVFunc_Monster.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/TeamMng.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/AttribValue.h"
#include "system/actor/libs/HeroLib.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/command/ObjBuilder.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"

namespace
{
constexpr DWORD kSoldierPlaceErrorCode = 0x60010000u;
constexpr DWORD kSoldierErrorCode = 0xE0010000u;
constexpr const char* kSoldierSource = "Soldier";
constexpr int kSoldierObjType = 1150;
constexpr float kSceneMargin = 0.5f;
constexpr int kMsgRideStateToPlayerData = 13380;
constexpr int kRollMsgDead = 7937;
constexpr int kTitleTableType = 53;
constexpr int kTitleIconColumn = 5;
constexpr int kPlateTeamLeader = 0x8000;
constexpr int kPlatePKType = 0x20000;
constexpr int kPlateBlueName = 0x40000 | 0x2000;
constexpr int kPlateGM = 0x10000;
constexpr int kPlateVIP = 0x400000;
constexpr DWORD kSoldierNoCRID = 0xFFFFFFFFu;
constexpr int kInitEquipSlots = 14;
constexpr int kInitRideEquipSlots = 9;
constexpr WORD kSoldierFootballCmd = 18;
constexpr int kFootballSpeedEffect = 112;
constexpr int kFootballRulesKind = 7;

// Copies at most `units` - 1 units and terminates within the buffer.
void CopyUnits(char16_t* to, const char16_t* from, int units)
{
    int i = 0;
    for (; from && i < units - 1 && from[i]; ++i) to[i] = from[i];
    for (; i < units; ++i) to[i] = 0;
}

float ClampInto(float v, float low, float high)
{
    if (v < low) return low;
    if (v > high) return high;
    return v;
}

bool IsClientMode()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT;
}

CMonster* SoldierFootball(DWORD crid)
{
    return crid == kSoldierNoCRID ? nullptr : dynamic_cast<CMonster*>(g_CRTable.GetCmdReceiver(crid));
}

// The carrier's speed sub-effect on the server.
void SwitchFootballSpeed(CKVObject* kv, int on)
{
    auto* person = dynamic_cast<CKVPerson*>(kv);
    if (!person || (person->GetType() != KV_TYPE_PERSON && person->GetType() != KV_TYPE_PLAYER)) return;
    SetMonsterSubEffect(person, kFootballSpeedEffect, -sFormulaParamenter_FootBall_SubSpeed, 1, on, 1, -1.0f, 1);
}
}  // namespace

CSoldier::CSoldier()
{
    m_nObjType = kSoldierObjType;
    std::fill(std::begin(m_dwEquipmentID), std::end(m_dwEquipmentID), 0xFFFFFFFFu);
    std::fill(std::begin(m_dwRideEquipmentID), std::end(m_dwRideEquipmentID), 0xFFFFFFFFu);
    SetUpdateChaRange(gFormulaParaSet.UpdateChaRange);
}

CSoldier::~CSoldier()
{
    DeleteRideAttackPlayer();
}

void CSoldier::ResetMovingCenter()
{
    m_fMovingCenterX = m_vPos.x;
    m_fMovingCenterZ = m_vPos.z;
}

int CSoldier::GetProLevel() const
{
    if (!IsClientMode())
        if (const CKVObject* kv = GetKVObject()) return kv->GetInt(211);
    return m_nProLevel;
}

void CSoldier::SetProLevel(int level)
{
    if (!IsClientMode())
        if (CKVObject* kv = GetKVObject())
        {
            kv->SetInt(211, level);
            return;
        }
    m_nProLevel = level;
}

int CSoldier::GetVIPSign() const
{
    if (!IsClientMode())
        if (const CKVObject* kv = GetKVObject()) return kv->GetInt(215);
    return m_nVIPSign;
}

void CSoldier::SetVIPSign(int sign)
{
    if (!IsClientMode())
        if (CKVObject* kv = GetKVObject())
        {
            kv->SetInt(215, sign);
            return;
        }
    m_nVIPSign = sign;
}

void CSoldier::SetUpdateChaRange(float range)
{
    const float most = gFormulaParaSet.UpdateChaRange;
    const float least = gFormulaParaSet.UpdateChaRangeMin;
    if (least <= 0.001f || range > most)
        m_fUpdateChaRange = most;
    else
        m_fUpdateChaRange = range < least ? least : range;
    m_fUpdateChaRangeSq = m_fUpdateChaRange * m_fUpdateChaRange;
    const float half = 0.5f * m_fUpdateChaRange;
    const float more = 0.7f * m_fUpdateChaRange;
    m_fUpdateChaRangeHalfSq = half * half;
    m_fUpdateChaRangeMoreHalfSq = more * more;
}

void CSoldier::SetTeamNameText(const char16_t* text)
{
    CopyUnits(m_wszTeamName, text, kTeamNameUnits);
}

int CSoldier::PlaceFromInitData(DWORD sceneID, float x, float z, float dir)
{
    auto clampTo = [&](const CScene& scene)
    {
        x = ClampInto(x, scene.left + kSceneMargin, scene.right - kSceneMargin);
        z = ClampInto(z, scene.bottom + kSceneMargin, scene.top - kSceneMargin);
    };
    auto actorID = [this]() { return static_cast<unsigned>(GetActorID()); };
    if (sceneID == GetSceneID())
    {
        CScene* scene = GetScene();
        if (!scene)
        {
            OutputBadlyError(kSoldierPlaceErrorCode, kSoldierSource, __LINE__,
                             "CSoldier::SetInitData GetScene() = NULL, scene id=%u, Obj CRID=%u, Obj Actor id=%u",
                             static_cast<unsigned>(sceneID), static_cast<unsigned>(GetCRID()), actorID());
            Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
            return E_FAIL;
        }
        clampTo(*scene);
        SetDir(dir, 0);
        JumpToPos(x, z, 0);
        return 0;
    }
    CSceneMng* mng = CSceneMng::GetSceneMng();
    CScene* target = mng ? mng->FindSceneByID(sceneID) : nullptr;
    if (!target)
    {
        Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        return E_FAIL;
    }
    if (CScene* old = GetScene()) old->DetachObj(GetCRID());
    clampTo(*target);
    SetPos(x, z, 0);
    SetDir(dir, 1);
    if (FAILED(target->AttachObj(GetCRID(), static_cast<ECurrentState>(2))))
    {
        OutputBadlyError(kSoldierPlaceErrorCode, kSoldierSource, __LINE__,
                         "CSoldier::SetInitData Failed to attach a kv unit to scene, scene id=%u, Obj CRID=%u, Obj "
                         "Actor id=%u",
                         static_cast<unsigned>(sceneID), static_cast<unsigned>(GetCRID()), actorID());
        Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        return E_FAIL;
    }
    return 0;
}

int CSoldier::SetInitData(DWORD excelID, const void* data, DWORD length)
{
    if (!data) return E_FAIL;
    CSlodierInitData rec;
    // A record that does not load changes nothing.
    if (rec.LoadFromBuffer(data, length) < 0) return E_FAIL;

    SetExcelID(excelID, GetExcelID() != 0xFFFFFFFFu ? 1 : 0);
    char16_t name[kNameUnits];
    CopyUnits(name, rec.m_wszPlayerName, kNameUnits);
    SetNameText(name);

    // Title.
    const int kind = static_cast<int8_t>(rec.m_byPraiseKind);
    m_nPraiseType = -1;
    switch (kind)
    {
        case 0:
        case 6:
            SetPraiseInfo(rec.m_wcsPraiseName);
            m_wszPraiseName[kNameUnits - 1] = 0;
            break;
        case 1:
            SetPraiseInfo(rec.m_dwPraiseValue[1], rec.m_dwPraiseValue[2]);
            m_dwPraiseExtra = rec.m_dwPraiseValue[0];
            break;
        case -1:
            break;
        default:
            OutputError(0, kSoldierSource, __LINE__, "称号标识异常，不可解析的标志(%d)", kind);
            break;
    }
    m_nPraiseType = kind;

    m_fPKValue = rec.m_fPKValue;
    m_bBlueName = rec.m_byRulesTimerFlag ? 1 : 0;
    SetPlayerRights(rec.m_byFightState);
    SetFactionID(rec.m_dwPlayerFactionID);
    SetProLevel(rec.m_nSoldierValue211);
    m_nFactionMemberLevel = rec.m_nFactionMemberLevel;
    m_dwCountryID = rec.m_dwCountryID;
    m_nCountryMemberLevel = rec.m_nCountryMemberLevel;
    SetVIPSign(rec.m_nSoldierValue215);
    SetTeamNameText(rec.m_wszTeamName);
    m_bTeamLeader = rec.m_bTeamLeader;
    SetMonicker(rec.m_wszAliasName);
    m_byNameSpacePos = rec.m_byAliasFlag;

    const int placed = PlaceFromInitData(rec.m_dwSceneID, rec.m_fX, rec.m_fZ, rec.m_fDir);
    if (placed < 0) return placed;

    const auto logic = static_cast<ENUM_BATTLEUNIT_LOGIC>(rec.m_byLogic <= BUL_DOACTION ? rec.m_byLogic : 0);
    SetBattleUnitLogic(logic);
    const CChecker* checker = CChecker::GetChecker();
    const bool local = checker && checker->GetCurrentPlayer() == this;
    if (logic == BUL_DEATH && local && CPlayerData::s_pPlayerData)
    {
        CPlayerData::s_pPlayerData->OpenReliveDlg();
        CPlayerData::s_pPlayerData->SetRollMessage(kRollMsgDead, nullptr, 0, -1, nullptr, 0);
    }
    if (m_eBattleUnitLogic == BUL_DEATH)
        SetPlayAni(BUS_DEATH);
    else if (m_eBattleUnitLogic != BUL_MOVE)
        SetPlayAni(BUS_IDLE);

    SetControledFootball(rec.m_dwFootballCRID);
    if (CMonster* ball = SoldierFootball(m_dwFootballCRID))
    {
        if (!ball->IsDeathLogic())
        {
            const float a = 1.5707964f - GetDir();
            const float r = ball->GetSoftRadius() + GetSoftRadius();
            ball->JumpToPos(GetPos()->x + r * std::cos(a), GetPos()->z + r * std::sin(a), 1);
        }
        ball->SetFollowObject(GetCRID());
    }
    SetMoveMode(rec.m_byMoveMode);
    SetKvScaling(rec.m_fScaling);
    SetGameSide(rec.m_nGameSide);
    m_nPKTypeValue = rec.m_nPKType;
    SetLevel(rec.m_byLevel);
    SetProfession(rec.m_nProfession);
    SetCountry(rec.m_nCountry);
    SetPortraitID(rec.m_dwPortraitID);
    SetAge(rec.m_byAge);
    SetMaxHP(rec.m_fMaxHP);
    SetMaxHP0(rec.m_fMaxHP0);
    SetHP(rec.m_fHP);
    SetMaxMana(rec.m_fMaxMana);
    SetMaxMana0(rec.m_fMaxMana0);
    SetMana(rec.m_fMana);
    SetIDCard(rec.m_dwIDCard);
    uint64_t inner[4], exterior[4];
    for (int i = 0; i < 4; ++i)
    {
        inner[i] = rec.GetRulesQWord(i);
        exterior[i] = rec.GetRulesQWord(4 + i);
    }
    SetSkillInnerStateFlags(inner[0], inner[1], inner[2], inner[3]);
    SetSkillExteriorStateFlags(exterior[0], exterior[1], exterior[2], exterior[3]);
    SetUseWeaponState(rec.m_nWeaponUseState);
    SetAttackSpeed(rec.m_fAttackSpeed);
    SetWeaponAttackRange(rec.m_fWeaponAttackRange);
    SetFaceID(rec.m_byFaceID);
    SetHairID(rec.m_byHairID);

    // The camera starts at the controlled character; others take their relations to it.
    if (checker && checker->GetCurrentPlayerCRID() == GetCRID())
        if (CGameEye* eye = CGameEye::GetEye()) eye->InitLookAtPos(GetPos());
    if (!local)
        if (const CPlayerData* data = CPlayerData::s_pPlayerData)
        {
            SetFriendRelation(data->IsFriend(m_dwIDCard));
            SetNormalRelation(data->IsNormal(m_dwIDCard));
            SetEnemyRelation(data->IsEnemy(m_dwIDCard));
            SetComradeInArms(data->IsTeammate(GetCRID()));
            SetConsort(data->IsConsort(GetCRID()));
        }

    if (inner[0] || inner[1] || inner[2] || inner[3])
    {
        for (DWORD state = 0; state < 256; ++state)
        {
            const int on = (inner[state / 64] >> (state % 64)) & 1 ? 1 : 0;
            const int outer = (exterior[state / 64] >> (state % 64)) & 1 ? 1 : 0;
            EnableSkillState(state, on, outer);
            if (state == 4) SetInOssification(on);
        }
    }

    // A character the background loader builds keeps the shapes for its load record; any
    // other dresses them at once.
    CRideLoadMng& rideLoads = GetClientRideLoadMng();
    CActorLoadMng& actorLoads = GetClientActorLoadMng();
    const bool loading = IsMultiThreadLoad() && (rideLoads.FindLoadInfo(rideLoads.m_dwLastCRID) ||
                                                 actorLoads.FindLoadInfo(actorLoads.m_dwLastCRID));
    for (int pos = 0; pos < kInitEquipSlots; ++pos)
    {
        if (loading)
            m_dwEquipmentID[pos] = rec.m_dwEquipLook[pos];
        else
            ChangeEquipmentShapeID(pos, rec.m_dwEquipLook[pos]);
    }
    // The last positions are not dressed; their ids are kept as sent.
    std::copy(std::begin(rec.m_dwEquipLook) + kInitEquipSlots, std::end(rec.m_dwEquipLook),
              std::begin(m_dwEquipmentID) + kInitEquipSlots);
    for (int pos = 0; pos < kInitRideEquipSlots; ++pos)
    {
        if (loading)
            m_dwRideEquipmentID[pos] = rec.m_dwRideEquipLook[pos];
        else
            ChangeRideEquipmentShapeID(pos, rec.m_dwRideEquipLook[pos]);
    }
    m_dwRideExcelID = rec.m_dwRideExcelID;
    m_nRideState = rec.m_byRideState;
    if (IsClientMode() && local && CPlayerData::s_pPlayerData)
        CPlayerData::s_pPlayerData->OnMsgFormServer(kMsgRideStateToPlayerData, rec.m_byRideState, 0xFFFF, 0xFFFF,
                                                    nullptr, 0, nullptr);

    if (rec.m_nDoActionIndex != -1)
    {
        if (IsMoving()) AbortMove();
        StartDoAction(rec.m_nDoActionIndex, rec.m_dwDoActionTargetCRID, rec.m_bApplyPlayerDoAction);
    }
    if (rec.m_byMining)
        SetMiningState(1);
    else
        m_bMining = 0;
    RequestBillboard();
    UpdateInitPlate();

    // A dead soldier lies at the end of its action.
    if (m_eBattleUnitLogic == BUL_DEATH)
        if (CAttackPlayer* player = GetAttackPlayer())
        {
            FrameMove();
            player->SetToEndPos();
        }

    m_dwMixPlayerFlag = rec.m_dwMixPlayerFlag;
    UpdataMixEffect(static_cast<int>(rec.m_dwMixPlayerFlag), rec.m_dwPlayerValue10);
    m_nConsolClearInfo = static_cast<int32_t>(rec.m_dwPlayerValue13);
    m_nScrollEffect[0] = rec.m_nPlayerValue13[0];
    m_nScrollEffect[1] = rec.m_nPlayerValue13[1];
    UpdataSCrollEffect(m_nScrollEffect[0], m_nScrollEffect[1]);
    m_nWingEffect[0] = rec.m_nPlayerValue14[0];
    m_nWingEffect[1] = rec.m_nPlayerValue14[1];
    UpdataChiBangEffect(m_nWingEffect[0], m_nWingEffect[1]);
    m_nSoulEffect[0] = rec.m_nPlayerValue15[0];
    m_nSoulEffect[1] = rec.m_nPlayerValue15[1];
    UpdataJiangHunEffect(m_nSoulEffect[0], m_nSoulEffect[1]);
    return S_OK;
}

void CSoldier::RefPraiseInfoFromKV()
{
    if (!IsServer()) return;
    m_nPraiseType = -1;
    m_dwPraiseValue[0] = m_dwPraiseValue[1] = 0xFFFFFFFFu;
    m_dwPraiseExtra = 0xFFFFFFFFu;
    std::fill(std::begin(m_wszPraiseName), std::end(m_wszPraiseName), u'\0');
    CKVObject* kv = GetKVObject();
    if (!IsKVPlayerObject(kv)) return;
    const auto* player = static_cast<const CKVPlayer*>(kv);
    const int index = player->GetMainPraiseIndex();
    if (index >= 1 && index <= 3000)
    {
        for (const SPraiseInfo& praise : player->GetPraiseList())
        {
            if (praise.dwPraiseID != static_cast<DWORD>(index)) continue;
            m_nPraiseType = 1;
            m_dwPraiseValue[0] = praise.dwTextID;
            m_dwPraiseValue[1] = praise.dwInfoID;
            m_dwPraiseExtra = praise.dwPraiseID;
            return;
        }
    }
    else if (index >= 10000 && index <= 21000)
    {
        for (const SUserPraiseInfo& praise : player->GetUserPraiseList())
        {
            if (praise.dwPraiseID != static_cast<DWORD>(index)) continue;
            m_nPraiseType = index == 10010 ? 6 : 0;
            CopyUnits(m_wszPraiseName, praise.strText.c_str(), kNameUnits);
            return;
        }
    }
}

void CSoldier::ShowTitleOnPlate(int keyColumn, bool fromInit)
{
    C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
    const int plate = m_nBillboardIndex;
    if (!plates || plate == -1) return;
    DWORD icon = 0xFFFFFFFFu;
    bool found = false;
    if (m_dwPraiseExtra != 0xFFFFFFFFu)
    {
        DWORD keyCol = 0;
        CExcelTableMng* table =
            GetExcelTextTableFromType(static_cast<ENUM_EXCELTEXTTABLETYPE>(kTitleTableType), &keyCol);
        const int row = table ? table->FindLn(keyColumn, static_cast<int>(m_dwPraiseExtra)) : -1;
        if (row >= 0 && static_cast<DWORD>(row) < table->GetMaxLn())
        {
            table->Get(row, kTitleIconColumn, icon, 0xFFFFFFFFu);
            found = icon != 0xFFFFFFFFu;
        }
    }
    switch (m_nPraiseType)
    {
        case -1:
            plates->SetBillboardDesignation(plate, nullptr, fromInit ? BB_DES_DESIGNATION : BB_DES_USER);
            break;
        case 0:
            plates->SetBillboardDesignation(plate, m_wszPraiseName, BB_DES_USER);
            break;
        case 1:
            if (found)
                plates->SetBillboardPraiseIcon(plate, icon, BB_DES_DESIGNATION);
            else
                plates->SetBillboardDesignation(plate, Quillet_GetStringW(m_dwPraiseValue[0]), BB_DES_DESIGNATION);
            break;
        case 6:
            if (found)
                plates->SetBillboardPraiseIcon(plate, icon, BB_DES_FACTION);
            else
                plates->SetBillboardDesignation(plate, m_wszPraiseName, BB_DES_FACTION);
            break;
        default:
            if (fromInit) OutputError(kSoldierErrorCode, kSoldierSource, __LINE__, "称号类型错误(%d)", m_nPraiseType);
            break;
    }
}

void CSoldier::UpdateInitPlate()
{
    C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
    const int plate = m_nBillboardIndex;
    if (!plates || plate == -1) return;
    plates->SetBillboardTeamName(plate, m_wszTeamName);
    const auto bit = [&](int bits, bool on)
    {
        if (on)
            plates->AddBillboardType(plate, bits);
        else
            plates->DelBillboardType(plate, bits);
    };
    bit(kPlateTeamLeader, m_bTeamLeader != 0);
    ShowTitleOnPlate(1, true);
    bit(kPlatePKType, m_nPKTypeValue > 0);
    bit(kPlateBlueName, m_bBlueName != 0);
    bit(kPlateGM, (m_byFightState & 0x1) != 0);
    bit(kPlateVIP, GetVIPSign() == 1);
}

void CSoldier::FillTitleBlock(uint8_t* block) const
{
    std::memset(block, 0, kTitleBlockBytes);
    const int32_t type = m_nPraiseType;
    std::memcpy(block, &type, 4);
    if (m_nPraiseType == 1)
    {
        const uint32_t words[3] = {m_dwPraiseValue[0], m_dwPraiseValue[1], m_dwPraiseExtra};
        std::memcpy(block + 4, words, sizeof(words));
    }
    else if (m_nPraiseType == 0 || m_nPraiseType == 6)
    {
        std::memcpy(block + 4, m_wszPraiseName, sizeof(m_wszPraiseName));
    }
}

void CSoldier::ApplyTitleBlock(const uint8_t* block)
{
    int32_t type = -1;
    std::memcpy(&type, block, 4);
    m_nPraiseType = type;
    uint32_t words[3];
    std::memcpy(words, block + 4, sizeof(words));
    m_dwPraiseValue[0] = type == 1 ? words[0] : 0xFFFFFFFFu;
    m_dwPraiseValue[1] = type == 1 ? words[1] : 0xFFFFFFFFu;
    m_dwPraiseExtra = words[2];
    std::fill(std::begin(m_wszPraiseName), std::end(m_wszPraiseName), u'\0');
    if (type == 0 || type == 6) std::memcpy(m_wszPraiseName, block + 4, sizeof(m_wszPraiseName));
    m_wszPraiseName[kNameUnits - 1] = 0;  // a title always ends within its buffer
    ShowTitleOnPlate(0, false);
}

int CSoldier::GetInitData(void* buffer, DWORD* length)
{
    if (!buffer || !length) return E_FAIL;
    CSlodierInitData rec;
    rec.m_dwSceneID = GetSceneID();
    rec.m_fX = GetPos()->x;
    rec.m_fZ = GetPos()->z;
    rec.m_fDir = GetDir();
    rec.m_fDestX = IsMoving() ? GetDestX() : GetPos()->x;
    rec.m_fDestZ = IsMoving() ? GetDestZ() : GetPos()->z;
    rec.m_byLogic = static_cast<uint8_t>(m_eBattleUnitLogic);
    rec.m_byMoveMode = static_cast<uint8_t>(GetMoveMode());
    CKVObject* kv = GetKVObject();
    rec.m_fScaling = kv ? kv->GetFloat(2) : 1.0f;
    rec.m_byLevel = static_cast<uint8_t>(GetLevel());
    rec.m_nProfession = GetProfession();
    rec.m_nCountry = GetCountry();
    rec.m_dwPortraitID = GetPortraitID();
    rec.m_byAge = static_cast<uint8_t>(GetAge());
    rec.m_fMaxHP = GetMaxHP();
    rec.m_fMaxHP0 = GetMaxHP0();
    rec.m_fHP = GetHP();
    rec.m_fMaxMana = kv ? kv->GetFloat(7) : GetMaxMana();
    rec.m_fMaxMana0 = kv ? kv->GetFloat(71) : GetMaxMana0();
    rec.m_fMana = kv ? kv->GetFloat(6) : GetMana();
    rec.m_dwIDCard = GetIDCard();
    rec.m_nGameSide = GetGameSide();
    rec.m_nPKType = GetPKType();
    rec.m_dwFootballCRID = m_dwFootballCRID;
    rec.m_nWeaponUseState = GetUseWeaponState();
    rec.m_nPlayerState = GetPlayerState();
    rec.m_fAttackSpeed = GetAttackSpeed();
    rec.m_fWeaponAttackRange = GetWeaponAttackRange();
    rec.m_byFaceID = static_cast<uint8_t>(GetFaceID());
    rec.m_byHairID = static_cast<uint8_t>(GetHairID());
    const int ride = GetRideState();
    rec.m_byRideState = static_cast<uint8_t>(ride);
    rec.m_dwRideExcelID = m_dwRideExcelID;
    for (int pos = 0; pos < kEquipSlots; ++pos) rec.m_dwEquipLook[pos] = GetEquipmentShapeID(pos);
    for (int pos = 0; pos < kRideEquipSlots; ++pos) rec.m_dwRideEquipLook[pos] = GetRideEquipShapeID(pos);
    CopyUnits(rec.m_wszPlayerName, GetNameText(), CSlodierInitData::kPlayerNameUnits);
    rec.m_fPKValue = m_fPKValue;
    rec.m_nFactionMemberLevel = m_nFactionMemberLevel;
    rec.m_dwCountryID = m_dwCountryID;
    rec.m_nCountryMemberLevel = m_nCountryMemberLevel;
    rec.m_dwPlayerFactionID = GetFactionID();
    rec.m_nSoldierValue211 = GetProLevel();
    rec.m_nSoldierValue215 = GetVIPSign();
    if (IsKVPlayerObject(kv))
    {
        auto* player = static_cast<CKVPlayer*>(kv);
        const CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
        SetTeamNameText(team ? team->GetInfo().GetName() : nullptr);
        m_bTeamLeader = team && team->GetLeaderGlobleID() == m_dwIDCard ? 1 : 0;
        const SNetUserRecord* host = gpKVCmdCentral ? gpKVCmdCentral->GetNetUserRecord(player->IDNet()) : nullptr;
        if (host)
        {
            m_byNameSpacePos = host->byTitleKind;
            char16_t alias[kNameUnits] = {};
            constexpr int kHostAliasUnits = static_cast<int>(sizeof(host->wszTitle) / sizeof(char16_t));
            for (int i = 0; i < kHostAliasUnits && i < kNameUnits - 1; ++i) alias[i] = host->wszTitle[i];
            SetMonicker(alias);
        }
    }
    CopyUnits(rec.m_wszTeamName, m_wszTeamName, CSlodierInitData::kTeamNameUnits);
    rec.m_bTeamLeader = m_bTeamLeader;
    rec.m_nDoActionIndex = m_nCurrentDoActionIndex;
    rec.m_dwDoActionTargetCRID = m_dwDoActionTargetCRID;
    rec.m_bApplyPlayerDoAction = m_bApplyPlayerDoAction;
    rec.m_byMining = static_cast<uint8_t>(m_bMining ? 1 : 0);
    rec.m_byRulesTimerFlag = static_cast<uint8_t>(m_bBlueName ? 1 : 0);
    RefPraiseInfoFromKV();
    rec.m_byPraiseKind = static_cast<uint8_t>(static_cast<int8_t>(m_nPraiseType));
    if (m_nPraiseType == 1)
    {
        rec.m_dwPraiseValue[0] = m_dwPraiseExtra;
        rec.m_dwPraiseValue[1] = m_dwPraiseValue[0];
        rec.m_dwPraiseValue[2] = m_dwPraiseValue[1];
    }
    else if (m_nPraiseType == 0 || m_nPraiseType == 6)
    {
        CopyUnits(rec.m_wcsPraiseName, m_wszPraiseName, CSlodierInitData::kPraiseNameUnits);
    }
    // Rights: bit 1 for a game master (rights 3 or more), bits 2 and 4 where the birth scene
    // may not be fought in.
    if (IsPlayerObject(kv))
    {
        const auto* player = static_cast<const CKVPlayer*>(kv);
        int rights = m_byFightState;
        rights = player->GetRights() >= 3 ? (rights | 1) : (rights & ~1);
        rights = player->IsBirthSceneCanHit() ? (rights & ~6) : (rights | 6);
        SetPlayerRights(rights);
    }
    rec.m_byFightState = m_byFightState;
    CopyUnits(rec.m_wszAliasName, m_wszMonicker, CSlodierInitData::kAliasNameUnits);
    rec.m_byAliasFlag = m_byNameSpacePos;
    if (IsPlayerObject(kv))
    {
        const auto* player = static_cast<const CKVPlayer*>(kv);
        m_dwMixPlayerFlag = player->GetMixPlayerFlag();
        rec.m_dwPlayerValue10 = player->GetKVMixPlayerEffectID();
        rec.m_dwPlayerValue13 = player->GetConsolClearInfo();
        rec.m_nPlayerValue13[0] = player->GetScrollEffectID();
        rec.m_nPlayerValue13[1] = player->GetScrollEffectPos();
        rec.m_nPlayerValue14[0] = player->GetChiBangEffectID();
        rec.m_nPlayerValue14[1] = player->GetChiBangEffectPos();
        rec.m_nPlayerValue15[0] = player->GetJiangHunEffectID();
        rec.m_nPlayerValue15[1] = player->GetJiangHunEffectPos();
    }
    rec.m_dwMixPlayerFlag = m_dwMixPlayerFlag;
    const int saved = rec.SaveToBuffer(buffer, *length);
    if (saved <= 0) return E_FAIL;
    *length = static_cast<DWORD>(saved);
    return 0;
}

HRESULT CSoldier::Build()
{
    const HRESULT hr = CHuman::Build();
    if (hr < 0) return hr;
    return m_nObjType == kSoldierObjType ? Init(nullptr) : hr;
}

HRESULT CSoldier::Init(SSceneObjInit* init)
{
    const HRESULT hr = CHuman::Init(init);
    if (hr < 0) return hr;
    SDampAttribValueFloat morale(m_fMoraleReference, m_fMorale, m_fMoraleMax, m_fMoraleMin);
    if (const auto* soldier = InitRecordAs<SSoldierInit>(init))
    {
        morale.SetValueByRef(soldier->m_fMoraleRatio);
    }
    else
    {
        morale.SetLimit(2.0f * STANDARD_MORALE_VALUE, 0.0f);
        morale.SetKeyValue(STANDARD_MORALE_VALUE);
        morale.SetValueByRef(1.0f);
    }
    m_fMoraleReference = morale.GetKeyValue();
    m_fMorale = morale.m_fValue;
    m_fMoraleMax = morale.m_fMax;
    m_fMoraleMin = morale.m_fMin;
    return hr;
}

void CSoldier::Serialize(CBXArchive& ar)
{
    CHuman::Serialize(ar);
    if (ar.IsStoring())
    {
        SDampAttribValueFloat morale(m_fMoraleReference, m_fMorale, m_fMoraleMax, m_fMoraleMin);
        ar << kRecordVersion;
        morale.Serialize(ar);
        ar << m_bDoingAbility;
        if (m_bDoingAbility) m_AbilityPara.Serialize(ar);
        ar << m_bStallage;
        return;
    }
    // Read aside: a record cut short leaves the soldier as it was.
    uint32_t version = 0;
    SDampAttribValueFloat morale(m_fMoraleReference, m_fMorale, m_fMoraleMax, m_fMoraleMin);
    int32_t doing = m_bDoingAbility;
    SAbilityPara ability = m_AbilityPara;
    int32_t stallage = m_bStallage;
    ar >> version;
    if (version == 2)
    {
        float key = 0.0f, value = 0.0f, most = 0.0f, least = 0.0f;
        ar >> key >> value >> most >> least;
        morale = SDampAttribValueFloat(key, value, most, least);
        morale.SetKeyValue(key);
        static_cast<SAttribValueFloat&>(morale) = value;
    }
    if (version >= 3) morale.Serialize(ar);
    if (version >= 4)
    {
        ar >> doing;
        if (doing) ability.Serialize(ar);
    }
    if (version >= 5) ar >> stallage;
    m_fMoraleReference = morale.GetKeyValue();
    m_fMorale = morale.m_fValue;
    m_fMoraleMax = morale.m_fMax;
    m_fMoraleMin = morale.m_fMin;
    m_bDoingAbility = doing;
    m_AbilityPara = ability;
    m_bStallage = stallage;
}

void CSoldier::OnAttachToScene()
{
    m_fMovingCenterX = m_vPos.x;
    m_fMovingCenterZ = m_vPos.z;
    m_nInNotifyListCount = 0;
    m_bEnterSceneNotMove = 1;
    CHuman::OnAttachToScene();
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT && m_nChangeSceneMode == -1)
    {
        StartMove(std::bit_cast<float>(m_dwChangeSceneWords[0]), std::bit_cast<float>(m_dwChangeSceneWords[1]), -1.0f,
                  nullptr, nullptr, 1);
        m_nChangeSceneMode = 3;
    }
}

void CSoldier::OnDetachFromScene()
{
    CHuman::OnDetachFromScene();
    m_bEnterSceneNotMove = 0;
}

void CSoldier::SetPlayerInfo(SPlayerInfo* info)
{
    m_pPlayerInfo = info;
    if (!IsServer() || !info) return;
    m_dwIDCard = kSoldierNoCRID;
    SNetUserRecord* record = gpKVCmdCentral ? gpKVCmdCentral->GetClientConnection(GetCharacterID()) : nullptr;
    if (!record) return;
    m_bBot = record->byBot ? 1 : 0;
    m_dwIDCard = record->dwIDCard;
    ChangeProp(7);
}

int CSoldier::GetCharacterID() const
{
    return m_pPlayerInfo ? static_cast<int32_t>(m_pPlayerInfo->m_dwID0) : -1;
}

void CSoldier::SetReduceTime(int time)
{
    m_nReduceTime = time;
    if (time == 0) SYS_Message(4572, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CSoldier::CheckRelivePoint()
{
    constexpr DWORD kMarkerType = 2014;
    constexpr auto kMarkerAttachState = static_cast<ECurrentState>(2);
    if (IsServer() || !IsLocalPlayer()) return;
    const CPlayerData* data = CPlayerData::s_pPlayerData;
    CGameMap* map = GetGameMap();
    if (!data || !map || !m_pScene) return;
    auto* marker = dynamic_cast<CRelivePtEffect*>(g_CRTable.GetCmdReceiver(m_dwRelivePtEffectCRID));
    if (marker && marker->GetObjType() != kMarkerType) marker = nullptr;

    const float x = data->GetReliveMuPosX();
    const float z = data->GetReliveMuPosY();
    const float range = g_CfgMirvane.m_DefaultOpt.ui_VisibleRange;
    const D3DXVECTOR3* pos = GetPos();
    const bool near =
        data->GetReliveSceneID() == GetSceneID() && std::fabs(x - pos->x) < range && std::fabs(z - pos->z) < range;
    if (!near)
    {
        if (marker) marker->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        m_dwRelivePtEffectCRID = kSoldierNoCRID;
        return;
    }
    if (marker)
    {
        if (marker->IsChangePoint(x, z) == 0) return;
        marker->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        m_dwRelivePtEffectCRID = kSoldierNoCRID;
    }
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    CSceneObj* obj = nullptr;
    if (!builder || FAILED(builder->CreateObj(obj, kMarkerType, m_pScene->GetSceneIndex())) || !obj) return;
    SRelivePtEffectInit init;
    init.m_dwSceneID = data->GetReliveSceneID();
    init.m_fX = x;
    init.m_fZ = z;
    init.m_vPos = D3DXVECTOR3(std::trunc(x) + 0.5f, map->GetAltitude(x, z, 6), std::trunc(z) + 0.5f);
    init.m_bCreateEffectByID = 1;
    init.m_dwFirstEffectID = g_CfgMirvane.m_Graphic.r_TRESSEffect_ReviveSite_Active;
    init.m_dwLoopEffectID = g_CfgMirvane.m_Graphic.r_TRESSEffect_ReviveSite_Select;
    if (FAILED(obj->Init(&init)) || FAILED(m_pScene->AttachObj(obj->GetCRID(), kMarkerAttachState)))
    {
        builder->DeleteObj(obj);
        return;
    }
    m_dwRelivePtEffectCRID = obj->GetCRID();
}

// --- football

void CSoldier::SetControledFootball(DWORD crid)
{
    if (crid != kSoldierNoCRID)
    {
        if (std::find(m_vecNoTestBoundObjs.begin(), m_vecNoTestBoundObjs.end(), crid) == m_vecNoTestBoundObjs.end())
            AddNoTestBoundObj(crid);
        if (IsServer())
        {
            SwitchFootballSpeed(GetKVObject(), 1);
        }
        else
        {
            CChecker* checker = CChecker::GetChecker();
            if (checker && checker->GetCurrentPlayerCRID() == GetCRID()) checker->SelectUnit(crid);
        }
    }
    else if (m_dwFootballCRID != kSoldierNoCRID)
    {
        std::erase(m_vecNoTestBoundObjs, m_dwFootballCRID);
        if (IsServer()) SwitchFootballSpeed(GetKVObject(), 0);
    }
    m_dwFootballCRID = crid;
}

void CSoldier::LoseFootball()
{
    CMonster* ball = SoldierFootball(m_dwFootballCRID);
    if (ball && !ball->IsDead()) ball->SetFollowObject(kSoldierNoCRID);
    SetControledFootball(kSoldierNoCRID);
    if (IsServer()) SendUpdateCmdToClient(kSoldierFootballCmd, 1);
}

int CSoldier::OnMBT_SoftBound(CColumnObj* obj, void* user)
{
    auto* ball = dynamic_cast<CMonster*>(obj);
    const CKVObject* kv = ball ? ball->GetKVObject() : nullptr;
    if (kv && kv->GetInt(59) == kFootballRulesKind && !ball->IsFollowingObject())
    {
        ball->SetFollowObject(GetCRID());
        SetControledFootball(ball->GetCRID());
        if (IsServer()) SendUpdateCmdToClient(kSoldierFootballCmd, 1);
    }
    return CHuman::OnMBT_SoftBound(obj, user);
}

HRESULT CSoldier::Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames)
{
    if (m_dwFootballCRID != kSoldierNoCRID) LoseFootball();
    return CHuman::Die(mode, deadLogicFrames);
}

HRESULT CSoldier::StartDeath(float delay, DWORD reliveKind)
{
    const HRESULT hr = CHuman::StartDeath(delay, reliveKind);
    if (m_dwFootballCRID != kSoldierNoCRID && IsDeathLogic()) LoseFootball();
    return hr;
}

HRESULT CSoldier::StartBeHit(int kind, float value, float angle, DWORD attackerCRID, int flag)
{
    const HRESULT hr = CHuman::StartBeHit(kind, value, angle, attackerCRID, flag);
    if (m_dwFootballCRID != kSoldierNoCRID && kind >= 2 && kind <= 5) LoseFootball();
    return hr;
}
