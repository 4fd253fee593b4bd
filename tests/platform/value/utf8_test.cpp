// Texts to and from UTF-8 as the data layer trades them: the same results as Qt's own
// conversions for every kind of text, plain ASCII or not, well formed or not.
#include "platform/value/utf8.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kSamples[] = {
    QByteArray("000001"),
    QByteArray("Person number 12345678901234567890"),
    QByteArray("M\xc3\xbcller"),           // two-byte sequence
    QByteArray("\xe2\x82\xac 5"),          // euro sign first
    QByteArray("tail \xf0\x9f\x98\x80"),   // outside the basic plane
    QByteArray("bad \xff\xfe bytes"),      // not UTF-8 at all
    QByteArray("cut \xc3"),                // a sequence cut short at the end
    QByteArray(" "),
    QByteArray("tab\tand\x7f"),
};

TEST(Utf8Texts, ReadAsQtReadsThem) {
    for (const QByteArray& bytes : kSamples) {
        SCOPED_TRACE(bytes.toStdString());
        const QString ours = rt::utf8Text(bytes.constData(), bytes.size());
        EXPECT_EQ(ours, QString::fromUtf8(bytes));
    }
    EXPECT_TRUE(rt::utf8Text(nullptr, 0).isNull());
    const QString empty = rt::utf8Text("", 0);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.isNull(), QString::fromUtf8("", 0).isNull());
}

TEST(Utf8Texts, WrittenAsQtWritesThem) {
    QByteArray into("left from before, and longer than any sample here");
    for (const QByteArray& bytes : kSamples) {
        const QString text = QString::fromUtf8(bytes);
        SCOPED_TRACE(text.toStdString());
        rt::writeUtf8(text, into); // the same array each time, as a statement's slot is
        EXPECT_EQ(into, text.toUtf8());
    }
    const QString longText(1000, QLatin1Char('x'));
    rt::writeUtf8(longText, into);
    EXPECT_EQ(into, longText.toUtf8());
    rt::writeUtf8(QString(), into);
    EXPECT_TRUE(into.isEmpty());
    EXPECT_NE(into.constData(), nullptr); // an empty text, never a null one
}

} // namespace
