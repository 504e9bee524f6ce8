#include "base/scene/SceneAttrib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
struct ServerMode
{
    explicit ServerMode(int on) { gbKvBaseIsInServer = on; }
    ~ServerMode() { gbKvBaseIsInServer = 0; }
};

kvtest::Bytes& SceneAttribText(kvtest::Bytes& b, const std::string& s)
{
    return b.i32(static_cast<int32_t>(s.size())).str(s);
}

// A record read from bytes as the index library hands them over.
struct Loaded
{
    explicit Loaded(const kvtest::Bytes& b) { attrib.OnInitFromFileInMemory(b.data(), static_cast<DWORD>(b.size())); }
    SSceneAttrib attrib;
};

struct LinkExpect
{
    DWORD remoteScene, remotePin, localPin;
    int type, flag;
};

void ExpectLink(const SSceneAttrib& a, int i, const LinkExpect& e)
{
    const SceneLink* l = a.GetConstLink(i);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->m_dwRemoteSceneID, e.remoteScene);
    EXPECT_EQ(l->m_dwRemotePinID, e.remotePin);
    EXPECT_EQ(l->m_dwLocalPinID, e.localPin);
    EXPECT_EQ(l->m_nLinkType, e.type);
    EXPECT_EQ(l->m_nFlag, e.flag);
}

// The newest record: version 5 with one link of each version.
kvtest::Bytes Version5()
{
    kvtest::Bytes b;
    b.u32(5);
    SceneAttribText(b, "maps\\town.map").u32(0x11);
    SceneAttribText(b, "R1").u32(9001).i32(5).i32(5);          // country 5 is out of range
    b.u32(0).u32(31).u32(32).u32(33);                          // link v0: four words
    b.u32(1).u32(41).u32(42).u32(43).i32(3);                   // v1: + type
    b.u32(2).u32(51).u32(52).u32(53).i32(7).i32(-2);           // v2: + flag (type 7 -> -1)
    b.u32(3).u32(61).u32(62).u32(63).i32(0).i32(6).u32(0xAB);  // v3: seven words
    b.u32(4).u32(71).u32(72).u32(73).i32(2).i32(8);            // v4: six words
    return b.u32(44);
}
}  // namespace

TEST(SceneAttrib, ReadsEveryRecordVersion)
{
    struct Case
    {
        const char* what;
        kvtest::Bytes bytes;
        DWORD flags, nameID, section;
        int country;
        const char* kvIndex;
    };
    kvtest::Bytes v0, v1, v2, v3, v4;
    SceneAttribText(v0.u32(0), "a.map").i32(1).u32(0).u32(7).u32(8).u32(9);
    SceneAttribText(SceneAttribText(v1.u32(1), "b.map"), "R1").i32(0);
    SceneAttribText(SceneAttribText(v2.u32(2), "c.map"), "").u32(77).i32(0);
    SceneAttribText(SceneAttribText(v3.u32(3), "d.map"), "R3").u32(78).i32(0).u32(42);
    SceneAttribText(SceneAttribText(v4.u32(4), "e.map"), "R4").u32(79).i32(-1).i32(0).u32(43);
    const Case cases[] = {
        {"v0", v0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, -1, ""},
        {"v1: room index", v1, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, -1, "R1"},
        {"v2: name text ID", v2, 0, 77, 0xFFFFFFFFu, -1, ""},
        {"v3: section, no flags or country", v3, 0, 78, 42, -1, "R3"},
        {"v4: country", v4, 0, 79, 43, -1, "R4"},
        {"v5: flags, country 5 read as -1", Version5(), 0x11, 9001, 44, -1, "R1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Loaded r(c.bytes);
        EXPECT_EQ(r.attrib.IsLoaded(), 1);
        EXPECT_EQ(r.attrib.m_dwFlags, c.flags);
        EXPECT_EQ(r.attrib.m_dwNameTextID, c.nameID);
        EXPECT_EQ(r.attrib.m_dwSectionID, c.section);
        EXPECT_EQ(r.attrib.m_nDefaultCountry, c.country);
        EXPECT_STREQ(r.attrib.GetKvIndex(), c.kvIndex);
    }
    Loaded r0(v0);
    EXPECT_STREQ(r0.attrib.GetMapFileName(), "a.map");
    ASSERT_EQ(r0.attrib.GetNumLinks(), 1);
    ExpectLink(r0.attrib, 0, {7, 8, 9, -1, 0});

    kvtest::Bytes country;
    SceneAttribText(SceneAttribText(country.u32(4), "e.map"), "").u32(1).i32(2).i32(0).u32(0);
    EXPECT_EQ(Loaded(country).attrib.m_nDefaultCountry, 2);
}

TEST(SceneAttrib, ReadsEveryLinkVersion)
{
    Loaded r(Version5());
    ASSERT_EQ(r.attrib.GetNumLinks(), 5);
    ExpectLink(r.attrib, 0, {31, 32, 33, -1, 0});
    ExpectLink(r.attrib, 1, {41, 42, 43, 3, 0});
    ExpectLink(r.attrib, 2, {51, 52, 53, -1, -2});
    ExpectLink(r.attrib, 3, {61, 62, 63, 0, 6});
    ExpectLink(r.attrib, 4, {71, 72, 73, 2, 8});
    EXPECT_EQ(r.attrib.m_dwSectionID, 44u);  // the v3 link took its seventh word
}

TEST(SceneAttrib, RefusesBadRecordsWithoutReadingPastThem)
{
    kvtest::ErrorLogCapture capture;
    std::vector<std::string> refusedIDs;  // one report for each refused record
    const kvtest::Bytes full = Version5();
    for (size_t n = 1; n < full.size(); ++n)
    {
        std::vector<uint8_t> cut(full.vec().begin(), full.vec().begin() + static_cast<long>(n));
        SSceneAttrib a;
        a.m_dwID = static_cast<DWORD>(n);
        a.OnInitFromFileInMemory(cut.data(), static_cast<DWORD>(cut.size()));
        refusedIDs.push_back(std::to_string(n));
        EXPECT_EQ(a.IsLoaded(), 0) << n;
        EXPECT_EQ(a.GetNumLinks(), 0) << n;
        EXPECT_STREQ(a.GetMapFileName(), "") << n;
    }
    kvtest::Bytes version6, longName, manyLinks, linkVersion5;
    SceneAttribText(version6.u32(6), "a.map").i32(0);
    longName.u32(0).i32(0x7FFFFFFF).str("a.map").i32(0);
    SceneAttribText(manyLinks.u32(0), "a.map").i32(0x10000000).u32(0).u32(1).u32(2).u32(3);
    SceneAttribText(linkVersion5.u32(0), "a.map").i32(1).u32(5).u32(1).u32(2).u32(3).u32(4).u32(5);
    for (const kvtest::Bytes* bad : {&version6, &longName, &manyLinks, &linkVersion5})
    {
        EXPECT_EQ(Loaded(*bad).attrib.IsLoaded(), 0) << kvtest::Hex(bad->vec());
        refusedIDs.push_back("-1");  // not numbered by a library
    }

    SSceneAttrib a;  // no data: nothing read, nothing reported
    a.OnInitFromFileInMemory(nullptr, 4);
    a.OnInitFromFileInMemory(full.data(), 0);
    EXPECT_EQ(a.IsLoaded(), 0);

    const std::vector<std::string> reports = kvtest::ReportEntries(capture);
    ASSERT_EQ(reports.size(), refusedIDs.size());
    for (size_t i = 0; i < reports.size(); ++i)
    {
        const std::string head = "Error： 场景记录数据错误;场景ID<" + refusedIDs[i] + ">|0x0|4|SceneAttrib|";
        EXPECT_EQ(reports[i].substr(0, head.size()), head) << i;
    }
}

TEST(SceneAttrib, ServerFoldsMapNames)
{
    struct Case
    {
        const char* in;
        const char* client;
        const char* server;
    };
    const Case cases[] = {
        {"Maps\\Town.MAP", "Maps\\Town.MAP", "maps\\town.smp"},
        {"\x81\x41\xB3\xC7.Map", "\x81\x41\xB3\xC7.Map", "\x81\x41\xB3\xC7.smp"},  // GBK bytes kept
        {"a.map.map", "a.map.map", "a.smp.smp"},
        {"NOEXT", "NOEXT", "noext"},
    };
    for (const Case& c : cases)
    {
        kvtest::Bytes b;
        SceneAttribText(b.u32(0), c.in).i32(0);
        EXPECT_STREQ(Loaded(b).attrib.GetMapFileName(), c.client);
        ServerMode server(1);
        EXPECT_STREQ(Loaded(b).attrib.GetMapFileName(), c.server);
    }
}

TEST(SceneAttrib, SavesVersion5WithVersion4Links)
{
    kvtest::TempDir dir;
    SSceneAttrib a;
    a.m_strMapFileName = "m.map";
    a.m_strKvIndex = "K";
    a.m_dwNameTextID = 5;
    a.m_nDefaultCountry = 1;
    a.m_dwSectionID = 6;
    a.ModifyFlag(0x5, 0x1);
    int index = -1;
    SceneLink* link = a.CreateLink(&index);
    EXPECT_EQ(index, 0);
    link->m_dwRemoteSceneID = 9;
    link->m_dwLocalPinID = 3;
    link->m_nLinkType = 2;
    a.CreateLink(nullptr);

    ASSERT_EQ(a.Save(dir.File("s.bin").c_str()), 1);
    kvtest::Bytes expected;
    expected.u32(5).i32(5).str("m.map").u32(4).i32(1).str("K").u32(5).i32(1).i32(2);
    expected.u32(4).u32(9).u32(0).u32(3).i32(2).i32(0);
    expected.u32(4).u32(0xFFFFFFFFu).u32(0).u32(0).i32(-1).i32(0);
    expected.u32(6);
    EXPECT_EQ(dir.ReadFile("s.bin"), std::string(expected.vec().begin(), expected.vec().end()));

    a.m_szFileName[0] = 'x';
    a.OnUpdateToFile((dir.Path() + "/").c_str());
    EXPECT_EQ(dir.ReadFile("x"), dir.ReadFile("s.bin"));

    EXPECT_EQ(a.Save(nullptr), 0);
    EXPECT_EQ(a.Save(dir.File("missing/s.bin").c_str()), 0);
}

TEST(SceneAttrib, LinksAndFlags)
{
    SSceneAttrib a;
    EXPECT_EQ(a.GetLink(0), nullptr);
    EXPECT_EQ(a.GetLink(-1), nullptr);
    for (DWORD i = 0; i < 3; ++i)
    {
        SceneLink* l = a.CreateLink(nullptr);
        EXPECT_FALSE(l->IsValid());
        l->m_dwRemoteSceneID = 100 + i;
        l->m_dwLocalPinID = i;
    }
    EXPECT_EQ(a.FindLinkByLocalPin(1), a.GetLink(1));
    EXPECT_EQ(a.FindLinkByRemoteSceneID(102), a.GetLink(2));
    EXPECT_EQ(a.FindLinkByRemoteSceneID(7), nullptr);
    EXPECT_EQ(a.DestoryLinkByIndex(3), E_FAIL);
    EXPECT_EQ(a.DestoryLinkByIndex(0), S_OK);
    EXPECT_EQ(a.GetLink(0)->m_dwRemoteSceneID, 101u);
    SceneLink stranger;
    EXPECT_EQ(a.DestoryLink(&stranger), E_FAIL);
    EXPECT_EQ(a.DestoryLink(nullptr), E_FAIL);
    EXPECT_EQ(a.DestoryLink(a.GetLink(1)), S_OK);
    EXPECT_EQ(a.GetNumLinks(), 1);
    a.CleanUp();
    EXPECT_EQ(a.GetNumLinks(), 0);

    a.ModifyFlag(0x6, 0);
    EXPECT_EQ(a.IsHaveFlag(0x2), 1);
    EXPECT_EQ(a.IsHaveFlag(0x9), 0);
    a.ModifyFlag(0x1, 0x4);
    EXPECT_EQ(a.m_dwFlags, 0x3u);
}
