#pragma once
// An action bound to a skeleton: an identifier and the action data it plays (not owned).

#include "win32/types.h"

namespace Vantor
{
class CActionData;

class CAction
{
public:
    explicit CAction(DWORD id = 0xFFFFFFFF, CActionData* data = nullptr) : m_dwID(id), m_pData(data) {}
    virtual ~CAction() = default;

    DWORD GetID() const { return m_dwID; }
    void SetID(DWORD id) { m_dwID = id; }
    CActionData* GetActionData() const { return m_pData; }
    void SetActionData(CActionData* data) { m_pData = data; }

private:
    DWORD m_dwID;
    CActionData* m_pData;
};
}  // namespace Vantor
