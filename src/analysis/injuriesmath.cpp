/*
 * Each function rounds every level on its own, after the full product or quotient is formed, and
 * reads missing elements as 0, so short arrays yield zeros rather than a bad index.
 */
#include "analysis/injuriesmath.h"

#include "analysis/safedivide.h"
#include "platform/value/numberformat.h"

// The result is resized before the input is read, so it must not be the same array as the input or
// the matrix.
void multiplymatrix(const CalcArray<double>& input, const CalcArray<double>& matrix,
                    CalcArray<double>& result) {
    result.dimension(matrix.rows());
    for (int i = 1; i <= matrix.rows(); ++i) {
        double sum = 0;
        for (int j = 1; j <= matrix.cols(); ++j)
            if (input.contains(j)) sum += matrix(i, j) * input(j);
        result(i) = sum;
    }
}

namespace injuriesmath {

namespace {
Levels levels() { return Levels(5); }
double whole(double v) { return rt::round(v, 0); }
double at(const Levels& a, int n) { return a.contains(n) ? a(n) : 0.0; }
} // namespace

Levels defaultreported(double nonfatrate, double fatalities, const Levels& severity) {
    Levels out = levels();
    for (int n = 1; n <= 5; ++n) out(n) = whole(nonfatrate * fatalities * at(severity, n));
    return out;
}

Levels kabcoreported(const CalcArray<double>& counts, const CalcArray<double>& matrix) {
    CalcArray<double> product;
    multiplymatrix(counts, matrix, product);
    Levels out = levels();
    for (int n = 1; n <= 5; ++n) out(n) = whole(at(product, n));
    return out;
}

Levels spread(double total, const Levels& shares, double sumofshares) {
    Levels out = levels();
    // Rounding by level can shift the sum: 10 spread over shares 4, 4, 1, 1, 1 (sum 11) gives 4,
    // 4, 1, 1, 1, which is 11.
    for (int n = 1; n <= 5; ++n) out(n) = whole(safeDivide(total * at(shares, n), sumofshares));
    return out;
}

Levels defaultunreported(const Levels& reported, const Levels& factors) {
    Levels out = levels();
    for (int n = 1; n <= 5; ++n) out(n) = whole(at(reported, n) * at(factors, n));
    return out;
}

} // namespace injuriesmath
