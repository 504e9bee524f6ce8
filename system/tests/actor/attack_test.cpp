#include "system/actor/Attack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brelix/IndexLib.h"
#include "system/actor/GraphicEffect.h"
#include "system/core/SysGlobals.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
class AttackRunMode
{
public:
    explicit AttackRunMode(int32_t mode) : m_saved(g_SysGobals.nRunMode) { g_SysGobals.nRunMode = mode; }
    ~AttackRunMode() { g_SysGobals.nRunMode = m_saved; }

private:
    int32_t m_saved;
};

uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

float F32At(const std::vector<uint8_t>& b, size_t at)
{
    float v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// A frame record up to its effect count, with the given values.
void PutFrameHead(kvtest::Bytes& b, uint32_t version, uint32_t action, uint32_t frameIndex, float distance = 1.0f)
{
    b.u32(version).f32(distance).u32(action).u32(frameIndex).f32(1.0f).f32(0.5f).f32(0).f32(2.0f);
    b.i32(1).i32(0).u32(0xFFFFFFFF).u32(0);
}

// A whole frame record of version 1003 without effects and with P cells 0..P-1.
void PutFrame(kvtest::Bytes& b, uint32_t params, uint32_t action = 7, uint32_t frameIndex = 3, float distance = 1.0f)
{
    PutFrameHead(b, 1003, action, frameIndex, distance);
    b.u32(0).i32(0).u32(params);
    for (uint32_t i = 0; i < params; ++i) b.u32(100 + i);
    b.i32(5).f32(1).f32(2).f32(3).u32(0x5);
}

std::vector<uint8_t> StoreArchiveForm(kvtest::TempDir& dir, SAttack& attack)
{
    const std::string path = dir.File("attack.bin");
    {
        CFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        attack.Serialize(ar);
        ar.Close();
    }
    const std::string text = dir.ReadFile("attack.bin");
    return std::vector<uint8_t>(text.begin(), text.end());
}

SAttack ThreeFrames(float a, float b, float c)
{
    SAttack attack;
    SAttackFrame frame;
    for (float d : {a, b, c})
    {
        frame.SetDistance(d);
        attack.InsertAttackFrame(attack.GetFrameCount(), &frame);
    }
    return attack;
}
}  // namespace

TEST(Attack, DefaultFrameAndAttackRecordsByteForByte)
{
    SAttackFrame frame;
    const std::vector<uint8_t> f = kvtest::Store([&](CBXArchive& ar) { return frame.Serialize(ar); });
    ASSERT_EQ(f.size(), 112u);
    EXPECT_EQ(U32At(f, 0), 1003u);
    EXPECT_EQ(U32At(f, 8), 0xFFFFFFFFu);
    EXPECT_EQ(U32At(f, 12), 0xFFFFFFFFu);
    EXPECT_EQ(F32At(f, 16), 1.0f);
    EXPECT_EQ(U32At(f, 32), 1u);
    EXPECT_EQ(U32At(f, 40), 0xFFFFFFFFu);
    EXPECT_EQ(U32At(f, 48), 0u);
    EXPECT_EQ(U32At(f, 52), 0xFFFFFFFFu);
    EXPECT_EQ(U32At(f, 56), 8u);
    for (size_t at = 60; at <= 88; at += 4) EXPECT_EQ(U32At(f, at), 0xFFFFFFFFu) << at;
    EXPECT_EQ(U32At(f, 108), 2u);

    SAttack attack;
    attack.InsertAttackFrame(0, &frame);
    const std::vector<uint8_t> a = kvtest::Store([&](CBXArchive& ar) { return attack.Serialize(ar); });
    ASSERT_EQ(a.size(), 156u);
    EXPECT_EQ(U32At(a, 0), 1006u);
    EXPECT_EQ(U32At(a, 4), 1u);
    EXPECT_EQ(std::vector<uint8_t>(a.begin() + 8, a.begin() + 120), f);
    for (size_t at = 124; at <= 140; at += 4) EXPECT_EQ(U32At(a, at), 0xFFFFFFFFu) << at;
    EXPECT_EQ(U32At(a, 144), 0u);

    // The editor format writes the same bytes.
    kvtest::TempDir dir;
    EXPECT_EQ(StoreArchiveForm(dir, attack), a);
}

TEST(Attack, ParameterCellsKeepEightAndReportShortCounts)
{
    AttackRunMode mode(CODE_WORKMODE_CLIENT);
    const std::string report =
        "Error： 在帧(m_dwActionID = 7, m_dwFrameIndex = 3)取得的dwExtraEffectParamNum(%u)个数不为MAX_EXTRA_EFFECT_"
        "PARAM_NUM(8)";
    struct Case
    {
        uint32_t params;
        uint32_t cellsRead;
        size_t reports;
    };
    for (const Case& c : {Case{5, 5, 1}, Case{0, 0, 2}, Case{10, 8, 0}, Case{8, 8, 0}})
    {
        kvtest::ErrorLogCapture capture;
        kvtest::Bytes b;
        PutFrame(b, c.params);
        SAttackFrame frame;
        const kvtest::SLoadResult r = kvtest::Load(b.vec(), [&](CBXArchive& ar) { return frame.Serialize(ar); });
        ASSERT_EQ(r.result, S_OK) << c.params;
        EXPECT_EQ(r.consumed, static_cast<int64_t>(b.size())) << c.params;
        for (uint32_t i = 0; i < 8; ++i)
            EXPECT_EQ(frame.GetExtraEffectDWordParam(i), i < c.cellsRead ? 100 + i : 0xFFFFFFFFu) << c.params;
        EXPECT_EQ(frame.GetCalcDispPoint(), 5) << c.params;
        EXPECT_EQ(frame.GetFlags(), 0x5u) << c.params;
        char want[256];
        std::snprintf(want, sizeof(want), report.c_str(), c.params);
        EXPECT_EQ(capture.Texts(), std::vector<std::string>(c.reports, want)) << c.params;
    }
}

TEST(Attack, OlderFrameVersionKeepsLaterFieldsAtTheirValues)
{
    kvtest::Bytes b;
    PutFrameHead(b, 1001, 1, 2);
    b.u32(0).i32(0).u32(8).fill(0, 32);
    SAttackFrame frame;
    const kvtest::SLoadResult r = kvtest::Load(b.vec(), [&](CBXArchive& ar) { return frame.Serialize(ar); });
    ASSERT_EQ(r.result, S_OK);
    EXPECT_EQ(r.consumed, static_cast<int64_t>(b.size()));
    EXPECT_EQ(frame.GetFlags(), 0x2u);
    EXPECT_EQ(frame.GetCalcDispPoint(), 0);
    EXPECT_EQ(*frame.GetDisplacement(), D3DXVECTOR3(0.5f, 0, 2.0f));
}

TEST(Attack, BrokenFrameCleansTheAttackInTheClientAndTruncatesElsewhere)
{
    kvtest::Bytes b;
    b.u32(1006).u32(3);
    PutFrame(b, 8, 7, 0);
    PutFrame(b, 8, 7, 1);
    PutFrameHead(b, 1003, 7, 2);  // the third frame ends early
    {
        AttackRunMode mode(CODE_WORKMODE_CLIENT);
        kvtest::ErrorLogCapture capture;
        SAttack attack;
        attack.SetFlags(0x3);
        EXPECT_EQ(kvtest::Load(b.vec(), [&](CBXArchive& ar) { return attack.Serialize(ar); }).result, E_FAIL);
        EXPECT_EQ(attack.GetFrameCount(), 0u);
        EXPECT_EQ(attack.GetFlags(), 0u);
        EXPECT_THAT(capture.Texts(), testing::ElementsAre("Error： The SAttackFrame::Serialize Error!",
                                                          "Error： QB Attack Serialize Error!"));
    }
    {
        AttackRunMode mode(CODE_WORKMODE_SERVER);
        SAttack attack;
        EXPECT_EQ(kvtest::Load(b.vec(), [&](CBXArchive& ar) { return attack.Serialize(ar); }).result, E_FAIL);
        ASSERT_EQ(attack.GetFrameCount(), 2u);
        EXPECT_EQ(attack.GetConstAttackFrame(1)->GetFrameIndex(), 1u);
        EXPECT_EQ(attack.GetDistance(), 2.0f);
    }
}

TEST(Attack, CountsOverTheirLimitsFailBeforeReading)
{
    AttackRunMode mode(CODE_WORKMODE_SERVER);
    kvtest::Bytes frames;
    frames.u32(1006).u32(1001);
    kvtest::Bytes effects;
    PutFrameHead(effects, 1003, 1, 1);
    effects.u32(129);
    kvtest::Bytes name;
    name.u32(1006).u32(0).u32(0).fill(0xFF, 16).u32(9).u32(257).fill('a', 257).f32(0).f32(0);
    SAttack attack;
    EXPECT_EQ(kvtest::Load(frames.vec(), [&](CBXArchive& ar) { return attack.Serialize(ar); }).result, E_FAIL);
    SAttackFrame frame;
    EXPECT_EQ(kvtest::Load(effects.vec(), [&](CBXArchive& ar) { return frame.Serialize(ar); }).result, E_FAIL);
    EXPECT_EQ(frame.GetTressEffectCount(), 0u);
    EXPECT_EQ(kvtest::Load(name.vec(), [&](CBXArchive& ar) { return attack.Serialize(ar); }).result, E_FAIL);
}

TEST(Attack, StoredNameLeavesTheTrailXmlIdNoneAndLoadsBack)
{
    SAttack attack = ThreeFrames(1, 1, 2);
    attack.SetTrailID(1, 44);
    attack.SetFlag_IgnoreDisplacement(1);
    attack.SetOrgRotateAngle(0.5f);
    attack.SetOwnerAngle(0.25f);
    attack.SetTrailXmlFileName("trail.xml", nullptr);
    const std::vector<uint8_t> bytes = kvtest::Store([&](CBXArchive& ar) { return attack.Serialize(ar); });
    // The id written is replaced on reading.
    std::vector<uint8_t> patched = bytes;
    const size_t idAt = 8 + 3 * 112 + 4 + 16;
    const uint32_t stored = 1234;
    std::memcpy(patched.data() + idAt, &stored, 4);
    SAttack back;
    ASSERT_EQ(kvtest::Load(patched, [&](CBXArchive& ar) { return back.Serialize(ar); }).result, S_OK);
    EXPECT_EQ(back.GetTrailXmlID(), 0xFFFFFFFFu);
    EXPECT_STREQ(back.GetTrailXmlFileName(), "trail.xml");
    EXPECT_EQ(back.GetTrailID(1), 44u);
    EXPECT_EQ(back.GetDistance(), 4.0f);
    EXPECT_TRUE(back.IsHaveFlag_IgnoreDisplacement());
    EXPECT_EQ(back.GetOrgRotateAngle(), 0.5f);
    EXPECT_EQ(back.GetOwnerAngle(), 0.25f);
    EXPECT_EQ(kvtest::Store([&](CBXArchive& ar) { return back.Serialize(ar); }), bytes);
}

TEST(Attack, FramesByPositionAndRescaling)
{
    SAttack attack = ThreeFrames(1, 1, 2);
    ASSERT_EQ(attack.GetDistance(), 4.0f);
    struct Case
    {
        float pos;
        DWORD frame;
    };
    for (const Case& c : {Case{0.3f, 1}, Case{0.005f, 0}, Case{0.995f, 2}, Case{0.25f, 0}, Case{0.26f, 1},
                          Case{0.6f, 2}, Case{0.0f, 0}})
        EXPECT_EQ(attack.FindFrameIndexByPos(c.pos), c.frame) << c.pos;
    EXPECT_EQ(SAttack().FindFrameIndexByPos(0.5f), 0u);

    attack.SetDistance(8.0f);
    EXPECT_EQ(attack.GetConstAttackFrame(0)->GetDistance(), 2.0f);
    EXPECT_EQ(attack.GetConstAttackFrame(2)->GetDistance(), 4.0f);
    EXPECT_EQ(attack.GetDistance(), 4.0f);
    EXPECT_EQ(attack.CalcDistance(), 8.0f);

    EXPECT_EQ(attack.RemoveAttackFrame(3), S_FALSE);
    EXPECT_EQ(attack.GetFrameCount(), 3u);
    SAttackFrame extra;
    extra.SetDistance(8.0f);
    EXPECT_EQ(attack.InsertAttackFrame(99, &extra), S_OK);
    EXPECT_EQ(attack.GetConstAttackFrame(3)->GetDistance(), 8.0f);
    EXPECT_EQ(attack.GetDistance(), 16.0f);
    EXPECT_EQ(attack.InsertAttackFrame(0, nullptr), E_FAIL);
    EXPECT_EQ(attack.RemoveAttackFrame(0), S_OK);
    EXPECT_EQ(attack.GetDistance(), 14.0f);
}

TEST(Attack, CopiesShareNothingAndSkipTheEditorName)
{
    SAttack source = ThreeFrames(1, 2, 3);
    SGraphicEffectInEditor effect;
    effect.m_dwEffectID = 77;
    effect.SetEffectFileName("Fire.xml");
    source.GetAttackFrame(1)->InsertTressEffect(&effect);
    source.SetTrailXmlFileName("t.xml", nullptr);

    SAttack copy(source);
    ASSERT_EQ(copy.GetFrameCount(), 3u);
    EXPECT_NE(copy.GetAttackFrame(1), source.GetAttackFrame(1));
    ASSERT_EQ(copy.GetAttackFrame(1)->GetTressEffectCount(), 1u);
    EXPECT_NE(copy.GetAttackFrame(1)->GetGraphicEffect(0), source.GetAttackFrame(1)->GetGraphicEffect(0));
    EXPECT_EQ(copy.GetAttackFrame(1)->GetGraphicEffect(0)->m_dwEffectID, 77u);
    EXPECT_EQ(copy.GetAttackFrame(1)->GetGraphicEffectIndex("fire.xml"), -1);  // the name stays behind
    EXPECT_NE(copy.GetTrailXmlFileName(), source.GetTrailXmlFileName());
    EXPECT_STREQ(copy.GetTrailXmlFileName(), "t.xml");
    copy.GetAttackFrame(1)->RemoveAllTressEffect();
    copy.GetAttackFrame(0)->SetDistance(9);
    EXPECT_EQ(source.GetAttackFrame(1)->GetTressEffectCount(), 1u);
    EXPECT_EQ(source.GetAttackFrame(0)->GetDistance(), 1.0f);

    // Assignment onto an attack of the same frame count.
    SAttack same = ThreeFrames(5, 5, 5);
    same = source;
    for (DWORD i = 0; i < 3; ++i)
        EXPECT_EQ(same.GetConstAttackFrame(i)->GetDistance(), source.GetConstAttackFrame(i)->GetDistance());
    EXPECT_EQ(same.GetDistance(), 6.0f);
}

TEST(Attack, EffectsByIdAndTrimmedName)
{
    SAttackFrame frame;
    SGraphicEffectInEditor a, b;
    a.m_dwEffectID = 3;
    a.SetEffectFileName("Glow.xml");
    b.m_dwEffectID = 4;
    b.SetEffectFileName("Blade Trail.xml");
    EXPECT_EQ(frame.InsertTressEffect(nullptr), E_FAIL);
    frame.InsertTressEffect(&a);
    frame.InsertTressEffect(&b);
    EXPECT_EQ(frame.GetGraphicEffectIndex(4u), 1);
    EXPECT_EQ(frame.GetGraphicEffectIndex(9u), -1);
    EXPECT_EQ(frame.GetGraphicEffectIndex("  BLADE trail.XML "), 1);
    EXPECT_EQ(frame.GetGraphicEffectIndex("glow"), -1);
    EXPECT_EQ(frame.RemoveTressEffect(2), E_FAIL);
    EXPECT_EQ(frame.RemoveTressEffect(0), S_OK);
    EXPECT_EQ(frame.GetGraphicEffectIndex(4u), 0);
    EXPECT_EQ(frame.GetGraphicEffect(1), nullptr);
}

TEST(Attack, ExtraEffectTableAndDefaults)
{
    EXPECT_EQ(GetExtraEffectParamNum(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM), 8u);
    EXPECT_EQ(GetExtraEffectParamNum(static_cast<ENUM_EXTRA_EFFECT_TYPE>(5)), 0u);
    EXPECT_STREQ(GetExtraEffectParamNameText(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM, 0), "持续的时间");
    EXPECT_STREQ(GetExtraEffectParamNameText(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM, 7), "偏色(蓝)");
    EXPECT_STREQ(GetExtraEffectParamNameText(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM, 8), "未知");
    EXPECT_EQ(GetExtraEffectParamValueType(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM, 3), VALUE_TYPE_FLOAT);
    EXPECT_EQ(GetExtraEffectParamValueType(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM, 5), VALUE_TYPE_INT);
    EXPECT_EQ(GetExtraEffectParamValueType(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM, 8), VALUE_TYPE_NONE);

    SAttackFrame frame;
    frame.SetExtraEffectType(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM, 0);
    EXPECT_EQ(frame.GetExtraEffectDWordParam(0), 0xFFFFFFFFu);
    frame.SetExtraEffectType(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM, 1);
    const SVirtualPhantomParam p = frame.GetVirtualParam();
    EXPECT_EQ(p.m_fDuration, 3.0f);
    EXPECT_EQ(p.m_nStartAlpha, 64);
    EXPECT_EQ(p.m_nEndAlpha, 64);
    EXPECT_EQ(p.m_fStartScale, 1.0f);
    EXPECT_EQ(p.m_fEndScale, 1.0f);
    EXPECT_EQ(p.m_nRed, 255);
    EXPECT_EQ(p.m_nGreen, 255);
    EXPECT_EQ(p.m_nBlue, -1);
    frame.SetExtraEffectType(static_cast<ENUM_EXTRA_EFFECT_TYPE>(5), 1);
    for (DWORD i = 0; i < 8; ++i) EXPECT_EQ(frame.GetExtraEffectDWordParam(i), 0xFFFFFFFFu);
    frame.SetExtraEffectFloatParam(2, 0.5f);
    frame.SetExtraEffectIntParam(9, 1);
    EXPECT_EQ(frame.GetExtraEffectFloatParam(2), 0.5f);
    EXPECT_EQ(frame.GetExtraEffectFloatParam(8), 0.0f);
    EXPECT_EQ(frame.GetExtraEffectIntParam(8), -1);
    EXPECT_EQ(frame.GetExtraEffectBoolParam(8), 0);
}

TEST(Attack, DisplacementsHonourTheIgnoreFlag)
{
    SAttack attack = ThreeFrames(1, 1, 1);
    const D3DXVECTOR3 d(1, 0, 2);
    attack.SetFrameDisplacement(0, &d);
    attack.OffsetDisplacement(D3DXVECTOR3(0, 1, 0));
    EXPECT_EQ(attack.CalcDisplacement(), D3DXVECTOR3(1, 3, 2));
    attack.SetFlag_IgnoreDisplacement(1);
    EXPECT_EQ(attack.GetFrameDisplacement(0), nullptr);
    EXPECT_EQ(attack.GetFramePlayerDisplacement(0), nullptr);
    EXPECT_EQ(attack.CalcDisplacement(), D3DXVECTOR3(0, 0, 0));
}

TEST(Attack, EveryPrefixOfARecordIsRefused)
{
    AttackRunMode mode(CODE_WORKMODE_CLIENT);
    SAttack attack = ThreeFrames(1, 1, 2);
    SGraphicEffectInEditor effect;
    effect.SetEffectFileName("a.xml");
    attack.GetAttackFrame(1)->InsertTressEffect(&effect);
    attack.SetTrailXmlFileName("trail.xml", nullptr);
    const std::vector<uint8_t> bytes = kvtest::Store([&](CBXArchive& ar) { return attack.Serialize(ar); });
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        SAttack back;
        EXPECT_EQ(kvtest::Load(prefix, [&](CBXArchive& ar) { return back.Serialize(ar); }).result, E_FAIL) << n;
        EXPECT_EQ(back.GetFrameCount(), 0u) << n;
    }
}

TEST(Attack, EditorNamesStayOnlyInTheEditor)
{
    SAttackFrame frame;
    SGraphicEffectInEditor effect;
    effect.m_dwEffectID = 9;
    effect.SetEffectFileName("Spark.xml");
    frame.InsertTressEffect(&effect);
    const std::vector<uint8_t> bytes = kvtest::Store([&](CBXArchive& ar) { return frame.Serialize(ar); });
    for (int32_t mode : {CODE_WORKMODE_EDITOR, CODE_WORKMODE_SERVER, CODE_WORKMODE_CLIENT})
    {
        AttackRunMode scope(mode);
        SAttackFrame back;
        ASSERT_EQ(kvtest::Load(bytes, [&](CBXArchive& ar) { return back.Serialize(ar); }).result, S_OK) << mode;
        ASSERT_EQ(back.GetTressEffectCount(), 1u);
        EXPECT_EQ(back.GetConstGraphicEffect(0)->m_dwEffectID, 9u);
        EXPECT_EQ(back.GetGraphicEffectIndex("spark.xml"), mode == CODE_WORKMODE_EDITOR ? 0 : -1) << mode;
    }
}

TEST(Attack, TrailXmlIdFromTheEffectLibrary)
{
    kvtest::TempDir dir;
    CIndexLib lib;
    ASSERT_EQ(lib.Create(dir.File("fx.idx").c_str(), "", 1), S_OK);
    DWORD id = 0;
    ASSERT_EQ(lib.Import(dir.WriteFile("in/blade.xml", "x").c_str(), &id, 31), S_OK);
    SAttack attack;
    attack.SetTrailXmlFileName("blade.xml", &lib);
    EXPECT_EQ(attack.GetTrailXmlID(), 31u);
    attack.SetTrailXmlFileName(nullptr, &lib);
    EXPECT_EQ(attack.GetTrailXmlID(), 31u);  // dropping the name keeps the id
    EXPECT_EQ(attack.GetTrailXmlFileName(), nullptr);
    kvtest::ErrorLogCapture capture;
    attack.SetTrailXmlFileName("missing.xml", &lib);
    EXPECT_EQ(attack.GetTrailXmlID(), 0xFFFFFFFFu);
    EXPECT_THAT(capture.Texts(),
                testing::ElementsAre("Error： Failed to call pTressEffectLib->FindFistIndexByItemNameEx! "
                                     "TrailXmlFile=missing.xml"));
    attack.SetTrailXmlFileName("blade.xml", nullptr);
    EXPECT_EQ(attack.GetTrailXmlID(), 0xFFFFFFFFu);
}
