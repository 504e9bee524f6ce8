#pragma once
// Game commands: a command id with sixteen 32-bit parameter words, the default command a
// click would give, and the input records handed to the receivers that fill it.
//
// The records travel field by field through Serialize (little-endian, versioned); their
// memory layout is not what is stored. m_byLocalFlag is never stored.

#include <cstdint>

#include "win32/types.h"

class CBXArchive;

struct SGameCommand
{
    static constexpr uint32_t kNumParams = 16;
    static constexpr uint32_t kVersion = 2;

    uint32_t m_dwCmdID = 0;
    uint32_t m_dwParam[kNumParams] = {};
    uint32_t m_dwRefID = 0xFFFFFFFFu;
    uint8_t m_bDeferred = 0;
    uint8_t m_byLocalFlag = 0;
    int32_t m_hrResult = 0;

    SGameCommand() = default;
    virtual ~SGameCommand() = default;
    SGameCommand(const SGameCommand&) = default;
    SGameCommand& operator=(const SGameCommand&) = default;

    virtual void Serialize(CBXArchive& ar);
    virtual void CleanUp();

    // Equality of the parameters that matter for the command id; see the cpp.
    int operator==(const SGameCommand& other) const;
    // bExact 0: same command id; otherwise operator==.
    int IsDoing(const SGameCommand& cmd, int bExact) const;

    float GetParamFloat(uint32_t i) const;
    void SetParamFloat(uint32_t i, float v);
};

struct SDefaultCommand : SGameCommand
{
    static constexpr uint32_t kVersion = 2;

    int32_t m_nFillKind = 0;
    int32_t m_nFillKindEx = 0;
    uint32_t m_dwExecutorCRID = 0xFFFFFFFFu;

    SDefaultCommand() = default;
    SDefaultCommand(const SDefaultCommand&) = default;
    SDefaultCommand& operator=(const SDefaultCommand&) = default;

    void Serialize(CBXArchive& ar) override;
    void CleanUp() override;
};

// The input situation handed to FillDefaultCommand / FillABSCommand.
struct SFillDefaultCmdPara
{
    uint32_t dwPara0;
    uint32_t dwPara1;
    float fPara0;
    float fPara1;
    uint8_t byButton;
    float fPara2;
    uint32_t dwTargetCRID;
    float fGroundX;
    float fGroundY;

    SFillDefaultCmdPara() { Reset(); }
    SFillDefaultCmdPara(const SFillDefaultCmdPara&) = default;
    SFillDefaultCmdPara& operator=(const SFillDefaultCmdPara&) = default;

    void Reset();
    void Set(DWORD para0, DWORD para1, float f0, float f1, BYTE button, float f2, DWORD targetCRID, float groundX,
             float groundY);
    int IsLButton() const { return byButton == 1 ? 1 : 0; }
    int IsRButton() const { return byButton == 2 ? 1 : 0; }
};

struct SAdjustDefaultCmdPara
{
    float fExtraDir;
    uint32_t dwAdjustFlags;

    SAdjustDefaultCmdPara() { Reset(); }
    SAdjustDefaultCmdPara(const SAdjustDefaultCmdPara&) = default;
    SAdjustDefaultCmdPara& operator=(const SAdjustDefaultCmdPara&) = default;

    void Reset()
    {
        fExtraDir = -1.0f;
        dwAdjustFlags = 0;
    }
    int IsHaveExtraDir() const { return fExtraDir >= 0.0f ? 1 : 0; }
};
