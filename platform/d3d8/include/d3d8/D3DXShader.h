#pragma once
// The shader assembler: pixel shader text of version 1.0 or 1.1 into the token stream of
// d3d8/D3D8Shader.h.
//
// Text: one instruction a line; blanks, tabs and comments ("//" or ";" to the line's end)
// are skipped. The first instruction is "ps.1.0" or "ps.1.1". Instructions: tex tN; mov,
// mul, mad and lrp (1, 2, 3, 3 sources) with an optional "_sat"; def cN, a, b, c, d. A
// line starting with "+" is issued with the one before. Destinations r0-r1 (tN for tex)
// with a mask of x, y, z, w (or r, g, b, a) in that order; sources r0-r1, t0-t3, c0-c7,
// v0-v1, optionally negated ("-") and swizzled (one component, or four).

#include <cstdint>
#include <vector>

#include "win32/types.h"

// A reference-counted block of bytes.
class ID3DXBuffer
{
public:
    explicit ID3DXBuffer(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    ID3DXBuffer(const ID3DXBuffer&) = delete;
    ID3DXBuffer& operator=(const ID3DXBuffer&) = delete;
    ULONG AddRef() { return ++m_refs; }
    ULONG Release();
    void* GetBufferPointer() { return m_bytes.data(); }
    DWORD GetBufferSize() const { return static_cast<DWORD>(m_bytes.size()); }

private:
    ~ID3DXBuffer() = default;
    std::vector<uint8_t> m_bytes;
    ULONG m_refs = 1;
};
using LPD3DXBUFFER = ID3DXBuffer*;

// S_OK with the tokens in *compiled. E_FAIL for text that is not a shader above (with a
// "line N: reason" text, zero-ended, in *errors when asked), E_INVALIDARG without text or
// compiled. constants is not used and is set to null.
HRESULT D3DXAssembleShader(const void* source, UINT length, DWORD flags, ID3DXBuffer** constants,
                           ID3DXBuffer** compiled, ID3DXBuffer** errors);
