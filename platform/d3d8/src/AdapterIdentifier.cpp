#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "GlContext.h"
#include "d3d8/D3D8.h"

namespace
{
constexpr const char* kFallbackDescription = "Direct3D 8 over OpenGL";

// The renderer's name, from a context made and dropped on a thread of its own so that no
// thread's current context changes; the fallback text without OpenGL.
const std::string& RendererName()
{
    static std::string name;
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       std::thread reader(
                           []
                           {
                               d3d8impl::GlContext context;
                               if (!context.Create(nullptr, nullptr)) return;
                               const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
                               if (text && *text) name = text;
                           });
                       reader.join();
                       if (name.empty()) name = kFallbackDescription;
                   });
    return name;
}

void CopyIdentifierText(char (&out)[MAX_DEVICE_IDENTIFIER_STRING], const std::string& text)
{
    const size_t n = std::min(text.size(), static_cast<size_t>(MAX_DEVICE_IDENTIFIER_STRING - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}
}  // namespace

HRESULT IDirect3D8::GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier)
{
    if (adapter != 0 || !identifier || (flags & ~D3DENUM_NO_WHQL_LEVEL) != 0) return D3DERR_INVALIDCALL;
    *identifier = D3DADAPTER_IDENTIFIER8{};
    CopyIdentifierText(identifier->Driver, "opengl");
    CopyIdentifierText(identifier->Description, RendererName());
    identifier->DriverVersion.QuadPart = static_cast<LONGLONG>(kD3D8FileVersion);
    return D3D_OK;
}
