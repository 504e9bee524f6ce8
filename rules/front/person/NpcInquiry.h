#pragma once
// SNpcInquiry: one dialogue between a player and an NPC (the NPC's CRID, its reply, up to 20
// options bound to handlers of the NPC, up to 20 texts of its own), and the process-wide
// list the dialogues live in while they are open.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "win32/types.h"

class CKVPerson;

// A handler of an option: a member operation of the NPC's class.
using NpcInquiryHandler = int (CKVPerson::*)();

#pragma pack(push, 1)
// A text of the dialogue's own: its item ID and at most 233 characters.
struct SNpcInquiryText
{
    static constexpr int MAX_CHARS = 233;
    uint32_t dwItemID = 0;
    char16_t szText[MAX_CHARS + 1] = {};
};
#pragma pack(pop)
static_assert(sizeof(SNpcInquiryText) == 472);

struct SNpcInquiry
{
    static constexpr int MAX_OPTIONS = 20;
    static constexpr int MAX_TEXTS = 20;
    // Texts take the IDs -22, -21, ... so that they do not meet the IDs scripts give.
    static constexpr int32_t FIRST_TEXT_ID = -22;
    static constexpr WORD PACK_ID = 13019;

    uint32_t dwNpcCRID = 0xFFFFFFFFu;
    uint32_t dwReplyValue = 0xFFFFFFFFu;
    uint32_t dwReplyItemID = 0;
    uint32_t dwOptionItemID[MAX_OPTIONS] = {};
    NpcInquiryHandler pfnHandler[MAX_OPTIONS] = {};
    int32_t nOptionCount = 0;
    int32_t nNextItemID = FIRST_TEXT_ID;
    std::unique_ptr<SNpcInquiryText> pTexts[MAX_TEXTS];
    // A send frees the texts and sets the count to 0; item IDs go on counting.
    int32_t nTextCount = 0;

    // The option's index; -1 (reported) with 20 options held.
    int AddOption(NpcInquiryHandler handler, DWORD itemID);
    // An option with a text of its own under the next text ID (cut to 233 characters): the
    // option's index, or -1 when refused (reported).
    int AddText(NpcInquiryHandler handler, const char16_t* text);
    void Reply(DWORD itemID, DWORD value);
    // A reply with a text of its own: 1, or the report's result when refused.
    int ReplyText(const char16_t* text, DWORD value);
    // No options, reply or texts; the NPC stays.
    void Reset();
    // Reset, the NPC, and property notice 39 for it.
    void Begin(DWORD npcCRID);
    // Packs 13019 to the client: every text first (freed as sent, the text count back to 0),
    // then the dialogue. 0 when there is neither an option nor a reply.
    int Send(int netID);
    // Calls the option's handler on the NPC and gives its result; -1 without the NPC, and
    // -1 after a reset for an unknown option or one without a handler. The dialogue may be
    // gone when the handler returns.
    int Select(DWORD itemID);
    CKVPerson* GetNpc() const;

private:
    SNpcInquiryText* StoreText(const char16_t* text);
};

// Appends a new dialogue to the list; it stays where it is until closed.
SNpcInquiry* OpenNpcInquiry();
// Notice 39 for the dialogue's NPC, then the dialogue leaves the list; nothing for a dialogue
// that is not listed.
void CloseNpcInquiry(SNpcInquiry* inquiry);
// The number of dialogues listed.
size_t NpcInquiryCount();
