#include "vantor/VertexShader.h"

#include "brelix/BXFile.h"
#include "vantor/ShaderContext.h"

namespace Vantor
{
HRESULT CVertexShader::CreateFromFile(IDirect3DDevice8* device, const char* fileName, int)
{
    Release();
    if (!device || !fileName) return E_FAIL;
    D3DCAPS8 caps{};
    if (FAILED(device->GetDeviceCaps(&caps)) || caps.VertexShaderVersion < kVersion11) return E_FAIL;
    CBXFile file;
    if (FAILED(file.Open(fileName, 0))) return E_FAIL;
    const int64_t length = file.GetLength();
    if (length <= 0 || length > MAX_PROGRAM_SIZE) return E_FAIL;
    std::vector<uint8_t> program(static_cast<size_t>(length));
    if (file.Read(program.data(), static_cast<uint32_t>(length)) != static_cast<uint32_t>(length)) return E_FAIL;
    // The device has no programmable vertex stage to take the program.
    return D3DERR_INVALIDCALL;
}

void CVertexShader::Release()
{
    m_program.clear();
    m_bCreated = 0;
}

HRESULT CVertexShader::Apply(IDirect3DDevice8* device, IShaderContext* context)
{
    if (!m_bCreated || !device || !context) return E_FAIL;
    return context->ApplyToDevice(device);
}
}  // namespace Vantor
