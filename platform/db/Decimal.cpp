/*
 * An exact decimal held as a signed 128-bit coefficient and a count of decimals, so the value is
 * coefficient / 10^scale. Text enters through parse, which reads the plain form straight into the
 * coefficient and sends spaces, exponents and rounding to a slower string path; fromDouble and
 * toDecimal route other values through it. Sums, products and quotients align scales with scaleUp,
 * round with divRound and pass make, which throws DataSetError through outOfRange when a result
 * outgrows 38 digits. A static initializer registers the QVariant metatype and its conversions
 * when the library loads.
 */
#include "Decimal.h"

#include "Error.h"

#include <QVariant>
#include <algorithm>
#include <array>
#include <limits>
#include <charconv>
#include <cmath>
#include <string>

namespace db {

namespace {

using i128 = __int128;

const i128 *powers()
{
    // Built once on first use: 10^0 through 10^38, the largest power a signed 128-bit integer
    // holds; pow10 does no check, so callers keep n within 0..MaxDigits.
    static const auto table = [] {
        std::array<i128, Decimal::MaxDigits + 1> t{};
        t[0] = 1;
        for (int i = 1; i <= Decimal::MaxDigits; ++i) t[size_t(i)] = t[size_t(i - 1)] * 10;
        return t;
    }();
    return table.data();
}

i128 pow10(int n) { return powers()[n]; }
i128 abs128(i128 v) { return v < 0 ? -v : v; }

// Digits of |v|, counting zero as one digit: 0 and 7 give 1, 1250 gives 4; the loop stops at
// MaxDigits + 1 so pow10 never reads past the table.
int digitCount(i128 v)
{
    v = abs128(v);
    int n = 1;
    while (n <= Decimal::MaxDigits && v >= pow10(n)) ++n;
    return n;
}

// v * 10^n, or false on overflow.
bool scaleUp(i128 v, int n, i128 *out)
{
    // A zero coefficient scales to zero for any n, even past the table; a nonzero one times 10^39
    // or more would exceed the 128-bit range, so n above MaxDigits counts as overflow.
    if (n < 0) return false;
    if (v == 0) { *out = 0; return true; }
    if (n > Decimal::MaxDigits) return false;
    return !__builtin_mul_overflow(v, pow10(n), out);
}

// q rounded half away from zero from the division num / den (den != 0).
i128 divRound(i128 num, i128 den)
{
    // Division truncates toward zero and r takes num's sign; q then moves one step away from zero
    // when 2|r| >= |den|, tested without doubling r: 25/10 gives 3, -25/10 gives -3, 24/10 gives
    // 2.
    i128 q = num / den, r = num % den;
    if (r != 0) {
        const i128 ar = abs128(r), ad = abs128(den);
        if (ar >= ad - ar) q += ((num < 0) != (den < 0)) ? -1 : 1;
    }
    return q;
}

[[noreturn]] void outOfRange()
{
    throw DataSetError(QStringLiteral("Valor numérico fora do limite de %1 dígitos").arg(Decimal::MaxDigits));
}

} // namespace

// A character above 127 cannot belong to a number, so the text is refused at once; the rest is
// copied byte for byte to the char overload.
std::optional<Decimal> Decimal::parse(QStringView s, bool round)
{
    QByteArray latin;
    latin.reserve(s.size());
    for (QChar c : s) {
        if (c.unicode() > 127) return std::nullopt;
        latin.append(char(c.unicode()));
    }
    return parse(latin.constData(), int(latin.size()), round);
}

std::optional<Decimal> Decimal::parse(const char *s, int len, bool round)
{
    // The server's own notation (plain digits, one point, at most 38 digits) needs no copy:
    // every value a grid paints comes this way.
    if (len <= MaxDigits + 2) {
        // Lengths up to MaxDigits + 2 leave room for a sign and a point around 38 digits; anything
        // else here (spaces, an exponent, a second point) ends this path and falls to the general
        // reading.
        i128 coef = 0;
        int k = 0, digits = 0, scale = 0;
        bool negative = false, point = false, any = false, plain = true;
        if (k < len && (s[k] == '-' || s[k] == '+')) negative = s[k++] == '-';
        for (; k < len; ++k) {
            const char c = s[k];
            if (c >= '0' && c <= '9') {
                any = true;
                // Leading zeros are not counted ("000.5" has one digit); a 39th counted digit
                // abandons this path, which cannot round.
                if ((coef != 0 || c != '0') && ++digits > MaxDigits) {
                    plain = false;
                    break;
                }
                coef = coef * 10 + (c - '0');
                if (point) ++scale;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                plain = false;
                break;
            }
        }
        // scale counts every digit after the point, zeros included, so "0.000" is coefficient 0 at
        // scale 3; a bare sign or "." fails any and is refused by the general path.
        if (plain && any && digits <= MaxDigits && scale <= MaxDigits)
            return Decimal(negative ? -coef : coef, scale);
    }
    // General path: surrounding spaces and tabs are trimmed, digits are kept as text without
    // leading zeros, fraction counts digits after the point and an optional exponent shifts the
    // scale.
    int i = 0;
    while (i < len && (s[i] == ' ' || s[i] == '\t')) ++i;
    while (len > i && (s[len - 1] == ' ' || s[len - 1] == '\t')) --len;
    bool negative = false;
    if (i < len && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string digits;
    long fraction = 0;
    bool point = false, any = false;
    for (; i < len; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            any = true;
            if (point) ++fraction;
            if (!digits.empty() || c != '0') digits.push_back(c);
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    long exponent = 0;
    if (i < len && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNeg = false;
        if (i < len && (s[i] == '+' || s[i] == '-')) expNeg = s[i++] == '-';
        if (i >= len || s[i] < '0' || s[i] > '9') return std::nullopt;
        for (; i < len && s[i] >= '0' && s[i] <= '9'; ++i) {
            exponent = exponent * 10 + (s[i] - '0');
            // The cap keeps exponent and the later fraction - exponent well inside the range of
            // long.
            if (exponent > 100000) return std::nullopt;
        }
        if (expNeg) exponent = -exponent;
    }
    // Anything left after the number (a letter, an inner space, a second sign) refuses the whole
    // input.
    if (i != len) return std::nullopt;
    // "1.25e3" gives fraction 2, exponent 3 and scale -1: the digits "125" gain one zero below and
    // become 1250 at scale 0.
    long scale = fraction - exponent;
    // A zero keeps its decimals up to MaxDigits, so "0.00" stays at scale 2 and "0e5" at scale 0.
    if (digits.empty()) return Decimal(0, int(std::clamp<long>(scale, 0, MaxDigits)));
    if (scale < 0) {
        // A negative scale becomes trailing zeros; if those push the integer past 38 digits no
        // rounding could help, so the text is refused.
        if (long(digits.size()) - scale > MaxDigits) return std::nullopt;
        digits.append(size_t(-scale), '0');
        scale = 0;
    }
    // Digits beyond what the type holds: rounded away when they follow the point.
    const long drop = std::max<long>(long(digits.size()) - MaxDigits, scale - MaxDigits);
    if (drop > 0) {
        // Only digits after the point may be dropped, and only when rounding was asked; too many
        // integer digits refuse the input whatever round says.
        if (!round || drop > scale) return std::nullopt;
        bool up = false;
        // The first dropped digit decides: 5 or more rounds the magnitude up, which is half away
        // from zero since the sign is kept apart. When more digits drop than exist, the value lies
        // below the last kept decimal and becomes zero.
        if (size_t(drop) <= digits.size()) {
            up = digits[digits.size() - size_t(drop)] >= '5';
            digits.erase(digits.size() - size_t(drop));
        } else {
            digits.clear();
        }
        scale -= drop;
        if (up) {
            // Carry through trailing nines: "1999" rounded up becomes "2000", and "999" becomes
            // "1000".
            long k = long(digits.size()) - 1;
            while (k >= 0 && digits[size_t(k)] == '9') digits[size_t(k--)] = '0';
            if (k >= 0) ++digits[size_t(k)];
            else digits.insert(digits.begin(), '1');
            // A carry that grows the digits to 39 leaves a trailing zero, removed by giving up one
            // decimal; with no decimals left the value cannot be held and is refused.
            if (long(digits.size()) > MaxDigits) {
                if (scale == 0) return std::nullopt;
                digits.pop_back();  // a zero the carry left
                --scale;
            }
        }
    }
    i128 coef = 0;
    for (char c : digits) coef = coef * 10 + (c - '0');
    return Decimal(negative ? -coef : coef, int(scale));
}

// std::to_chars without a precision writes the shortest text that reads back as d, in fixed or
// exponent form such as "1e-05"; parse with rounding reads both, and a magnitude needing over 38
// integer digits comes back empty.
std::optional<Decimal> Decimal::fromDouble(double d)
{
    if (!std::isfinite(d)) return std::nullopt;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return parse(buf, int(r.ptr - buf), true);
}

QString Decimal::toString() const { return QString::fromLatin1(toLatin1()); }

// Digits are produced least significant first, then padded with zeros to scale + 1 so a digit
// always precedes the point; written back to front, the point follows index scale. 5 at scale 3
// gives "0.005", 1250 at scale 2 gives "12.50".
QByteArray Decimal::toLatin1() const
{
    char buf[48];
    int n = 0;
    i128 v = abs128(m_coef);
    do {
        buf[n++] = char('0' + int(v % 10));
        v /= 10;
    } while (v != 0);
    while (n < m_scale + 1) buf[n++] = '0';
    QByteArray out;
    out.reserve(n + 2);
    if (m_coef < 0) out.append('-');
    for (int k = n - 1; k >= 0; --k) {
        out.append(buf[k]);
        if (k == m_scale && k > 0) out.append('.');
    }
    return out;
}

// Going through the exact text lets std::from_chars pick the double nearest the decimal value.
double Decimal::toDouble() const
{
    const QByteArray t = toLatin1();
    double d = 0;
    std::from_chars(t.constData(), t.constData() + t.size(), d);
    return d;
}

// Outside qint64 the result clamps to its limits; 2.5 gives 3 and -2.5 gives -3.
qint64 Decimal::toInt64() const
{
    const i128 q = rounded(0).m_coef;
    if (q > i128(std::numeric_limits<qint64>::max())) return std::numeric_limits<qint64>::max();
    if (q < i128(std::numeric_limits<qint64>::min())) return std::numeric_limits<qint64>::min();
    return qint64(q);
}

// 0.005 (5 at scale 3) has precision 3 and integerDigits 1; 12.50 (1250 at scale 2) has precision
// 4 and integerDigits 2.
int Decimal::precision() const { return std::max(digitCount(m_coef), m_scale); }

int Decimal::integerDigits() const { return std::max(1, digitCount(m_coef) - m_scale); }

Decimal Decimal::abs() const { return Decimal(abs128(m_coef), m_scale); }
Decimal Decimal::operator-() const { return Decimal(-m_coef, m_scale); }

// A negative scale means whole units. 1.255 (1255, scale 3) rounded to 2 divides by 10 with
// divRound, giving 126 at scale 2, i.e. 1.26; dropping over 38 digits would need a power beyond
// the table and can only give zero.
Decimal Decimal::rounded(int scale) const
{
    scale = std::max(scale, 0);
    if (scale >= m_scale) return *this;
    const int k = m_scale - scale;
    if (k > MaxDigits) return Decimal(0, scale);
    return Decimal(divRound(m_coef, pow10(k)), scale);
}

Decimal Decimal::withScale(int scale) const
{
    scale = std::clamp(scale, 0, int(MaxDigits));
    // Fewer or equal decimals round; more multiply the coefficient by 10 per added decimal,
    // throwing when that overflows or passes 38 digits.
    if (scale <= m_scale) return rounded(scale);
    i128 c;
    if (!scaleUp(m_coef, scale - m_scale, &c)) outOfRange();
    return make(c, scale);
}

Decimal Decimal::normalized() const
{
    i128 c = m_coef;
    int s = m_scale;
    // Zero drops all its decimals and ends at scale 0; 12.50 (1250, scale 2) becomes 125 at scale
    // 1.
    while (s > 0 && c % 10 == 0) { c /= 10; --s; }
    return Decimal(c, s);
}

// A scale past MaxDigits, as a product can reach, is first rounded to 38 decimals; then a
// coefficient of 10^38 or more throws, so results keep at most 38 digits.
Decimal Decimal::make(i128 coef, int scale)
{
    if (scale > MaxDigits) {
        const Decimal r = Decimal(coef, scale).rounded(MaxDigits);
        coef = r.m_coef;
        scale = r.m_scale;
    }
    if (abs128(coef) >= pow10(MaxDigits)) outOfRange();
    return Decimal(coef, scale);
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    // Both operands go to the larger scale: 1.5 + 0.25 becomes 150 + 25 = 175 at scale 2, i.e.
    // 1.75; overflow while scaling or adding throws before make counts digits.
    const int s = std::max(a.m_scale, b.m_scale);
    i128 x, y, z;
    if (!scaleUp(a.m_coef, s - a.m_scale, &x) || !scaleUp(b.m_coef, s - b.m_scale, &y)
        || __builtin_add_overflow(x, y, &z))
        outOfRange();
    return Decimal::make(z, s);
}

Decimal operator-(const Decimal &a, const Decimal &b) { return a + (-b); }

Decimal operator*(const Decimal &a, const Decimal &b)
{
    // Trailing zeros are stripped so they take no room: 1.50 * 2.0 multiplies 15 by 2 at scale 1
    // rather than 150 by 20 at scale 3.
    const Decimal x = a.normalized(), y = b.normalized();
    i128 z;
    if (__builtin_mul_overflow(x.m_coef, y.m_coef, &z)) outOfRange();
    return Decimal::make(z, x.m_scale + y.m_scale);
}

Decimal Decimal::divide(const Decimal &a, const Decimal &b, int scale)
{
    if (b.isZero()) throw DataSetError(QStringLiteral("Divisão por zero"));
    const Decimal x = a.normalized(), y = b.normalized();
    // Starts at the requested decimals and gives one up each time the shifted dividend overflows.
    // e is the shift that puts the integer quotient at scale s: 1/3 at 16 decimals has e = 16, so
    // 10^16 / 3 gives 3333333333333333 at scale 16.
    for (int s = std::clamp(scale, 0, int(MaxDigits)); s >= 0; --s) {
        const int e = s + y.m_scale - x.m_scale;
        if (e >= 0) {
            i128 num;
            if (!scaleUp(x.m_coef, e, &num)) continue;
            return make(divRound(num, y.m_coef), s);
        }
        // A negative e shifts the divisor up instead.
        i128 den;
        if (!scaleUp(y.m_coef, -e, &den)) return Decimal(0, s);
        return make(divRound(x.m_coef, den), s);
    }
    // Reached only when even whole units overflow.
    outOfRange();
}

QByteArray Decimal::serverQuotient(const Decimal &a, const Decimal &b)
{
    // Unlike divide, a zero divisor gives an empty array rather than throwing.
    if (b.isZero()) return {};
    // The server keeps numbers in base-10000 digits: the quotient's scale follows the weight
    // and the first such digit of each operand.
    const auto lead = [](const Decimal &x, int &weight, int &first) {
        weight = 0;
        first = 0;
        if (x.m_coef == 0) return;
        const i128 c = abs128(x.m_coef);
        const int p = digitCount(c) - 1 - x.m_scale;  // power of ten of the leading digit
        weight = p >= 0 ? p / 4 : -((3 - p) / 4);
        const int drop = x.m_scale + 4 * weight;
        first = int(drop >= 0 ? c / pow10(drop) : c * pow10(-drop));
    };
    int w1, f1, w2, f2;
    lead(a, w1, f1);
    lead(b, w2, f2);
    int qweight = w1 - w2;
    // qweight is the quotient's leading base-10000 position, one lower when the dividend's first
    // digit does not exceed the divisor's; rscale then gives about 16 significant digits, never
    // fewer decimals than an operand. 1/3: qweight -1, rscale 20.
    if (f1 <= f2) --qweight;
    const int rscale = std::min(std::max({16 - qweight * 4, a.m_scale, b.m_scale, 0}), 1000);

    using u128 = unsigned __int128;
    const u128 den = u128(abs128(b.m_coef));
    const bool negative = (a.m_coef < 0) != (b.m_coef < 0);
    // |a| / |b| * 10^rscale = |A| * 10^e / |B|, by long division over the digits of |A|
    // followed by e zeros. A divisor of 37 digits or more would overflow the remainder; no
    // amount comes near it, and such a quotient is worked out at the type's precision.
    const int e = b.m_scale + rscale - a.m_scale;
    // rscale is at least a's scale, so e is never negative.
    if (den >= u128(pow10(MaxDigits - 1))) return divide(a, b, std::min(rscale, int(MaxDigits))).toLatin1();
    std::string num;
    {
        // |A| as decimal text followed by e zeros: 1/3 yields "1" and twenty zeros.
        i128 v = abs128(a.m_coef);
        do {
            num.push_back(char('0' + int(v % 10)));
            v /= 10;
        } while (v != 0);
        std::reverse(num.begin(), num.end());
        num.append(size_t(e), '0');
    }
    std::string q;
    q.reserve(num.size() + 1);
    bool up;
    // Digit-by-digit division; the remainder stays below the divisor, so r * 10 + 9 fits for any
    // divisor under 10^37. Leading zero digits are skipped, and the result tells whether the final
    // remainder is at least half the divisor, rounding the magnitude half away from zero.
    const auto longDivision = [&num, &q](auto divisor) {
        decltype(divisor) r = 0;
        for (char d : num) {
            r = r * 10 + decltype(divisor)(d - '0');
            const auto digit = r / divisor;
            r -= digit * divisor;
            if (!q.empty() || digit != 0) q.push_back(char('0' + int(digit)));
        }
        return 2 * r >= divisor;
    };
    // A divisor below 10^18 keeps the remainder in 64 bits, which divide far faster.
    if (den < u128(pow10(18))) up = longDivision(quint64(den));
    else up = longDivision(den);
    // Trailing nines become zeros; an empty or all-nine string gains a leading 1.
    if (up) {
        std::ptrdiff_t k = std::ptrdiff_t(q.size()) - 1;
        while (k >= 0 && q[size_t(k)] == '9') q[size_t(k--)] = '0';
        if (k >= 0) ++q[size_t(k)];
        else q.insert(q.begin(), '1');
    }
    // At least one digit precedes the point: 1/3 gives twenty threes, padded with one zero and
    // written "0.33333333333333333333".
    if (q.size() < size_t(rscale) + 1) q.insert(q.begin(), size_t(rscale) + 1 - q.size(), '0');
    // An all-zero result is written without a minus sign.
    const bool zero = q.find_first_not_of('0') == std::string::npos;
    QByteArray out;
    out.reserve(qsizetype(q.size()) + 2);
    if (negative && !zero) out.append('-');
    out.append(q.data(), qsizetype(q.size() - size_t(rscale)));
    if (rscale > 0) {
        out.append('.');
        out.append(q.data() + (q.size() - size_t(rscale)), rscale);
    }
    return out;
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    if (a.sign() != b.sign()) return a.sign() < b.sign() ? -1 : 1;
    if (a.m_scale == b.m_scale) return a.m_coef < b.m_coef ? -1 : (a.m_coef > b.m_coef ? 1 : 0);
    // Brought to one scale; when that overflows, the scaled one is the larger in size.
    const bool aUp = a.m_scale < b.m_scale;
    // lo has fewer decimals and is scaled to hi's; an overflow means its magnitude exceeds every
    // coefficient, so lo's own sign orders it. c orders lo against hi and flips when b was scaled.
    // 1.5 and 1.50 both give 150: equal.
    const Decimal &lo = aUp ? a : b, &hi = aUp ? b : a;
    i128 x;
    int c;
    if (!scaleUp(lo.m_coef, hi.m_scale - lo.m_scale, &x)) c = lo.sign();
    else c = x < hi.m_coef ? -1 : (x > hi.m_coef ? 1 : 0);
    return aUp ? c : -c;
}

void Decimal::registerMetaType()
{
    // Runs once per copy of the library, on whichever call arrives first.
    static const bool once = [] {
        qRegisterMetaType<Decimal>();
        // The host and the module each carry this library: the first one registers.
        if (QMetaType::hasRegisteredConverterFunction<Decimal, double>()) return true;
        QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
        QMetaType::registerConverter<Decimal, float>([](const Decimal &d) { return float(d.toDouble()); });
        // Integer conversions go through toInt64, so they round half away from zero.
        QMetaType::registerConverter<Decimal, qlonglong>([](const Decimal &d) { return qlonglong(d.toInt64()); });
        QMetaType::registerConverter<Decimal, int>([](const Decimal &d) { return int(d.toInt64()); });
        QMetaType::registerConverter<Decimal, uint>([](const Decimal &d) { return uint(d.toInt64()); });
        QMetaType::registerConverter<Decimal, qulonglong>([](const Decimal &d) { return qulonglong(d.toInt64()); });
        QMetaType::registerConverter<Decimal, bool>([](const Decimal &d) { return !d.isZero(); });
        QMetaType::registerConverter<Decimal, QString>(&Decimal::toPlainString);
        return true;
    }();
    (void)once;
}

namespace {
// Registers at load time, so callers need not call registerMetaType themselves.
const bool registered = (Decimal::registerMetaType(), true);
}

bool isDecimal(const QVariant &v) { return v.metaType() == QMetaType::fromType<Decimal>(); }

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return isDecimal(v);
    }
}

std::optional<Decimal> toDecimal(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (isDecimal(v)) return v.value<Decimal>();
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        return Decimal::fromDouble(v.toDouble());
    // Unsigned values go through text, since those above qint64's maximum would not survive the
    // qint64 constructor used below.
    case QMetaType::ULongLong: case QMetaType::ULong: case QMetaType::UInt: {
        const qulonglong u = v.toULongLong();
        return Decimal::parse(QString::number(u));
    }
    // Parsed without rounding: non-ASCII text, junk or over 38 digits gives empty; surrounding
    // spaces are accepted.
    case QMetaType::QString:
        return Decimal::parse(v.toString());
    default:
        if (isNumber(v)) return Decimal(qint64(v.toLongLong()));
        return std::nullopt;
    }
}
} // namespace db
