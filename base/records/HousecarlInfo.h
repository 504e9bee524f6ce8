#pragma once
// Hireling (housecarl) records.
//
// SHousecarlInfo: one hireling sent to the client. Body: format byte, the "none" flag as a
// byte; with the flag set nothing follows. Otherwise the fields in declared order (the three
// byte-sized ints as one byte each, nByte2 read back with sign) and last the name in the
// short wide-text form (count without terminator, at most 19 units).

#include <cstdint>

#include "base/records/SendInfoBase.h"

class SHousecarlInfo : public CSendInfoBase
{
public:
    // Returns 1.
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t bNone = 0;  // nonzero: no hireling
    uint32_t dwID1 = 0xFFFFFFFFu;
    uint32_t dwID2 = 0xFFFFFFFFu;
    uint32_t dwID3 = 0xFFFFFFFFu;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    float fValue1 = 0;
    uint32_t dwID4 = 0xFFFFFFFFu;
    int64_t llValue = 0;
    int32_t nByte1 = 0;  // travels as a byte, 0 to 255
    int32_t nByte2 = 0;  // travels as a byte, -128 to 127
    int32_t bFlag = 0;   // travels as a byte, 0 or 1
    float fValue2 = 0;
    uint32_t dwValue = 0;
    float fValue3 = 0;
    float fValue4 = 0;
    float fValue5 = 0;
    float fValue6 = 0;
    char16_t wszName[20] = {};
};

// The education panel's two pointers (in-process only).
struct SHCEducatePanelInfo
{
    void* pPanel1 = nullptr;
    void* pPanel2 = nullptr;
};

struct SHCEducatePlayerRein
{
    uint32_t dwValue = 0;
};
