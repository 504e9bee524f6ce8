#pragma once
// CAttackSequenceExpositor: explains an attack sequence for one owner unit in the scene. The
// base walks the sequence; the hooks here test where the owner may move, play its effects and
// weapon sounds, and draw the weapon trails (three groups of up to four outlines).
// Kept as part of the game-object library's interface: nothing in the program calls it; only
// its tests reach it.

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "system/actor/ASExpositorBase.h"

class CGraphicEffectPlayer;
class CSceneObj;
class IDirect3DDevice8;

class CAttackSequenceExpositor : public CASExpositorBase
{
public:
    static constexpr int kTrailGroups = 4;
    static constexpr int kTrailsPerGroup = 4;
    static constexpr int kTrailPlayers = kTrailGroups * kTrailsPerGroup;

    CAttackSequenceExpositor() = default;
    ~CAttackSequenceExpositor() override;
    // A copy would share the trail players it owns.
    CAttackSequenceExpositor(const CAttackSequenceExpositor&) = delete;
    CAttackSequenceExpositor& operator=(const CAttackSequenceExpositor&) = delete;

    // --- hooks of the base
    // 1 when the owner may move by (dx, dz); with unit checks the outputs may be shortened to
    // stop before the first unit in the way.
    int IsCanPosAdd(int checkUnits, float dx, float dz, float* outDx, float* outDz) override;
    HRESULT InsertTressEffect(const SGraphicEffect* effect, float time) override;
    HRESULT CreateAttackBullet(const SAttackBullet*, float) override { return 0; }
    // Weapon sound 232 + type, then (with the shield flag) shield sound 240 + type.
    HRESULT PlayActionSeqmentSound(int weaponFlag, int shieldFlag) override;
    HRESULT PlaySoundA(DWORD soundID, float) override;
    HRESULT CreateTrail(const SActionSegmentInfo* info, float) override;

    // --- life cycle
    using CASExpositorBase::Build;
    // The 16 trail players, the owner, then the base's Build.
    HRESULT Build(DWORD ownerCRID, CActionSegmentLib* segments, CActionDataLib* actions);
    void Release() override;
    void Reset() override;
    using CASExpositorBase::Explain;
    // E_FAIL for the id -1; saves the owner's position and direction first.
    HRESULT Explain(DWORD sequenceID, int profession, int weaponState, float destX, float destZ, float speedFactor,
                    int value1, int value2);
    HRESULT FrameMove(float dt) override;
    HRESULT Render(IDirect3DDevice8*) { return 0; }
    HRESULT RenderTressEffect(IDirect3DDevice8* device);

    // The direction and position in the scene now; CalcPos answers one shared vector that
    // the next call overwrites.
    float CalcDir() const;
    const D3DXVECTOR3* CalcPos() const;
    void SetSavePos(const D3DXVECTOR3* pos)
    {
        if (pos) m_vSavePos = *pos;
    }
    const D3DXVECTOR3* GetSavePos() const { return &m_vSavePos; }
    float GetSaveDir() const { return m_fSaveDir; }
    void SetSaveDir(float dir) { m_fSaveDir = dir; }
    DWORD GetOwnerCRID() const { return m_dwOwnerCRID; }
    int GetExplainValue1() const { return m_nExplainValue1; }
    int GetExplainValue2() const { return m_nExplainValue2; }
    CGraphicEffectPlayer* GetTrailPlayer(int group, int i) const
    {
        return group >= 0 && group < kTrailGroups && i >= 0 && i < kTrailsPerGroup
                   ? m_pTrailPlayers[group * kTrailsPerGroup + i]
                   : nullptr;
    }

private:
    CSceneObj* GetOwner() const;
    void ReleaseBuiltTrails();
    void DeleteTrails();

    DWORD m_dwOwnerCRID = 0xFFFFFFFFu;
    int32_t m_nExplainValue1 = 0;
    int32_t m_nExplainValue2 = -1;
    D3DXVECTOR3 m_vSavePos{0.0f, 0.0f, 0.0f};
    float m_fSaveDir = 0.0f;
    CGraphicEffectPlayer* m_pTrailPlayers[kTrailPlayers] = {};
};
