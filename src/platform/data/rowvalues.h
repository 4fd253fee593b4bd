#pragma once
// rt::RowValues: the values of one cursor row, and rt::RowArena, the storage of the rows of one
// read.
//
// A row read from a source keeps its values in the storage of the read (one arena for all its
// rows, given back as a whole when the rows go), and may keep a field as the bytes the source gave
// (a text, a date) until the field is first read: most fields of a large view are never looked at
// one by one, and a text read is a string of its own. Reading a field (operator[], const or not)
// makes its value of the bytes, once, in place, so a reference to it stays valid until the row is
// changed (and a row, like its cursor, is read by one thread at a time). A row made or copied in
// memory holds its own values, every one of them read; a copy of any row is such a row, so a copy
// may outlive the arena.
//
//   RowArena arena;
//   RowValues v = RowValues::inArena(arena, 2);
//   v[0] = Value(42);
//   v.keepBytes(1, arena, "1999-12-31", 10, Type::Date, 0, readDate);   // read on first use
//   v[1].toDate() == QDate(1999, 12, 31)
#include "platform/value/value.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace rt {

// Storage that only grows, for the rows of one read; it must outlive every row that uses it.
class RowArena {
public:
    RowArena() = default;
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;

    // Room for `bytes` bytes at the alignment (a power of two), valid while the arena lives.
    void* allocate(size_t bytes, size_t alignment) {
        const size_t pad = size_t(-reinterpret_cast<uintptr_t>(m_next)) & (alignment - 1);
        if (pad + bytes > m_left) return allocateInNewBlock(bytes);
        std::byte* p = m_next + pad;
        m_next = p + bytes;
        m_left -= pad + bytes;
        return p;
    }

private:
    void* allocateInNewBlock(size_t bytes);

    static constexpr size_t kFirstBlock = 16 * 1024;
    static constexpr size_t kLargestBlock = 4 * 1024 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_next = nullptr;
    size_t m_left = 0;
    size_t m_blockSize = kFirstBlock;
};

class RowValues {
public:
    using BytesReader = Value::BytesReader;

    RowValues() noexcept = default;
    RowValues(const RowValues& other);
    RowValues(RowValues&& other) noexcept;
    RowValues& operator=(const RowValues& other);
    RowValues& operator=(RowValues&& other) noexcept;
    ~RowValues() { release(); }

    // n nulls of no type in the arena's storage.
    static RowValues inArena(RowArena& arena, size_t n);
    // Field i keeps a copy of the bytes (in the arena) until it is read: then it holds what the
    // reader makes of them, as a value of the type and width.
    void keepBytes(size_t i, RowArena& arena, const char* bytes, int length, Type type, int width,
                   BytesReader reader) {
        Value& v = m_data[i];
        v.destroyData(); // what it held before; from here it holds plain bytes
        v.m_type = Type::Null;
        char* copy = nullptr;
        if (length > 0) {
            copy = static_cast<char*>(arena.allocate(size_t(length), 1));
            std::memcpy(copy, bytes, size_t(length));
        }
        v.m_null = true;
        v.m_decimals = Value::kBytes;
        v.m_width = width;
        v.m_data.bytes = Value::Bytes{copy, reader, length, type};
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const Value& operator[](size_t i) const { return settled(i); }
    Value& operator[](size_t i) { return settled(i); }

    void push_back(Value&& v);

private:
    Value& settled(size_t i) const {
        Value& v = m_data[i];
        if (v.m_decimals == Value::kBytes) settle(v);
        return v;
    }
    static void settle(Value& v);
    void settleAll() const;
    void grow(size_t capacity);
    void release() noexcept;

    Value* m_data = nullptr;
    quint32 m_size = 0;
    quint32 m_capacity = 0; // 0 while m_data is in an arena: the row does not free it
};

} // namespace rt
