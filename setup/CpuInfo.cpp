#include "setup/CpuInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "setup/SystemProbe.h"

namespace
{
void CopyCpuText(char (&out)[48], const std::string& text)
{
    const size_t n = std::min(text.size(), sizeof out - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

struct SCpuModelName
{
    int model;
    const char* name;
};

template <size_t N>
const char* FindCpuModel(const SCpuModelName (&table)[N], int model, const char* unknown)
{
    for (const SCpuModelName& row : table)
        if (row.model == model) return row.name;
    return unknown;
}

const char* IntelName(int family, int ext, int model)
{
    static const SCpuModelName k486[] = {{0, "INTEL 486DX"},      {1, "INTEL 486DX"},   {2, "INTEL 486SX"},
                                         {3, "INTEL 486DX/2"},    {4, "INTEL 486SL"},   {5, "INTEL 486SX/2"},
                                         {7, "INTEL 486DX/2-WB"}, {8, "INTEL 486DX/4"}, {9, "INTEL 486DX/4-WB"}};
    static const SCpuModelName kPentium[] = {{0, "Intel Pentium60/66 A-step"}, {1, "Intel Pentium60/66"},
                                             {2, "Intel Pentium75-200"},       {3, "Intel Pentium OverDrive"},
                                             {4, "Intel Pentium MMX"},         {7, "Intel Mobile Pentium"},
                                             {8, "Intel Mobile Pentium MMX"}};
    static const SCpuModelName kP6[] = {{0, "Intel Pentium Pro A-step"},       {1, "Intel Pentium Pro"},
                                        {3, "Intel Pentium II (Klamath)"},     {5, "Intel Pentium II (Deschutes)"},
                                        {6, "Intel Celeron (Mendocino)"},      {7, "Intel Pentium III (Katmai)"},
                                        {8, "Intel Pentium III (Coppermine)"}, {10, "Intel Pentium III"}};
    static const SCpuModelName kP4[] = {{0, "Intel Pentium IV (Willamette)"},
                                        {1, "Intel Pentium IV (Willamette)"},
                                        {2, "Intel Pentium IV (NorthWood)"},
                                        {3, "Intel Pentium IV (0.09um)"},
                                        {4, "Intel Pentium 4 HT"}};
    constexpr const char* kUnknown = "Unknown Intel";
    switch (family)
    {
        case 4:
            return FindCpuModel(k486, model, kUnknown);
        case 5:
            return FindCpuModel(kPentium, model, kUnknown);
        case 6:
            return FindCpuModel(kP6, model, kUnknown);
        case 15:
            if (ext == 0) return FindCpuModel(kP4, model, kUnknown);
            if (ext == 1) return "Intel Itanium 2 (IA-64)";
            return kUnknown;
        default:
            return kUnknown;
    }
}

const char* AmdName(int family, int ext, int model)
{
    constexpr const char* kUnknown = "Unknown AMD";
    switch (family)
    {
        case 4:
        {
            static const SCpuModelName k486[] = {{3, "AMD 486DX/2"},    {7, "AMD 486DX/2-WB"}, {8, "AMD 486DX/4"},
                                                 {9, "AMD 486DX/4-WB"}, {14, "AMD Am5x86-WT"}, {15, "AMD Am5x86-WB"}};
            return FindCpuModel(k486, model, "AMD Am486");
        }
        case 5:
            if (model >= 0 && model <= 3) return "AMD K5";
            if (model == 6 || model == 7) return "AMD K6";
            if (model == 8) return "AMD K6-2";
            if (model >= 9 && model <= 15) return "AMD K6-3";
            return kUnknown;
        case 6:
        {
            static const SCpuModelName kK7[] = {{0, "AMD Athlon"},
                                                {1, "AMD Athlon"},
                                                {2, "AMD Athlon"},
                                                {3, "AMD Duron"},
                                                {4, "AMD Athlon (Thunderbird)"},
                                                {6, "AMD Athlon (Palamino)"},
                                                {7, "AMD Duron (Morgan)"},
                                                {8, "AMD Athlon (Thoroughbred)"},
                                                {10, "AMD Athlon (Barton)"}};
            return FindCpuModel(kK7, model, kUnknown);
        }
        case 15:
        {
            static const SCpuModelName kK8[] = {
                {4, "AMD Athlon 64"}, {5, "AMD Athlon 64 FX Opteron"}, {12, "AMD Sempron"}};
            return ext == 0 ? FindCpuModel(kK8, model, kUnknown) : kUnknown;
        }
        default:
            return kUnknown;
    }
}
}  // namespace

const char* CPUNameFromTable(const char* vendor, int family, int model)
{
    const int low = family & 0xF;
    const int ext = family >> 4;
    if (std::strcmp(vendor, "GenuineIntel") == 0) return IntelName(low, ext, model);
    if (std::strcmp(vendor, "AuthenticAMD") == 0) return AmdName(low, ext, model);
    if (std::strcmp(vendor, "CyrixInstead") == 0) return "Cyrix";
    if (std::strcmp(vendor, "CentaurHauls") == 0) return "Centaur";
    return "Unknown";
}

void GetCPUInfo(ISystemProbe& probe, SCPUInfo& info)
{
    info = SCPUInfo{};
    SCpuIdRegs regs;
    if (!probe.CpuId(0, regs))
    {
        const std::string vendor = probe.VendorFromText();
        std::memcpy(info.szVendor, vendor.data(), std::min(vendor.size(), sizeof info.szVendor - 1));
        return;
    }
    std::memcpy(info.szVendor, &regs.ebx, 4);
    std::memcpy(info.szVendor + 4, &regs.edx, 4);
    std::memcpy(info.szVendor + 8, &regs.ecx, 4);
    info.szVendor[12] = '\0';
    if (regs.eax >= 1 && probe.CpuId(1, regs))
    {
        info.nFamily = static_cast<int>((regs.eax >> 8) & 0xF);
        if (info.nFamily == 15) info.nFamily = static_cast<int>((regs.eax >> 20) & 0xFF) * 16 + 15;
        info.nModel = static_cast<int>((regs.eax >> 4) & 0xF);
        info.nStepping = static_cast<int>(regs.eax & 0xF);
    }
}

bool ReadCPUBrandString(ISystemProbe& probe, char (&name)[48])
{
    SCpuIdRegs regs;
    if (!probe.CpuId(0x80000000u, regs) || regs.eax < 0x80000004u) return false;
    char brand[49] = {};
    for (uint32_t i = 0; i < 3; ++i)
    {
        SCpuIdRegs part;
        probe.CpuId(0x80000002u + i, part);
        const uint32_t words[4] = {part.eax, part.ebx, part.ecx, part.edx};
        std::memcpy(brand + i * 16, words, 16);
    }
    const char* start = brand;
    while (*start == ' ') ++start;
    CopyCpuText(name, start);
    return true;
}

void GetCPUName(ISystemProbe& probe, int family, int model, const char* vendor, char (&name)[48])
{
    SCpuIdRegs regs;
    if (!probe.CpuId(0, regs))
    {
        CopyCpuText(name, probe.ProcessorNameString().value_or("Unknown"));
        return;
    }
    if (ReadCPUBrandString(probe, name)) return;
    CopyCpuText(name, CPUNameFromTable(vendor, family, model));
}

uint64_t MeasureCPUClock(ISystemProbe& probe)
{
    int64_t frequency = 0;
    uint64_t start = 0, end = 0;
    if (probe.PerformanceFrequency(frequency) && frequency > 0)
    {
        if (!probe.ReadTimeStamp(start)) return 0;
        const int64_t begin = probe.PerformanceCounter();
        const int64_t span = frequency / 16;
        while (probe.PerformanceCounter() - begin < span)
        {
        }
        if (!probe.ReadTimeStamp(end)) return 0;
        return (end - start) * 16 / 1000000;
    }
    if (!probe.ReadTimeStamp(start)) return 0;
    probe.Sleep(1000);
    if (!probe.ReadTimeStamp(end)) return 0;
    return (end - start) / 1000000;
}
