#pragma once
// The player of one effect of the effect library: keeps it attached to its parent scene
// object (by CRID) or at a fixed matrix, delays its start, queues the textures and meshes it
// lacks on the scene-loading worker, and routes its sound, shake and ground requests into
// the game.
//
// Link types: 0 stays at the root matrix it was given; 1 follows its parent every frame;
// 2 is placed once at the parent's attachment point.

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "tress/TressEffectPlayer.h"
#include "win32/types.h"

namespace Vantor
{
class CSkeletonAni;
}
class CSceneObj;
class IDirect3DDevice8;

struct SGEPlayerInit
{
    SGEPlayerInit() { D3DXMatrixIdentity(&m_matRoot); }

    DWORD m_dwEffectID = 0xFFFFFFFFu;
    int32_t m_nLinkType = 0;
    int32_t m_nSingPlace = -1;
    DWORD m_dwParentCRID = 0xFFFFFFFFu;
    int m_bInceptYaw = 0;  // non-zero: the effect turns with its parent
    float m_fParentYaw = 0.0f;
    OuterAssociatePara* m_pAssociate = nullptr;  // handed to the effect library unchanged
    D3DXMATRIX m_matRoot;
    float m_fDelay = 0.0f;
    DWORD m_dwBuildValue = 0xFFFFFFFFu;
};

class CGraphicEffectPlayer : public CTressEffectPlayer
{
public:
    CGraphicEffectPlayer();
    ~CGraphicEffectPlayer() override;
    CGraphicEffectPlayer(const CGraphicEffectPlayer&) = default;
    CGraphicEffectPlayer& operator=(const CGraphicEffectPlayer&) = default;

    using CTressEffectPlayer::FrameMove;
    using CTressEffectPlayer::Release;
    float GetAltitude(float x, float z, int a, int b) override;
    void MakeEarthQuake(float a, float b, float c, float d) override;
    int PlayEffectSound(DWORD dwSoundID, int nParam) override;
    // The base release (bRelease, 0).
    virtual void Release(int bRelease);
    virtual void FrameMove(float time);

    // E_FAIL (reset and stopped) for a null init; else the effect library's build status.
    // In the client, textures and meshes the effect managers lack are queued on the loading
    // worker and submitted once.
    HRESULT Build(const SGEPlayerInit* init, int unused, IDirect3DDevice8* device);
    // For effects on a skeleton that is not a scene object; nothing is queued.
    HRESULT BuildE(const SGEPlayerInit* init, Vantor::CSkeletonAni* ani, int flag, IDirect3DDevice8* device);
    // Nothing while stopped or delayed, or with r_RenderEffect off (0).
    HRESULT Render(IDirect3DDevice8* device, const D3DXMATRIX* world, const D3DXMATRIX* extra);
    HRESULT RenderE(IDirect3DDevice8* device, const D3DXMATRIX* world, const void* skeleton, float*, DWORD, DWORD);
    void QuackFrammove(float, IDirect3DDevice8*, const D3DXVECTOR3&, const D3DXVECTOR3&, const D3DXVECTOR3&) {}

    int GetLinkType() const { return m_nLinkType; }
    int GetSingPlace() const { return m_nSingPlace; }
    void InceptYaw(int incept) { m_bInceptYaw = incept; }
    float GetParentYaw() const { return m_fParentYaw; }
    DWORD GetParentCRID() const { return m_dwParentCRID; }
    void SetParentCRID(DWORD crid) { m_dwParentCRID = crid; }
    void SetOffsetDir(float dir) { m_fOffsetDir = dir; }
    void SetRootMatrix(const D3DXMATRIX* m)
    {
        if (m) m_matRoot = *m;
    }
    const D3DXMATRIX* GetRootMatrix() const { return &m_matRoot; }
    float GetDelay() const { return m_fDelay; }
    int IsDelayed() const { return m_bDelayed; }
    int IsStopped() const { return m_bStopped; }

    // The attachment kind the effect library gets for a sing place.
    static DWORD AttachKindOfSingPlace(int singPlace);

private:
    void ResetPlayer();
    CSceneObj* GetParent() const;

    int m_nLinkType = 0;
    int m_nSingPlace = -1;
    DWORD m_dwParentCRID = 0xFFFFFFFFu;
    int m_bInceptYaw = 0;
    float m_fParentYaw = 0.0f;
    D3DXMATRIX m_matRoot;
    float m_fDelay = 0.0f;
    int m_bDelayed = 0;
    int m_bStopped = 1;
    float m_fOffsetDir = 0.0f;
};
