#pragma once
// CRSMng: the render-state presets the scene renderer asks for before it draws a class of
// geometry (terrain, objects, effects, water, shadows, overlays, the interface).

#include "d3d8/D3D8.h"
#include "win32/types.h"

enum ENUM_RS_STATE : int32_t
{
    RS_STATE_DEFAULT = 0,
    RS_STATE_TEXTURE_NO_DEPTH = 1,
    RS_STATE_TERRAIN = 2,
    RS_STATE_TEXTURE_BLEND = 3,
    RS_STATE_OUTLYING_TERRAIN = 4,
    RS_STATE_DEBUG_OVERLAY = 5,
    RS_STATE_UNIT = 6,
    RS_STATE_UNIT_BLEND = 7,
    RS_STATE_EFFECT = 8,
    RS_STATE_CHECKER_3D = 9,
    RS_STATE_FLAT_NO_DEPTH = 10,
    RS_STATE_SHADOW_CAST = 11,
    RS_STATE_SHADOW_RECEIVE = 12,
    RS_STATE_WATER = 13,
    RS_STATE_WATER_TRANSPARENT = 14,
    RS_STATE_WATER_REFLECTION = 15,
    RS_STATE_WATER_TRANSPARENT_REFLECTION = 16,
    RS_STATE_SCREEN_2D = 17,
    RS_STATE_UI = 18,
};

class CRSMng
{
public:
    // The texture operation of the terrain's detail stage.
    static constexpr DWORD kDetailOp = D3DTOP_ADDSIGNED;

    // The last manager constructed is the registered one; cleared when it is destroyed.
    CRSMng();
    virtual ~CRSMng();
    CRSMng(const CRSMng&) = delete;
    CRSMng& operator=(const CRSMng&) = delete;

    // Keeps the device (not owned) and reads its capabilities through the 3D library.
    HRESULT Initialize(IDirect3DDevice8* device);
    // Applies a preset; values outside 1-18 apply the reset preset. With `skipSame` non-zero a
    // request for the current preset does nothing.
    void SetState(ENUM_RS_STATE state, int skipSame);
    ENUM_RS_STATE GetState() const { return m_eState; }
    D3DCAPS8* GetD3DCaps() { return &m_Caps; }

    static CRSMng* GetRSMng() { return m_pRSMng; }
    static CRSMng* m_pRSMng;

private:
    void ApplyDefault();
    void ApplyTerrain(bool hasScene);
    void ApplyShadowReceive();
    void ApplyWater(bool transparent, bool reflection);
    void ApplyScreen();

    void RS(D3DRENDERSTATETYPE state, DWORD value);
    void TS(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    void OptionFilters(DWORD stage);
    void PlainCoords(DWORD stage);
    void ProjectedCoords(DWORD stage);
    void StagesOff(DWORD first);
    void StandardBlend();
    bool AlphaTestIfSupported();
    DWORD FogOption() const;

    ENUM_RS_STATE m_eState = RS_STATE_DEFAULT;
    D3DCAPS8 m_Caps{};
    IDirect3DDevice8* m_pDevice = nullptr;
};
