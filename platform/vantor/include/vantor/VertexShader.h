#pragma once
// A vertex-shader program of the 3D library and the vertex format it reads. The device has
// no programmable vertex stage here (it reports vertex shader version 0), so creation fails;
// a device that claims version 1.1 still cannot take the program.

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
    // The lowest vertex-shader version that runs programs (1.1).
    static constexpr DWORD kVersion11 = 0xFFFE0101u;

    CVertexShader() = default;
    virtual ~CVertexShader() = default;
    CVertexShader(const CVertexShader&) = delete;
    CVertexShader& operator=(const CVertexShader&) = delete;

    void SetFVF(DWORD fvf) { m_dwFVF = fvf; }
    DWORD GetFVF() const { return m_dwFVF; }

    // Reads the program file and hands it to the device (a created shader is released
    // first). E_FAIL without a device or a name, on a device below vertex shader 1.1, or when
    // the file cannot be read or is empty or too large; D3DERR_INVALIDCALL when the device
    // cannot take the program, which is always so here.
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
