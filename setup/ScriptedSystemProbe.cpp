#include "setup/ScriptedSystemProbe.h"

#include <cstring>

#include "d3d8/D3D8.h"

CScriptedSystemProbe::CScriptedSystemProbe() : d3d8Entry(&Direct3DCreate8), ddrawEntry(&DirectDrawCreate) {}

void CScriptedSystemProbe::SetProcessor(const char* vendor, uint32_t signature, const char* brand)
{
    SCpuIdRegs zero;
    zero.eax = 1;
    std::memcpy(&zero.ebx, vendor, 4);
    std::memcpy(&zero.edx, vendor + 4, 4);
    std::memcpy(&zero.ecx, vendor + 8, 4);
    cpuid[0] = zero;
    cpuid[1] = SCpuIdRegs{signature, 0, 0, 0};
    if (!brand)
    {
        cpuid[0x80000000u] = SCpuIdRegs{0x80000001u, 0, 0, 0};
        return;
    }
    cpuid[0x80000000u] = SCpuIdRegs{0x80000004u, 0, 0, 0};
    char text[48] = {};
    std::memcpy(text, brand, strnlen(brand, sizeof text));
    for (uint32_t i = 0; i < 3; ++i)
    {
        uint32_t words[4];
        std::memcpy(words, text + i * 16, 16);
        cpuid[0x80000002u + i] = SCpuIdRegs{words[0], words[1], words[2], words[3]};
    }
}

bool CScriptedSystemProbe::CpuId(uint32_t function, SCpuIdRegs& regs)
{
    regs = SCpuIdRegs{};
    if (!bHasCpuId) return false;
    if (auto it = cpuid.find(function); it != cpuid.end()) regs = it->second;
    return true;
}

bool CScriptedSystemProbe::ReadTimeStamp(uint64_t& ticks)
{
    ticks = static_cast<uint64_t>(now) * tscPerCounterTick;
    return !bTimeStampFaults;
}

bool CScriptedSystemProbe::PerformanceFrequency(int64_t& f)
{
    f = bHasPerformanceCounter ? frequency : 0;
    return bHasPerformanceCounter;
}

int64_t CScriptedSystemProbe::PerformanceCounter()
{
    now += counterStep;
    return now;
}

void CScriptedSystemProbe::Sleep(DWORD milliseconds)
{
    now += frequency / 1000 * static_cast<int64_t>(milliseconds);
}

bool CScriptedSystemProbe::GetVersionRecord(bool extended, SOSVersionRecord& record)
{
    const std::optional<SOSVersionRecord>& source = extended ? extendedRecord : plainRecord;
    if (!source) return false;
    record = *source;
    return true;
}

bool CScriptedSystemProbe::FileVersion(const std::string& fileName, uint64_t& version)
{
    const auto it = fileVersions.find(fileName);
    if (it == fileVersions.end()) return false;
    version = it->second;
    return true;
}
