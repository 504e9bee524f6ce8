// Fuzz target: the system probe's text readers (/proc/cpuinfo fields, os-release's
// PRETTY_NAME, the kernel release's first number, the clock named in a processor text) over
// the input, and the Linux probe reading the input as each of its files.

#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "setup/LinuxSystemProbe.h"
#include "setup/OSVersionText.h"
#include "setup/ProbeText.h"

namespace
{
bool ClockInRange(int64_t mhz)
{
    return mhz == -1 || (mhz > 0 && mhz <= (int64_t{1} << 40));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view key : {"model name", "vendor_id", "cpu MHz", ""})
        KV_FUZZ_CHECK(CpuInfoField(text, key).size() <= size);
    KV_FUZZ_CHECK(OsReleasePrettyName(text).size() <= size);
    ReleaseMajorVersion(text);
    KV_FUZZ_CHECK(ClockInRange(ClockFromProcessorText(text)));

    kvfuzz::ClearTempDir();
    kvfuzz::WriteTempFile("proc/cpuinfo", data, size);
    kvfuzz::WriteTempFile("etc/os-release", data, size);
    kvfuzz::WriteTempFile("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", data, size);
    const std::string release(text.substr(0, text.find('\0')));
    CLinuxSystemProbe probe(kvfuzz::TempDir(), release.empty() ? "0" : release);
    if (const auto name = probe.ProcessorNameString()) KV_FUZZ_CHECK(ClockInRange(ClockFromProcessorText(*name)));
    probe.ProcessorMHz();
    probe.VendorFromText();
    int valid = 0;
    const std::string os = GetOSVersionText(probe, 5, 1, valid);
    KV_FUZZ_CHECK(!os.empty() && os.back() == '\n');
    return 0;
}
