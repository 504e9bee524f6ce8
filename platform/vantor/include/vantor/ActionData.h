#pragma once
// Skeletal action data: per frame one local matrix per bone (relative to its parent) and the
// frame's time in seconds from the action's start, never decreasing.

#include <cstdint>
#include <vector>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CBXArchive;

namespace Vantor
{
// Action files start with the magic "VACT" and a version: 1 stores full 4x4 matrices,
// 2 stores the first three columns only (the fourth is 0, 0, 0, 1).
inline constexpr uint32_t ACT_FILE_MAGIC = 0x54434156;
inline constexpr DWORD ACT_FILE_VERSION_FULL = 1;
inline constexpr DWORD ACT_FILE_VERSION_CONDENSED = 2;

// Loading: reads and checks the head and gives its version; storing: writes the head of
// *version. E_FAIL for a wrong magic, an unknown version, a short input or a null version.
HRESULT SerializeActFileHead(CBXArchive& ar, DWORD* version);

class CActionData
{
public:
    static constexpr DWORD MAX_MATRICES_PER_FRAME = 1024;
    static constexpr DWORD MAX_FRAMES = 65536;
    // While 0, condensed (version 2) bodies are refused.
    static int m_bUseCondenseModeLoad;

    CActionData() = default;
    virtual ~CActionData() = default;
    CActionData(const CActionData&) = delete;
    CActionData& operator=(const CActionData&) = delete;

    // Loading reads the body of `version` from an archive standing `position` bytes into an
    // input of `size` bytes; counts are checked against the bytes left and a bad body leaves
    // the data cleared with E_FAIL. Storing writes the body of `version` (position and size
    // unused). Archive exceptions never leave.
    HRESULT Serialize(CBXArchive& ar, DWORD version, DWORD position, DWORD size);

    // Takes frames given in memory: `frames` times `matricesPerFrame` matrices, frame after
    // frame, and one time per frame. E_FAIL (data unchanged) for counts out of range or times
    // that are negative, not finite or decreasing.
    HRESULT Create(DWORD matricesPerFrame, DWORD frames, const D3DXMATRIX* matrices, const float* times);
    // Frees the frames.
    void Clear();

    const D3DXMATRIX* GetMatrixList() const { return m_matrices.empty() ? nullptr : m_matrices.data(); }
    DWORD GetNumMatrixPerFrame() const { return m_dwMatricesPerFrame; }
    DWORD GetNumFrame() const { return static_cast<DWORD>(m_times.size()); }
    // The matrices of one frame; null out of range.
    const D3DXMATRIX* GetFrameMatrices(DWORD frame) const;
    // The frame times (seconds from the start); null without frames.
    const float* GetFrameTime() const { return m_times.empty() ? nullptr : m_times.data(); }
    // One frame's time; 0 out of range.
    float GetFrameValue(DWORD frame) const { return frame < m_times.size() ? m_times[frame] : 0.0f; }

    // The identifier of the action these frames belong to (named apart from an index-library
    // item's own GetID, which classes deriving from both carry).
    DWORD GetActionID() const { return m_dwID; }
    void SetActionID(DWORD id) { m_dwID = id; }

    LONG AddRef() { return ++m_nRef; }
    // Never below 0.
    LONG ReleaseRef() { return m_nRef > 0 ? --m_nRef : 0; }
    LONG GetRefCount() const { return m_nRef; }

private:
    HRESULT Load(CBXArchive& ar, DWORD version, uint64_t left);
    void Store(CBXArchive& ar, DWORD version) const;

    DWORD m_dwID = 0xFFFFFFFF;
    LONG m_nRef = 0;
    DWORD m_dwMatricesPerFrame = 0;
    std::vector<D3DXMATRIX> m_matrices;
    std::vector<float> m_times;
};
}  // namespace Vantor
