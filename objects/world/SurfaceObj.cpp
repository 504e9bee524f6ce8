#include "objects/world/SurfaceObj.h"
#include "system/camera/GameEye.h"
#include "system/core/SysGlobals.h"
#include "vantor/GfxTextDevice3D.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

#include "brelix/BXArchive.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/command/ObjBuilder.h"
#include "system/core/MathFunctions.h"
#include "system/scene/Scene.h"
#include "vantor/Vantor.h"

namespace
{
constexpr ENUM_UNITDEATHMODE kSurfaceDieRemoved = static_cast<ENUM_UNITDEATHMODE>(3);
// An effect that outlives this many seconds is removed (items excepted).
constexpr float kSurfaceEffectLife = 60.0f;
}  // namespace

CSurfaceObj::CSurfaceObj()
{
    m_nObjType = 2000;
}

CSurfaceObj::~CSurfaceObj()
{
    if (m_bOwnEffectPlayer && m_pEffectPlayer)
    {
        m_pEffectPlayer->Release(1);
        delete m_pEffectPlayer;
    }
    ReleasePhantom();
}

void CSurfaceObj::ReleasePhantom()
{
    if (m_pPhantomPlayer)
    {
        m_pPhantomPlayer->Release();
        delete m_pPhantomPlayer;
        m_pPhantomPlayer = nullptr;
    }
    delete m_pPhantomParam;
    m_pPhantomParam = nullptr;
}

float CSurfaceObj::GetPhantomProgress() const
{
    if (!m_pPhantomParam) return 0.0f;
    const float duration = m_pPhantomParam->m_fDuration;
    if (!(duration > 0.0f)) return 1.0f;
    return std::clamp(m_fPhantomElapsed / duration, 0.0f, 1.0f);
}

int CSurfaceObj::GetPhantomAlpha() const
{
    if (!m_pPhantomParam) return 0;
    const float p = GetPhantomProgress();
    const float a = static_cast<float>(m_pPhantomParam->m_nStartAlpha) -
                    p * static_cast<float>(m_pPhantomParam->m_nStartAlpha - m_pPhantomParam->m_nEndAlpha);
    return std::clamp(static_cast<int>(a), 0, 255);
}

float CSurfaceObj::GetPhantomScale() const
{
    if (!m_pPhantomParam) return 1.0f;
    const float p = GetPhantomProgress();
    return m_pPhantomParam->m_fStartScale - (m_pPhantomParam->m_fStartScale - m_pPhantomParam->m_fEndScale) * p;
}

HRESULT CSurfaceObj::UpdateEffectByID(DWORD effectID)
{
    if (m_bOwnEffectPlayer && m_pEffectPlayer)
    {
        m_pEffectPlayer->Release(1);
        delete m_pEffectPlayer;
    }
    if (m_bOwnEffectPlayer) m_pEffectPlayer = nullptr;
    m_bOwnEffectPlayer = 0;
    m_dwEffectID = effectID;
    if (effectID == 0xFFFFFFFFu) return 0;
    auto* player = new (std::nothrow) CGraphicEffectPlayer;
    if (!player) return E_OUTOFMEMORY;
    SGEPlayerInit init;
    init.m_dwEffectID = effectID;
    init.m_dwParentCRID = GetCRID();
    init.m_matRoot = m_matRoot;
    HRESULT hr = player->Build(&init, 1, Vantor_GetDevice());
    if (SUCCEEDED(hr)) hr = player->Play(GetClockAppTime());
    if (FAILED(hr))
    {
        player->Release(1);
        delete player;
        return hr;
    }
    m_pEffectPlayer = player;
    m_bOwnEffectPlayer = 1;
    return hr;
}

HRESULT CreateTressEffectSurfaceObj(DWORD effectID, CScene* scene, const D3DXVECTOR3* pos, float dir)
{
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (effectID == 0xFFFFFFFFu || !scene || !pos || !builder) return E_FAIL;
    CSceneObj* obj = nullptr;
    HRESULT hr = builder->CreateObj(obj, 2000, scene->GetSceneIndex());
    if (SUCCEEDED(hr) && obj)
    {
        SSurfaceObjInit init;
        init.m_vPos = *pos;
        init.m_fDir = dir;
        init.m_nSurfaceKind = SURFACE_KIND_EFFECT;
        init.m_dwEffectID = effectID;
        hr = obj->Init(&init);
        if (SUCCEEDED(hr)) hr = scene->AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2));
        if (SUCCEEDED(hr)) return 0;
    }
    if (obj)
    {
        obj->Release();
        builder->DeleteObj(obj);
    }
    return E_FAIL;
}

HRESULT CSurfaceObj::Build()
{
    const HRESULT hr = CGhostObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2000) return Init(nullptr);
    return hr;
}

void CSurfaceObj::SetRenderText(const char16_t* text)
{
    m_bHasText = text != nullptr;
    m_strText = text ? std::u16string(text) : std::u16string();
}

HRESULT CSurfaceObj::Init(SSceneObjInit* init)
{
    const HRESULT hr = CGhostObj::Init(init);
    if (FAILED(hr)) return hr;
    if (auto* surface = dynamic_cast<SSurfaceObjInit*>(init))
    {
        m_nSurfaceKind = surface->m_nSurfaceKind;
        m_fTextTimeLeft = kTextLife;
        m_fTextRise = 0.0f;
        SetRenderText(surface->m_pRenderText);
        m_nTextFont = surface->m_nTextFont;
        m_dwTextColor = static_cast<uint32_t>(surface->m_nTextColor);
        m_nTextShadow = surface->m_nTextShadow;
        m_fEffectDelay = surface->m_fEffectDelay;
        m_dwEffectID = surface->m_dwEffectID;
        if (surface->m_pRootMatrix)
        {
            m_matRoot = *surface->m_pRootMatrix;
            m_bFixedRootMatrix = 1;
        }
        m_fEffectStartTime = GetClockAppTime();
        if (!IsServer() && m_nSurfaceKind == SURFACE_KIND_EFFECT)
        {
            if (surface->m_pEffectPlayer)
            {
                if (m_bOwnEffectPlayer && m_pEffectPlayer && m_pEffectPlayer != surface->m_pEffectPlayer)
                {
                    m_pEffectPlayer->Release(1);
                    delete m_pEffectPlayer;
                }
                m_pEffectPlayer = surface->m_pEffectPlayer;
                m_bOwnEffectPlayer = 1;
            }
            else if (surface->m_bCreateEffectByID)
                UpdateEffectByID(surface->m_dwEffectID);  // a failure ends the object in its logic
        }
        else if (!IsServer() && m_nSurfaceKind == SURFACE_KIND_PHANTOM && surface->m_pPhantomSource &&
                 surface->m_pPhantomParam)
        {
            ReleasePhantom();
            auto* player = new (std::nothrow) CAttackPlayer;
            if (player && FAILED(surface->m_pPhantomSource->Copy(player)))
            {
                delete player;
                player = nullptr;
            }
            m_pPhantomPlayer = player;
            m_pPhantomParam = new (std::nothrow) SVirtualPhantomParam;
            if (m_pPhantomParam) m_pPhantomParam->Copy(surface->m_pPhantomParam);
            m_fPhantomElapsed = 0.0f;
            if (m_pPhantomPlayer) m_pPhantomPlayer->SetOwnerPtr(this);
        }
    }
    else
    {
        SetRenderText(nullptr);
        m_nTextFont = 0;
        m_dwTextColor = 0;
        m_nTextShadow = 0;
        m_fDir = static_cast<float>(msvc_rand()) * 0.00019175315f;
    }
    const bool run = IsAutoDieAfterTimeEnabled() || IsAutoDieAfterMeshAni() || m_pEffectPlayer || m_nSurfaceKind != 0;
    SetFlagBit(0, 3, run ? 0 : 1);
    return S_OK;
}

void CSurfaceObj::SetStopLogic(int on)
{
    if (GetScene()) return;
    CGhostObj::SetStopLogic(on);
}

void CSurfaceObj::ApplyRootMatrx()
{
    if (m_bFixedRootMatrix)
    {
        UpdateBoundBox();
        DecideIsVisible();
        return;
    }
    CGhostObj::ApplyRootMatrx();
}

uint8_t CSurfaceObj::GetTextAlpha() const
{
    if (m_fTextTimeLeft >= kTextFadeTime) return 255;
    float k = m_fTextTimeLeft * 1.6666666f;
    if (!(k > 0.0f)) k = 0.0f;
    if (k > 1.0f) k = 1.0f;
    return static_cast<uint8_t>(255.0f * k);
}

HRESULT CSurfaceObj::ClientLogic()
{
    CGhostObj::ClientLogic();
    if (IsDead()) return 0;
    bool die = false;
    switch (m_nSurfaceKind)
    {
        case SURFACE_KIND_MESH:
        {
            const int kind = static_cast<int>(GetCurrentAniType());
            if (kind == 1)
                die = !GetAttackPlayer() || (IsAutoDieAfterMeshAni() && !GetAttackPlayer()->IsPlaying());
            else if (kind != 0)
                die = !IsItemObj() && m_nObjType != 2014;
            else if (const CMeshAni* ani = GetCurrentAni())
                die = IsAutoDieAfterMeshAni() && !ani->IsPlaying();
            break;
        }
        case SURFACE_KIND_EFFECT:
            if (m_fEffectDelay <= 0.0f)
                // An effect that has run its course ends the object, also when no frame move
                // has seen its player stop.
                die = !m_pEffectPlayer || m_pEffectPlayer->IsStopped() || !m_pEffectPlayer->IsPlaying() ||
                      (m_nObjType != 2012 && GetClockAppTime() - m_fEffectStartTime > kSurfaceEffectLife);
            break;
        case SURFACE_KIND_TEXT:
        case SURFACE_KIND_RISING_TEXT:
            die = m_fTextTimeLeft <= 0.0f;
            break;
        case SURFACE_KIND_PHANTOM:
            die = !m_pPhantomPlayer || !m_pPhantomPlayer->IsPlaying() || !m_pPhantomParam;
            break;
        default:
            break;
    }
    if (die) Die(kSurfaceDieRemoved, 3);
    return 0;
}

HRESULT CSurfaceObj::FrameMove()
{
    if (IsFrameMoved()) return 1;
    SetFrameMoved(1);
    float dt = GetClockDisplayElapsedTime();
    if (!std::isfinite(dt)) dt = 0.0f;
    switch (m_nSurfaceKind)
    {
        case SURFACE_KIND_EFFECT:
            if (m_fEffectDelay > 0.0f)
            {
                m_fEffectDelay -= dt;
                if (m_fEffectDelay <= 0.0f)
                {
                    m_fEffectStartTime = GetClockAppTime();
                    if (m_pEffectPlayer) m_pEffectPlayer->Play(m_fEffectStartTime);
                }
            }
            else if (m_pEffectPlayer && m_pEffectPlayer->IsPlaying())
                m_pEffectPlayer->FrameMove(GetClockAppTime());
            break;
        case SURFACE_KIND_PHANTOM:
            if (m_pPhantomParam && m_fPhantomElapsed < m_pPhantomParam->m_fDuration)
            {
                m_fPhantomElapsed += dt;
                if (m_pEffectPlayer && m_pEffectPlayer->IsPlaying()) m_pEffectPlayer->FrameMove(GetClockAppTime());
                if (m_pPhantomPlayer) m_pPhantomPlayer->FrameMoveE(dt);
            }
            else
            {
                Die(kSurfaceDieRemoved, 3);
                return 0;
            }
            break;
        case SURFACE_KIND_RISING_TEXT:
            m_fTextRise += kTextRisePerSecond * dt;
            [[fallthrough]];
        case SURFACE_KIND_TEXT:
            m_fTextTimeLeft -= dt;
            break;
        default:
            break;
    }
    return CGhostObj::FrameMove();
}

HRESULT CSurfaceObj::Render(IDirect3DDevice8* device)
{
    if (IsRendered()) return 1;
    SetRendered(1);
    return CGhostObj::Render(device);
}

HRESULT CSurfaceObj::RenderEffect(IDirect3DDevice8* device)
{
    if (IsRenderedEffect()) return 1;
    SetRenderedEffect(1);
    if (m_nSurfaceKind == SURFACE_KIND_PHANTOM && device && m_pPhantomPlayer && m_pPhantomParam) RenderPhantom(device);
    return CGhostObj::RenderEffect(device);
}

// The afterimage in the phantom's colour, its alpha and scale going from the start values to
// the end values over its duration; stage 0 and the texture factor are put back.
void CSurfaceObj::RenderPhantom(IDirect3DDevice8* device)
{
    const SVirtualPhantomParam& p = *m_pPhantomParam;
    const DWORD factor = (static_cast<DWORD>(GetPhantomAlpha()) << 24) |
                         ((static_cast<DWORD>(p.m_nRed) & 0xFFu) << 16) |
                         ((static_cast<DWORD>(p.m_nGreen) & 0xFFu) << 8) | (static_cast<DWORD>(p.m_nBlue) & 0xFFu);
    static constexpr D3DTEXTURESTAGESTATETYPE kStates[] = {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2,
                                                           D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2};
    DWORD saved[std::size(kStates)] = {};
    DWORD savedFactor = 0;
    for (size_t i = 0; i < std::size(kStates); ++i) device->GetTextureStageState(0, kStates[i], &saved[i]);
    device->GetRenderState(D3DRS_TEXTUREFACTOR, &savedFactor);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    D3DXMATRIX world = m_matRoot;
    const float scale = GetPhantomScale();
    if (scale < 0.99f || scale > 1.01f)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) world.m[r][c] *= scale;
    m_pPhantomPlayer->Render(device, &world);
    m_pPhantomPlayer->RenderEffect(device, &world);
    for (size_t i = 0; i < std::size(kStates); ++i) device->SetTextureStageState(0, kStates[i], saved[i]);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, savedFactor);
}

HRESULT CSurfaceObj::RenderTressEffect(IDirect3DDevice8* device)
{
    if (IsRenderedTressEffect()) return 1;
    SetRenderedTressEffect(1);
    if (m_nSurfaceKind == 1 && m_pEffectPlayer && m_pEffectPlayer->IsPlaying())
        m_pEffectPlayer->Render(device, &m_matRoot, nullptr);
    else if ((m_nSurfaceKind == 2 || m_nSurfaceKind == 3) && m_bHasText)
        RenderText();
    else if (m_nSurfaceKind == SURFACE_KIND_PHANTOM && m_pPhantomPlayer)
        m_pPhantomPlayer->RenderTressEffect(device, &m_matRoot);
    return CGhostObj::RenderTressEffect(device);
}

// The text centred on the screen point of the position raised by the rise, its shadow one
// pixel right and down first; the text device's attributes are left as they were.
void CSurfaceObj::RenderText() const
{
    CGfxTextDevice3D* text = g_SysGobals.pTextDevice;
    const CGameEye* eye = CGameEye::GetEye();
    if (!text || !eye || m_strText.empty()) return;
    const D3DXVECTOR3 at(m_vPos.x, m_vPos.y + m_fTextRise, m_vPos.z);
    D3DXVECTOR3 screen;
    if (!eye->Vec3TransToScreen(&screen, &at)) return;
    SGfxTextAttri3D* attr = text->GetAttrib();
    const SGfxTextAttri3D saved = *attr;
    attr->dwFontIndex = static_cast<uint32_t>(m_nTextFont);
    int width = 0, height = 0;
    text->CalcAllInfo_Lines(m_strText.c_str(), -1, 0, 0, 0x7FFF, nullptr, nullptr, nullptr, &height, &width);
    const float x = screen.x - static_cast<float>(width) * 0.5f;
    const float y = screen.y - static_cast<float>(height) * 0.5f;
    const DWORD alpha = static_cast<DWORD>(GetTextAlpha()) << 24;
    if (m_nTextShadow)
    {
        attr->dwColor = alpha;
        text->DrawTextTo2D(m_strText.c_str(), -1, x + 1.0f, y + 1.0f);
    }
    attr->dwColor = alpha | (m_dwTextColor & 0x00FFFFFFu);
    text->DrawTextTo2D(m_strText.c_str(), -1, x, y);
    *attr = saved;
}

void CSurfaceObj::Serialize(CBXArchive& ar)
{
    CGhostObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint8_t version = 0;
    ar >> version;
    if (version > 1) return;
    uint8_t skipped = 0;
    ar >> skipped >> skipped >> skipped;
}
