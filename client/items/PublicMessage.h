#pragma once
// ShowPublicMessage: the public message window. Its own window is still to come: the calls it
// received are kept, in order.

#include <cstdint>
#include <string>
#include <vector>

struct SPublicMessageCall
{
    int kind;
    std::u16string text;
    int a, b, c;
    std::u16string second;
    int d, value, e;
};

inline std::vector<SPublicMessageCall>& PublicMessageCalls()
{
    static std::vector<SPublicMessageCall> calls;
    return calls;
}

inline void ShowPublicMessage(int kind, const char16_t* text, int a, int b, int c, const char16_t* second, int d,
                              int value, int e)
{
    PublicMessageCalls().push_back({kind, text ? text : u"", a, b, c, second ? second : u"", d, value, e});
}
