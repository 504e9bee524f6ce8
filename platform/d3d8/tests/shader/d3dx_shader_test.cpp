#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "d3d8/D3D8Shader.h"
#include "d3d8/D3DXShader.h"

namespace
{
std::vector<DWORD> Assemble(const std::string& text, HRESULT* hr, std::string* error = nullptr)
{
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    *hr = D3DXAssembleShader(text.data(), static_cast<UINT>(text.size()), 0, nullptr, &code, &errors);
    std::vector<DWORD> tokens;
    if (code)
    {
        tokens.resize(code->GetBufferSize() / 4);
        std::memcpy(tokens.data(), code->GetBufferPointer(), tokens.size() * 4);
        code->Release();
    }
    if (errors)
    {
        if (error) *error = static_cast<const char*>(errors->GetBufferPointer());
        errors->Release();
    }
    return tokens;
}

DWORD Bits(float f)
{
    DWORD d;
    std::memcpy(&d, &f, sizeof d);
    return d;
}
}  // namespace

TEST(D3DXShader, TokensOfEachInstructionForm)
{
    HRESULT hr;
    auto tokens = Assemble("ps.1.1\t\n tex t0 \nmad r0, t0, c0, t0 // comment\n", &hr);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(tokens, (std::vector<DWORD>{0xFFFF0101u, 0x42, 0xB00F0000u, 0x04, 0x800F0000u, 0xB0E40000u, 0xA0E40000u,
                                          0xB0E40000u, 0xFFFF}));

    tokens = Assemble("ps.1.1\ndef c3, 0.25, 0.25, 0.25, 1\nmul_sat r1.xyz, -v0, c3\n+ mov r0.a, c3.w\n", &hr);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(tokens, (std::vector<DWORD>{0xFFFF0101u, 0x51, 0xA00F0003u, Bits(0.25f), Bits(0.25f), Bits(0.25f),
                                          Bits(1.0f), 0x05, 0x80170001u, 0x91E40000u, 0xA0E40003u, 0x40000001u,
                                          0x80080000u, 0xA0FF0003u, 0xFFFF}));

    tokens = Assemble("ps.1.0\nlrp r0, c0.w, c1.wzyx, t0", &hr);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(tokens,
              (std::vector<DWORD>{0xFFFF0100u, 0x12, 0x800F0000u, 0xA0FF0000u, 0xA01B0001u, 0xB0E40000u, 0xFFFF}));
}

TEST(D3DXShader, BadTextFailsWithItsLine)
{
    const struct
    {
        const char* text;
        const char* line;
    } cases[] = {
        {"", "line 1"},
        {"vs.1.1\n", "line 1"},
        {"ps.1.1\nfoo r0, t0\n", "line 2"},
        {"ps.1.1\nmov r2, t0\n", "line 2"},
        {"ps.1.1\nmov r0, t4\n", "line 2"},
        {"ps.1.1\n\nmov r0.yx, t0\n", "line 3"},
        {"ps.1.1\nmul r0, t0\n", "line 2"},
        {"ps.1.1\nmov r0, t0,\n", "line 2"},
        {"ps.1.1\ndef r0, 1, 2, 3, 4\n", "line 2"},
        {"ps.1.1\ndef c0, 1, x, 2, 3\n", "line 2"},
        {"ps.1.1\nmov r0, c0.xy\n", "line 2"},
        {"ps.1.1\ntex r0\n", "line 2"},
        {"ps.1.1\n+ tex t0\n", "line 2"},
        {"ps.1.1\nmov c0, t0\n", "line 2"},
    };
    for (const auto& c : cases)
    {
        HRESULT hr;
        std::string error;
        auto tokens = Assemble(c.text, &hr, &error);
        EXPECT_EQ(hr, E_FAIL) << c.text;
        EXPECT_TRUE(tokens.empty()) << c.text;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(D3DXShader, ReadsOnlyTheGivenLengthAndChecksArguments)
{
    const char text[] = "ps.1.1\nmov r0, t0\nbogus";
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* constants = reinterpret_cast<ID3DXBuffer*>(1);
    ASSERT_EQ(D3DXAssembleShader(text, 18, 0, &constants, &code, nullptr), S_OK);
    EXPECT_EQ(constants, nullptr);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->GetBufferSize(), 5u * 4);
    EXPECT_EQ(code->AddRef(), 2u);
    EXPECT_EQ(code->Release(), 1u);
    code->Release();
    EXPECT_EQ(D3DXAssembleShader(text, sizeof text - 1, 0, nullptr, &code, nullptr), E_FAIL);
    EXPECT_EQ(D3DXAssembleShader(nullptr, 4, 0, nullptr, &code, nullptr), E_INVALIDARG);
    EXPECT_EQ(D3DXAssembleShader(text, 18, 0, nullptr, nullptr, nullptr), E_INVALIDARG);
}
