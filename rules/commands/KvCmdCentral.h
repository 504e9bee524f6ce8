#pragma once
// CKvCmdCentral: the rules library's own command central. It implements the message-item
// slots of ICmdCentral on the one item pool (g_MsgItemPool) and the host queue
// (g_HostMsgList) and owns the library's operator manager. A game server host derives from
// it, implements the other ten slots and stores its object in gpKVCmdCentral.

#include <cstddef>
#include <cstdint>

#include "rules/front/ICmdCentral.h"
#include "rules/records/Variant32.h"

class CKVOperatorMng;
struct SCommandToGSInfo;

// The record of host command 2021 that its second parameter points to: the character's
// global ID and the name as a terminated text of at most 20 characters.
struct SFriendChangeRecord
{
    static constexpr int NAME_LEN = 20;
    int32_t nGlobalID = -1;
    char16_t szName[NAME_LEN + 1] = {};
};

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

    // Slot 1 with the variant's eight words as the int parameters.
    int SendMessageA(MSG_SCOPE scope, WORD messageID, SVariant32* params, int count, const char* text, int target);
    // No parameters: slot 1 with none (keeps a null argument unambiguous).
    int SendMessageA(MSG_SCOPE scope, WORD messageID, std::nullptr_t, int count, const char* text, int target)
    {
        return SendMessageA(scope, messageID, static_cast<int*>(nullptr), count, text, target);
    }
    // For the host: an item of scope 4 (whatever `scope` says) carrying the text to the
    // target, or, for a negative target, to the last player made for a logged-in user (none:
    // nothing sent). The item goes back at the next KV_ClearMessage. 0 and nothing sent for a
    // length below 0 or of 1024 or more; else slot 0's answer.
    int SendMessageA(MSG_SCOPE scope, const char* text, int length, int target);

    CKVOperatorMng* GetKVOperatorMng() const { return m_pKVOperatorMng; }

    // Host command IDs.
    static constexpr WORD HOST_CMD_FIRST = 2003;
    static constexpr WORD HOST_CMD_LAST = 2036;
    // Ints of the friend-state command 2030.
    static constexpr int FRIEND_STATE_WORDS = 87;

private:
    // Host commands (scope 5): message IDs 2003-2036; 1.
    int RunHostCommand(CKVMsgItem* item);
    // Command 2003: stores the CRID in the listed object of that ID; 1, or -1 for an ID
    // outside 0 .. 0xFFEFF or the list, an empty slot or an object with another ID.
    int SetKVObjectCRID(int objectID, int crid);
    // Command 2004: the player's in-enter flag; 1, or -1 without that player.
    int SetPlayerInExitFlag(int playerCRID, int flag);
    // Command 2020: a command of another game server, by its kind. A null record is logged;
    // a length outside 8..458, a kind's short user data or an unknown kind does nothing.
    void InfoFromOtherServer(SCommandToGSInfo* info);
    // Command 2030: a player's friend-visible state.
    void OnFriendStateChange(const int* words);

    CKVOperatorMng* m_pKVOperatorMng = nullptr;
};

// 0 when chance < 1; 1 when chance >= total; otherwise 1 when RandomInRange (0, total - 1)
// is at most chance.
int RandomHit(int chance, int total);

// The server that hosts the scene: -1 for scene -1; else a cached answer, or the host's
// answer to message 1082 {address of an int holding the scene, scene, address of a scratch
// int} (target 0), cached when it is not -1.
int KVCmd_GetServerIDBySceneID(int sceneID);
