#include "datakit/client/ClientKitTexts.h"

#include <string_view>

namespace datakit
{
namespace
{
// As literals are GBK, the Chinese texts go as they stand.
constexpr const char* kClientKitTexts =
    // Common.
    "1\t确定\n"
    "2\t取消\n"
    "3\tLoading...\\n\n"
    "7003\tSomething went wrong\n"
    "5080\tThe network is not ready.\n"
    // Character select.
    "26813\tReading the characters...\n"
    "15541\t (held)\n"
    "15542\tQuit the game?\n"
    "5091\tLeave character creation?\n"
    "5092\tDelete this character?\n"
    "5093\tEnter the protect password:\n"
    "5104\tEntering the game...\n"
    "7008\tSelect a character first.\n"
    "9001\tCreate a character first.\n"
    "10979\tEntering the game, please wait.\n"
    "2328\tThe server did not answer the delete.\n"
    "2332\tA delete is under way.\n"
    "2333\tDeleting the character...\n"
    "2339\tSelect a character to delete.\n"
    "6556\tThe protect password is wrong.\n"
    "6558\tThis character cannot be deleted now.\n"
    "7258\tCharacter\n"
    "2089\tName\n"
    "2092\tProfession\n"
    "2093\tLevel\n"
    "2132\tStrength\n"
    "2133\tConstitution\n"
    "2134\tWisdom\n"
    "2135\tDexterity\n"
    "2168\tCountry\n"
    "2173\tAge\n"
    "2174\tCharacter ID\n"
    "2205\tMoney\n"
    "34849\tThat scene is not open.\n"
    // Character creation.
    "2143\tFree points\n"
    "2094\tHit points\n"
    "2095\tMana\n"
    "2136\tDefence\n"
    "2137\tAttack\n"
    "2138\tMagic defence\n"
    "2139\tMagic attack\n"
    "2141\tDodge\n"
    "2142\tHit rate\n"
    "2185\tMagic power\n"
    "2186\tCritical guard\n"
    "2144\tFace \n"
    "2145\tHair \n"
    "2147\tCreate this character\n"
    "2148\tBack to character select\n"
    "29380\tSpread the points as recommended\n"
    "32962\tName\n"
    "32963\tRest of the name\n"
    "32964\tSecond name\n"
    "4881\tPassword\n"
    "4882\tRepeat\n"
    "6554\tProtect the character with a password\n"
    "7004\tNo free place for a character.\n"
    "1789\tThe server did not answer.\n"
    // The in-game interface.
    "1930\tCommands\n"
    "1933\tCommands\n"
    "2153\tSkills\n"
    "2171\tActions\n"
    "2181\tState\n"
    "2206\tMoney\n"
    "4870\tAttributes\n"
    "15296\tLeave the world for character select?\n"
    "15298\tQuit the game?\n"
    "15299\tPrevious\n"
    "15300\tNext\n"
    "17759\tExperience\n"
    "17760\tExperience\n"
    "18237\tShow the map\n"
    "18238\tFold the map\n"
    "18296\tPeace\n"
    "18297\tFight\n"
    "26528\tThere is nothing to say.\n"
    "30690\tLeaving the game\n"
    "30691\tThe game ends in %d s\n"
    "35284\tChat rooms\n"
    "35285\tClose the chat rooms\n"
    // The chat window: channel labels, the parts of a line, its menu and notices.
    "2166\tSay\n"
    "2169\tTeam\n"
    "4936\tShout\n"
    "4937\tWhisper\n"
    "28057\tScene\n"
    "18447\tCorps\n"
    "35241\tRoom\n"
    "15974\tYou\n"
    "4929\t to \n"
    "15004\teveryone\n"
    "4930\t: \n"
    "5216\t/\n"
    "5062\tWait a moment before speaking on this channel again.\n"
    "5063\tThat line holds a word that may not be said.\n"
    "5064\tThat line is too long.\n"
    "15977\tHide the chat\n"
    "15978\tShow the chat\n"
    "15979\tClear the chat\n"
    "31928\tLock the chat's size\n"
    "31929\tUnlock the chat's size\n"
    "26561\tThe chat line stays open.\n"
    "26562\tThe chat line closes after each line.\n";
}  // namespace

const char* ClientKitTextTable()
{
    return kClientKitTexts;
}

size_t ClientKitTextCount()
{
    size_t lines = 0;
    for (const char c : std::string_view(kClientKitTexts))
        if (c == '\n') ++lines;
    return lines;
}
}  // namespace datakit
