#pragma once

// The item query's two statements (the materials, and the quotes with the participants' rows)
// as the raw sides of the benchmarks send them over libpq: the text with $n placeholders and
// the parameter names in their order.

#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/Params.h>

#include <QChar>
#include <string>
#include <vector>

namespace bench {

struct ConsultaItensCrua {
    struct Comando {
        std::string sql;
        std::vector<std::string> nomes;  // lower case, in placeholder order
    };
    Comando materiais, grupos;

    explicit ConsultaItensCrua(int participantes = 0)
        : materiais(comando(SqlConsultaMateriais(participantes))), grupos(comando(SqlConsultaGrupos(participantes)))
    {
    }

    // The values of `c`'s parameters for the process, its amounts compared as typed.
    static std::vector<std::string> valores(const Comando &c, const std::string &ano, const std::string &numero,
                                            const std::string &dataBase)
    {
        std::vector<std::string> v;
        for (const std::string &n : c.nomes)
            v.push_back(n == "ano_processo" ? ano : n == "numero_processo" ? numero
                        : n == "converter"      ? std::string("N")
                                                : dataBase);
        return v;
    }

private:
    static Comando comando(const QStringList &linhas)
    {
        const db::ParsedSql parsed = db::parseSql(linhas.join(QLatin1Char('\n')));
        Comando c{parsed.text.toStdString(), {}};
        for (const QString &n : parsed.names) c.nomes.push_back(n.toLower().toStdString());
        return c;
    }
};

} // namespace bench
