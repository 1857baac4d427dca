#pragma once

// Small, recurring questions to the database and a few non-database
// utilities, used by every form. Each routine runs its own statement on the
// "Data_Base" alias and keeps nothing open between calls.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;
namespace db { class DataSet; }

// Module-wide state kept for the forms.
QString &NomeFormAtual();   // component name of the form shown last
bool &FlagFormLista();      // set once a list form was created; never reset

QDateTime GetDataServidor();
double GetSequencial(const QString &sequencia);
QString GetUsuario();
QVariant GetEmpresaAtual();
QString GetNomeEmpresa(double codigoEmpresa);
QImage GetLogotipoEmpresa();  // null image when there is none or it cannot be read
QVariant GetConfiguracao(const QString &coluna);
QVariant BuscaCampo(const QString &tabela, const QString &campo, const QString &campoChave,
                    const QVariant &valorChave, const QString &condicao = {});
void GravaLogAuditoria(const QString &observacao, const QString &acao, const QString &form);
// The same entry as part of the caller's unit of work: nothing is committed here, and a
// failure goes to the caller, so the entry and the change it records stand or fall together.
void GravaLogAuditoriaNaTransacao(const QString &observacao, const QString &acao, const QString &form);
bool TemPermissao(const QString &acao, const QString &form);
void ExcluiClausulaIn(int chave);
void GravaClausulaIn(int chave, const QVariant &valor);
void AtivaTrechoSQL(db::DataSet *query, const QStringList &trechos, bool ativar);
// Applies the section switch to a text (what AtivaTrechoSQL does to a query's SQL).
QString AtivaTrechoTexto(const QString &sql, const QStringList &trechos, bool ativar);
std::unique_ptr<db::DataSet> AbreConsulta(const QString &sql);
int EntidadeAtiva(double idEntidade);
QString LeParametrosSessao();
bool RegistroAlterado(db::DataSet *dataset);
void HabilitaControles(QWidget *container, bool habilitar);
QString SubstituiTexto(const QString &texto, const QString &procura, const QString &troca);
QVariant IIf(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);
