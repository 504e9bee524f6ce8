#include "setup/DirectXVersion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "d3d8/D3D8.h"
#include "ddraw/DDraw.h"
#include "setup/ScriptedSystemProbe.h"

namespace
{
constexpr uint64_t V(uint64_t a, uint64_t b, uint64_t c, uint64_t d)
{
    return PackFileVersion(a, b, c, d);
}

TEST(DirectXVersion, TheLastMatchingFileWins)
{
    const struct
    {
        std::map<std::string, uint64_t> files;
        const char* text;
        DWORD packed;
    } cases[] = {
        {{{"ddraw.dll", kDDrawFileVersion}, {"d3d8.dll", kD3D8FileVersion}}, "8.1", 524544},  // this platform
        {{{"d3d9.dll", V(5, 3, 0, 1)}}, "9.0", 9 * 65536},
        {{}, "0.0", 0},
        {{{"ddraw.dll", V(4, 4, 0, 68)}, {"d3drg8x.dll", V(4, 4, 0, 70)}}, "3.0a", 3 * 65536 + 1},
        {{{"ddraw.dll", V(4, 6, 0, 436)}}, "6.1", 6 * 65536 + 256},
        {{{"ddraw.dll", V(4, 8, 0, 400)}, {"d3d8.dll", V(4, 8, 1, 901)}}, "8.1a", 8 * 65536 + 256 + 1},
        {{{"ddraw.dll", V(4, 8, 0, 400)}, {"mpg2splt.ax", V(6, 3, 1, 885)}}, "8.1b", 8 * 65536 + 256 + 2},
        {{{"ddraw.dll", V(5, 1, 2258, 400)}, {"dpnet.dll", V(5, 2, 3677, 134)}}, "8.2", 8 * 65536 + 512},
        // a second threshold is only for a first part of 5; neither holds for 6
        {{{"ddraw.dll", V(5, 0, 0, 1)}}, "7.0", 7 * 65536},
        {{{"ddraw.dll", V(6, 0, 0, 0)}}, "7.0", 7 * 65536},
        {{{"ddraw.dll", V(4, 2, 0, 94)}}, "0.0", 0},
    };
    for (const auto& c : cases)
    {
        CScriptedSystemProbe probe;
        probe.fileVersions = c.files;
        DWORD packed = 99;
        char text[10] = "x";
        DetectDirectXVersion(probe, packed, text, sizeof text);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(packed, c.packed) << c.text;
    }
}

TEST(DirectXVersion, TheRowTextAndVerdict)
{
    CScriptedSystemProbe probe;
    probe.fileVersions = {{"ddraw.dll", kDDrawFileVersion}, {"d3d8.dll", kD3D8FileVersion}};
    const struct
    {
        double required;
        int valid;
    } cases[] = {{8.1, 1}, {8.9, 1}, {9.0, 0}, {0, 1}, {-3, 1}, {1e30, 0}};
    for (const auto& c : cases)
    {
        int valid = 0;
        EXPECT_EQ(GetDirectXText(probe, c.required, valid), "DirectX 8.1 ");
        EXPECT_EQ(valid, c.valid) << c.required;
    }
    probe.fileVersions.clear();
    int valid = 0;
    EXPECT_EQ(GetDirectXText(probe, 0, valid), "DirectX not installed");
    EXPECT_EQ(valid, 0);
}

TEST(DirectXVersion, ReadFileVersionTakesTheNameAfterTheFolder)
{
    CScriptedSystemProbe probe;
    probe.fileVersions = {{"d3d8.dll", kD3D8FileVersion}};
    uint64_t version = 1;
    EXPECT_EQ(ReadFileVersion(probe, "C:\\Windows\\system32\\d3d8.dll", version), EFileVersionStatus::Success);
    EXPECT_EQ(version, V(5, 1, 2600, 881));
    EXPECT_EQ(ReadFileVersion(probe, "C:\\Windows\\system32\\dsound.dll", version), EFileVersionStatus::Failure);
    EXPECT_EQ(version, 0u);
    EXPECT_EQ(ReadFileVersion(probe, "", version), EFileVersionStatus::InvalidArgument);
    EXPECT_EQ(ReadFileVersion(probe, nullptr, version), EFileVersionStatus::InvalidArgument);
}
}  // namespace
