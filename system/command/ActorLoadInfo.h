#pragma once
// What the client has loaded for an actor on the loading worker (its attack player and skin
// sets, for a mount also the ride player and its skin sets) and the messages held back
// meanwhile; the skin-set requests of an attack player.

#include <cstdint>

#include "win32/types.h"

class CActorMessageBuffer;
class CAttackPlayer;
class CRideAttackPlayer;
class CSkinSet;

class CActorLoadInfo
{
public:
    static constexpr int kNumSkinSlots = 17;

    CActorLoadInfo();
    // Copies every field, the message-buffer pointer included.
    CActorLoadInfo(const CActorLoadInfo&) = default;
    CActorLoadInfo& operator=(const CActorLoadInfo&) = default;
    virtual ~CActorLoadInfo() = default;

    void SetActorMsgBuffer(CActorMessageBuffer* buffer) { m_pActorMsgBuffer = buffer; }
    CActorMessageBuffer* GetActorMsgBuffer() const { return m_pActorMsgBuffer; }
    // Frees the message buffer; a loaded record hands its skin sets (kind 7) and attack
    // player (kind 5) to the loading worker and becomes unloaded. 1; safe to call again.
    virtual int Unload();

    uint32_t m_dwStamp = 0;
    int32_t m_nLoadState = 0;  // 0 new, 1 loaded, -1 unloaded
    uint32_t m_dwLoadID0 = 0xFFFFFFFFu;
    uint32_t m_dwLoadID1 = 0xFFFFFFFFu;
    CAttackPlayer* m_pAttackPlayer = nullptr;
    uint32_t m_dwSkinSetID[kNumSkinSlots];
    CSkinSet* m_pSkinSet[kNumSkinSlots] = {};
    CActorMessageBuffer* m_pActorMsgBuffer = nullptr;

protected:
    // Frees the message buffer; whether the record holds loaded resources.
    bool BeginUnload();
    static void UnloadSkinSets(CSkinSet** sets, int count);
};

class CRideLoadInfo : public CActorLoadInfo
{
public:
    static constexpr int kNumRideSkinSlots = 9;

    CRideLoadInfo();
    CRideLoadInfo(const CRideLoadInfo&) = default;
    CRideLoadInfo& operator=(const CRideLoadInfo&) = default;

    // The ride skin sets, then the skin sets (kind 7); the attack and ride players in one
    // kind-9 task.
    int Unload() override;

    CRideAttackPlayer* m_pRideAttackPlayer = nullptr;
    uint32_t m_dwRideSkinSetID[kNumRideSkinSlots];
    CSkinSet* m_pRideSkinSet[kNumRideSkinSlots] = {};
};

class CSkinSetLoadInfo
{
public:
    static constexpr int kNumSkinSlots = 17;

    CSkinSetLoadInfo();
    CSkinSetLoadInfo(const CSkinSetLoadInfo&) = default;
    CSkinSetLoadInfo& operator=(const CSkinSetLoadInfo&) = default;

    // 1; a slot outside 0 to 16 changes nothing.
    int SetSkinSet(int slot, DWORD id);
    // 0xFFFFFFFE (not set) outside the slots.
    DWORD GetSkinSet(int slot) const;
    int Unload() { return 1; }

    uint32_t m_dwStamp = 0;
    uint32_t m_dwWord0 = 0;
    uint32_t m_dwWord1 = 0;
    uint32_t m_dwSkinSetID[kNumSkinSlots];
};
