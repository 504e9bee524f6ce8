#pragma once
// The character transform of enciphered data files (those whose first byte is 0x80).
//
// CharEncrypt flips the bits of the mask 0xA5 in one character, in place. Applying it twice
// gives the character back, so the same call enciphers and deciphers.

inline constexpr unsigned char BX_CHAR_ENCRYPT_MASK = 0xA5;
inline constexpr unsigned char BX_ENCRYPTED_FILE_MARK = 0x80;

void CharEncrypt(char& c);
// As above; a null pointer is ignored.
void CharEncrypt(char* c);
