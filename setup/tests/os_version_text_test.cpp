#include "setup/OSVersionText.h"

#include <gtest/gtest.h>

#include "setup/ScriptedSystemProbe.h"

namespace
{
SOSVersionRecord Record(DWORD platform, DWORD major, DWORD minor, DWORD build, const char* csd, BYTE product = 0,
                        WORD suite = 0)
{
    SOSVersionRecord r;
    r.dwPlatformId = platform;
    r.dwMajorVersion = major;
    r.dwMinorVersion = minor;
    r.dwBuildNumber = build;
    r.szCSDVersion = csd;
    r.wProductType = product;
    r.wSuiteMask = suite;
    return r;
}

constexpr DWORD kNt = VER_PLATFORM_WIN32_NT;
constexpr DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;

TEST(OSVersionText, ExtendedRecords)
{
    const struct
    {
        SOSVersionRecord record;
        const char* text;
    } cases[] = {
        {Record(kNt, 5, 1, 2600, "Service Pack 2", VER_NT_WORKSTATION),
         "Microsoft Windows XP Professional Service Pack 2 (Build 2600)\n"},
        {Record(kNt, 5, 1, 0x0A280A28, "", VER_NT_WORKSTATION, VER_SUITE_PERSONAL),
         "Microsoft Windows XP Home Edition  (Build 2600)\n"},  // the build's low 16 bits
        {Record(kNt, 4, 0, 1381, "Service Pack 6", VER_NT_WORKSTATION),
         "Microsoft Windows NT Workstation 4.0 Service Pack 6 (Build 1381)\n"},
        {Record(kNt, 5, 2, 3790, "", VER_NT_SERVER, VER_SUITE_DATACENTER | VER_SUITE_ENTERPRISE),
         "Microsoft Windows Server&nbsp;2003 family, Datacenter Edition  (Build 3790)\n"},
        {Record(kNt, 5, 2, 3790, "", VER_NT_SERVER, VER_SUITE_ENTERPRISE),
         "Microsoft Windows Server&nbsp;2003 family, Enterprise Edition  (Build 3790)\n"},
        {Record(kNt, 5, 2, 3790, "", VER_NT_DOMAIN_CONTROLLER, VER_SUITE_BLADE),
         "Microsoft Windows Server&nbsp;2003 family, Web Edition  (Build 3790)\n"},
        {Record(kNt, 5, 2, 3790, "", VER_NT_SERVER, VER_SUITE_BLADE | 0x10),
         "Microsoft Windows Server&nbsp;2003 family, Standard Edition  (Build 3790)\n"},
        {Record(kNt, 5, 0, 2195, "Service Pack 4", VER_NT_SERVER, VER_SUITE_ENTERPRISE),
         "Microsoft Windows 2000 Advanced Server Service Pack 4 (Build 2195)\n"},
        {Record(kNt, 5, 0, 2195, "", VER_NT_SERVER), "Microsoft Windows 2000 Server  (Build 2195)\n"},
        {Record(kNt, 4, 0, 1381, "", VER_NT_SERVER, VER_SUITE_ENTERPRISE),
         "Microsoft Windows NT Server 4.0, Enterprise Edition  (Build 1381)\n"},
        {Record(kNt, 6, 1, 7601, "Service Pack 1", VER_NT_WORKSTATION), "Professional Service Pack 1 (Build 7601)\n"},
        {Record(k9x, 4, 0, 950, " C"), "Microsoft Windows 95 OSR2 "},
        {Record(k9x, 4, 0, 950, " A"), "Microsoft Windows 95 "},
        {Record(k9x, 4, 10, 2222, " A"), "Microsoft Windows 98 SE "},
        {Record(k9x, 4, 10, 1998, ""), "Microsoft Windows 98 "},
        {Record(k9x, 4, 90, 3000, ""), "Microsoft Windows Millennium Edition\n"},
        {Record(VER_PLATFORM_WIN32s, 3, 10, 0, ""), "Microsoft Win32s\n"},
    };
    for (const auto& c : cases)
    {
        CScriptedSystemProbe probe;
        probe.extendedRecord = c.record;
        int valid = 0;
        EXPECT_EQ(GetOSVersionText(probe, 4, 0, valid), c.text);
        EXPECT_EQ(valid, c.record.dwMajorVersion >= 4 ? 1 : 0) << c.text;
    }
}

TEST(OSVersionText, PlainRecordsAskTheProductType)
{
    const struct
    {
        const char* productType;  // null: unreadable
        DWORD major;
        const char* csd;
        bool hotfix;
        const char* text;
    } cases[] = {
        {"WINNT", 5, "Service Pack 3", false, "Microsoft Windows 2000 Workstation 5.0 Service Pack 3 (Build 1381)\n"},
        {"lanmannt", 5, "", false, "Microsoft Windows 2000 Server 5.0  (Build 1381)\n"},
        {"ServerNT", 5, "", false, "Microsoft Windows 2000 Advanced Server 5.0  (Build 1381)\n"},
        {"Other", 5, "", false, "Microsoft Windows 2000 5.0  (Build 1381)\n"},
        {"WINNT", 4, "service pack 6", true, "Microsoft Windows NT Workstation 4.0 Service Pack 6a (Build 1381)\n"},
        {"WINNT", 4, "Service Pack 6", false, "Microsoft Windows NT Workstation 4.0 Service Pack 6 (Build 1381)\n"},
        {nullptr, 5, "", false, ""},
    };
    for (const auto& c : cases)
    {
        CScriptedSystemProbe probe;
        probe.plainRecord = Record(kNt, c.major, 0, 1381, c.csd);
        if (c.productType) probe.productType = c.productType;
        probe.bHotfixQ246009 = c.hotfix;
        int valid = 0;
        EXPECT_EQ(GetOSVersionText(probe, 4, 0, valid), c.text);
        EXPECT_EQ(valid, *c.text ? 1 : 0) << c.text;  // an empty text leaves the verdict
    }
}

TEST(OSVersionText, LinuxAndNoRecord)
{
    CScriptedSystemProbe probe;
    int valid = 0;
    EXPECT_EQ(GetOSVersionText(probe, 0, 0, valid), "");
    EXPECT_EQ(valid, 0);

    SOSVersionRecord linux;
    linux.dwPlatformId = VER_PLATFORM_LINUX;
    linux.dwMajorVersion = 6;
    linux.linuxName = "Debian GNU/Linux 12 (bookworm)";
    linux.linuxRelease = "6.1.0-18-amd64";
    probe.plainRecord = linux;  // the extended record fails: the plain one is asked
    EXPECT_EQ(GetOSVersionText(probe, 6, 9, valid), "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64)\n");
    EXPECT_EQ(valid, 1);  // the minor version is not compared
    valid = 0;
    linux.linuxName.clear();
    probe.plainRecord = linux;
    EXPECT_EQ(GetOSVersionText(probe, 7, 0, valid), "Linux (Linux 6.1.0-18-amd64)\n");
    EXPECT_EQ(valid, 0);
}
}  // namespace
