#pragma once
// A vertex-shader program of the 3D library and the vertex format it reads. The device has
// no programmable vertex stage here: a created shader keeps its program's bytes, and applying
// it binds a shader context through the fixed-function pipeline.

#include <cstdint>
#include <vector>

#include "d3d8/D3D8.h"
#include "win32/types.h"

class IShaderContext;

namespace Vantor
{
class CVertexShader
{
public:
    // Program files larger than this are refused.
    static constexpr DWORD MAX_PROGRAM_SIZE = 1u << 20;

    CVertexShader() = default;
    virtual ~CVertexShader() = default;
    CVertexShader(const CVertexShader&) = delete;
    CVertexShader& operator=(const CVertexShader&) = delete;

    void SetFVF(DWORD fvf) { m_dwFVF = fvf; }
    DWORD GetFVF() const { return m_dwFVF; }

    // Reads the program file (a created shader is released first). E_FAIL without a device
    // or a name, or when the file cannot be read or is empty or too large.
    virtual HRESULT CreateFromFile(IDirect3DDevice8* device, const char* fileName, int flags);
    virtual void Release();
    int IsCreated() const { return m_bCreated; }
    const std::vector<uint8_t>& GetProgram() const { return m_program; }

    // Binds the context for the next draws. E_FAIL when the shader is not created or the
    // device or the context is null.
    virtual HRESULT Apply(IDirect3DDevice8* device, IShaderContext* context);

private:
    DWORD m_dwFVF = 0;
    int m_bCreated = 0;
    std::vector<uint8_t> m_program;
};
}  // namespace Vantor
