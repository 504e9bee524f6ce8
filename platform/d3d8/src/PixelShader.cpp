// Pixel shaders: their tokens into OpenGL fragment programs, and the device's calls.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "DeviceCore.h"
#include "d3d8/D3D8Shader.h"

namespace d3d8impl
{
namespace
{
constexpr size_t kPsMaxTokens = 1024;

std::string PsRegisterName(DWORD token, DWORD* type)
{
    *type = (token & D3DSP_REGTYPE_MASK) >> D3DSP_REGTYPE_SHIFT;
    DWORD n = token & D3DSP_REGNUM_MASK;
    static const char kPrefix[] = {'r', 'v', 'c', 't'};
    static const DWORD kLimit[] = {kPsTemps, kPsInputs, kPsConsts, kPsTextures};
    if (*type > 3 || n >= kLimit[*type] || !(token & D3DSP_PARAM)) return {};
    return std::string(1, kPrefix[*type]) + std::to_string(n);
}

bool PsDestination(DWORD token, bool texture, std::string* out)
{
    DWORD type = 0;
    std::string name = PsRegisterName(token, &type);
    if (name.empty() || type != (texture ? D3DSPR_TEXTURE : D3DSPR_TEMP)) return false;
    DWORD mask = (token >> D3DSP_WRITEMASK_SHIFT) & 0xF;
    if (mask == 0) return false;
    *out = name;
    if (mask != 0xF)
    {
        *out += '.';
        for (int k = 0; k < 4; ++k)
            if (mask & (1u << k)) *out += "xyzw"[k];
    }
    return true;
}

bool PsSource(DWORD token, std::string* out)
{
    DWORD type = 0;
    std::string name = PsRegisterName(token, &type);
    DWORD mod = token & D3DSP_SRCMOD_MASK;
    if (name.empty() || (mod != 0 && mod != D3DSPSM_NEG)) return false;
    DWORD swizzle = (token >> D3DSP_SWIZZLE_SHIFT) & 0xFF;
    *out = (mod ? "-" : "") + name;
    if (swizzle != 0xE4)
    {
        *out += '.';
        for (int i = 0; i < 4; ++i) *out += "xyzw"[(swizzle >> (2 * i)) & 3];
    }
    return true;
}
// Registers of version 1.1 hold -1 to 1.
std::string Clamped(const std::string& dst)
{
    std::string reg = dst.substr(0, dst.find('.'));
    return "MIN " + dst + ", " + reg + ", one;\nMAX " + dst + ", " + reg + ", -one;\n";
}
}  // namespace

bool TranslatePixelShader(const DWORD* tokens, std::string* program, std::string* error)
{
    auto fail = [&](const char* why)
    {
        if (error) *error = why;
        return false;
    };
    if (!tokens) return fail("no tokens");
    if (tokens[0] != D3DPS_VERSION_1_0 && tokens[0] != D3DPS_VERSION_1_1) return fail("not a version 1.0/1.1 shader");
    std::string constants[kPsConsts];
    std::string body;
    // Start and destination of the last instruction that a co-issued one can pair with.
    size_t lastStart = std::string::npos;
    std::string lastDst, lastLine;
    size_t i = 1;
    bool ended = false;
    while (i < kPsMaxTokens)
    {
        DWORD op = tokens[i] & D3DSI_OPCODE_MASK;
        bool coissue = (tokens[i] & D3DSI_COISSUE) != 0;
        ++i;
        if (op == D3DSIO_END)
        {
            ended = true;
            break;
        }
        if (op == D3DSIO_NOP) continue;
        if (op == D3DSIO_DEF)
        {
            if (i + 5 > kPsMaxTokens) return fail("too long");
            DWORD type = 0;
            std::string name = PsRegisterName(tokens[i], &type);
            if (name.empty() || type != D3DSPR_CONST) return fail("bad constant");
            std::string value = "{";
            for (int k = 0; k < 4; ++k)
            {
                float f;
                std::memcpy(&f, &tokens[i + 1 + k], sizeof f);
                if (!(f == f) || f > 1e30f || f < -1e30f) return fail("bad constant value");
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
                value += (k ? ", " : "") + std::string(buf);
            }
            constants[tokens[i] & D3DSP_REGNUM_MASK] = value + "}";
            lastStart = std::string::npos;
            i += 5;
            continue;
        }
        if (coissue && op == D3DSIO_TEX) return fail("tex cannot be co-issued");
        if (op == D3DSIO_TEX)
        {
            std::string dst;
            if (i >= kPsMaxTokens || !PsDestination(tokens[i], true, &dst) || dst.size() != 2) return fail("bad tex");
            char unit = dst[1];
            lastStart = std::string::npos;
            body += "TEX " + dst + ", fragment.texcoord[" + unit + "], texture[" + unit + "], 2D;\n";
            ++i;
            continue;
        }
        const char* name = nullptr;
        size_t sources = 0;
        switch (op)
        {
            case D3DSIO_MOV:
                name = "MOV", sources = 1;
                break;
            case D3DSIO_MUL:
                name = "MUL", sources = 2;
                break;
            case D3DSIO_MAD:
                name = "MAD", sources = 3;
                break;
            case D3DSIO_LRP:
                name = "LRP", sources = 3;
                break;
            default:
                return fail("unknown instruction");
        }
        if (i + 1 + sources > kPsMaxTokens) return fail("too long");
        std::string dst;
        if (!PsDestination(tokens[i], false, &dst)) return fail("bad destination");
        bool sat = (tokens[i] & D3DSPDM_SATURATE) != 0;
        std::string line = std::string(name) + (sat ? "_SAT " : " ") + dst;
        for (size_t k = 0; k < sources; ++k)
        {
            std::string src;
            if (!PsSource(tokens[i + 1 + k], &src)) return fail("bad source");
            line += ", " + src;
        }
        if (coissue)
        {
            // A co-issued pair reads its sources before either writes: the first of the
            // pair writes a scratch register, copied to its destination after the second.
            if (lastStart == std::string::npos) return fail("co-issue without a first instruction");
            size_t dot = lastDst.find('.');
            std::string mask = dot == std::string::npos ? std::string() : lastDst.substr(dot);
            size_t at = lastLine.find(' ');
            lastLine.replace(at + 1, lastDst.size(), "q" + mask);
            body.resize(lastStart);
            body += lastLine + ";\n" + line + ";\n" + Clamped(dst) + "MOV " + lastDst + ", q;\n" + Clamped(lastDst);
            lastStart = std::string::npos;
        }
        else
        {
            lastStart = body.size();
            lastDst = dst;
            lastLine = line;
            body += line + ";\n" + Clamped(dst);
        }
        i += 1 + sources;
    }
    if (!ended) return fail("no end token");
    std::string text =
        "!!ARBfp1.0\nTEMP r0, r1, t0, t1, t2, t3, q;\nPARAM zero = {0, 0, 0, 0};\nPARAM one = {1, 1, 1, 1};\n";
    for (DWORD k = 0; k < kPsConsts; ++k)
    {
        text += "PARAM c" + std::to_string(k) + " = ";
        text += constants[k].empty() ? "program.env[" + std::to_string(k) + "]" : constants[k];
        text += ";\n";
    }
    text += "ATTRIB v0 = fragment.color.primary;\nATTRIB v1 = fragment.color.secondary;\n";
    text += "MOV r0, zero;\nMOV r1, zero;\n" + body + "MOV result.color, r0;\nEND\n";
    *program = std::move(text);
    return true;
}

bool DeviceCore::ProgramCallsReady()
{
    auto& p = programCalls;
    if (!p.looked)
    {
        p.looked = true;
        p.gen = reinterpret_cast<decltype(p.gen)>(gl.Proc("glGenProgramsARB"));
        p.del = reinterpret_cast<decltype(p.del)>(gl.Proc("glDeleteProgramsARB"));
        p.bind = reinterpret_cast<decltype(p.bind)>(gl.Proc("glBindProgramARB"));
        p.string = reinterpret_cast<decltype(p.string)>(gl.Proc("glProgramStringARB"));
        p.env = reinterpret_cast<decltype(p.env)>(gl.Proc("glProgramEnvParameter4fvARB"));
    }
    return p.gen && p.del && p.bind && p.string && p.env;
}

void DeviceCore::ReleasePixelPrograms()
{
    if (pixelPrograms.empty() || !ProgramCallsReady()) return;
    for (auto& [handle, program] : pixelPrograms) KV_GL(*this, programCalls.del(1, &program));
    pixelPrograms.clear();
}

void DeviceCore::ApplyPixelShader()
{
    if (!dirtyPixelShader) return;
    auto it = pixelPrograms.find(pixelShader);
    if (pixelShader && it != pixelPrograms.end())
    {
        KV_GL(*this, glEnable(GL_FRAGMENT_PROGRAM_ARB));
        KV_GL(*this, programCalls.bind(GL_FRAGMENT_PROGRAM_ARB, it->second));
        // Version 1.1 constants hold -1 to 1.
        for (DWORD k = 0; k < kPsConsts; ++k)
        {
            float v[4];
            for (int i = 0; i < 4; ++i)
            {
                float f = pixelConstants[k][i];
                v[i] = f > 1.0f ? 1.0f : f < -1.0f ? -1.0f : f;
            }
            KV_GL(*this, programCalls.env(GL_FRAGMENT_PROGRAM_ARB, k, v));
        }
    }
    else
    {
        KV_GL(*this, glDisable(GL_FRAGMENT_PROGRAM_ARB));
    }
    dirtyPixelShader = false;
}
}  // namespace d3d8impl

using namespace d3d8impl;

HRESULT IDirect3DDevice8::CreatePixelShader(const DWORD* function, DWORD* handle)
{
    if (!function || !handle) return D3DERR_INVALIDCALL;
    if (CurrentCaps().PixelShaderVersion < D3DPS_VERSION_1_1) return D3DERR_INVALIDCALL;
    std::string text;
    if (!TranslatePixelShader(function, &text, nullptr)) return D3DERR_INVALIDCALL;
    DeviceCore& c = *m_core;
    c.Current();
    if (!c.ProgramCallsReady()) return D3DERR_INVALIDCALL;
    GLuint program = 0;
    KV_GL(c, c.programCalls.gen(1, &program));
    KV_GL(c, c.programCalls.bind(GL_FRAGMENT_PROGRAM_ARB, program));
    KV_GL(c, c.programCalls.string(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB,
                                   static_cast<GLsizei>(text.size()), text.data()));
    GLint errorAt = -1;
    KV_GL(c, glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorAt));
    c.dirtyPixelShader = true;
    if (errorAt != -1)
    {
        KV_GL(c, c.programCalls.del(1, &program));
        return D3DERR_INVALIDCALL;
    }
    DWORD h = c.nextPixelShader++;
    c.pixelPrograms[h] = program;
    *handle = h;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetPixelShader(DWORD handle)
{
    DeviceCore& c = *m_core;
    if (handle != 0 && !c.pixelPrograms.count(handle)) return D3DERR_INVALIDCALL;
    if (c.pixelShader != handle)
    {
        // Stages a shader samples are bound whatever their colour operation.
        if ((c.pixelShader == 0) != (handle == 0)) c.dirtyStage.fill(true);
        c.pixelShader = handle;
        c.dirtyPixelShader = true;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice8::DeletePixelShader(DWORD handle)
{
    DeviceCore& c = *m_core;
    auto it = c.pixelPrograms.find(handle);
    if (it == c.pixelPrograms.end()) return D3DERR_INVALIDCALL;
    c.Current();
    KV_GL(c, c.programCalls.del(1, &it->second));
    c.pixelPrograms.erase(it);
    if (c.pixelShader == handle) SetPixelShader(0);
    c.dirtyPixelShader = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetPixelShaderConstant(DWORD reg, const void* data, DWORD count)
{
    DeviceCore& c = *m_core;
    if (!data || reg >= kPsConsts || count > kPsConsts - reg) return D3DERR_INVALIDCALL;
    const auto* f = static_cast<const float*>(data);
    for (DWORD k = 0; k < count; ++k) std::memcpy(c.pixelConstants[reg + k].data(), f + 4 * k, 16);
    c.dirtyPixelShader = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetPixelShaderConstant(DWORD reg, void* data, DWORD count)
{
    DeviceCore& c = *m_core;
    if (!data || reg >= kPsConsts || count > kPsConsts - reg) return D3DERR_INVALIDCALL;
    auto* f = static_cast<float*>(data);
    for (DWORD k = 0; k < count; ++k) std::memcpy(f + 4 * k, c.pixelConstants[reg + k].data(), 16);
    return D3D_OK;
}
