#pragma once
// The attack player: animates one actor. It owns the actor's skeleton clone and animation,
// plays one attack of the actor's figure at a time, turns elapsed time into a position
// within the attack and, each time the position crosses into a new attack frame, carries out
// what the frame asks for (moving the owner, effects, sounds, the virtual phantom, the jump
// to the target). It also keeps the actor's dress, weapon trails and bone-bound effects.
//
// In the server run mode a player keeps only its figure, owner and playback position:
// everything that touches graphics, sound or effects does nothing there.
//
// A looping attack that wraps within one frame move births every frame the position passes
// over once per pass, in playing order (forwards: the frames after the current one through
// the last, then whole cycles, then frame 0 up to the new frame; backwards the same walk
// downwards).

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "d3d8/D3DXMath.h"
#include "vantor/MeshAni.h"
#include "win32/types.h"

class CActorFigure;
class CActorSkeleton;
class CGraphicEffectPlayer;
class CSceneObj;
class CShaderLight;
class IDirect3DDevice8;
struct SActorAttrib;
struct SAttack;
struct SAttackFrame;
struct SGraphicEffect;
struct SSkinSetInfo;
namespace Vantor
{
class CSkeletonAni;
}

class CAttackPlayer
{
public:
    // Player flags.
    static constexpr uint8_t kFlagBuilt = 0x01;
    static constexpr uint8_t kFlagSkinChanged = 0x02;
    static constexpr uint8_t kFlagPlaying = 0x04;
    static constexpr uint8_t kFlagPause = 0x08;
    static constexpr uint8_t kFlagHideWeapon = 0x10;
    static constexpr uint8_t kFlagHideShield = 0x20;
    static constexpr uint8_t kFlagUpdatePose = 0x40;
    static constexpr DWORD kNumDressPos = 17;
    static constexpr DWORD kNumTrailPlayers = 16;

    CAttackPlayer();
    CAttackPlayer(const CAttackPlayer&) = delete;
    CAttackPlayer& operator=(const CAttackPlayer&) = delete;
    // Destroys the trail players and frees the containers; the owner releases the player
    // (Release, ReleaseBindEffect) first.
    virtual ~CAttackPlayer();

    // Builds `dest` as a frozen copy (type 1) at this player's attack and position.
    virtual HRESULT Copy(CAttackPlayer* dest) const;
    virtual HRESULT Build(const CActorFigure* figure, IDirect3DDevice8* device, CSceneObj* owner);
    virtual HRESULT Release();
    virtual void SetSkinSetID(DWORD pos, DWORD id, int bAsync);
    virtual HRESULT Play(DWORD attackID, float speed, ENUM_ANIPLAY_MODE mode, float startPos, DWORD targetCRID);
    virtual HRESULT Stop();
    virtual HRESULT Pause();
    virtual HRESULT Continue();
    virtual HRESULT FrameMoveE(float elapsed);
    // Places the model for the current frame (the root matrix), fades the shadow tint and
    // draws with the highlight look; E_FAIL without a frame or for a hidden one.
    virtual HRESULT Render(IDirect3DDevice8* device, const D3DXMATRIX* world);
    // Poses, dresses and draws the skeleton on the action frame (a frame beyond the action
    // draws frame 0, reported once per change for the same figure).
    virtual HRESULT RenderEx(IDirect3DDevice8* device, const D3DXMATRIX* world, DWORD actionID, DWORD frameIndex);
    virtual HRESULT RenderEffect(IDirect3DDevice8*, const D3DXMATRIX*) { return S_OK; }
    virtual HRESULT RenderTressEffect(IDirect3DDevice8* device, const D3DXMATRIX* world);
    virtual HRESULT RenderBindTressEffect(IDirect3DDevice8* device, const D3DXMATRIX* world);
    virtual HRESULT ChangeFrameIndex(DWORD newIndex, int bReverse);
    virtual void OnAfterFrameIndexChange(DWORD oldIndex, DWORD newIndex, int bReverse);
    virtual HRESULT BirthFrameEffect(const SAttackFrame* frame, int bReverse);
    virtual HRESULT OnCreateTressEffect(const SGraphicEffect* effect, float time);
    // The hook that creates an extra effect (the virtual phantom); S_OK here.
    virtual HRESULT OnCreateExternEffect(const SAttackFrame*, void*) { return S_OK; }
    virtual HRESULT OnPlayMovingSound();
    virtual HRESULT OnPlayWeaponSound();
    virtual HRESULT OnPlayShieldSound();
    virtual HRESULT CreateTrail(const SAttack* attack, float time);
    virtual HRESULT ApplyDisplacement(const D3DXVECTOR3* d, int a, int b, int c, int e, int f);

    // Back to the constructed state, for reuse from a pool (after Release).
    void Reset();

    HRESULT SetPos(float pos, int bReverse);
    float GetPos() const { return m_fPos; }
    HRESULT SetCurrentFrame(DWORD index, int bReverse);
    HRESULT SetToEndPos();
    HRESULT PrevFrame();
    HRESULT NextFrame();
    DWORD GetCurrentFrameIndex() const { return m_dwCurrentFrame; }
    DWORD GetCurrentActionID() const;
    DWORD GetCurrentActionFrameIndex() const;
    // A body place of the skeleton less the current frame's player displacement, in one
    // matrix shared by all players (valid until the next call).
    const D3DXMATRIX* GetSingPlace(int place, int bStrict) const;

    const CActorFigure* GetActorFigure() const { return m_pFigure; }
    Vantor::CSkeletonAni* GetSkeletonAni() const { return m_pSkeletonAni; }
    CActorSkeleton* GetActorSkeleton() const { return m_pSkeleton; }
    CShaderLight* GetShaderLightCntx() const { return m_pShaderLight; }
    void SetShaderLightCntx(CShaderLight* c) { m_pShaderLight = c; }
    IDirect3DDevice8* GetDevice() const { return m_pDevice; }
    CSceneObj* GetOwner() const { return m_pOwner; }
    void SetOwnerPtr(CSceneObj* owner) { m_pOwner = owner; }

    DWORD GetHairID() const { return m_byHairID; }
    void SetHairID(DWORD id) { m_byHairID = static_cast<uint8_t>(id); }
    DWORD GetFaceID() const { return m_byFaceID; }
    void SetFaceID(DWORD id) { m_byFaceID = static_cast<uint8_t>(id); }
    int GetType() const { return m_nType; }
    void SetType(int type) { m_nType = static_cast<int8_t>(type); }
    void SetVirtualPhantomParam(float life) { m_fRemainingLife = life; }
    float GetRemainingLife() const { return m_fRemainingLife; }

    int IsHaveFlag(uint8_t mask) const { return (m_byFlags & mask) ? 1 : 0; }
    void SetFlag(uint8_t mask, int b) { m_byFlags = b ? (m_byFlags | mask) : (m_byFlags & ~mask); }
    int IsBuilt() const { return IsHaveFlag(kFlagBuilt); }
    int IsPlaying() const { return IsHaveFlag(kFlagPlaying); }
    int IsPause() const { return IsHaveFlag(kFlagPause); }
    int IsHideWeapon() const { return IsHaveFlag(kFlagHideWeapon); }
    void SetHideWeapon(int b) { SetFlag(kFlagHideWeapon, b); }
    int IsHideShield() const { return IsHaveFlag(kFlagHideShield); }
    void SetHideShield(int b) { SetFlag(kFlagHideShield, b); }
    int IsForward() const { return 1; }

    DWORD GetAttackIndex() const { return m_dwAttackID; }
    const SAttack* GetAttack() const { return m_pAttack; }
    float GetPlaySpeed() const { return m_fSpeed; }
    void SetPlaySpeed(float s) { m_fSpeed = s; }
    ENUM_ANIPLAY_MODE GetPlayMode() const { return m_eMode; }
    void SetPlayMode(ENUM_ANIPLAY_MODE m) { m_eMode = m; }
    const D3DXMATRIX* GetRootMatrix() const { return &m_matRoot; }
    void SetRootMatrix(const D3DXMATRIX* m)
    {
        if (m) m_matRoot = *m;
    }
    DWORD GetTargetCRID() const { return m_dwTargetCRID; }
    DWORD GetCurShadowColor() const { return m_dwCurShadowColor; }
    void SetCurShadowColor(DWORD c) { m_dwCurShadowColor = c; }
    float GetCurShadowColorAlpha() const { return m_fShadowFade; }
    void SetCurShadowColorAlpha(float a) { m_fShadowFade = a; }
    DWORD GetDestShadow() const { return m_dwDestShadowColor; }
    void SetDestShadow(DWORD c) { m_dwDestShadowColor = c; }

    // Dress: one skin-set id per dress position (0xFFFFFFFF beyond the array).
    DWORD GetSkinSetID(DWORD pos) const { return pos < m_SkinSetIDs.size() ? m_SkinSetIDs[pos] : 0xFFFFFFFFu; }
    // The loading worker's answer: dresses the skeleton with the prepared skin set.
    void SetSkinSetID(DWORD pos, DWORD id, SSkinSetInfo* info);
    // Bound effects of the actor kind, one effect player per bone-effect pair.
    int BuildBindEffect(SActorAttrib* attrib, IDirect3DDevice8* device);
    void ReleaseBindEffect();
    DWORD GetNumBindEffect() const { return static_cast<DWORD>(m_BindEffects.size()); }
    CGraphicEffectPlayer* GetBindEffect(DWORD i) const { return i < m_BindEffects.size() ? m_BindEffects[i] : nullptr; }
    const std::list<CGraphicEffectPlayer*>& GetRunningTrails() const { return m_RunningTrails; }

    // The sound of a shield sound type: 240 to 243 for types 0 to 3, else 0xFFFFFFFF.
    static DWORD GetShieldSoundID(int type);

    static int m_bLoadAction;
    static void ResetLoadAction() { m_bLoadAction = 1; }

protected:
    CGraphicEffectPlayer* NewTrailPlayer(DWORD slot, DWORD outline);
    CGraphicEffectPlayer* GetTrailPlayer(DWORD slot, DWORD outline) const;
    void CleanUpTrailPlayer();
    // Releases the running trails whose resources are built; empties the list.
    void ReleaseRunningTrails();
    void RecordSkinSetID(DWORD pos, DWORD id);
    // Asks the loading worker for the skin set of a dress position (its request record
    // counted at the skin-set load manager).
    void RequestSkinSet(DWORD pos, DWORD id);

private:
    void BirthAndJump(DWORD index, int bReverse);
    // Moves the current shadow tint towards the ground's under the owner.
    void FadeShadowTint();
    static bool IsServerMode();

    float m_fRemainingLife = -1.0f;
    float m_fLastExternEffectTime = 0.0f;
    const CActorFigure* m_pFigure = nullptr;
    Vantor::CSkeletonAni* m_pSkeletonAni = nullptr;
    CActorSkeleton* m_pSkeleton = nullptr;  // the clone the animation runs on
    CShaderLight* m_pShaderLight = nullptr;
    IDirect3DDevice8* m_pDevice = nullptr;
    std::vector<DWORD> m_SkinSetIDs;
    uint8_t m_byHairID = 0;
    uint8_t m_byFaceID = 0;
    int8_t m_nType = -1;
    uint8_t m_byFlags = kFlagUpdatePose;
    DWORD m_dwAttackID = 0xFFFFFFFFu;
    const SAttack* m_pAttack = nullptr;
    float m_fSpeed = 1.0f;
    ENUM_ANIPLAY_MODE m_eMode = ANIPLAY_ONCE;
    float m_fPos = 0.0f;
    DWORD m_dwCurrentFrame = 0xFFFFFFFFu;
    DWORD m_dwPosedAction = 0xFFFFFFFFu;
    DWORD m_dwPosedFrame = 0xFFFFFFFFu;
    D3DXMATRIX m_matRoot;
    DWORD m_dwTargetCRID = 0xFFFFFFFFu;
    CSceneObj* m_pOwner = nullptr;
    DWORD m_dwCurShadowColor = 0xFFFFFFFFu;
    float m_fShadowFade = 1.0f;
    DWORD m_dwDestShadowColor = 0xFFFFFFFFu;
    std::unique_ptr<CGraphicEffectPlayer*[]> m_pTrailPlayers;
    std::list<CGraphicEffectPlayer*> m_RunningTrails;
    std::vector<CGraphicEffectPlayer*> m_BindEffects;
    SActorAttrib* m_pBindAttrib = nullptr;
    float m_fNextMovingSoundTime = 0.0f;
};
