#pragma once
// A system probe whose answers are set by its owner (tests, the fuzz targets): every fact,
// and each library or entry point that can be missing.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "setup/SystemProbe.h"

class CScriptedSystemProbe : public ISystemProbe
{
public:
    CScriptedSystemProbe();

    // The identification functions (a missing one answers zeros); none at all when
    // bHasCpuId is false.
    bool bHasCpuId = true;
    std::map<uint32_t, SCpuIdRegs> cpuid;
    std::string vendorText;
    // Sets functions 0 and 1 (and the brand string's when `brand` is given).
    void SetProcessor(const char* vendor, uint32_t signature, const char* brand = nullptr);

    // The clocks: the performance counter moves `counterStep` ticks at each read and the
    // time-stamp counter reads `tscPerCounterTick` times the counter; Sleep moves the counter
    // by its span. Without a performance counter the counter still runs at `frequency`.
    bool bHasPerformanceCounter = true;
    int64_t frequency = 10000000;
    int64_t counterStep = 1000;
    uint64_t tscPerCounterTick = 300;  // 3000 MHz at 10 MHz
    bool bTimeStampFaults = false;
    int64_t now = 0;

    std::optional<std::string> description;
    std::optional<std::string> processorName;
    std::optional<DWORD> processorMHz;

    std::optional<SOSVersionRecord> extendedRecord;
    std::optional<SOSVersionRecord> plainRecord;
    std::optional<std::string> productType;
    bool bHotfixQ246009 = false;

    bool bD3D8Loads = true;
    Direct3DCreate8Proc d3d8Entry;
    bool bDDrawLoads = true;
    DirectDrawCreateProc ddrawEntry;

    std::map<std::string, uint64_t> fileVersions;

    UINT waveOutDevices = 1;
    UINT midiOutDevices = 1;

    bool CpuId(uint32_t function, SCpuIdRegs& regs) override;
    std::string VendorFromText() override { return vendorText; }
    bool ReadTimeStamp(uint64_t& ticks) override;
    bool PerformanceFrequency(int64_t& f) override;
    int64_t PerformanceCounter() override;
    void Sleep(DWORD milliseconds) override;
    std::optional<std::string> ProcessorDescription() override { return description; }
    std::optional<std::string> ProcessorNameString() override { return processorName; }
    std::optional<DWORD> ProcessorMHz() override { return processorMHz; }
    bool GetVersionRecord(bool extended, SOSVersionRecord& record) override;
    std::optional<std::string> ProductType() override { return productType; }
    bool HasHotfixQ246009() override { return bHotfixQ246009; }
    bool LoadD3D8() override { return bD3D8Loads; }
    Direct3DCreate8Proc Direct3DCreate8Entry() override { return d3d8Entry; }
    bool LoadDDraw() override { return bDDrawLoads; }
    DirectDrawCreateProc DirectDrawCreateEntry() override { return ddrawEntry; }
    bool FileVersion(const std::string& fileName, uint64_t& version) override;
    UINT WaveOutDevices() override { return waveOutDevices; }
    UINT MidiOutDevices() override { return midiOutDevices; }
};
