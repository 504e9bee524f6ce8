#include "setup/ProbeText.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* kCpuInfo =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "cpu family\t: 6\n"
    "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
    "cpu MHz\t\t: 800.021\n"
    "\n"
    "processor\t: 1\n"
    "model name\t: second\n";

TEST(ProbeText, CpuInfoFieldsAreTheFirstLinesValue)
{
    EXPECT_EQ(CpuInfoField(kCpuInfo, "model name"), "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
    EXPECT_EQ(CpuInfoField(kCpuInfo, "cpu MHz"), "800.021");
    EXPECT_EQ(CpuInfoField(kCpuInfo, "vendor_id"), "GenuineIntel");
    EXPECT_EQ(CpuInfoField(kCpuInfo, "model"), "");  // not a prefix match
    EXPECT_EQ(CpuInfoField("", "model name"), "");
    EXPECT_EQ(CpuInfoField("model name:", "model name"), "");
    EXPECT_EQ(CpuInfoField("model name : x\r\n", "model name"), "x");
}

TEST(ProbeText, OsReleasePrettyNameUnquotes)
{
    const struct
    {
        const char* text;
        const char* name;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME=Arch\n", "Arch"},
        {"PRETTY_NAME='It''s'\n", "It"},
        {"PRETTY_NAME=\"say \\\"hi\\\"\"\n", "say \"hi\""},
        {"PRETTY_NAME=\"unterminated", "unterminated"},
        {"NAME=x\n", ""},
        {"PRETTY_NAME=\"\"\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(OsReleasePrettyName(c.text), c.name) << c.text;
}

TEST(ProbeText, ReleaseMajorVersionIsTheFirstNumber)
{
    EXPECT_EQ(ReleaseMajorVersion("6.1.0-18-amd64"), 6u);
    EXPECT_EQ(ReleaseMajorVersion("10.0"), 10u);
    EXPECT_EQ(ReleaseMajorVersion("v6"), 0u);
    EXPECT_EQ(ReleaseMajorVersion(""), 0u);
    EXPECT_EQ(ReleaseMajorVersion("99999999999999999999"), 0xFFFFFFFFu);
}

TEST(ProbeText, TheClockRule)
{
    const struct
    {
        const char* text;
        int64_t mhz;
    } cases[] = {
        {"Intel(R) Pentium(R) 4 CPU 3.00GHz", 3000},
        {"Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz", 3200},
        {"AMD 2.30GHz", 2300},     // exact decimals (a float product reads 2299)
        {"x 2.8 GHz", -1},         // a blank before the unit
        {"x 2.8 GHz 900MHz", -1},  // GHz is asked first
        {"Pentium III 866MHz", 866},
        {"Pentium 866.5MHz", 5},  // digits only before MHz
        {"x .5GHz", 500},
        {"x 1.2.3GHz", 1200},
        {"x 0.0001GHz", -1},  // below one MHz
        {"GHz", -1},
        {"no clock", -1},
        {"99999999999999999999999999GHz", int64_t{1} << 40},
        {"1099511627775.9GHz", int64_t{1} << 40},
        {"99999999999999999999999999MHz", int64_t{1} << 40},
    };
    for (const auto& c : cases) EXPECT_EQ(ClockFromProcessorText(c.text), c.mhz) << c.text;
}
}  // namespace
