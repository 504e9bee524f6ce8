#include "system/actor/ActorAccEffect.h"

#include <cmath>

#include "rules/data/FieldConvert.h"
#include "system/command/CRIDTable.h"

namespace
{
template <class T>
T ClampEffectValue(T v, T min, T max)
{
    if (v < min) v = min;
    if (v > max) v = max;
    return v;
}

// Truncated toward zero through 64 bits, saturating at the 64-bit limits (NaN gives 0).
int64_t EffectAmountToInt64(float amount)
{
    if (std::isnan(amount)) return 0;
    if (amount >= 9223372036854775808.0f) return INT64_MAX;
    if (amount < -9223372036854775808.0f) return INT64_MIN;
    return static_cast<int64_t>(amount);
}

int32_t SaturateToInt32(int64_t v)
{
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

uint32_t SaturateToUInt32(int64_t v)
{
    if (v < 0) return 0;
    if (v > static_cast<int64_t>(UINT32_MAX)) return UINT32_MAX;
    return static_cast<uint32_t>(v);
}
}  // namespace

float SEffectItem::Calc(float value, float min, float max) const
{
    float r;
    switch (m_nOperation)
    {
        case 0:
            r = value + m_fAmount;
            break;
        case 1:
            r = value * m_fAmount;
            break;
        case 2:
            r = m_fAmount;
            break;
        default:
            return value;
    }
    return ClampEffectValue(r, min, max);
}

int32_t SEffectItem::Calc(int32_t value, int32_t min, int32_t max) const
{
    int32_t r;
    switch (m_nOperation)
    {
        case 0:
            r = SaturateToInt32(static_cast<int64_t>(value) + fsdconv::TruncToInt32(m_fAmount));
            break;
        case 1:
            r = fsdconv::TruncToInt32(static_cast<float>(value) * m_fAmount);
            break;
        case 2:
            r = fsdconv::TruncToInt32(m_fAmount);
            break;
        default:
            return value;
    }
    return ClampEffectValue(r, min, max);
}

uint32_t SEffectItem::Calc(uint32_t value, uint32_t min, uint32_t max) const
{
    uint32_t r;
    switch (m_nOperation)
    {
        case 0:
            r = SaturateToUInt32(static_cast<int64_t>(value) + EffectAmountToInt64(m_fAmount));
            break;
        case 1:
            r = fsdconv::TruncToUInt32(static_cast<float>(value) * m_fAmount);
            break;
        case 2:
            r = fsdconv::TruncToUInt32(m_fAmount);
            break;
        default:
            return value;
    }
    return ClampEffectValue(r, min, max);
}

HRESULT CActorAccEffect::Build(const SActorAccEffect*)
{
    if (m_bBuilt) Release();
    return S_OK;
}

void CActorAccEffect::Release()
{
    m_Effect.CleanUp();
    Reset();
}

void CActorAccEffect::Reset()
{
    m_dwCalcCount = 0;
    m_fElapsed = 0.0f;
    m_bBuilt = 0;
}

HRESULT CActorAccEffect::FrameMove(DWORD targetCRID, float elapsed)
{
    DWORD before = 0;
    const float period = m_Effect.m_fPeriod;
    if (period != 0.0f)
    {
        m_dwCalcCount = 1;
        before = fsdconv::TruncToUInt32(m_fElapsed / period);
    }
    m_fElapsed += elapsed;
    switch (m_Effect.m_nTimeMode)
    {
        case 0:
        case 2:
            m_dwCalcCount = 1;
            break;
        case 1:
            if (m_fElapsed > m_Effect.m_fDuration) m_fElapsed = m_Effect.m_fDuration;
            m_dwCalcCount = 1;
            break;
        case 3:
            if (m_fElapsed > m_Effect.m_fDuration) m_fElapsed = m_Effect.m_fDuration;
            if (period != 0.0f) m_dwCalcCount = fsdconv::TruncToUInt32(m_fElapsed / period) - before;
            break;
        case 4:
            if (period != 0.0f) m_dwCalcCount = fsdconv::TruncToUInt32(m_fElapsed / period) - before;
            break;
        default:
            return S_OK;
    }
    if (m_Effect.m_nTargetKind == 0) CRTable_GetCmdReceiver(targetCRID);
    return S_OK;
}

HRESULT CActorAccEffect::Calc(DWORD targetCRID)
{
    for (DWORD i = 0; i < m_dwCalcCount; ++i) CRTable_GetCmdReceiver(targetCRID);
    return S_OK;
}

HRESULT CActorAccEffect::LogicFrame(DWORD targetCRID)
{
    return CRTable_GetCmdReceiver(targetCRID) != nullptr ? E_FAIL : S_OK;
}

HRESULT CActorAccEffect::CalcOne(DWORD targetCRID)
{
    return CRTable_GetCmdReceiver(targetCRID) != nullptr ? E_FAIL : S_OK;
}

HRESULT CActorAccEffect::CalcTypeEcum(DWORD targetCRID)
{
    CRTable_GetCmdReceiver(targetCRID);
    return S_OK;
}

HRESULT CActorAccEffect::CalcTypeBeckon(DWORD)
{
    return S_OK;
}

HRESULT CActorAccEffect::CalcTypeExce(DWORD)
{
    return S_OK;
}

HRESULT CActorAccEffect::CalcTypeUnexce(DWORD)
{
    return S_OK;
}
