#pragma once
// CIndicateFlag: the banner on a martial building. A column object with its own HP and three
// animations: waving while raised (slot 1), being raised (2) and falling (3). A new banner is
// fallen; raising and falling finish by themselves when their animation has played.

#include "objects/core/ColumnObj.h"

struct SIndicateFlagInit : SColumnObjInit
{
    uint32_t m_dwBelongBuildingCRID = 0xFFFFFFFFu;
};

class CIndicateFlag : public CColumnObj
{
public:
    enum : int
    {
        BANNER_RAISED = 0,
        BANNER_RAISING = 1,
        BANNER_FALLING = 2,
        BANNER_FALLEN = 3,
    };
    static constexpr float kMinHP = 0.01f;
    static constexpr float kMinAttackableHP = 0.02f;

    CIndicateFlag();
    ~CIndicateFlag() override;

    HRESULT Build() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT LogicFrame() override;
    int IsCanBeAttacked() const override;
    void ModifyHP(float) override;
    HRESULT FrameMove() override;

    int GetBannerState() const { return m_nBannerState; }
    int IsRaised() const { return m_nBannerState == BANNER_RAISED ? 1 : 0; }
    int IsRaising() const { return m_nBannerState == BANNER_RAISING ? 1 : 0; }
    int IsFalling() const { return m_nBannerState == BANNER_FALLING ? 1 : 0; }
    int IsFallen() const { return m_nBannerState == BANNER_FALLEN ? 1 : 0; }
    DWORD GetBelongBuildingCRID() const { return m_dwBelongBuildingCRID; }
    uint8_t GetSide() const { return m_bySide; }
    // The HP within [0.01, maximum HP].
    void RestoreHP(float hp);
    // Starts raising (1) or falling (2); the logic finishes the change.
    void SetBannerState(int state);

private:
    void StopBannerAni(int slot);
    // The animation slot of the state; 0 when fallen.
    int BannerAniSlot() const;

    uint32_t m_dwBelongBuildingCRID = 0xFFFFFFFFu;
    uint8_t m_bySide = 255;
    int32_t m_nBannerState = BANNER_FALLEN;
};
