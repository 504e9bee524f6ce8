#include "brelix/BXCharEncrypt.h"

void CharEncrypt(char& c)
{
    c = static_cast<char>(static_cast<unsigned char>(c) ^ BX_CHAR_ENCRYPT_MASK);
}

void CharEncrypt(char* c)
{
    if (c) CharEncrypt(*c);
}
