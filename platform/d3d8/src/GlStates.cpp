// Direct3D's fixed-function state turned into OpenGL state, group by group, only where a
// group changed since the last draw.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DeviceCore.h"
#include "d3d8/D3D8Shader.h"

namespace d3d8impl
{
namespace
{
float AsFloat(DWORD d)
{
    float f;
    std::memcpy(&f, &d, sizeof f);
    return f;
}

void ColorOf(DWORD argb, float out[4])
{
    out[0] = ((argb >> 16) & 0xFF) / 255.0f;
    out[1] = ((argb >> 8) & 0xFF) / 255.0f;
    out[2] = (argb & 0xFF) / 255.0f;
    out[3] = (argb >> 24) / 255.0f;
}

GLenum CompareOf(DWORD f)
{
    static const GLenum k[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                               GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return f <= 8 ? k[f] : GL_ALWAYS;
}

GLenum BlendOf(DWORD b)
{
    switch (b)
    {
        case D3DBLEND_ZERO:
            return GL_ZERO;
        case D3DBLEND_ONE:
            return GL_ONE;
        case D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA:
            return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA:
            return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT:
            return GL_SRC_ALPHA_SATURATE;
        default:
            return GL_ONE;
    }
}

GLenum StencilOpOf(DWORD op)
{
    static const GLenum k[] = {GL_KEEP, GL_KEEP,   GL_ZERO,      GL_REPLACE,  GL_INCR,
                               GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return op <= 8 ? k[op] : GL_KEEP;
}

GLenum WrapOf(DWORD a)
{
    switch (a)
    {
        case D3DTADDRESS_MIRROR:
            return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP:
            return GL_CLAMP_TO_EDGE;
        case D3DTADDRESS_BORDER:
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
    }
}

struct Source
{
    GLenum src;
    GLenum operand;
};

Source SourceOf(DWORD arg, bool alpha, int stage)
{
    GLenum src;
    switch (arg & D3DTA_SELECTMASK)
    {
        case D3DTA_TEXTURE:
            src = GL_TEXTURE;
            break;
        case D3DTA_TFACTOR:
            src = GL_CONSTANT;
            break;
        case D3DTA_CURRENT:
        case D3DTA_TEMP:
            src = stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS;
            break;
        default:
            src = GL_PRIMARY_COLOR;
            break;
    }
    bool complement = (arg & D3DTA_COMPLEMENT) != 0;
    bool useAlpha = alpha || (arg & D3DTA_ALPHAREPLACE);
    GLenum operand = useAlpha ? (complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA)
                              : (complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR);
    return {src, operand};
}

Source Complemented(Source s)
{
    switch (s.operand)
    {
        case GL_SRC_COLOR:
            s.operand = GL_ONE_MINUS_SRC_COLOR;
            break;
        case GL_ONE_MINUS_SRC_COLOR:
            s.operand = GL_SRC_COLOR;
            break;
        case GL_SRC_ALPHA:
            s.operand = GL_ONE_MINUS_SRC_ALPHA;
            break;
        default:
            s.operand = GL_SRC_ALPHA;
            break;
    }
    return s;
}
}  // namespace

void DeviceCore::ApplyStage(int s)
{
    if (s >= glUnits) return;
    if (activeUnit != s)
    {
        KV_GL(*this, glActiveTexture(GL_TEXTURE0 + s));
        activeUnit = s;
    }
    bool active = true;
    for (int i = 0; i <= s; ++i)
        if (tss[i][D3DTSS_COLOROP] == D3DTOP_DISABLE) active = false;
    // A pixel shader samples the first four stages whatever their operations.
    if (pixelShader) active = s < static_cast<int>(kPsTextures);
    if (!active)
    {
        if (glUnitEnabled[s]) KV_GL(*this, glDisable(GL_TEXTURE_2D));
        glUnitEnabled[s] = false;
        return;
    }
    if (!glUnitEnabled[s]) KV_GL(*this, glEnable(GL_TEXTURE_2D));
    glUnitEnabled[s] = true;
    const auto& t = tss[s];
    IDirect3DBaseTexture8* tex = textures[s];
    uint32_t name = tex ? TextureName(*tex->Data()) : whiteTexture;
    if (glBoundTexture[s] != name)
    {
        KV_GL(*this, glBindTexture(GL_TEXTURE_2D, name));
        glBoundTexture[s] = name;
    }
    if (tex)
    {
        bool linearMag = t[D3DTSS_MAGFILTER] >= D3DTEXF_LINEAR;
        bool linearMin = t[D3DTSS_MINFILTER] >= D3DTEXF_LINEAR;
        GLenum minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
        if (t[D3DTSS_MIPFILTER] == D3DTEXF_POINT)
            minFilter = linearMin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else if (t[D3DTSS_MIPFILTER] >= D3DTEXF_LINEAR)
            minFilter = linearMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST));
        KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter)));
        KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(WrapOf(t[D3DTSS_ADDRESSU]))));
        KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(WrapOf(t[D3DTSS_ADDRESSV]))));
        float border[4];
        ColorOf(t[D3DTSS_BORDERCOLOR], border);
        KV_GL(*this, glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border));
        DWORD levels = tex->GetLevelCount();
        DWORD base = t[D3DTSS_MAXMIPLEVEL] < levels ? t[D3DTSS_MAXMIPLEVEL] : levels - 1;
        KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, static_cast<GLint>(base)));
        KV_GL(*this, glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, AsFloat(t[D3DTSS_MIPMAPLODBIAS])));
    }
    float factor[4];
    ColorOf(rs[D3DRS_TEXTUREFACTOR], factor);
    KV_GL(*this, glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor));

    auto setup = [&](bool alpha, DWORD op, DWORD a0, DWORD a1, DWORD a2)
    {
        Source s0 = SourceOf(a0, alpha, s), s1 = SourceOf(a1, alpha, s), s2 = SourceOf(a2, alpha, s);
        GLenum mode = GL_MODULATE;
        float scale = 1.0f;
        Source src[3] = {s1, s2, s0};
        auto blendBy = [&](GLenum from)
        {
            mode = GL_INTERPOLATE;
            src[0] = s1;
            src[1] = s2;
            src[2] = Source{from, GL_SRC_ALPHA};
        };
        switch (op)
        {
            case D3DTOP_DISABLE:
                mode = GL_REPLACE;
                src[0] = Source{s == 0 ? static_cast<GLenum>(GL_PRIMARY_COLOR) : static_cast<GLenum>(GL_PREVIOUS),
                                static_cast<GLenum>(alpha ? GL_SRC_ALPHA : GL_SRC_COLOR)};
                break;
            case D3DTOP_SELECTARG1:
                mode = GL_REPLACE;
                break;
            case D3DTOP_SELECTARG2:
                mode = GL_REPLACE;
                src[0] = s2;
                break;
            case D3DTOP_MODULATE2X:
                scale = 2.0f;
                break;
            case D3DTOP_MODULATE4X:
                scale = 4.0f;
                break;
            case D3DTOP_ADD:
                mode = GL_ADD;
                break;
            case D3DTOP_ADDSIGNED:
                mode = GL_ADD_SIGNED;
                break;
            case D3DTOP_ADDSIGNED2X:
                mode = GL_ADD_SIGNED;
                scale = 2.0f;
                break;
            case D3DTOP_SUBTRACT:
                mode = GL_SUBTRACT;
                break;
            case D3DTOP_ADDSMOOTH:
                // a1 + a2 * (1 - a1)
                if (combine3)
                {
                    mode = GL_MODULATE_ADD_ATI;
                    src[0] = s2;
                    src[1] = s1;
                    src[2] = Complemented(s1);
                }
                else
                {
                    mode = GL_ADD;
                }
                break;
            case D3DTOP_BLENDDIFFUSEALPHA:
                blendBy(GL_PRIMARY_COLOR);
                break;
            case D3DTOP_BLENDTEXTUREALPHA:
            case D3DTOP_BLENDTEXTUREALPHAPM:
                blendBy(GL_TEXTURE);
                break;
            case D3DTOP_BLENDFACTORALPHA:
                blendBy(GL_CONSTANT);
                break;
            case D3DTOP_BLENDCURRENTALPHA:
                blendBy(s == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS);
                break;
            case D3DTOP_MODULATEALPHA_ADDCOLOR:
                if (combine3)
                {
                    mode = GL_MODULATE_ADD_ATI;
                    src[0] = Source{s1.src, GL_SRC_ALPHA};
                    src[1] = s1;
                    src[2] = s2;
                }
                break;
            case D3DTOP_DOTPRODUCT3:
                mode = alpha ? GL_MODULATE : GL_DOT3_RGBA;
                break;
            case D3DTOP_MULTIPLYADD:
                // a0 + a1 * a2
                if (combine3)
                {
                    mode = GL_MODULATE_ADD_ATI;
                    src[0] = s1;
                    src[1] = s0;
                    src[2] = s2;
                }
                break;
            case D3DTOP_LERP:
                // a0 * a1 + (1 - a0) * a2
                mode = GL_INTERPOLATE;  // the sources' default order {arg1, arg2, arg0} is this one
                break;
            default:
                break;
        }
        if (alpha)
            for (auto& x : src)
                x.operand = (x.operand == GL_ONE_MINUS_SRC_ALPHA || x.operand == GL_ONE_MINUS_SRC_COLOR)
                                ? GL_ONE_MINUS_SRC_ALPHA
                                : GL_SRC_ALPHA;
        const GLenum srcName[3] = {static_cast<GLenum>(alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB),
                                   static_cast<GLenum>(alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB),
                                   static_cast<GLenum>(alpha ? GL_SRC2_ALPHA : GL_SRC2_RGB)};
        const GLenum opName[3] = {static_cast<GLenum>(alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB),
                                  static_cast<GLenum>(alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB),
                                  static_cast<GLenum>(alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB)};
        KV_GL(*this, glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB, static_cast<GLint>(mode)));
        for (int i = 0; i < 3; ++i)
        {
            KV_GL(*this, glTexEnvi(GL_TEXTURE_ENV, srcName[i], static_cast<GLint>(src[i].src)));
            KV_GL(*this, glTexEnvi(GL_TEXTURE_ENV, opName[i], static_cast<GLint>(src[i].operand)));
        }
        KV_GL(*this, glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, scale));
    };
    setup(false, t[D3DTSS_COLOROP], t[D3DTSS_COLORARG0], t[D3DTSS_COLORARG1], t[D3DTSS_COLORARG2]);
    setup(true, t[D3DTSS_ALPHAOP], t[D3DTSS_ALPHAARG0], t[D3DTSS_ALPHAARG1], t[D3DTSS_ALPHAARG2]);
}

void DeviceCore::ApplyTexGen(int s, DWORD generation)
{
    if (activeUnit != s)
    {
        KV_GL(*this, glActiveTexture(GL_TEXTURE0 + s));
        activeUnit = s;
    }
    static const GLenum kCoords[4] = {GL_S, GL_T, GL_R, GL_Q};
    static const GLenum kGens[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
    GLint mode = 0;
    if (generation == D3DTSS_TCI_CAMERASPACEPOSITION)
        mode = GL_EYE_LINEAR;
    else if (generation == D3DTSS_TCI_CAMERASPACENORMAL)
        mode = GL_NORMAL_MAP;
    else if (generation == D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR)
        mode = GL_REFLECTION_MAP;
    if (mode == GL_EYE_LINEAR)
    {
        // Planes given under an identity model-view: the coordinates are the eye-space
        // (camera-space) position itself, w included.
        KV_GL(*this, glMatrixMode(GL_MODELVIEW));
        KV_GL(*this, glPushMatrix());
        KV_GL(*this, glLoadIdentity());
        for (int i = 0; i < 4; ++i)
        {
            float plane[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            plane[i] = 1.0f;
            KV_GL(*this, glTexGeni(kCoords[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR));
            KV_GL(*this, glTexGenfv(kCoords[i], GL_EYE_PLANE, plane));
        }
        KV_GL(*this, glPopMatrix());
    }
    for (int i = 0; i < 4; ++i)
    {
        // Normals and reflection vectors fill three coordinates; q stays the vertex's.
        const bool on = mode != 0 && (mode == GL_EYE_LINEAR || i < 3);
        if (on && mode != GL_EYE_LINEAR) KV_GL(*this, glTexGeni(kCoords[i], GL_TEXTURE_GEN_MODE, mode));
        if (on)
            KV_GL(*this, glEnable(kGens[i]));
        else
            KV_GL(*this, glDisable(kGens[i]));
    }
    glTexGen[s] = generation;
}

void DeviceCore::ApplyLights()
{
    KV_GL(*this, glMatrixMode(GL_MODELVIEW));
    KV_GL(*this, glLoadMatrixf(&view._11));
    int used = 0;
    for (const auto& [index, on] : lightOn)
    {
        if (!on || used >= kMaxGlLights) continue;
        const D3DLIGHT8& l = lights[index];
        GLenum id = GL_LIGHT0 + used++;
        KV_GL(*this, glEnable(id));
        KV_GL(*this, glLightfv(id, GL_AMBIENT, &l.Ambient.r));
        KV_GL(*this, glLightfv(id, GL_DIFFUSE, &l.Diffuse.r));
        KV_GL(*this, glLightfv(id, GL_SPECULAR, &l.Specular.r));
        if (l.Type == D3DLIGHT_DIRECTIONAL)
        {
            float pos[4] = {-l.Direction.x, -l.Direction.y, -l.Direction.z, 0.0f};
            KV_GL(*this, glLightfv(id, GL_POSITION, pos));
            KV_GL(*this, glLightf(id, GL_SPOT_CUTOFF, 180.0f));
            KV_GL(*this, glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f));
            KV_GL(*this, glLightf(id, GL_LINEAR_ATTENUATION, 0.0f));
            KV_GL(*this, glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f));
            continue;
        }
        float pos[4] = {l.Position.x, l.Position.y, l.Position.z, 1.0f};
        KV_GL(*this, glLightfv(id, GL_POSITION, pos));
        float a0 = l.Attenuation0, a1 = l.Attenuation1, a2 = l.Attenuation2;
        if (a0 == 0.0f && a1 == 0.0f && a2 == 0.0f) a0 = 1.0f;
        KV_GL(*this, glLightf(id, GL_CONSTANT_ATTENUATION, a0));
        KV_GL(*this, glLightf(id, GL_LINEAR_ATTENUATION, a1));
        KV_GL(*this, glLightf(id, GL_QUADRATIC_ATTENUATION, a2));
        if (l.Type == D3DLIGHT_SPOT)
        {
            float cutoff = l.Phi * 0.5f * 180.0f / 3.14159265f;
            KV_GL(*this, glLightf(id, GL_SPOT_CUTOFF, cutoff > 90.0f ? 90.0f : cutoff < 0.0f ? 0.0f : cutoff));
            float exponent = l.Falloff < 0.0f ? 0.0f : l.Falloff > 128.0f ? 128.0f : l.Falloff;
            KV_GL(*this, glLightf(id, GL_SPOT_EXPONENT, exponent));
            KV_GL(*this, glLightfv(id, GL_SPOT_DIRECTION, &l.Direction.x));
        }
        else
        {
            KV_GL(*this, glLightf(id, GL_SPOT_CUTOFF, 180.0f));
        }
    }
    for (int i = used; i < kMaxGlLights; ++i) KV_GL(*this, glDisable(GL_LIGHT0 + i));
    dirtyTransforms = true;
}

void DeviceCore::ApplyTransforms(bool pretransformed)
{
    float w = static_cast<float>(viewport.Width), h = static_cast<float>(viewport.Height);
    float x0 = static_cast<float>(viewport.X), y0 = static_cast<float>(viewport.Y);
    D3DMATRIX p{};
    if (pretransformed)
    {
        // Screen pixels (centres on whole numbers) to clip space; rows grow downwards as in
        // the render target's memory.
        p._11 = 2.0f / w;
        p._22 = 2.0f / h;
        p._33 = 2.0f;
        p._41 = (1.0f - 2.0f * x0) / w - 1.0f;
        p._42 = (1.0f - 2.0f * y0) / h - 1.0f;
        p._43 = -1.0f;
        p._44 = 1.0f;
        KV_GL(*this, glMatrixMode(GL_PROJECTION));
        KV_GL(*this, glLoadMatrixf(&p._11));
        KV_GL(*this, glMatrixMode(GL_MODELVIEW));
        KV_GL(*this, glLoadIdentity());
        return;
    }
    // Direct3D's clip space to OpenGL's: z from [0, w] to [-w, w], y turned so the first
    // row of memory is the top, and the half-pixel offset of Direct3D's pixel centres.
    D3DMATRIX f{};
    f._11 = 1.0f;
    f._22 = -1.0f;
    f._33 = 2.0f;
    f._41 = 1.0f / w;
    f._42 = 1.0f / h;
    f._43 = -1.0f;
    f._44 = 1.0f;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += projection.m[i][k] * f.m[k][j];
            p.m[i][j] = sum;
        }
    D3DMATRIX mv{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += world[0].m[i][k] * view.m[k][j];
            mv.m[i][j] = sum;
        }
    KV_GL(*this, glMatrixMode(GL_PROJECTION));
    KV_GL(*this, glLoadMatrixf(&p._11));
    KV_GL(*this, glMatrixMode(GL_MODELVIEW));
    KV_GL(*this, glLoadMatrixf(&mv._11));
}

void DeviceCore::ApplyStates(bool pretransformed, DWORD vertexFvf)
{
    if (lastPretransformed != static_cast<int>(pretransformed))
    {
        lastPretransformed = pretransformed;
        dirtyTransforms = dirtyLighting = dirtyFog = true;
        // Texture transforms and coordinate generation apply to untransformed vertices only.
        dirtyTexMatrix.fill(true);
        lastColorMaterial = 0xFFFFFFFFu;
    }
    if (dirtyViewport)
    {
        KV_GL(*this, glViewport(static_cast<GLint>(viewport.X), static_cast<GLint>(viewport.Y),
                                static_cast<GLsizei>(viewport.Width), static_cast<GLsizei>(viewport.Height)));
        KV_GL(*this, glDepthRange(viewport.MinZ, viewport.MaxZ));
        dirtyViewport = false;
    }
    if (dirtyBlend)
    {
        if (rs[D3DRS_ALPHATESTENABLE])
        {
            KV_GL(*this, glEnable(GL_ALPHA_TEST));
            KV_GL(*this, glAlphaFunc(CompareOf(rs[D3DRS_ALPHAFUNC]), (rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f));
        }
        else
        {
            KV_GL(*this, glDisable(GL_ALPHA_TEST));
        }
        if (rs[D3DRS_ALPHABLENDENABLE])
        {
            KV_GL(*this, glEnable(GL_BLEND));
            GLenum src = BlendOf(rs[D3DRS_SRCBLEND]), dst = BlendOf(rs[D3DRS_DESTBLEND]);
            if (rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHSRCALPHA) src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
            if (rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHINVSRCALPHA) src = GL_ONE_MINUS_SRC_ALPHA, dst = GL_SRC_ALPHA;
            KV_GL(*this, glBlendFunc(src, dst));
            static const GLenum ops[] = {GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT,
                                         GL_MIN,      GL_MAX};
            DWORD op = rs[D3DRS_BLENDOP];
            KV_GL(*this, glBlendEquation(op <= 5 ? ops[op] : GL_FUNC_ADD));
        }
        else
        {
            KV_GL(*this, glDisable(GL_BLEND));
        }
        DWORD m = rs[D3DRS_COLORWRITEENABLE];
        KV_GL(*this, glColorMask((m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0));
        dirtyBlend = false;
    }
    if (dirtyDepth)
    {
        if (rs[D3DRS_ZENABLE] && depth)
            KV_GL(*this, glEnable(GL_DEPTH_TEST));
        else
            KV_GL(*this, glDisable(GL_DEPTH_TEST));
        KV_GL(*this, glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE));
        KV_GL(*this, glDepthFunc(CompareOf(rs[D3DRS_ZFUNC])));
        if (rs[D3DRS_STENCILENABLE])
        {
            KV_GL(*this, glEnable(GL_STENCIL_TEST));
            KV_GL(*this, glStencilFunc(CompareOf(rs[D3DRS_STENCILFUNC]), static_cast<GLint>(rs[D3DRS_STENCILREF]),
                                       rs[D3DRS_STENCILMASK]));
            KV_GL(*this, glStencilOp(StencilOpOf(rs[D3DRS_STENCILFAIL]), StencilOpOf(rs[D3DRS_STENCILZFAIL]),
                                     StencilOpOf(rs[D3DRS_STENCILPASS])));
        }
        else
        {
            KV_GL(*this, glDisable(GL_STENCIL_TEST));
        }
        KV_GL(*this, glStencilMask(rs[D3DRS_STENCILWRITEMASK]));
        if (rs[D3DRS_ZBIAS])
        {
            KV_GL(*this, glEnable(GL_POLYGON_OFFSET_FILL));
            KV_GL(*this, glPolygonOffset(0.0f, -static_cast<float>(rs[D3DRS_ZBIAS])));
        }
        else
        {
            KV_GL(*this, glDisable(GL_POLYGON_OFFSET_FILL));
        }
        dirtyDepth = false;
    }
    if (dirtyRaster)
    {
        DWORD fill = rs[D3DRS_FILLMODE];
        KV_GL(*this, glPolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_POINT       ? GL_POINT
                                                      : fill == D3DFILL_WIREFRAME ? GL_LINE
                                                                                  : GL_FILL));
        KV_GL(*this, glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH));
        // Render targets are drawn top row first, so Direct3D's clockwise is OpenGL's
        // counter-clockwise here.
        DWORD cull = rs[D3DRS_CULLMODE];
        if (cull == D3DCULL_CW || cull == D3DCULL_CCW)
        {
            KV_GL(*this, glEnable(GL_CULL_FACE));
            KV_GL(*this, glCullFace(cull == D3DCULL_CCW ? GL_BACK : GL_FRONT));
        }
        else
        {
            KV_GL(*this, glDisable(GL_CULL_FACE));
        }
        float size = AsFloat(rs[D3DRS_POINTSIZE]);
        KV_GL(*this, glPointSize(size > 0.0f && std::isfinite(size) ? size : 1.0f));
        dirtyRaster = false;
    }
    if (dirtyFog)
    {
        DWORD table = rs[D3DRS_FOGTABLEMODE], vertex = rs[D3DRS_FOGVERTEXMODE];
        DWORD mode = table != D3DFOG_NONE ? table : vertex;
        if (rs[D3DRS_FOGENABLE] && mode != D3DFOG_NONE && !(pretransformed && table == D3DFOG_NONE))
        {
            KV_GL(*this, glEnable(GL_FOG));
            KV_GL(*this, glFogi(GL_FOG_MODE, mode == D3DFOG_LINEAR ? GL_LINEAR
                                             : mode == D3DFOG_EXP  ? GL_EXP
                                                                   : GL_EXP2));
            // Linear fog that ends where it starts is a step there in Direct3D (nothing nearer
            // is fogged); OpenGL's factor would divide by zero.
            const float start = AsFloat(rs[D3DRS_FOGSTART]);
            float end = AsFloat(rs[D3DRS_FOGEND]);
            if (end == start) end = start + 1e-4f * std::max(1.0f, std::fabs(start));
            KV_GL(*this, glFogf(GL_FOG_START, start));
            KV_GL(*this, glFogf(GL_FOG_END, end));
            KV_GL(*this, glFogf(GL_FOG_DENSITY, AsFloat(rs[D3DRS_FOGDENSITY])));
            float color[4];
            ColorOf(rs[D3DRS_FOGCOLOR], color);
            KV_GL(*this, glFogfv(GL_FOG_COLOR, color));
            KV_GL(*this, glFogi(GL_FOG_COORD_SRC, GL_FRAGMENT_DEPTH));
            if (fogDistance)
            {
                bool range = rs[D3DRS_RANGEFOGENABLE] && table == D3DFOG_NONE;
                KV_GL(*this, glFogi(GL_FOG_DISTANCE_MODE_NV, range ? GL_EYE_RADIAL_NV : GL_EYE_PLANE_ABSOLUTE_NV));
            }
        }
        else
        {
            KV_GL(*this, glDisable(GL_FOG));
        }
        dirtyFog = false;
    }
    bool lit = rs[D3DRS_LIGHTING] && !pretransformed;
    if (dirtyLighting)
    {
        if (lit)
            KV_GL(*this, glEnable(GL_LIGHTING));
        else
            KV_GL(*this, glDisable(GL_LIGHTING));
        float ambient[4];
        ColorOf(rs[D3DRS_AMBIENT], ambient);
        KV_GL(*this, glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient));
        KV_GL(*this, glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[D3DRS_LOCALVIEWER] ? 1 : 0));
        KV_GL(*this, glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,
                                   rs[D3DRS_SPECULARENABLE] ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR));
        if (rs[D3DRS_NORMALIZENORMALS])
            KV_GL(*this, glEnable(GL_NORMALIZE));
        else
            KV_GL(*this, glDisable(GL_NORMALIZE));
        dirtyLighting = false;
    }
    // Vertex colours feed the material where the format has them.
    bool hasDiffuse = (vertexFvf & D3DFVF_DIFFUSE) != 0;
    bool hasSpecular = (vertexFvf & D3DFVF_SPECULAR) != 0;
    DWORD colorKey =
        (lit ? 1u : 0u) | (hasDiffuse ? 2u : 0u) | (hasSpecular ? 4u : 0u) | (rs[D3DRS_SPECULARENABLE] ? 8u : 0u);
    if (lit && hasDiffuse && rs[D3DRS_COLORVERTEX])
    {
        if (rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1) colorKey |= 16;
        if (rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1) colorKey |= 32;
    }
    if (colorKey != lastColorMaterial)
    {
        bool diffuseFromVertex = colorKey & 16, ambientFromVertex = colorKey & 32;
        if (diffuseFromVertex || ambientFromVertex)
        {
            GLenum which = diffuseFromVertex && ambientFromVertex ? GL_AMBIENT_AND_DIFFUSE
                           : diffuseFromVertex                    ? GL_DIFFUSE
                                                                  : GL_AMBIENT;
            KV_GL(*this, glColorMaterial(GL_FRONT_AND_BACK, which));
            KV_GL(*this, glEnable(GL_COLOR_MATERIAL));
        }
        else
        {
            KV_GL(*this, glDisable(GL_COLOR_MATERIAL));
        }
        if (!lit && hasSpecular && rs[D3DRS_SPECULARENABLE])
            KV_GL(*this, glEnable(GL_COLOR_SUM));
        else
            KV_GL(*this, glDisable(GL_COLOR_SUM));
        lastColorMaterial = colorKey;
        dirtyMaterial = true;
    }
    if (dirtyMaterial)
    {
        KV_GL(*this, glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &material.Ambient.r));
        KV_GL(*this, glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &material.Diffuse.r));
        static const float black[4] = {0, 0, 0, 0};
        KV_GL(*this,
              glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, rs[D3DRS_SPECULARENABLE] ? &material.Specular.r : black));
        KV_GL(*this, glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &material.Emissive.r));
        float power = material.Power < 0.0f ? 0.0f : material.Power > 128.0f ? 128.0f : material.Power;
        KV_GL(*this, glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, power));
        dirtyMaterial = false;
    }
    if (dirtyLights && !pretransformed)
    {
        ApplyLights();
        dirtyLights = false;
    }
    if (dirtyTransforms)
    {
        ApplyTransforms(pretransformed);
        dirtyTransforms = false;
    }
    for (int s = 0; s < kStages && s < glUnits; ++s)
    {
        IDirect3DBaseTexture8* tex = textures[s];
        if (dirtyStage[s] || (tex && tex->Data()->dirtyLevels != 0))
        {
            ApplyStage(s);
            dirtyStage[s] = false;
        }
        // Direct3D leaves the coordinates of pre-transformed vertices as they are: no
        // generation, no texture transform.
        const DWORD generation = pretransformed ? D3DTSS_TCI_PASSTHRU : tss[s][D3DTSS_TEXCOORDINDEX] & 0xFFFF0000u;
        if (generation != glTexGen[s])
        {
            ApplyTexGen(s, generation);
            dirtyTexMatrix[s] = true;
        }
        if (dirtyTexMatrix[s])
        {
            if (activeUnit != s)
            {
                KV_GL(*this, glActiveTexture(GL_TEXTURE0 + s));
                activeUnit = s;
            }
            KV_GL(*this, glMatrixMode(GL_TEXTURE));
            DWORD flags = tss[s][D3DTSS_TEXTURETRANSFORMFLAGS] & 0xFF;
            if (flags == D3DTTFF_DISABLE || pretransformed)
            {
                KV_GL(*this, glLoadIdentity());
            }
            else
            {
                D3DMATRIX m = texMatrix[s];
                // A vertex's two coordinates take their translation from the third row;
                // generated ones are (x, y, z, 1) and keep it in the fourth.
                if (flags == D3DTTFF_COUNT2 && generation == D3DTSS_TCI_PASSTHRU)
                {
                    for (int j = 0; j < 4; ++j) m.m[3][j] = texMatrix[s].m[2][j];
                }
                // Without the projected flag the coordinates are not divided: q stays 1.
                if (!(tss[s][D3DTSS_TEXTURETRANSFORMFLAGS] & D3DTTFF_PROJECTED))
                {
                    for (int j = 0; j < 4; ++j) m.m[j][3] = j == 3 ? 1.0f : 0.0f;
                }
                KV_GL(*this, glLoadMatrixf(&m._11));
            }
            KV_GL(*this, glMatrixMode(GL_MODELVIEW));
            dirtyTexMatrix[s] = false;
        }
    }
}
}  // namespace d3d8impl
