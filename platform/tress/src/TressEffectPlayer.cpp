#include "tress/TressEffectPlayer.h"

#include <algorithm>
#include <cmath>

#include "EffectDrawState.h"
#include "d3d8/D3D8.h"
#include "tress/TressEffectData.h"
#include "tress/TressEffectLib.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"

namespace
{
// One event key due in a frame: 0 sound, 1 shake, 2 ground.
struct SDueEffectKey
{
    float fTime;
    int nKind;
    size_t index;
};

D3DXVECTOR3 ScaledVector(const D3DXVECTOR3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

float Fraction(float elapsed, float start, float end)
{
    return end > start ? std::clamp((elapsed - start) / (end - start), 0.0f, 1.0f) : 0.0f;
}

D3DXVECTOR3 NormalizedAxis(float x, float y, float z)
{
    D3DXVECTOR3 v(x, y, z), out;
    D3DXVec3Normalize(&out, &v);
    return out;
}
}  // namespace

CTressEffectPlayer::CTressEffectPlayer()
{
    D3DXMatrixIdentity(&m_matWorld);
    D3DXMatrixIdentity(&m_matSkin);
}

CTressEffectPlayer::~CTressEffectPlayer() = default;
CTressEffectPlayer::CTressEffectPlayer(const CTressEffectPlayer&) = default;
CTressEffectPlayer& CTressEffectPlayer::operator=(const CTressEffectPlayer&) = default;

void CTressEffectPlayer::Release(int bRelease, ENUM_EFFECTLIB_RELEASE_TYPE type)
{
    m_bPlaying = 0;
    Rewind();
    if (!bRelease) return;
    m_bBuilt = 0;
    m_pEffect.reset();
    m_dwEffectID = 0xFFFFFFFFu;
    m_nBuildFlag = 0;
    m_dwBuildValue = 0xFFFFFFFFu;
    m_dwAttachKind = 0xFFFFFFFFu;
    m_pSkeletonAni = nullptr;
    m_pDevice = nullptr;
    m_assoc = OuterAssociatePara();
    m_arrSoundDone.clear();
    m_arrShakeDone.clear();
    m_arrGroundDone.clear();
    m_arrTrailSamples.clear();
    if (type == EFFECTLIB_RELEASE_ALL)
    {
        m_arrOutLine.clear();
        D3DXMatrixIdentity(&m_matSkin);
    }
}

HRESULT CTressEffectPlayer::Build(SEffectPlayerResToLoad* pRes, DWORD effectID, int nFlag, Vantor::CSkeletonAni* pAni,
                                  DWORD dwBuildValue, IDirect3DDevice8* pDevice, OuterAssociatePara* pAssoc,
                                  DWORD dwAttachKind)
{
    if (m_bBuilt) Release(1, EFFECTLIB_RELEASE_KEEP_TRAIL);
    if (pRes)
    {
        pRes->m_arrTextureID.clear();
        pRes->m_arrMeshID.clear();
    }
    CTressEffectLib* lib = CTressEffectLib::GetTressEffectLib();
    std::shared_ptr<const CTressEffectData> fx = lib ? lib->QueryEffect(effectID) : nullptr;
    if (!fx) return E_FAIL;

    m_pEffect = std::move(fx);
    m_dwEffectID = effectID;
    m_nBuildFlag = nFlag;
    m_pSkeletonAni = pAni;
    m_dwBuildValue = dwBuildValue;
    m_pDevice = pDevice;
    m_assoc = pAssoc ? *pAssoc : OuterAssociatePara();
    m_dwAttachKind = dwAttachKind;
    m_arrSoundDone.assign(m_pEffect->m_arrSound.size(), 0);
    m_arrShakeDone.assign(m_pEffect->m_arrShake.size(), 0);
    m_arrGroundDone.assign(m_pEffect->m_arrGround.size(), 0);
    m_arrTrailSamples.assign(m_pEffect->m_arrTrail.size(), {});
    m_bBuilt = 1;
    m_bPlaying = 0;
    if (pRes)
    {
        pRes->m_arrTextureID = m_pEffect->m_arrTextureID;
        pRes->m_arrMeshID = m_pEffect->m_arrMeshID;
    }
    return S_OK;
}

HRESULT CTressEffectPlayer::Play(float startTime)
{
    if (!m_bBuilt) return E_FAIL;
    Rewind();
    m_fStartTime = startTime;
    m_bPlaying = 1;
    return S_OK;
}

void CTressEffectPlayer::Stop()
{
    m_bPlaying = 0;
}

float CTressEffectPlayer::GetTotalTime() const
{
    return m_bBuilt && m_pEffect ? m_pEffect->m_fDuration : 0.0f;
}

void CTressEffectPlayer::Rewind()
{
    m_fElapsed = 0.0f;
    std::fill(m_arrSoundDone.begin(), m_arrSoundDone.end(), 0);
    std::fill(m_arrShakeDone.begin(), m_arrShakeDone.end(), 0);
    std::fill(m_arrGroundDone.begin(), m_arrGroundDone.end(), 0);
    for (auto& samples : m_arrTrailSamples) samples.clear();
    m_bGroundKnown = 0;
    m_fGroundHeight = 0.0f;
}

void CTressEffectPlayer::FrameMove(float time, const D3DXMATRIX* matrix)
{
    if (matrix) m_matWorld = *matrix;
    if (!m_bBuilt || !m_bPlaying) return;
    const float elapsed = time - m_fStartTime;
    if (!std::isfinite(elapsed)) return;
    m_fElapsed = elapsed;
    if (elapsed < 0.0f) return;
    // The effect data stays alive while hooks run, whatever they do to this player.
    const std::shared_ptr<const CTressEffectData> fx = m_pEffect;
    FireKeys(elapsed);
    if (!m_bBuilt || m_pEffect != fx) return;
    SampleTrails(elapsed);
    if (elapsed >= fx->m_fDuration) m_bPlaying = 0;
}

void CTressEffectPlayer::FireKeys(float elapsed)
{
    const CTressEffectData& fx = *m_pEffect;
    std::vector<SDueEffectKey> due;
    for (size_t i = 0; i < fx.m_arrSound.size(); ++i)
        if (!m_arrSoundDone[i] && fx.m_arrSound[i].fTime <= elapsed) due.push_back({fx.m_arrSound[i].fTime, 0, i});
    for (size_t i = 0; i < fx.m_arrShake.size(); ++i)
        if (!m_arrShakeDone[i] && fx.m_arrShake[i].fTime <= elapsed) due.push_back({fx.m_arrShake[i].fTime, 1, i});
    for (size_t i = 0; i < fx.m_arrGround.size(); ++i)
        if (!m_arrGroundDone[i] && fx.m_arrGround[i].fTime <= elapsed) due.push_back({fx.m_arrGround[i].fTime, 2, i});
    std::stable_sort(due.begin(), due.end(),
                     [](const SDueEffectKey& a, const SDueEffectKey& b) { return a.fTime < b.fTime; });
    const std::shared_ptr<const CTressEffectData> keep = m_pEffect;
    for (const SDueEffectKey& k : due)
    {
        // A hook may release or rebuild the player: the rest of the keys are then dropped.
        if (!m_bBuilt || m_pEffect != keep) return;
        if (k.nKind == 0)
        {
            m_arrSoundDone[k.index] = 1;
            PlayEffectSound(fx.m_arrSound[k.index].dwSoundID, fx.m_arrSound[k.index].nParam);
        }
        else if (k.nKind == 1)
        {
            m_arrShakeDone[k.index] = 1;
            const float* v = fx.m_arrShake[k.index].fValue;
            MakeEarthQuake(v[0], v[1], v[2], v[3]);
        }
        else
        {
            m_arrGroundDone[k.index] = 1;
            const STressGroundKey& g = fx.m_arrGround[k.index];
            const D3DXVECTOR3 local(g.fX * m_assoc.m_fScale, 0.0f, g.fZ * m_assoc.m_fScale);
            D3DXVECTOR3 world;
            D3DXVec3TransformCoord(&world, &local, &m_matWorld);
            const float height = GetAltitude(world.x, world.z, g.nParamA, g.nParamB);
            if (std::isfinite(height)) m_fGroundHeight = height, m_bGroundKnown = 1;
        }
    }
}

void CTressEffectPlayer::SampleTrails(float elapsed)
{
    const CTressEffectData& fx = *m_pEffect;
    if (m_arrOutLine.empty()) return;
    const D3DXMATRIX toWorld = m_matSkin * m_matWorld;
    for (size_t i = 0; i < fx.m_arrTrail.size(); ++i)
    {
        const STressTrailKey& key = fx.m_arrTrail[i];
        std::vector<STrailSample>& samples = m_arrTrailSamples[i];
        std::erase_if(samples, [&](const STrailSample& s) { return elapsed - s.fTime > key.fLife; });
        if (elapsed < key.fStart || elapsed > key.fEnd) continue;
        // The blade between the two outlines around the trail's own time.
        const float t = elapsed - key.fStart;
        size_t hi = 0;
        while (hi < m_arrOutLine.size() && m_arrOutLine[hi].m_fTime < t) ++hi;
        const SFrameOutLine& b = m_arrOutLine[std::min(hi, m_arrOutLine.size() - 1)];
        const SFrameOutLine& a = m_arrOutLine[hi == 0 ? 0 : std::min(hi - 1, m_arrOutLine.size() - 1)];
        const float f = Fraction(t, a.m_fTime, b.m_fTime);
        D3DXVECTOR3 base, tip;
        const D3DXVECTOR3 ab(a.m_vBase), bb(b.m_vBase), at(a.m_vTip), bt(b.m_vTip);
        D3DXVec3Lerp(&base, &ab, &bb, f);
        D3DXVec3Lerp(&tip, &at, &bt, f);
        STrailSample s{};
        s.fTime = elapsed;
        D3DXVec3TransformCoord(&s.vBase, &base, &toWorld);
        D3DXVec3TransformCoord(&s.vTip, &tip, &toWorld);
        s.colBase = TressModulate(TressLerpColor(a.m_colBase, b.m_colBase, f), key.colTint);
        s.colTip = TressModulate(TressLerpColor(a.m_colTip, b.m_colTip, f), key.colTint);
        if (!samples.empty() && samples.back().fTime == elapsed)
            samples.back() = s;
        else if (samples.size() < 512)
            samples.push_back(s);
    }
}

float CTressEffectPlayer::GetAltitude(float, float, int, int)
{
    return m_matWorld._42;
}

void CTressEffectPlayer::MakeEarthQuake(float, float, float, float) {}

int CTressEffectPlayer::PlayEffectSound(DWORD, int)
{
    return 0;
}

void CTressEffectPlayer::SetTrailOutLine(SFrameOutLine* const* ppOutLines, DWORD dwCount)
{
    m_arrOutLine.clear();
    if (!ppOutLines) return;
    for (DWORD i = 0; i < dwCount; ++i)
        if (ppOutLines[i]) m_arrOutLine.push_back(*ppOutLines[i]);
}

void CTressEffectPlayer::SetSkinMatrix(const D3DXMATRIX* pMatrix)
{
    if (pMatrix)
        m_matSkin = *pMatrix;
    else
        D3DXMatrixIdentity(&m_matSkin);
}

D3DXVECTOR3 CTressEffectPlayer::KeyPosition(const D3DXVECTOR3& offset, DWORD flags) const
{
    const D3DXVECTOR3 local = ScaledVector(offset, m_assoc.m_fScale);
    D3DXVECTOR3 world;
    D3DXVec3TransformCoord(&world, &local, &m_matWorld);
    if ((flags & TRESS_KEY_ON_GROUND) && m_bGroundKnown) world.y = m_fGroundHeight + local.y;
    return world;
}

IDirect3DTexture8* CTressEffectPlayer::KeyTexture(DWORD slot, IDirect3DTexture8* given) const
{
    if (given) return given;
    if (slot >= m_pEffect->m_arrTextureID.size()) return nullptr;
    // Only a texture already made: the caller loads what Build listed.
    const CTressEffectLib* lib = CTressEffectLib::GetTressEffectLib();
    const CTextureMng* mng = lib ? lib->GetTextureMng() : nullptr;
    return mng ? mng->GetD3DTexture(m_pEffect->m_arrTextureID[slot]) : nullptr;
}

HRESULT CTressEffectPlayer::Render(IDirect3DDevice8* pDevice, const D3DXMATRIX* world, const D3DXMATRIX* view,
                                   IDirect3DTexture8* texture, const D3DXMATRIX* texMatrix)
{
    if (!pDevice) return E_FAIL;
    if (world) m_matWorld = *world;
    if (!m_bBuilt || !m_bPlaying || m_fElapsed < 0.0f) return S_OK;
    D3DXMATRIX camera;
    if (view)
        camera = *view;
    else
        pDevice->GetTransform(D3DTS_VIEW, &camera);
    CEffectDrawState state(pDevice, texMatrix);
    DrawBillboards(pDevice, camera, texture);
    DrawMeshes(pDevice);
    DrawTrails(pDevice, texture);
    return S_OK;
}

void CTressEffectPlayer::DrawBillboards(IDirect3DDevice8* dev, const D3DXMATRIX& view, IDirect3DTexture8* texture)
{
    // The camera's right and up directions are the first two columns of its view matrix.
    const D3DXVECTOR3 right = NormalizedAxis(view._11, view._21, view._31);
    const D3DXVECTOR3 up = NormalizedAxis(view._12, view._22, view._32);
    for (const STressBillboardKey& k : m_pEffect->m_arrBillboard)
    {
        if (m_fElapsed < k.fStart || m_fElapsed > k.fEnd) continue;
        const float f = Fraction(m_fElapsed, k.fStart, k.fEnd);
        const float size = (k.fSizeStart + (k.fSizeEnd - k.fSizeStart) * f) * m_assoc.m_fScale;
        const D3DCOLOR color = TressModulate(TressLerpColor(k.colStart, k.colEnd, f), m_assoc.m_dwColor);
        const D3DXVECTOR3 c = KeyPosition(k.vOffset, k.dwFlags);
        const D3DXVECTOR3 r = right * size, u = up * size;
        const D3DXVECTOR3 corner[4] = {c - r + u, c + r + u, c - r - u, c + r - u};
        const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        STressVertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {corner[i].x, corner[i].y, corner[i].z, color, uv[i][0], uv[i][1]};
        CEffectDrawState::Use(dev, k.dwBlend, KeyTexture(k.dwTexSlot, texture));
        dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(STressVertex));
    }
}

void CTressEffectPlayer::DrawMeshes(IDirect3DDevice8* dev)
{
    const CTressEffectLib* lib = CTressEffectLib::GetTressEffectLib();
    const CMeshAniMng* meshes = lib ? lib->GetMeshMng() : nullptr;
    if (!meshes) return;
    for (const STressMeshKey& k : m_pEffect->m_arrMesh)
    {
        if (m_fElapsed < k.fStart || m_fElapsed > k.fEnd) continue;
        // Only a mesh already read: the caller loads what Build listed.
        CMeshAniData* mesh = meshes->TryQueryTress(m_pEffect->m_arrMeshID[k.dwMeshSlot]);
        if (!mesh || mesh->GetNumFrames() == 0) continue;
        // The mesh's own frames run from the key's start, round and round.
        const double played = std::floor(static_cast<double>(m_fElapsed - k.fStart) * mesh->GetFramesPerSecond());
        const DWORD frame = std::isfinite(played) && played > 0.0
                                ? static_cast<DWORD>(std::fmod(played, static_cast<double>(mesh->GetNumFrames())))
                                : 0;
        const float s = k.fScale * m_assoc.m_fScale;
        D3DXMATRIX world;
        D3DXMatrixScaling(&world, s, s, s);
        world *= m_matWorld;
        const D3DXVECTOR3 at = KeyPosition(k.vOffset, k.dwFlags);
        world._41 = at.x, world._42 = at.y, world._43 = at.z;
        CEffectDrawState::Use(dev, TRESS_BLEND_ALPHA, nullptr);
        const D3DCOLOR tint = TressModulate(k.colTint, m_assoc.m_dwColor);
        if (tint == 0xFFFFFFFFu)
            mesh->Render(frame, &world);
        else
            mesh->RenderForceColor(frame, tint, &world);
    }
}

void CTressEffectPlayer::DrawTrails(IDirect3DDevice8* dev, IDirect3DTexture8* texture)
{
    const CTressEffectData& fx = *m_pEffect;
    for (size_t i = 0; i < fx.m_arrTrail.size() && i < m_arrTrailSamples.size(); ++i)
    {
        const STressTrailKey& key = fx.m_arrTrail[i];
        const std::vector<STrailSample>& samples = m_arrTrailSamples[i];
        if (samples.size() < 2) continue;
        std::vector<STressVertex> strip;
        strip.reserve(samples.size() * 2);
        for (size_t n = 0; n < samples.size(); ++n)
        {
            const STrailSample& s = samples[n];
            const float fade = std::clamp(1.0f - (m_fElapsed - s.fTime) / key.fLife, 0.0f, 1.0f);
            const auto alpha = static_cast<uint32_t>(std::lround(fade * 255.0f));
            const D3DCOLOR fadeColor = D3DCOLOR_ARGB(alpha, 255, 255, 255);
            const D3DCOLOR cb = TressModulate(TressModulate(s.colBase, fadeColor), m_assoc.m_dwColor);
            const D3DCOLOR ct = TressModulate(TressModulate(s.colTip, fadeColor), m_assoc.m_dwColor);
            const float u = static_cast<float>(n) / static_cast<float>(samples.size() - 1);
            strip.push_back({s.vBase.x, s.vBase.y, s.vBase.z, cb, u, 1.0f});
            strip.push_back({s.vTip.x, s.vTip.y, s.vTip.z, ct, u, 0.0f});
        }
        CEffectDrawState::Use(dev, key.dwBlend, KeyTexture(key.dwTexSlot, texture));
        dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, static_cast<UINT>(strip.size() - 2), strip.data(),
                             sizeof(STressVertex));
    }
}
