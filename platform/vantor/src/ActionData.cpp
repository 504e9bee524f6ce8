#include "vantor/ActionData.h"

#include <algorithm>
#include <cmath>

#include "ArchiveBudget.h"
#include "brelix/BXArchive.h"

namespace Vantor
{
int CActionData::m_bUseCondenseModeLoad = 0;

namespace
{
bool ValidFrameTimes(const float* times, DWORD frames)
{
    float last = 0.0f;
    for (DWORD f = 0; f < frames; ++f)
    {
        if (!std::isfinite(times[f]) || times[f] < last) return false;
        last = times[f];
    }
    return true;
}

uint32_t ActionMatrixBytes(DWORD version)
{
    return version == ACT_FILE_VERSION_CONDENSED ? 48u : 64u;
}
}  // namespace

HRESULT SerializeActFileHead(CBXArchive& ar, DWORD* version)
{
    return SerializeFileHead(ar, ACT_FILE_MAGIC, version, ACT_FILE_VERSION_FULL, ACT_FILE_VERSION_CONDENSED);
}

HRESULT CActionData::Serialize(CBXArchive& ar, DWORD version, DWORD position, DWORD size)
{
    if (version != ACT_FILE_VERSION_FULL && version != ACT_FILE_VERSION_CONDENSED) return E_FAIL;
    try
    {
        if (ar.IsStoring())
        {
            Store(ar, version);
            return S_OK;
        }
        const HRESULT hr = Load(ar, version, position <= size ? size - position : 0);
        if (FAILED(hr)) Clear();
        return hr;
    }
    catch (const CBXArchiveException&)
    {
        if (ar.IsLoading()) Clear();
        return E_FAIL;
    }
}

HRESULT CActionData::Load(CBXArchive& ar, DWORD version, uint64_t left)
{
    Clear();
    if (version == ACT_FILE_VERSION_CONDENSED && !m_bUseCondenseModeLoad) return E_FAIL;
    // The caller's size may claim more than the file holds.
    CBudgetReader in(ar, std::min<uint64_t>(left, ArchiveBytesLeft(ar)));
    uint32_t perFrame = 0, frames = 0;
    if (!in.Get(perFrame) || !in.Get(frames)) return E_FAIL;
    if (perFrame == 0 || perFrame > MAX_MATRICES_PER_FRAME || frames > MAX_FRAMES) return E_FAIL;
    const uint64_t matrixCount = static_cast<uint64_t>(perFrame) * frames;
    const uint32_t matrixBytes = ActionMatrixBytes(version);
    if (!in.Has(frames, 4) || !in.Has(matrixCount, matrixBytes) ||
        static_cast<uint64_t>(frames) * 4 + matrixCount * matrixBytes > in.Left())
        return E_FAIL;

    std::vector<float> times(frames);
    for (float& t : times) in.Get(t);
    if (!ValidFrameTimes(times.data(), frames)) return E_FAIL;
    std::vector<D3DXMATRIX> matrices(matrixCount);
    for (D3DXMATRIX& m : matrices)
    {
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < 3; ++c) in.Get(m.m[r][c]);
            if (version == ACT_FILE_VERSION_CONDENSED)
                m.m[r][3] = r == 3 ? 1.0f : 0.0f;
            else
                in.Get(m.m[r][3]);
        }
    }
    m_dwMatricesPerFrame = perFrame;
    m_times = std::move(times);
    m_matrices = std::move(matrices);
    return S_OK;
}

void CActionData::Store(CBXArchive& ar, DWORD version) const
{
    ar << static_cast<uint32_t>(m_dwMatricesPerFrame) << static_cast<uint32_t>(m_times.size());
    for (float t : m_times) ar << t;
    for (const D3DXMATRIX& m : m_matrices)
    {
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < 3; ++c) ar << m.m[r][c];
            if (version != ACT_FILE_VERSION_CONDENSED) ar << m.m[r][3];
        }
    }
}

HRESULT CActionData::Create(DWORD matricesPerFrame, DWORD frames, const D3DXMATRIX* matrices, const float* times)
{
    if (matricesPerFrame == 0 || matricesPerFrame > MAX_MATRICES_PER_FRAME || frames > MAX_FRAMES) return E_FAIL;
    if (frames > 0 && (!matrices || !times || !ValidFrameTimes(times, frames))) return E_FAIL;
    m_dwMatricesPerFrame = matricesPerFrame;
    m_times.assign(times, times + frames);
    m_matrices.assign(matrices, matrices + static_cast<size_t>(matricesPerFrame) * frames);
    return S_OK;
}

void CActionData::Clear()
{
    m_dwMatricesPerFrame = 0;
    m_times.clear();
    m_times.shrink_to_fit();
    m_matrices.clear();
    m_matrices.shrink_to_fit();
}

const D3DXMATRIX* CActionData::GetFrameMatrices(DWORD frame) const
{
    if (frame >= m_times.size()) return nullptr;
    return m_matrices.data() + static_cast<size_t>(frame) * m_dwMatricesPerFrame;
}
}  // namespace Vantor
