#pragma once
// Accessory effects: a timed modifier of up to 20 items attached to an actor. The items'
// arithmetic is complete; an application looks the target up and changes nothing.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include <cstdint>

#include "win32/types.h"

struct SEffectItem
{
    SEffectItem() { CleanUp(); }
    void CleanUp()
    {
        m_dwItemKey = 0;
        m_nOperation = 0;
        m_fAmount = 0.0f;
    }

    // Operation 0 adds, 1 multiplies, 2 sets; the result is raised to `min`, then lowered to
    // `max`. Any other operation returns the value unclamped.
    float Calc(float value, float min, float max) const;
    // The amount truncated toward zero; addition saturates at the int maximum.
    int32_t Calc(int32_t value, int32_t min, int32_t max) const;
    // A negative addition stops at 0, a positive one saturates at 0xFFFFFFFF.
    uint32_t Calc(uint32_t value, uint32_t min, uint32_t max) const;

    uint32_t m_dwItemKey;
    int32_t m_nOperation;
    float m_fAmount;
};
static_assert(sizeof(SEffectItem) == 12);

struct SActorAccEffect
{
    static constexpr int ITEM_COUNT = 20;

    SActorAccEffect() { CleanUp(); }
    // Zeroes the header; the items stay.
    void CleanUp()
    {
        m_nTargetKind = 0;
        m_nTimeMode = 0;
        m_fDuration = 0.0f;
        m_fPeriod = 0.0f;
        m_dwReserved = 0;
    }

    int32_t m_nTargetKind;
    int32_t m_nTimeMode;
    float m_fDuration;
    float m_fPeriod;
    uint32_t m_dwReserved;
    SEffectItem m_Items[ITEM_COUNT];
};

class CActorAccEffect
{
public:
    CActorAccEffect() = default;
    CActorAccEffect(const CActorAccEffect&) = default;
    CActorAccEffect& operator=(const CActorAccEffect&) = default;
    virtual ~CActorAccEffect() { CActorAccEffect::Release(); }

    // Releases a built effect; copies nothing and leaves the effect unbuilt.
    virtual HRESULT Build(const SActorAccEffect* effect);
    virtual void Release();
    virtual void Reset();

    int IsBuild() const { return m_bBuilt; }
    const SActorAccEffect& GetEffect() const { return m_Effect; }
    SActorAccEffect& GetEffect() { return m_Effect; }
    DWORD GetCalcCount() const { return m_dwCalcCount; }
    float GetElapsed() const { return m_fElapsed; }

    // Advances the timing by `elapsed` seconds and counts the applications due this frame.
    HRESULT FrameMove(DWORD targetCRID, float elapsed);
    HRESULT Calc(DWORD targetCRID);
    HRESULT LogicFrame(DWORD targetCRID);
    HRESULT CalcOne(DWORD targetCRID);
    HRESULT CalcTypeEcum(DWORD targetCRID);
    HRESULT CalcTypeBeckon(DWORD targetCRID);
    HRESULT CalcTypeExce(DWORD targetCRID);
    HRESULT CalcTypeUnexce(DWORD targetCRID);

private:
    SActorAccEffect m_Effect;
    DWORD m_dwCalcCount = 0;
    float m_fElapsed = 0.0f;
    int m_bBuilt = 0;
};
