// The Draw*Primitive* calls: checks, vertex arrays and the OpenGL draw.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "DeviceCore.h"

namespace d3d8impl
{
namespace
{
GLenum ModeOf(D3DPRIMITIVETYPE type)
{
    switch (type)
    {
        case D3DPT_POINTLIST:
            return GL_POINTS;
        case D3DPT_LINELIST:
            return GL_LINES;
        case D3DPT_LINESTRIP:
            return GL_LINE_STRIP;
        case D3DPT_TRIANGLELIST:
            return GL_TRIANGLES;
        case D3DPT_TRIANGLESTRIP:
            return GL_TRIANGLE_STRIP;
        default:
            return GL_TRIANGLE_FAN;
    }
}

UINT MaxIndex(const void* data, bool index32, UINT start, UINT count)
{
    UINT best = 0;
    if (index32)
    {
        const auto* p = static_cast<const uint32_t*>(data) + start;
        for (UINT i = 0; i < count; ++i) best = p[i] > best ? p[i] : best;
    }
    else
    {
        const auto* p = static_cast<const uint16_t*>(data) + start;
        for (UINT i = 0; i < count; ++i) best = p[i] > best ? p[i] : best;
    }
    return best;
}

enum : uint32_t
{
    kNormalArray = 1,
    kColorArray = 2,
    kSpecularArray = 4,
    kTexArray0 = 8,
};
}  // namespace

HRESULT DeviceCore::Draw(D3DPRIMITIVETYPE type, UINT primitiveCount, const uint8_t* vertices, BufferData* vb,
                         UINT vertexBytes, UINT stride, UINT firstVertex, UINT vertexCount, const void* indexData,
                         BufferData* ib, bool index32, UINT startIndex, UINT base)
{
    UINT vsize = FvfVertexSize(fvf);
    UINT count = VerticesFor(type, primitiveCount);
    if (vsize == 0 || count == 0 || stride < vsize) return D3DERR_INVALIDCALL;
    bool indexed = indexData || ib;
    // Every vertex the draw can reach must lie inside the vertex data.
    uint64_t reach;
    if (indexed)
    {
        UINT indexBytes = index32 ? 4 : 2;
        const void* indexSource = ib ? ib->bytes.data() : indexData;
        if (ib && (uint64_t(startIndex) + count) * indexBytes > ib->bytes.size()) return D3DERR_INVALIDCALL;
        UINT top;
        if (ib && maxIndexKey == ib && maxIndexVersion == ib->version && maxIndexStart == startIndex &&
            maxIndexCount == count)
        {
            top = maxIndexValue;
        }
        else
        {
            top = MaxIndex(indexSource, index32, startIndex, count);
            if (ib)
            {
                maxIndexKey = ib;
                maxIndexVersion = ib->version;
                maxIndexStart = startIndex;
                maxIndexCount = count;
                maxIndexValue = top;
            }
        }
        if (!ib && top >= firstVertex + vertexCount) return D3DERR_INVALIDCALL;
        reach = uint64_t(base) + top + 1;
    }
    else
    {
        reach = uint64_t(firstVertex) + count;
    }
    if (vb && (reach - 1) * stride + vsize > vertexBytes) return D3DERR_INVALIDCALL;
    if (lost) return D3D_OK;
    if (recording)
    {
        const uint8_t* indices = nullptr;
        if (indexed)
            indices = static_cast<const uint8_t*>(ib ? static_cast<const void*>(ib->bytes.data()) : indexData) +
                      size_t(startIndex) * (index32 ? 4 : 2);
        RecordDraw(type, primitiveCount, indexed, vb ? vb->bytes.data() : vertices,
                   vb ? vertexBytes : UINT(reach) * stride, stride, indexed ? startIndex : firstVertex, indices,
                   index32, indexed ? base : firstVertex);
    }

    Current();
    CollectGarbage();
    BindTarget();
    bool pretransformed = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    ApplyStates(pretransformed, fvf);
    ApplyPixelShader();

    // Vertex arrays: from the buffer object, or from memory for user pointers and for
    // pre-transformed vertices (whose positions are rewritten for OpenGL).
    const uint8_t* cpu = vb ? vb->bytes.data() : vertices;
    uint32_t vbo = 0;
    if (vb && !pretransformed) vbo = BufferName(*vb, false);
    const uint8_t* source = vbo ? nullptr : cpu;
    bool sameArrays = !pretransformed && vbo && lastArrayBuffer == vbo && lastArraySource == vb &&
                      lastArrayFvf == fvf && lastArrayStride == stride && lastArrayVersion == vb->version;
    if (!sameArrays)
    {
        KV_GL(*this, glBindBuffer(GL_ARRAY_BUFFER, vbo));
        UINT offset = 0;
        UINT pos = fvf & D3DFVF_POSITION_MASK;
        if (pretransformed)
        {
            UINT lo = indexed ? base : firstVertex;
            UINT hi = static_cast<UINT>(reach);
            scratch.assign(size_t(hi) * 4, 0.0f);
            for (UINT v = lo; v < hi; ++v)
            {
                float xyzw[4];
                std::memcpy(xyzw, cpu + size_t(v) * stride, sizeof xyzw);
                float w = xyzw[3] > 0.0f ? 1.0f / xyzw[3] : 1.0f;
                float* out = &scratch[size_t(v) * 4];
                out[0] = xyzw[0] * w;
                out[1] = xyzw[1] * w;
                out[2] = xyzw[2] * w;
                out[3] = w;
            }
            KV_GL(*this, glVertexPointer(4, GL_FLOAT, 0, scratch.data()));
            offset = 16;
        }
        else
        {
            KV_GL(*this, glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), source));
            offset = 12 + 4 * ((pos - D3DFVF_XYZ) / 2);
        }
        KV_GL(*this, glEnableClientState(GL_VERTEX_ARRAY));
        uint32_t on = 0;
        if (fvf & D3DFVF_NORMAL)
        {
            KV_GL(*this, glNormalPointer(GL_FLOAT, static_cast<GLsizei>(stride), source + offset));
            on |= kNormalArray;
            offset += 12;
        }
        if (fvf & D3DFVF_PSIZE) offset += 4;
        if (fvf & D3DFVF_DIFFUSE)
        {
            KV_GL(*this, glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride), source + offset));
            on |= kColorArray;
            offset += 4;
        }
        if (fvf & D3DFVF_SPECULAR)
        {
            KV_GL(*this,
                  glSecondaryColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride), source + offset));
            on |= kSpecularArray;
            offset += 4;
        }
        UINT texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
        UINT texOffset[8] = {}, texSize[8] = {};
        for (UINT i = 0; i < texCount; ++i)
        {
            static const UINT kFloats[4] = {2, 3, 4, 1};
            texSize[i] = kFloats[(fvf >> (16 + 2 * i)) & 3];
            texOffset[i] = offset;
            offset += 4 * texSize[i];
        }
        for (int u = 0; u < glUnits; ++u)
        {
            UINT set = tss[u][D3DTSS_TEXCOORDINDEX] & 0xFFFF;
            bool want = set < texCount;
            if (clientUnit != u)
            {
                KV_GL(*this, glClientActiveTexture(GL_TEXTURE0 + u));
                clientUnit = u;
            }
            if (want)
            {
                KV_GL(*this, glTexCoordPointer(static_cast<GLint>(texSize[set]), GL_FLOAT, static_cast<GLsizei>(stride),
                                               source + texOffset[set]));
                on |= kTexArray0 << u;
            }
            bool was = (arraysOn & (kTexArray0 << u)) != 0;
            if (want && !was) KV_GL(*this, glEnableClientState(GL_TEXTURE_COORD_ARRAY));
            if (!want && was) KV_GL(*this, glDisableClientState(GL_TEXTURE_COORD_ARRAY));
        }
        auto toggle = [&](uint32_t bit, GLenum array)
        {
            bool want = (on & bit) != 0, was = (arraysOn & bit) != 0;
            if (want && !was) KV_GL(*this, glEnableClientState(array));
            if (!want && was) KV_GL(*this, glDisableClientState(array));
        };
        toggle(kNormalArray, GL_NORMAL_ARRAY);
        toggle(kColorArray, GL_COLOR_ARRAY);
        toggle(kSpecularArray, GL_SECONDARY_COLOR_ARRAY);
        if (!(on & kColorArray)) KV_GL(*this, glColor4f(1.0f, 1.0f, 1.0f, 1.0f));
        if (!(on & kNormalArray)) KV_GL(*this, glNormal3f(0.0f, 0.0f, -1.0f));
        arraysOn = on;
        lastArrayBuffer = vbo;
        lastArraySource = vbo ? static_cast<const void*>(vb) : nullptr;
        lastArrayFvf = vbo ? fvf : 0xFFFFFFFFu;
        lastArrayStride = stride;
        lastArrayVersion = vb ? vb->version : 0;
    }

    GLenum mode = ModeOf(type);
    if (!indexed)
    {
        KV_GL(*this, glDrawArrays(mode, static_cast<GLint>(firstVertex), static_cast<GLsizei>(count)));
        return D3D_OK;
    }
    GLenum indexType = index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    size_t indexOffset = size_t(startIndex) * (index32 ? 4 : 2);
    if (ib && !pretransformed)
    {
        BufferName(*ib, true);
        KV_GL(*this, glDrawElementsBaseVertex(mode, static_cast<GLsizei>(count), indexType,
                                              reinterpret_cast<const void*>(indexOffset), static_cast<GLint>(base)));
        return D3D_OK;
    }
    KV_GL(*this, glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    const uint8_t* indexBytes = ib ? ib->bytes.data() : static_cast<const uint8_t*>(indexData);
    KV_GL(*this, glDrawElementsBaseVertex(mode, static_cast<GLsizei>(count), indexType, indexBytes + indexOffset,
                                          static_cast<GLint>(base)));
    return D3D_OK;
}

void DeviceCore::RecordDraw(D3DPRIMITIVETYPE type, UINT primitiveCount, bool indexed, const uint8_t* vertices,
                            UINT vertexBytes, UINT stride, UINT start, const void* indices, bool index32, UINT base)
{
    // The triangles, each as its three vertices (strips and fans unrolled, indices resolved).
    std::vector<uint8_t>& tris = recordedTriangles.emplace_back();
    const bool triangles = type == D3DPT_TRIANGLELIST || type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN;
    if (triangles && vertices)
    {
        auto vertexAt = [&](UINT k)
        {
            const UINT i = !indices  ? k
                           : index32 ? static_cast<const uint32_t*>(indices)[k]
                                     : static_cast<const uint16_t*>(indices)[k];
            return uint64_t(base) + i;
        };
        tris.reserve(size_t(primitiveCount) * 3 * stride);
        for (UINT p = 0; p < primitiveCount; ++p)
        {
            UINT corner[3] = {3 * p, 3 * p + 1, 3 * p + 2};
            if (type == D3DPT_TRIANGLESTRIP)  // every second triangle keeps the first's winding
                corner[0] = p + (p & 1), corner[1] = p + 1 - (p & 1), corner[2] = p + 2;
            else if (type == D3DPT_TRIANGLEFAN)
                corner[0] = 0, corner[1] = p + 1, corner[2] = p + 2;
            for (UINT k : corner)
            {
                const uint64_t from = vertexAt(k) * stride;
                if (from + stride > vertexBytes)
                {
                    tris.clear();
                    break;
                }
                tris.insert(tris.end(), vertices + from, vertices + from + stride);
            }
        }
    }

    D3D8TestDraw& d = recorded.emplace_back();
    std::memset(&d, 0, sizeof d);
    d.type = type;
    d.primitiveCount = primitiveCount;
    d.indexed = indexed ? TRUE : FALSE;
    d.fvf = fvf;
    d.stream = stream;
    d.stride = stride;
    d.start = start;
    for (int i = 0; i < kStages; ++i)
    {
        d.textures[i] = textures[size_t(i)];
        d.textureTransforms[i] = texMatrix[size_t(i)];
        for (int k = 0; k < kStageStates; ++k) d.stageStates[i][k] = tss[size_t(i)][size_t(k)];
    }
    d.textureFactor = rs[D3DRS_TEXTUREFACTOR];
    d.world = world[0];
    d.view = view;
    d.projection = projection;
    for (int i = 0; i < kRenderStates; ++i) d.renderStates[i] = rs[size_t(i)];
    if (!indexed && vertices)
    {
        uint64_t from = uint64_t(start) * stride;
        if (from < vertexBytes)
        {
            uint64_t n = vertexBytes - from < sizeof d.vertices ? vertexBytes - from : sizeof d.vertices;
            d.vertexBytes = static_cast<UINT>(n);
            std::memcpy(d.vertices, vertices + from, size_t(n));
        }
    }
}

uint32_t DeviceCore::BufferName(BufferData& b, bool index)
{
    GLenum target = index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    std::lock_guard<std::mutex> guard(b.lock);
    if (b.glName && !b.dirty)
    {
        if (index) KV_GL(*this, glBindBuffer(target, b.glName));
        return b.glName;
    }
    if (!b.glName) KV_GL(*this, glGenBuffers(1, &b.glName));
    KV_GL(*this, glBindBuffer(target, b.glName));
    KV_GL(*this, glBufferData(target, static_cast<GLsizeiptr>(b.bytes.size()), b.bytes.data(),
                              (b.usage & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW));
    b.dirty = false;
    if (!index) lastArraySource = nullptr;
    return b.glName;
}
}  // namespace d3d8impl

HRESULT IDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    auto* c = m_core;
    if (!c->stream) return D3DERR_INVALIDCALL;
    auto* vb = c->stream->Data();
    return c->Draw(type, primitiveCount, nullptr, vb, static_cast<UINT>(vb->bytes.size()), c->streamStride, startVertex,
                   0, nullptr, nullptr, false, 0, 0);
}

HRESULT IDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                               UINT primitiveCount)
{
    auto* c = m_core;
    if (!c->stream || !c->indices) return D3DERR_INVALIDCALL;
    auto* vb = c->stream->Data();
    auto* ib = c->indices->Data();
    return c->Draw(type, primitiveCount, nullptr, vb, static_cast<UINT>(vb->bytes.size()), c->streamStride, minIndex,
                   numVertices, nullptr, ib, ib->format == D3DFMT_INDEX32, startIndex, c->baseVertex);
}

HRESULT IDirect3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride)
{
    if (!vertices) return D3DERR_INVALIDCALL;
    // Drawing from memory unbinds the stream, as Direct3D does.
    SetStreamSource(0, nullptr, 0);
    return m_core->Draw(type, primitiveCount, static_cast<const uint8_t*>(vertices), nullptr, 0, stride, 0, 0, nullptr,
                        nullptr, false, 0, 0);
}

HRESULT IDirect3DDevice8::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                                 UINT primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                                 const void* vertices, UINT stride)
{
    if (!vertices || !indices || (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    SetStreamSource(0, nullptr, 0);
    SetIndices(nullptr, 0);
    return m_core->Draw(type, primitiveCount, static_cast<const uint8_t*>(vertices), nullptr, 0, stride, minIndex,
                        numVertices, indices, nullptr, indexFormat == D3DFMT_INDEX32, 0, 0);
}
