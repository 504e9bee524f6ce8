#pragma once
// What the system analysis asks of the machine, behind one interface: the machine's own
// answers (CLinuxSystemProbe) or scripted ones for tests (CScriptedSystemProbe).

#include <cstdint>
#include <optional>
#include <string>

#include "ddraw/DDraw.h"
#include "win32/types.h"

class IDirect3D8;

// The four registers one processor-identification function answers.
struct SCpuIdRegs
{
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
// Not a Windows platform: the record describes a Linux system.
inline constexpr DWORD VER_PLATFORM_LINUX = 0x4C;

inline constexpr BYTE VER_NT_WORKSTATION = 1;
inline constexpr BYTE VER_NT_DOMAIN_CONTROLLER = 2;
inline constexpr BYTE VER_NT_SERVER = 3;
inline constexpr WORD VER_SUITE_ENTERPRISE = 0x0002;
inline constexpr WORD VER_SUITE_DATACENTER = 0x0080;
inline constexpr WORD VER_SUITE_PERSONAL = 0x0200;
inline constexpr WORD VER_SUITE_BLADE = 0x0400;

// The operating system's version record: plain, extended (suite and product type too), or a
// Linux one (its name and kernel release; the major version is the release's first number).
struct SOSVersionRecord
{
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    std::string szCSDVersion;  // the service-pack text
    WORD wSuiteMask = 0;       // extended only
    BYTE wProductType = 0;     // extended only
    std::string linuxName;     // Linux: PRETTY_NAME of os-release, else "Linux"
    std::string linuxRelease;  // Linux: the kernel release
};

using Direct3DCreate8Proc = IDirect3D8* (*)(UINT sdkVersion);
using DirectDrawCreateProc = HRESULT (*)(GUID* guid, LPDIRECTDRAW* directDraw, void* outer);

class ISystemProbe
{
public:
    virtual ~ISystemProbe() = default;

    // One function of the processor-identification instruction; false where the processor
    // has none (then VendorFromText and the processor text stand in).
    virtual bool CpuId(uint32_t function, SCpuIdRegs& regs) = 0;
    // The processor's vendor where CpuId is missing; empty when unknown.
    virtual std::string VendorFromText() = 0;
    // The time-stamp counter; false when reading it faults.
    virtual bool ReadTimeStamp(uint64_t& ticks) = 0;
    // The performance counter's frequency (false without one) and its value.
    virtual bool PerformanceFrequency(int64_t& frequency) = 0;
    virtual int64_t PerformanceCounter() = 0;
    virtual void Sleep(DWORD milliseconds) = 0;

    // The processor's description with its clock ("... @ 3.20GHz"), in place of the
    // diagnostics provider's; nothing when it cannot be had.
    virtual std::optional<std::string> ProcessorDescription() = 0;
    // The processor's name, in place of the registry's "ProcessorNameString".
    virtual std::optional<std::string> ProcessorNameString() = 0;
    // The processor's clock in MHz, in place of the registry's "~MHz".
    virtual std::optional<DWORD> ProcessorMHz() = 0;

    // The version record, extended or plain; false when that form cannot be read.
    virtual bool GetVersionRecord(bool extended, SOSVersionRecord& record) = 0;
    // The registry's product type ("WINNT", ...); nothing when it cannot be read.
    virtual std::optional<std::string> ProductType() = 0;
    // Whether the hot fix Q246009 key exists.
    virtual bool HasHotfixQ246009() = 0;

    // "d3d8.dll" and its "Direct3DCreate8": false, or a null entry, when missing.
    virtual bool LoadD3D8() = 0;
    virtual Direct3DCreate8Proc Direct3DCreate8Entry() = 0;
    // "ddraw.dll" and its "DirectDrawCreate".
    virtual bool LoadDDraw() = 0;
    virtual DirectDrawCreateProc DirectDrawCreateEntry() = 0;

    // The version of a file of the system folder, by its name ("ddraw.dll"); false when the
    // file is missing or has none.
    virtual bool FileVersion(const std::string& fileName, uint64_t& version) = 0;

    virtual UINT WaveOutDevices() = 0;
    virtual UINT MidiOutDevices() = 0;
};

// The machine's own probe (one for the process).
ISystemProbe& MachineProbe();
