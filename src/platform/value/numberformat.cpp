#include "platform/value/numberformat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace rt {

namespace {

// Adds one to a text of decimal digits ("199" -> "200", "99" -> "100").
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

double round(double value, int decimals) {
    if (!std::isfinite(value) || value == 0.0) return value;

    // Shortest scientific form, e.g. "-2.675e+00": sign, digits, exponent of the first digit.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string text(buf, res.ptr);
    const bool negative = text.front() == '-';
    if (negative) text.erase(0, 1);
    const auto e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits.push_back(c);

    // Digits that stay: those before the decimal point and `decimals` after it.
    const long keep = static_cast<long>(exponent) + 1 + decimals;
    if (keep >= static_cast<long>(digits.size())) return value;
    if (keep < 0) return negative ? -0.0 : 0.0;

    std::string kept = digits.substr(0, static_cast<size_t>(keep));
    if (digits[static_cast<size_t>(keep)] >= '5') incrementDigits(kept);
    if (kept.empty()) return negative ? -0.0 : 0.0;

    // kept x 10^-decimals, read back as the double nearest to that decimal number.
    std::string rounded = (negative ? "-" : "") + kept + "e" + std::to_string(-decimals);
    double out = 0.0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), out);
    return out;
}

QString formatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    double r = round(value, decimals);
    if (r == 0.0) r = 0.0; // no "-0.00"
    if (!std::isfinite(r)) return QString::number(r);
    // Room for the largest double's 309 whole digits, the sign, the point and the decimals.
    std::string buf(320 + static_cast<size_t>(decimals), '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), r, std::chars_format::fixed,
                             decimals);
    return QString::fromLatin1(buf.data(), res.ptr - buf.data());
}

QString formatNumber(double value, int width, int decimals) {
    for (int d = decimals < 0 ? 0 : decimals; d >= 0; --d) {
        const QString text = formatFixed(value, d);
        if (text.size() <= width) return text.rightJustified(width, QLatin1Char(' '));
    }
    return QString(width, QLatin1Char('*'));
}

} // namespace rt
