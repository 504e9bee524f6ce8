#include "rules/records/ReloadCfg.h"

#include <cstring>

int SReloadCfg::Length() const
{
    const int32_t length = nLength;
    if (length < 0) return 0;
    return length > MAX_TEXT ? MAX_TEXT : length;
}

SReloadCfg::SReloadCfg(const SReloadCfg& other)
{
    nFirst = other.nFirst;
    nSecond = other.nSecond;
    nLength = other.Length();
    std::memcpy(szText, other.szText, static_cast<size_t>(Length()) + 1);
    szText[Length()] = '\0';
}

SReloadCfg& SReloadCfg::operator=(const SReloadCfg& other)
{
    if (this != &other)
    {
        std::memcpy(static_cast<void*>(this), &other, static_cast<size_t>(other.Length()) + HEAD_SIZE + 1);
        nLength = other.Length();
        szText[Length()] = '\0';
    }
    return *this;
}

void SReloadCfg::SetText(const char* text)
{
    const size_t length = text ? strnlen(text, MAX_TEXT) : 0;
    if (length) std::memcpy(szText, text, length);
    szText[length] = '\0';
    nLength = static_cast<int32_t>(length);
}
