#include "system/command/GameCommand.h"

#include <cmath>
#include <cstring>

#include "brelix/BXArchive.h"

namespace
{
constexpr float kCmdPi = 3.1415927f;
constexpr float kCmdTwoPi = 6.2831855f;

bool CloseFloats(float a, float b)
{
    return std::fabs(a - b) <= 0.5f;
}

// Into (-pi, pi].
float NormaliseCmdAngle(float a)
{
    a = std::fmod(a, kCmdTwoPi);
    if (a < 0.0f) a += kCmdTwoPi;
    if (a > kCmdPi) a -= kCmdTwoPi;
    return a;
}
}  // namespace

float SGameCommand::GetParamFloat(uint32_t i) const
{
    float v;
    std::memcpy(&v, &m_dwParam[i], sizeof(v));
    return v;
}

void SGameCommand::SetParamFloat(uint32_t i, float v)
{
    std::memcpy(&m_dwParam[i], &v, sizeof(v));
}

void SGameCommand::CleanUp()
{
    m_dwCmdID = 0;
    std::memset(m_dwParam, 0, sizeof(m_dwParam));
    m_dwRefID = 0xFFFFFFFFu;
    m_bDeferred = 0;
    m_byLocalFlag = 0;
    m_hrResult = 0;
}

int SGameCommand::operator==(const SGameCommand& other) const
{
    if (m_dwCmdID != other.m_dwCmdID) return 0;
    auto f = [](const SGameCommand& c, uint32_t i) { return c.GetParamFloat(i); };
    switch (m_dwCmdID)
    {
        case 112:
        {
            if (!CloseFloats(f(*this, 0), f(other, 0)) || !CloseFloats(f(*this, 1), f(other, 1))) return 0;
            const float d = NormaliseCmdAngle(f(*this, 2) - f(other, 2));
            return std::fabs(d) < 0.3926991f ? 1 : 0;
        }
        case 19:
        case 23:
        case 103:
        case 202:
            return m_dwParam[0] == other.m_dwParam[0] ? 1 : 0;
        case 22:
            for (uint32_t i = 0; i < 4; ++i)
                if (!CloseFloats(f(*this, i), f(other, i))) return 0;
            return 1;
        case 212:
            return m_dwParam[0] == other.m_dwParam[0] && m_dwParam[1] == other.m_dwParam[1] &&
                           f(*this, 2) == f(other, 2) && f(*this, 3) == f(other, 3) &&
                           m_dwParam[4] == other.m_dwParam[4]
                       ? 1
                       : 0;
        case 291:
            return CloseFloats(f(*this, 0), f(other, 0)) && CloseFloats(f(*this, 1), f(other, 1)) ? 1 : 0;
        default:
            return std::memcmp(m_dwParam, other.m_dwParam, sizeof(m_dwParam)) == 0 ? 1 : 0;
    }
}

int SGameCommand::IsDoing(const SGameCommand& cmd, int bExact) const
{
    if (!bExact) return m_dwCmdID == cmd.m_dwCmdID ? 1 : 0;
    return cmd == *this;
}

void SGameCommand::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion << m_dwCmdID;
        for (uint32_t p : m_dwParam) ar << p;
        ar << m_dwRefID << m_bDeferred << m_hrResult;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_dwCmdID;
    for (uint32_t& p : m_dwParam) ar >> p;
    ar >> m_dwRefID;
    if (version >= 2) ar >> m_bDeferred;
    ar >> m_hrResult;
}

void SDefaultCommand::CleanUp()
{
    SGameCommand::CleanUp();
    m_nFillKind = 0;
    m_nFillKindEx = 0;
    m_dwExecutorCRID = 0xFFFFFFFFu;
}

void SDefaultCommand::Serialize(CBXArchive& ar)
{
    SGameCommand::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kVersion << m_nFillKind << m_dwExecutorCRID << m_nFillKindEx;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_nFillKind >> m_dwExecutorCRID;
    if (version >= 2) ar >> m_nFillKindEx;
}

void SFillDefaultCmdPara::Reset()
{
    Set(0xFFFFFFFFu, 0xFFFFFFFFu, 0.0f, 0.0f, 1, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f);
}

void SFillDefaultCmdPara::Set(DWORD para0, DWORD para1, float f0, float f1, BYTE button, float f2, DWORD targetCRID,
                              float groundX, float groundY)
{
    dwPara0 = para0;
    dwPara1 = para1;
    fPara0 = f0;
    fPara1 = f1;
    byButton = button;
    fPara2 = f2;
    dwTargetCRID = targetCRID;
    fGroundX = groundX;
    fGroundY = groundY;
}
