#include "client/notices/NoticeRecords.h"

#include "brelix/BXArchive.h"

namespace
{
// Throws the archive's end of data unless `bytes` more bytes can be read.
void NeedNoticeBytes(CBXArchive& ar, uint64_t bytes)
{
    if (bytes == 0) return;
    if (bytes > 0x7FFFFFFFu || !ar.Peek(static_cast<uint32_t>(bytes)))
        throw CBXArchiveException(CBXArchiveException::endOfFile);
}

uint32_t ReadWideCount(CBXArchive& ar)
{
    uint32_t count = 0;
    ar >> count;
    NeedNoticeBytes(ar, uint64_t{count} * 2);
    return count;
}

void ReadWideUnits(CBXArchive& ar, std::u16string& text, uint32_t count)
{
    text.assign(count, u'\0');
    if (count) ar.Read(text.data(), count * 2);
}

void WriteWide(CBXArchive& ar, const std::u16string& text)
{
    const auto count = static_cast<uint32_t>(text.size());
    ar << count;
    if (count) ar.Write(text.data(), count * 2);
}
}  // namespace

void ArchiveWideString(CBXArchive& ar, std::u16string& text)
{
    if (ar.IsLoading())
        ReadWideUnits(ar, text, ReadWideCount(ar));
    else
        WriteWide(ar, text);
}

void SProposeInfo::Serialize(CBXArchive& ar)
{
    ArchiveWideString(ar, strName);
    if (ar.IsLoading())
        ar >> dwID >> dwValue;
    else
        ar << dwID << dwValue;
}

void SCityBattleItem::Serialize(CBXArchive& ar)
{
    if (!ar.IsLoading())
    {
        ar << dwID;
        WriteWide(ar, strName);
        return;
    }
    ar >> dwID;
    const uint32_t count = ReadWideCount(ar);
    if (count <= kMaxNameUnits)
    {
        ReadWideUnits(ar, strName, count);
        return;
    }
    // Too long a name stays empty; its units are passed over so the next record reads right.
    strName.clear();
    std::u16string skipped;
    ReadWideUnits(ar, skipped, count);
}

void SWStringPair::Serialize(CBXArchive& ar)
{
    ArchiveWideString(ar, strFirst);
    ArchiveWideString(ar, strSecond);
}

void ArchiveDWordPair(CBXArchive& ar, SDWordPair& pair)
{
    if (ar.IsLoading())
        ar >> pair.first >> pair.second;
    else
        ar << pair.first << pair.second;
}

void SStrPairRecord::Serialize(CBXArchive& ar)
{
    strings.Serialize(ar);
    ArchiveDWordPair(ar, values);
    if (ar.IsLoading())
        ar >> dwValue;
    else
        ar << dwValue;
}

void SRewardRankList::Serialize(CBXArchive& ar)
{
    if (!ar.IsLoading())
    {
        ar << static_cast<int32_t>(rows.size());
        for (SStrPairRecord& row : rows) row.Serialize(ar);
        ar << dwValue1 << dwValue2;
        return;
    }
    int32_t count = 0;
    ar >> count;
    rows.clear();
    if (count > 0)
    {
        NeedNoticeBytes(ar, uint64_t(count) * kMinRowBytes);
        rows.resize(static_cast<size_t>(count));
        for (SStrPairRecord& row : rows) row.Serialize(ar);
    }
    ar >> dwValue1 >> dwValue2;
}
