#pragma once
// Message-box answers bound to a member function of an object: the box runs the call when it
// is answered and deletes the object with itself.

#include "ui/controls/UICtrlMessageBox.h"

template <class T>
class CCtrlMessageBoxMessage_0 : public CMessageBase
{
public:
    using Func = void (T::*)();
    CCtrlMessageBoxMessage_0(T* object, Func func) : m_pObject(object), m_pFunc(func) {}
    // The call runs only with both an object and a function.
    void Run() override
    {
        if (m_pObject && m_pFunc) (m_pObject->*m_pFunc)();
    }

private:
    T* m_pObject;
    Func m_pFunc;
};

template <class T, class Arg>
class CCtrlMessageBoxMessage_1 : public CMessageBase
{
public:
    using Func = void (T::*)(Arg);
    CCtrlMessageBoxMessage_1(Arg arg, T* object, Func func) : m_Arg(arg), m_pObject(object), m_pFunc(func) {}
    void Run() override
    {
        if (m_pObject && m_pFunc) (m_pObject->*m_pFunc)(m_Arg);
    }

private:
    Arg m_Arg;
    T* m_pObject;
    Func m_pFunc;
};
