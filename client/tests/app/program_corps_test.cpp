// The program driven as a person drives it (client/tests/support/program_session.h), through
// the corps and hireling windows: each opened the way a person opens it, seen in the picture, used and closed.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "client/social/CorpsCaptionTexts.h"
#include "client/tests/support/corps_windows.h"
#include "client/tests/support/equip_windows.h"
#include "client/tests/support/program_session.h"
#include "client/tests/support/screen_words.h"
#include "testing/game_server_characters.h"
#include "testing/game_server_corps.h"
#include "testing/game_server_other_player.h"

namespace
{
using clienttest::kInputStartBound;
using clienttest::kInputStepBound;
using clienttest::ProgramSession;
using clienttest::SXInputRun;

// The requests of one kind (system message `id`, first word `code`) the server received, their
// data after the pack's header.
std::vector<std::vector<uint8_t>> Requests(ProgramSession& program, uint16_t id, uint16_t code)
{
    std::vector<std::vector<uint8_t>> out;
    for (const std::vector<uint8_t>& pack : program.Packs(id))
        if (pack.size() >= 10 && (pack[4] | pack[5] << 8) == code) out.emplace_back(pack.begin() + 10, pack.end());
    return out;
}

// Whether `words` show in a control's rectangle of the window, or a few pixels over its edges (a label's letters
// below the line, as a 'p' has, reach past its bottom).
bool CorpsWordsAt(ProgramSession& program, RECT r, const std::u16string& words)
{
    constexpr LONG kOver = 4;
    return clienttest::WordsIn(program.Shot(), RECT{r.left - kOver, r.top - kOver, r.right + kOver, r.bottom + kOver},
                               words);
}

// The notice's first words, at its first line's start.
constexpr char16_t kNoticeStart[] = u"Welcome to the Iron Wolves.";
static_assert(std::u16string_view(kvtest::kPeerCorpsNoticeText).starts_with(kNoticeStart));

// A number as a label writes it.
std::u16string CorpsDigits(unsigned n)
{
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}

// Enters the world with the first character.
void EnterTheWorld(ProgramSession& program)
{
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(program.ReachSelect(3)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.EnterButtonActive(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return program.WorldShown(); }, kInputStartBound)) << "no world\n"
                                                                                         << program.Output();
    // The world's units are in: the monster stands beside the player.
    ASSERT_TRUE(program.WaitFor([&] { return program.MonsterFigure().x >= 0; }, kInputStepBound)) << program.Output();
    // The server's gift at entry is taken, so that its ball leaves the balls to the answers.
    const std::string gift = clienttest::TakeTheGift(program);
    ASSERT_TRUE(gift.empty()) << gift << "\n" << program.Output();
}

// A message box comes up over the windows; its OK closes it (and no OK face is left in the
// middle of the window, unless another window with one follows).
void AnswerTheBox(ProgramSession& program, const char* what, bool nothingAfter = true)
{
    POINT ok{-1, -1};
    ASSERT_TRUE(
        program.WaitFor([&] { return (ok = program.FaceMiddle(datakit::kClientOkFace)).x >= 0; }, kInputStepBound))
        << "no box: " << what << "\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ok, datakit::kClientOkFace)) << program.Output();
    ASSERT_TRUE(program.Park());
    if (!nothingAfter) return;
    ASSERT_TRUE(program.WaitFor([&] { return program.FaceMiddle(datakit::kClientOkFace).x < 0; }, kInputStepBound))
        << "the box stays: " << what << "\n"
        << program.Output();
}
}  // namespace

// P without a corps: the corps list of the world and the corps window's answer. The list's
// found button gives the refusal of a player in no team, its apply button the application,
// which the corps's leader takes at once; P then opens the corps window on its notice, its
// member list and its applicants, the member row's functions button the function list. The
// window closes by its close button, Esc, P and the quick bar's corps button, the list by its close
// button and P; the quick bar's corps button opens both; leaving the corps goes through its question and the password
// dialog (cancelled once; a wrong password refused, the character still a member), after which P
// answers "no corps" again. The bag still opens.
TEST(ProgramCorpsTest, AppliesToTheCorpsOfTheWorldAndLeavesIt)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    EnterTheWorld(program);
    if (HasFatalFailure()) return;

    // P: the answer "no corps" over the list, which shows the corps's name once it is answered.
    ASSERT_TRUE(program.Key("p"));
    AnswerTheBox(program, "no corps");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::CorpsListShown(program); }, kInputStepBound))
        << "P showed no corps list\n"
        << program.Output();
    EXPECT_EQ(Requests(program, 18150, 3).size(), 1u);
    // The corps's name in the list's first row and beside its caption.
    const RECT list = clienttest::CentredRect("ListFactionDlg", 12);
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            return CorpsWordsAt(program, RECT{list.left, list.top, list.right, list.top + 22},
                                kvtest::kPeerCorpsName) &&
                   CorpsWordsAt(program, clienttest::CentredRect("ListFactionDlg", 23), kvtest::kPeerCorpsName);
        },
        kInputStepBound))
        << "the list does not name the corps\n"
        << program.Output();

    // Found: refused, the player being in no team; apply: sent, and the player is a member.
    ASSERT_TRUE(program.ClickFace(clienttest::CentredFace("ListFactionDlg", 33), datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    AnswerTheBox(program, "no team");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Requests(program, 18150, 0).empty());
    ASSERT_TRUE(program.ClickFace(clienttest::CentredFace("ListFactionDlg", 34), datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    AnswerTheBox(program, "application sent");
    if (HasFatalFailure()) return;
    const std::vector<std::vector<uint8_t>> applied = Requests(program, 18150, 1000);
    ASSERT_EQ(applied.size(), 1u);
    ASSERT_EQ(applied[0].size(), 53u);
    EXPECT_EQ(applied[0][4], kvtest::kPeerCorpsID);
    EXPECT_TRUE(program.WaitFor(
        [&] {
            return clienttest::FaceShown(program, clienttest::CentredFace("ListFactionDlg", 34),
                                         datakit::kClientDisabledFace);
        },
        kInputStepBound))
        << "a member may still apply\n"
        << program.Output();

    // The list's close button; P opens the list and the corps window, which asks for the corps.
    ASSERT_TRUE(program.ClickFace(clienttest::CentredFace("ListFactionDlg", 0), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return !clienttest::CorpsListShown(program); }, kInputStepBound));
    ASSERT_TRUE(program.Key("p"));
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::CorpsWindowShown(program); }, kInputStepBound))
        << "P showed no corps window\n"
        << program.Output();
    for (const uint16_t code : {1002, 1009, 1008})
        EXPECT_TRUE(program.WaitFor([&] { return Requests(program, 18150, code).size() == 1; }, kInputStepBound))
            << code;
    // Its information line and the notice.
    EXPECT_TRUE(program.WaitFor(
        [&] { return clienttest::WrittenPixels(program, clienttest::CentredRect("CorpsDialog", 9)) >= 100; },
        kInputStepBound))
        << program.Output();
    EXPECT_TRUE(program.WaitFor(
        [&] { return CorpsWordsAt(program, clienttest::CorpsPageRect("Corps_Placard", 13), kNoticeStart); },
        kInputStepBound))
        << "the notice does not show\n"
        << program.Output();

    // The member list: the leader and the player by their names; the leader's functions.
    ASSERT_TRUE(clienttest::ChooseCorpsTab(program, 1)) << "no member list\n" << program.Output();
    const std::u16string members[2] = {kvtest::kPeerOtherName,
                                       kvtest::PeerRecordName(program.ServerListed(program.EnteredPlaces().back()))};
    for (const int row : {0, 1})
        EXPECT_TRUE(program.WaitFor(
            [&]
            { return CorpsWordsAt(program, clienttest::CorpsPageRect("Corps_MemberList", 74 + row), members[row]); },
            kInputStepBound))
            << "row " << row << " does not name its member\n"
            << program.Output();
    ASSERT_TRUE(program.ClickFace(clienttest::CorpsPageFace("Corps_MemberList", 104), datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::FunctionListShown(program); }, kInputStepBound))
        << "no function list\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(clienttest::CentredFace("CorpsPlaceList", 22), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return !clienttest::FunctionListShown(program); }, kInputStepBound));

    // The applicants' page: its heads, no applicant.
    ASSERT_TRUE(clienttest::ChooseCorpsTab(program, 2)) << "no applicants' page\n" << program.Output();
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            return CorpsWordsAt(program, clienttest::CorpsPageRect("Corps_RequestInfo", 25),
                                clienttest::KitWords(kCaptionCorpsApplicantName)) &&
                   CorpsWordsAt(program, clienttest::CorpsPageRect("Corps_RequestInfo", 26),
                                clienttest::KitWords(kCaptionCorpsApplicantID));
        },
        kInputStepBound))
        << "the applicants' page shows no heads\n"
        << program.Output();
    EXPECT_LT(clienttest::WrittenPixels(program, clienttest::CorpsPageRect("Corps_RequestInfo", 27)), 5);

    // The close button; P shows it again (and hides the list), on its member list; Esc closes it.
    ASSERT_TRUE(program.ClickFace(clienttest::CentredFace("CorpsDialog", 2), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return !clienttest::CorpsWindowShown(program); }, kInputStepBound));
    ASSERT_TRUE(program.Key("p"));
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::CorpsWindowShown(program); }, kInputStepBound));
    // P and the quick bar's corps button close it, as they open it.
    ASSERT_TRUE(program.Key("p"));
    ASSERT_TRUE(program.WaitFor([&] { return !clienttest::CorpsWindowShown(program); }, kInputStepBound))
        << "P left the corps window\n"
        << program.Output();
    for (const bool shown : {true, false})
    {
        ASSERT_TRUE(program.ClickFace(clienttest::QuickBarCorpsButton(), datakit::kClientButtonFace));
        ASSERT_TRUE(program.Park());
        ASSERT_TRUE(program.WaitFor([&] { return clienttest::CorpsWindowShown(program) == shown; }, kInputStepBound))
            << "the corps button " << (shown ? "showed no" : "left the") << " corps window\n"
            << program.Output();
    }
    ASSERT_TRUE(program.Key("p"));
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::CorpsWindowShown(program); }, kInputStepBound));
    ASSERT_TRUE(clienttest::ChooseCorpsTab(program, 1)) << "no member list\n" << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !clienttest::CorpsWindowShown(program); }, kInputStepBound))
        << "Esc left the corps window\n"
        << program.Output();
    EXPECT_EQ(Requests(program, 18150, 1002).size(), 1u) << "the opening requests go once";

    // The quick bar's corps button shows the list and the window again, on the member list;
    // leaving: the question, the password dialog, cancelled once; a wrong password is refused
    // in words and the character stays in the corps, which it then leaves with the right one.
    ASSERT_TRUE(program.ClickFace(clienttest::QuickBarCorpsButton(), datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::CorpsWindowShown(program); }, kInputStepBound))
        << "the corps button showed no corps window\n"
        << program.Output();
    ASSERT_TRUE(clienttest::CorpsPageShown(program, 1));
    for (size_t round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(program.ClickFace(clienttest::CorpsPageFace("Corps_MemberList", 126), datakit::kClientButtonFace));
        ASSERT_TRUE(program.Park());
        AnswerTheBox(program, "leave the corps?", false);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(program.WaitFor([&] { return clienttest::CorpsPasswordShown(program); }, kInputStepBound))
            << "no password dialog\n"
            << program.Output();
        EXPECT_FALSE(clienttest::CorpsWindowShown(program));
        if (round == 0)
        {
            ASSERT_TRUE(
                program.ClickFace(clienttest::CentredFace("FactionUserPasswordDlg", 15), datakit::kClientCancelFace));
            ASSERT_TRUE(program.Park());
            ASSERT_TRUE(program.WaitFor(
                [&] { return !clienttest::CorpsPasswordShown(program) && clienttest::CorpsWindowShown(program); },
                kInputStepBound))
                << "cancel did not go back to the corps window\n"
                << program.Output();
            continue;
        }
        ASSERT_TRUE(clienttest::ClickWithoutHover(program, clienttest::CentredFace("FactionUserPasswordDlg", 17)));
        ASSERT_TRUE(program.Type(round == 1 ? "wrongpw30" : "secret"));
        ASSERT_TRUE(program.ClickFace(clienttest::CentredFace("FactionUserPasswordDlg", 14), datakit::kClientOkFace));
        ASSERT_TRUE(program.Park());
        ASSERT_TRUE(program.WaitFor([&] { return Requests(program, 18150, 1001).size() == round; }, kInputStepBound))
            << program.Output();
        if (round == 2) break;
        AnswerTheBox(program, "the password is wrong");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(program.WaitFor([&] { return clienttest::CorpsWindowShown(program); }, kInputStepBound))
            << "the corps window did not come back after the wrong password\n"
            << program.Output();
    }
    const std::vector<uint8_t> left = Requests(program, 18150, 1001)[1];
    ASSERT_EQ(left.size(), 126u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(left.data() + 92)), "secret");
    AnswerTheBox(program, "left the corps");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(program.WaitFor([&] { return !clienttest::CorpsWindowShown(program); }, kInputStepBound));

    // No corps again: the list the corps button opened may apply again; P hides it and answers
    // "no corps", P shows it and answers so again; its close button closes it. The bag opens
    // and closes.
    ASSERT_TRUE(program.WaitFor(
        [&] {
            return clienttest::FaceShown(program, clienttest::CentredFace("ListFactionDlg", 34),
                                         datakit::kClientButtonFace);
        },
        kInputStepBound))
        << program.Output();
    for (const bool shown : {false, true})
    {
        ASSERT_TRUE(program.Key("p"));
        AnswerTheBox(program, "no corps again");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(program.WaitFor([&] { return clienttest::CorpsListShown(program) == shown; }, kInputStepBound))
            << "P " << shown << "\n"
            << program.Output();
    }
    ASSERT_TRUE(program.ClickFace(clienttest::CentredFace("ListFactionDlg", 0), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return !clienttest::CorpsListShown(program); }, kInputStepBound));
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor([&] { return !program.BagShown(); }, kInputStepBound)) << program.Output();
}

// V opens the bodyguard window over the peer's record of it; its rename dialog (cancelled once)
// sends the typed name; summon brings up the hireling bar, whose mode buttons command the
// bodyguard; recall takes the bar down; train answers that training is closed, as J does. The
// window closes by its close button, V again, the command bar's guard button and Esc.
TEST(ProgramCorpsTest, CommandsTheBodyguardAndRenamesIt)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    EnterTheWorld(program);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(program.Key("v"));
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::GuardWindowShown(program); }, kInputStepBound))
        << "V showed no bodyguard window\n"
        << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return !Requests(program, 4557, 8).empty(); }, kInputStepBound));
    // The level the record gives.
    EXPECT_TRUE(program.WaitFor(
        [&] { return CorpsWordsAt(program, clienttest::GuardRect(12), CorpsDigits(kvtest::kPeerGuardLevel)); },
        kInputStepBound))
        << "the bodyguard's level does not show\n"
        << program.Output();

    // The name the record gives, at the window's top.
    const auto nameShown = [&](const std::u16string& name)
    { return clienttest::WordsIn(program.Shot(), clienttest::GuardRect(11), name); };
    EXPECT_TRUE(program.WaitFor([&] { return nameShown(kvtest::kPeerGuardName); }, kInputStepBound))
        << "the bodyguard's name shows nowhere\n"
        << program.Output();

    // Rename: cancelled, then a name sent; the name box takes the keyboard each time the dialog
    // shows, so the name typed the second time fills it with no click into it.
    for (const bool send : {false, true})
    {
        ASSERT_TRUE(program.ClickFace(clienttest::GuardFace(9), datakit::kClientButtonFace));
        ASSERT_TRUE(program.Park());
        if (send)
        {
            ASSERT_TRUE(program.WaitFor([&] { return clienttest::GuardNameShown(program); }, kInputStepBound));
            ASSERT_TRUE(program.Type("Fenris"));
        }
        ASSERT_TRUE(program.ClickFace(clienttest::CentredFace("NUI_HOUSECARLSETNAME_MENU", send ? 7 : 8),
                                      send ? datakit::kClientOkFace : datakit::kClientCancelFace));
        ASSERT_TRUE(program.Park());
        ASSERT_TRUE(program.WaitFor([&] { return !clienttest::GuardNameShown(program); }, kInputStepBound));
    }
    ASSERT_TRUE(program.WaitFor([&] { return !Requests(program, 4557, 10).empty(); }, kInputStepBound))
        << program.Output();
    const std::vector<uint8_t> named = Requests(program, 4557, 10)[0];
    EXPECT_EQ(named, (std::vector<uint8_t>{'F', 0, 'e', 0, 'n', 0, 'r', 0, 'i', 0, 's', 0, 0, 0}));
    // Taken, the record is asked for again and the new name shows in place of the old.
    EXPECT_TRUE(program.WaitFor([&] { return Requests(program, 4557, 8).size() >= 2 && nameShown(u"Fenris"); },
                                kInputStepBound))
        << "the new name does not show\n"
        << program.Output();

    // Summon: the hireling bar; its modes; recall.
    ASSERT_TRUE(program.ClickFace(clienttest::GuardFace(8), datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::HirelingBarShown(program); }, kInputStepBound))
        << "no hireling bar\n"
        << program.Output();
    EXPECT_EQ(Requests(program, 4557, 0).size(), 1u);
    for (const int mode : {0, 2})
    {
        ASSERT_TRUE(clienttest::ClickWithoutHover(program, clienttest::HirelingBarFace(1 + mode)));
        ASSERT_TRUE(program.Park());
    }
    ASSERT_TRUE(program.WaitFor([&] { return program.Packs(18136).size() == 2; }, kInputStepBound)) << program.Output();
    const std::vector<std::vector<uint8_t>> modes = program.Packs(18136);
    EXPECT_EQ(modes[0][6] | modes[0][7] << 8, 0);
    EXPECT_EQ(modes[1][6] | modes[1][7] << 8, 2);
    ASSERT_TRUE(program.ClickFace(clienttest::GuardFace(8), datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return !clienttest::HirelingBarShown(program); }, kInputStepBound))
        << "recall left the bar\n"
        << program.Output();
    // The bar goes at the click; the recall reaches the peer after it.
    ASSERT_TRUE(program.WaitFor([&] { return !Requests(program, 4557, 12).empty(); }, kInputStepBound))
        << "no recall request\n"
        << program.Output();
    EXPECT_EQ(Requests(program, 4557, 12).size(), 1u);

    // Train and J: the training is closed; no menu. The balls of the answers go first.
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::BallLetters(program) == 0; }, kInputStepBound));
    ASSERT_TRUE(program.ClickFace(clienttest::GuardFace(23), datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor([&] { return clienttest::BallLetters(program) > 40; }, kInputStepBound))
        << "train said nothing\n"
        << program.Output();

    // Closing: its close button; V twice; the command bar's guard button twice; Esc.
    ASSERT_TRUE(program.ClickFace(clienttest::GuardFace(7), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return !clienttest::GuardWindowShown(program); }, kInputStepBound));
    for (const bool shown : {true, false})
    {
        ASSERT_TRUE(program.Key("v"));
        ASSERT_TRUE(program.WaitFor([&] { return clienttest::GuardWindowShown(program) == shown; }, kInputStepBound))
            << "V " << shown << "\n"
            << program.Output();
    }
    ASSERT_TRUE(program.WaitFor([&] { return program.CommandBarShown(); }, kInputStepBound));
    for (const bool shown : {true, false})
    {
        ASSERT_TRUE(program.ClickFace(clienttest::CommandBarGuardButton(), datakit::kClientButtonFace));
        ASSERT_TRUE(program.Park());
        ASSERT_TRUE(program.WaitFor([&] { return clienttest::GuardWindowShown(program) == shown; }, kInputStepBound))
            << "GUARD " << shown << "\n"
            << program.Output();
    }
    ASSERT_TRUE(program.Key("v"));
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::GuardWindowShown(program); }, kInputStepBound));
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !clienttest::GuardWindowShown(program); }, kInputStepBound))
        << "Esc left the bodyguard window\n"
        << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return clienttest::BallLetters(program) == 0; }, kInputStepBound));
    ASSERT_TRUE(program.Key("j"));
    EXPECT_TRUE(program.WaitFor([&] { return clienttest::BallLetters(program) > 40; }, kInputStepBound))
        << "J said nothing\n"
        << program.Output();
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << program.Output();
}
