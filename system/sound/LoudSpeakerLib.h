#pragma once
// Sound boxes: SLoudSpeaker describes one (which sound, how far it carries, how often it
// repeats and pauses) and CLoudSpeakerLib is their index library.
//
// Record (the item's file, and the same bytes in a stream library), 32 bytes little-endian:
// u32 version (written 0, ignored on reading), u32 sound id, i32 play type, i32 play range,
// i32 longest pause (ms), i32 shortest pause (ms), i32 most plays, i32 fewest plays.

#include <cstdint>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "win32/types.h"

class CBXArchive;

struct SLoudSpeaker : public SIdxLibItem
{
    static constexpr DWORD RECORD_SIZE = 32;

    SLoudSpeaker() { Release(); }
    SLoudSpeaker(const SLoudSpeaker& other) : SIdxLibItem() { *this = other; }
    // Copies the seven fields, not the item base.
    SLoudSpeaker& operator=(const SLoudSpeaker& other);

    void OnInitFromFile(const char* folder) override;
    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void OnUpdateToFile(const char* folder) const override;
    // The defaults.
    void Release() override;
    virtual void Cleanup() { Release(); }

    // Reads (after a reset) or writes the record. E_FAIL for a load from an archive that is
    // not loading, or a record cut short (the item is then reset).
    HRESULT Serialize(CBXArchive& ar, int bSave);
    // The same on a file; E_FAIL for a null path or a file that cannot be opened (logged).
    HRESULT Serialize(const char* path, int bSave);

    DWORD GetSndBoxID() const { return m_dwSndBoxID; }
    void SetSndBoxID(DWORD v) { m_dwSndBoxID = v; }
    int GetPlayType() const { return m_nPlayType; }
    void SetPlayType(int v) { m_nPlayType = v; }
    int GetPlayRange() const { return m_nPlayRange; }
    void SetPlayRange(int v) { m_nPlayRange = v; }
    int GetMaxInterval() const { return m_nMaxInterval; }
    void SetMaxInterval(int v) { m_nMaxInterval = v; }
    int GetMinInterval() const { return m_nMinInterval; }
    void SetMinInterval(int v) { m_nMinInterval = v; }
    int GetMaxLoop() const { return m_nMaxLoop; }
    void SetMaxLoop(int v) { m_nMaxLoop = v; }
    int GetMinLoop() const { return m_nMinLoop; }
    void SetMinLoop(int v) { m_nMinLoop = v; }

private:
    DWORD m_dwSndBoxID = 0xFFFFFFFF;
    int32_t m_nPlayType = 0;
    int32_t m_nPlayRange = 0;
    int32_t m_nMaxInterval = -1;
    int32_t m_nMinInterval = -1;
    int32_t m_nMaxLoop = 0;
    int32_t m_nMinLoop = 0;
};

class CLoudSpeakerLib : public CIndexLib
{
public:
    // The first library constructed is the registered one; cleared when it is destroyed.
    CLoudSpeakerLib();
    ~CLoudSpeakerLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    SLoudSpeaker* GetLoudSpeaker(DWORD id) const;
    SLoudSpeaker* GetLoudSpeakerByIndex(DWORD index) const;
    // As above, reading the item's file first when it is not loaded.
    SLoudSpeaker* GetSafeLoudSpeaker(DWORD id);
    SLoudSpeaker* GetSafeLoudSpeakerByIndex(DWORD index);

    static CLoudSpeakerLib* GetLoudSpeakerLib() { return s_pLoudSpeakerLib; }
    static CLoudSpeakerLib* s_pLoudSpeakerLib;
};
