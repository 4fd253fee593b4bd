// The values of a cursor row: a field kept as its bytes reads as its reader makes it, once, in
// place; a copy of a row holds its own values and outlives the storage of the read; and a view
// whose texts and dates are kept that way reads, filters, orders, changes, reverts and reads
// again exactly as its table holds them.
#include "datafixture.h"
#include "platform/data/cursor.h"
#include "platform/data/rowvalues.h"

namespace {

int g_reads = 0;

rt::Value countedText(const char* p, int length, rt::Type type, int width) {
    ++g_reads;
    rt::Value v = rt::Value::character(QString::fromUtf8(p, length), width);
    if (type == rt::Type::Memo) v = rt::Value::memo(v.toString());
    return v;
}

// Two fields, the second kept as the bytes of `text`, which the row copies.
rt::RowValues keptRow(rt::RowArena& arena, const std::string& text) {
    rt::RowValues v = rt::RowValues::inArena(arena, 2);
    v[0] = rt::Value(7);
    v.keepBytes(1, arena, text.data(), int(text.size()), rt::Type::Character, 40, countedText);
    return v;
}

TEST(RowValues, AFieldKeptAsBytesIsReadOnceInPlaceAndACopyOutlivesTheArena) {
    g_reads = 0;
    auto arena = std::make_unique<rt::RowArena>();
    std::string source = "Zoë Quartermaine-Ellsworth of Ashtabula";
    rt::RowValues row = keptRow(*arena, source);
    source.assign(source.size(), '#'); // the row holds its own copy of the bytes
    EXPECT_EQ(g_reads, 0);

    const rt::RowValues& constRow = row;
    const rt::Value& first = constRow[1];
    EXPECT_EQ(first.toString(), "Zoë Quartermaine-Ellsworth of Ashtabula");
    EXPECT_EQ(first.type(), rt::Type::Character);
    EXPECT_EQ(first.width(), 40);
    EXPECT_EQ(&constRow[1], &first); // read in place: a reference stays valid
    EXPECT_EQ(g_reads, 1);

    rt::RowValues unread = keptRow(*arena, "never read before the copy");
    rt::RowValues copy = unread;
    rt::RowValues moved = std::move(row);
    rt::RowValues grown = keptRow(*arena, "grown past its arena storage");
    grown.push_back(rt::Value(QDate(2001, 2, 3)));
    rt::RowValues ownedCopy = moved;
    moved = rt::RowValues(); // arena storage given up by the row, not freed
    unread = rt::RowValues();
    arena.reset();

    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].toInt(), 7);
    EXPECT_EQ(copy[1].toString(), "never read before the copy");
    EXPECT_EQ(ownedCopy[1].toString(), "Zoë Quartermaine-Ellsworth of Ashtabula");
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_EQ(grown[1].toString(), "grown past its arena storage");
    EXPECT_EQ(grown[2].toDate(), QDate(2001, 2, 3));
}

TEST(RowValues, AnArenaHandsOutAlignedRoomAcrossBlocksLargeAndSmall) {
    rt::RowArena arena;
    std::vector<char*> texts;
    for (int i = 0; i < 3000; ++i) {
        auto* t = static_cast<char*>(arena.allocate(size_t(1 + i % 37), 1));
        std::memset(t, 'a' + i % 26, size_t(1 + i % 37));
        texts.push_back(t);
        void* v = arena.allocate(sizeof(rt::Value), alignof(rt::Value));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(v) % alignof(rt::Value), 0u) << i;
    }
    auto* big = static_cast<char*>(arena.allocate(10 * 1024 * 1024, 8)); // larger than any block
    std::memset(big, 'z', 10 * 1024 * 1024);
    for (int i = 0; i < 3000; ++i)
        EXPECT_EQ(std::string(texts[size_t(i)], size_t(1 + i % 37)),
                  std::string(size_t(1 + i % 37), char('a' + i % 26)))
            << i;
}

// A table whose texts are too long or too varied to be shared and whose dates are kept as bytes,
// with a null and an empty text among them, in more rows than the shared texts' trial.
struct Expected {
    QString cid, name, note;
    QDate born;
    QDateTime seen;
};

Expected expectedRow(int i) {
    Expected e;
    e.cid = QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'));
    e.name = i % 7 == 0 ? QString() : QStringLiteral("Bürger Nummer %1 aus Köln-Ehrenfeld").arg(i);
    e.note = i % 5 == 0 ? QString() : QStringLiteral("Note %1: ").arg(i) + QString(i % 40, QChar(u'é'));
    e.born = i % 11 == 0 ? QDate() : QDate(1940, 1, 1).addDays(i * 37);
    e.seen = QDateTime(QDate(2020, 3, 1).addDays(i), QTime(i % 24, i % 60, 7));
    return e;
}

class KeptValues : public ::testing::Test {
protected:
    static constexpr int kRows = 300;
    void SetUp() override {
        file = dir.path() + QStringLiteral("/KEPT.DBC");
        auto db = rt::Database::create(file);
        rt::Connection& c = db->connection();
        c.execute(QStringLiteral("CREATE TABLE person (cid CHAR(5) PRIMARY KEY, cname CHAR(40), "
                                 "mnote TEXT, dborn DATE, tseen DATETIME)"));
        c.begin();
        auto st = c.prepare(QStringLiteral("INSERT INTO person VALUES (?, ?, ?, ?, ?)"));
        for (int i = 1; i <= kRows; ++i) {
            const Expected e = expectedRow(i);
            st->reset();
            st->bind(1, rt::Value(e.cid));
            st->bind(2, i % 7 == 0 ? rt::Value::null(rt::Type::Character) : rt::Value(e.name));
            st->bind(3, rt::Value::memo(e.note));
            st->bind(4, rt::Value(e.born));
            st->bind(5, rt::Value(e.seen));
            st->execute();
        }
        st.reset();
        c.commit();
        rt::ViewDefinition v = datatest::personView(
            "lv_kept", "SELECT cid, cname, mnote, dborn, tseen FROM person ORDER BY cid",
            rt::WhereType::KeyAndModified);
        v.updatableFields = QStringList{"cid", "cname", "mnote", "dborn", "tseen"};
        db->catalog().defineView(v);
        database = rt::Database::open(file);
    }

    static void expectRow(const rt::Cursor& c, int recNo, int i) {
        const Expected e = expectedRow(i);
        EXPECT_EQ(c.valueAt(recNo, 0).toString(), e.cid) << i;
        EXPECT_EQ(c.valueAt(recNo, 1).isNull(), i % 7 == 0) << i;
        EXPECT_EQ(c.valueAt(recNo, 1).toString(), e.name) << i;
        EXPECT_EQ(c.valueAt(recNo, 1).type(), rt::Type::Character) << i;
        EXPECT_EQ(c.valueAt(recNo, 2).toString(), e.note) << i;
        EXPECT_EQ(c.valueAt(recNo, 2).type(), rt::Type::Memo) << i;
        EXPECT_EQ(c.valueAt(recNo, 3).toDate(), e.born) << i;
        EXPECT_EQ(c.valueAt(recNo, 3).type(), rt::Type::Date) << i;
        EXPECT_EQ(c.valueAt(recNo, 4).toDateTime(), e.seen) << i;
    }

    QTemporaryDir dir;
    QString file;
    std::unique_ptr<rt::Database> database;
};

TEST_F(KeptValues, EveryRowReadsAsTheTableHoldsItHoweverItIsReached) {
    auto c = rt::Cursor::view(*database, "lv_kept");
    ASSERT_EQ(c->recCount(), kRows);
    int i = 0;
    for (c->goTop(); !c->eof(); c->skip(1)) {
        ++i;
        EXPECT_EQ(c->value("cname").toString(), expectedRow(i).name) << i;
    }
    for (int r = 1; r <= kRows; ++r) expectRow(*c, r, r);

    // A filter and an order on kept fields.
    c->setFilter([](const rt::RowView& r) { return r.value("mnote").toString().contains(u'é'); });
    c->addTag("born", {"dborn"}, true);
    c->setOrder("born");
    QDate last(9999, 12, 31);
    int seen = 0;
    for (c->goTop(); !c->eof(); c->skip(1), ++seen) {
        EXPECT_TRUE(c->value("mnote").toString().contains(u'é'));
        EXPECT_LE(c->value("dborn").toDate().toJulianDay(), last.isValid() ? last.toJulianDay() : 0);
        last = c->value("dborn").toDate();
    }
    int expected = 0;
    for (int r = 1; r <= kRows; ++r) expected += expectedRow(r).note.contains(u'é') ? 1 : 0;
    EXPECT_EQ(seen, expected);
}

TEST_F(KeptValues, AChangedRowKeepsWhatItReadAndACopyOutlivesTheCursor) {
    auto c = rt::Cursor::view(*database, "lv_kept");
    c->setBuffering(rt::Buffering::OptimisticTable);
    c->go(200);
    c->setValue("mnote", rt::Value::memo(QStringLiteral("changed")));
    EXPECT_EQ(c->oldValue("mnote").toString(), expectedRow(200).note);
    EXPECT_EQ(c->oldValue("cname").toString(), expectedRow(200).name);
    c->go(250);
    c->setValue("dborn", rt::Value(QDate(2000, 1, 1)));
    c->revert(rt::Scope::AllRows);
    expectRow(*c, 200, 200);
    expectRow(*c, 250, 250);

    c->go(120);
    c->setValue("cname", rt::Value(QStringLiteral("Neuer Name")));
    c->commit(rt::Scope::AllRows);
    EXPECT_EQ(datatest::nameInFile(file, expectedRow(120).cid), "Neuer Name");

    auto copy = rt::Cursor::copyOf(*c);
    c->requery();
    EXPECT_EQ(c->valueAt(120, 1).toString(), "Neuer Name");
    expectRow(*c, 121, 121);
    c.reset(); // the view's rows and the storage of their read are gone
    EXPECT_EQ(copy->valueAt(120, 1).toString(), "Neuer Name");
    for (int r = 1; r <= kRows; ++r)
        if (r != 120) expectRow(*copy, r, r);
}

TEST_F(KeptValues, ARolledBackCommitLeavesTheChangePendingOverWhatWasRead) {
    rt::DataSession session;
    rt::Database& db = session.openDatabase(file);
    session.open(rt::Cursor::view(db, "lv_kept"), "kept");
    rt::Cursor& c = *session.cursor("kept");
    session.beginTransaction();
    c.go(151);
    c.setValue("mnote", rt::Value::memo(QStringLiteral("inside")));
    c.commit();
    session.rollback();
    EXPECT_EQ(c.value("mnote").toString(), "inside");
    EXPECT_EQ(c.oldValue("mnote").toString(), expectedRow(151).note);
    EXPECT_EQ(c.fieldStateText().value(), "111211");
    c.revert();
    expectRow(c, 151, 151);
}

} // namespace
