#include "rules/data/items/SellItemTradePackage.h"

#include <cstring>
#include <new>

uint32_t SSellItemTradePackage::GetEntry(uint32_t index) const
{
    uint32_t value = 0;
    if (index < GetEntryCount()) std::memcpy(&value, GetEntries() + 4 * index, 4);
    return value;
}

void SSellItemTradePackage::SetEntry(uint32_t index, uint32_t value)
{
    if (index < GetEntryCount()) std::memcpy(GetEntries() + 4 * index, &value, 4);
}

void SSellItemTradePackage::SetName(const char16_t* text)
{
    uint32_t count = 0;
    while (text && count < MAX_NAME_LEN && text[count] != u'\0') ++count;
    SetName(text, count);
}

void SSellItemTradePackage::SetName(const char16_t* text, uint32_t count)
{
    if (!text) count = 0;
    if (count > MAX_NAME_LEN) count = MAX_NAME_LEN;
    if (count) std::memmove(GetEntries() + 4 * GetEntryCount(), text, 2 * static_cast<size_t>(count));
    dwCounts = (dwCounts & ~(0x1Fu << 4)) | (count << 4);
}

SSellItemTradePackage& SSellItemTradePackage::operator=(const SSellItemTradePackage& other)
{
    if (this != &other) std::memmove(static_cast<void*>(this), &other, other.GetByteSize());
    return *this;
}

SSellItemTradePackage* NewSellItemTradePackage(uint32_t byteSize)
{
    if (byteSize < SSellItemTradePackage::HEAD_SIZE) byteSize = SSellItemTradePackage::HEAD_SIZE;
    uint8_t* storage = new uint8_t[byteSize]();
    return new (storage) SSellItemTradePackage;
}

void DeleteSellItemTradePackage(SSellItemTradePackage* package)
{
    delete[] reinterpret_cast<uint8_t*>(package);
}
