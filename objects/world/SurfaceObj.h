#pragma once
// CSurfaceObj: a ghost object on or near the ground: a plain mesh, a graphic effect, a
// floating or rising text, or the afterimage of an attack. Each of its display-frame passes
// runs at most once a frame.

#include <string>

#include "objects/world/GhostObj.h"

class CGraphicEffectPlayer;

enum ENUM_SURFACE_KIND : int32_t
{
    SURFACE_KIND_MESH = 0,
    SURFACE_KIND_EFFECT = 1,
    SURFACE_KIND_TEXT = 2,
    SURFACE_KIND_RISING_TEXT = 3,
    SURFACE_KIND_PHANTOM = 4,
};

// The init record of a surface object.
struct SSurfaceObjInit : SGhostObjInit
{
    SSurfaceObjInit() = default;
    SSurfaceObjInit(const SSurfaceObjInit&) = default;
    SSurfaceObjInit& operator=(const SSurfaceObjInit&) = default;
    ~SSurfaceObjInit() override = default;

    int32_t m_nSurfaceKind = 0;
    const char16_t* m_pRenderText = nullptr;  // not owned
    int32_t m_nTextFont = 0;
    int32_t m_nTextColor = static_cast<int32_t>(0xFFFFFFFFu);
    int32_t m_nTextShadow = 0;
    int32_t m_bCreateEffectByID = 1;
    uint32_t m_dwEffectID = 0xFFFFFFFFu;
    CGraphicEffectPlayer* m_pEffectPlayer = nullptr;
    const CAttackPlayer* m_pPhantomSource = nullptr;
    const SVirtualPhantomParam* m_pPhantomParam = nullptr;
    float m_fEffectDelay = 0.0f;
    const D3DXMATRIX* m_pRootMatrix = nullptr;
};

class CSurfaceObj : public CGhostObj
{
public:
    static constexpr uint8_t kRecordVersion = 2;
    // Seconds a text lives, the last part of them fading, and the rise of a rising text.
    static constexpr float kTextLife = 2.0f;
    static constexpr float kTextFadeTime = 0.6f;
    static constexpr float kTextRisePerSecond = 0.5f;

    CSurfaceObj();
    ~CSurfaceObj() override;

    HRESULT Build() override;
    void Serialize(CBXArchive& ar) override;
    void ApplyRootMatrx() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT ClientLogic() override;
    // Ignored while the object belongs to a scene.
    void SetStopLogic(int on) override;
    HRESULT FrameMove() override;
    HRESULT Render(IDirect3DDevice8* device) override;
    HRESULT RenderEffect(IDirect3DDevice8* device) override;
    HRESULT RenderTressEffect(IDirect3DDevice8* device) override;
    int IsTressEffectAni() const override { return m_pEffectPlayer ? 1 : 0; }

    // Drops an owned effect player and plays the effect instead (none for -1): 0, or the
    // failing step's code (E_OUTOFMEMORY, the build's or the start's), the new player gone.
    HRESULT UpdateEffectByID(DWORD effectID);
    // Copies the text; null clears it.
    void SetRenderText(const char16_t* text);
    const char16_t* GetRenderText() const { return m_bHasText ? m_strText.c_str() : nullptr; }
    int GetSurfaceKind() const { return m_nSurfaceKind; }
    float GetTextTimeLeft() const { return m_fTextTimeLeft; }
    float GetTextRise() const { return m_fTextRise; }
    // The text's alpha: 255, or falling to 0 over the last 0.6 seconds.
    uint8_t GetTextAlpha() const;
    DWORD GetEffectID() const { return m_dwEffectID; }
    int IsFixedRootMatrix() const { return m_bFixedRootMatrix; }
    CGraphicEffectPlayer* GetTressEffectPlayer() const { return m_pEffectPlayer; }
    CAttackPlayer* GetPhantomPlayer() const { return m_pPhantomPlayer; }
    const SVirtualPhantomParam* GetPhantomParam() const { return m_pPhantomParam; }
    float GetPhantomElapsed() const { return m_fPhantomElapsed; }
    // The afterimage's progress (0 to 1), alpha and scale now.
    float GetPhantomProgress() const;
    int GetPhantomAlpha() const;
    float GetPhantomScale() const;

protected:
    void RenderText() const;
    void RenderPhantom(IDirect3DDevice8* device);
    void ReleasePhantom();
    int32_t m_nSurfaceKind = 0;
    float m_fTextTimeLeft = 0.0f;
    float m_fTextRise = 0.0f;
    std::u16string m_strText;
    bool m_bHasText = false;
    int32_t m_nTextFont = 0;
    uint32_t m_dwTextColor = 0;
    int32_t m_nTextShadow = 0;
    uint32_t m_dwEffectID = 0xFFFFFFFFu;
    float m_fEffectDelay = 0.0f;
    uint8_t m_bOwnEffectPlayer = 0;
    uint8_t m_bFixedRootMatrix = 0;
    CGraphicEffectPlayer* m_pEffectPlayer = nullptr;
    float m_fEffectStartTime = 0.0f;
    CAttackPlayer* m_pPhantomPlayer = nullptr;        // owned
    SVirtualPhantomParam* m_pPhantomParam = nullptr;  // owned
    float m_fPhantomElapsed = 0.0f;
};

// Creates a surface object (type 2000) in the scene that plays one effect at a place, and
// attaches it. 0; E_FAIL for effect -1, a null scene or place, or a failing step (the object
// then released and deleted).
HRESULT CreateTressEffectSurfaceObj(DWORD effectID, CScene* scene, const D3DXVECTOR3* pos, float dir);
