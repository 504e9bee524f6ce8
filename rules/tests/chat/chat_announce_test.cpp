#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chat_world.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
class ChatBetweenServers : public kvtest::ChatWorld
{
protected:
    // One corps piece as the sending server cuts it.
    static std::vector<uint8_t> Piece(DWORD corps, DWORD speaker, uint16_t index, uint16_t count,
                                      const std::vector<uint8_t>& line, size_t from, size_t size)
    {
        std::vector<uint8_t> piece(14);
        const uint16_t total = static_cast<uint16_t>(line.size());
        std::memcpy(piece.data(), &corps, 4);
        std::memcpy(piece.data() + 4, &speaker, 4);
        std::memcpy(piece.data() + 8, &index, 2);
        std::memcpy(piece.data() + 10, &count, 2);
        std::memcpy(piece.data() + 12, &total, 2);
        piece.insert(piece.end(), line.begin() + static_cast<long>(from),
                     line.begin() + static_cast<long>(from + size));
        return piece;
    }
};

TEST_F(ChatBetweenServers, ACorpsLineArrivesInPiecesAndOnlyWholeInOrder)
{
    CKVPlayer* member = Speaker(1, 100, u"Ann");
    CKVPlayer* stranger = Speaker(2, 200, u"Bob");
    member->SetInt(136, 9);
    member->SetInt(176, 1);
    stranger->SetInt(136, 4);
    // A line of about a thousand bytes, as it travels.
    const std::u16string text(200, u't');
    chat.ChatLgc(member, 13, u"Far", 0, text.c_str(), MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    std::vector<uint8_t> line = host.PacksOf(13311).at(0).body;
    ASSERT_GT(line.size(), 436u);
    host.clientPacks.clear();

    const uint16_t count = static_cast<uint16_t>((line.size() + 435) / 436);
    std::vector<std::vector<uint8_t>> pieces;
    for (uint16_t i = 0; i < count; ++i)
        pieces.push_back(Piece(9, 777, i, count, line, i * 436u, std::min<size_t>(436, line.size() - i * 436u)));
    // Out of order: dropped.
    EXPECT_EQ(chat.OnCorpsChatPiece(pieces[1].data(), static_cast<int>(pieces[1].size())), 0);
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(chat.OnCorpsChatPiece(pieces[i].data(), static_cast<int>(pieces[i].size())),
                  i + 1 == pieces.size() ? 1 : 0);
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].netID, 1);
    EXPECT_EQ(std::u16string(lines[0].record.wszText), text);
    // A piece claiming more bytes than the line holds, or a short head, is refused.
    EXPECT_EQ(chat.OnCorpsChatPiece(pieces[0].data(), 10), 0);
    std::vector<uint8_t> bad = pieces[0];
    const uint16_t huge = 60000;
    std::memcpy(bad.data() + 12, &huge, 2);
    EXPECT_EQ(chat.OnCorpsChatPiece(bad.data(), static_cast<int>(bad.size())), 0);
}

TEST_F(ChatBetweenServers, TheMainServerPollsAnnouncementsAtItsPace)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    ASSERT_NE(mng, nullptr);
    mng->SetMainGS(1);
    gFormulaParaSet.CHAT_ITEM_ANNOUCE_TIME = 120;
    // An empty table was found; an added announcement waits a second after that poll.
    clock.Advance(121000);
    chat.Logic();
    chat.SetDBHaveAnnoce(0);
    clock.Advance(500);
    chat.AddOneAnnoceToDB();
    chat.Logic();
    EXPECT_EQ(chat.IsAddAnnoce(), 1);
    clock.Advance(600);
    chat.Logic();
    EXPECT_EQ(chat.IsAddAnnoce(), 0);
    // With announcements known to wait, packs do not hurry the next poll.
    chat.SetDBHaveAnnoce(1);
    chat.AddOneAnnoceToDB();
    clock.Advance(60000);
    chat.Logic();
    EXPECT_EQ(chat.IsAddAnnoce(), 1);
    clock.Advance(61000);
    chat.Logic();
    EXPECT_EQ(chat.IsAddAnnoce(), 0);
    // Not the main server: no poll at all.
    mng->SetMainGS(0);
    chat.AddOneAnnoceToDB();
    clock.Advance(200000);
    chat.Logic();
    EXPECT_EQ(chat.IsAddAnnoce(), 1);
}
}  // namespace
