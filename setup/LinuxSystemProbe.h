#pragma once
// The machine's answers to the system analysis on Linux.
//
// The processor from the identification instruction (x86; elsewhere the vendor and name of
// /proc/cpuinfo), its "model name" in place of the diagnostics provider's description and of
// the registry's processor name, cpufreq's cpuinfo_max_freq / 1000 (else "cpu MHz") in
// place of "~MHz"; the system from os-release and uname; the Direct3D 8 and DirectDraw
// layers, always present, with the file versions they stand for; ALSA's device counts.
// Nothing is registered or loaded by name: no COM, no registry.

#include <string>

#include "setup/SystemProbe.h"

class CLinuxSystemProbe : public ISystemProbe
{
public:
    // `root` stands for "/" when files are read (tests); `release` for uname's release when
    // not empty.
    explicit CLinuxSystemProbe(std::string root = "", std::string release = "");

    bool CpuId(uint32_t function, SCpuIdRegs& regs) override;
    std::string VendorFromText() override;
    bool ReadTimeStamp(uint64_t& ticks) override;
    bool PerformanceFrequency(int64_t& frequency) override;
    int64_t PerformanceCounter() override;
    void Sleep(DWORD milliseconds) override;
    std::optional<std::string> ProcessorDescription() override;
    std::optional<std::string> ProcessorNameString() override;
    std::optional<DWORD> ProcessorMHz() override;
    bool GetVersionRecord(bool extended, SOSVersionRecord& record) override;
    std::optional<std::string> ProductType() override;
    bool HasHotfixQ246009() override;
    bool LoadD3D8() override;
    Direct3DCreate8Proc Direct3DCreate8Entry() override;
    bool LoadDDraw() override;
    DirectDrawCreateProc DirectDrawCreateEntry() override;
    bool FileVersion(const std::string& fileName, uint64_t& version) override;
    UINT WaveOutDevices() override;
    UINT MidiOutDevices() override;

private:
    std::string ReadRootFile(const char* path) const;

    std::string m_root;
    std::string m_release;
};
