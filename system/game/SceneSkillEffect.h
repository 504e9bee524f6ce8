#pragma once
// Records for skill effects placed in a scene: a place and six values, and their manager. They
// are copied as a whole and carry no behaviour of their own.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include <cstdint>

#include "d3d8/D3DXMath.h"

struct SSceneSkillEffectInfo
{
    SSceneSkillEffectInfo() = default;
    SSceneSkillEffectInfo(const SSceneSkillEffectInfo&) = default;
    SSceneSkillEffectInfo& operator=(const SSceneSkillEffectInfo&) = default;
    virtual ~SSceneSkillEffectInfo() = default;

    D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
    uint32_t m_dwValue0 = 0;
    uint32_t m_dwValue1 = 0;
    uint32_t m_dwValue2 = 0;
    uint32_t m_dwValue3 = 0;
    uint32_t m_dwValue4 = 0;
    uint32_t m_dwValue5 = 0;
};

class CSceneSkillEffectMng
{
public:
    CSceneSkillEffectMng() = default;
    CSceneSkillEffectMng(const CSceneSkillEffectMng&) = default;
    CSceneSkillEffectMng& operator=(const CSceneSkillEffectMng&) = default;
    virtual ~CSceneSkillEffectMng() = default;

    uint32_t m_dwValue = 0;
};
