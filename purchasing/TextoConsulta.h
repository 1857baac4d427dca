#pragma once

#include <QString>
#include <QStringList>

// What the item query's text is written with.
namespace consulta {

// Every line of the item query ends with a blank, as the screen always built it.
class Texto {
public:
    Texto &operator<<(const QString &linha)
    {
        m_linhas << linha + QLatin1Char(' ');
        return *this;
    }
    Texto &operator<<(const QStringList &linhas)
    {
        m_linhas << linhas;
        return *this;
    }
    const QStringList &linhas() const { return m_linhas; }

private:
    QStringList m_linhas;
};

inline QString k(int indice) { return QString::number(indice); }

} // namespace consulta
