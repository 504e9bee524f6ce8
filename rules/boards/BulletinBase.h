#pragma once
// CBulletinBase: an entry of a board, with its ID and info text; CBulletin: a bulletin with
// its author and date.
//
// Serialize's flag bit 0 selects the form: set, the entry file form (with versions and the
// info text); clear, the network form (the ID alone, the bulletin's author and date). Texts
// are UTF-16LE units preceded by their u32 length, without a terminator.

#include <cstdint>
#include <string>

#include "base/records/SendInfoBase.h"

class CBXArchive;

class CBulletinBase : public CSendInfoBase
{
public:
    static constexpr DWORD NO_ID = 0xFFFFFFFF;
    static constexpr DWORD BASE_VERSION = 1000;
    // Serialize flag: bit 0 set selects the entry file form.
    static constexpr DWORD SERIALIZE_FILE = 1;

    CBulletinBase();
    CBulletinBase(const CBulletinBase& other);
    CBulletinBase& operator=(const CBulletinBase& other);
    ~CBulletinBase() override;

    bool operator==(DWORD id) const { return m_dwID == id; }

    DWORD GetID() const { return m_dwID; }
    void SetID(DWORD id) { m_dwID = id; }
    const char16_t* GetInfo() const { return m_strInfo.c_str(); }
    void SetInfo(const char16_t* info) { m_strInfo = info ? info : u""; }
    const std::u16string& GetInfoText() const { return m_strInfo; }
    std::u16string& GetInfoText() { return m_strInfo; }

    // File form: u32 1000, ID, info; network form: the ID. 1.
    int Serialize(CBXArchive& ar, DWORD flags) override;

    // Reads "<folder>\Bulletin_<ID>": 0 when the file is missing or its bytes are refused
    // (logged); 1 when read, and also when the store cannot read it (the entry unchanged).
    int Load(const char* folder);
    // Writes "<folder>\Bulletin_<ID>"; 0 when the entry cannot be serialised (logged), else 1
    // (the store's result is not reported).
    int Save(const char* folder);

    // "<folder>\Bulletin_<id>".
    static std::string EntryPath(const char* folder, DWORD id);

protected:
    DWORD m_dwID = NO_ID;
    std::u16string m_strInfo;
};

class CBulletin : public CBulletinBase
{
public:
    static constexpr DWORD BULLETIN_VERSION = 1000;

    CBulletin() = default;
    CBulletin(const CBulletin& other) = default;
    CBulletin& operator=(const CBulletin& other) = default;
    ~CBulletin() override = default;

    const char16_t* GetAuthorName() const { return m_strAuthor.c_str(); }
    void SetAuthorName(const char16_t* name) { m_strAuthor = name ? name : u""; }
    const char16_t* GetDate() const { return m_strDate.c_str(); }
    void SetDate(const char16_t* date) { m_strDate = date ? date : u""; }

    // The base part, then: file form u32 1000, author, date; network form author, date. 1.
    int Serialize(CBXArchive& ar, DWORD flags) override;

private:
    std::u16string m_strAuthor;
    std::u16string m_strDate;
};

// A u32 length and that many UTF-16LE units. Loading refuses (the archive's end-of-file
// exception) a length whose units the archive does not hold, before taking any memory.
void SerializeBoardText(CBXArchive& ar, std::u16string& text);
