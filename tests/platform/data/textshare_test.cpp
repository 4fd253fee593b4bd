// The shared texts of a result column: every text reads as its bytes say, repeated short texts
// are one string, and changing a value read from a shared text changes no other row.
#include "datafixture.h"
#include "platform/data/cursor.h"
#include "platform/data/textshare.h"

namespace {

TEST(TextShare, EveryTextReadsAsItsBytesAndRepeatedShortOnesAreOneString) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        bool sharedRepeats; // whether the last text is one string with its first occurrence
    };
    std::vector<std::string> unique;
    for (int i = 0; i < 200; ++i) unique.push_back("K" + std::to_string(i));
    unique.push_back("K0");
    const Case cases[] = {
        {"two states in turn", {"OH", "TX", "OH", "TX", "OH"}, true},
        {"empty text", {"", "A", ""}, true},
        {"non-ASCII text", {"Zürich", "Genève", "Zürich"}, true},
        {"texts longer than kept are never shared",
         {"a text far longer than sixteen bytes", "x", "a text far longer than sixteen bytes"}, false},
        {"a column that seldom repeats stops being looked at", unique, false},
    };
    for (const Case& k : cases) {
        rt::TextShare share;
        std::vector<QString> read;
        for (const std::string& t : k.texts) {
            read.push_back(share.text(t.data(), int(t.size())));
            EXPECT_EQ(read.back(), QString::fromUtf8(t.data(), qsizetype(t.size()))) << k.name;
        }
        const auto first = std::find(k.texts.begin(), k.texts.end(), k.texts.back()) - k.texts.begin();
        EXPECT_EQ(read.back().constData() == read[size_t(first)].constData(), k.sharedRepeats) << k.name;
    }
}

TEST(TextShare, AValueReadFromASharedTextChangesAloneInItsRow) {
    QTemporaryDir dir;
    const QString file = datatest::makePeople(dir.path(), 6);
    auto db = rt::Database::open(file);
    auto c = rt::Cursor::view(*db, "lv_person");
    c->setBuffering(rt::Buffering::OptimisticTable);
    c->go(1);
    c->setValue("cstate", rt::Value("NY"));
    QStringList states;
    for (c->goTop(); !c->eof(); c->skip(1)) states << c->value("cstate").toString();
    EXPECT_EQ(states, (QStringList{"NY", "TX", "OH", "TX", "OH", "TX"}));
    c->go(3);
    EXPECT_EQ(c->oldValue("cstate").toString(), "OH");
    c->go(1);
    EXPECT_EQ(c->oldValue("cstate").toString(), "OH");
}

} // namespace
