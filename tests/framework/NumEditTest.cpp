/*
 * Drives a TNumEdit with real Qt key, focus and mouse events under gtest, then checks its text,
 * value, caret, refusals and painting. Each test builds a Janela. It swaps the default QLocale for
 * the case's locale, shows the edit next to a plain line edit, and restores the locale when
 * destroyed. entra() and sai() move the focus in and out. Num counts beep() calls so that refused
 * input can be asserted, and teclas turns a compact key string into key clicks.
 */
#include "NumEdit.h"
#include "TestDatabase.h"

#include <ui/Dialogs.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace {

// Lets the tests count refusals: beep() is overridden to bump beeps instead of sounding, and
// everything else is inherited.
class Num : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

// A window with the number edit and a plain edit to move the focus to.
struct Janela {
    // anterior captures the default locale before it is replaced, so many Janelas can follow one
    // another in a loop, each with its own locale.
    explicit Janela(const QLocale &locale) : anterior(QLocale())
    {
        QLocale::setDefault(locale);
        w = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(w.get());
        num = new Num(w.get());
        num->setObjectName("edtValor");
        outro = new QLineEdit(w.get());
        layout->addWidget(num);
        layout->addWidget(outro);
        w->resize(220, 80);
        // The window is shown and made active and the focus starts on outro, so entra() later
        // gives the edit a real focus-in, which is what selects its text.
        w->show();
        QApplication::setActiveWindow(w.get());
        outro->setFocus();
    }
    ~Janela()
    {
        // The widgets are destroyed while the case's locale is still the default; only then is the
        // earlier locale put back.
        w.reset();
        QLocale::setDefault(anterior);
    }
    void entra() { num->setFocus(Qt::TabFocusReason); }
    void sai() { outro->setFocus(Qt::TabFocusReason); }

    QLocale anterior;
    std::unique_ptr<QWidget> w;
    Num *num;
    QLineEdit *outro;
};

const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
const QLocale esES(QLocale::Spanish, QLocale::Spain);
const QLocale enUS(QLocale::English, QLocale::UnitedStates);

// Keys: '<' backspace, '^' Home, '$' End, '[' Left, '@' Ctrl+A, '&' Ctrl+C; anything else is typed.
void teclas(QWidget *w, const QString &seq)
{
    for (QChar c : seq) {
        switch (c.unicode()) {
        case '<': QTest::keyClick(w, Qt::Key_Backspace); break;
        case '^': QTest::keyClick(w, Qt::Key_Home); break;
        case '$': QTest::keyClick(w, Qt::Key_End); break;
        case '[': QTest::keyClick(w, Qt::Key_Left); break;
        case '@': QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier); break;
        case '&': QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier); break;
        default: QTest::keyClick(w, c.toLatin1()); break;
        }
    }
}

struct CasoTecla {
    const char *nome;
    QLocale locale;
    int decimals;
    double valor;      // set before the focus comes in (which selects everything)
    QString keys;
    QString esperado;
    int beeps;
    int cursor;        // -1: not checked
};

} // namespace

TEST(NumEditTest, KeyFilter)
{
    // Worked example, 'the comma cuts': value 0 shows 0,00 selected; 12345 replaces it with the
    // caret at 5; three Lefts put the caret at 2; the comma then gives 12,34, dropping the 5
    // beyond two decimals, and the caret lands at 3.
    const CasoTecla casos[] = {
        {"typing over the selection", ptBR, 2, 0, "1234,5", "1234,5", 0, 6},
        {"a point becomes the decimal comma", ptBR, 2, 0, "12.5", "12,5", 0, 4},
        {"minus makes it negative", ptBR, 2, 12, "$-", "-12,00", 0, 6},
        {"minus again makes it positive", ptBR, 2, 12, "$--", "12,00", 0, 5},
        {"minus keeps the caret by its digit", ptBR, 2, 12, "$[[[-7", "-127,00", 0, 4},
        {"minus twice brings the caret back", ptBR, 2, 12, "$[[[--7", "127,00", 0, 3},
        {"minus over the whole text is typed", ptBR, 2, 12, "-5", "-5", 0, 2},
        {"a second comma only moves to the decimals", ptBR, 2, 12, "^,", "12,00", 0, 3},
        {"full decimals make room inside them", ptBR, 2, 12, "^,5", "12,50", 0, 4},
        {"full decimals refuse a digit at the end", ptBR, 2, 12, "$5", "12,00", 1, 5},
        {"backspace still works with full decimals", ptBR, 2, 12, "$<", "12,0", 0, 4},
        {"the comma cuts what exceeds the decimals", ptBR, 2, 0, "12345[[[,", "12,34", 0, 3},
        {"letters and blanks are refused", ptBR, 2, 7, "$a +", "7,00", 3, 4},
        {"no comma without decimals", ptBR, 0, 5, "$,", "5", 1, 1},
        {"nothing goes before the sign", ptBR, 2, -12, "^5", "-12,00", 1, 0},
        {"control letters other than the clipboard's are refused", ptBR, 2, 3, "$@&", "3,00", 1, 4},
        {"English: a comma becomes the decimal point", enUS, 2, 0, "12,5", "12.5", 0, 4},
        {"English: minus toggles", enUS, 2, 12, "$-", "-12.00", 0, 6},
        {"English: full decimals refuse at the end", enUS, 3, 1.5, "$9", "1.500", 1, 5},
    };
    for (const CasoTecla &c : casos) {
        SCOPED_TRACE(c.nome);
        Janela j(c.locale);
        j.num->setDecimals(c.decimals);
        // setValue writes the formatted text and entra() selects all of it, so the first typed key
        // replaces everything unless keys begins with $, ^ or [.
        j.num->setValue(c.valor);
        j.entra();
        ASSERT_TRUE(j.num->hasFocus());
        // Trace of 'minus keeps the caret by its digit': 12,00 with End puts the caret at 5 and
        // three Lefts put it at 2. The minus gives -12,00 and shifts the caret to 3, and 7 is
        // inserted there, giving -127,00 with the caret at 4.
        teclas(j.num, c.keys);
        EXPECT_EQ(j.num->text(), c.esperado);
        EXPECT_EQ(j.num->beeps, c.beeps);
        if (c.cursor >= 0) {
            EXPECT_EQ(j.num->cursorPosition(), c.cursor);
        }
    }
}

TEST(NumEditTest, TypedNumberIsPaintedFormattedAfterLeavingAndPlainWhenEnteredAgain)
{
    struct Caso {
        QLocale locale;
        QString digitado, formatado, fixo;
    };
    const Caso casos[] = {
        {ptBR, "1234,5", "1.234,50", "1234,50"},
        {esES, "1234,5", "1.234,50", "1234,50"},
        {enUS, "1234.5", "1,234.50", "1234.50"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.locale.name().toStdString());
        Janela j(c.locale);
        j.entra();
        teclas(j.num, c.digitado);
        j.sai();
        EXPECT_FALSE(j.num->hasFocus());
        EXPECT_DOUBLE_EQ(j.num->value(), 1234.5);
        EXPECT_EQ(j.num->formattedText(), c.formatado);
        // Without the separator only the thousands mark goes, and the fixed two decimals stay; it
        // is switched back on before re-entering.
        j.num->setShowSeparator(false);
        EXPECT_EQ(j.num->formattedText(), c.fixo);
        j.num->setShowSeparator(true);
        j.entra();
        // On focus-in the edit holds the plain text with full decimals, not the typed 1234,5, and
        // all of it is selected.
        EXPECT_EQ(j.num->text(), c.fixo);
        EXPECT_EQ(j.num->selectedText(), c.fixo);
    }
}

TEST(NumEditTest, ValueReadsDigitsTheFirstSeparatorAndTheSign)
{
    struct Caso {
        QLocale locale;
        QString texto;
        double valor;
    };
    // In ptBR, 1,2,3 reads as 1.23: the first comma is the decimal mark, and later commas are
    // skipped while their digits are kept. Text with no digits, a lone minus and the edit's own
    // object name all read as 0.
    const Caso casos[] = {
        {ptBR, "1.234,56", 1234.56}, {ptBR, "-12,5", -12.5}, {ptBR, "", 0},       {ptBR, "abc", 0},
        {ptBR, "1,2,3", 1.23},       {ptBR, "-", 0},         {ptBR, "edtValor", 0}, {enUS, "1,234.56", 1234.56},
        {enUS, "-0.5", -0.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        Janela j(c.locale);
        j.num->setText(c.texto);
        EXPECT_DOUBLE_EQ(j.num->value(), c.valor);
    }
    Janela j(ptBR);
    // With the starting decimals the value shows rounded to two places, -1234,57; setDecimals(0)
    // re-renders it as -1235.
    j.num->setValue(-1234.567);
    EXPECT_EQ(j.num->text(), "-1234,57");
    j.num->setDecimals(0);
    EXPECT_EQ(j.num->text(), "-1235");
}

TEST(NumEditTest, OutOfRangeKeepsTheFocusWithTheTextSelected)
{
    Janela j(ptBR);
    int saidas = 0;
    j.num->OnExit = [&](QObject *) { ++saidas; };
    j.num->setMinValue(1);
    j.num->setMaxValue(100);
    j.entra();
    teclas(j.num, "150");
    // 150 is above maxValue, so leaving is refused: the focus stays, the text is selected for
    // retyping, one beep sounds and OnExit is not raised.
    j.sai();
    EXPECT_TRUE(j.num->hasFocus());
    EXPECT_EQ(j.num->selectedText(), "150");
    EXPECT_EQ(j.num->beeps, 1);
    EXPECT_EQ(saidas, 0);

    // With a handler, the handler speaks instead of the beep.
    ui::DialogScript script;
    // Once OnOutOfRange is set, the same refusal calls it instead of beep(), and the DialogScript
    // records the message it shows.
    j.num->OnOutOfRange = [](QObject *) {
        ui::messageDlg("Valor fora da faixa permitida (1 a 100).", ui::MsgType::Warning);
    };
    j.sai();
    EXPECT_TRUE(j.num->hasFocus());
    EXPECT_EQ(j.num->beeps, 1);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.lastMessage().text, "Valor fora da faixa permitida (1 a 100).");

    // The selected 150 is replaced by 100, the upper bound itself, which is accepted: the focus
    // moves on, OnExit fires once and no new message appears.
    teclas(j.num, "100");
    j.sai();
    EXPECT_FALSE(j.num->hasFocus());
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(script.messages().size(), 1u);
}

TEST(NumEditTest, WithoutARangeAnyValueLeaves)
{
    Janela j(ptBR);
    j.entra();
    teclas(j.num, "-99999");
    j.sai();
    EXPECT_FALSE(j.num->hasFocus());
    EXPECT_EQ(j.num->beeps, 0);
}

TEST(NumEditTest, AClickOnTheUnfocusedControlSelectsAll)
{
    Janela j(ptBR);
    j.num->setValue(42);
    QTest::mouseClick(j.num, Qt::LeftButton, {}, QPoint(5, j.num->height() / 2));
    ASSERT_TRUE(j.num->hasFocus());
    EXPECT_EQ(j.num->selectedText(), "42,00");
    // A second click is an ordinary click: it places the caret.
    QTest::mouseClick(j.num, Qt::LeftButton, {}, QPoint(5, j.num->height() / 2));
    EXPECT_EQ(j.num->selectedText(), "");
}

namespace {

// Columns (left, right) holding dark text pixels inside the frame; (-1, -1) when none.
std::pair<int, int> tinta(const QImage &img)
{
    // Skips a 4-pixel margin so the frame is ignored. Any pixel with a gray value below 200 counts
    // as ink; the first such column becomes esq and the last becomes dir.
    int esq = -1, dir = -1;
    for (int x = 4; x < img.width() - 4; ++x)
        for (int y = 4; y < img.height() - 4; ++y)
            if (qGray(img.pixel(x, y)) < 200) {
                if (esq < 0) esq = x;
                dir = x;
            }
    return {esq, dir};
}

int maisEscuro(const QImage &img)
{
    int minimo = 255;
    for (int x = 4; x < img.width() - 4; ++x)
        for (int y = 4; y < img.height() - 4; ++y) minimo = qMin(minimo, qGray(img.pixel(x, y)));
    return minimo;
}

} // namespace

TEST(NumEditTest, UnfocusedPaintingFollowsTheAlignmentAndGreysWhenDisabled)
{
    Janela j(ptBR);
    j.num->resize(200, j.num->height());
    j.num->setValue(1234.5);

    const QImage direita = j.num->grab().toImage();
    direita.save(QDir::temp().filePath("norta-numedit.png"));
    const auto [e1, d1] = tinta(direita);
    ASSERT_GE(e1, 0) << "nothing painted";
    // With no alignment set the text sits on the right: its ink starts past the middle and ends
    // within 12 pixels of the right edge.
    EXPECT_GT(e1, j.num->width() / 2);
    EXPECT_GT(d1, j.num->width() - 12);
    // What is painted is the formatted text, not the plain one.
    const QFontMetrics fm(j.num->font());
    // d1 - e1 + 1 is the inclusive ink width and matches the grouped text within 4 pixels. The
    // next check makes sure the grouped and plain widths differ by more than 8 pixels, so the two
    // cannot be confused.
    EXPECT_NEAR(d1 - e1 + 1, fm.horizontalAdvance("1.234,50"), 4);
    EXPECT_GT(fm.horizontalAdvance("1.234,50") - fm.horizontalAdvance("1234,5"), 8);

    j.num->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto [e2, d2] = tinta(j.num->grab().toImage());
    EXPECT_LT(e2, 12);
    EXPECT_LT(d2, j.num->width() / 2);

    j.num->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    const auto [e3, d3] = tinta(j.num->grab().toImage());
    EXPECT_NEAR((e3 + d3) / 2, j.num->width() / 2, 4);

    const int escuroHabilitado = maisEscuro(j.num->grab().toImage());
    j.num->setEnabled(false);
    const int escuroDesabilitado = maisEscuro(j.num->grab().toImage());
    // Enabled text must have a pixel darker than 80; disabled text must be at least 40 gray levels
    // lighter at its darkest.
    EXPECT_LT(escuroHabilitado, 80);
    EXPECT_GT(escuroDesabilitado, escuroHabilitado + 40);
}
