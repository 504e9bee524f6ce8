#pragma once
// The processor: its vendor, family, model, stepping and name, and its measured clock.

#include <cstdint>

class ISystemProbe;

// What GetCPUInfo fills.
struct SCPUInfo
{
    char szVendor[13] = {};  // 12 characters
    char szName[48] = {};    // up to 47 characters
    int nFamily = 0;         // 15 + extended family x 16 when the family bits read 15
    int nModel = 0;
    int nStepping = 0;
};

// Vendor (function 0), family, model and stepping (function 1); where the processor has no
// identification instruction, the vendor of the probe's text and family, model and
// stepping 0.
void GetCPUInfo(ISystemProbe& probe, SCPUInfo& info);

// The 48-byte brand string of functions 0x80000002-0x80000004 into `name` (leading blanks
// skipped, at most 47 characters); false when the highest extended function is below
// 0x80000004.
bool ReadCPUBrandString(ISystemProbe& probe, char (&name)[48]);

// The brand string when there is one, else the name of the family and model table (the
// family's low 4 bits, the extended family above them); where the processor has no
// identification instruction, the probe's processor name.
void GetCPUName(ISystemProbe& probe, int family, int model, const char* vendor, char (&name)[48]);

// The name the table gives a vendor, family and model.
const char* CPUNameFromTable(const char* vendor, int family, int model);

// The clock in MHz: the time-stamp counter over 1/16 second of the performance counter (or
// over a 1000 ms sleep without one), in 64 bits; 0 when the time-stamp read faults.
uint64_t MeasureCPUClock(ISystemProbe& probe);
