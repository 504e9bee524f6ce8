#pragma once
// Small records of the scene object: its creation parameters, the client's copy of a unit's
// rules attributes, an entry of the players to notify, and a five-float vector.

#include <cstdint>

#include "d3d8/D3DXMath.h"

// Creation parameters handed to CSceneObj::Init; each object class derives its own.
struct SSceneObjInit
{
    SSceneObjInit() = default;
    SSceneObjInit(const SSceneObjInit&) = default;
    SSceneObjInit& operator=(const SSceneObjInit&) = default;
    virtual ~SSceneObjInit() = default;

    float m_fDir = 0.0f;
    D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
    uint8_t m_byMeshIndex = 0;
    float m_fScalingRef = 1.0f;
};

// The client's copy of a unit's rules attributes, filled from network updates.
struct SSceneObjAttrib
{
    uint32_t m_dwLevel = 0;
    int32_t m_nProfession = 0;
    int32_t m_nCountry = 0;
    uint32_t m_dwNameID = 0xFFFFFFFFu;
    uint32_t m_dwPortraitID = 0xFFFFFFFFu;
    uint32_t m_dwAge = 0;
    float m_fMaxHP = 0.0f;
    float m_fMaxHP0 = 0.0f;
    float m_fHP = 0.0f;
    float m_fMaxMana = 0.0f;
    float m_fMaxMana0 = 0.0f;
    float m_fMana = 0.0f;
    uint64_t m_qwInnerState[4] = {};     // skill states 0-63, 64-127, 128-191, 192-255
    uint64_t m_qwExteriorState[4] = {};  // the same split

    // For states 0 to 255: enable 0 clears the state in both word sets; otherwise the inner
    // bit is set and the exterior bit follows `exterior`.
    void SetFlag(int state, int enable, int exterior);
    // The four inner words, then the four exterior words.
    void GetSkillFlag(uint64_t& i0, uint64_t& i1, uint64_t& i2, uint64_t& i3, uint64_t& e0, uint64_t& e1, uint64_t& e2,
                      uint64_t& e3) const;
};

// An entry of an object's list of players to notify (server).
struct SNotifyPlayer
{
    SNotifyPlayer() = default;
    SNotifyPlayer(uint32_t id, float time) : m_dwPlayerID(id), m_fTime(time) {}

    uint32_t m_dwPlayerID = 0xFFFFFFFFu;
    float m_fTime = 0.0f;
};

struct SSceneVec
{
    SSceneVec() = default;
    SSceneVec(float a, float b, float c, float d, float e) : v{a, b, c, d, e} {}

    float v[5] = {};
};
