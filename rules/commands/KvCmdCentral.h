#pragma once
// CKvCmdCentral: the rules library's own command central. It implements the message-item
// slots of ICmdCentral on the one item pool (g_MsgItemPool) and the host queue
// (g_HostMsgList) and owns the library's operator manager. A game server host derives from
// it, implements the other ten slots and stores its object in gpKVCmdCentral.

#include "rules/front/ICmdCentral.h"

class CKVOperatorMng;

class CKvCmdCentral : public ICmdCentral
{
public:
    // Creates the operator manager (null when that fails).
    CKvCmdCentral();
    virtual ~CKvCmdCentral();
    // The central owns its operator manager: no copies.
    CKvCmdCentral(const CKvCmdCentral&) = delete;
    CKvCmdCentral& operator=(const CKvCmdCentral&) = delete;

    // Routes an item by its scope: 4 and 11 belong to the host (0 here); 5 carries a host
    // command into the library (1); every other scope waits on the host queue (1). 0 for
    // null.
    int SendMessageA(CKVMsgItem* item) override;
    // CreateMessage, the ints and the text (OPT_setIntParams), then DoSendMessage; 0 when
    // no item can be had.
    int SendMessageA(MSG_SCOPE scope, WORD messageID, int* params, int count, const char* text, int target) override;
    // An item of g_MsgItemPool (growth step 10), not cleared; null when memory runs out.
    CKVMsgItem* NewMsgItem() override;
    // Returns a handed-out item to the pool. Items not handed out are ignored, and so are
    // items still waiting on the host queue: they go back at the next KV_ClearMessage.
    void DeleteMsgItem(CKVMsgItem* item) override;

    CKVOperatorMng* GetKVOperatorMng() const { return m_pKVOperatorMng; }

private:
    // Host commands (scope 5): message IDs 2003-2036; none is carried out yet.
    int RunHostCommand(CKVMsgItem* item);

    CKVOperatorMng* m_pKVOperatorMng = nullptr;
};

// 0 when chance < 1; 1 when chance >= total; otherwise 1 when RandomInRange (0, total - 1)
// is at most chance.
int RandomHit(int chance, int total);
