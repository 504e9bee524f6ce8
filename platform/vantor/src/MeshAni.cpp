#include "vantor/MeshAni.h"

#include <cmath>
#include <new>

#include "MeshImageBuffers.h"

CMeshAni::CMeshAni()
    : m_pData(nullptr),
      m_eMode(ANIPLAY_ONCE),
      m_fSpeed(1.0f),
      m_fPos(0.0f),
      m_fLastTime(0.0f),
      m_bPlaying(0),
      m_dwFrame(0)
{
}

CMeshAni::~CMeshAni() = default;

HRESULT CMeshAni::Build(CMeshAniData* data)
{
    Release();
    if (!data || !data->IsLoaded() || data->GetNumFrames() == 0) return E_FAIL;
    m_pData = data;
    UpdateFrame();
    return S_OK;
}

HRESULT CMeshAni::BuildFromFileInMemory(void* data, DWORD meshID)
{
    DWORD size = 0;
    if (!vantor_detail::MeshImageSize(data, &size))
    {
        Release();
        return E_FAIL;
    }
    return BuildFromFileInMemory(static_cast<const void*>(data), size, meshID);
}

HRESULT CMeshAni::BuildFromFileInMemory(const void* data, DWORD size, DWORD meshID)
{
    Release();
    std::unique_ptr<CMeshAniData> own(new (std::nothrow) CMeshAniData);
    if (!own) return E_OUTOFMEMORY;
    own->OnInitFromFileInMemory(data, size);
    if (!own->IsLoaded()) return E_FAIL;
    own->m_dwID = meshID;
    m_pOwnData = std::move(own);
    m_pData = m_pOwnData.get();
    UpdateFrame();
    return S_OK;
}

void CMeshAni::Release()
{
    m_pData = nullptr;
    m_pOwnData.reset();
    m_bPlaying = 0;
    m_fPos = 0.0f;
    m_dwFrame = 0;
}

float CMeshAni::GetDuration() const
{
    return m_pData ? static_cast<float>(m_pData->GetNumFrames()) / m_pData->GetFramesPerSecond() : 0.0f;
}

void CMeshAni::Play(float startTime, ENUM_ANIPLAY_MODE mode, int bFromPos, float startPos)
{
    if (!m_pData) return;
    m_eMode = mode;
    m_fLastTime = startTime;
    if (bFromPos) SetPos(startPos);
    m_bPlaying = 1;
    UpdateFrame();
}

void CMeshAni::Stop()
{
    m_bPlaying = 0;
}

void CMeshAni::Rewind(int bStop)
{
    m_fPos = 0.0f;
    if (bStop) m_bPlaying = 0;
    UpdateFrame();
}

void CMeshAni::SetSpeed(float speed)
{
    m_fSpeed = std::isfinite(speed) ? speed : 1.0f;
}

void CMeshAni::SetPos(float seconds)
{
    const float duration = GetDuration();
    m_fPos = std::isfinite(seconds) ? std::fmin(std::fmax(seconds, 0.0f), duration) : 0.0f;
    UpdateFrame();
}

void CMeshAni::FrameMove(float appTime)
{
    if (!m_pData || !m_bPlaying) return;
    const float step = (appTime - m_fLastTime) * m_fSpeed;
    m_fLastTime = appTime;
    if (!std::isfinite(step)) return;
    const float duration = GetDuration();
    float pos = m_fPos + step;
    if (m_eMode == ANIPLAY_LOOP || m_eMode == ANIPLAY_LOOP_BACKWARD)
    {
        pos = std::fmod(pos, duration);
        if (pos < 0.0f) pos += duration;
    }
    else if (pos >= duration || pos < 0.0f)
    {
        pos = pos < 0.0f ? 0.0f : duration;
        m_bPlaying = 0;
    }
    m_fPos = pos;
    UpdateFrame();
}

void CMeshAni::UpdateFrame()
{
    if (!m_pData) return;
    const DWORD frames = m_pData->GetNumFrames();
    const double at = std::floor(double(m_fPos) * m_pData->GetFramesPerSecond());
    const DWORD forward = at >= double(frames - 1) ? frames - 1 : static_cast<DWORD>(std::fmax(at, 0.0));
    const bool backward = m_eMode == ANIPLAY_ONCE_BACKWARD || m_eMode == ANIPLAY_LOOP_BACKWARD;
    m_dwFrame = backward ? frames - 1 - forward : forward;
}
