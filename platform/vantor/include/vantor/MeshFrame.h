#pragma once
// The vertices of one frame of a mesh (CMeshFrame), a set of frames (CMeshContainer: a
// mesh's own vertices or a clone whose colours a user changes), and the view a caller gets
// while it accesses a frame's vertices (STressVerticesEntry).

#include <cstdint>
#include <vector>

#include "win32/types.h"

// The vertices of a frame while they are accessed: the byte stride between two vertices,
// their count, and the A8R8G8B8 colour of the first vertex (null when the vertices carry no
// colour); the colour of vertex i lies i × stride bytes further.
struct STressVerticesEntry
{
    DWORD dwStride = 0;
    DWORD dwNumVertices = 0;
    DWORD* pDiffuse = nullptr;
};

class CMeshFrame
{
public:
    CMeshFrame() = default;
    // The frame's vertices in the given format (see docs/texture-mesh-formats.md).
    CMeshFrame(const uint8_t* vertices, DWORD count, DWORD stride, DWORD diffuseOffset);

    // Fills the entry with the frame's vertices, which the caller may change until
    // EndAccessVertices. E_FAIL for a null entry or a frame already being accessed.
    HRESULT BeginAccessVertices(STressVerticesEntry* entry);
    // Ends the access; bChanged non-zero says the colours were changed.
    void EndAccessVertices(int bChanged);

    DWORD GetNumVertices() const { return m_dwNumVertices; }
    DWORD GetStride() const { return m_dwStride; }
    const uint8_t* GetVertices() const { return m_Vertices.data(); }
    // Times an access ended with a change.
    DWORD GetChangeCount() const { return m_dwChanges; }

private:
    std::vector<uint8_t> m_Vertices;
    DWORD m_dwNumVertices = 0;
    DWORD m_dwStride = 0;
    DWORD m_dwDiffuseOffset = 0xFFFFFFFFu;  // none
    bool m_bAccessed = false;
    DWORD m_dwChanges = 0;
};

class CMeshContainer
{
public:
    DWORD GetNumFrames() const { return static_cast<DWORD>(m_Frames.size()); }
    // The frame array; null without frames.
    CMeshFrame* GetFrames() { return m_Frames.empty() ? nullptr : m_Frames.data(); }
    const CMeshFrame* GetFrames() const { return m_Frames.empty() ? nullptr : m_Frames.data(); }
    CMeshFrame* GetFrame(DWORD index) { return index < m_Frames.size() ? &m_Frames[index] : nullptr; }

    std::vector<CMeshFrame> m_Frames;
};
