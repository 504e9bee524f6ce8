#pragma once
// Baked vertex colours of a placed object's meshes: per mesh one record of frames, each frame
// run-length coded 16-bit colours (a 16-bit colour and a repeat count per 3-byte run). The
// encoders make the code from a vertex buffer or a 16-bit colour array; the decoders write
// colours back into a vertex buffer, plainly or blended between two codes.

#include <cstdint>
#include <vector>

#include "vantor/MeshFrame.h"
#include "win32/types.h"

class CBXArchive;

// The most runs a frame holds: its code size is a 16-bit count of bytes.
constexpr DWORD kMaxDiffuseRuns = 21845;

// A 32-bit A8R8G8B8 colour as 16 bits (alpha flag, then 5 bits each of red, green, blue).
uint16_t PackDiffuse555(DWORD argb);
// A 16-bit colour as A8R8G8B8 (alpha always 0xFF).
DWORD ExpandDiffuse555(uint16_t c);

// Run-length codes the colours of a vertex buffer (their raw 32-bit values start runs).
class CDiffuseInfoEncoder32
{
public:
    explicit CDiffuseInfoEncoder32(const STressVerticesEntry* entry);
    // The code, its size and the vertex count; E_FAIL (nothing made) without vertices, for
    // more than 65535 vertices or more than kMaxDiffuseRuns runs.
    HRESULT Encode(std::vector<uint8_t>& code, WORD& codeSize, WORD& vertexCount) const;

private:
    const uint8_t* m_pDiffuse = nullptr;
    DWORD m_dwNumVertices = 0;
    DWORD m_dwStride = 0;
};

// Run-length codes an array of 16-bit colours.
class CDiffuseInfoEncoder555
{
public:
    CDiffuseInfoEncoder555(const uint16_t* colours, DWORD count) : m_pColours(colours), m_dwCount(count) {}
    HRESULT Encode(std::vector<uint8_t>& code, WORD& codeSize, WORD& vertexCount) const;

private:
    const uint16_t* m_pColours;
    DWORD m_dwCount;
};

// One frame of vertex colours: the run-length code, or a plain array of 16-bit colours while
// the encoded size is 0.
struct SSceneObjDiffuseFrameInfo
{
    SSceneObjDiffuseFrameInfo() = default;
    SSceneObjDiffuseFrameInfo(const SSceneObjDiffuseFrameInfo&) = delete;
    SSceneObjDiffuseFrameInfo& operator=(const SSceneObjDiffuseFrameInfo&) = delete;
    SSceneObjDiffuseFrameInfo(SSceneObjDiffuseFrameInfo&&) = default;
    SSceneObjDiffuseFrameInfo& operator=(SSceneObjDiffuseFrameInfo&&) = default;

    int IsEncoded() const { return m_wNumVertices && m_wEncodedSize ? 1 : 0; }
    // A plain array of `count` colours, each 0xFFFF.
    void NewDiffuseArray(WORD count);
    void DeleteDiffuseArray();
    // Codes the entry's colours; an entry without vertices or colours (or one that does not
    // fit a frame: reported) leaves the frame empty.
    void InitFromVerticesEntry(const STressVerticesEntry* entry);
    // Writes the colours when the frame's vertex count equals the entry's; else nothing.
    void ApplyToVerticesEntry(STressVerticesEntry* entry) const;
    // The frame in the form of the record version `version`; a bad frame throws
    // CBXArchiveException.
    void Serialize(CBXArchive& ar, uint8_t version);

    uint16_t* GetPlainColours() { return m_wEncodedSize ? nullptr : reinterpret_cast<uint16_t*>(m_Data.data()); }

    WORD m_wNumVertices = 0;
    WORD m_wEncodedSize = 0;
    std::vector<uint8_t> m_Data;
};

// The colour frames of one mesh.
struct SSceneObjDiffuseInfo
{
    static constexpr uint8_t kVersion = 2;

    SSceneObjDiffuseInfo() = default;
    virtual ~SSceneObjDiffuseInfo() = default;
    SSceneObjDiffuseInfo(const SSceneObjDiffuseInfo&) = delete;
    SSceneObjDiffuseInfo& operator=(const SSceneObjDiffuseInfo&) = delete;

    void Clear() { m_nMeshContainer = -2; }
    void NewFramesArray(DWORD count);
    void DeleteFramesArray();
    DWORD GetNumFrames() const { return static_cast<DWORD>(m_Frames.size()); }
    SSceneObjDiffuseFrameInfo* GetFrame(DWORD i) { return i < m_Frames.size() ? &m_Frames[i] : nullptr; }
    virtual void Serialize(CBXArchive& ar);

    int32_t m_nMeshContainer = -2;
    std::vector<SSceneObjDiffuseFrameInfo> m_Frames;
};

// Writes, for each of `vertexCount` vertices, the first code's colour weighted by factor / 255
// plus the second code's weighted by 1 - factor / 255 (alpha 0xFF). Both codes are walked
// within their own bytes; vertices beyond either code or the entry are left alone.
void BlendDiffuseCodes(const uint8_t* code1, WORD size1, const uint8_t* code2, WORD size2, WORD vertexCount,
                       uint8_t factor, STressVerticesEntry* entry);
