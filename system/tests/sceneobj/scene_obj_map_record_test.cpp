#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "brelix/BXMemoryFile.h"
#include "test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "win32/cstring.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestObjBuilder;
using systest::TestSceneObj;
using Bytes = std::vector<uint8_t>;

// The records the objects write, appended one after another.
Bytes SaveRecords(const std::vector<CSceneObj*>& objs, DWORD version, std::vector<long>* results = nullptr)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.Create(1024, 1024), S_OK);
    for (CSceneObj* obj : objs)
    {
        const long r = CSceneObj::SaveSceneObject(obj, &file, version, CODE_WORKMODE_SERVER);
        if (results) results->push_back(r);
    }
    return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

template <class T>
T At(const Bytes& b, size_t offset)
{
    T v;
    std::memcpy(&v, b.data() + offset, sizeof(T));
    return v;
}

// One record of the type around a body.
kvtest::Bytes Record(int32_t type, const kvtest::Bytes& body)
{
    return kvtest::Bytes().i32(type).u32(static_cast<uint32_t>(body.size())).raw(body.data(), body.size());
}

TEST(SceneObjMapRecord, AServerObjectSavesTheCurrentFormAndReadsBack)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    TestObjBuilder builder;
    TestSceneObj obj(1000);
    obj.Build();
    obj.SetPos(-3.2f, 1.0f, 3.2f, 0);
    obj.SetDir(1.0f, 1);
    const Bytes bytes = SaveRecords({&obj}, 13);
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(At<int32_t>(bytes, 0), 1000);
    EXPECT_EQ(At<uint32_t>(bytes, 4), 92u);
    EXPECT_EQ(bytes[8], 4);  // command-receiver part
    EXPECT_EQ(bytes[13], 13);
    EXPECT_EQ(At<int16_t>(bytes, 18), -63);
    EXPECT_EQ(At<int16_t>(bytes, 20), 64);
    EXPECT_EQ(At<uint16_t>(bytes, 22), 200);
    EXPECT_EQ(bytes[24], 40);
    EXPECT_EQ(At<float>(bytes, 25 + 12 * 4), -3.2f);  // the root matrix's translation
    EXPECT_EQ(bytes[90], 1);
    EXPECT_EQ(At<float>(bytes, 91), 0.0f);
    EXPECT_EQ(At<float>(bytes, 95), 1.0f);
    EXPECT_EQ(bytes[99], 0);

    CBXMemoryFile file;
    ASSERT_EQ(file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())), S_OK);
    CSceneObj* read = nullptr;
    ASSERT_EQ(CSceneObj::LoadSceneObject(read, &file, 13), 0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(file.GetPosition(), 100);
    EXPECT_EQ(read->GetObjType(), 1000);
    EXPECT_TRUE(read->IsBuilt());
    EXPECT_FLOAT_EQ(read->GetPos()->x, -3.15f);
    EXPECT_FLOAT_EQ(read->GetPos()->y, 1.0f);
    EXPECT_FLOAT_EQ(read->GetPos()->z, 3.2f);
    EXPECT_FLOAT_EQ(read->GetDir(), 40 * 6.28318530718f / 256);
    EXPECT_FLOAT_EQ(read->GetRootMatrix()->_41, -3.15f);
    read->Release();
    builder.DeleteObj(read);
}

TEST(SceneObjMapRecord, DirectionBytesTruncate)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    TestObjBuilder builder;
    struct Case
    {
        float dir;
        uint8_t stored;
    } cases[] = {{1.0f, 40}, {6.2831f, 255}, {1.5707964f, 64}, {0.0f, 0}, {3.0f, 122}};
    for (const Case& c : cases)
    {
        TestSceneObj obj(1000);
        obj.Build();
        obj.SetDir(c.dir, 0);
        const Bytes bytes = SaveRecords({&obj}, 13);
        ASSERT_EQ(bytes.size(), 100u);
        EXPECT_EQ(bytes[24], c.stored) << c.dir;
    }
}

TEST(SceneObjMapRecord, SkippedKindsAndBadRecordsLeaveTheFileAtTheNextRecord)
{
    TestObjBuilder builder;
    kvtest::ErrorLogCapture log;
    const kvtest::Bytes item = Record(2012, kvtest::Bytes().fill(0xEE, 7));
    const kvtest::Bytes ghost = Record(2000, kvtest::Bytes().fill(0xEE, 5));
    const kvtest::Bytes bad = Record(1000, kvtest::Bytes().u8(4).u32(1).u8(13));
    kvtest::Bytes all;
    for (const auto* r : {&item, &ghost, &bad}) all.raw(r->data(), r->size());

    struct Case
    {
        ENUM_CODE_WORKMODE mode;
        long ghostResult;
    } cases[] = {{CODE_WORKMODE_SERVER, 1}, {CODE_WORKMODE_CLIENT, E_FAIL}};
    for (const Case& c : cases)
    {
        SceneRunModeScope mode(c.mode);
        CBXMemoryFile file;
        ASSERT_EQ(file.CreateOnExternBuffer(all.data(), static_cast<uint32_t>(all.size())), S_OK);
        CSceneObj* obj = nullptr;
        EXPECT_EQ(CSceneObj::LoadSceneObject(obj, &file, 13), 1);
        EXPECT_EQ(file.GetPosition(), static_cast<int64_t>(item.size()));
        // The client builds a ghost: its 5 bytes are too short and it is refused.
        EXPECT_EQ(CSceneObj::LoadSceneObject(obj, &file, 13), c.ghostResult);
        EXPECT_EQ(obj, nullptr);
        EXPECT_EQ(file.GetPosition(), static_cast<int64_t>(item.size() + ghost.size()));
        EXPECT_EQ(CSceneObj::LoadSceneObject(obj, &file, 13), E_FAIL);
        EXPECT_EQ(obj, nullptr);
        EXPECT_EQ(file.GetPosition(), static_cast<int64_t>(all.size()));
    }
    const auto texts = log.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("CSceneObj::LoadSceneObject()：从地图中读取对象时有错误(dwLength = 6)"),
              std::string::npos);
    EXPECT_EQ(builder.deleted, 3);  // the refused objects went back to the builder
}

TEST(SceneObjMapRecord, EveryPrefixOfARecordIsRefused)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestObjBuilder builder;
    kvtest::ErrorLogCapture log;
    TestSceneObj obj(1000);
    obj.Build();
    obj.SetPos(5.0f, 2.0f, 6.0f, 1);
    const Bytes bytes = SaveRecords({&obj}, 13);
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        CBXMemoryFile file;
        ASSERT_EQ(file.CreateOnExternBuffer(cut.data(), static_cast<uint32_t>(cut.size())), S_OK);
        CSceneObj* read = nullptr;
        EXPECT_EQ(CSceneObj::LoadSceneObject(read, &file, 13), E_FAIL) << n;
        EXPECT_EQ(read, nullptr);
        // Nothing complete follows a cut record: the file is left at its end.
        EXPECT_EQ(file.GetPosition(), file.GetLength()) << n;
    }
    // A body length that claims less than the body: read within it, refused.
    Bytes shortLength = bytes;
    shortLength[4] = 50;
    CBXMemoryFile file;
    ASSERT_EQ(file.CreateOnExternBuffer(shortLength.data(), static_cast<uint32_t>(shortLength.size())), S_OK);
    CSceneObj* read = nullptr;
    EXPECT_EQ(CSceneObj::LoadSceneObject(read, &file, 13), E_FAIL);
    EXPECT_EQ(file.GetPosition(), 58);
}

// A body of body version v in the form the reader takes, at (1.5, 2.5, 3.5), direction 0.5.
kvtest::Bytes OldBody(uint8_t v)
{
    kvtest::Bytes b;
    b.u8(4).u32(0x1000123);  // command-receiver part
    if (v < 5)
        b.u8(v).u8(0).u8(0).u8(0).u16(0).u8(0).u32(0).u32(0).u32(v);
    else if (v < 12)
        b.u8(v).u8(0).u8(0).u8(0).u32(0);
    else
        b.u8(v).u32(0);
    if (v < 9) b.u32(0);
    if (v < 13)
        b.f32(1.5f).f32(2.5f).f32(3.5f);
    else
        b.u16(30).u16(70).u16(500);
    if (v < 12)
        b.f32(0.5f);
    else
        b.u8(20);
    b.fill(0, 64).u8(0);
    if (v < 12)
        b.i32(1);
    else
        b.u8(1);
    b.f32(0.0f).f32(2.0f);
    if (v >= 6 && v <= 12) b.f32(3.0f).u32(0x1000555);
    if (v >= 8) b.u8(0);
    if (v >= 7 && v <= 9) b.i32(1);
    return b;
}

TEST(SceneObjMapRecord, OlderBodyVersionsRead)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestObjBuilder builder;
    for (uint8_t v : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
    {
        SCOPED_TRACE(static_cast<int>(v));
        const kvtest::Bytes rec = Record(1000, OldBody(v));
        CBXMemoryFile file;
        ASSERT_EQ(file.CreateOnExternBuffer(rec.data(), static_cast<uint32_t>(rec.size())), S_OK);
        CSceneObj* obj = nullptr;
        ASSERT_EQ(CSceneObj::LoadSceneObject(obj, &file, 13), 0);
        EXPECT_EQ(file.GetPosition(), static_cast<int64_t>(rec.size()));
        EXPECT_FLOAT_EQ(obj->GetPos()->x, 1.5f);
        EXPECT_FLOAT_EQ(obj->GetPos()->y, 2.5f);
        EXPECT_FLOAT_EQ(obj->GetPos()->z, 3.5f);
        EXPECT_NEAR(obj->GetDir(), 0.5f, 0.01f);
        EXPECT_FLOAT_EQ(obj->GetScalingRef(), 2.0f);
        EXPECT_EQ(obj->IsUnderAttackedTime(), v >= 6 && v <= 12 ? 1 : 0);
        EXPECT_TRUE(obj->IsActived());
        obj->Release();
        builder.DeleteObj(obj);
    }
}

TEST(SceneObjMapRecord, SavingRefusesWhatTheRecordCannotHold)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    kvtest::ErrorLogCapture log;
    TestSceneObj obj(1000);
    obj.Build();
    std::vector<long> results;
    EXPECT_TRUE(SaveRecords({&obj}, 12, &results).empty());
    EXPECT_EQ(results.back(), 0);
    struct Case
    {
        float x, y, z;
    } cases[] = {{1700.0f, 1.0f, 0.0f}, {0.0f, -0.01f, 0.0f}, {0.0f, 330.0f, 0.0f}, {0.0f, 1.0f, -1700.0f}};
    for (const Case& c : cases)
    {
        obj.SetPos(c.x, c.y, c.z, 0);
        results.clear();
        EXPECT_TRUE(SaveRecords({&obj}, 13, &results).empty());
        EXPECT_EQ(results.back(), E_FAIL);
    }
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(CSceneObj::SaveSceneObject(nullptr, nullptr, 13, CODE_WORKMODE_SERVER), E_FAIL);
}

TEST(SceneObjMapRecord, SkippingReadsEachEnvelope)
{
    struct Case
    {
        DWORD version;
        kvtest::Bytes envelope;
    } cases[] = {{8, kvtest::Bytes().u16(1000).u16(3)},
                 {11, kvtest::Bytes().u16(1000).u32(3)},
                 {13, kvtest::Bytes().i32(1000).u32(3)}};
    for (Case& c : cases)
    {
        c.envelope.fill(0, 3).u8(0x77);
        CBXMemoryFile file;
        ASSERT_EQ(file.CreateOnExternBuffer(c.envelope.data(), static_cast<uint32_t>(c.envelope.size())), S_OK);
        EXPECT_EQ(CSceneObj::SkipLoadSceneObject(&file, c.version), 0);
        EXPECT_EQ(file.GetPosition(), static_cast<int64_t>(c.envelope.size() - 1));
    }
    kvtest::ErrorLogCapture log;
    const kvtest::Bytes cut = kvtest::Bytes().u16(1);
    CBXMemoryFile file;
    ASSERT_EQ(file.CreateOnExternBuffer(cut.data(), static_cast<uint32_t>(cut.size())), S_OK);
    EXPECT_EQ(CSceneObj::SkipLoadSceneObject(&file, 13), E_FAIL);
    EXPECT_EQ(CSceneObj::SkipLoadSceneObject(&file, 7), E_FAIL);
    EXPECT_EQ(log.Lines().size(), 1u);
}
}  // namespace

namespace
{
// Settings kept as a text file by the object.
class SettingsObj : public TestSceneObj
{
public:
    int SaveAttribs(const char* path) override
    {
        if (saveResult < 0) return saveResult;
        std::FILE* f = std::fopen(path, "wb");
        if (!f) return -1;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return 0;
    }
    int LoadAttribs(const char* path) override
    {
        loadedFrom = path;
        std::FILE* f = std::fopen(path, "rb");
        if (!f) return -1;
        char buf[256];
        loaded.assign(buf, std::fread(buf, 1, sizeof(buf), f));
        std::fclose(f);
        return 7;
    }
    std::string text;
    int saveResult = 0;
    std::string loaded, loadedFrom;
};

TEST(SceneObjMapRecord, AttributeSettingsTravelThroughATemporaryFile)
{
    SettingsObj obj;
    obj.text = "speed=3\nname=x";
    CString out;
    EXPECT_EQ(obj.GetAttribSettings(out), S_OK);
    EXPECT_STREQ(out.GetString(), "speed=3\nname=x");

    EXPECT_EQ(obj.SetAttribSettings(CString("a=1")), 7);
    EXPECT_EQ(obj.loaded, "a=1");
    EXPECT_NE(obj.loadedFrom.find("oas"), std::string::npos);
    EXPECT_EQ(std::fopen(obj.loadedFrom.c_str(), "rb"), nullptr);  // removed afterwards

    obj.text.clear();
    EXPECT_EQ(obj.GetAttribSettings(out), E_OUTOFMEMORY);
    obj.saveResult = E_FAIL;
    EXPECT_EQ(obj.GetAttribSettings(out), E_FAIL);
}
}  // namespace
