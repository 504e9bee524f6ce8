#pragma once
// CNUIPKRoomCreate: the arena room creation dialog of the competition hall ("PKCreateRoom").

#include "ui/core/UIWndDialog.h"

class CNUIPKRoomCreate : public CUIWndDialog
{
public:
    CNUIPKRoomCreate() { s_pInstance = this; }
    ~CNUIPKRoomCreate() override
    {
        if (s_pInstance == this) s_pInstance = nullptr;
    }
    CNUIPKRoomCreate(const CNUIPKRoomCreate&) = delete;
    CNUIPKRoomCreate& operator=(const CNUIPKRoomCreate&) = delete;

    static CNUIPKRoomCreate* GetInstance() { return s_pInstance; }

    // Builds the layout; 0 when it cannot be loaded.
    int InitDialog();
    int IsBuilt() const { return m_bBuilt; }

private:
    int m_bBuilt = 0;

    inline static CNUIPKRoomCreate* s_pInstance = nullptr;
};
