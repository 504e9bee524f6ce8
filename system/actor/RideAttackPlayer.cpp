#include "system/actor/RideAttackPlayer.h"

#include "system/actor/ActorFigure.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/Attack.h"

HRESULT CRideAttackPlayer::Render(IDirect3DDevice8* device, const D3DXMATRIX* world)
{
    if (!world) return CAttackPlayer::Render(device, world);
    D3DXMATRIX m = *world;
    const DWORD frame = GetCurrentFrameIndex();
    if (frame < m_arrDisplacementToOrg.size())
    {
        const D3DXVECTOR3 t(m._41, m._42, m._43);
        m._41 = m._42 = m._43 = 0.0f;
        D3DXVECTOR3 v;
        D3DXVec3TransformCoord(&v, &m_arrDisplacementToOrg[frame], &m);
        m._41 = t.x - v.x;
        m._42 = t.y - v.y;
        m._43 = t.z - v.z;
    }
    return CAttackPlayer::Render(device, &m);
}

void CRideAttackPlayer::SetSkinSetID(DWORD pos, DWORD id, int bAsync)
{
    const CActorFigure* figure = GetActorFigure();
    if (id == 0xFFFFFFFFu && figure) id = figure->GetDefaultSkinSetID(pos);
    if (pos >= kNumDressPos || GetSkinSetID(pos) == id) return;
    if (GetSkeletonAni())
    {
        CActorSkeleton* skeleton = GetActorSkeleton();
        if (!bAsync)
        {
            if (skeleton)
            {
                skeleton->RemoveSkinSet(GetSkinSetID(pos));
                skeleton->InsertSkinSet(GetDevice(), id);
                SetFlag(kFlagSkinChanged, 1);
            }
        }
        else if (skeleton)
        {
            RequestSkinSet(pos, id);
            return;
        }
    }
    RecordSkinSetID(pos, id);
}

void CRideAttackPlayer::GetFrameDisplacementToOrg(const CAttackPlayer* rider)
{
    m_arrDisplacementToOrg.clear();
    const SAttack* attack = rider ? rider->GetAttack() : nullptr;
    if (!attack) return;
    D3DXVECTOR3 sum(0.0f, 0.0f, 0.0f);
    for (DWORD i = 0; i < attack->GetFrameCount(); ++i)
    {
        if (const SAttackFrame* frame = attack->GetConstAttackFrame(i)) sum += *frame->GetDisplacement();
        m_arrDisplacementToOrg.push_back(sum);
    }
}
