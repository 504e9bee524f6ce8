#pragma once
// IWordFilter: the word filter a host installs, and the utility library's own filter made from
// three word lists.

#include <cstdint>

#include "win32/types.h"

// The lists of the normal filter: text files of GBK words, one a line (blank lines and
// surrounding blanks ignored; a missing file is an empty list).
struct SNormalWordFilterInit
{
    const char* pszHardcoreFile = nullptr;  // words that refuse a text or a name
    const char* pszDoubtFile = nullptr;     // words replaced in a text, refused in a name
    char16_t wReplaceChar = u'*';
    const char* pszNameFile = nullptr;  // words refused in a name only
    int32_t bCheckNames = 1;            // 0: every name passes
    int32_t nMaxNameLength = 20;        // longer names are refused (characters)
};

class IWordFilter
{
public:
    // Slot 1: the set-up of a filter made by the library (S_OK; a host's own filter ignores it).
    virtual HRESULT Init(const SNormalWordFilterInit*) { return S_OK; }
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    // Slot 4: checks the text (`length` its byte length and `out` a 256-character buffer for
    // the cleaned text, each may be null): 1 words were replaced, 2 the text is refused,
    // another value it passes unchanged.
    virtual int CheckText(const char16_t* text, int* length, char16_t* out) = 0;
    // Slot 5: 0 refuses the name; the base accepts every name.
    virtual int CheckName(const char16_t*) { return 1; }

protected:
    IWordFilter() = default;
    IWordFilter(const IWordFilter&) = default;
    IWordFilter& operator=(const IWordFilter&) = default;
    // The host owns and deletes its filter.
    ~IWordFilter() = default;
};

// Makes a filter of kind 0 (the normal filter) into *filter; E_POINTER without a place for it,
// E_INVALIDARG for another kind.
HRESULT BX_CreateWordFilter(IWordFilter** filter, int kind);
// Frees a filter made by BX_CreateWordFilter (null: nothing).
void BX_DestoryWordFilter(IWordFilter* filter);
