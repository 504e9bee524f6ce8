#pragma once
// A call of a member function of an object, run by whoever holds it.

#include <cstdint>

class CCallbackFuncBase
{
public:
    virtual ~CCallbackFuncBase() = default;
    // 1 when the call was made.
    virtual uint8_t Run() = 0;
};

template <class T>
class CCallbackFunc : public CCallbackFuncBase
{
public:
    using Func = void (T::*)();
    CCallbackFunc(T* object, Func func) : m_pObject(object), m_pFunc(func) {}
    // 0 without an object or a function.
    uint8_t Run() override
    {
        if (!m_pObject || !m_pFunc) return 0;
        (m_pObject->*m_pFunc)();
        return 1;
    }

private:
    T* m_pObject;
    Func m_pFunc;
};
