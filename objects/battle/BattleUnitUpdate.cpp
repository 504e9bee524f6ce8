// The battle unit's update commands: what the server writes for commands 0 and 2 to 13, what
// a client does with them (and with command 15), and the two position corrections.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/BattleUnitRecords.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/SendInfoCmd.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/SkillRows.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorLib.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/command/GameCommand.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/env/RandIntBetween.h"
#include "system/input/Checker.h"
#include "system/scene/ClientSceneMng.h"
#include "system/sound/SceneSound.h"

namespace
{
constexpr DWORD kUpdateErrorCode = 0xE0010000u;
constexpr float kFarJumpSq = 256.0f;
constexpr float kAttackAgreeCos = 0.99619472f;  // cos(0.0872664675)
constexpr float kAttackTolerance = 25.0f;
constexpr float kAttackStrictTolerance = 0.1f;
constexpr float kIdleNearSq = 0.1f;
constexpr float kIdleFarSq = 900.0f;
constexpr float kMoveManhattan = 0.3f;
constexpr DWORD kSkillCastInPlace = 1u << 3;
constexpr DWORD kSpareFigureAttack = 10000;
constexpr int kFirstAniAction = 211;
constexpr DWORD kMoveCommand = 112;

float GroundDistSq(float ax, float az, float bx, float bz)
{
    const float dx = ax - bx;
    const float dz = az - bz;
    return dx * dx + dz * dz;
}

// Saves a record into the caller's buffer: the bytes written, or E_FAIL and length 0 when it
// does not fit (nothing is sent then).
HRESULT SaveUpdateRecord(CSendInfoBase& record, void* data, WORD* size)
{
    const int saved = record.SaveToBuffer(data, *size);
    if (saved < 0)
    {
        *size = 0;
        return E_FAIL;
    }
    *size = static_cast<WORD>(saved);
    return 0;
}

// The memory file every unit serializes its damage record into (server, logic thread).
CBXMemoryFile* SharedDamageFile()
{
    static CBXMemoryFile* file = new CBXMemoryFile;
    if (!file->IsCreated() && FAILED(file->Create(256, 256))) return nullptr;
    return file;
}

// The client scene manager is told of a jump, so that it loads the new place at once.
void TellFarJump()
{
    if (auto* mng = dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng())) mng->EnableMaxLoadingResutlTime(0);
}

bool IsLocalPlayerUnit(const CBattleUnit& unit)
{
    return IsCurrentPlayerCRID(unit.GetCRID());
}

// The unit's use target is the local player (none when there is no local player: two
// missing ids are no match).
bool IsAimingAtLocalPlayer(DWORD useTargetCRID)
{
    CChecker* checker = CChecker::GetChecker();
    return checker && useTargetCRID != 0xFFFFFFFFu && useTargetCRID == checker->GetCurrentPlayerCRID();
}

bool IsSelectedUnit(const CBattleUnit& unit)
{
    CChecker* checker = CChecker::GetChecker();
    return checker && checker->GetBeSelectedUnit() == &unit;
}

// The skill a rules item (its attribute 105) or skill casts; -1 for none.
int32_t CastSkillOf(int itemID)
{
    CKVObject* used = gpKVObjList ? gpKVObjList->GetByID(itemID) : nullptr;
    if (!used) return -1;
    if (used->GetType() == KV_TYPE_ITEM) return used->GetInt(105);
    if (used->GetType() == KV_TYPE_SKILL) return static_cast<const CKVNewSkill*>(used)->GetData().nID;
    return -1;
}
}  // namespace

// --- server

HRESULT CBattleUnit::ServerFillUpdateCmd(WORD cmdID, void* data, WORD* size)
{
    if (cmdID == 1 || cmdID > 13) return CDynamicObj::ServerFillUpdateCmd(cmdID, data, size);
    if (!data || !size) return E_FAIL;
    switch (cmdID)
    {
        case 0:
        {
            CSetPosInfo info;
            info.m_fX = m_vPos.x;
            info.m_fZ = m_vPos.z;
            return SaveUpdateRecord(info, data, size);
        }
        case 2:
        {
            CUseKvItemInfo info;
            info.m_dwUsedObjID = static_cast<uint32_t>(m_dwUseItemID);
            return SaveUpdateRecord(info, data, size);
        }
        case 3:
        {
            if (IsInDeadLogic()) return E_FAIL;
            CDoAttackInfo info;
            info.m_fTargetX = m_fUseTargetX;
            info.m_fTargetZ = m_fUseTargetZ;
            info.m_nTargetLogic = 0;
            if (auto* target = dynamic_cast<CBattleUnit*>(GetSceneObjByCRID(m_dwUseTargetCRID)))
            {
                info.m_fTargetX = target->GetPos()->x;
                info.m_fTargetZ = target->GetPos()->z;
                info.m_nTargetLogic = target->GetBattleUnitLogic();
            }
            info.m_dwSkillID = static_cast<uint32_t>(CastSkillOf(m_dwUseItemID));
            info.m_dwAttackStep = static_cast<uint32_t>(m_nUseSkillUnitID);
            info.m_fX = m_vPos.x;
            info.m_fZ = m_vPos.z;
            info.m_fDir = m_fDir;
            info.m_dwTargetCRID = m_dwUseTargetCRID;
            info.m_byAttackFlags =
                static_cast<uint8_t>((m_bUseByPos ? 1 : 0) | (m_bForce ? 2 : 0) | (m_bUseFromCmd ? 4 : 0));
            info.m_nAttackObjID = m_dwUseItemID;
            info.m_fAttackTimer = m_fAttackRangeUsed;
            return SaveUpdateRecord(info, data, size);
        }
        case 4:
        {
            CBXMemoryFile* file = SharedDamageFile();
            if (!m_pDamageDataInfo || !file)
            {
                *size = 0;
                return 0;
            }
            int64_t length = 0;
            try
            {
                if (FAILED(file->SetLength(0))) return E_FAIL;
                CBXArchive ar(file, CBXArchive::store);
                m_pDamageDataInfo->Serialize(ar);
                ar.Close();
                length = file->GetPosition();
            }
            catch (...)
            {
                return E_FAIL;
            }
            if (length > *size) return 1;
            if (length > 0) std::memcpy(data, file->GetBuffer(), static_cast<size_t>(length));
            *size = static_cast<WORD>(length);
            return 0;
        }
        case 5:
        {
            CIdleInfo info;
            info.m_fX = m_vPos.x;
            info.m_fZ = m_vPos.z;
            return SaveUpdateRecord(info, data, size);
        }
        case 6:
        case 9:
            *size = 0;
            return 0;
        case 7:
        {
            CMoveInfo info;
            info.m_fX = m_vPos.x;
            info.m_fZ = m_vPos.z;
            info.m_fDestX = GetDestX();
            info.m_fDestZ = GetDestZ();
            info.m_bRunning = IsWalking() ? 0 : 1;
            info.m_nLogic = m_eBattleUnitLogic;
            info.m_dwTargetCRID = m_dwUseTargetCRID;
            info.m_nAttackObjID = m_dwUseItemID;
            info.m_fAttackTimer = m_fAttackRangeUsed;
            return SaveUpdateRecord(info, data, size);
        }
        case 8:
        {
            CBeatBackInfo info;
            info.m_nBeHitKind = m_nBeHitKind;
            info.m_fDir = m_fBeHitAngle;
            info.m_fValue = m_fBeHitValue;
            return SaveUpdateRecord(info, data, size);
        }
        case 10:
        {
            CDeathInfo info;
            info.m_fX = m_vPos.x;
            info.m_fZ = m_vPos.z;
            info.m_fDeathValue = m_fDeathDelay;
            return SaveUpdateRecord(info, data, size);
        }
        case 11:
        {
            CMuRectifyInfo info;
            info.m_wUnitX = static_cast<uint16_t>(WorldToMapPos(m_vPos.x));
            info.m_wUnitZ = static_cast<uint16_t>(WorldToMapPos(m_vPos.z));
            return SaveUpdateRecord(info, data, size);
        }
        case 12:
        {
            CPosRectifyInfo info;
            info.m_fX = m_vPos.x;
            info.m_fZ = m_vPos.z;
            return SaveUpdateRecord(info, data, size);
        }
        case 13:
        {
            CSoulInfo info;
            info.m_dwSoulTargetID = m_dwSoulTargetGlobalID;
            info.m_dwSoulTargetCRID = m_dwSoulTargetCRID;
            info.m_fLockTime = m_fSoulLockTime;
            return SaveUpdateRecord(info, data, size);
        }
        default:
            return CDynamicObj::ServerFillUpdateCmd(cmdID, data, size);
    }
}

// --- client

namespace
{
// Loads a record from the received bytes; false (and the record unused) when it does not.
template <class T>
bool LoadUpdateRecord(T& record, const void* data, WORD size)
{
    return data && size > 0 && record.LoadFromBuffer(data, size) >= 0;
}
}  // namespace

HRESULT CBattleUnit::ClientReceiveUpdateCmd(WORD cmdID, const void* data, WORD size)
{
    if (cmdID == 1 || cmdID == 14 || cmdID >= 16) return CDynamicObj::ClientReceiveUpdateCmd(cmdID, data, size);
    const auto isFar = [&](float x, float z) { return GroundDistSq(m_vPos.x, m_vPos.z, x, z) > kFarJumpSq; };
    switch (cmdID)
    {
        case 0:
        {
            CSetPosInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            if (isFar(info.m_fX, info.m_fZ)) TellFarJump();
            Transmittal(info.m_fX, info.m_fZ);
            return 0;
        }
        case 2:
        {
            CUseKvItemInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            m_dwUseItemID = static_cast<int32_t>(info.m_dwUsedObjID);
            if (CPlayerData* player = CPlayerData::s_pPlayerData; player && IsLocalPlayerUnit(*this))
                player->SetSkillStateByKVID(m_dwUseItemID, 1, FLT_MAX);
            return 0;
        }
        case 3:
        {
            CDoAttackInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            ApplyAttackCmd(info);
            return 0;
        }
        case 4:
        {
            if (!data || size == 0) return 0;
            SDamageDataInfo damage;
            CBXMemoryFile file;
            if (FAILED(file.CreateOnExternBuffer(data, size))) return 0;
            try
            {
                CBXArchive ar(&file, CBXArchive::load, size);
                damage.Serialize(ar);
            }
            catch (...)
            {
                return 0;
            }
            BirthServerDamageEffect(&damage);
            return 0;
        }
        case 5:
        {
            CIdleInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            ApplyIdleCmd(info.m_fX, info.m_fZ);
            return 0;
        }
        case 6:
            StartLie();
            return 0;
        case 9:
            StartRunEvent();
            return 0;
        case 7:
        {
            CMoveInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            ApplyMoveCmd(info);
            return 0;
        }
        case 8:
        {
            CBeatBackInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            StartBeHit(info.m_nBeHitKind, info.m_fValue, info.m_fDir, 0xFFFFFFFFu, -1);
            return 0;
        }
        case 10:
        {
            CDeathInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            if (!IsLocalPlayerUnit(*this))
            {
                if (isFar(info.m_fX, info.m_fZ)) TellFarJump();
                Transmittal(info.m_fX, info.m_fZ);
            }
            StartDeath(info.m_fDeathValue, 0xFFFFFFFFu);
            return 0;
        }
        case 11:
        {
            CMuRectifyInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            PositionRectify(info.m_wUnitX, info.m_wUnitZ);
            return 0;
        }
        case 12:
        {
            CPosRectifyInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            if (IsSelectedUnit(*this) || IsAimingAtLocalPlayer(m_dwUseTargetCRID))
            {
                m_fRectifyX = info.m_fX;
                m_fRectifyZ = info.m_fZ;
            }
            else
            {
                m_fRectifyX = -1.0f;
                m_fRectifyZ = -1.0f;
            }
            return 0;
        }
        case 13:
        {
            CSoulInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            m_dwSoulTargetGlobalID = info.m_dwSoulTargetID;
            m_dwSoulTargetCRID = info.m_dwSoulTargetCRID;
            m_fSoulLockTime = info.m_fLockTime;
            StartSoulLockEffect();
            return 0;
        }
        case 15:
        {
            CDoActionInfo info;
            if (!LoadUpdateRecord(info, data, size)) return 0;
            const auto action = static_cast<int32_t>(info.m_dwActionIndex);
            if (action < kFirstAniAction)
            {
                if (action == -1) m_nCurrentDoActionIndex = -1;
            }
            else if (action < GetNumMeshs() && action <= 0xFF)
            {
                // Only an animation the object has: a higher slot would lie past its meshes.
                PlayAni(static_cast<uint8_t>(action), static_cast<ENUM_ANIPLAY_MODE>(0), 1.0f, 0.0f);
            }
            return 0;
        }
        default:
            return 0;
    }
}

void CBattleUnit::ApplyIdleCmd(float x, float z)
{
    const bool local = IsLocalPlayerUnit(*this);
    const float distSq = GroundDistSq(m_vPos.x, m_vPos.z, x, z);
    if (!local || distSq <= kIdleNearSq)
    {
        if (StartMove(x, z, -1.0f, nullptr, nullptr, 1) >= 0) return;
        const int logic = m_eBattleUnitLogic;
        const bool busy = logic == BUL_USEKVITEM || logic == BUL_DEATH || logic == BUL_BEHIT;
        if (!IsPlayerObj())
        {
            if (busy)
                m_bPendingPos = 1;
            else if (IsCanStopCurrentLogic(-1))
                StartMove(x, z, -1.0f, nullptr, nullptr, 1);
        }
        else if (IsCanStopCurrentLogic(-1))
        {
            StartIdle();
        }
        else
        {
            m_bPendingPos = 1;
        }
        return;
    }
    if (distSq > kIdleFarSq)
    {
        Transmittal(x, z);
        StartIdle();
        return;
    }
    if (CChecker* checker = CChecker::GetChecker())
    {
        SDefaultCommand cmd;
        cmd.m_dwCmdID = kMoveCommand;
        cmd.SetParamFloat(0, m_vPos.x);
        cmd.SetParamFloat(1, m_vPos.z);
        cmd.m_dwParam[2] = 2;
        cmd.m_dwParam[3] = 0;
        cmd.m_dwExecutorCRID = GetCRID();
        checker->ExecuteCmd(&cmd);
    }
    if (!IsMoving()) StartIdle();
}

void CBattleUnit::ApplyMoveCmd(const CMoveInfo& info)
{
    if (!IsPlayerObj()) SetRunning(info.m_bRunning);
    m_fRectifyX = -1.0f;
    m_fRectifyZ = -1.0f;
    if (info.m_nLogic != BUL_USEKVITEM)
    {
        StartMove(info.m_fDestX, info.m_fDestZ, -1.0f, nullptr, nullptr, 1);
        return;
    }
    if (m_eBattleUnitLogic != BUL_USEKVITEM) SetBattleUnitLogic(BUL_USEKVITEM);
    if (IsMoving())
    {
        const float manhattan = std::fabs(info.m_fDestX - GetDestX()) + std::fabs(info.m_fDestZ - GetDestZ());
        if (manhattan >= kMoveManhattan)
        {
            AbortMove();
            MoveTo(info.m_fDestX, info.m_fDestZ, -1.0f, nullptr, nullptr, 1);
        }
        return;
    }
    const float manhattan = std::fabs(info.m_fDestX - m_vPos.x) + std::fabs(info.m_fDestZ - m_vPos.z);
    if (manhattan >= kMoveManhattan) MoveTo(info.m_fDestX, info.m_fDestZ, -1.0f, nullptr, nullptr, 1);
}

void CBattleUnit::ApplyAttackCmd(const CDoAttackInfo& info)
{
    if (IsInDeadLogic()) return;
    const bool byPos = (info.m_byAttackFlags & 1) != 0;
    m_nUseSkillUnitID = static_cast<int32_t>(info.m_dwAttackStep);
    m_fUseTargetX = info.m_fTargetX;
    m_fUseTargetZ = info.m_fTargetZ;
    m_fRectifyX = info.m_fX;
    m_fRectifyZ = info.m_fZ;
    m_dwUseTargetCRID = info.m_dwTargetCRID;
    m_bUseByPos = byPos ? 1 : 0;
    m_bForce = info.m_byAttackFlags & 2;

    CSceneObj* targetObj = GetSceneObjByCRID(info.m_dwTargetCRID);
    auto* target = dynamic_cast<CBattleUnit*>(targetObj);
    if (target && info.m_nTargetLogic != BUL_MOVE && !target->IsMoving())
    {
        // The directions from the unit to the target here and as sent: within 5 degrees the
        // server's places may differ more.
        float ax = target->GetPos()->x - m_vPos.x, az = target->GetPos()->z - m_vPos.z;
        float bx = info.m_fTargetX - info.m_fX, bz = info.m_fTargetZ - info.m_fZ;
        const float la = std::sqrt(ax * ax + az * az), lb = std::sqrt(bx * bx + bz * bz);
        float dot = 0.0f;
        if (la > 0.0f && lb > 0.0f) dot = (ax / la) * (bx / lb) + (az / la) * (bz / lb);
        const float tolerance = dot >= kAttackAgreeCos ? kAttackTolerance : kAttackStrictTolerance;
        if (GroundDistSq(target->GetPos()->x, target->GetPos()->z, info.m_fTargetX, info.m_fTargetZ) > tolerance)
            target->Transmittal(info.m_fTargetX, info.m_fTargetZ);
        if (GroundDistSq(m_vPos.x, m_vPos.z, info.m_fX, info.m_fZ) > tolerance) Transmittal(info.m_fX, info.m_fZ);
    }
    m_bPendingPos = 0;
    SetBattleUnitLogic(BUL_USEKVITEM);

    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    const CKVNewSkill* skill = skills ? skills->GetSkillByExcelID(info.m_dwSkillID) : nullptr;
    if (!skill || !skill->GetData().IsHaveCaps(kSkillCastInPlace))
    {
        const float dir = targetObj && targetObj != this
                              ? GetDirByOffset(info.m_fTargetX - m_vPos.x, info.m_fTargetZ - m_vPos.z)
                              : info.m_fDir;
        SetDir(dir, 1);
    }

    // The figure attack of the skill unit's attack for the weapon in use.
    DWORD attackID = 0xFFFFFFFFu;
    DWORD figureAttack = 0xFFFFFFFFu;
    const CKVNewSkillAttack* attackRow = nullptr;
    if (skills)
    {
        int weapon = GetUseWeaponState();
        if (weapon < 0 || weapon > 9) weapon = 0;
        const CKVNewSkillUnit* unit = skills->GetSkillUnitByExcelID(info.m_dwAttackStep);
        SSkillAttackInfo attack;
        if (unit && unit->GetData().GetAttackIDByIndex(weapon, &attack))
        {
            attackID = attack.dwAttackID;
            attackRow = skills->GetSkillAttackByExcelID(attack.dwAttackID);
            if (attackRow) figureAttack = static_cast<DWORD>(attackRow->GetData().nGraphID);
        }
    }
    const DWORD replaced = GetFigureAttackID(figureAttack, targetObj);
    if (replaced != 0xFFFFFFFFu) figureAttack = replaced;

    bool sound = RandIntBetween(0, 100) > 75;
    CAttackPlayer* player = GetAttackPlayer();
    if (player && figureAttack != 0xFFFFFFFFu)
    {
        float length = 1.0f;
        bool useRate = true;
        if (const CActorFigure* figure = player->GetActorFigure())
        {
            const SAttack* played = figure->GetConstAttack(figureAttack);
            if (!played)
            {
                OutputError(kUpdateErrorCode, "BattleUnit", __LINE__,
                            "CBattleUnit::ClientReceiveUpdateCmd()：技能(ExcelID = %d)的AttackID(%d)找不到",
                            static_cast<int>(info.m_dwSkillID), static_cast<int>(figureAttack));
                figureAttack = kSpareFigureAttack;
                played = figure->GetConstAttack(figureAttack);
            }
            if (played)
            {
                length = played->GetDistance();
                if (played->GetFlags() & 8u) useRate = false;
                if (played->GetFlags() & 16u) sound = true;
            }
        }
        if (attackRow)
        {
            const SKVSkillAttackData& row = attackRow->GetData();
            float duration = row.fCol2;
            if (row.byCol3) duration *= m_fAttackSpeed;
            if (!(duration > 0.0f)) duration = 0.1f;
            const float rate = useRate ? length / duration : 1.0f;
            m_nUseSkillID = static_cast<int32_t>(info.m_dwSkillID);
            m_bHitDuringAttack = 0;
            m_fAttackElapsed = 0.0f;
            m_fAttackStartTime = GetClockAppTime();
            m_fAttackDuration = duration;
            m_fAttackBreakTime = duration * row.fCol5;
            if (IsMoving()) AbortMove();
            SetBattleUnitState(BUS_ATTACK);
            SetDynamicStateChanged(0);
            player->Play(figureAttack, rate, static_cast<ENUM_ANIPLAY_MODE>(0), 0.0f, info.m_dwTargetCRID);
            OnPlaySkillAttack(figureAttack, rate, 0, 0.0f, info.m_dwTargetCRID);
            InsertCurrentAttackBullet(info.m_dwSkillID, info.m_dwAttackStep, attackID);
        }
    }
    else
    {
        InsertCurrentAttackBullet(info.m_dwSkillID, info.m_dwAttackStep, attackID);
    }

    if (sound && g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT)
    {
        const SActorAttrib* attrib = GetAttrib() ? GetAttrib() : CActorLib::GetDefaultAttib();
        PlaySoundInCurrentScene(GetPos(), attrib->m_dwAttackSoundID, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
    }
    if (IsLocalPlayerUnit(*this))
        if (CChecker* checker = CChecker::GetChecker())
            checker->OnPlayerAttackOther(info.m_dwTargetCRID, info.m_dwSkillID);
}

// --- position corrections

HRESULT CBattleUnit::PositionRectify(WORD mapX, WORD mapZ)
{
    if (IsSelectedUnit(*this) || IsAimingAtLocalPlayer(m_dwUseTargetCRID) || IsMoving())
    {
        m_fRectifyX = -1.0f;
        m_fRectifyZ = -1.0f;
        return 0;
    }
    m_fRectifyX = static_cast<float>(mapX) + 0.5f;
    m_fRectifyZ = static_cast<float>(mapZ) + 0.5f;
    return 0;
}

HRESULT CBattleUnit::PositionRectify(float x, float z)
{
    const float distSq = GroundDistSq(m_vPos.x, m_vPos.z, x, z);
    if (!(distSq > g_CfgMirvane.m_Game.g_PlayerPosRectifySQ)) return 0;
    const bool moving = IsMoving() != 0;
    if (!moving && !IsLocalPlayerUnit(*this))
    {
        StartMove(x, z, -1.0f, nullptr, nullptr, 1);
        return 0;
    }
    JumpToPos(x, z, 0);
    if (moving) MoveTo(GetDestX(), GetDestZ(), -1.0f, nullptr, nullptr, 1);
    return 0;
}
