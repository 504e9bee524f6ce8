#include "client/items/boards/UIDispMessage.h"

#include "client/items/boards/PublicMessageDlg.h"

void CUIDispMessage_PublicMsg::Display()
{
    if (CPublicMessageDlg* dlg = CPublicMessageDlg::GetInstance())
        dlg->AddMessage(0, m_Attr.text.c_str(), 1, m_Attr.nColour);
}

CUIDispMessage_PublicMsg& CUIDispMessage_PublicMsg::Get()
{
    static CUIDispMessage_PublicMsg channel;
    return channel;
}

void ShowDispMessage(int kind, const char16_t* text, int value1, int value2, int value3, const char16_t* text2,
                     int value4, int colour, int value5)
{
    if (kind != 1) return;
    CUIDispMessage_PublicMsg& channel = CUIDispMessage_PublicMsg::Get();
    CUIDispMsgAttr& a = channel.m_Attr;
    a.text = std::u16string(text ? text : u"").substr(0, CUIDispMsgAttr::kMaxText);
    a.nValue1 = value1;
    a.nValue2 = value2;
    a.nValue3 = value3;
    a.text2 = std::u16string(text2 ? text2 : u"").substr(0, CUIDispMsgAttr::kMaxText);
    a.nValue4 = value4;
    a.nColour = colour;
    a.nValue5 = value5;
    channel.Display();
    a.Reset();
}
