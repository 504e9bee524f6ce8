#pragma once
// CNUIPropPickUp: the pick-up window. Its own window is still to come: each operation here
// keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CSceneObj;

class CNUIPropPickUp : public TDlgSingleton<CNUIPropPickUp>
{
public:
    // 1 when the object may be picked up now.
    int CanPickUp(CSceneObj* obj)
    {
        Record("CanPickUp", obj);
        return m_bAllow;
    }
    void SetAllow(int allow) { m_bAllow = allow; }
    // Set while the window waits for an object to be picked.
    int IsPickFlag() const { return m_bPickFlag; }
    void SetPickFlag(int on) { m_bPickFlag = on; }

private:
    int m_bAllow = 1;
    int m_bPickFlag = 0;
};
