#include "setup/LinuxSystemProbe.h"

#include <strings.h>
#include <sys/utsname.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

#include <fstream>
#include <sstream>

#include "d3d8/D3D8.h"
#include "setup/ProbeText.h"
#include "win32/clock.h"
#include "win32/sound_devices.h"

namespace
{
// The leading decimal number of a text; nothing without one.
std::optional<DWORD> LeadingNumber(const std::string& text)
{
    uint64_t value = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value <= 0xFFFFFFFFu) value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    if (i == 0) return std::nullopt;
    return static_cast<DWORD>(value > 0xFFFFFFFFu ? 0xFFFFFFFFu : value);
}
}  // namespace

CLinuxSystemProbe::CLinuxSystemProbe(std::string root, std::string release)
    : m_root(std::move(root)), m_release(std::move(release))
{
}

std::string CLinuxSystemProbe::ReadRootFile(const char* path) const
{
    std::ifstream in(m_root + path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool CLinuxSystemProbe::CpuId(uint32_t function, SCpuIdRegs& regs)
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    // A function above its range's highest answers zeros.
    if (!__get_cpuid(function, &a, &b, &c, &d)) a = b = c = d = 0;
    regs = SCpuIdRegs{a, b, c, d};
    return true;
#else
    (void)function;
    regs = SCpuIdRegs{};
    return false;
#endif
}

std::string CLinuxSystemProbe::VendorFromText()
{
    return CpuInfoField(ReadRootFile("/proc/cpuinfo"), "vendor_id");
}

bool CLinuxSystemProbe::ReadTimeStamp(uint64_t& ticks)
{
#if defined(__x86_64__) || defined(__i386__)
    ticks = __rdtsc();
    return true;
#else
    ticks = 0;
    return false;
#endif
}

bool CLinuxSystemProbe::PerformanceFrequency(int64_t& frequency)
{
    LARGE_INTEGER f{};
    if (!QueryPerformanceFrequency(&f)) return false;
    frequency = f.QuadPart;
    return true;
}

int64_t CLinuxSystemProbe::PerformanceCounter()
{
    LARGE_INTEGER c{};
    QueryPerformanceCounter(&c);
    return c.QuadPart;
}

void CLinuxSystemProbe::Sleep(DWORD milliseconds)
{
    ::Sleep(milliseconds);
}

std::optional<std::string> CLinuxSystemProbe::ProcessorDescription()
{
    return ProcessorNameString();
}

std::optional<std::string> CLinuxSystemProbe::ProcessorNameString()
{
    std::string name = CpuInfoField(ReadRootFile("/proc/cpuinfo"), "model name");
    if (name.empty()) return std::nullopt;
    return name;
}

std::optional<DWORD> CLinuxSystemProbe::ProcessorMHz()
{
    if (const auto khz = LeadingNumber(ReadRootFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
        khz && *khz)
        return *khz / 1000;
    return LeadingNumber(CpuInfoField(ReadRootFile("/proc/cpuinfo"), "cpu MHz"));
}

bool CLinuxSystemProbe::GetVersionRecord(bool, SOSVersionRecord& record)
{
    record = SOSVersionRecord{};
    record.dwPlatformId = VER_PLATFORM_LINUX;
    record.linuxRelease = m_release;
    if (record.linuxRelease.empty())
    {
        utsname names{};
        if (uname(&names) == 0) record.linuxRelease = names.release;
    }
    record.dwMajorVersion = ReleaseMajorVersion(record.linuxRelease);
    const size_t dot = record.linuxRelease.find('.');
    if (dot != std::string::npos) record.dwMinorVersion = ReleaseMajorVersion(record.linuxRelease.substr(dot + 1));
    std::string osRelease = ReadRootFile("/etc/os-release");
    if (osRelease.empty()) osRelease = ReadRootFile("/usr/lib/os-release");
    record.linuxName = OsReleasePrettyName(osRelease);
    if (record.linuxName.empty()) record.linuxName = "Linux";
    return true;
}

std::optional<std::string> CLinuxSystemProbe::ProductType()
{
    return std::nullopt;
}

bool CLinuxSystemProbe::HasHotfixQ246009()
{
    return false;
}

bool CLinuxSystemProbe::LoadD3D8()
{
    return true;
}

Direct3DCreate8Proc CLinuxSystemProbe::Direct3DCreate8Entry()
{
    return &Direct3DCreate8;
}

bool CLinuxSystemProbe::LoadDDraw()
{
    return true;
}

DirectDrawCreateProc CLinuxSystemProbe::DirectDrawCreateEntry()
{
    return &DirectDrawCreate;
}

bool CLinuxSystemProbe::FileVersion(const std::string& fileName, uint64_t& version)
{
    if (strcasecmp(fileName.c_str(), "d3d8.dll") == 0)
        version = kD3D8FileVersion;
    else if (strcasecmp(fileName.c_str(), "ddraw.dll") == 0)
        version = kDDrawFileVersion;
    else
        return false;
    return true;
}

UINT CLinuxSystemProbe::WaveOutDevices()
{
    return waveOutGetNumDevs();
}

UINT CLinuxSystemProbe::MidiOutDevices()
{
    return midiOutGetNumDevs();
}

ISystemProbe& MachineProbe()
{
    static CLinuxSystemProbe probe;
    return probe;
}
