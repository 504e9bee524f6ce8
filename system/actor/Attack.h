#pragma once
// Attacks: the timed scripts an actor plays when it strikes or casts. An attack (SAttack) is
// an ordered list of attack frames (SAttackFrame), one per frame of the underlying action,
// each naming the pose to show and what happens when playback reaches it (a displacement,
// graphic effects, sounds, an extra effect such as the virtual phantom, switches for the
// game objects). The attack adds its weapon trails, two angles and five flags.
//
// Frame record (little-endian, 4 bytes a value, the same over CBXArchive and CArchive):
// version (1003 written), distance, action id, frame index, scaling reference, displacement
// x y z, block check, opposite position, sound id, play-sound flags, effect count N and N
// effect records, extra effect type, parameter count P (8 written) and P cells; from 1002 the
// calc-displacement point and the player displacement x y z; from 1003 the frame flags.
// A default frame stores 112 bytes.
//
// Attack record: version (1006 written), frame count N and N frame records; from 1002 the
// flags; from 1003 four trail ids; from 1004 the trail XML id, the name length L (with its
// NUL, 0 for none) and L bytes; from 1005 the rotation angle; from 1006 the owner angle.
//
// Frames are allocated one by one in every run mode and released the same way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CArchive;
class CBXArchive;
class CIndexLib;
class CActionDataItem;
struct SGraphicEffect;
struct SGraphicEffectInEditor;

enum ENUM_EXTRA_EFFECT_TYPE : int32_t
{
    EXTRA_EFFECT_TYPE_NONE = -1,
    EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM = 0,
};

enum ENUM_VALUE_TYPE : int32_t
{
    VALUE_TYPE_NONE = -1,
    VALUE_TYPE_INT = 0,
    VALUE_TYPE_FLOAT = 1,
};

inline constexpr DWORD MAX_EXTRA_EFFECT_PARAM_NUM = 8;

// The extra-effect table: 8 parameters for the virtual phantom, none for other types.
DWORD GetExtraEffectParamNum(ENUM_EXTRA_EFFECT_TYPE type);
const char* GetExtraEffectParamNameText(ENUM_EXTRA_EFFECT_TYPE type, DWORD index);
ENUM_VALUE_TYPE GetExtraEffectParamValueType(ENUM_EXTRA_EFFECT_TYPE type, DWORD index);

// The parameters of a virtual phantom (an after-image of the actor): eight 32-bit cells.
struct SVirtualPhantomParam
{
    SVirtualPhantomParam() { Reset(); }
    void Reset();
    void Copy(const SVirtualPhantomParam* other)
    {
        if (other) *this = *other;
    }

    float m_fDuration;
    int32_t m_nStartAlpha;
    int32_t m_nEndAlpha;
    float m_fStartScale;
    float m_fEndScale;
    int32_t m_nRed;
    int32_t m_nGreen;
    int32_t m_nBlue;
};
static_assert(sizeof(SVirtualPhantomParam) == 32);

struct SAttackFrame
{
    static constexpr DWORD kVersion = 1003;
    static constexpr DWORD kMaxEffectsBX = 128;
    static constexpr DWORD kMaxEffectsArchive = 100;
    // Frame flags.
    static constexpr DWORD kFlagUpdatePos = 0x1;
    static constexpr DWORD kFlagPushOtherCheck = 0x2;
    static constexpr DWORD kFlagHideMask = 0x4;
    // Play-sound flags.
    static constexpr DWORD kSoundMoving = 0x1;
    static constexpr DWORD kSoundWeapon = 0x2;
    static constexpr DWORD kSoundShield = 0x4;

    SAttackFrame();
    SAttackFrame(const SAttackFrame& other);
    SAttackFrame& operator=(const SAttackFrame& other);
    virtual ~SAttackFrame();

    // The initial values again, every effect record removed.
    virtual void Cleanup();
    // By the archive's direction. The game format catches its archive's exceptions ("The
    // SAttackFrame::Serialize Error!", the frame cleaned up, E_FAIL); the editor format lets
    // them through. S_OK, or E_FAIL for a count over its limit or a broken effect record.
    virtual HRESULT Serialize(CBXArchive& ar);
    virtual HRESULT Serialize(CArchive& ar);

    float GetDistance() const { return m_fDistance; }
    void SetDistance(float d) { m_fDistance = d; }
    DWORD GetActionID() const { return m_dwActionID; }
    void SetActionID(DWORD id) { m_dwActionID = id; }
    DWORD GetFrameIndex() const { return m_dwFrameIndex; }
    void SetFrameIndex(DWORD i) { m_dwFrameIndex = i; }
    float GetScalingRef() const { return m_fScalingRef; }
    void SetScalingRef(float s) { m_fScalingRef = s; }
    const D3DXVECTOR3* GetPlayerDisplacement() const { return &m_vPlayerDisplacement; }
    void SetPlayerDisplacement(const D3DXVECTOR3* v)
    {
        if (v) m_vPlayerDisplacement = *v;
    }
    int GetCalcDispPoint() const { return m_nCalcDispPoint; }
    void SetCalcDispPoint(int v) { m_nCalcDispPoint = v; }
    const D3DXVECTOR3* GetDisplacement() const { return &m_vDisplacement; }
    D3DXVECTOR3* GetDisplacement() { return &m_vDisplacement; }
    void SetDisplacement(const D3DXVECTOR3* v)
    {
        if (v) m_vDisplacement = *v;
    }
    int IsBlockCheck() const { return m_bBlockCheck; }
    void SetBlockCheck(int v) { m_bBlockCheck = v; }
    int GetOppositePos() const { return m_nOppositePos; }
    void SetOppositePos(int v) { m_nOppositePos = v; }
    DWORD GetSoundID() const { return m_dwSoundID; }
    void SetSoundID(DWORD id) { m_dwSoundID = id; }
    DWORD GetPlaySoundFlags() const { return m_dwPlaySoundFlags; }
    void SetPlaySoundFlags(DWORD f) { m_dwPlaySoundFlags = f; }
    int IsPlayMovingSound() const { return (m_dwPlaySoundFlags & kSoundMoving) ? 1 : 0; }
    void SetPlayMovingSound(int b) { SetBit(m_dwPlaySoundFlags, kSoundMoving, b); }
    int IsPlayWeaponSound() const { return (m_dwPlaySoundFlags & kSoundWeapon) ? 1 : 0; }
    void SetPlayWeaponSound(int b) { SetBit(m_dwPlaySoundFlags, kSoundWeapon, b); }
    int IsPlayShieldSound() const { return (m_dwPlaySoundFlags & kSoundShield) ? 1 : 0; }
    void SetPlayShieldSound(int b) { SetBit(m_dwPlaySoundFlags, kSoundShield, b); }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD f) { m_dwFlags = f; }
    int IsUpdatePos() const { return (m_dwFlags & kFlagUpdatePos) ? 1 : 0; }
    void SetUpdatePos(int b) { SetBit(m_dwFlags, kFlagUpdatePos, b); }
    int IsPushOtherCheck() const { return (m_dwFlags & kFlagPushOtherCheck) ? 1 : 0; }
    void SetPushOtherCheck(int b) { SetBit(m_dwFlags, kFlagPushOtherCheck, b); }
    int IsHideMaskSet() const { return (m_dwFlags & kFlagHideMask) ? 1 : 0; }
    void SetHideMask(int b) { SetBit(m_dwFlags, kFlagHideMask, b); }

    // Graphic effects started when playback reaches the frame.
    DWORD GetTressEffectCount() const { return static_cast<DWORD>(m_Effects.size()); }
    SGraphicEffect* GetGraphicEffect(DWORD index);
    const SGraphicEffect* GetConstGraphicEffect(DWORD index) const;
    // Appends an editor record named after the source's file name and assigned from it.
    HRESULT InsertTressEffect(const SGraphicEffect* effect);
    HRESULT RemoveTressEffect(DWORD index);
    void RemoveAllTressEffect();
    // The first record of the effect id, or of the file name (trimmed, letter case
    // ignored); -1 when none.
    int GetGraphicEffectIndex(DWORD effectID) const;
    int GetGraphicEffectIndex(const char* name) const;

    // The extra effect and its eight parameter cells.
    ENUM_EXTRA_EFFECT_TYPE GetExtraEffectType() const { return m_eExtraEffectType; }
    void SetExtraEffectType(ENUM_EXTRA_EFFECT_TYPE type, int bSetDefault);
    void SetExtraEffectFloatParam(DWORD index, float v);
    void SetExtraEffectIntParam(DWORD index, int32_t v);
    void SetExtraEffectDWordParam(DWORD index, DWORD v);
    void SetExtraEffectBoolParam(DWORD index, int32_t v);
    float GetExtraEffectFloatParam(DWORD index) const;
    int32_t GetExtraEffectIntParam(DWORD index) const;
    DWORD GetExtraEffectDWordParam(DWORD index) const;
    int32_t GetExtraEffectBoolParam(DWORD index) const;
    // The eight cells read as the phantom's parameters (a copy: the cells are raw words).
    SVirtualPhantomParam GetVirtualParam() const;
    SVirtualPhantomParam GetConstVirtualParam() const { return GetVirtualParam(); }

private:
    static void SetBit(DWORD& word, DWORD bit, int b) { word = b ? (word | bit) : (word & ~bit); }
    void ResetFields();
    void ResizeEffects(DWORD count);
    template <class Archive>
    HRESULT LoadBody(Archive& ar, bool bGameFormat);
    template <class Archive>
    void StoreBody(Archive& ar) const;

    float m_fDistance = 0.0f;
    DWORD m_dwActionID = 0xFFFFFFFFu;
    DWORD m_dwFrameIndex = 0xFFFFFFFFu;
    float m_fScalingRef = 1.0f;
    D3DXVECTOR3 m_vPlayerDisplacement{0, 0, 0};
    int32_t m_nCalcDispPoint = 0;
    D3DXVECTOR3 m_vDisplacement{0, 0, 0};
    int32_t m_bBlockCheck = 1;
    int32_t m_nOppositePos = 0;
    DWORD m_dwSoundID = 0xFFFFFFFFu;
    DWORD m_dwPlaySoundFlags = 0;
    std::vector<std::unique_ptr<SGraphicEffectInEditor>> m_Effects;
    DWORD m_dwFlags = kFlagPushOtherCheck;
    ENUM_EXTRA_EFFECT_TYPE m_eExtraEffectType = EXTRA_EFFECT_TYPE_NONE;
    DWORD m_dwExtraEffectParam[MAX_EXTRA_EFFECT_PARAM_NUM];
};

struct SAttack
{
    static constexpr DWORD kVersion = 1006;
    static constexpr DWORD kMaxFramesBX = 1000;
    static constexpr DWORD kMaxFramesArchive = 256;
    static constexpr DWORD kMaxNameLength = 256;
    static constexpr DWORD kNumTrails = 4;
    // Flags.
    static constexpr DWORD kFlagHideWeapon = 0x01;
    static constexpr DWORD kFlagHideShield = 0x02;
    static constexpr DWORD kFlagIgnoreDisplacement = 0x04;
    static constexpr DWORD kFlagNoScaleSpeed = 0x08;
    static constexpr DWORD kFlagPlayAttackSound = 0x10;

    SAttack();
    SAttack(const SAttack& other);
    SAttack& operator=(const SAttack& other);
    virtual ~SAttack();

    // The game format catches its archive's exceptions. In the client a broken frame cleans
    // the attack up ("QB Attack Serialize Error!"); in the other run modes the attack keeps
    // the frames read before it. E_FAIL then, or for a count or name over its limit.
    virtual HRESULT Serialize(CBXArchive& ar);
    virtual HRESULT Serialize(CArchive& ar);

    void Cleanup();

    float GetDistance() const { return m_fDistance; }
    // Rescales the frames to add up to d (d above 0, with frames); the attack's own distance
    // waits for CalcDistance.
    void SetDistance(float d);
    float CalcDistance();
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD f) { m_dwFlags = f; }
    void SetFlag_HideWeapon(int b) { SetFlag(kFlagHideWeapon, b); }
    int IsHaveFlag_HideWeapon() const { return HasFlag(kFlagHideWeapon); }
    void SetFlag_HideShield(int b) { SetFlag(kFlagHideShield, b); }
    int IsHaveFlag_HideShield() const { return HasFlag(kFlagHideShield); }
    void SetFlag_IgnoreDisplacement(int b) { SetFlag(kFlagIgnoreDisplacement, b); }
    int IsHaveFlag_IgnoreDisplacement() const { return HasFlag(kFlagIgnoreDisplacement); }
    void SetFlag_NoScaleSpeed(int b) { SetFlag(kFlagNoScaleSpeed, b); }
    int IsHaveFlag_NoScaleSpeed() const { return HasFlag(kFlagNoScaleSpeed); }
    void SetFlag_PlayAttackSound(int b) { SetFlag(kFlagPlayAttackSound, b); }
    int IsHaveFlag_PlayAttackSound() const { return HasFlag(kFlagPlayAttackSound); }

    DWORD GetTrailID(DWORD slot) const { return slot < kNumTrails ? m_dwTrailID[slot] : 0xFFFFFFFFu; }
    void SetTrailID(DWORD slot, DWORD id)
    {
        if (slot < kNumTrails) m_dwTrailID[slot] = id;
    }
    DWORD GetTrailXmlID() const { return m_dwTrailXmlID; }
    // The id of the named trail effect in the library (0xFFFFFFFF when it is not found,
    // reported, or without a library or a name).
    DWORD UpdateTrailXmlID(CIndexLib* lib);
    const char* GetTrailXmlFileName() const { return m_bHasTrailName ? m_strTrailXmlFileName.c_str() : nullptr; }
    // Null frees the name (the id stays); otherwise stores a copy and updates the id.
    void SetTrailXmlFileName(const char* name, CIndexLib* lib);
    float GetOrgRotateAngle() const { return m_fOrgRotateAngle; }
    void SetOrgRotateAngle(float a) { m_fOrgRotateAngle = a; }
    float GetOwnerAngle() const { return m_fOwnerAngle; }
    void SetOwnerAngle(float a) { m_fOwnerAngle = a; }

    DWORD GetFrameCount() const { return static_cast<DWORD>(m_Frames.size()); }
    SAttackFrame* GetAttackFrame(DWORD index) { return index < m_Frames.size() ? m_Frames[index].get() : nullptr; }
    const SAttackFrame* GetConstAttackFrame(DWORD index) const
    {
        return index < m_Frames.size() ? m_Frames[index].get() : nullptr;
    }
    // The same through a pointer that may be null.
    static const SAttackFrame* GetConstAttackFrame(const SAttack* attack, DWORD index)
    {
        return attack ? attack->GetConstAttackFrame(index) : nullptr;
    }
    HRESULT InsertAttackFrame(DWORD position, const SAttackFrame* frame);
    HRESULT RemoveAttackFrame(DWORD index);
    HRESULT RemoveAllAttackFrame();
    // The frame at a position from 0.0 to 1.0 of the attack's length.
    DWORD FindFrameIndexByPos(float pos) const;

    // Null (and no change) when the attack ignores displacement.
    const D3DXVECTOR3* GetFrameDisplacement(DWORD frame) const;
    const D3DXVECTOR3* GetFramePlayerDisplacement(DWORD frame) const;
    void SetFrameDisplacement(DWORD frame, const D3DXVECTOR3* v);
    D3DXVECTOR3 CalcDisplacement() const;
    void OffsetDisplacement(const D3DXVECTOR3& v);

    // One frame per frame of the action, timed by its frame times.
    HRESULT CreateFromAction(CActionDataItem* item, int bWithoutDisplacement);

private:
    void SetFlag(DWORD bit, int b) { m_dwFlags = b ? (m_dwFlags | bit) : (m_dwFlags & ~bit); }
    int HasFlag(DWORD bit) const { return (m_dwFlags & bit) ? 1 : 0; }
    void ResizeFrames(DWORD count);
    template <class Archive>
    void StoreBody(Archive& ar);
    template <class Archive>
    HRESULT LoadTail(Archive& ar, DWORD version);

    float m_fDistance = 0.0f;
    DWORD m_dwFlags = 0;
    DWORD m_dwTrailID[kNumTrails];
    DWORD m_dwTrailXmlID = 0xFFFFFFFFu;
    bool m_bHasTrailName = false;
    std::string m_strTrailXmlFileName;
    float m_fOrgRotateAngle = 0.0f;
    float m_fOwnerAngle = 0.0f;
    std::vector<std::unique_ptr<SAttackFrame>> m_Frames;
};
