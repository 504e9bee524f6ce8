// CSoldier: the player state (normal, prepared for fight, lying), the morale that springs back
// to its key, hero abilities and the mesh index of a battle-unit state.

#include <cfloat>
#include <cmath>

#include "base/time/GameClock.h"
#include "brelix/WinIniFile.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/KVChildren.h"
#include "rules/front/KVObject.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/rooms/KVRoom.h"
#include "system/actor/ActorProfile.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/AttribValue.h"
#include "system/actor/libs/HeroAbilityLib.h"
#include "system/actor/libs/HeroLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/env/RandIntBetween.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/ServerScene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/scene/map/MapUnit.h"

namespace
{
// The prepare-for-fight search interval is counted once for all soldiers.
float g_fSoldierFightSearchAccumulator = 0.0f;
}  // namespace

int CSoldier::GetPlayerState() const
{
    if (!IsServer()) return m_nPlayerState;
    const CKVObject* rules = GetKVObject();
    return rules ? rules->GetInt(58) : 0;
}

void CSoldier::SetPlayerState(int state)
{
    if (state == m_nPlayerState) return;
    const int old = m_nPlayerState;
    m_nPlayerState = state;
    OnPlayerStateChange(old, state);
}

void CSoldier::SetPlayerStateToIdle()
{
    CKVObject* rules = GetKVObject();
    if (GetPlayerState() != 2 || !rules) return;
    const int fight = rules->GetInt(162) != 0 ? 1 : 0;
    rules->SetInt(58, fight);
    SetPlayerState(fight);
    ChangeProp(118);
}

void CSoldier::OnPlayerStateChange(int oldState, int newState)
{
    if (m_eBattleUnitLogic == BUL_DEATH) return;
    if (IsServer())
    {
        if ((newState == 0 || newState == 1) && oldState == 2)
        {
            SetEventEndTime(GetClockAppTime() + gFormulaParaSet.PlayerStandUpTime);
            StartIdle();
        }
        else if (newState == 2 && (oldState == 0 || oldState == 1))
        {
            StartLie();
        }
        return;
    }
    if (oldState == newState) return;
    if (oldState == 2)
    {
        SetBattleUnitState(BUS_SUSPENDED);
        return;
    }
    if (newState == 2) return;
    if (IsMoving())
        SetPlayAni(BUS_MOVE);
    else if (m_eBattleUnitLogic == BUL_IDLE)
        SetPlayAni(BUS_IDLE);
}

void CSoldier::EnterPlayerState(int state)
{
    if (CKVObject* rules = GetKVObject()) rules->SetInt(58, state);
    SetPlayerState(state);
    ChangeProp(118);
}

void CSoldier::PrepareForFightLogic(float dt)
{
    const int state = GetPlayerState();
    if (state == 0)
    {
        m_fPlayerStateTimer += dt;
        if (!IsMoving() && m_eBattleUnitLogic != BUL_DEATH && m_fPlayerStateTimer >= 2.0f)
        {
            if (SearchEnemy(gFormulaParaSet.PlayerPrepareForFight_MinEnemyDist, 0.0f)) EnterPlayerState(1);
            m_fPlayerStateTimer = 0.0f;
        }
        return;
    }
    if (state != 1)
    {
        m_fPlayerStateTimer = 0.0f;
        return;
    }
    m_fPlayerStateTimer += dt;
    if (IsMoving() || m_eBattleUnitLogic == BUL_DEATH) return;
    if (m_eBattleUnitLogic == BUL_USEKVITEM) m_fPlayerStateTimer = 0.0f;
    const float restore = gFormulaParaSet.PlayerPrepareForFight_RestoreTime;
    g_fSoldierFightSearchAccumulator += dt;
    if (g_fSoldierFightSearchAccumulator > restore * 0.5f)
    {
        if (SearchEnemy(gFormulaParaSet.PlayerPrepareForFight_MinEnemyDist, 0.0f)) m_fPlayerStateTimer = 0.0f;
        g_fSoldierFightSearchAccumulator = 0.0f;
    }
    if (m_fPlayerStateTimer >= restore)
    {
        EnterPlayerState(0);
        g_fSoldierFightSearchAccumulator = 0.0f;
        m_fPlayerStateTimer = 0.0f;
    }
}

HRESULT CSoldier::ServerLogic()
{
    const HRESULT hr = CHuman::ServerLogic();
    if (hr < 0 || IsDead()) return hr;
    LogicMovingCenter();
    const float dt = GetClockLogicElapsedTime();
    PrepareForFightLogic(dt);
    SDampAttribValueFloat morale(m_fMoraleReference, m_fMorale, m_fMoraleMax, m_fMoraleMin);
    morale.Resilience(16.0f * dt);
    m_fMorale = morale.m_fValue;
    return hr;
}

HRESULT CSoldier::ClientLogic()
{
    const HRESULT hr = CHuman::ClientLogic();
    if (hr < 0 || IsDead()) return hr;
    const int state = GetPlayerState();
    const bool still =
        (m_eBattleUnitLogic == BUL_IDLE && m_nBattleUnitState == BUS_IDLE) || m_eBattleUnitLogic == BUL_RUNEVENT;
    if ((state == 0 || state == 1) && still && m_nCurrentDoActionIndex >= 0) SetBattleUnitState(BUS_DOACTION);
    return hr;
}

int CSoldier::SaveAttribs(const char* file)
{
    const int hr = CHuman::SaveAttribs(file);
    if (hr < 0) return hr;
    const float key = m_fMoraleReference / STANDARD_MORALE_VALUE;
    const float current = m_fMorale / STANDARD_MORALE_VALUE;
    return hr | SaveAttribFloat("MoraleKey", file, key, "士气倾向值 (2.0~0.0) 0.0:最低, 1.0:满值，2.0:两倍满值") |
           SaveAttribFloat("MoraleCurrent", file, current, "士气当前值 (2.0~0.0) 0.0:最低, 1.0:满值，2.0:两倍满值");
}

int CSoldier::LoadAttribs(const char* file)
{
    const int hr = CHuman::LoadAttribs(file);
    if (hr < 0) return hr;
    auto clamp = [this](float v) { return v > m_fMoraleMax ? m_fMoraleMax : (v < m_fMoraleMin ? m_fMoraleMin : v); };
    m_fMoraleReference = clamp(LoadProfileFloat("Attrib", "MoraleKey", file, 1.0f) * STANDARD_MORALE_VALUE);
    m_fMorale = clamp(LoadProfileFloat("Attrib", "MoraleCurrent", file, 1.0f) * STANDARD_MORALE_VALUE);
    return hr;
}

HRESULT CSoldier::DoAbility(DWORD id, DWORD a, float x, float z, int b, float c)
{
    const CHeroAbilityLib* lib = CHeroAbilityLib::GetHeroAbilityLib();
    if (!lib || !IsCanDoAttackHumanState() || !IsDoingAttackAction()) return E_FAIL;
    const SHeroAbility* ability = lib->GetHeroAbility(id);
    if (!ability) return E_FAIL;
    m_AbilityPara.m_pAbility = ability;
    m_AbilityPara.m_dwArg = a;
    if (CGameMap* map = GetGameMap()) map->ClipBorder(&x, &z, 0.5f);
    m_AbilityPara.m_fTargetX = x;
    m_AbilityPara.m_fTargetZ = z;
    m_AbilityPara.m_nArg = b;
    m_AbilityPara.m_fArg = c;
    switch (ability->m_nType)
    {
        case 0:
        case 1:
            return 0;
        case 2:
            return DoMultiSkill();
        default:
            return E_FAIL;
    }
}

void CSoldier::StopAbility()
{
    if (!m_bDoingAbility) return;
    StopMultiSkill();
    m_bDoingAbility = 0;
}

uint8_t CSoldier::CalcMeshIndex(ENUM_BATTLEUNIT_STATE state)
{
    const int w = m_nUseWeaponState;
    const int player = GetPlayerState();
    int mesh = 0;
    switch (state)
    {
        case BUS_MOVE:
            if (player == 1)
                mesh = IsWalking() ? 80 + w : 90 + w;
            else
                mesh = IsWalking() ? w : 10 + w;
            break;
        case BUS_HIT:
            mesh = 140 + w;
            break;
        case BUS_BEATBACK:
        case BUS_MOUNT:
            mesh = 150 + w;
            break;
        case BUS_KNOCKDOWN:
        case BUS_DISMOUNT:
            mesh = 160 + w;
            break;
        case BUS_GETUP:
            mesh = 170 + w;
            break;
        case BUS_BLOCK:
            mesh = 130 + w;
            break;
        case BUS_DEATH:
            mesh = 180 + w;
            break;
        case BUS_DOACTION:
            return static_cast<uint8_t>(m_nCurrentDoActionIndex & 0xFF);
        case BUS_SEATED:
            mesh = 50 + w;
            break;
        case BUS_SUSPENDED:
            mesh = 70 + w;
            break;
        default:
            if (player == 1)
            {
                mesh = 100 + w;
            }
            else if (player == 2)
            {
                static constexpr uint8_t kLying[10] = {60, 61, 61, 63, 64, 65, 66, 67, 68, 69};
                mesh = w >= 0 && w < 10 ? kLying[w] : 60;
            }
            else
            {
                mesh = 20 + w;
                if (m_fLogicTimer > 7.0f)
                {
                    const int r = RandIntBetween(0, 100);
                    if (r < 8)
                        mesh = 30 + w;
                    else if (r < 16)
                        mesh = 40 + w;
                }
            }
            break;
    }
    return static_cast<uint8_t>(mesh);
}

int CSoldier::IsMale() const
{
    const int profession = GetProfession();
    return profession == 0 || profession == 2 ? 0 : 1;
}

namespace
{
// The skin of a shape for a profession: -1 for no shape, no library or a profession outside
// 0 to 5.
DWORD SoldierShapeSkin(DWORD shapeID, int profession)
{
    if (shapeID == 0xFFFFFFFFu || profession < 0 || profession > 5) return 0xFFFFFFFFu;
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    const SItemShape* shape = shapes ? shapes->GetSafeItemShape(shapeID) : nullptr;
    return shape ? shape->GetSkinSetIDByIndex(static_cast<DWORD>(profession)) : 0xFFFFFFFFu;
}
}  // namespace

void CSoldier::ChangeEquipmentShapeID(int pos, DWORD shapeID)
{
    if (pos < 0 || pos >= kEquipSlots || m_dwEquipmentID[pos] == shapeID) return;
    m_dwEquipmentID[pos] = shapeID;
    CAttackPlayer* player = GetAttackPlayer();
    if (!player) return;
    const DWORD skin = SoldierShapeSkin(shapeID, GetProfession());
    player->SetSkinSetID(static_cast<DWORD>(pos), skin, pos == 4 || pos == 5 ? 0 : IsMultiThreadLoad());
}

namespace
{
// The worn rules item at an equipment position: the first child of panel 3 whose attribute
// 99 is set and whose position attribute 39 is the position.
const CKVItem* WornEquipItem(const CKVObject* rules, int pos)
{
    const auto* person = dynamic_cast<const CKVPerson*>(rules);
    if (!person || !CKVOperatorMng::m_pKVOperatorMng) return nullptr;
    const CConstAutoPanel items = person->GetItemPanel(3);
    const CKVChildren* list = items;
    if (!list) return nullptr;
    for (POSITION at = list->GetHeadPosChild(); at;)
    {
        const CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(at));
        if (item && item->GetInt(99) != 0 && item->GetInt(39) == pos) return item;
    }
    return nullptr;
}
}  // namespace

DWORD CSoldier::GetEquipmentShapeID(int pos) const
{
    if (pos < 0 || pos >= kEquipSlots) return 0xFFFFFFFFu;
    if (!IsServer()) return m_dwEquipmentID[pos];
    const CKVItem* item = WornEquipItem(GetKVObject(), pos);
    return item ? static_cast<DWORD>(item->GetInt(104)) : 0xFFFFFFFFu;
}

DWORD CSoldier::GetEquipmentID(int pos) const
{
    if (!IsServer() || pos < 0 || pos >= kEquipSlots) return 0xFFFFFFFFu;
    const CKVItem* item = WornEquipItem(GetKVObject(), pos);
    return item ? static_cast<DWORD>(item->GetInt(3)) : 0xFFFFFFFFu;
}

void CSoldier::UpdateUseWeaponState()
{
    if (!IsServer()) return;
    const int state = ::GetUseWeaponState(static_cast<int>(GetEquipmentID(5)), static_cast<int>(GetEquipmentID(4)));
    SetUseWeaponState(state >= 0 && state <= 9 ? state : 0);
}

DWORD CSoldier::GetAttackSoundID() const
{
    if (!IsServer() && m_eBattleUnitLogic == BUL_DOACTION && m_nCurrentDoActionIndex == 210)
    {
        const auto* mine = dynamic_cast<const CSceneObj*>(g_CRTable.GetCmdReceiver(m_dwDoActionTargetCRID));
        if (mine && mine->IsMineNPC() && mine->GetAttrib()) return mine->GetAttrib()->m_dwAttackSoundID;
    }
    return CHuman::GetAttackSoundID();
}

DWORD CSoldier::GetFigureAttackID(DWORD attackID, CSceneObj* target)
{
    if (attackID == 0xFFFFFFFFu) return attackID;
    int found = 0;
    GetExcelTextTableDataDWORD(ETT_SKILL_ATTACK_TO_FIGURE_ATTACK, attackID, 0, &found);
    if (!found) return attackID;
    int column = 1;
    if (target && GetRideState())
    {
        const float own = GetHeaderNameHeight();
        const float d = (own + GetPos()->y) - (target->GetHeaderNameHeight() + target->GetPos()->y);
        column = d > 0.25f * own ? 3 : 2;
    }
    return GetExcelTextTableDataDWORD(ETT_SKILL_ATTACK_TO_FIGURE_ATTACK, attackID, column, &found);
}

const SItemShape* CSoldier::WornShape(int pos) const
{
    const DWORD id = GetEquipmentShapeID(pos);
    if (id == 0xFFFFFFFFu) return nullptr;
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    return shapes ? shapes->GetSafeItemShape(id) : nullptr;
}

int CSoldier::GetShoesSoundType() const
{
    if (GetRideState()) return 7;
    const SItemShape* shape = WornShape(8);
    return shape ? shape->GetShoesSoundType() : CHuman::GetShoesSoundType();
}

int CSoldier::GetArmorSoundType() const
{
    const SItemShape* shape = WornShape(2);
    return shape ? shape->GetArmorSoundType() : CHuman::GetArmorSoundType();
}

int CSoldier::GetWeaponSoundType() const
{
    const SItemShape* shape = IsServer() ? nullptr : WornShape(5);
    if (!shape) return CSceneObj::GetWeaponSoundType();
    const int type = shape->GetWeaponSoundType();
    const bool mining = m_eBattleUnitLogic == BUL_DOACTION && m_nCurrentDoActionIndex == 210;
    return type == 8 && !mining ? 5 : type;
}

int CSoldier::GetShieldSoundType() const
{
    const SItemShape* shape = WornShape(4);
    return shape ? shape->GetShieldSoundType() : CSceneObj::GetShieldSoundType();
}

void CSoldier::SetUseWeaponState(int state)
{
    if (IsServer())
    {
        m_nUseWeaponState = state;
        return;
    }
    if (state == m_nUseWeaponState) return;
    m_nUseWeaponState = state;
    CAttackPlayer* player = GetAttackPlayer();
    const float pos = player ? player->GetPos() : 0.0f;
    SetPlayAni(m_nBattleUnitState);
    if (player) player->SetPos(pos, 0);
}

void CSoldier::OnLevelUp()
{
    if (!IsServer() && IsCurrentPlayerCRID(GetCRID()))
        CreateConfiguredEffect(g_CfgMirvane.m_Graphic.r_TRESSEffect_LevelUp);
    CHuman::OnLevelUp();
}

int CSoldier::DecideIsVisible()
{
    if (!IsCurrentPlayerCRID(GetCRID())) return CHuman::DecideIsVisible();
    SetVisibled(1);
    return 1;
}

void CSoldier::UpdateChangeSceneTime()
{
    m_fChangeSceneTime = CGameClock::m_pClock ? CGameClock::m_pClock->GetAppTime() : 0.0f;
}

void CSoldier::UpdateBakResurrectPoint(CKVPlayer* player)
{
    const SMapUnitEx* unit = GetCurrentMU();
    const bool gridUnit = unit && unit->IsGridObjGT();
    if (gridUnit && (unit->GetFlagEx() & 0x80u) != 0)
    {
        if (m_bBakResurrect) return;
        CMapBlock* block = GetGameMap() ? GetGameMap()->GetSafeBlock(GetPos()->x, GetPos()->z) : nullptr;
        CSceneObjList::iterator it;
        if (!block || !block->FindFirstCanWalkOnObj(it)) return;
        const D3DXVECTOR3* at = (*it)->GetPos();
        if (player)
        {
            CKVOperatorMng::SetBakResurrectInfo(player, GetScene() ? GetScene()->GetSceneID() : 0xFFFFFFFFu,
                                                static_cast<float>(WorldToGridScaled(at->x)),
                                                static_cast<float>(WorldToGridScaled(at->z)), 1, 1);
        }
        m_bBakResurrect = 1;
        return;
    }
    if (!m_bBakResurrect) return;
    m_bBakResurrect = 0;
    if (player) CKVOperatorMng::SetBakResurrectInfo(player, 0xFFFFFFFFu, 0.0f, 0.0f, 1, 0);
}

void CSoldier::OnPositionChanged(int unitChanged, int blockChanged)
{
    CHuman::OnPositionChanged(unitChanged, blockChanged);
    if (IsServer() && unitChanged)
    {
        auto* scene = dynamic_cast<CServerScene*>(GetScene());
        auto* player = dynamic_cast<CKVPlayer*>(GetKVObject());
        CKVRoom* room = scene ? scene->GetKVRoom() : nullptr;
        const int x = WorldToMapPos(GetPos()->x);
        const int z = WorldToMapPos(GetPos()->z);
        if (scene && scene->IsHaveTriggerEventMU() && x == scene->GetTriggerEventMuPosX() &&
            z == scene->GetTriggerEventMuPosZ() && room && player)
        {
            CPersonStack stack(player);
            room->OnBeforeEnterTriggerEventMU(x, z);
            room->OnAfterEnterTriggerEventMU(x, z);
            m_bInTriggerEventMU = 1;
            m_nTriggerEventMUX = x;
            m_nTriggerEventMUZ = z;
        }
        else if (m_bInTriggerEventMU)
        {
            if (room && player)
            {
                CPersonStack stack(player);
                room->OnBeforeLeaveTriggerEventMU(m_nTriggerEventMUX, m_nTriggerEventMUZ);
                room->OnAfterLeaveTriggerEventMU(m_nTriggerEventMUX, m_nTriggerEventMUZ);
            }
            m_bInTriggerEventMU = m_nTriggerEventMUX = m_nTriggerEventMUZ = 0;
        }
        UpdateBakResurrectPoint(player);
        if (GetRideState() == 1)
        {
            const SMapUnitEx* unit = GetCurrentMU();
            const bool unitAllows = unit && ((unit->m_dwData >> 24) & 2u) != 0;
            auto* kvPlayer = dynamic_cast<CKVPlayer*>(GetKVObject());
            if ((!GetScene() || GetScene()->GetNoRideValue() != 0 || !unitAllows) && kvPlayer)
                kvPlayer->DealRideState(RIDE_STATE_FOOT, 1);
        }
    }
    if (!IsServer() && blockChanged && IsCurrentPlayerCRID(GetCRID()))
    {
        if (GetScene() && CSkyPlane::m_pInstance)
        {
            DWORD texture = 0xFFFFFFFFu;
            int32_t flag = 0;
            GetScene()->GetMapInit().GetLightMap(GetPos()->x, GetPos()->z, &texture, &flag);
            CSkyPlane::m_pInstance->SetLightTexture(texture, flag, 1);
        }
        CheckRelivePoint();
    }
    if (m_dwFootballCRID == 0xFFFFFFFFu) return;
    auto* ball = dynamic_cast<CBattleUnit*>(g_CRTable.GetCmdReceiver(m_dwFootballCRID));
    if (!ball || ball->IsDead() || !ball->IsBattleUnit() || ball->IsDeathLogic()) return;
    const float r = GetSoftRadius() + ball->GetSoftRadius();
    const float a = 1.5707964f - GetDir();
    ball->JumpToPos(GetPos()->x + r * std::cos(a), GetPos()->z + r * std::sin(a), 1);
}
