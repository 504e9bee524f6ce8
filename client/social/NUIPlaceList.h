#pragma once
// CNUIPlaceList: gives a member one of the positions 0, 910 and 999 (request 1005,
// operation 0) and stays busy until the answer.

#include <cstdint>
#include <vector>

#include "client/common/DlgCallLog.h"

class CNUIPlaceList : public CDlgCallLog
{
public:
    static constexpr int kList = 12, kCancel = 13, kOK = 14, kCaption = 15;

    int Create();
    int IsCreated() const { return m_bCreated; }
    void Open(uint32_t memberId);
    void ChangeSelect(int row);
    void Click(int id);
    void KeyDown(int key);
    void SendPosition();
    void OnAppointResult(int success);

    const std::vector<uint32_t>& GetCodes() const { return m_Codes; }
    int GetSelected() const { return m_nSelected; }
    int IsBusy() const { return m_bBusy; }
    int IsOKActive() const { return m_bOKActive; }

private:
    std::vector<uint32_t> m_Codes;
    int m_bCreated = 0;
    uint32_t m_dwMember = 0;
    int m_nSelected = -1;
    int m_bBusy = 0;
    int m_bOKActive = 0;
};
