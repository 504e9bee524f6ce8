#include "setup/CpuInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "setup/ScriptedSystemProbe.h"

namespace
{
std::string NameOf(CScriptedSystemProbe& probe)
{
    SCPUInfo info;
    GetCPUInfo(probe, info);
    GetCPUName(probe, info.nFamily, info.nModel, info.szVendor, info.szName);
    return info.szName;
}

TEST(CpuInfo, FamilyModelAndSteppingFromTheSignature)
{
    CScriptedSystemProbe probe;
    probe.SetProcessor("GenuineIntel", 0x00100F29u);  // extended family 1
    SCPUInfo info;
    GetCPUInfo(probe, info);
    EXPECT_STREQ(info.szVendor, "GenuineIntel");
    EXPECT_EQ(info.nFamily, 31);
    EXPECT_EQ(info.nModel, 2);
    EXPECT_EQ(info.nStepping, 9);
    probe.SetProcessor("AuthenticAMD", 0x00000683u);
    GetCPUInfo(probe, info);
    EXPECT_EQ(info.nFamily, 6);
    EXPECT_EQ(info.nModel, 8);
    EXPECT_EQ(info.nStepping, 3);
}

TEST(CpuInfo, NamesByBrandStringElseByTable)
{
    const struct
    {
        const char* vendor;
        uint32_t signature;
        const char* brand;
        const char* name;
    } cases[] = {
        {"GenuineIntel", 0xF29, nullptr, "Intel Pentium IV (NorthWood)"},
        {"GenuineIntel", 0xF29, "   Intel(R) Xeon(R) CPU", "Intel(R) Xeon(R) CPU"},
        {"GenuineIntel", 0x00100F00, nullptr, "Intel Itanium 2 (IA-64)"},
        {"GenuineIntel", 0x00200F00, nullptr, "Unknown Intel"},
        {"GenuineIntel", 0xF50, nullptr, "Unknown Intel"},
        {"GenuineIntel", 0x6A0, nullptr, "Intel Pentium III"},
        {"GenuineIntel", 0x490, nullptr, "INTEL 486DX/4-WB"},
        {"GenuineIntel", 0x460, nullptr, "Unknown Intel"},
        {"GenuineIntel", 0x700, nullptr, "Unknown Intel"},
        {"AuthenticAMD", 0x4A0, nullptr, "AMD Am486"},
        {"AuthenticAMD", 0x5F0, nullptr, "AMD K6-3"},
        {"AuthenticAMD", 0x6A0, nullptr, "AMD Athlon (Barton)"},
        {"AuthenticAMD", 0x650, nullptr, "Unknown AMD"},
        {"AuthenticAMD", 0xFC0, nullptr, "AMD Sempron"},
        {"AuthenticAMD", 0x00100F40, nullptr, "Unknown AMD"},
        {"CyrixInstead", 0x520, nullptr, "Cyrix"},
        {"CentaurHauls", 0x660, nullptr, "Centaur"},
        {"HygonGenuine", 0x00900F00, nullptr, "Unknown"},
    };
    for (const auto& c : cases)
    {
        CScriptedSystemProbe probe;
        probe.SetProcessor(c.vendor, c.signature, c.brand);
        EXPECT_EQ(NameOf(probe), c.name) << c.vendor << " " << std::hex << c.signature;
    }
}

TEST(CpuInfo, WithoutTheInstructionTheTextsStandIn)
{
    CScriptedSystemProbe probe;
    probe.bHasCpuId = false;
    probe.vendorText = "ARM Limited";
    probe.processorName = "Cortex-A72";
    SCPUInfo info;
    GetCPUInfo(probe, info);
    EXPECT_STREQ(info.szVendor, "ARM Limited");
    EXPECT_EQ(info.nFamily, 0);
    EXPECT_EQ(NameOf(probe), "Cortex-A72");
    probe.processorName.reset();
    EXPECT_EQ(NameOf(probe), "Unknown");
}

TEST(CpuInfo, MeasuredClockIn64Bits)
{
    const struct
    {
        bool counter;
        uint64_t tscPerTick;
        bool faults;
        uint64_t mhz;
    } cases[] = {
        {true, 300, false, 3000},  {true, 500, false, 5000},  // the low 32 bits of the difference x 16 would read 705
        {false, 250, false, 2500},                            // a second's sleep without the counter
        {true, 300, true, 0},      {false, 300, true, 0},
    };
    for (const auto& c : cases)
    {
        CScriptedSystemProbe probe;
        probe.bHasPerformanceCounter = c.counter;
        probe.counterStep = 5;
        probe.tscPerCounterTick = c.tscPerTick;
        probe.bTimeStampFaults = c.faults;
        probe.now = 123456789;
        EXPECT_EQ(MeasureCPUClock(probe), c.mhz) << c.counter << " " << c.tscPerTick;
    }
}
}  // namespace
