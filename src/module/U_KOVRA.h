#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kovra::data {
class Query;
}

namespace kovra::module {

// Routines the screens share. Each query routine makes its own query on the
// alias Data_Base for one statement and frees it before returning, also when
// an error passes; nothing is cached between calls.

// Upper-cased company name (letters a to z only; accented letters keep their
// case); "<Todas>" for a code of 0 or less without a query; "" when there is
// no such company.
QString NomeEmpresa(double Codigo);

// The logo of the session's company, or nothing: no row, a null column, an
// unreadable picture or any error on the way give no image, never an error.
std::optional<QImage> LogotipoEmpresa();

// The database user of the connection.
QString UsuarioAtual();

// The first column of the first row of Tabela where Chave equals Valor
// (bound as text), with the extra condition Filtro when not empty; a null
// QVariant when there is no row. Tabela, Campo, Chave and Filtro are SQL text
// composed by the program, never by the user.
QVariant BuscaCampo(const QString &Tabela, const QString &Campo, const QString &Chave,
                    const QString &Filtro, const QVariant &Valor);

// The session's current company (an integer).
QVariant EmpresaAtual();

// The database server's date and time.
QDateTime DataHoraServidor();

// The list table: rows of one key deleted; one element inserted under a key,
// into the column its type calls for ("Tipo de dado inválido!" otherwise).
void LimpaClausulaIn(int Chave);
void InsereClausulaIn(int Chave, const QVariant &Dados);

// Every occurrence of Antigo, scanned left to right, replaced by Novo; the
// scan resumes after each replacement, so inserted text is never rescanned.
QString SubstituiTexto(const QString &Texto, const QString &Antigo, const QString &Novo);

// Switches the named optional blocks of the query's SQL on (Ativar) or off.
void AlternaBlocosSQL(data::Query &Query, const QStringList &Nomes, bool Ativar);

// The host's session parameters as name=value lines, read from and then
// deleted from the session table.
QString LeParametrosSessao();
// The same, one entry per row: a value that holds a line break stays one
// parameter (the module reads this form; the joined text cannot tell).
QStringList LeParametrosSessaoLinhas();

// The alias every query of the module names.
inline const QString &DataBaseAlias()
{
    static const QString alias = QStringLiteral("Data_Base");
    return alias;
}

} // namespace kovra::module
