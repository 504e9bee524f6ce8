// The attack player's weapon trails, bone-bound effects and dress.

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/ActorSkin.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/actor/SkinSet.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "tress/FrameOutLine.h"
#include "vantor/SkeletonAni.h"
#include "vantor/Vantor.h"

namespace
{
// Equipment position of each trail slot.
constexpr int kTrailEquipmentPos[SAttack::kNumTrails] = {4, 5, 8, 8};
constexpr DWORD kMaxTrailOutlines = 4;
}  // namespace

CGraphicEffectPlayer* CAttackPlayer::NewTrailPlayer(DWORD slot, DWORD outline)
{
    if (slot >= SAttack::kNumTrails || outline >= kMaxTrailOutlines) return nullptr;
    if (!m_pTrailPlayers)
    {
        m_pTrailPlayers.reset(new (std::nothrow) CGraphicEffectPlayer*[kNumTrailPlayers]());
        if (!m_pTrailPlayers) return nullptr;
    }
    CGraphicEffectPlayer*& cell = m_pTrailPlayers[slot * 4 + outline];
    // A player already in the slot is kept (replacing it would lose it).
    if (!cell) cell = new (std::nothrow) CGraphicEffectPlayer;
    return cell;
}

CGraphicEffectPlayer* CAttackPlayer::GetTrailPlayer(DWORD slot, DWORD outline) const
{
    if (!m_pTrailPlayers || slot >= SAttack::kNumTrails || outline >= kMaxTrailOutlines) return nullptr;
    return m_pTrailPlayers[slot * 4 + outline];
}

void CAttackPlayer::CleanUpTrailPlayer()
{
    if (!m_pTrailPlayers) return;
    for (DWORD i = 0; i < kNumTrailPlayers; ++i)
    {
        delete m_pTrailPlayers[i];
        m_pTrailPlayers[i] = nullptr;
    }
    m_pTrailPlayers.reset();
    m_RunningTrails.clear();
}

void CAttackPlayer::ReleaseRunningTrails()
{
    for (CGraphicEffectPlayer* trail : m_RunningTrails)
        if (trail && trail->IsBuilt()) trail->Release(1);
    m_RunningTrails.clear();
}

HRESULT CAttackPlayer::CreateTrail(const SAttack* attack, float)
{
    if (!attack) return E_FAIL;
    ReleaseRunningTrails();
    if (!m_pOwner || !m_pSkeletonAni || !m_pSkeletonAni->GetSkeleton() || !m_pSkeleton) return E_FAIL;
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    HRESULT result = S_OK;
    for (DWORD s = 0; s < SAttack::kNumTrails; ++s)
    {
        DWORD trailID = attack->GetTrailID(s);
        if (trailID == 0xFFFFFFFFu) continue;
        DWORD effectID = attack->GetTrailXmlID();
        const DWORD shapeID = m_pOwner->GetEquipmentShapeID(kTrailEquipmentPos[s]);
        if (shapeID == 0xFFFFFFFFu || !shapes) continue;
        const SItemShape* shape = shapes->GetSafeItemShape(shapeID);
        if (!shape) continue;
        if (effectID == 0xFFFFFFFFu) effectID = shape->GetXmlID();
        if (effectID == 0xFFFFFFFFu) continue;
        const DWORD index = m_pOwner->IsPlayerObj() ? static_cast<DWORD>(m_pOwner->GetProfession()) : 0;
        const DWORD skinSetID = shape->GetSkinSetIDByIndex(index);
        if (skinSetID == 0xFFFFFFFFu) continue;
        CSkinSet* skinSet = m_pSkeleton->GetSkinSet(skinSetID);
        if (!skinSet) continue;
        const CActorSkin* skin = skinSet->GetSkin(0);
        if (!skin || !skin->GetSkinMatrix()) continue;
        const D3DXMATRIX skinMatrix = *skin->GetSkinMatrix();
        const DWORD outlines = std::min(skinSet->GetFrameOutLineListCount(), kMaxTrailOutlines);
        for (DWORD o = 0; o < outlines; ++o)
        {
            if (shape->GetIconExID() != 0xFFFFFFFFu)
            {
                trailID = attack->GetTrailID(o);
                if (trailID == 0xFFFFFFFFu) continue;
            }
            SFrameOutLineList* list = skinSet->GetFrameOutLineList(o);
            if (!list) continue;
            CGraphicEffectPlayer* player = GetTrailPlayer(s, o);
            if (!player) player = NewTrailPlayer(s, o);
            if (!player) continue;
            if (player->IsBuilt()) player->Release(1);
            std::vector<SFrameOutLine*> lines;
            for (DWORD l = 0; l < list->GetCount(); ++l) lines.push_back(list->GetFrameOutLine(l));
            player->SetTrailOutLine(lines.empty() ? nullptr : lines.data(), static_cast<DWORD>(lines.size()));
            player->SetSkinMatrix(&skinMatrix);
            SGEPlayerInit init;
            init.m_dwEffectID = effectID;
            init.m_nLinkType = 1;
            init.m_nSingPlace = 18;
            init.m_dwParentCRID = m_pOwner->GetCRID();
            init.m_fDelay = -1.0f;
            init.m_dwBuildValue = trailID;
            result = player->Build(&init, 1, Vantor_GetDevice());
            if (result >= 0) result = player->Play(GetClockAppTime());
            m_RunningTrails.push_back(player);
        }
    }
    return result;
}

int CAttackPlayer::BuildBindEffect(SActorAttrib* attrib, IDirect3DDevice8* device)
{
    ReleaseBindEffect();
    m_pBindAttrib = attrib;
    if (!m_pFigure || !attrib) return 0;
    const auto& pairs = attrib->GetBoneNameAndEffectIDArray();
    m_BindEffects.assign(pairs.size(), nullptr);
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        SGEPlayerInit init;
        init.m_dwEffectID = pairs[i].m_dwEffectID;
        auto* player = new CGraphicEffectPlayer;
        const HRESULT hr = g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT ? player->Build(&init, 1, device)
                                                                        : player->BuildE(&init, nullptr, 1, device);
        if (SUCCEEDED(hr))
        {
            player->Play(GetClockAppTime());
            m_BindEffects[i] = player;
        }
        else
        {
            player->Release(1);
            delete player;
        }
    }
    return 1;
}

void CAttackPlayer::ReleaseBindEffect()
{
    for (CGraphicEffectPlayer*& player : m_BindEffects)
    {
        if (!player) continue;
        player->Release(1);
        delete player;
        player = nullptr;
    }
    m_BindEffects.clear();
    m_BindEffects.shrink_to_fit();
}

void CAttackPlayer::RecordSkinSetID(DWORD pos, DWORD id)
{
    if (pos >= m_SkinSetIDs.size()) m_SkinSetIDs.resize(static_cast<size_t>(pos) + 1, 0xFFFFFFFFu);
    m_SkinSetIDs[pos] = id;
}

void CAttackPlayer::RequestSkinSet(DWORD pos, DWORD id)
{
    CSkinSetLoadMng& loads = GetClientSkinSetLoadMng();
    const auto key = reinterpret_cast<uintptr_t>(this);
    CSkinSetLoadInfo* record = loads.FindLoadInfo(key);
    if (record)
        ++record->m_dwWord1;
    else
        record = loads.AddLoadInfo(key, CSkinSetLoadInfo());
    if (record) record->SetSkinSet(static_cast<int>(pos), id);
    if (CSceneMng* scenes = CSceneMng::m_pSceneMng)
    {
        CSceneLoadingWorker* worker = scenes->GetLoadingWorker();
        auto* task = CSceneLoadingWorker::NewTaskOf<SLoadSkinSetTask>(SCENE_WORKER_TASK_LOAD_SKIN_SET);
        task->m_Key = reinterpret_cast<uintptr_t>(this);
        if (m_pOwner) task->m_dwRequesterID = m_pOwner->GetCRID();
        task->m_dwValue = pos;
        task->m_dwSkinSetID = id;
        task->m_pDevice = Vantor_GetDevice();
        worker->PushTask(task, 1);
    }
}

void CAttackPlayer::SetSkinSetID(DWORD pos, DWORD id, int bAsync)
{
    if (pos >= kNumDressPos || GetSkinSetID(pos) == id) return;
    if (m_pSkeletonAni)
    {
        if (id == 0xFFFFFFFFu && m_pFigure) id = m_pFigure->GetDefaultSkinSetID(pos);
        if (bAsync && m_pSkeleton && pos != 4 && pos != 5)
        {
            RequestSkinSet(pos, id);
            RecordSkinSetID(pos, id);
            return;
        }
        if (m_pSkeleton)
        {
            m_pSkeleton->RemoveSkinSet(GetSkinSetID(pos));
            m_pSkeleton->InsertSkinSet(m_pDevice, id);
            SetFlag(kFlagSkinChanged, 1);
        }
    }
    RecordSkinSetID(pos, id);
}

void CAttackPlayer::SetSkinSetID(DWORD pos, DWORD id, SSkinSetInfo* info)
{
    if (pos < kNumDressPos && m_pSkeleton)
    {
        m_pSkeleton->RemoveSkinSetInMultiThread(GetSkinSetID(pos));
        m_pSkeleton->InsertSkinSet(m_pDevice, id, info);  // takes the record whatever the answer
        SetFlag(kFlagSkinChanged, 1);
        RecordSkinSetID(pos, id);
        return;
    }
    // Nobody wears the record: its skin set goes back to the manager.
    if (info)
    {
        CSkinSetMng* mng = CSkinSetMng::GetSkinSetMng();
        if (info->m_pSkinSet && (!mng || FAILED(mng->ReleaseSkinSet(info->m_pSkinSet)))) delete info->m_pSkinSet;
        delete info;
    }
    if (pos < kNumDressPos) RecordSkinSetID(pos, id);
}
