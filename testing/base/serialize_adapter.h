#pragma once
// Runs a record that has its own Serialize but no record base through the base's save and
// load conversions, so that its bytes can be checked like any message record's.

#include <vector>

#include "base/records/SendInfoBase.h"

template <class T>
class CSerializeAdapter : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override
    {
        if constexpr (requires { value.Serialize(ar, dwPara); })
            return value.Serialize(ar, dwPara);
        else
            return value.Serialize(ar);
    }

    T value;
};

// The saved form of a record, or an empty vector when the save fails.
inline std::vector<uint8_t> SavedBytes(CSendInfoBase& record, unsigned bufferSize = 8192)
{
    std::vector<uint8_t> buffer(bufferSize);
    const int n = record.SaveToBuffer(buffer.data(), bufferSize);
    if (n < 0) return {};
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}
