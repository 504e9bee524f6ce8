#pragma once
// The game camera: an eye of the 3D library that orbits a look-at point at a zoom distance,
// turned by a yaw and a pitch, in four eye types (free, fixed, custom fixed, following the
// player). In the fixed types it glides back to its destination view after the user lets go.
// Each frame it keeps the eye above the ground and in front of buildings, makes what hides
// the player see-through, shakes on request and hands the eye to the library. Main thread
// only; the file-scope state of the camera assumes one camera.

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "vantor/Eye.h"
#include "win32/types.h"

class CScene;

// The height of the look-at point above the player or the ground.
extern const float LOOK_AT_POS_ALT;

enum ENUM_EYE_TYPE : int32_t
{
    EYE_TYPE_FREE = 0,
    EYE_TYPE_FIX = 1,
    EYE_TYPE_CUSTOM_FIX = 2,
    EYE_TYPE_FOLLOW = 3,
};

class CGameEye : public CEye
{
public:
    // The first camera constructed is the registered one.
    explicit CGameEye(CScene* scene = nullptr);
    ~CGameEye() override;
    CGameEye(const CGameEye&) = default;
    CGameEye& operator=(const CGameEye&) = default;

    static CGameEye* GetEye() { return s_pGameEye; }

    // The fixed, custom and current views from the configuration.
    void Init();
    // A new scene (not owned); the limits of the new scene apply at once.
    void SetScene(CScene* scene);
    CScene* GetScene() const { return m_pScene; }
    // Jumps the look-at point and its destination to *p (null ignored).
    void InitLookAtPos(const D3DXVECTOR3* p);

    // Current view, set at once within the limits and written back to the configuration.
    void YawTo(float yaw);
    void PitchTo(float pitch);
    void ZoomTo(float zoom);
    // The user turns, tilts, zooms or pans the camera by d.
    virtual void YawEx(float d);
    virtual void PitchEx(float d);
    virtual void ZoomEx(float d);
    virtual void MoveRightEx(float d);
    virtual void MoveForwardEx(float d);

    void SetEyeTypeFree();
    void SetEyeTypeFix();
    void SetEyeTypeCustomFix();
    void SetEyeTypeFollow();
    void FindNorth();
    void CatchEyeCustomPos();

    // One step of the return to the destination view; 1 when it moved something.
    int RectifyEyePitch();
    // One step of the follow eye; 1 when it moved something.
    int CalcFollowModeEyePos();
    // Places the eye once a frame; 0.
    virtual HRESULT FrameMove();

    // The frustum from the visible-range settings; the zoom limit after a change of range.
    virtual void ApplyViewingFrustumSettings();
    void OnVisibleRangeChanged();

    // The library's to-screen matrix, mapped on to pixels of the client area.
    void UpdateToScreenMatrix() override;
    // The billboard matrices follow the eye.
    void OnChanged() override;

    // Limits of the current scene, or of the configuration.
    static float GetEyeMaxPitch();
    static float GetEyeMinPitch();
    static float GetEyeMaxZoom();
    static float GetEyeMinZoom();
    // The zoom limit the visible range gives.
    static float GetVisibleRangeMaxZoom();
    // The client area in pixels: the module manager's, else the configured resolution's.
    static void GetScreenSize(float& width, float& height);

    // --- Collision, cushioning, see-through and shake.
    // The look-at point jumps to its destination: 1 when it moved.
    int DelayEyeFollow();
    // Ground height at (x, z) in the scene's map or a loaded neighbour; 100.0 elsewhere.
    float GetMapAltitude(float x, float z) const;
    int RiseEye(D3DXVECTOR3& eye, D3DXVECTOR3& dir);
    int PushEye(D3DXVECTOR3& eye, D3DXVECTOR3& dir);
    int CushionEyePitchMove(D3DXVECTOR3& eye, D3DXVECTOR3& dir);
    int CushionEyeDistanceMove(D3DXVECTOR3& eye, D3DXVECTOR3& dir);
    void SetAlphaBuilding(D3DXVECTOR3 dir, D3DXVECTOR3 eye);
    // Starts a shake; nothing unless the duration and the frequency are above 0.
    virtual void Shock(float amplitude, float duration, float frequency);
    void ShockingEye(D3DXVECTOR3& eye);
    // The pitch of a direction (positive looking down).
    static float GetPitchAngle(float x, float y, float z);
    static float GetPitchAngle(const D3DXVECTOR3& d) { return GetPitchAngle(d.x, d.y, d.z); }
    // The ids made see-through in the last frame.
    static DWORD GetAlphaObjCount();
    static DWORD GetAlphaObjID(DWORD i);

    // --- Accessors.
    const D3DXMATRIX& GetWorldMatrixFaceMe() const { return m_matWorldFaceMe; }
    const D3DXMATRIX& GetWorldMatrixVertical() const { return m_matWorldVertical; }
    const D3DXVECTOR3& GetLookAtPos() const { return m_vLookAt; }
    const D3DXVECTOR3& GetDestLookAt() const { return m_vDestLookAt; }
    void SetDestLookAtPos(const D3DXVECTOR3* p)
    {
        if (p) m_vDestLookAt = *p;
    }
    // The zoom (distance from the look-at point to the eye) and its destination.
    float GetFarDist() const { return m_fFarDist; }
    float GetFinallyFarDist() const { return m_fFinallyFarDist; }
    float GetCurrentYaw() const { return m_fYaw; }
    float GetCurrentPitch() const { return m_fPitch; }
    int GetEyeType() const { return m_nEyeType; }
    float GetFixPitch() const { return m_fFixPitch; }
    void SetFixPitch(float p) { m_fFixPitch = p; }
    float GetCustomFixPitch() const { return m_fCustomFixPitch; }
    void SetCustomFixPitch(float p) { m_fCustomFixPitch = p; }
    float GetCustomFixYaw() const { return m_fCustomFixYaw; }
    void SetCustomFixYaw(float y) { m_fCustomFixYaw = y; }
    void SetCustomFixFarDist(float z) { m_fCustomFixFarDist = z; }
    int IsChanged() const { return m_bChanged; }
    int IsNeedUpdate() const { return m_bNeedUpdate; }
    int IsFindNorth() const { return m_bFindNorth; }
    int IsCushionFarDist() const { return m_bCushionFarDist; }
    float GetCushionPitch() const { return m_fCushionPitch; }
    float GetHoldTime() const { return m_fHoldTime; }
    float GetDestYaw() const { return m_fDestYaw; }
    float GetDestPitch() const { return m_fDestPitch; }
    void SetPlayerDir(float dir, int moving, int attacking, int visible);
    float GetPlayerDir() const { return m_fPlayerDir; }
    int GetPlayerIsMoving() const { return m_bPlayerIsMoving; }
    int GetPlayerIsInAttack() const { return m_bPlayerIsInAttack; }
    int GetPlayerIsVisible() const { return m_bPlayerIsVisible; }
    int IsShocking() const { return m_bShocking; }
    float GetShockAmplitude() const { return m_fShockAmplitude; }
    float GetShockDuration() const { return m_fShockDuration; }
    float GetShockHalfPeriod() const { return m_fShockHalfPeriod; }
    float GetShockDecay() const { return m_fShockDecay; }

    // The placed eye, for the renderers.
    const D3DXVECTOR3& GetEyePos() const { return GetPos(); }
    // The unit vector from the eye toward the look-at point.
    D3DXVECTOR3 GetViewDir() const;
    // The inverse of the view matrix.
    D3DXMATRIX GetCameraToWorldMatrix() const;
    float GetNearDist() const { return GetNear(); }

    static CGameEye* s_pGameEye;

protected:
    void SetLookAtPos(const D3DXVECTOR3* p);
    void ResetSpeed();

private:
    // The forward vector of the current yaw and pitch.
    D3DXVECTOR3 Forward() const;
    // Holds the return to the destination for a second and resets the speeds.
    void HoldReturn();
    void ApplyZoomFloor();

    CScene* m_pScene = nullptr;
    D3DXMATRIX m_matWorldFaceMe;
    D3DXMATRIX m_matWorldVertical;
    int32_t m_nEyeType = EYE_TYPE_FREE;
    int32_t m_bFindNorth = 0;
    int32_t m_bCushionFarDist = 0;
    float m_fFixPitch = 0.26f;
    float m_fFixYaw = 0.0f;
    float m_fFixFarDist = 15.0f;
    float m_fHoldTime = 0.0f;
    float m_fCustomFixPitch = 0.26f;
    float m_fCustomFixYaw = 0.0f;
    float m_fCustomFixFarDist = 15.0f;
    float m_fDestYaw = 0.0f;
    float m_fDestPitch = 0.26f;
    float m_fFinallyFarDist = 15.0f;
    float m_fYaw = 0.0f;
    float m_fPitch = 0.26f;
    float m_fFarDist = 15.0f;
    float m_fZoomSpeed = 2.0f;
    float m_fPitchSpeed = 0.785398185f;
    float m_fYawSpeed = 0.785398185f;
    int32_t m_bChanged = 0;
    int32_t m_bNeedUpdate = 1;
    D3DXVECTOR3 m_vLookAt{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 m_vDestLookAt{0.0f, 0.0f, 0.0f};
    int32_t m_bShocking = 0;
    float m_fShockAmplitude = 0.0f;
    float m_fShockDecay = 0.0f;
    float m_fShockStartTime = 0.0f;
    float m_fShockDuration = 0.0f;
    float m_fShockHalfPeriod = 0.0f;
    float m_fPlayerDir = 0.0f;
    int32_t m_bPlayerIsMoving = 0;
    int32_t m_bPlayerIsInAttack = 0;
    int32_t m_bPlayerIsVisible = 0;
    float m_fCushionPitch = 0.6f;
};
