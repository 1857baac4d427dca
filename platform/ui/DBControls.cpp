/*
 * Binds the ui controls to database fields through each control's m_link. Every control sets
 * m_link.onRefresh to show the field again; the edit controls also set onWrite to post pending
 * text and onReadOnlyChanged to recompute read-only state. The shared path: user typing sets
 * m_link.modified, leaving or onWrite calls postEditValue, which puts the dataset in edit mode
 * with m_link.edit() and writes the field; when edit() is refused the control shows what the field
 * holds. The combo and radio controls map items to stored values, and the lookup combo fills its
 * items from a second data source.
 */
#include "DBControls.h"

#include <db/Decimal.h>
#include <db/Types.h>

#include <QApplication>
#include <QTimer>

namespace ui {

namespace {

bool sameKey(const QVariant &a, const QVariant &b)
{
    // A null on either side never matches, so a null field selects no item, not even one whose key
    // is null.
    if (db::isNull(a) || db::isNull(b)) return false;
    const db::FieldType ta = db::typeOfValue(a), tb = db::typeOfValue(b);
    const bool na = ta == db::FieldType::Integer || ta == db::FieldType::Float;
    const bool nb = tb == db::FieldType::Integer || tb == db::FieldType::Float;
    // Numeric keys compare as decimals when both convert, else as doubles, so an Integer key can
    // match a Float one; other types compare by their string form.
    if (na && nb) {
        const std::optional<db::Decimal> x = db::toDecimal(a), y = db::toDecimal(b);
        if (x && y) return *x == *y;
        return a.toDouble() == b.toDouble();
    }
    return db::valueToString(a) == db::valueToString(b);
}

// The keys a read-only combo still takes: those that leave it or close the form.
bool movesFocus(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

// --- DBEdit -------------------------------------------------------------------------

DBEdit::DBEdit(QWidget *parent) : Control<QLineEdit>(parent), DataControl(this)
{
    m_link.onRefresh = [this] { load(); };
    m_link.onWrite = [this] { postEditValue(); };
    m_link.onReadOnlyChanged = [this] { updateReadOnly(); };
    // Only user edits of a bound control mark the link modified; setText from load emits no
    // textEdited.
    connect(this, &QLineEdit::textEdited, this, [this] { if (m_link.bound()) m_link.modified = true; });
    // textChanged also fires for load and setText, so OnChange follows every change of the text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) guarded([&] { OnChange(this); });
    });
}

void DBEdit::load()
{
    db::Field *f = m_link.field();
    QString t;
    // While focused and the field can be changed, the field's edit text is shown; otherwise its
    // display text. No field gives empty text.
    if (f) t = (hasFocus() && m_link.canModify()) ? f->text() : f->displayText();
    // String fields with a positive size cap typed length at that size; every other case allows
    // 32767 characters.
    setMaxLength(f && f->dataType() == db::FieldType::String && f->size > 0 ? f->size : 32767);
    // Setting equal text would still move the cursor, so only a real difference is written.
    if (t != text()) setText(t);
}

void DBEdit::setReadOnly(bool on)
{
    m_readOnly = on;
    updateReadOnly();
}

void DBEdit::updateReadOnly()
{
    // Read-only when set by code or when the bound link cannot modify; onReadOnlyChanged
    // recomputes it.
    QLineEdit::setReadOnly(m_readOnly || (m_link.bound() && !m_link.canModify()));
}

void DBEdit::postEditValue()
{
    if (!m_link.modified) return;
    db::Field *f = m_link.field();
    // With no field the pending edit is dropped.
    if (!f) { m_link.modified = false; return; }
    // Taken before edit(), which can reload the control through the link; a refused edit shows the
    // field's value again.
    const QString typed = text();
    if (!m_link.editing()) {
        if (!m_link.edit()) { m_link.refresh(); return; }
        if (text() != typed) setText(typed);  // editing an empty dataset inserted a record
    }
    f->setText(typed);
    // Cleared only after the field took the text, so a throw from setText leaves the edit pending.
    m_link.modified = false;
}

void DBEdit::entering()
{
    if (!m_link.modified) load();  // the edit text (no thousands separators)
}

bool DBEdit::leaving()
{
    if (!guarded([&] { postEditValue(); })) {
        selectAll();
        return false;
    }
    // A successful post reloads the field's text, now as the field formats it.
    if (!m_link.modified) load();
    return true;
}

bool DBEdit::acceptKey(QKeyEvent *e)
{
    // Keys pass when unbound, read-only or not editing keys; an editing key first puts the dataset
    // in edit mode and is dropped with a beep when that is refused.
    if (!m_link.bound() || QLineEdit::isReadOnly() || !Internal::isEditingKey(e)) return true;
    bool ok = false;
    guarded([&] { ok = m_link.edit(); });
    if (!ok) QApplication::beep();
    return ok;
}

void DBEdit::mouseReleaseEvent(QMouseEvent *e)
{
    Control<QLineEdit>::mouseReleaseEvent(e);
    if (OnClick) guarded([&] { OnClick(this); });
}

void DBEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    Control<QLineEdit>::mouseDoubleClickEvent(e);
    if (OnDblClick) guarded([&] { OnDblClick(this); });
}

// --- DBText -------------------------------------------------------------------------

DBText::DBText(QWidget *parent) : QLabel(parent), DataControl(this)
{
    m_link.onRefresh = [this] {
        db::Field *f = m_link.field();
        // Shows the field's display text, or nothing without a field.
        setText(f ? f->displayText() : QString());
    };
}

void DBText::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (OnClick) guarded([&] { OnClick(this); });
}

void DBText::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLabel::mouseDoubleClickEvent(e);
    if (OnDblClick) guarded([&] { OnDblClick(this); });
}

// --- DBMemo -------------------------------------------------------------------------

DBMemo::DBMemo(QWidget *parent) : Control<QPlainTextEdit>(parent), DataControl(this)
{
    // Tab moves focus instead of inserting a tab character.
    setTabChangesFocus(true);
    m_link.onRefresh = [this] { load(); };
    m_link.onWrite = [this] { postEditValue(); };
    m_link.onReadOnlyChanged = [this] { updateReadOnly(); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Reloads set m_loading, so only user text marks the link modified; load raises its own
        // OnChange.
        if (m_loading) return;
        if (m_link.bound()) m_link.modified = true;
        if (OnChange) guarded([&] { OnChange(this); });
    });
}

void DBMemo::load()
{
    db::Field *f = m_link.field();
    const QString t = f ? f->asString() : QString();
    // Equal text skips both the reload and OnChange.
    if (t == toPlainText()) return;
    m_loading = true;
    setPlainText(t);
    m_loading = false;
    if (OnChange) guarded([&] { OnChange(this); });
}

void DBMemo::setReadOnly(bool on)
{
    m_readOnly = on;
    updateReadOnly();
}

void DBMemo::updateReadOnly()
{
    QPlainTextEdit::setReadOnly(m_readOnly || (m_link.bound() && !m_link.canModify()));
}

void DBMemo::postEditValue()
{
    if (!m_link.modified) return;
    db::Field *f = m_link.field();
    if (!f) { m_link.modified = false; return; }
    const QString typed = toPlainText();
    if (!m_link.editing()) {
        if (!m_link.edit()) { m_link.refresh(); return; }
        if (toPlainText() != typed) {
            // Restoring the typed text under m_loading keeps the change handler quiet.
            m_loading = true;
            setPlainText(typed);
            m_loading = false;
        }
    }
    f->setText(typed);
    m_link.modified = false;
}

bool DBMemo::leaving()
{
    return guarded([&] { postEditValue(); });
}

bool DBMemo::acceptKey(QKeyEvent *e)
{
    if (!m_link.bound() || QPlainTextEdit::isReadOnly()) return true;
    // In a memo Return and Enter insert a line, so they count as editing keys too.
    const bool editing = Internal::isEditingKey(e) || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!editing) return true;
    bool ok = false;
    guarded([&] { ok = m_link.edit(); });
    if (!ok) QApplication::beep();
    return ok;
}

// --- DBCheckBox ---------------------------------------------------------------------

DBCheckBox::DBCheckBox(QWidget *parent) : CheckBox(parent), DataControl(this)
{
    m_link.onRefresh = [this] { load(); };
}

void DBCheckBox::setValueChecked(const QString &v)
{
    m_checked = v;
    // A new checked value can change which field values show as checked.
    load();
}

void DBCheckBox::setValueUnchecked(const QString &v)
{
    m_unchecked = v;
    load();
}

void DBCheckBox::load()
{
    if (!m_link.bound()) return;
    db::Field *f = m_link.field();
    // Only a value valueMatches accepts against m_checked shows checked; no field shows unchecked.
    const bool on = f && Internal::valueMatches(f->value(), f->asString(), m_checked);
    // Set only on a difference, so a reload emits no state change.
    if (on != isChecked()) setChecked(on);
}

void DBCheckBox::nextCheckState()
{
    if (!m_link.bound()) {
        CheckBox::nextCheckState();
        return;
    }
    // A bound read-only box ignores the toggle.
    if (m_readOnly) return;
    guarded([&] {
        // The wanted state is read before edit(), which may reload the box.
        const bool on = !isChecked();
        if (!m_link.edit()) return;
        m_link.field()->setText(Internal::firstValue(on ? m_checked : m_unchecked));
    });
    load();  // the box shows what the field holds, also when the write was refused
}

// --- DBLookupComboBox ---------------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(QWidget *parent) : Control<QComboBox>(parent), DataControl(this)
{
    setEditable(false);
    // Each refresh selects the item whose key matches the field.
    m_link.onRefresh = [this] { showKey(); };
    // activated comes only from the user's choice in the list, so it is the path that writes.
    connect(this, &QComboBox::activated, this, [this](int index) { choose(index, true); });
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        // OnChange is muted during rebuild, which raises it once at its end.
        if (!m_rebuilding && OnChange) guarded([&] { OnChange(this); });
    });
}

void DBLookupComboBox::setListSource(db::DataSource *source)
{
    // Connections to the previous list source are removed so it no longer triggers rebuilds.
    for (auto &c : m_listLinks) disconnect(c);
    m_listLinks.clear();
    m_listSource = source;
    if (source) {
        m_listLinks << connect(source, &db::DataSource::layoutReset, this, [this] { rebuild(); });
        m_listLinks << connect(source, &db::DataSource::stateChange, this, [this] {
            // While the list dataset is editing a record, its state changes do not rebuild the
            // items.
            if (m_listSource && m_listSource->dataSet() && !m_listSource->dataSet()->isEditing()) rebuild();
        });
    }
    rebuild();
}

void DBLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    rebuild();
}

void DBLookupComboBox::setListField(const QString &names)
{
    m_listField = names;
    rebuild();
}

void DBLookupComboBox::rebuild()
{
    // The index before clear(), compared at the end to raise OnChange once.
    const int shown = currentIndex();
    // Both flags mark the rebuild: choose writes nothing and the change handler stays quiet.
    m_loading = true;
    m_rebuilding = true;
    clear();
    db::DataSet *ds = m_listSource ? m_listSource->dataSet() : nullptr;
    if (ds && ds->active() && !m_keyField.isEmpty() && !m_listField.isEmpty()) {
        db::Field *key = ds->findField(m_keyField);
        // Only the first name of a semicolon-separated list field supplies the captions.
        db::Field *shown = ds->findField(m_listField.section(u';', 0, 0).trimmed());
        if (key && shown) {
            // One item per record: the display text as caption and the key as item data.
            for (int r = 0; r < ds->recordCount(); ++r)
                addItem(ds->displayTextAt(r, shown->index()), ds->valueAt(r, key->index()));
        } else {
            qWarning("%s: campo '%s' ou '%s' não encontrado em %s", qPrintable(objectName()),
                     qPrintable(m_keyField), qPrintable(m_listField), qPrintable(ds->objectName()));
        }
    }
    m_loading = false;
    // The item for the current key is reselected before m_rebuilding clears.
    showKey();
    m_rebuilding = false;
    if (currentIndex() != shown && OnChange) guarded([&] { OnChange(this); });
}

QVariant DBLookupComboBox::keyValue() const
{
    // Unbound, the key lives in m_keyValue; bound, it is the field's value.
    if (!m_link.bound()) return m_keyValue;
    db::Field *f = m_link.field();
    return f ? f->value() : QVariant();
}

int DBLookupComboBox::indexOfKey(const QVariant &key) const
{
    // The first item whose key matches wins; -1 leaves no item selected.
    for (int i = 0; i < count(); ++i)
        if (sameKey(itemData(i), key)) return i;
    return -1;
}

void DBLookupComboBox::showKey()
{
    m_loading = true;
    setCurrentIndex(indexOfKey(keyValue()));
    m_loading = false;
}

void DBLookupComboBox::locateList(const QVariant &key)
{
    db::DataSet *ds = m_listSource ? m_listSource->dataSet() : nullptr;
    // Moves the list dataset to the record with that key; null keys and an empty key field skip
    // it.
    if (ds && ds->active() && !db::isNull(key) && !m_keyField.isEmpty()) ds->locate(m_keyField, {key});
}

void DBLookupComboBox::setKeyValue(const QVariant &key)
{
    if (m_link.bound()) {
        // A refused edit leaves the field as it was, and showKey then shows that kept key.
        if (m_link.edit()) m_link.field()->setValue(key);
    } else {
        m_keyValue = key;
    }
    showKey();
    locateList(key);
}

void DBLookupComboBox::selectItem(int index)
{
    if (isReadOnly() || index < 0 || index >= count()) return;
    // A valid index from code takes the user path, so OnClick runs as well.
    choose(index, true);
}

void DBLookupComboBox::choose(int index, bool byUser)
{
    // m_loading blocks writes while items or the key are only being shown.
    if (m_loading || index < 0) return;
    const QVariant key = itemData(index);
    const bool ok = guarded([&] {
        // db::Abort ends the write when the combo is read-only or edit() is refused.
        if (isReadOnly()) throw db::Abort();
        if (m_link.bound()) {
            if (!m_link.edit()) throw db::Abort();
            m_link.field()->setValue(key);
        } else {
            m_keyValue = key;
        }
        locateList(key);
    });
    showKey();  // shows what was kept, also when the choice was refused
    if (ok && byUser && OnClick) guarded([&] { OnClick(this); });
    // A close-up waiting for this choice runs now, after the write.
    if (m_closeUpPending) closeUp();
}

bool DBLookupComboBox::isReadOnly() const
{
    return m_readOnly || (m_link.bound() && !m_link.canModify());
}

void DBLookupComboBox::showPopup()
{
    if (isReadOnly()) return;
    if (OnDropDown) guarded([&] { OnDropDown(this); });
    QComboBox::showPopup();
}

void DBLookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // A choice made in the list arrives right after this; OnCloseUp runs after
    // it is written, or on its own when the list closed without a choice.
    m_closeUpPending = true;
    // With a zero-delay timer, OnCloseUp runs alone when no choice arrives first; a choice runs
    // closeUp itself and clears the flag, so OnCloseUp never runs twice for one close.
    QTimer::singleShot(0, this, [this] { if (m_closeUpPending) closeUp(); });
}

void DBLookupComboBox::closeUp()
{
    m_closeUpPending = false;
    if (OnCloseUp) guarded([&] { OnCloseUp(this); });
}

bool DBLookupComboBox::acceptKey(QKeyEvent *e)
{
    // A read-only combo takes only the keys that leave it or close the form.
    return isReadOnly() ? movesFocus(e) : true;
}

void DBLookupComboBox::wheelEvent(QWheelEvent *e)
{
    // The wheel cannot change the item of a read-only combo.
    if (isReadOnly()) return;
    Control<QComboBox>::wheelEvent(e);
}

// --- DBDateEdit ---------------------------------------------------------------------

DBDateEdit::DBDateEdit(QWidget *parent) : DateEdit(parent), DataControl(this)
{
    m_link.onRefresh = [this] { load(); };
    m_link.onWrite = [this] { postEditValue(); };
    m_link.onReadOnlyChanged = [this] { updateReadOnly(); };
    // Only user edits of a bound control mark the link modified.
    connect(this, &QLineEdit::textEdited, this, [this] { if (m_link.bound()) m_link.modified = true; });
}

void DBDateEdit::load()
{
    if (!m_link.bound()) return;
    db::Field *f = m_link.field();
    // No field or a null field shows an empty date; only the date part of the stored date-time is
    // shown.
    showDate(f && !f->isNull() ? f->asDateTime().date() : QDate());
}

void DBDateEdit::setReadOnly(bool on)
{
    m_readOnly = on;
    updateReadOnly();
}

void DBDateEdit::updateReadOnly()
{
    QLineEdit::setReadOnly(m_readOnly || (m_link.bound() && !m_link.canModify()));
}

bool DBDateEdit::beginUserEdit()
{
    // Unbound always allows the edit; bound, edit mode is entered and the typed text is put back
    // if edit() reloaded the control.
    if (!m_link.bound()) return true;
    const QString typed = text();
    if (!m_link.edit()) return false;
    if (text() != typed) setText(typed);
    return true;
}

void DBDateEdit::applyDate(const QDate &date)
{
    if (!m_link.bound()) {
        DateEdit::applyDate(date);
        return;
    }
    db::Field *f = m_link.field();
    if (!f) return;
    if (!beginUserEdit()) {
        // A refused edit shows the field's date over the chosen one.
        load();
        return;
    }
    // A null date clears the field; any other date is stored as the start of that day.
    f->setValue(date.isNull() ? QVariant() : QVariant(date.startOfDay()));
    m_link.modified = false;
    // Reloads so the control shows what the field actually kept.
    load();
}

// --- DBRadioGroup -------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(QWidget *parent) : RadioGroup(parent), DataControl(this)
{
    m_link.onRefresh = [this] { load(); };
}

void DBRadioGroup::setValues(const QStringList &values)
{
    m_values = values;
    load();
}

QString DBRadioGroup::valueOf(int index) const
{
    // -1 maps to empty text; indexes with an entry in m_values store it, the others their caption.
    // With items A and B and values {"1"}, index 0 stores "1" and index 1 stores "B".
    if (index < 0) return {};
    if (index < m_values.size()) return m_values[index];
    return index < items().size() ? items()[index] : QString();
}

QString DBRadioGroup::value() const { return valueOf(itemIndex()); }

void DBRadioGroup::load()
{
    if (!m_link.bound()) return;
    db::Field *f = m_link.field();
    int index = -1;
    // No field, a null field or no matching value shows no choice; with duplicate values the first
    // item wins.
    if (f && !f->isNull()) {
        const QString v = f->asString();
        for (int i = 0; i < count(); ++i)
            if (valueOf(i) == v) { index = i; break; }
    }
    showIndex(index);
}

bool DBRadioGroup::userPicked(int index)
{
    if (!m_link.bound()) return RadioGroup::userPicked(index);
    // Returning false makes the click handler put the previous button back.
    if (m_readOnly || !m_link.edit()) return false;
    // The field is written before the base shows the index and runs OnClick.
    m_link.field()->setText(valueOf(index));
    return RadioGroup::userPicked(index);
}

// --- DBComboBox ---------------------------------------------------------------------

DBComboBox::DBComboBox(QWidget *parent) : Control<QComboBox>(parent), DataControl(this)
{
    setEditable(false);
    m_link.onRefresh = [this] { load(); };
    connect(this, &QComboBox::activated, this, [this](int index) { choose(index); });
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading && OnChange) guarded([&] { OnChange(this); });
    });
}

void DBComboBox::setItems(const QStringList &captions)
{
    // m_loading mutes the change handler while the items are replaced; load then selects the
    // field's item.
    m_loading = true;
    clear();
    addItems(captions);
    m_loading = false;
    load();
}

void DBComboBox::setValues(const QStringList &values)
{
    m_values = values;
    load();
}

QString DBComboBox::valueOf(int index) const
{
    if (index < 0) return {};
    if (index < m_values.size()) return m_values[index];
    return index < count() ? itemText(index) : QString();
}

QString DBComboBox::value() const { return valueOf(currentIndex()); }

void DBComboBox::load()
{
    if (!m_link.bound()) return;
    db::Field *f = m_link.field();
    int index = -1;
    if (f && !f->isNull()) {
        const QString v = f->asString();
        for (int i = 0; i < count(); ++i)
            if (valueOf(i) == v) { index = i; break; }
    }
    // An unchanged index raises no OnChange; a changed one raises it once below.
    if (index == currentIndex()) return;
    m_loading = true;
    setCurrentIndex(index);
    m_loading = false;
    if (OnChange) guarded([&] { OnChange(this); });
}

void DBComboBox::selectItem(int index)
{
    if (isReadOnly() || index < 0 || index >= count()) return;
    // Shows the item first, then writes it like a user pick; a refused write lets load put the
    // field's item back.
    setCurrentIndex(index);
    choose(index);
}

void DBComboBox::choose(int index)
{
    if (m_loading || index < 0) return;
    const bool ok = guarded([&] {
        if (isReadOnly()) throw db::Abort();
        if (m_link.bound()) {
            if (!m_link.edit()) throw db::Abort();
            m_link.field()->setText(valueOf(index));
        }
    });
    load();  // shows what the field kept, also when the choice was refused
    // OnClick runs only for an accepted choice.
    if (ok && OnClick) guarded([&] { OnClick(this); });
}

void DBComboBox::showPopup()
{
    // A read-only combo never opens its list.
    if (isReadOnly()) return;
    QComboBox::showPopup();
}

bool DBComboBox::acceptKey(QKeyEvent *e)
{
    return isReadOnly() ? movesFocus(e) : true;
}

void DBComboBox::wheelEvent(QWheelEvent *e)
{
    if (isReadOnly()) return;
    Control<QComboBox>::wheelEvent(e);
}

} // namespace ui
