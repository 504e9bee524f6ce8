#pragma once
// CTrailResLib: the index library of trail resources. Each item keeps the bytes of its file
// once read; the trail players take them by the item's ID.

#include <vector>

#include "brelix/IndexLib.h"
#include "win32/types.h"

struct STrailResItem : SIdxLibItem
{
    // Keeps the bytes; an empty resource is not loaded.
    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void Release() override;

    std::vector<BYTE> m_Data;
};

class CTrailResLib : public CIndexLib
{
public:
    CTrailResLib();
    ~CTrailResLib() override;

    // Items are STrailResItem.
    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    // The bytes of an ID, read now when they were not yet; null (size 0) for an unknown ID
    // or an empty resource.
    const BYTE* QueryTrailData(DWORD id, DWORD* pSize);
};
