#pragma once
// CalcArray: the calculators' arrays, indexed from 1 like the run time's arrays.
//
// The calculators' formulas read "aeavg(g, 1)" and "afinalcost(r, c)"; keeping the run time's
// 1-based subscripts lets the code say the same. An array has one or two dimensions; a
// one-dimensional array of n elements is n rows by 1 column, read with a single subscript.
// A subscript outside the array is the run time's error 31, never a read past the end.
//
//   CalcArray<double> a(4, 3);   // 4 rows by 3 columns of 0
//   a(2, 3) = 0.5;               // row 2, column 3
//   CalcArray<int> v(1);         // one element, 0
//   v(1) == 0; a.rows() == 4; a.cols() == 3
#include "platform/error.h"

#include <QString>
#include <vector>

template <class T> class CalcArray {
public:
    CalcArray() = default;
    explicit CalcArray(int rows, int cols = 1, const T& fill = T()) { dimension(rows, cols, fill); }

    // Resizes to rows by cols and sets every element to fill.
    void dimension(int rows, int cols = 1, const T& fill = T()) {
        m_rows = rows < 0 ? 0 : rows;
        m_cols = cols < 1 ? 1 : cols;
        m_cells.assign(static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols), fill);
    }
    void fill(const T& value) { m_cells.assign(m_cells.size(), value); }
    // Appends one element to a one-dimensional array.
    void append(const T& value) {
        m_cells.push_back(value);
        m_rows = static_cast<int>(m_cells.size());
        m_cols = 1;
    }

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    bool contains(int row, int col = 1) const {
        return row >= 1 && row <= m_rows && col >= 1 && col <= m_cols;
    }

    T& operator()(int row, int col = 1) { return m_cells[index(row, col)]; }
    const T& operator()(int row, int col = 1) const { return m_cells[index(row, col)]; }

    bool operator==(const CalcArray& other) const = default;

private:
    size_t index(int row, int col) const {
        if (!contains(row, col))
            throw rt::Error(rt::errc::InvalidSubscript,
                            QStringLiteral("Invalid subscript reference."));
        return static_cast<size_t>(row - 1) * static_cast<size_t>(m_cols) +
               static_cast<size_t>(col - 1);
    }

    int m_rows = 0;
    int m_cols = 1;
    std::vector<T> m_cells;
};
