#pragma once
// IWordFilter: the word filter a host installs; its first three slots belong to its set-up.

class IWordFilter
{
public:
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    // Slot 4: checks the text (`length` its byte length and `out` a 256-character buffer for
    // the cleaned text, each may be null): 1 words were replaced, 2 the text is refused,
    // another value it passes unchanged.
    virtual int CheckText(const char16_t* text, int* length, char16_t* out) = 0;

protected:
    IWordFilter() = default;
    IWordFilter(const IWordFilter&) = default;
    IWordFilter& operator=(const IWordFilter&) = default;
    // The host owns and deletes its filter.
    ~IWordFilter() = default;
};
