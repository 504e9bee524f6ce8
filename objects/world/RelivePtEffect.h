#pragma once
// CRelivePtEffect (type 2014): the local player's relive-point marker: a first effect when
// the point is new, then a looping effect, both on the ground at the point.

#include "objects/world/SurfaceObj.h"

struct SRelivePtEffectInit : SSurfaceObjInit
{
    uint32_t m_dwFirstEffectID = 0xFFFFFFFFu;
    uint32_t m_dwLoopEffectID = 0xFFFFFFFFu;
    uint32_t m_dwSceneID = 0xFFFFFFFFu;
    float m_fX = 0.0f;
    float m_fZ = 0.0f;
};

class CRelivePtEffect : public CSurfaceObj
{
public:
    // Seconds the first effect plays before the loop takes over.
    static constexpr float kFirstEffectTime = 3.0f;
    static constexpr float kChangeDistance = 5.0f;

    CRelivePtEffect();
    ~CRelivePtEffect() override;

    HRESULT Build() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT FrameMove() override;
    HRESULT RenderTressEffect(IDirect3DDevice8* device) override;
    // 0 while (x, z) lies strictly within 5 of the marker's point on both axes, else 1.
    int IsChangePoint(float x, float z) const;

    const CGraphicEffectPlayer* GetFirstEffect() const { return m_pFirstEffect; }
    const CGraphicEffectPlayer* GetLoopEffect() const { return m_pLoopEffect; }
    int IsFirstEffectRunning() const { return m_bFirstRunning; }
    float GetPointX() const { return m_fX; }
    float GetPointZ() const { return m_fZ; }
    DWORD GetSceneID() const { return m_dwSceneID; }

private:
    // Moves onto the first walkable object of the block when the local player is here.
    void FollowWalkableObj();
    // A new player of the effect at the point, playing from `start`; null on failure.
    CGraphicEffectPlayer* StartEffect(DWORD effectID, float start);
    static void DeleteEffect(CGraphicEffectPlayer*& player);
    // Moves a playing effect on; true when it has ended.
    static bool MoveEffectOn(CGraphicEffectPlayer* player, float now);

    CGraphicEffectPlayer* m_pFirstEffect = nullptr;
    CGraphicEffectPlayer* m_pLoopEffect = nullptr;
    uint32_t m_dwFirstEffectID = 0xFFFFFFFFu;
    uint32_t m_dwLoopEffectID = 0xFFFFFFFFu;
    uint32_t m_dwSceneID = 0xFFFFFFFFu;
    float m_fX = 0.0f;
    float m_fZ = 0.0f;
    int32_t m_bFirstRunning = 0;
    float m_fFirstStartTime = 0.0f;
};
