#include "setup/LinuxSystemProbe.h"

#include <gtest/gtest.h>

#include "d3d8/D3D8.h"
#include "ddraw/DDraw.h"
#include "setup/CpuInfo.h"
#include "setup/DirectXVersion.h"
#include "testing/temp_dir.h"

namespace
{
constexpr const char* kProbeCpuInfo =
    "processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD Ryzen 7 5800X 8-Core Processor\n"
    "cpu MHz\t\t: 2200.000\n";

TEST(LinuxSystemProbe, ReadsItsFactsUnderItsRoot)
{
    kvtest::TempDir root;
    root.WriteFile("proc/cpuinfo", kProbeCpuInfo);
    root.WriteFile("etc/os-release", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    CLinuxSystemProbe probe(root.Path(), "6.1.0-18-amd64");

    EXPECT_EQ(probe.ProcessorNameString().value_or(""), "AMD Ryzen 7 5800X 8-Core Processor");
    EXPECT_EQ(probe.ProcessorDescription().value_or(""), "AMD Ryzen 7 5800X 8-Core Processor");
    EXPECT_EQ(probe.VendorFromText(), "AuthenticAMD");
    EXPECT_EQ(probe.ProcessorMHz().value_or(0), 2200u);  // "cpu MHz" without cpufreq
    root.WriteFile("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "4850000\n");
    EXPECT_EQ(probe.ProcessorMHz().value_or(0), 4850u);

    SOSVersionRecord record;
    ASSERT_TRUE(probe.GetVersionRecord(true, record));
    EXPECT_EQ(record.dwPlatformId, VER_PLATFORM_LINUX);
    EXPECT_EQ(record.dwMajorVersion, 6u);
    EXPECT_EQ(record.dwMinorVersion, 1u);
    EXPECT_EQ(record.linuxName, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(record.linuxRelease, "6.1.0-18-amd64");
    EXPECT_FALSE(probe.ProductType().has_value());
}

TEST(LinuxSystemProbe, AnEmptyRootHasNoTextsButLinuxStill)
{
    kvtest::TempDir root;
    CLinuxSystemProbe probe(root.Path(), "5.10.0");
    EXPECT_FALSE(probe.ProcessorNameString().has_value());
    EXPECT_FALSE(probe.ProcessorMHz().has_value());
    SOSVersionRecord record;
    ASSERT_TRUE(probe.GetVersionRecord(false, record));
    EXPECT_EQ(record.linuxName, "Linux");
    EXPECT_EQ(record.dwMajorVersion, 5u);
}

TEST(LinuxSystemProbe, TheLayersAreAlwaysThereWithTheirVersions)
{
    CLinuxSystemProbe probe;
    EXPECT_TRUE(probe.LoadD3D8());
    EXPECT_TRUE(probe.LoadDDraw());
    EXPECT_EQ(probe.Direct3DCreate8Entry(), &Direct3DCreate8);
    EXPECT_EQ(probe.DirectDrawCreateEntry(), &DirectDrawCreate);
    DWORD packed = 0;
    char text[10] = {};
    DetectDirectXVersion(probe, packed, text, sizeof text);
    EXPECT_STREQ(text, "8.1");
    EXPECT_EQ(packed, 524544u);
    uint64_t version = 0;
    EXPECT_EQ(ReadFileVersion(probe, "C:\\Windows\\system32\\D3D8.DLL", version), EFileVersionStatus::Success);
    EXPECT_EQ(ReadFileVersion(probe, "C:\\Windows\\system32\\d3d9.dll", version), EFileVersionStatus::Failure);
}

TEST(LinuxSystemProbe, TheMachinesProcessorAndClock)
{
    CLinuxSystemProbe probe;
    SCPUInfo info;
    GetCPUInfo(probe, info);
    GetCPUName(probe, info.nFamily, info.nModel, info.szVendor, info.szName);
    EXPECT_NE(info.szName[0], '\0');
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(std::string(info.szVendor).size(), 12u);
    // A real measurement over 1/16 second: some clock between 1 MHz and 100 GHz.
    const uint64_t mhz = MeasureCPUClock(probe);
    EXPECT_GT(mhz, 0u);
    EXPECT_LT(mhz, 100000u);
#endif
}
}  // namespace
