#pragma once
// Display messages: ShowDispMessage hands a text with its display attributes to the channel of
// its kind. Kind 1 is the public message window's channel; the other kinds have none.

#include <string>

// The attributes of one display message.
class CUIDispMsgAttr
{
public:
    static constexpr size_t kMaxText = 255;

    virtual ~CUIDispMsgAttr() = default;
    void Reset() { *this = CUIDispMsgAttr(); }

    std::u16string text;
    int nValue1 = -1;
    int nValue2 = -1;
    int nValue3 = -1;
    std::u16string text2;
    int nValue4 = 0;
    int nColour = 0;  // the colour index the public channel passes on
    int nValue5 = 1;
};

// A display channel.
class CUIDispMessage
{
public:
    virtual ~CUIDispMessage() = default;
    virtual void Display() = 0;

    CUIDispMsgAttr m_Attr;
};

// Feeds the public message window: kind 0, 5 seconds.
class CUIDispMessage_PublicMsg : public CUIDispMessage
{
public:
    void Display() override;
    // The one channel of the process, made on first use.
    static CUIDispMessage_PublicMsg& Get();
};

void ShowDispMessage(int kind, const char16_t* text, int value1, int value2, int value3, const char16_t* text2,
                     int value4, int colour, int value5);
