#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <optional>

namespace db {

// An exact decimal number: what a `numeric` column holds, up to 38 significant
// digits. Money and quantities travel as this type from the server to the
// screen and back, so a value nobody typed over is written back digit for
// digit as it was read (scale included), and sums of typed values carry no
// binary rounding.
class Decimal {
public:
    static constexpr int MaxDigits = 38;

    constexpr Decimal() = default;
    explicit Decimal(qint64 v) : m_coef(v) {}

    // "[+-]digits[.digits][e[+-]n]" in the C notation. Empty when it is not
    // a finite number or needs more than MaxDigits digits (digits beyond that
    // after the point are rounded away when `round` is set).
    static std::optional<Decimal> parse(QStringView s, bool round = false);
    static std::optional<Decimal> parse(const char *s, int len, bool round = false);
    // The shortest decimal that reads back as `d`; empty when not finite or too large.
    static std::optional<Decimal> fromDouble(double d);

    // C notation, every digit of the scale kept ("12.50").
    QString toString() const;
    QByteArray toLatin1() const;
    // C notation without trailing zeros after the point ("12.5").
    QString toPlainString() const { return normalized().toString(); }
    double toDouble() const;
    // Rounded half away from zero.
    qint64 toInt64() const;

    int scale() const { return m_scale; }
    // Digits before the point (at least 1) and in all.
    int integerDigits() const;
    int precision() const;
    bool isZero() const { return m_coef == 0; }
    bool isNegative() const { return m_coef < 0; }
    int sign() const { return m_coef < 0 ? -1 : (m_coef > 0 ? 1 : 0); }

    Decimal abs() const;
    Decimal operator-() const;
    // Half away from zero at `scale` decimals (never adds digits).
    Decimal rounded(int scale) const;
    // The same scale as `scale`, adding zeros or rounding.
    Decimal withScale(int scale) const;
    // Without trailing zeros after the point.
    Decimal normalized() const;

    // Arithmetic throws DataSetError when the exact result needs more than MaxDigits digits.
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    // a / b rounded at `scale` decimals (fewer when the quotient is too large for them).
    static Decimal divide(const Decimal &a, const Decimal &b, int scale = 16);
    // a / b written as the server's numeric division writes it: to at least 16 significant
    // digits and no fewer decimals than either operand, rounded half away from zero, every
    // digit kept (it may hold more than MaxDigits). Empty when b is zero.
    static QByteArray serverQuotient(const Decimal &a, const Decimal &b);
    Decimal &operator+=(const Decimal &b) { return *this = *this + b; }
    Decimal &operator-=(const Decimal &b) { return *this = *this - b; }
    Decimal &operator*=(const Decimal &b) { return *this = *this * b; }

    // By value: 1.5 == 1.50.
    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
    {
        const int c = compare(a, b);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

    // Also registers the conversions of QVariant (to double, integers, text, bool).
    static void registerMetaType();

private:
    Decimal(__int128 coef, int scale) : m_coef(coef), m_scale(scale) {}
    static int compare(const Decimal &a, const Decimal &b);
    static Decimal make(__int128 coef, int scale);  // checks the digit limit

    __int128 m_coef = 0;
    int m_scale = 0;
};

// A QVariant holding a number of any kind (integers, floating point, Decimal).
bool isNumber(const QVariant &v);
bool isDecimal(const QVariant &v);
// The exact value of a number held by v (a double by its shortest digits);
// empty for non-numbers, non-finite doubles and text that is not a C-form number.
std::optional<Decimal> toDecimal(const QVariant &v);

} // namespace db

Q_DECLARE_METATYPE(db::Decimal)
