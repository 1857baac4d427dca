#pragma once

#include "Decimal.h"
#include "Types.h"

#include <QMetaType>
#include <Qt>
#include <QString>
#include <functional>
#include <optional>

namespace db {

class DataSet;

enum class FieldKind { Data, Calculated };

// One column of a dataset, read and written on the dataset's current record.
// Field objects live as long as their dataset and survive close and reopen,
// so settings made on them (display format, read-only...) stay.
class Field {
public:
    Field(DataSet *owner, QString name, FieldType type, FieldKind kind);

    DataSet *dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    FieldKind fieldKind() const { return m_kind; }
    bool isCalculated() const { return m_kind == FieldKind::Calculated; }
    int index() const { return m_index; }

    QVariant value() const;
    void setValue(const QVariant &v);
    // The value the record had when it was read (or last applied).
    QVariant oldValue() const;
    bool isNull() const { return db::isNull(value()); }
    void clear() { setValue(QVariant()); }

    QString asString() const;
    void setAsString(const QString &v) { setValue(v); }
    qint64 asInteger() const;
    void setAsInteger(qint64 v) { setValue(QVariant::fromValue<qlonglong>(v)); }
    double asFloat() const;
    void setAsFloat(double v) { setValue(v); }
    // The exact value of a number field (0 when null).
    Decimal asDecimal() const;
    void setAsDecimal(const Decimal &v) { setValue(QVariant::fromValue(v)); }
    bool asBoolean() const;
    void setAsBoolean(bool v) { setValue(v); }
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &v) { setValue(v); }
    QByteArray asBlob() const;
    void setAsBlob(const QByteArray &v) { setValue(v); }

    // Text for display (display format, OnGetText) and for editing (edit format).
    QString displayText() const;
    QString text() const;

    QString displayFormat;
    QString editFormat;
    QString displayLabel;     // caption; the field name when empty
    int displayWidth = 0;
    int size = 0;
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    int tag = 0;
    // Number fields: the digits the column holds (from a numeric(p,s) column; 0 and -1:
    // as many as a Decimal holds) and the range a value must lie in. A value outside
    // any of them is refused with a message naming the caption.
    int precision = 0;
    int scale = -1;
    std::optional<Decimal> minValue;
    std::optional<Decimal> maxValue;
    // Throws DataSetError when v (already of this field's type) breaks those limits.
    // Decimals beyond the scale are refused when typed; computed values are left to the
    // server, which rounds them to the column's scale.
    void checkRange(const QVariant &v, bool typed) const;

    QString caption() const { return displayLabel.isEmpty() ? m_name : displayLabel; }

    // Blob fields: set when written since the record was read.
    bool modified() const { return m_modified; }
    void setModified(bool m) { m_modified = m; }

    std::function<void(Field *)> OnChange;
    std::function<void(Field *)> OnValidate;
    std::function<QString(Field *, bool displayText)> OnGetText;
    std::function<void(Field *, const QString &)> OnSetText;

    // Plain text to value the way a user typing into a control would.
    void setText(const QString &t);

    // Text of any value of this field's type under a display format (grids
    // format rows other than the current one, with a column's own format).
    QString format(const QVariant &v, const QString &fmt) const;

private:
    friend class DataSet;

    DataSet *m_dataSet;
    QString m_name;
    FieldType m_type;
    FieldKind m_kind;
    int m_index = -1;
    int m_column = -1;        // result column for data fields of the open result
    int m_group = 0;          // column group k of the group statement; 0: the main statement
    bool m_persistent = false;
    bool m_modified = false;
};

} // namespace db

Q_DECLARE_METATYPE(db::Field *)
