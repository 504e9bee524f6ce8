#include "objects/battle/BattleUnit.h"

#include <cstring>
#include <typeinfo>

#include "base/math/TruncToInt.h"
#include "brelix/BXArchive.h"
#include "brelix/PointerArray.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/BattleUnitInit.h"
#include "objects/battle/BattleUnitRecords.h"
#include "objects/battle/Monster.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/siege/Building.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/BaseBrain.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/command/CommandCache.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "win32/crt.h"

namespace
{
CPointerArray* NewBuiltArray(DWORD length)
{
    auto* array = new CPointerArray;
    array->Build(length, 0, 128, 128, 0);
    return array;
}
}  // namespace

CBattleUnit::CBattleUnit()
{
    if (!IsServer())
    {
        m_pTressEffectArray = NewBuiltArray(kEffectArrayLength);
        m_dwNpcEffectID = 0xFFFFFFFFu;
    }
    else
    {
        m_pDamageDataInfo = new SDamageDataInfo;
    }
    m_pBulletArray = NewBuiltArray(kBulletArrayLength);
    m_pCurAttackBulletArray = NewBuiltArray(kAttackBulletArrayLength);
    if (g_SysGobals.nRunMode == 1) m_pActiveMoraleSkillArray = NewBuiltArray(kMoraleArrayLength);
    m_fNpcTalkCountdown = 2.0f + static_cast<float>(msvc_rand()) * 18.0f / 32767.0f;
    m_fIdleSoundCountdown = 10.0f + static_cast<float>(msvc_rand()) * 40.0f / 32767.0f;
    m_fSoulStartTime = GetClockAppTime();
}

void CBattleUnit::FreePlayer(CGraphicEffectPlayer*& player)
{
    if (!player) return;
    player->Release(1);
    delete player;
    player = nullptr;
}

void CBattleUnit::FreeRecordArray(CPointerArray*& array, bool players)
{
    if (!array) return;
    for (DWORD i = 0; i < array->GetLength(); ++i)
    {
        void* p = array->GetPointer(i);
        if (!p) continue;
        if (players)
        {
            auto* player = static_cast<CGraphicEffectPlayer*>(p);
            FreePlayer(player);
        }
    }
    array->RemoveAllPointer();
    array->Release();
    delete array;
    array = nullptr;
}

CBattleUnit::~CBattleUnit()
{
    if (m_pActiveMoraleSkillArray)
    {
        for (DWORD i = 0; i < m_pActiveMoraleSkillArray->GetLength(); ++i)
            delete static_cast<SMoraleSkillInfo*>(m_pActiveMoraleSkillArray->GetPointer(i));
        FreeRecordArray(m_pActiveMoraleSkillArray, false);
    }
    if (m_nBillboardIndex >= 0)
    {
        if (C2DBillboardMngBase* mng = C2DBillboardMngBase::GetInstance()) mng->DeleteBillboard(m_nBillboardIndex);
        m_nBillboardIndex = -1;
    }
    FreeRecordArray(m_pTressEffectArray, true);
    for (CPointerArray* array : {m_pBulletArray, m_pCurAttackBulletArray})
        if (array)
            for (DWORD i = 0; i < array->GetLength(); ++i) delete static_cast<SBulletInfo*>(array->GetPointer(i));
    FreeRecordArray(m_pBulletArray, false);
    FreeRecordArray(m_pCurAttackBulletArray, false);
    FreePlayer(m_pSoulLockPlayer);
    FreePlayer(m_pMixPlayer[0]);
    FreePlayer(m_pMixPlayer[1]);
    FreePlayer(m_pScrollPlayer);
    FreePlayer(m_pWingPlayer);
    FreeStateEffects();
    FreePlayer(m_pGeneralSoulPlayer);
    if (g_SysGobals.nRunMode != 1)
    {
        DeleteGraphicEffectPlayerMap(m_pNpcEffectMap);
        m_dwNpcEffectID = 0xFFFFFFFFu;
    }
    DeleteAllScriptEffect(0);
    delete m_pDamageDataInfo;
    m_pDamageDataInfo = nullptr;
    delete[] m_pNameText;
    m_pNameText = nullptr;
    // A unit destroyed without a release still gives back its brain and its command stack.
    DestoryBrain();
    CCommandReceiver::ReleaseCmdCache(m_pCmdCache);
}

HRESULT CBattleUnit::Build()
{
    m_dwFactionID = 0xFFFFFFFFu;
    return CDynamicObj::Build();
}

HRESULT CBattleUnit::Init(SSceneObjInit* init)
{
    const HRESULT hr = CDynamicObj::Init(init);
    if (hr < 0) return hr;
    if (!dynamic_cast<SBattleUnitInit*>(init) && m_pCmdCache) m_pCmdCache->CleanUp();
    return hr;
}

void CBattleUnit::Release()
{
    m_dwFactionID = 0xFFFFFFFFu;
    if (m_nBillboardIndex >= 0)
    {
        if (C2DBillboardMngBase* mng = C2DBillboardMngBase::GetInstance()) mng->DeleteBillboard(m_nBillboardIndex);
        m_nBillboardIndex = -1;
    }
    if (IsGarrisoning()) EndGarrisoning();
    SetNameText(nullptr);
    FreePlayer(m_pMixPlayer[0]);
    FreePlayer(m_pMixPlayer[1]);
    FreePlayer(m_pScrollPlayer);
    FreePlayer(m_pWingPlayer);
    DestoryBrain();
    CDynamicObj::Release();
}

HRESULT CBattleUnit::CreateBrain()
{
    CBrainBuilder* builder = CBrainBuilder::GetBrainBuilder();
    if (m_pBrain)
    {
        if (builder) builder->DestoryBrain(m_pBrain);
        m_pBrain = nullptr;
    }
    if (!builder || (GetSafeAttrib()->m_dwFlags & 0x20u)) return 1;
    return builder->CreateBrain(m_pBrain, this, 1, 100.0f);
}

void CBattleUnit::DestoryBrain()
{
    if (!m_pBrain) return;
    if (CBrainBuilder* builder = CBrainBuilder::GetBrainBuilder()) builder->DestoryBrain(m_pBrain);
    m_pBrain = nullptr;
}

int CBattleUnit::IsCanBeInactivedNow()
{
    return m_pBrain ? m_pBrain->IsBodyCanBeInactived() : 1;
}

CAIPossibility CBattleUnit::OnAIEvent(const SAIEvent* event)
{
    const CKVObject* kv = GetKVObject();
    if (m_pBrain && kv && !(IsLawman() && kv->GetInt(57) > 0))
        return m_pBrain->OnEventProgressing(const_cast<SAIEvent*>(event));
    return CAIPossibility(-2.0f);
}

CAIPossibility CBattleUnit::OnAIEvent(int id)
{
    SAIEvent event(id);
    return OnAIEvent(&event);
}

void CBattleUnit::Serialize(CBXArchive& ar)
{
    CDynamicObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << int32_t{0} << int32_t{1};
        m_AttackPara.Serialize(ar);
        ar << 0.0f;
        if (m_pCmdCache)
            m_pCmdCache->Serialize(ar);
        else
            SCmdStack(32).Serialize(ar);
        ar << m_dwGarrisonBuildingCRID << uint32_t{0};
        return;
    }
    // Everything is read aside first: a record cut short leaves the unit's own fields as they were.
    uint32_t version = 0;
    int32_t skipInt = 0;
    uint32_t skipWord = 0;
    uint16_t skipShort = 0;
    float skipFloat = 0.0f;
    int32_t side = m_nGameSide;
    uint32_t garrison = m_dwGarrisonBuildingCRID;
    SAttackPara para = m_AttackPara;
    ar >> version;
    if (version < 11) ar >> skipInt;
    if (version < 8) ar >> skipInt;
    if (version >= 6 && version < 9) ar >> skipInt;
    if (version >= 6 && version < 8) ar >> skipInt;
    if (version == 8) ar >> side;
    ar >> skipInt;
    if (version >= 7) ar >> skipInt;
    para.Serialize(ar);
    if (version < 9) ar >> skipInt >> skipWord;
    ar >> skipFloat;
    SCommandCache* cache = nullptr;
    try
    {
        if (version >= 2)
        {
            cache = CreateCmdCache();
            cache->Serialize(ar);
            if (version < 8) ar >> skipShort;
        }
        if (version >= 3) ar >> garrison;
        if (version >= 4) ar >> skipWord;
    }
    catch (...)
    {
        if (cache) ReleaseCmdCache(cache);
        throw;
    }
    if (cache)
    {
        if (m_pCmdCache) ReleaseCmdCache(m_pCmdCache);
        m_pCmdCache = cache;
    }
    m_nGameSide = side;
    m_dwGarrisonBuildingCRID = garrison;
    m_AttackPara = para;
}

void CBattleUnit::OnKvObjectAttached()
{
    CDynamicObj::OnKvObjectAttached();
    CKVObject* kv = GetKVObject();
    if (!kv || !IsKVPersonObject(kv)) return;
    SetGameSide(kv->GetInt(44));
    CalcAttackSpeed();
    UpdateUseWeaponState();
    m_fWeaponAttackRange = kv->GetFloat(25);
    if (IsKVPlayerObject(kv))
    {
        SetFaceID(kv->GetInt(161));
        SetHairID(kv->GetInt(197));
    }
    m_bRadarVip = kv->GetInt(104) != 0 ? 1 : 0;
    m_nRadarIconType = kv->GetInt(105);
}

void CBattleUnit::OnKvObjectDetached()
{
    SetGameSide(0);
    m_fAttackSpeed = 1.0f;
    SetUseWeaponState(-1);
    m_fWeaponAttackRange = 0.0f;
    SetFaceID(0);
    SetHairID(0);
}

float CBattleUnit::CalcAttackSpeed()
{
    m_fAttackSpeed = 0.0f;
    if (const CKVObject* kv = GetKVObject())
    {
        const double value = static_cast<double>(kv->GetFloat(107)) * (kv->GetInt(83) + kv->GetInt(10));
        m_fAttackSpeed = KVF_Fight_Calc_AttackInterval(TruncToInt32(value));
    }
    return m_fAttackSpeed;
}

float CBattleUnit::CalcWeaponAttackRange()
{
    const CKVObject* kv = GetKVObject();
    m_fWeaponAttackRange = kv ? kv->GetFloat(25) : 0.0f;
    return m_fWeaponAttackRange;
}

int CBattleUnit::IsCanDoAttack() const
{
    if ((!IsPlayerObj() && !IsMonster()) || m_eBattleUnitLogic == BUL_DEATH) return 0;
    const auto* person = dynamic_cast<const CKVPerson*>(GetKVObject());
    if (!person || !gpKVObjList) return 0;
    const int skill = person->GetDefaultSkillID();
    if (skill < 0 || static_cast<unsigned>(skill) >= gpKVObjList->GetMaxMaxKvObjs()) return 0;
    return gpKVObjList->GetByIndex(skill) ? 1 : 0;
}

int CBattleUnit::GetFireMode() const
{
    const CKVObject* kv = GetKVObject();
    return kv ? kv->GetInt(43) : 2;
}

DWORD CBattleUnit::GetFactionID() const
{
    if (!IsServer()) return m_dwFactionID;
    const CKVObject* kv = GetKVObject();
    return kv ? static_cast<DWORD>(kv->GetInt(136)) : 0xFFFFFFFFu;
}

DWORD CBattleUnit::GetHirerCRID() const
{
    if (!IsServer()) return m_dwHirerCRID;
    const CKVObject* kv = GetKVObject();
    return kv ? static_cast<DWORD>(kv->GetInt(128)) : 0xFFFFFFFFu;
}

DWORD CBattleUnit::GetHirerGlobalID() const
{
    if (!IsServer()) return m_dwHirerGlobalID;
    const CKVObject* kv = GetKVObject();
    return kv ? static_cast<DWORD>(kv->GetInt(129)) : 0xFFFFFFFFu;
}

void CBattleUnit::SetFactionID(DWORD id)
{
    CKVObject* kv = GetKVObject();
    if (IsServer() && kv)
        kv->SetInt(136, static_cast<int>(id));
    else
        m_dwFactionID = id;
}

void CBattleUnit::SetHirerCRID(DWORD id)
{
    CKVObject* kv = GetKVObject();
    if (IsServer() && kv)
        kv->SetInt(128, static_cast<int>(id));
    else
        m_dwHirerCRID = id;
}

void CBattleUnit::SetHirerGlobalID(DWORD id)
{
    CKVObject* kv = GetKVObject();
    if (IsServer() && kv)
        kv->SetInt(129, static_cast<int>(id));
    else
        m_dwHirerGlobalID = id;
}

void CBattleUnit::SetNameText(const char16_t* text)
{
    if (!text || !text[0])
    {
        delete[] m_pNameText;
        m_pNameText = nullptr;
        return;
    }
    if (!m_pNameText) m_pNameText = new char16_t[kNameUnits];
    int i = 0;
    for (; i < kNameUnits - 1 && text[i]; ++i) m_pNameText[i] = text[i];
    for (; i < kNameUnits; ++i) m_pNameText[i] = 0;
}

const char16_t* CBattleUnit::GetNameText() const
{
    return m_pNameText ? m_pNameText : CDynamicObj::GetNameText();
}

void CBattleUnit::SetBattleUnitLogic(ENUM_BATTLEUNIT_LOGIC logic)
{
    if (logic != m_eBattleUnitLogic)
    {
        SetAverageHeight(-1.0f);
        m_eOldLogic = m_eBattleUnitLogic;
        m_eBattleUnitLogic = logic;
        StopCurrentLogic();
    }
    m_fLogicTimer = 0.0f;
}

void CBattleUnit::MirrorCanStop()
{
    CKVObject* kv = GetKVObject();
    if (IsKVPlayerObject(kv)) kv->SetInt(167, m_bCanStopCurrentLogic == 0 ? 1 : 0);
}

void CBattleUnit::SetCanStopCurrentLogic(int flag)
{
    if (flag != 0 && IsInEventTime()) return;
    if (flag == m_bCanStopCurrentLogic) return;
    m_bCanStopCurrentLogic = flag;
    MirrorCanStop();
    if (CKVOperatorMng::m_pKVOperatorMng && IsPlayerObj() && flag != 0)
        CKVOperatorMng::m_pKVOperatorMng->ChangePlayerGSEquipItem(GetCRID());
}

void CBattleUnit::SetEventEndTime(float endTime)
{
    m_fEventEndTime = endTime;
    if (GetClockAppTime() < endTime)
    {
        if (m_bCanStopCurrentLogic)
        {
            m_bCanStopCurrentLogic = 0;
            MirrorCanStop();
        }
        m_bInEvent = 1;
    }
}

void CBattleUnit::CheckEventEnd()
{
    if (m_bInEvent && GetClockAppTime() > m_fEventEndTime)
    {
        m_bInEvent = 0;
        SetCanStopCurrentLogic(1);
    }
}

void CBattleUnit::SetFightState(int state)
{
    if (state == m_nFightState) return;
    m_nFightState = state;
    if (IsServer())
        ChangeProp(118);
    else
        SetPlayAni(m_nBattleUnitState);
}

HRESULT CBattleUnit::Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames)
{
    if (IsGarrisoning())
    {
        CSceneObj* building = GetSceneObjByCRID(m_dwGarrisonBuildingCRID);
        auto* martial = dynamic_cast<CBldMartial*>(building);
        if (!martial || building->IsDead() || building->GetObjType() < 100 || building->GetObjType() > 399)
            m_dwGarrisonBuildingCRID = 0xFFFFFFFFu;
        else
            martial->DetachGarrisoningUnit(GetCRID());
    }
    return CDynamicObj::Die(mode, deadLogicFrames);
}

float CBattleUnit::HitAniRate(uint8_t mesh, ENUM_BATTLEUNIT_STATE state) const
{
    // The hit animation always lasts 0.2 seconds.
    if (state != BUS_HIT) return 1.0f;
    const DWORD action = GetActionID(mesh);
    const CActionDataLib* lib = CActionDataLib::GetActionDataLib();
    if (action == 0xFFFFFFFFu || !lib) return 1.0f;
    const CActionDataItem* item = lib->GetActionItem(action);
    if (!item || !item->GetFrameTime()) return 1.0f;
    const DWORD frames = item->GetNumFrame();
    if (frames == 0 || frames == 0xFFFFFFFFu) return 1.0f;
    const float last = item->GetFrameValue(frames - 1);
    return last != 0.0f ? last / 0.2f : 1.0f;
}

void CBattleUnit::SetBattleUnitState(ENUM_BATTLEUNIT_STATE state)
{
    if (state == m_nBattleUnitState) return;
    m_nBattleUnitState = state;
    m_fStateTime = 0.0f;
    if (state < 4 || state > 8) SetPlayAni(state);
}

HRESULT CBattleUnit::SetPlayAni(ENUM_BATTLEUNIT_STATE state)
{
    const uint8_t mesh = CalcMeshIndex(state);
    if (state == BUS_MOVE)
        PlayAni(mesh, static_cast<ENUM_ANIPLAY_MODE>(1), GetRealSpeed(), 0.0f);
    else
        PlayAni(mesh, static_cast<ENUM_ANIPLAY_MODE>(0), HitAniRate(mesh, state), 0.0f);
    return 0;
}

void CBattleUnit::ChooseStateForLogic()
{
    const bool moving = IsMoving() != 0;
    const bool playerAni = IsPlayerObj() && IsPlayAni();
    ENUM_BATTLEUNIT_STATE state = m_nBattleUnitState;
    switch (m_eBattleUnitLogic)
    {
        case BUL_MOVE:
            state = BUS_MOVE;
            break;
        case BUL_USEKVITEM:
            if (moving) state = BUS_MOVE;
            break;
        case BUL_BEHIT:
            break;
        case BUL_PICKITEM:
            state = moving ? BUS_MOVE : BUS_PICKITEM;
            break;
        case BUL_STALL:
            state = moving ? BUS_MOVE : BUS_STALL;
            break;
        case BUL_TOUCHOFFEVENT:
            state = moving ? BUS_MOVE : BUS_TOUCHOFFEVENT;
            break;
        case BUL_RUNEVENT:
            if (!playerAni || m_nBattleUnitState == BUS_ATTACK) state = BUS_RUNEVENT;
            break;
        case BUL_DEATH:
            state = BUS_DEATH;
            break;
        case BUL_DOACTION:
            state = BUS_DOACTION;
            break;
        default:
            // A player playing an animation keeps it; the choice is made again next frame.
            if (playerAni && m_eFrameMoveLogic != BUL_MOVE && m_eFrameMoveLogic != BUL_BEHIT) return;
            state = BUS_IDLE;
            break;
    }
    m_eFrameMoveLogic = m_eBattleUnitLogic;
    SetBattleUnitState(state);
}

HRESULT CBattleUnit::RunLogic()
{
    switch (m_eBattleUnitLogic)
    {
        case BUL_MOVE:
            return Logic_Move();
        case BUL_USEKVITEM:
            return Logic_UseKVItem();
        case BUL_BEHIT:
            return Logic_BeHit();
        case BUL_PICKITEM:
            return Logic_PickItem();
        case BUL_STALL:
            return Logic_Stall();
        case BUL_TOUCHOFFEVENT:
            return Logic_TouchOffEvent();
        case BUL_RUNEVENT:
            return Logic_RunEvent();
        case BUL_DEATH:
            return Logic_Death();
        case BUL_DOACTION:
            return Logic_DoAction();
        default:
            return Logic_Idle();
    }
}

void CBattleUnit::ResendLogic(float elapsed)
{
    if (IsMoving() && IsCanBePushed_Move(nullptr))
    {
        m_fResendTimer -= elapsed;
        if (m_fResendTimer < 0.0f)
        {
            SendUpdateCmdToClient(11, 1);
            m_fResendTimer = RandFloatBetween(1.5f, 2.5f);
        }
        return;
    }
    if (!IsMonster() || GetObjType() == 1102) return;
    const auto* monster = dynamic_cast<const CMonster*>(this);
    if (monster && monster->IsFollowingObject()) return;
    const CKVObject* kv = GetKVObject();
    if (!kv || kv->GetInt(59) != 7) return;
    m_fResendTimer -= elapsed;
    if (m_fResendTimer < 0.0f)
    {
        SendUpdateCmdToClient(0, 1);
        m_fResendTimer = RandFloatBetween(0.5f, 1.0f);
    }
}

HRESULT CBattleUnit::ServerLogic()
{
    const HRESULT base = CDynamicObj::ServerLogic();
    if (base < 0 || IsDead()) return base;
    CKVObject* kv = GetKVObject();
    if (kv && m_eBattleUnitLogic != BUL_RUNEVENT && kv->GetInt(57) != 0) StartRunEvent();
    const float elapsed = GetClockLogicElapsedTime();
    m_fLogicTimer += elapsed;
    if (m_pBrain) m_pBrain->ThinkInLogicFrame();
    CheckEventEnd();
    const HRESULT hr = RunLogic();
    Logic_ActiveMoraleSkill();
    Logic_Bullet();
    ResendLogic(elapsed);
    kv = GetKVObject();
    if (IsKVPlayerObject(kv))
    {
        const CSceneObj* target = GetLivingSceneObjByCRID(m_dwUseTargetCRID);
        static_cast<CKVPlayer*>(kv)->DoAttack(target && !target->IsPlayerObj() && IsDoingAttack() ? 1 : 0);
    }
    return hr;
}

HRESULT CBattleUnit::ClientLogic()
{
    const HRESULT base = CDynamicObj::ClientLogic();
    if (base < 0 || IsDead()) return base;
    m_fLogicTimer += GetClockLogicElapsedTime();
    CheckEventEnd();
    if (m_nBattleUnitState == 12)
    {
        Logic_Bullet();
        return base;
    }
    const HRESULT hr = RunLogic();
    Logic_Bullet();
    return hr;
}

HRESULT CBattleUnit::FrameMove()
{
    if (m_eBattleUnitLogic != m_eFrameMoveLogic) ChooseStateForLogic();
    m_fStateTime += GetClockDisplayElapsedTime();
    HRESULT hr = 0;
    if (m_nBattleUnitState != 4)
    {
        hr = CDynamicObj::FrameMove();
        if (hr < 0) return hr;
    }
    if (IsDead()) return hr;
    if (GetCRType() == 0)
    {
        if (m_eBattleUnitLogic == BUL_DEATH)
        {
            if (IsMonster()) FrameMove_Corpse();
        }
        else
        {
            FrameMove_StateEffects();
        }
        FrameMove_ScriptEffects();
    }
    FrameMove_OwnEffects();
    return hr;
}

namespace
{
DWORD g_dwTestBulletID = 0xFFFFFFFFu;
}

void SetTestBulletID(DWORD id)
{
    g_dwTestBulletID = id;
}

DWORD GetTestBulletID()
{
    return g_dwTestBulletID;
}
