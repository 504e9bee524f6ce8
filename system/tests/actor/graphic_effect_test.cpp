#include "system/actor/GraphicEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
// Bytes written over a CArchive into a file of the folder.
template <class F>
std::string StoreOverCArchive(const kvtest::TempDir& dir, F&& serialize)
{
    const std::string path = dir.File("rec.bin");
    {
        CFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        serialize(ar);
        ar.Close();
    }
    return dir.ReadFile("rec.bin");
}

// Runs `serialize` over a loading CArchive of the bytes; false after a short read.
template <class F>
bool LoadOverCArchive(const kvtest::TempDir& dir, const std::vector<uint8_t>& bytes, F&& serialize)
{
    const std::string path = dir.WriteFile("in.bin", std::string(bytes.begin(), bytes.end()));
    CFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    try
    {
        CArchive ar(&file, CArchive::load);
        serialize(ar);
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        return false;
    }
    return true;
}

std::vector<uint8_t> ToVec(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

TEST(GraphicEffect, DefaultRecordOverBothArchives)
{
    SGraphicEffect effect;
    EXPECT_EQ(effect.IsValid(), 0);
    kvtest::Bytes want;
    want.u32(1003).u32(0xFFFFFFFFu).i32(0).i32(0).f32(-1.0f).f32(0.0f);
    DWORD version = 0;
    const auto bx = kvtest::Store([&](CBXArchive& ar) { return effect.Serialize(ar, &version); });
    EXPECT_EQ(kvtest::Hex(bx), kvtest::Hex(want));
    EXPECT_EQ(version, 1003u);
    kvtest::TempDir dir;
    EXPECT_EQ(kvtest::Hex(ToVec(StoreOverCArchive(dir, [&](CArchive& ar) { effect.Serialize(ar); }))),
              kvtest::Hex(want));

    effect.m_dwEffectID = 5;
    effect.m_nSingPlace = 19;
    effect.m_nLinkType = 2;
    effect.m_fDelayTime = 0.25f;
    effect.m_fYawOffset = 1.5f;
    const auto bytes = kvtest::Store([&](CBXArchive& ar) { return effect.Serialize(ar); });
    SGraphicEffect back;
    EXPECT_EQ(kvtest::Load(bytes, [&](CBXArchive& ar) { return back.Serialize(ar); }).result, S_OK);
    EXPECT_EQ(kvtest::Store([&](CBXArchive& ar) { return back.Serialize(ar); }), bytes);
    SGraphicEffect viaArchive;
    EXPECT_TRUE(LoadOverCArchive(dir, bytes, [&](CArchive& ar) { viaArchive.Serialize(ar); }));
    EXPECT_EQ(viaArchive.m_fYawOffset, 1.5f);
    EXPECT_EQ(viaArchive.m_nSingPlace, 19);
    back.Reset();
    EXPECT_EQ(back.m_dwEffectID, 0xFFFFFFFFu);
    EXPECT_EQ(back.m_fDelayTime, -1.0f);

    for (size_t n = 0; n < bytes.size(); ++n)
    {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_EQ(kvtest::Load(prefix, [&](CBXArchive& ar) { return back.Serialize(ar); }).result, -2) << n;
        EXPECT_FALSE(LoadOverCArchive(dir, prefix, [&](CArchive& ar) { back.Serialize(ar); })) << n;
    }
}

TEST(GraphicEffect, ReadingMendsPlacesAndDelaysAndKeepsYawOfOldVersions)
{
    struct Case
    {
        uint32_t version;
        int32_t place;
        float delay;
        int32_t wantPlace;
        float wantDelay;
        float wantYaw;  // the effect held 7.0 before
        int64_t consumed;
    };
    for (const Case& c : {Case{1001, 3, 0.5f, 3, 0.5f, 7.0f, 20}, Case{1002, 25, 0.0005f, 0, -1.0f, 0.75f, 24},
                          Case{1003, -1, 0.001f, 0, 0.001f, 0.75f, 24}, Case{1003, 0, 2.0f, 0, 2.0f, 0.75f, 24}})
    {
        kvtest::Bytes b;
        b.u32(c.version).u32(9).i32(c.place).i32(1).f32(c.delay);
        if (c.version >= 1002) b.f32(0.75f);
        SGraphicEffect e;
        e.m_fYawOffset = 7.0f;
        DWORD version = 0;
        const auto r = kvtest::Load(b.vec(), [&](CBXArchive& ar) { return e.Serialize(ar, &version); });
        EXPECT_EQ(r.result, S_OK) << c.version;
        EXPECT_EQ(r.consumed, c.consumed) << c.version;
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(e.m_dwEffectID, 9u);
        EXPECT_EQ(e.m_nLinkType, 1);
        EXPECT_EQ(e.m_nSingPlace, c.wantPlace) << c.version << " " << c.place;
        EXPECT_EQ(e.m_fDelayTime, c.wantDelay) << c.delay;
        EXPECT_EQ(e.m_fYawOffset, c.wantYaw) << c.version;
    }
}

TEST(GraphicEffect, NewerVersionIsReportedAndReadAs1003)
{
    kvtest::ErrorLogCapture capture;
    kvtest::Bytes b;
    b.u32(1004).u32(2).i32(4).i32(0).f32(1.0f).f32(0.5f);
    SGraphicEffect e;
    DWORD version = 0;
    const auto r = kvtest::Load(b.vec(), [&](CBXArchive& ar) { return e.Serialize(ar, &version); });
    EXPECT_EQ(r.consumed, 24);
    EXPECT_EQ(version, 1003u);
    EXPECT_EQ(e.m_fYawOffset, 0.5f);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Error： SGraphicEffect::Serialize() dwVersion = 1004"}));
}

TEST(GraphicEffect, EditorNameOverBothArchives)
{
    SGraphicEffectInEditor editor;
    editor.m_dwEffectID = 3;
    editor.SetEffectFileName("fx/a.xml.bak");
    kvtest::Bytes base;
    base.u32(1003).u32(3).i32(0).i32(0).f32(-1.0f).f32(0.0f);
    kvtest::Bytes wantBX = base;
    wantBX.u32(1001).i32(12).str("fx/a.xml.bak");
    kvtest::Bytes wantArchive = base;
    wantArchive.u32(1000).i32(12).str("fx/a.xml.bak");
    EXPECT_EQ(kvtest::Hex(kvtest::Store([&](CBXArchive& ar) { return editor.Serialize(ar); })), kvtest::Hex(wantBX));
    kvtest::TempDir dir;
    EXPECT_EQ(kvtest::Hex(ToVec(StoreOverCArchive(dir, [&](CArchive& ar) { editor.Serialize(ar); }))),
              kvtest::Hex(wantArchive));

    // The CBXArchive reader cuts after ".xml" only below editor version 1001.
    SGraphicEffectInEditor back;
    kvtest::Load(wantBX.vec(), [&](CBXArchive& ar) { return back.Serialize(ar); });
    EXPECT_EQ(back.m_strEffectFileName, "fx/a.xml.bak");
    kvtest::Load(wantArchive.vec(), [&](CBXArchive& ar) { return back.Serialize(ar); });
    EXPECT_EQ(back.m_strEffectFileName, "fx/a.xml");
    SGraphicEffectInEditor viaArchive;
    EXPECT_TRUE(LoadOverCArchive(dir, wantArchive.vec(), [&](CArchive& ar) { viaArchive.Serialize(ar); }));
    EXPECT_EQ(viaArchive.m_strEffectFileName, "fx/a.xml.bak");
    EXPECT_EQ(viaArchive.m_dwEffectID, 3u);

    // A base record older than 1003 carries no name.
    kvtest::Bytes old;
    old.u32(1002).u32(3).i32(0).i32(0).f32(-1.0f).f32(0.0f).u32(1001).i32(2).str("zz");
    SGraphicEffectInEditor oldBack;
    EXPECT_EQ(kvtest::Load(old.vec(), [&](CBXArchive& ar) { return oldBack.Serialize(ar); }).consumed, 24);
    EXPECT_EQ(oldBack.m_strEffectFileName, "");

    // A length past the bytes is a short read, not an allocation of that size.
    kvtest::Bytes huge = base;
    huge.u32(1001).i32(0x7FFFFFFF).str("abc");
    EXPECT_EQ(kvtest::Load(huge.vec(), [&](CBXArchive& ar) { return oldBack.Serialize(ar); }).result, -2);
    EXPECT_FALSE(LoadOverCArchive(dir, huge.vec(), [&](CArchive& ar) { oldBack.Serialize(ar); }));

    SGraphicEffectInEditor copy;
    SGraphicEffect& asBase = copy;
    asBase = editor;
    EXPECT_EQ(copy.m_strEffectFileName, "fx/a.xml.bak");
    EXPECT_EQ(copy.m_dwEffectID, 3u);
}

TEST(GraphicEffect, OverlongEditorNameIsReportedAndKept)
{
    kvtest::ErrorLogCapture capture;
    const std::string name(120, 'n');
    kvtest::Bytes b;
    b.u32(1003).u32(3).i32(0).i32(0).f32(-1.0f).f32(0.0f).u32(1001).i32(120).str(name);
    SGraphicEffectInEditor e;
    EXPECT_EQ(kvtest::Load(b.vec(), [&](CBXArchive& ar) { return e.Serialize(ar); }).result, S_OK);
    EXPECT_EQ(e.m_strEffectFileName, name);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Error： nLen = 120"}));
}
}  // namespace
