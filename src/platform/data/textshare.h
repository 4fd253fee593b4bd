#pragma once
// rt::TextShare: the recent short texts of one result column, so that a column of few distinct
// values (a state code, a flag, a type letter) reads every row's text as one shared string
// instead of allocating one per row. Qt's strings share their text until one of them is changed,
// so a shared text is indistinguishable from a copy.
//
// It keeps the last few distinct texts of up to kLongest bytes. A column whose texts seldom
// repeat (a key, a name) stops being looked at after a while, so that it pays nothing further.
//
//   TextShare share;
//   QString a = share.text("OH", 2), b = share.text("TX", 2), c = share.text("OH", 2);
//   a.constData() == c.constData()   // one text, held twice
#include <QString>

#include <array>

namespace rt {

class TextShare {
public:
    static constexpr int kLongest = 16;

    // The text of the UTF-8 bytes; p may be null for length 0.
    QString text(const char* p, int length);
    // Whether the column's texts repeat enough to be shared (before the trial ends, they do).
    bool sharing() const { return !m_given; }

private:
    static constexpr int kKept = 4;
    static constexpr int kTrial = 64; // texts looked at before a column that seldom repeats is left

    struct Entry {
        std::array<char, kLongest> bytes{};
        int length = -1;
        QString text;
    };
    std::array<Entry, kKept> m_entries;
    int m_next = 0;
    int m_looked = 0;
    int m_found = 0;
    bool m_given = false; // the column seldom repeats: every text is made on its own
};

} // namespace rt
