#define GL_GLEXT_PROTOTYPES 1
#include "GlFormats.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace d3d8impl
{
bool GlFormatOf(D3DFORMAT format, GlFormat* out)
{
    switch (format)
    {
        case D3DFMT_A8R8G8B8:
            *out = GlFormat{GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false};
            return true;
        case D3DFMT_X8R8G8B8:
            *out = GlFormat{GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true};
            return true;
        case D3DFMT_R5G6B5:
            *out = GlFormat{GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true};
            return true;
        case D3DFMT_X1R5G5B5:
            *out = GlFormat{GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true};
            return true;
        case D3DFMT_A1R5G5B5:
            *out = GlFormat{GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
            return true;
        case D3DFMT_A4R4G4B4:
            *out = GlFormat{GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false};
            return true;
        case D3DFMT_X4R4G4B4:
            *out = GlFormat{GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true};
            return true;
        case D3DFMT_A8:
            *out = GlFormat{GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE, false};
            return true;
        case D3DFMT_L8:
            *out = GlFormat{GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, true};
            return true;
        case D3DFMT_A8L8:
            *out = GlFormat{GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, false};
            return true;
        default:
            return false;
    }
}
}  // namespace d3d8impl
