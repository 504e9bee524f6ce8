// Pixel shader text into tokens.

#include "d3d8/D3DXShader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "d3d8/D3D8Shader.h"

ULONG ID3DXBuffer::Release()
{
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

namespace
{
struct AsmError
{
    std::string what;
};

std::string_view AsmTrim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string AsmLower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Register type and number from "r0", "t3", "c7", "v1"; false for anything else.
bool ParseRegister(std::string_view s, DWORD* type, DWORD* number)
{
    if (s.size() != 2 || !std::isdigit(static_cast<unsigned char>(s[1]))) return false;
    DWORD n = static_cast<DWORD>(s[1] - '0');
    switch (s[0])
    {
        case 'r':
            *type = D3DSPR_TEMP;
            *number = n;
            return n < kPsTemps;
        case 't':
            *type = D3DSPR_TEXTURE;
            *number = n;
            return n < kPsTextures;
        case 'c':
            *type = D3DSPR_CONST;
            *number = n;
            return n < kPsConsts;
        case 'v':
            *type = D3DSPR_INPUT;
            *number = n;
            return n < kPsInputs;
        default:
            return false;
    }
}

int AsmComponent(char c)
{
    switch (c)
    {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        case 'w':
        case 'a':
            return 3;
        default:
            return -1;
    }
}

DWORD AsmRegister(DWORD type, DWORD number)
{
    return D3DSP_PARAM | (type << D3DSP_REGTYPE_SHIFT) | number;
}

DWORD AsmDestination(std::string_view s, bool sat, bool texture)
{
    size_t dot = s.find('.');
    DWORD type = 0, number = 0;
    if (!ParseRegister(s.substr(0, dot), &type, &number)) throw AsmError{"bad destination"};
    if (texture ? type != D3DSPR_TEXTURE : type != D3DSPR_TEMP) throw AsmError{"bad destination"};
    DWORD mask = 0xF;
    if (dot != std::string_view::npos)
    {
        mask = 0;
        int last = -1;
        for (char c : s.substr(dot + 1))
        {
            int k = AsmComponent(c);
            if (k <= last) throw AsmError{"bad write mask"};
            mask |= 1u << k;
            last = k;
        }
        if (mask == 0) throw AsmError{"bad write mask"};
    }
    return AsmRegister(type, number) | (mask << D3DSP_WRITEMASK_SHIFT) | (sat ? D3DSPDM_SATURATE : 0);
}

DWORD AsmSource(std::string_view s)
{
    DWORD mod = 0;
    if (!s.empty() && s.front() == '-')
    {
        mod = D3DSPSM_NEG;
        s = AsmTrim(s.substr(1));
    }
    size_t dot = s.find('.');
    DWORD type = 0, number = 0;
    if (!ParseRegister(s.substr(0, dot), &type, &number)) throw AsmError{"bad source"};
    DWORD swizzle = 0xE4;
    if (dot != std::string_view::npos)
    {
        std::string_view sw = s.substr(dot + 1);
        if (sw.size() != 1 && sw.size() != 4) throw AsmError{"bad swizzle"};
        swizzle = 0;
        for (size_t i = 0; i < 4; ++i)
        {
            int k = AsmComponent(sw[sw.size() == 1 ? 0 : i]);
            if (k < 0) throw AsmError{"bad swizzle"};
            swizzle |= static_cast<DWORD>(k) << (2 * i);
        }
    }
    return AsmRegister(type, number) | (swizzle << D3DSP_SWIZZLE_SHIFT) | mod;
}

DWORD AsmFloat(std::string_view s)
{
    std::string text(s);
    char* end = nullptr;
    float f = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) throw AsmError{"bad number"};
    DWORD d;
    std::memcpy(&d, &f, sizeof d);
    return d;
}

void Assemble(std::string_view text, std::vector<DWORD>* out)
{
    bool haveVersion = false;
    size_t pos = 0;
    int lineNo = 0;
    while (pos <= text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        for (std::string_view cut : {"//", ";"})
        {
            size_t c = line.find(cut);
            if (c != std::string_view::npos) line = line.substr(0, c);
        }
        std::string lower = AsmLower(AsmTrim(line));
        std::string_view body = lower;
        if (body.empty()) continue;
        try
        {
            if (!haveVersion)
            {
                if (body == "ps.1.1")
                    out->push_back(D3DPS_VERSION_1_1);
                else if (body == "ps.1.0")
                    out->push_back(D3DPS_VERSION_1_0);
                else
                    throw AsmError{"expected ps.1.0 or ps.1.1"};
                haveVersion = true;
                continue;
            }
            DWORD coissue = 0;
            if (body.front() == '+')
            {
                coissue = D3DSI_COISSUE;
                body = AsmTrim(body.substr(1));
            }
            size_t space = body.find_first_of(" \t");
            std::string_view op = body.substr(0, space);
            std::vector<std::string_view> args;
            if (space != std::string_view::npos)
            {
                std::string_view rest = body.substr(space);
                size_t p = 0;
                while (p <= rest.size())
                {
                    size_t comma = rest.find(',', p);
                    if (comma == std::string_view::npos) comma = rest.size();
                    args.push_back(AsmTrim(rest.substr(p, comma - p)));
                    p = comma + 1;
                }
            }
            for (auto a : args)
                if (a.empty()) throw AsmError{"empty operand"};
            bool sat = false;
            if (op.size() > 4 && op.substr(op.size() - 4) == "_sat")
            {
                sat = true;
                op.remove_suffix(4);
            }
            struct Op
            {
                const char* name;
                DWORD code;
                size_t sources;
            };
            static const Op kOps[] = {{"mov", D3DSIO_MOV, 1}, {"mul", D3DSIO_MUL, 2}, {"mad", D3DSIO_MAD, 3},
                                      {"lrp", D3DSIO_LRP, 3}, {"tex", D3DSIO_TEX, 0}, {"def", D3DSIO_DEF, 4}};
            const Op* found = nullptr;
            for (const auto& o : kOps)
                if (op == o.name) found = &o;
            if (!found) throw AsmError{"unknown instruction"};
            if (args.size() != found->sources + 1) throw AsmError{"wrong operand count"};
            if ((sat || coissue) && (found->code == D3DSIO_TEX || found->code == D3DSIO_DEF))
                throw AsmError{"modifier not allowed"};
            out->push_back(found->code | coissue);
            if (found->code == D3DSIO_DEF)
            {
                DWORD type = 0, number = 0;
                if (!ParseRegister(args[0], &type, &number) || type != D3DSPR_CONST) throw AsmError{"bad constant"};
                out->push_back(AsmRegister(type, number) | D3DSP_WRITEMASK_ALL);
                for (size_t i = 1; i < 5; ++i) out->push_back(AsmFloat(args[i]));
                continue;
            }
            out->push_back(AsmDestination(args[0], sat, found->code == D3DSIO_TEX));
            for (size_t i = 1; i < args.size(); ++i) out->push_back(AsmSource(args[i]));
        }
        catch (const AsmError& e)
        {
            throw AsmError{"line " + std::to_string(lineNo) + ": " + e.what};
        }
    }
    if (!haveVersion) throw AsmError{"line 1: no version"};
    out->push_back(D3DSIO_END);
}
}  // namespace

HRESULT D3DXAssembleShader(const void* source, UINT length, DWORD /*flags*/, ID3DXBuffer** constants,
                           ID3DXBuffer** compiled, ID3DXBuffer** errors)
{
    if (constants) *constants = nullptr;
    if (errors) *errors = nullptr;
    if (!source || !compiled) return E_INVALIDARG;
    *compiled = nullptr;
    std::vector<DWORD> tokens;
    try
    {
        Assemble(std::string_view(static_cast<const char*>(source), length), &tokens);
    }
    catch (const AsmError& e)
    {
        if (errors)
        {
            std::vector<uint8_t> text(e.what.begin(), e.what.end());
            text.push_back(0);
            *errors = new ID3DXBuffer(std::move(text));
        }
        return E_FAIL;
    }
    std::vector<uint8_t> bytes(tokens.size() * sizeof(DWORD));
    std::memcpy(bytes.data(), tokens.data(), bytes.size());
    *compiled = new ID3DXBuffer(std::move(bytes));
    return S_OK;
}
