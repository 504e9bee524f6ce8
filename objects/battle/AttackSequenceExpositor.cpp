#include "objects/battle/AttackSequenceExpositor.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "brelix/PointerArray.h"
#include "objects/battle/BattleUnit.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/ActionSegment.h"
#include "system/actor/ActorSkin.h"
#include "system/actor/AttackSequence.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/actor/SkinSet.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/command/CRIDTable.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/SearchUnitPara.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/SceneSound.h"
#include "tress/FrameOutLine.h"
#include "vantor/Bounds.h"
#include "vantor/Vantor.h"

namespace
{
constexpr float kExpositorTwoPi = 6.2831855f;
constexpr float kExpositorMinStep = 0.05f;

D3DXVECTOR3 g_vExpositorPos(0.0f, 0.0f, 0.0f);
}  // namespace

CAttackSequenceExpositor::~CAttackSequenceExpositor()
{
    DeleteTrails();
}

CSceneObj* CAttackSequenceExpositor::GetOwner() const
{
    if (m_dwOwnerCRID == 0xFFFFFFFFu) return nullptr;
    return dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(m_dwOwnerCRID));
}

void CAttackSequenceExpositor::ReleaseBuiltTrails()
{
    for (CGraphicEffectPlayer* player : m_pTrailPlayers)
        if (player && player->IsBuilt()) player->Release(1);
}

void CAttackSequenceExpositor::DeleteTrails()
{
    ReleaseBuiltTrails();
    for (CGraphicEffectPlayer*& player : m_pTrailPlayers)
    {
        delete player;
        player = nullptr;
    }
}

HRESULT CAttackSequenceExpositor::Build(DWORD ownerCRID, CActionSegmentLib* segments, CActionDataLib* actions)
{
    DeleteTrails();
    for (CGraphicEffectPlayer*& player : m_pTrailPlayers) player = new CGraphicEffectPlayer;
    m_dwOwnerCRID = ownerCRID;
    return CASExpositorBase::Build(segments, actions);
}

void CAttackSequenceExpositor::Release()
{
    DeleteTrails();
    m_dwOwnerCRID = 0xFFFFFFFFu;
    CASExpositorBase::Release();
}

void CAttackSequenceExpositor::Reset()
{
    CASExpositorBase::Reset();
    ReleaseBuiltTrails();
}

HRESULT CAttackSequenceExpositor::Explain(DWORD sequenceID, int profession, int weaponState, float destX, float destZ,
                                          float speedFactor, int value1, int value2)
{
    if (sequenceID == 0xFFFFFFFFu) return E_FAIL;
    if (const CSceneObj* owner = GetOwner())
    {
        m_vSavePos = *owner->GetPos();
        m_fSaveDir = owner->GetDir();
    }
    m_nExplainValue1 = value1;
    m_nExplainValue2 = value2;
    CAttackSequenceLib* lib = CAttackSequenceLib::GetAttackSequenceLib();
    CAttackSequence* sequence = lib ? lib->GetSafeAttackSequence(sequenceID) : nullptr;
    return CASExpositorBase::Explain(sequence, profession, weaponState, destX, destZ, speedFactor);
}

HRESULT CAttackSequenceExpositor::FrameMove(float dt)
{
    const HRESULT hr = CASExpositorBase::FrameMove(dt);
    if (hr < 0) return hr;
    const float now = GetClockAppTime();
    for (CGraphicEffectPlayer* player : m_pTrailPlayers)
    {
        if (!player || !player->IsBuilt()) continue;
        player->FrameMove(now);
        if (!player->IsPlaying()) player->Release(1);
    }
    return hr;
}

HRESULT CAttackSequenceExpositor::RenderTressEffect(IDirect3DDevice8* device)
{
    HRESULT last = 0;
    for (CGraphicEffectPlayer* player : m_pTrailPlayers)
        if (player && player->IsPlaying()) last = player->Render(device, nullptr, nullptr);
    return last;
}

float CAttackSequenceExpositor::CalcDir() const
{
    float a = std::fmod(m_fSaveDir + GetDirection(), kExpositorTwoPi);
    if (a < 0.0f) a += kExpositorTwoPi;
    return a;
}

const D3DXVECTOR3* CAttackSequenceExpositor::CalcPos() const
{
    const float a = CalcDir();
    const float b = GetDirection();
    const D3DXVECTOR3& d = *GetDisplacement();
    const float g = std::sqrt(d.x * d.x + d.z * d.z);
    float l = 0.0f, h = 0.0f;
    if (b == 0.0f)
    {
        l = std::sin(a) * g;
        h = std::cos(a) * g;
    }
    else
    {
        l = std::sin(a) / std::sin(b) * d.x;
        h = d.z / std::cos(b) * std::cos(a);
    }
    g_vExpositorPos = D3DXVECTOR3(m_vSavePos.x + l, d.y, m_vSavePos.z + h);
    return &g_vExpositorPos;
}

int CAttackSequenceExpositor::IsCanPosAdd(int checkUnits, float dx, float dz, float* outDx, float* outDz)
{
    const float length = std::fabs(dx) + std::fabs(dz);
    if (!(length >= kExpositorMinStep)) return 0;
    const bool outs = outDx && outDz;
    if (outs) *outDx = *outDz = FLT_MAX;
    CSceneObj* owner = GetOwner();
    CGameMap* map = owner ? owner->GetGameMap() : nullptr;
    if (!map) return 0;
    const D3DXVECTOR3 here = *owner->GetPos();
    const float toX = here.x + dx, toZ = here.z + dz;
    if (!map->IsInside(toX, toZ)) return 0;
    if (!map->IsCanDirectlyMoveTo(toX, toZ, here.x, here.z, static_cast<DWORD>(owner->GetMoveMode()))) return 0;
    if (checkUnits)
    {
        int steps = static_cast<int>(10.0f * length);
        if (steps < 1) steps = 1;
        const float stepX = dx / length, stepZ = dz / length;
        const float ownRadius = owner->GetCanBeHitRadius();
        const float searchRadius = owner->IsColumnObj() ? ownRadius + 1.0f : 1.0f;
        for (int t = 0; t < steps; ++t)
        {
            SBoundCircle circle;
            circle.x = here.x + static_cast<float>(t) * stepX;
            circle.z = here.z + static_cast<float>(t) * stepZ;
            circle.fRadius = searchRadius;
            circle.fRadiusSq = searchRadius * searchRadius;
            SSearchUnitPara para;
            para.InitByCircle(&circle, nullptr);
            if (map->SearchUnits(para) == 0) continue;
            // Copied: the map's result list is shared.
            CPointerArray& list = map->GetSearchUnitResultList();
            std::vector<CSceneObj*> found;
            for (DWORD i = 0; i < list.GetLength(); ++i) found.push_back(static_cast<CSceneObj*>(list.GetPointer(i)));
            bool taken = false;
            for (CSceneObj* unit : found)
            {
                if (!unit || unit == owner) continue;
                const float r = ownRadius + unit->GetCanBeHitRadius();
                const float ux = unit->GetPos()->x - here.x, uz = unit->GetPos()->z - here.z;
                const float d2 = ux * ux + uz * uz;
                if (d2 < r * r || !outs) return 0;
                const float gap = std::sqrt(d2) - r;
                const float cx = gap * dx / length, cz = gap * dz / length;
                if (cx <= *outDx && cz <= *outDz && dx >= cx && dz >= cz)
                {
                    *outDx = cx;
                    *outDz = cz;
                    taken = true;
                }
            }
            if (taken) return 1;
        }
    }
    if (outs)
    {
        *outDx = dx;
        *outDz = dz;
    }
    return 1;
}

HRESULT CAttackSequenceExpositor::InsertTressEffect(const SGraphicEffect* effect, float time)
{
    if (auto* unit = dynamic_cast<CBattleUnit*>(GetOwner())) unit->InsertTressEffect(effect, 0.0f, time);
    return 0;
}

HRESULT CAttackSequenceExpositor::PlaySoundA(DWORD soundID, float)
{
    if (const CSceneObj* owner = GetOwner())
        PlaySoundInCurrentScene(owner->GetPos(), soundID, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
    return 0;
}

HRESULT CAttackSequenceExpositor::PlayActionSeqmentSound(int weaponFlag, int shieldFlag)
{
    const CSceneObj* owner = GetOwner();
    if (!weaponFlag || !owner) return 0;
    const int weapon = owner->GetWeaponSoundType();
    if (weapon >= 0 && weapon <= 7)
        PlaySoundInCurrentScene(owner->GetPos(), static_cast<DWORD>(232 + weapon), 0,
                                static_cast<ENUM_SORREL_PLAYMODE>(0));
    if (shieldFlag)
    {
        const int shield = owner->GetShieldSoundType();
        if (shield >= 0 && shield <= 3)
            PlaySoundInCurrentScene(owner->GetPos(), static_cast<DWORD>(240 + shield), 0,
                                    static_cast<ENUM_SORREL_PLAYMODE>(0));
    }
    return 0;
}

HRESULT CAttackSequenceExpositor::CreateTrail(const SActionSegmentInfo* info, float)
{
    if (!info) return E_FAIL;
    ReleaseBuiltTrails();
    const CSceneObj* owner = GetOwner();
    if (!owner || !owner->IsBattleUnit()) return E_FAIL;
    const CActionSegmentLib* segments = CActionSegmentLib::GetActionSegmentLib();
    const SActionSegment* segment = segments ? segments->GetActionSegment(info->m_dwActionSegmentID) : nullptr;
    if (!segment) return E_FAIL;
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    CSkinSetMng* skinSets = CSkinSetMng::GetSkinSetMng();
    HRESULT result = 0;
    for (int k = 0; k < kTrailGroups - 1; ++k)
    {
        if (segment->GetExtraID(static_cast<DWORD>(k)) == 0xFFFFFFFFu) continue;
        const DWORD shapeID = owner->GetEquipmentShapeID(5);
        if (shapeID == 0xFFFFFFFFu || !shapes || !skinSets) continue;
        const SItemShape* shape = shapes->GetSafeItemShape(shapeID);
        if (!shape || shape->GetXmlID() == 0xFFFFFFFFu) continue;
        int profession = 0;
        if (owner->IsPlayerObj())
        {
            profession = owner->GetProfession();
            if (profession < 0 || profession > 5) continue;
        }
        const DWORD skinSetID = shape->GetSkinSetIDByIndex(static_cast<DWORD>(profession));
        if (skinSetID == 0xFFFFFFFFu) continue;
        CSkinSet* skinSet = skinSets->GetSkinSet(skinSetID);
        if (!skinSet || skinSet->GetNumSkin() == 0) continue;
        const CActorSkin* skin = skinSet->GetSkin(0);
        if (!skin || !skin->GetSkinMatrix()) continue;
        const D3DXMATRIX matrix = *skin->GetSkinMatrix();
        const DWORD count = skinSet->GetFrameOutLineListCount();
        for (DWORD i = 0; i < count && i < static_cast<DWORD>(kTrailsPerGroup); ++i)
        {
            CGraphicEffectPlayer* player = GetTrailPlayer(k, static_cast<int>(i));
            if (!player) continue;
            if (player->IsBuilt()) player->Release(1);
            std::vector<SFrameOutLine*> lines;
            if (const SFrameOutLineList* list = skinSet->GetFrameOutLineList(i))
                for (DWORD l = 0; l < list->GetCount(); ++l) lines.push_back(list->GetFrameOutLine(l));
            player->SetTrailOutLine(lines.empty() ? nullptr : lines.data(), static_cast<DWORD>(lines.size()));
            player->SetSkinMatrix(&matrix);
            SGEPlayerInit init;
            init.m_dwEffectID = shape->GetXmlID();
            init.m_nLinkType = 1;
            init.m_dwParentCRID = m_dwOwnerCRID;
            init.m_nSingPlace = 18;
            init.m_fDelay = -1.0f;
            result = player->Build(&init, 1, Vantor_GetDevice());
            if (result >= 0) result = player->Play(GetClockAppTime());
        }
    }
    return result;
}
