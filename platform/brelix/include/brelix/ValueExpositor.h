#pragma once
// A two-way dictionary between int values and names, in registration order.
// Names compare without regard to ASCII case. Where a value or a name is registered twice,
// lookups answer the first registration. Lookups of what is not registered answer -1 (a
// value) or null (a name).

#include <string>
#include <utility>
#include <vector>

class CValueExpositor
{
public:
    CValueExpositor() = default;
    virtual ~CValueExpositor() = default;
    CValueExpositor(const CValueExpositor&) = default;
    CValueExpositor& operator=(const CValueExpositor&) = default;

    // Adds the pair; a null name is ignored.
    void RegisterValueName(int value, const char* name);
    // The value of a name, or -1; *pFound (when given) says whether it was registered.
    int GetValueByName(const char* name, int* pFound = nullptr) const;
    // The name of a value, or null. Valid while the expositor lives and is not assigned.
    const char* GetNameByValue(int value) const;

    int GetNumPairs() const { return static_cast<int>(m_pairs.size()); }
    // The pair at a registration index (no check).
    int GetValueAt(int index) const { return m_pairs[static_cast<size_t>(index)].first; }
    const char* GetNameAt(int index) const { return m_pairs[static_cast<size_t>(index)].second.c_str(); }

private:
    std::vector<std::pair<int, std::string>> m_pairs;
};
