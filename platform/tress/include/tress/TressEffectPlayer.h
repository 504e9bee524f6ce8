#pragma once
// CTressEffectPlayer: plays one effect of the effect library (CTressEffectLib).
//
// Build takes the effect by ID and lists the textures and meshes it needs; Play starts it
// at a time; FrameMove advances it (sound, shake and ground keys call the hooks below, once
// each, when their time is reached; trails sample their outlines) and stops it once the
// effect's duration has passed; Render draws its billboards, meshes and trails through the
// device. Derived players answer the hooks for the program.

#include <memory>
#include <vector>

#include "d3d8/D3DXMath.h"
#include "tress/FrameOutLine.h"
#include "win32/types.h"

class IDirect3DDevice8;
class IDirect3DTexture8;
class CTressEffectData;
namespace Vantor
{
class CSkeletonAni;
}

// How far Release goes with a non-zero first argument.
enum ENUM_EFFECTLIB_RELEASE_TYPE
{
    EFFECTLIB_RELEASE_ALL = 0,         // also forget the trail outlines and the skin matrix
    EFFECTLIB_RELEASE_KEEP_TRAIL = 1,  // keep them for the next Build
};

// The resources an effect needs, as Build lists them.
struct SEffectPlayerResToLoad
{
    std::vector<DWORD> m_arrTextureID;
    std::vector<DWORD> m_arrMeshID;
};

// What a caller asks of one running effect: a scale of its sizes and offsets and a colour
// that modulates its keys' colours.
struct OuterAssociatePara
{
    float m_fScale = 1.0f;
    D3DCOLOR m_dwColor = 0xFFFFFFFFu;
};

class CTressEffectPlayer
{
public:
    CTressEffectPlayer();
    virtual ~CTressEffectPlayer();
    CTressEffectPlayer(const CTressEffectPlayer&);
    CTressEffectPlayer& operator=(const CTressEffectPlayer&);

    // Non-zero bRelease: the player forgets its effect and is no longer built (with
    // EFFECTLIB_RELEASE_ALL also its trail outlines and skin matrix). Zero: it only stops
    // and can be played again.
    virtual void Release(int bRelease, ENUM_EFFECTLIB_RELEASE_TYPE type);
    // Advances to `time` (seconds, the clock of Play). A matrix, when given, becomes the
    // effect's world matrix.
    virtual void FrameMove(float time, const D3DXMATRIX* matrix);
    // Hooks of the keys. The base answers the effect's own height, shakes nothing and plays
    // no sound (0).
    virtual float GetAltitude(float x, float z, int a, int b);
    virtual void MakeEarthQuake(float a, float b, float c, float d);
    virtual int PlayEffectSound(DWORD dwSoundID, int nParam);

    // Takes the effect of `effectID` from the effect library; the resource record, when
    // given, receives the ids of the textures and meshes the effect names. The flag, the
    // skeleton animation, the build value, the device and the attachment kind are kept
    // for the caller. S_OK, or E_FAIL (unbuilt) for an unknown effect or no library.
    HRESULT Build(SEffectPlayerResToLoad* pRes, DWORD effectID, int nFlag, Vantor::CSkeletonAni* pAni,
                  DWORD dwBuildValue, IDirect3DDevice8* pDevice, OuterAssociatePara* pAssoc, DWORD dwAttachKind);
    // Starts a built effect at `startTime`; E_FAIL when not built.
    HRESULT Play(float startTime);
    void Stop();
    // Draws the effect as it was at the last FrameMove. world: the effect's world matrix
    // (null: the last one given); view: the camera the billboards face (null: the device's
    // view transform); texture: drawn instead of every key's own; texMatrix: a transform of
    // the texture coordinates. A key's own texture is taken from the effect library's
    // texture manager when it is made there; until then the key is drawn untextured. S_OK
    // (also when nothing shows), E_FAIL without a device.
    HRESULT Render(IDirect3DDevice8* pDevice, const D3DXMATRIX* world, const D3DXMATRIX* view,
                   IDirect3DTexture8* texture, const D3DXMATRIX* texMatrix);

    // The outlines trails follow (copied), and the matrix from the skin's model space to
    // the effect's space (null: identity).
    void SetTrailOutLine(SFrameOutLine* const* ppOutLines, DWORD dwCount);
    void SetSkinMatrix(const D3DXMATRIX* pMatrix);

    int IsBuilt() const { return m_bBuilt; }
    int IsPlaying() const { return m_bPlaying; }
    float GetStartTime() const { return m_fStartTime; }
    void SetStartTime(float t) { m_fStartTime = t; }
    DWORD GetEffectID() const { return m_dwEffectID; }
    int GetBuildFlag() const { return m_nBuildFlag; }
    DWORD GetBuildValue() const { return m_dwBuildValue; }
    DWORD GetAttachKind() const { return m_dwAttachKind; }
    Vantor::CSkeletonAni* GetSkeletonAni() const { return m_pSkeletonAni; }
    IDirect3DDevice8* GetDevice() const { return m_pDevice; }
    const D3DXMATRIX& GetWorldMatrix() const { return m_matWorld; }
    // Seconds since the start at the last FrameMove.
    float GetElapsed() const { return m_fElapsed; }
    // The effect's duration in seconds; 0 when not built.
    float GetTotalTime() const;

protected:
    int m_bBuilt = 0;
    int m_bPlaying = 0;
    float m_fStartTime = 0.0f;

private:
    struct STrailSample
    {
        float fTime;
        D3DXVECTOR3 vBase, vTip;
        D3DCOLOR colBase, colTip;
    };

    void Rewind();
    void FireKeys(float elapsed);
    void SampleTrails(float elapsed);
    D3DXVECTOR3 KeyPosition(const D3DXVECTOR3& offset, DWORD flags) const;
    void DrawBillboards(IDirect3DDevice8* dev, const D3DXMATRIX& view, IDirect3DTexture8* texture);
    void DrawMeshes(IDirect3DDevice8* dev);
    void DrawTrails(IDirect3DDevice8* dev, IDirect3DTexture8* texture);
    IDirect3DTexture8* KeyTexture(DWORD slot, IDirect3DTexture8* given) const;

    std::shared_ptr<const CTressEffectData> m_pEffect;
    DWORD m_dwEffectID = 0xFFFFFFFFu;
    int m_nBuildFlag = 0;
    DWORD m_dwBuildValue = 0xFFFFFFFFu;
    DWORD m_dwAttachKind = 0xFFFFFFFFu;
    Vantor::CSkeletonAni* m_pSkeletonAni = nullptr;
    IDirect3DDevice8* m_pDevice = nullptr;
    OuterAssociatePara m_assoc;
    D3DXMATRIX m_matWorld;
    float m_fElapsed = 0.0f;
    std::vector<uint8_t> m_arrSoundDone, m_arrShakeDone, m_arrGroundDone;
    int m_bGroundKnown = 0;
    float m_fGroundHeight = 0.0f;
    std::vector<SFrameOutLine> m_arrOutLine;
    D3DXMATRIX m_matSkin;
    std::vector<std::vector<STrailSample>> m_arrTrailSamples;  // one list per trail key
};
