/*
 * Manages the memory behind cursor rows: arena blocks for rows read together, and heap arrays for
 * rows built, copied or grown in memory. A capacity of 0 marks storage the row must not free,
 * though it still destroys the values in it. Values kept as bytes are turned into real ones before
 * they are copied or moved to a new array.
 */
#include "platform/data/rowvalues.h"

#include <algorithm>
#include <new>
#include <utility>

namespace rt {

// A block's start is new[]-aligned, which suits every value.
void* RowArena::allocateInNewBlock(size_t bytes) {
    // A request larger than the block size gets a block of its own length. With 16384 due and
    // 20000 asked, the block is 20000 with nothing left over, and the next is 32768. Whatever
    // remained in the previous block is not used again.
    const size_t size = std::max(m_blockSize, bytes);
    m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    m_blockSize = std::min(m_blockSize * 2, kLargestBlock);
    std::byte* p = m_blocks.back().get();
    m_next = p + bytes;
    m_left = size - bytes;
    return p;
}

RowValues::RowValues(const RowValues& other) {
    if (other.m_size == 0) return;
    m_data = static_cast<Value*>(::operator new(sizeof(Value) * other.m_size));
    m_capacity = other.m_size;
    try {
        for (size_t i = 0; i < other.m_size; ++i) {
            new (&m_data[i]) Value(other[i]);
            // Counted one by one, so that release() destroys just the values already built if a
            // later copy throws.
            ++m_size;
        }
    } catch (...) {
        release(); // a constructor that throws runs no destructor: give back what was made
        throw;
    }
}

RowValues::RowValues(RowValues&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

RowValues& RowValues::operator=(const RowValues& other) {
    if (this != &other) {
        // The copy is finished before the old values are touched, so a throw leaves this row as it
        // was.
        RowValues copy(other);
        *this = std::move(copy);
    }
    return *this;
}

RowValues& RowValues::operator=(RowValues&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

RowValues RowValues::inArena(RowArena& arena, size_t n) {
    RowValues r;
    if (n == 0) return r;
    r.m_data = static_cast<Value*>(arena.allocate(sizeof(Value) * n, alignof(Value)));
    for (size_t i = 0; i < n; ++i) new (&r.m_data[i]) Value();
    // The capacity stays 0, which tells release() and grow() that the arena owns the memory.
    r.m_size = quint32(n);
    return r;
}

void RowValues::settle(Value& v) {
    // Copied out first, because the assignment below overwrites the value that holds these fields.
    const Value::Bytes b = v.m_data.bytes;
    const int width = v.m_width;
    v = b.reader(b.bytes, b.length, b.type, width);
}

void RowValues::settleAll() const {
    for (size_t i = 0; i < m_size; ++i) settled(i);
}

void RowValues::grow(size_t capacity) {
    settleAll(); // a value kept as bytes is not moved: it is read first
    Value* data = static_cast<Value*>(::operator new(sizeof(Value) * capacity));
    for (size_t i = 0; i < m_size; ++i) {
        new (&data[i]) Value(std::move(m_data[i]));
        m_data[i].~Value();
    }
    if (m_capacity) ::operator delete(m_data);
    m_data = data;
    m_capacity = quint32(capacity);
}

void RowValues::push_back(Value&& v) {
    // A heap row grows 4, 8, 16 and so on. An arena row has capacity 0, so its first push moves it
    // to the heap: with 3 values it gets room for 6.
    if (m_size >= m_capacity) grow(std::max<size_t>(4, size_t(m_size) * 2));
    new (&m_data[m_size]) Value(std::move(v));
    ++m_size;
}

void RowValues::release() noexcept {
    for (size_t i = 0; i < m_size; ++i) m_data[i].~Value();
    if (m_capacity) ::operator delete(m_data);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

} // namespace rt
