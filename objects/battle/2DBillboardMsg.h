#pragma once
// C2DBillboardMsg: a name plate's mouse callback. Click gets 0 (the mouse is on the name),
// 1 (it left), 2, 3 and 4 (left, right, middle button pressed). The plate manager owns it.

#include "win32/types.h"

class C2DBillboardMsg
{
public:
    virtual ~C2DBillboardMsg() = default;
    virtual void Click(DWORD) {}
};

// A plate's callback into a member of an object: Click calls the member with the user value
// and the argument while both are set. The member pointer keeps its this-adjustment itself.
template <class T>
class C2DBillboardMsg_Child : public C2DBillboardMsg
{
public:
    using Handler = void (T::*)(DWORD user, DWORD arg);

    C2DBillboardMsg_Child(DWORD user, T* object, Handler handler, int thisAdjust)
        : m_dwUser(user), m_pObject(object), m_pfnHandler(handler), m_nThisAdjust(thisAdjust)
    {
    }
    void Click(DWORD arg) override
    {
        if (m_pObject && m_pfnHandler) (m_pObject->*m_pfnHandler)(m_dwUser, arg);
    }
    DWORD GetUserValue() const { return m_dwUser; }
    T* GetObject() const { return m_pObject; }
    Handler GetHandler() const { return m_pfnHandler; }
    int GetThisAdjust() const { return m_nThisAdjust; }

private:
    DWORD m_dwUser;
    T* m_pObject;
    Handler m_pfnHandler;
    int m_nThisAdjust;
};
