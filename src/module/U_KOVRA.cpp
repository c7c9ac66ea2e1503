#include "U_KOVRA.h"

#include "ModuleLocale.h"
#include "Query.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kovra::module {

using data::Query;

namespace {

QString upperAsciiLetters(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

// The value as the text a parameter carries: whole numbers without decimals,
// other numbers with a dot and the fewest digits that read back as the same
// double (1.1 is "1.1", not "1.1000000000000001"), dates in the module's date
// format. A number the database could not take back as the same value (NaN,
// an infinity, a whole number beyond 64-bit integers) is refused.
QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isnan(d))
            throw std::invalid_argument("Valor numérico inválido: NaN não pode ser enviado ao banco de dados");
        if (std::isinf(d))
            throw std::invalid_argument("Valor numérico inválido: infinito não pode ser enviado ao banco de dados");
        if (d == std::trunc(d)) {
            // 2^63 is exact as a double; anything from there on does not fit.
            constexpr double kLimit = 9223372036854775808.0;
            if (d >= kLimit || d < -kLimit)
                throw std::invalid_argument(
                    QStringLiteral("Valor numérico fora do intervalo dos inteiros: %1")
                        .arg(QString::number(d, 'g', QLocale::FloatingPointShortest))
                        .toStdString());
            return QString::number(static_cast<long long>(d));
        }
        // A single keeps its own shortest form (1.1f is "1.1", not the
        // digits of the double it widens to).
        char digits[64];
        const auto written = value.typeId() == QMetaType::Float
            ? std::to_chars(digits, digits + sizeof digits, value.toFloat())
            : std::to_chars(digits, digits + sizeof digits, d);
        return QString::fromLatin1(digits, written.ptr - digits);
    }
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
        return QString::number(value.toInt());
    case QMetaType::QDate:
        return value.toDate().toString(platform::shortDateFormat());
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(platform::shortDateFormat());
    default:
        return value.toString();
    }
}

} // namespace

QString NomeEmpresa(double Codigo)
{
    if (Codigo <= 0)
        return QStringLiteral("<Todas>");
    Query q(DataBaseAlias());
    q.setSql(QStringLiteral("select RAZAO_SOCIAL NOME from KOVRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(Codigo);
    q.open();
    if (q.eof())
        return {};
    return upperAsciiLetters(q.fieldByName(QStringLiteral("NOME")).asString());
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        Query q(DataBaseAlias());
        q.addLine(QStringLiteral("SELECT LOGOTIPO FROM KOVRA_FIS.EMPRESA"));
        q.addLine(QStringLiteral(" WHERE CODIGO_EMPRESA = KOVRA.PKG_KOVRA.GET_EMPRESA"));
        q.open();
        if (q.eof() || q.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return std::nullopt;
        QImage image;
        if (!image.loadFromData(q.fieldByName(QStringLiteral("LOGOTIPO")).asBytes()))
            return std::nullopt;
        return image;
    } catch (...) {
        return std::nullopt;
    }
}

QString UsuarioAtual()
{
    Query q(DataBaseAlias());
    q.setSql(QStringLiteral("select user ") + QStringLiteral("\"USER\"") + QStringLiteral(" from dual"));
    q.open();
    return q.fieldByName(QStringLiteral("USER")).asString();
}

QVariant BuscaCampo(const QString &Tabela, const QString &Campo, const QString &Chave,
                    const QString &Filtro, const QVariant &Valor)
{
    Query q(DataBaseAlias());
    q.clearSql();
    q.addLine(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela + QStringLiteral(" WHERE ")
              + Chave + QStringLiteral(" = :1"));
    if (!Filtro.isEmpty())
        q.addLine(QStringLiteral("AND (") + Filtro + QStringLiteral(")"));
    q.paramByName(QStringLiteral("1")).setAsString(valueText(Valor));
    q.open();
    if (q.eof())
        return {};
    return q.field(0).asVariant();
}

QVariant EmpresaAtual()
{
    Query q(DataBaseAlias());
    q.setSql(QStringLiteral("select KOVRA.PKG_KOVRA.Get_Empresa EMPRESA from dual"));
    q.open();
    return QVariant(static_cast<int>(q.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

QDateTime DataHoraServidor()
{
    Query q(DataBaseAlias());
    q.setSql(QStringLiteral("SELECT SYSDATE ") + QStringLiteral("\"Data\"") + QStringLiteral(" FROM DUAL"));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

void LimpaClausulaIn(int Chave)
{
    Query q(DataBaseAlias());
    q.setSql(QStringLiteral("DELETE KOVRA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.paramByName(QStringLiteral("Chave")).setAsInteger(Chave);
    q.execSql();
}

void InsereClausulaIn(int Chave, const QVariant &Dados)
{
    QString column;
    switch (Dados.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        column = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        column = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        column = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw std::runtime_error("Tipo de dado inválido!");
    }
    Query q(DataBaseAlias());
    q.addLine(QStringLiteral("INSERT INTO KOVRA.CLAUSULA_IN ( CHAVE , "));
    q.addLine(column);
    q.addLine(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(Chave);
    q.paramByName(QStringLiteral("DADOS")).setAsString(
        Dados.typeId() == QMetaType::QByteArray ? QString::fromLocal8Bit(Dados.toByteArray()) : valueText(Dados));
    q.execSql();
}

QString SubstituiTexto(const QString &Texto, const QString &Antigo, const QString &Novo)
{
    if (Antigo.isEmpty())
        return Texto;
    QString out;
    out.reserve(Texto.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = Texto.indexOf(Antigo, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(Texto).mid(from, at - from);
        out += Novo;
        from = at + Antigo.size();
    }
    out += QStringView(Texto).mid(from);
    return out;
}

void AlternaBlocosSQL(Query &Query, const QStringList &Nomes, bool Ativar)
{
    const QStringList lines = Query.sql();
    QString s = lines.join(QLatin1Char('\n'));
    for (const QString &n : Nomes) {
        const QString start = Ativar ? QStringLiteral("/*") + n + QStringLiteral("(R)")
                                     : QStringLiteral("/*") + n + QStringLiteral("(I)*/");
        const QString end = Ativar ? n + QStringLiteral("(R)*/") : QStringLiteral("/*") + n + QStringLiteral("(F)*/");
        const QString newStart = Ativar ? QStringLiteral("/*") + n + QStringLiteral("(I)*/")
                                        : QStringLiteral("/*") + n + QStringLiteral("(R)");
        const QString newEnd = Ativar ? QStringLiteral("/*") + n + QStringLiteral("(F)*/")
                                      : n + QStringLiteral("(R)*/");
        for (;;) {
            const qsizetype p1 = s.indexOf(start, 0, Qt::CaseSensitive);
            const qsizetype p2 = s.indexOf(end, 0, Qt::CaseSensitive);
            if (p1 < 0 || p2 < 0)
                break;
            // An end marker ahead of its start would make the block run
            // backwards and the text grow without end; one that begins inside
            // a start marker (/*N(I)*/*N(F)*/) would be half consumed by it
            // and the block could not be switched back.
            const qsizetype lastStart = p2 > p1 ? s.lastIndexOf(start, p2 - 1, Qt::CaseSensitive) : -1;
            if (p2 < p1 + start.size() || lastStart + start.size() > p2)
                throw std::invalid_argument(QStringLiteral("AlternaBlocosSQL: o bloco %1 tem o marcador final "
                                                           "antes do fim do marcador inicial")
                                                .arg(n)
                                                .toStdString());
            const qsizetype blockEnd = p2 + end.size();
            const QString before = s.left(p1);
            QString block = s.mid(p1, blockEnd - p1);
            const QString after = s.mid(blockEnd);
            block = SubstituiTexto(block, start, newStart);
            block = SubstituiTexto(block, end, newEnd);
            block = Ativar ? SubstituiTexto(block, QStringLiteral("::"), QStringLiteral(":"))
                           : SubstituiTexto(block, QStringLiteral(":"), QStringLiteral("::"));
            s = before + block + after;
        }
    }
    // Back as lines, split exactly where they were joined: a statement of
    // blank lines, or lines ending in a carriage return, comes back as it was.
    Query.setSql(lines.isEmpty() && s.isEmpty() ? QStringList() : s.split(QLatin1Char('\n')));
}

QString LeParametrosSessao()
{
    return LeParametrosSessaoLinhas().join(QLatin1Char('\n'));
}

QStringList LeParametrosSessaoLinhas()
{
    Query q(DataBaseAlias());
    q.setSql(QStringLiteral("select * from kovra.kovra_session where name like '*BDE*%' order by n_value"));
    q.open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next()) {
        QString name = q.fieldByName(QStringLiteral("name")).asString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString();
    }
    q.close();
    q.setSql(QStringLiteral("delete kovra.kovra_session where name like '*BDE*%'"));
    q.execSql();
    return lines;
}

} // namespace kovra::module
