/*
 * Implements three input controls that report user actions through NotifyEvent callbacks run
 * inside guarded. CheckBox forwards clicks and state changes. RadioGroup builds one radio button
 * per caption in a grid, keeps the chosen index in m_index, and sends user picks through the
 * virtual userPicked so a subclass can refuse one; showIndex sets the choice from code and raises
 * OnChange only on a real change. DateEdit is a line edit holding a nullable date: typing sets
 * m_modified, parse accepts several day-month-year forms, and postEditValue turns the text into a
 * date through the virtual applyDate when the control is left or a calendar day is picked.
 */
#include "Controls.h"

#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QIcon>
#include <QVariant>
#include <QRadioButton>
#include <QStyle>

namespace ui {

// --- CheckBox -------------------------------------------------------------------

CheckBox::CheckBox(QWidget *parent) : Control<QCheckBox>(parent)
{
    // clicked comes from user clicks or click(), while stateChanged also fires on setChecked from
    // code, hence the two separate events.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick) guarded([&] { OnClick(this); });
    });
    connect(this, &QCheckBox::stateChanged, this, [this] {
        if (OnChange) guarded([&] { OnChange(this); });
    });
}

// --- RadioGroup -----------------------------------------------------------------

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    m_group->setExclusive(true);
    // Clicks while showIndex checks buttons are ignored. By the time this runs Qt has already
    // checked the clicked button, so unless userPicked returns true the index from before the
    // click is shown again.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_setting) return;
        const int previous = m_index;
        bool ok = false;
        guarded([&] { ok = userPicked(id); });
        if (!ok) showIndex(previous);
    });
    new Internal::FocusWatcher(
        this, [this] { if (OnEnter) guarded([&] { OnEnter(this); }); },
        [this] { if (OnExit) guarded([&] { OnExit(this); }); });
}

void RadioGroup::setItems(const QStringList &captions)
{
    if (captions.size() == m_buttons.size()) {
        m_items = captions;
        for (int i = 0; i < count(); ++i) m_buttons[i]->setText(captions[i]);
        return;
    }
    // A different count rebuilds every button; rebuild keeps the chosen index only while it still
    // fits.
    m_items = captions;
    rebuild();
}

void RadioGroup::setColumns(int columns)
{
    // At least one column, so rebuild never divides by zero.
    m_columns = qMax(1, columns);
    rebuild();
}

int RadioGroup::itemIndex() const { return m_index; }

void RadioGroup::setItemIndex(int index) { showIndex(index); }

QRadioButton *RadioGroup::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void RadioGroup::rebuild()
{
    const int keep = m_index;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    const int n = int(m_items.size());
    // Items fill a column before the next one, as in the original radio group.
    const int perColumn = qMax(1, (n + m_columns - 1) / m_columns);
    for (int i = 0; i < n; ++i) {
        // Unnamed: a name like "<group>_0" would read as a participant clone's suffix.
        auto *b = new QRadioButton(m_items[i], this);
        // Button ids equal item indexes, which is what idClicked hands to userPicked.
        m_group->addButton(b, i);
        m_layout->addWidget(b, i % perColumn, i / perColumn);
        m_buttons << b;
    }
    // Reset to -1 so a kept index still counts as a change and raises OnChange; an index past the
    // new count becomes no choice.
    m_index = -1;
    showIndex(keep < n ? keep : -1);
    itemsChanged();
}

void RadioGroup::showIndex(int index)
{
    // Any value outside -1..count()-1 means no choice.
    if (index < -1 || index >= count()) index = -1;
    m_setting = true;
    if (index < 0) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // dropped while all are cleared.
        m_group->setExclusive(false);
        for (QRadioButton *b : m_buttons) b->setChecked(false);
        m_group->setExclusive(true);
    } else {
        m_buttons[index]->setChecked(true);
    }
    m_setting = false;
    // OnChange runs only on a real change: showing the same index twice raises it once.
    if (index != m_index) {
        m_index = index;
        if (OnChange) guarded([&] { OnChange(this); });
    }
}

bool RadioGroup::userPicked(int index)
{
    // The base accepts every pick: it shows it, then runs OnClick.
    showIndex(index);
    if (OnClick) guarded([&] { OnClick(this); });
    return true;
}

// --- DateEdit -------------------------------------------------------------------

namespace {

// The style's arrow read once per style and kept with it: loading it decodes an image, and a
// window may hold hundreds of date fields.
QIcon calendarArrow(QStyle *style)
{
    // The icon is kept as a dynamic property of the style object, so controls sharing a style
    // reuse it and another style loads its own arrow.
    static const char *const kKey = "norta_calendarArrow";
    const QVariant kept = style->property(kKey);
    // An unset property is an invalid QVariant, which fails canConvert, so the first call per
    // style loads the icon.
    if (kept.canConvert<QIcon>()) return kept.value<QIcon>();
    const QIcon icon = style->standardIcon(QStyle::SP_ArrowDown);
    style->setProperty(kKey, QVariant::fromValue(icon));
    return icon;
}

} // namespace

DateEdit::DateEdit(QWidget *parent) : Control<QLineEdit>(parent)
{
    // Ten characters fit the dd/MM/yyyy form.
    setMaxLength(10);
    QAction *drop = addAction(calendarArrow(style()), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("calendario"));
    connect(drop, &QAction::triggered, this, [this] { guarded([&] { showCalendar(); }); });
    // textEdited fires only for user edits, not for setText, so m_modified marks typed text only.
    connect(this, &QLineEdit::textEdited, this, [this] { m_modified = true; });
}

QDate DateEdit::parse(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    // Blank text is a valid empty date: ok stays true and a null QDate comes back.
    if (t.isEmpty()) return {};
    struct Form { const char *format; bool twoDigitYear; bool noYear; };
    static const Form forms[] = {
        {"dd/MM/yyyy", false, false}, {"d/M/yyyy", false, false}, {"ddMMyyyy", false, false},
        {"dd/MM/yy", true, false},    {"d/M/yy", true, false},    {"ddMMyy", true, false},
        {"dd/MM", false, true},       {"d/M", false, true},
    };
    // Forms are tried in order and the first one that yields a valid date wins.
    for (const Form &f : forms) {
        QDate d = QDate::fromString(t, QLatin1String(f.format));
        if (!d.isValid() && f.noYear)  // 29/02 exists only in leap years: parse it with the current year
            d = QDate::fromString(t + QStringLiteral("/%1").arg(QDate::currentDate().year()),
                                  QLatin1String(f.format) + QLatin1String("/yyyy"));
        if (!d.isValid()) continue;
        // QDate::fromString reads a two-digit year as 19yy, so "05" becomes 1905 and then 2005
        // while "75" stays 1975; two-digit years land in 1950–2049.
        if (f.twoDigitYear && d.year() < 1950) d = d.addYears(100);
        if (f.noYear) d = QDate(QDate::currentDate().year(), d.month(), d.day());
        return d;
    }
    *ok = false;
    return {};
}

QString DateEdit::format(const QDate &date)
{
    // A null date formats as empty text, the inverse of parse on blank input.
    return date.isNull() ? QString() : date.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate DateEdit::date() const
{
    // Only typed text is parsed; text that does not parse yet falls back to the last date shown.
    if (m_modified) {
        bool ok = false;
        const QDate d = parse(text(), &ok);
        if (ok) return d;
    }
    return m_date;
}

void DateEdit::setDate(const QDate &date) { showDate(date); }

void DateEdit::showDate(const QDate &date)
{
    m_loading = true;
    setText(format(date));
    m_loading = false;
    // The text now matches the date, so it no longer counts as typed input.
    m_modified = false;
    if (date != m_date) {
        m_date = date;
        if (OnChange) guarded([&] { OnChange(this); });
    }
}

// Unbound, a chosen date is only shown; a bound subclass overrides this to write its field.
void DateEdit::applyDate(const QDate &date) { showDate(date); }

void DateEdit::postEditValue()
{
    if (!m_modified) return;
    bool ok = false;
    const QDate d = parse(text(), &ok);
    // The throw leaves m_modified set, so the typed text stays for correcting.
    if (!ok) throw InputError(QStringLiteral("'%1' não é uma data válida").arg(text().trimmed()));
    applyDate(d);
    m_modified = false;
}

bool DateEdit::leaving()
{
    // On a failed write the whole text is selected for retyping and false is returned.
    if (guarded([&] { postEditValue(); })) return true;
    selectAll();
    return false;
}

bool DateEdit::acceptKey(QKeyEvent *e)
{
    // Alt+Down or F4 open the calendar and the key is refused.
    if ((e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) || e->key() == Qt::Key_F4) {
        guarded([&] { showCalendar(); });
        return false;
    }
    // An editing key on a writable control first asks beginUserEdit, and a refusal drops the key;
    // other keys pass.
    if (Internal::isEditingKey(e) && !isReadOnly()) {
        bool ok = false;
        guarded([&] { ok = beginUserEdit(); });
        return ok;
    }
    return true;
}

void DateEdit::mouseReleaseEvent(QMouseEvent *e)
{
    Control<QLineEdit>::mouseReleaseEvent(e);
    if (OnClick) guarded([&] { OnClick(this); });
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled()) return;
    auto *cal = new QCalendarWidget(this);
    cal->setWindowFlags(Qt::Popup);
    // The popup deletes itself when closed, so each drop-down creates a fresh calendar.
    cal->setAttribute(Qt::WA_DeleteOnClose);
    cal->setObjectName(QStringLiteral("calendario"));
    cal->setSelectedDate(date().isNull() ? QDate::currentDate() : date());
    connect(cal, &QCalendarWidget::clicked, this, [this, cal](const QDate &d) {
        cal->close();
        // A picked day goes the same way as typed text: beginUserEdit, the formatted text,
        // m_modified and postEditValue, so applyDate receives it.
        guarded([&] {
            if (!beginUserEdit()) return;
            setText(format(d));
            m_modified = true;
            postEditValue();
        });
    });
    // Placed below the control's bottom-left corner, in screen coordinates.
    cal->move(mapToGlobal(rect().bottomLeft()));
    cal->show();
}

} // namespace ui
