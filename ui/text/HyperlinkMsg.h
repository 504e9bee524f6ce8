#pragma once
// The callback through which a control answers the font renderer's questions about a
// hyperlink: its colour and whether it is underlined.

#include <cstdint>

#include "ui/render/TextRenderAttrib.h"

class CHyperlinkMsgBase
{
public:
    virtual ~CHyperlinkMsgBase() = default;
    // Fills attrib for the link; 0 when it does not answer.
    virtual int GetRenderAttrib(uint32_t linkId, CHyperlinkRenderAttrib& attrib)
    {
        (void)linkId;
        (void)attrib;
        return 0;
    }
};

// Binds an object of a control class and one of its member functions.
template <class T>
class CHyperlinkMsg : public CHyperlinkMsgBase
{
public:
    using Member = int (T::*)(uint32_t, CHyperlinkRenderAttrib&);
    CHyperlinkMsg(T* object, Member member) : m_pObject(object), m_pMember(member) {}
    int GetRenderAttrib(uint32_t linkId, CHyperlinkRenderAttrib& attrib) override
    {
        if (!m_pObject || !m_pMember) return 0;
        return (m_pObject->*m_pMember)(linkId, attrib);
    }

private:
    T* m_pObject;
    Member m_pMember;
};
