#pragma once
// Windows-1252 text, the code page of the program's free tables (code page mark 0x03).
//
// Bytes 0x80..0x9F carry the typographic characters of that code page (the euro sign, curly
// quotes, dashes); every other byte is the Latin-1 character of the same value. A character the
// code page lacks is written as '?', as the run time does.
//
//   rt::cp1252::decode("caf\xE9", 4) == u"café"
//   rt::cp1252::encode(u"€5") == "\x80" "5"
#include <QByteArray>
#include <QString>

namespace rt::cp1252 {

QString decode(const char* bytes, qsizetype length);
QByteArray encode(QStringView text);
// Encodes into a fixed width: cut at the width or padded with blanks.
void encodePadded(QStringView text, char* out, int width);

} // namespace rt::cp1252
