#pragma once
// Action segments: one step of an attack sequence. A segment names the action to play, how
// to play it and how far it carries the actor, and two time-keyed tracks: move frames (a turn
// and a displacement keyed by time) and effect keys (a graphic effect started at a time),
// with its sound and weapon-sound switches. Each segment is one file of the library.
//
// Segment file (version 1007, little-endian through the platform's archive): version, action
// id, play mode, two retired words (0 and 1.0), move-frame count and records, effect-key
// count and records; from 1002 the distance; at 1006 only a retired list (count and pairs,
// skipped); from 1004 the sound id and its start time; from 1005 the left and right weapon
// sound switches; from 1007 four extra ids. A move-frame record is a version (1001) and seven
// 32-bit values; an effect key a version (1001), its time and the effect's record.
//
// A file that ends early leaves the segment in its reset state (it is still marked loaded).

#include <cstdint>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "d3d8/D3DXMath.h"
#include "system/actor/GraphicEffect.h"
#include "win32/types.h"

struct SMoveFrame
{
    SMoveFrame() = default;
    SMoveFrame(float time, int32_t flag, int32_t checkMode, float turn, const D3DXVECTOR3* move)
    {
        Set(time, flag, checkMode, turn, move);
    }
    void Set(float time, int32_t flag, int32_t checkMode, float turn, const D3DXVECTOR3* move)
    {
        m_fTimeRef = time;
        m_nFlag = flag;
        m_nPosCheckMode = checkMode;
        m_fTurnAngle = turn;
        m_vMove = move ? *move : D3DXVECTOR3(0, 0, 0);
    }
    void Reset() { *this = SMoveFrame(); }

    float m_fTimeRef = 0.0f;
    int32_t m_nFlag = 0;
    int32_t m_nPosCheckMode = 1;
    float m_fTurnAngle = 0.0f;
    D3DXVECTOR3 m_vMove{0, 0, 0};
};

struct STressEffect
{
    void Set(float time, const SGraphicEffect* effect)
    {
        m_fTimeRef = time;
        if (effect)
            m_Effect = *effect;
        else
            m_Effect.Reset();
    }
    void Reset() { Set(0.0f, nullptr); }

    float m_fTimeRef = 0.0f;
    SGraphicEffect m_Effect;
};

struct SActionSegment : public SIdxLibItem
{
    static constexpr DWORD kVersion = 1007;
    static constexpr DWORD kRecordVersion = 1001;

    SActionSegment();
    SActionSegment(const SActionSegment& other);
    // Copies the description in depth, not the item base.
    SActionSegment& operator=(const SActionSegment& other);
    ~SActionSegment() override;

    void OnInitFromFile(const char* folder) override;
    void OnUpdateToFile(const char* folder) const override;
    // The reset state.
    void Release() override;
    virtual void Cleanup() { Release(); }
    // Reads or writes the segment file. E_FAIL for a null path or a file that cannot be
    // opened (logged), or, reading, a file that ends early (the segment is then reset).
    HRESULT Serialize(const char* path, int bSave);

    DWORD GetActionID() const { return m_dwActionID; }
    void SetActionID(DWORD id) { m_dwActionID = id; }
    float GetDistance() const { return m_fDistance; }
    void SetDistance(float d) { m_fDistance = d; }
    int GetPlayMode() const { return m_nPlayMode; }
    void SetPlayMode(int m) { m_nPlayMode = m; }

    // Move frames, kept in ascending time by the time-keyed inserts.
    DWORD GetMoveFrameCount() const { return static_cast<DWORD>(m_MoveFrames.size()); }
    const SMoveFrame* GetMoveFrame(DWORD index) const
    {
        return index < m_MoveFrames.size() ? &m_MoveFrames[index] : nullptr;
    }
    // The first frame whose time is not below `time`; the count when none.
    DWORD GetMoveFrameIndexByTimeRef(float time) const;
    const SMoveFrame* GetMoveFrameByTimeRef(float time) const { return GetMoveFrame(GetMoveFrameIndexByTimeRef(time)); }
    HRESULT InsertMoveFrame(DWORD index, const SMoveFrame* frame);
    HRESULT InsertMoveFrameByTimeRef(float time, const SMoveFrame* frame);
    void RemoveMoveFrame(DWORD index);
    void RemoveMoveFrameByTimeRef(float time) { RemoveMoveFrame(GetMoveFrameIndexByTimeRef(time)); }
    void RemoveAllMoveFrame() { m_MoveFrames.clear(); }
    // One shared frame (overwritten by the next call): the time given and the displacement of
    // the frame found for it (the last after every frame); null for fewer than 2 frames.
    const SMoveFrame* GetMoveFrameAverage(float time) const;

    // Effect keys, with the same rules.
    DWORD GetTressEffectCount() const { return static_cast<DWORD>(m_Effects.size()); }
    const STressEffect* GetTressEffect(DWORD index) const
    {
        return index < m_Effects.size() ? &m_Effects[index] : nullptr;
    }
    DWORD GetTressEffectIndexByTimeRef(float time) const;
    const STressEffect* GetTressEffectByTimeRef(float time) const
    {
        return GetTressEffect(GetTressEffectIndexByTimeRef(time));
    }
    HRESULT InsertTressEffect(DWORD index, const STressEffect* key);
    HRESULT InsertTressEffectByTimeRef(float time, const STressEffect* key);
    void RemoveTressEffect(DWORD index);
    void RemoveTressEffectByTimeRef(float time) { RemoveTressEffect(GetTressEffectIndexByTimeRef(time)); }
    void RemoveAllTressEffect() { m_Effects.clear(); }

    DWORD GetSoundID() const { return m_dwSoundID; }
    void SetSoundID(DWORD id) { m_dwSoundID = id; }
    float GetStartPlayerSoundTimeRef() const { return m_fStartPlayerSoundTimeRef; }
    void SetStartPlayerSoundTimeRef(float t) { m_fStartPlayerSoundTimeRef = t; }
    int IsLeftWeaponSound() const { return m_bLeftWeaponSound; }
    void SetLeftWeaponSound(int b) { m_bLeftWeaponSound = b; }
    int IsRightWeaponSound() const { return m_bRightWeaponSound; }
    void SetRightWeaponSound(int b) { m_bRightWeaponSound = b; }
    DWORD GetExtraID(DWORD i) const { return i < 4 ? m_dwExtraID[i] : 0xFFFFFFFFu; }
    void SetExtraID(DWORD i, DWORD id)
    {
        if (i < 4) m_dwExtraID[i] = id;
    }

    DWORD m_dwActionID;
    float m_fDistance;
    int32_t m_nPlayMode;
    std::vector<SMoveFrame> m_MoveFrames;
    std::vector<STressEffect> m_Effects;
    DWORD m_dwExtraID[4];
    DWORD m_dwSoundID;
    float m_fStartPlayerSoundTimeRef;
    int32_t m_bLeftWeaponSound;
    int32_t m_bRightWeaponSound;
};

class CActionSegmentLib : public CIndexLib
{
public:
    CActionSegmentLib();
    ~CActionSegmentLib() override;
    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    static CActionSegmentLib* GetActionSegmentLib() { return s_pActionSegmentLib; }

    // Null for a missing segment; the safe forms read its file on first use.
    SActionSegment* GetActionSegment(DWORD id) const;
    SActionSegment* GetActionSegmentByIndex(DWORD index) const;
    SActionSegment* GetSafeActionSegment(DWORD id);
    SActionSegment* GetSafeActionSegmentByIndex(DWORD index);

private:
    static CActionSegmentLib* s_pActionSegmentLib;
};
