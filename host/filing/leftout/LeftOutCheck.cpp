/*
 * Finds the movements of a company and period that the pack's maps leave out, and writes them with
 * their reasons to a CSV and a PDF. run() fills a list of records per map from embedded SQL
 * statements, then builds the stock map's list from copies of its sources' records.
 * addNegativeStock() can add to that list afterwards, so it has to be called before anything is
 * written. The CSV lists each record in map order, while the PDF groups them by reason and cuts
 * long groups short. Both take their wording from reasonList(), whose order also sorts the PDF's
 * groups.
 */
#include "LeftOutCheck.h"
#include "SystemErrors.h"

#include "Csv.h"
#include "DataPipeline.h"
#include "Database.h"
#include "LayoutLoader.h"
#include "Printing.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"
#include "SafeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QPair>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace kovra::host {

namespace {

// A map of the pack as the check knows it: its statement (none when the map
// reads no movements, or when it takes its rows from other maps).
struct MapCheck {
    // The key that map(), kStockSources and the prefix of the stock map's reasons use. An entry's
    // position in kMaps matters as well: run() numbers the maps by it and takes index 6 as the
    // stock map and index 7 as the product list, and addNegativeStock() uses index 6 too. Moving
    // or inserting an entry means changing those indexes.
    const char *name;
    // Holds accented letters, so it is read with fromUtf8, unlike the plain ASCII name beside it.
    const char *title;
    // The base name of a .sql resource, which statementText() completes with path and extension.
    // With nullptr run() queries nothing for the map and its list starts empty.
    const char *statement;
};

// In the pack's order.
constexpr MapCheck kMaps[] = {
    {"abate", "Mapa de Abate", "LeftOut_Abate"},
    {"recebimento-interestadual", "Mapa de Recebimento Interestadual", "LeftOut_RecEst"},
    {"recebimento-importacao", "Mapa de Recebimento de Importação", "LeftOut_RecImp"},
    {"vendas-interestaduais", "Mapa de Vendas Interestadual", "LeftOut_VendEst"},
    {"vendas-internacionais", "Mapa de Vendas Internacional", "LeftOut_VendInt"},
    {"producao", "Mapa de Produção", "LeftOut_Prod"},
    {"estoque", "Mapa de Estoque", nullptr},
    {"listagem", "Listagem de Produtos", nullptr},
};

// The stock map nets the rows of these maps (sales taken negative) and
// drops nothing of its own: what it leaves out is what they leave out, with
// the same filters, since stock mode runs them with the screen's defaults.
struct StockSource {
    // Must be the name of a kMaps entry: run() looks it up and uses the result without a null
    // check.
    const char *name;
    // Multiplies the weight only; the head count is copied as it is. A sale of 120 kg left out of
    // its map appears as -120 kg under the stock map.
    double sign;
};
// This order is the order of the stock map's records in the CSV. In the PDF reasonRank() puts the
// sources in kMaps order instead, so production, first here, comes after the receipts and sales
// there.
constexpr StockSource kStockSources[] = {
    {"producao", 1},
    {"recebimento-interestadual", 1},
    {"recebimento-importacao", 1},
    {"vendas-interestaduais", -1},
    {"vendas-internacionais", -1},
};

// The reasons in the order of the maps' joins, with their words.
const QList<QPair<QString, QString>> &reasonList()
{
    // The position of an entry is its rank in the PDF, so a new reason belongs at its place among
    // the joins, not simply at the end. The list has to stay below 1000 entries, the step
    // reasonRank() leaves between source maps.
    static const QList<QPair<QString, QString>> words{
        {QStringLiteral("ABATE_SEM_ORDEM"), QStringLiteral("Lote sem ordem de compra de gado cadastrada")},
        {QStringLiteral("ABATE_ORDEM_SEM_LINHA"), QStringLiteral("Ordem de compra sem linha de produção cadastrada")},
        {QStringLiteral("ABATE_ORDEM_SEM_ASSESSOR"), QStringLiteral("Ordem de compra sem assessor (entidade) cadastrado")},
        {QStringLiteral("ABATE_SEM_RECEBIMENTO"), QStringLiteral("Ordem de compra sem recebimento de gado")},
        {QStringLiteral("ABATE_RECEBIMENTO_SEM_PROPRIEDADE"), QStringLiteral("Recebimento de gado sem propriedade rural cadastrada")},
        {QStringLiteral("ABATE_PROPRIEDADE_SEM_CEP"), QStringLiteral("Propriedade rural sem CEP cadastrado")},
        {QStringLiteral("ABATE_CEP_SEM_CIDADE"), QStringLiteral("CEP da propriedade sem município cadastrado")},
        {QStringLiteral("ABATE_SEM_CURRAL"), QStringLiteral("Lote sem currais (cabeças)")},
        {QStringLiteral("ABATE_SEM_PESAGEM"), QStringLiteral("Lote sem pesagem de carcaça")},
        {QStringLiteral("ABATE_PESAGEM_SEM_CLASSIFICACAO"), QStringLiteral("Pesagem de carcaça sem classificação ou espécie cadastrada")},
        {QStringLiteral("FORNECEDOR_AUSENTE"), QStringLiteral("Fornecedor não cadastrado")},
        {QStringLiteral("FORNECEDOR_SEM_UF"), QStringLiteral("Fornecedor sem UF")},
        {QStringLiteral("PRODUTO_AUSENTE"), QStringLiteral("Produto não cadastrado")},
        {QStringLiteral("PRODUTO_SEM_GRUPO_SIF"), QStringLiteral("Produto sem grupo SIF (inspeção federal)")},
        {QStringLiteral("PRODUTO_SEM_CATEGORIA"), QStringLiteral("Produto sem categoria SIF")},
        {QStringLiteral("PRODUTO_SEM_LINHA_VENDA"), QStringLiteral("Produto sem linha de venda cadastrada")},
        {QStringLiteral("PRODUTO_SEM_MATERIAL"), QStringLiteral("Produto sem material cadastrado")},
        {QStringLiteral("SEM_PARAMETRO_LOTE"), QStringLiteral("Parâmetro de lote não cadastrado")},
        {QStringLiteral("SEM_ITEM_ORDEM"), QStringLiteral("Item da ordem de produção não cadastrado")},
        {QStringLiteral("CLIENTE_AUSENTE"), QStringLiteral("Cliente não cadastrado")},
        {QStringLiteral("CLIENTE_SEM_UF"), QStringLiteral("Cliente da devolução sem UF")},
        {QStringLiteral("CLIENTE_SEM_ENTIDADE"), QStringLiteral("Cliente sem entidade cadastrada")},
        {QStringLiteral("ENTIDADE_SEM_UF"), QStringLiteral("Cliente sem UF (entidade)")},
        {QStringLiteral("ENTIDADE_SEM_PAIS"), QStringLiteral("Cliente estrangeiro sem país (entidade)")},
        {QStringLiteral("CONTAINER_SEM_INVOICE"), QStringLiteral("Contêiner sem invoice cadastrada")},
        {QStringLiteral("INVOICE_SEM_ORDEM_VENDA"), QStringLiteral("Invoice sem ordem de venda cadastrada")},
        {QStringLiteral("ORDEM_VENDA_SEM_PAIS"), QStringLiteral("Ordem de venda sem país de destino cadastrado")},
        {QStringLiteral("ESTOQUE_NEGATIVO"),
         QStringLiteral("Saldo negativo no dia, categoria e grupo SIF (vendido mais do que produzido e recebido): o mapa mostra 0")},
    };
    return words;
}

// The same list as a hash, for the lookup reasonText() makes for each CSV record. It is built
// once, on first use, and keeps no order; anything that needs the order goes to reasonList().
const QHash<QString, QString> &reasonWords()
{
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> h;
        for (const auto &[code, text] : reasonList())
            h.insert(code, text);
        return h;
    }();
    return words;
}

// Where a reason comes in the PDF: the stock map's by source map first.
int reasonRank(const QString &reason)
{
    // Counting from 0, PRODUTO_AUSENTE ranks 12 in a map of its own. As "producao/PRODUTO_AUSENTE"
    // it ranks 5012, since producao is at index 5 of kMaps. ESTOQUE_NEGATIVO carries no prefix and
    // ranks 27, so it comes before the stock map's other groups, which start at 1000.
    int rank = 0;
    QString code = reason;
    const qsizetype slash = reason.indexOf(QLatin1Char('/'));
    if (slash > 0) {
        int source = 0;
        for (const MapCheck &m : kMaps) {
            if (reason.left(slash) == QLatin1String(m.name))
                break;
            ++source;
        }
        rank = source * 1000;
        code = reason.mid(slash + 1);
    }
    // A code that is not in the list ends with the list's length as its index, and so sorts after
    // the known reasons of the same source.
    int index = 0;
    for (const auto &entry : reasonList()) {
        if (entry.first == code)
            break;
        ++index;
    }
    return rank + index;
}

QString statementText(const char *name)
{
    QFile file(QStringLiteral(":/kovra/leftout/") + QLatin1String(name) + QStringLiteral(".sql"));
    // A missing resource is thrown rather than read as an empty statement, which could pass for a
    // map that left nothing out. Nothing here catches it, so it ends run() and no partial check is
    // returned.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("the check's statement is missing: ") + name);
    return QString::fromUtf8(file.readAll());
}

// The parameters each statement may take, bound with the values the pack's
// maps run with: the screen's default filters (receipts closed only, every
// reception type; orders invoiced, "R" the operation of container orders
// counted as interstate; the automatic production kind).
void bindParams(data::Query &q, double company, const QDate &from, const QDate &to)
{
    // The three helpers skip a name the statement does not have, which lets one list of values
    // serve all the statements. A statement that gains a parameter needs a line here as well, or
    // it runs without that value being set.
    auto setFloat = [&q](const char *name, double value) {
        if (data::Param *p = q.findParam(QString::fromLatin1(name)))
            p->setAsFloat(value);
    };
    auto setString = [&q](const char *name, const char *value) {
        if (data::Param *p = q.findParam(QString::fromLatin1(name)))
            p->setAsString(QString::fromLatin1(value));
    };
    auto setDate = [&q](const char *name, const QDate &value) {
        if (data::Param *p = q.findParam(QString::fromLatin1(name)))
            p->setAsDate(value);
    };
    setFloat("codigo_empresa", company);
    setDate("data_inicial", from);
    setDate("data_final", to);
    setFloat("abertos", 0);
    setFloat("encerrados", 1);
    setFloat("Todos1", 1);
    for (const char *type : {"TRANSF_P", "RETORNO_E", "TRANSF_T", "COMP_P", "RETORNO_A", "PROD_R"})
        setFloat(type, 1);
    setFloat("Todos2", 0);
    setString("SIT_PED", "F");
    setString("SIT_OP", "R");
    setFloat("emp_permissao", 1);
    setString("operacao", "P");
    setString("especie_movimento", "PRD");
}

// Each statement must return the same nine columns, motivo to peso, whatever map it is for. The
// records keep the statement's row order, and this shows in the PDF: when a reason has too many
// records, the first ones in that order are printed.
QList<LeftOutRecord> readRecords(data::Database &database, const char *statement, double company, const QDate &from,
                                 const QDate &to)
{
    data::Query q(database.alias());
    q.setSql(statementText(statement));
    // Comes after setSql, because the binding asks the query which parameters its statement has,
    // and before open, which runs with them.
    bindParams(q, company, from, to);
    q.open();
    QList<LeftOutRecord> records;
    for (q.first(); !q.eof(); q.next()) {
        LeftOutRecord r;
        r.reason = q.fieldByName(QStringLiteral("motivo")).asString();
        r.movement = q.fieldByName(QStringLiteral("movimento")).asString();
        r.lot = q.fieldByName(QStringLiteral("lote")).asString();
        r.reception = q.fieldByName(QStringLiteral("recepcao")).asString();
        r.order = q.fieldByName(QStringLiteral("pedido")).asString();
        r.product = q.fieldByName(QStringLiteral("produto")).asString();
        r.date = q.fieldByName(QStringLiteral("data")).asDateTime();
        r.head = q.fieldByName(QStringLiteral("cabecas")).asFloat();
        r.kg = q.fieldByName(QStringLiteral("peso")).asFloat();
        records << r;
    }
    q.close();
    return records;
}

QString companyName(data::Database &database, double company)
{
    data::Query q(database.alias());
    q.setSql(QStringLiteral("SELECT e.codigo_empresa, e.razao_social FROM KOVRA_FIS.EMPRESA e WHERE e.codigo_empresa = :codigo_empresa"));
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(company);
    q.open();
    // Starts from the code alone, so a company without a row still gets a caption. With a row the
    // result is like "12 - NAME", and writePdf() relies on that " - " to take the code off again
    // for the author.
    QString name = QString::number(company, 'f', 0);
    if (!q.eof())
        name += QStringLiteral(" - ") + q.fieldByName(QStringLiteral("razao_social")).asString().trimmed();
    q.close();
    return name;
}

// Numbers for the CSV: a dot, no thousands separator, no trailing zeros.
QString csvNumber(double value)
{
    // Six decimals are written and then trimmed: 12.5 becomes "12.500000" and then "12.5". The
    // loop stops once the dot itself is gone, so 100 ends as "100" and keeps its own zeros. A tiny
    // negative such as -0.0000001 is cut down to "-0", which the last line turns into "0".
    QString text = QString::number(value, 'f', 6);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString dateText(const QDateTime &date, const QString &dayFormat, const QString &timeFormat)
{
    // An invalid date, as from a record without one, gives an empty cell.
    if (!date.isValid())
        return {};
    // Midnight is taken to mean a date without a time, so a movement stamped exactly 00:00 shows
    // the day alone. The rows of addNegativeStock() rely on this, being set to the start of their
    // day.
    return date.time() == QTime(0, 0) ? date.toString(dayFormat) : date.toString(dayFormat + QLatin1Char(' ') + timeFormat);
}

const QLocale &plantLocale()
{
    // Fixed rather than taken from the system, so the PDF reads the same on any machine: 12345.5
    // kg is "12.345,500". The CSV does not use it, since csvNumber() writes a dot and no grouping.
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QString kgText(double kg) { return plantLocale().toString(kg, 'f', 3); }
QString headText(double head) { return plantLocale().toString(head, 'f', 0); }

QString movementsText(int count)
{
    // Zero takes the plural form as well.
    return count == 1 ? QStringLiteral("1 movimento") : QStringLiteral("%1 movimentos").arg(count);
}

bool isNegativeStock(const LeftOutRecord &r)
{
    // Compares the whole reason. This works because addNegativeStock() stores the code bare, while
    // the records copied into the stock map carry a "source/" prefix.
    return r.reason == QLatin1String("ESTOQUE_NEGATIVO");
}

// The stock rows shown as 0 (the register's ZERADO): rows of the map, not
// movements. Short, as the map's line must fit the page's width.
QString negativeRowsText(int count)
{
    return count == 1 ? QStringLiteral("1 linha zerada") : QStringLiteral("%1 linhas zeradas").arg(count);
}

} // namespace

double LeftOutMap::head() const
{
    double sum = 0;
    for (const LeftOutRecord &r : records)
        sum += r.head;
    return sum;
}

double LeftOutMap::kg() const
{
    // For the stock map this is a signed sum that also takes in the negative balances, which are
    // not movements. mapLine() therefore adds up its own weight without them.
    double sum = 0;
    for (const LeftOutRecord &r : records)
        sum += r.kg;
    return sum;
}

LeftOutCheck LeftOutCheck::run(data::Database &database, double company, const QDate &from, const QDate &to)
{
    LeftOutCheck check;
    check.company_ = company;
    check.from_ = from;
    check.to_ = to;
    check.companyName_ = companyName(database, company);
    int number = 0;
    for (const MapCheck &m : kMaps) {
        LeftOutMap map;
        map.name = QString::fromLatin1(m.name);
        map.title = QString::fromUtf8(m.title);
        // Counts from 1, so the stock map at index 6 is number 7 and appears as "07" in the PDF.
        map.number = ++number;
        if (m.statement)
            map.records = readRecords(database, m.statement, company, from, to);
        check.maps_.push_back(std::move(map));
    }
    // The stock map's sources ran above with the very filters stock mode
    // gives them.
    LeftOutMap &stock = check.maps_[6];
    // Must follow the loop above, as it copies what that loop read. The reference to the stock map
    // stays valid because only its records grow here, not the vector of maps.
    for (const StockSource &source : kStockSources) {
        const LeftOutMap *origin = check.map(QString::fromLatin1(source.name));
        // Taken by value on purpose: the reason and the sign are changed for the stock map, and
        // the source map's own record must keep both.
        for (LeftOutRecord r : origin->records) {
            // Keeps the same reason from two sources apart, as in "producao/PRODUTO_AUSENTE".
            // reasonText() and reasonRank() split it again at the first slash, so neither a map
            // name nor a code may contain one.
            r.reason = origin->name + QLatin1Char('/') + r.reason;
            r.kg *= source.sign;
            stock.records << r;
        }
    }
    // Makes mapLine() say that there is nothing to check for the product list, instead of claiming
    // that no movement was left out.
    check.maps_[7].checked = false;
    return check;
}

// Needs a check that run() has filled, since it writes straight to index 6. The balance is stored
// as given, without testing that it is below zero, and repeated calls add repeated rows. These
// rows do not change total(), which skips the stock map.
void LeftOutCheck::addNegativeStock(const QDate &date, const QString &category, const QString &sif, double net)
{
    LeftOutRecord r;
    r.reason = QStringLiteral("ESTOQUE_NEGATIVO");
    // Both values go in with one arg() call, so a category that itself contains "%2" is not
    // replaced by the SIF group.
    r.movement = QStringLiteral("categoria %1, grupo SIF %2").arg(category, sif);
    r.date = date.startOfDay();
    r.kg = net;
    maps_[6].records << r;
}

const LeftOutMap *LeftOutCheck::map(const QString &name) const
{
    // The pointer returned leads into maps_, so it is good only while this check exists and its
    // vector is left alone.
    for (const LeftOutMap &m : maps_)
        if (m.name == name)
            return &m;
    return nullptr;
}

int LeftOutCheck::count(const QString &name) const
{
    const LeftOutMap *m = map(name);
    // An unknown name gives 0, the same answer as a map that left nothing out, so a misspelled
    // name does not show.
    return m ? m->count() : 0;
}

int LeftOutCheck::total() const
{
    // The stock map repeats its sources' movements: counted once.
    int sum = 0;
    // With 2 movements left out of production and 3 out of sales, the stock map repeats all 5, and
    // the total is 5 rather than 10.
    for (const LeftOutMap &m : maps_)
        if (m.name != QLatin1String("estoque"))
            sum += m.count();
    return sum;
}

QString LeftOutCheck::reasonText(const QString &map, const QString &reason)
{
    // "producao/PRODUTO_AUSENTE" becomes "Mapa de Produção: Produto não cadastrado". The inner
    // call gets the source's name as its map, and no source is the stock map, so it goes no deeper
    // than one level.
    if (map == QLatin1String("estoque")) {
        const qsizetype slash = reason.indexOf(QLatin1Char('/'));
        if (slash > 0) {
            const QString source = reason.left(slash);
            QString title = source;
            for (const MapCheck &m : kMaps)
                if (source == QLatin1String(m.name))
                    title = QString::fromUtf8(m.title);
            return title + QStringLiteral(": ") + reasonText(source, reason.mid(slash + 1));
        }
    }
    // A code without words is shown as it is, so a reason new to a statement still reaches both
    // files.
    return reasonWords().value(reason, reason);
}

QByteArray LeftOutCheck::csvBytes() const
{
    QByteArray out = csv::record({QStringLiteral("mapa"), QStringLiteral("motivo"), QStringLiteral("descricao_motivo"),
                                  QStringLiteral("movimento"), QStringLiteral("lote"), QStringLiteral("recepcao"),
                                  QStringLiteral("pedido"), QStringLiteral("produto"), QStringLiteral("data"),
                                  QStringLiteral("cabecas"), QStringLiteral("peso_kg")});
    // The values must follow the order of the header above. The stock map's copies are written
    // too, some with their sign turned, so adding up peso_kg over the whole file counts movements
    // twice; filter by mapa first.
    for (const LeftOutMap &m : maps_)
        for (const LeftOutRecord &r : m.records)
            out += csv::record({m.name, r.reason, reasonText(m.name, r.reason), r.movement, r.lot,
                                r.reception, r.order, r.product,
                                dateText(r.date, QStringLiteral("yyyy-MM-dd"), QStringLiteral("HH:mm:ss")),
                                csvNumber(r.head), csvNumber(r.kg)});
    return out;
}

bool LeftOutCheck::writeCsv(const QString &path, QString *error) const
{
    // The bytes are complete before the file is touched. *error is set only on failure and is not
    // checked for null, so the caller must pass a valid pointer.
    if (QString why; !platform::files::writeWhole(path, csvBytes(), &why)) {
        *error = QCoreApplication::translate("LeftOutCheck", "não foi possível gravar %1: %2").arg(path, why);
        return false;
    }
    return true;
}

namespace {

// The layout's fields, in the order of the rows below.
const QStringList &pdfFields()
{
    // Rows are matched to these names by position: 4 group fields, 8 headings and 8 values, 20 in
    // all. A field added here needs its value at the same place in addReasonRows().
    static const QStringList fields{
        QStringLiteral("MAPA"),       QStringLiteral("MAPA_LINHA"), QStringLiteral("MOTIVO"),     QStringLiteral("MOTIVO_LINHA"),
        QStringLiteral("H_MOVIMENTO"), QStringLiteral("H_LOTE"),     QStringLiteral("H_RECEPCAO"), QStringLiteral("H_PEDIDO"),
        QStringLiteral("H_PRODUTO"),  QStringLiteral("H_DATA"),     QStringLiteral("H_CABECAS"),  QStringLiteral("H_PESO"),
        QStringLiteral("MOVIMENTO"),  QStringLiteral("LOTE"),       QStringLiteral("RECEPCAO"),   QStringLiteral("PEDIDO"),
        QStringLiteral("PRODUTO"),    QStringLiteral("DATA"),       QStringLiteral("CABECAS"),    QStringLiteral("PESO")};
    return fields;
}

// The map's own line: what it left out, in all.
QString mapLine(const LeftOutMap &m, const QString &key)
{
    QString line = key + QStringLiteral("  ") + m.title + QStringLiteral(" - ");
    const bool slaughter = m.name == QLatin1String("abate");
    // Negative balances are counted apart because they are rows of the stock map, not movements
    // left out. Three movements of -120 kg in all and two such rows read "07  Mapa de Estoque - 3
    // movimentos fora do mapa, -120,000 kg (os mesmos dos mapas de origem); 2 linhas zeradas."
    int movements = 0, negative = 0;
    double movedKg = 0;
    for (const LeftOutRecord &r : m.records) {
        (isNegativeStock(r) ? negative : movements) += 1;
        movedKg += isNegativeStock(r) ? 0 : r.kg;
    }
    if (!m.checked)
        line += QStringLiteral("não lê movimentos (cadastro de produtos): nada a conferir.");
    else if (movements == 0)
        line += QStringLiteral("nenhum movimento ficou de fora");
    else
        line += QStringLiteral("%1 fora do mapa%2, %3 kg%4")
                    .arg(movementsText(movements),
                         slaughter ? QStringLiteral(", ") + headText(m.head()) + QStringLiteral(" cabeças") : QString(),
                         kgText(movedKg),
                         m.name == QLatin1String("estoque") ? QStringLiteral(" (os mesmos dos mapas de origem)") : QString());
    if (m.checked && negative > 0)
        line += QStringLiteral("; ") + negativeRowsText(negative);
    // The text for an unchecked map already ends with its own full stop.
    if (m.checked)
        line += QLatin1Char('.');
    return line;
}

// One reason's rows of a map: its line, then its first records.
void addReasonRows(const LeftOutMap &m, const QString &key, const QString &line, const QString &reason, QList<QVariantList> *rows)
{
    const QStringList headings{QStringLiteral("Movimento"), QStringLiteral("Lote"),    QStringLiteral("Recepção/NF"),
                               QStringLiteral("Pedido"),    QStringLiteral("Produto"), QStringLiteral("Data"),
                               QStringLiteral("Cabeças"),   QStringLiteral("Peso (kg)")};
    const bool slaughter = m.name == QLatin1String("abate");
    // Points into the map's records instead of copying them, which holds because the map is const
    // and outlives the call.
    QList<const LeftOutRecord *> of;
    double head = 0;
    double kg = 0;
    for (const LeftOutRecord &r : m.records)
        if (r.reason == reason) {
            of << &r;
            head += r.head;
            kg += r.kg;
        }
    const bool stockRows = reason == QLatin1String("ESTOQUE_NEGATIVO");
    QString reasonLine = LeftOutCheck::reasonText(m.name, reason) + QStringLiteral(": ")
                         + (stockRows ? negativeRowsText(int(of.size())) : movementsText(int(of.size())))
                         + (slaughter ? QStringLiteral(", ") + headText(head) + QStringLiteral(" cabeças") : QString())
                         + QStringLiteral(", ") + kgText(kg) + QStringLiteral(" kg");
    // The count and the sums in the line cover the whole group, including the records that are not
    // printed, so the printed rows need not add up to them.
    if (of.size() > LeftOutCheck::recordsPerReason)
        reasonLine += QStringLiteral(" (os %1 primeiros abaixo; todos no CSV)").arg(LeftOutCheck::recordsPerReason);
    for (qsizetype i = 0; i < of.size() && i < LeftOutCheck::recordsPerReason; ++i) {
        const LeftOutRecord &r = *of[i];
        // The reason is joined to the map's key, so one reason in two maps gives two different
        // values, such as "02PRODUTO_AUSENTE" and "03PRODUTO_AUSENTE".
        QVariantList row{key, line, key + reason, reasonLine};
        // Outside the slaughter map the head count's heading and value are left empty, not
        // dropped, so that the later fields keep their positions.
        for (const QString &h : headings)
            row << (slaughter || h != QStringLiteral("Cabeças") ? h : QString());
        row << r.movement << r.lot << r.reception << r.order << r.product
            << dateText(r.date, QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm"))
            << (slaughter ? headText(r.head) : QString()) << kgText(r.kg);
        *rows << row;
    }
}

// The PDF's rows: a map's line alone when it left nothing out, else a group
// per reason in the order of the map's joins.
QList<QVariantList> pdfRows(const std::vector<LeftOutMap> &maps)
{
    QList<QVariantList> rows;
    for (const LeftOutMap &m : maps) {
        const QString key = QStringLiteral("%1").arg(m.number, 2, 10, QLatin1Char('0'));
        const QString line = mapLine(m, key);
        if (m.records.isEmpty()) {
            // A map without records still gets one row, filled up with empty strings to the full
            // 20 fields, so its line is printed.
            QVariantList row{key, line};
            while (row.size() < pdfFields().size())
                row << QString();
            rows << row;
            continue;
        }
        QStringList reasons;
        for (const LeftOutRecord &r : m.records)
            if (!reasons.contains(r.reason))
                reasons << r.reason;
        // Codes missing from reasonList() share one rank within their source; the stable sort
        // leaves those in the order they first appeared.
        std::stable_sort(reasons.begin(), reasons.end(),
                         [](const QString &a, const QString &b) { return reasonRank(a) < reasonRank(b); });
        for (const QString &reason : reasons)
            addReasonRows(m, key, line, reason, &rows);
    }
    return rows;
}

} // namespace

bool LeftOutCheck::writePdf(const QString &path, QString *error, const std::function<QDateTime()> &clock) const
{
    const QList<QVariantList> rows = pdfRows(maps_);
    std::unique_ptr<report::Report> layout;
    // A layout that cannot be loaded comes back as false with the exception's text, before
    // anything is written to the path.
    try {
        layout = report::loadLayout(QStringLiteral(":/kovra/leftout/09-conferencia.json"));
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    report::Report &r = *layout;
    // An empty function leaves the report's own clock in place.
    if (clock)
        r.clock = clock;
    report::MemoryPipeline pipeline(pdfFields(), rows);
    // The report is given a pointer, so the pipeline has to stay in scope until writePdfFile() has
    // returned.
    r.setPipeline(&pipeline);
    // The label names here and below must match those in the layout file.
    r.item<report::LabelItem>(QStringLiteral("lblEmpresa")).setCaption(companyName_);
    // The plant, without its code, as an archival PDF's author.
    r.author = QString(companyName_).remove(QRegularExpression(QStringLiteral("^\\d+ - ")));
    r.item<report::LabelItem>(QStringLiteral("lblPeriodo"))
        .setCaption(from_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + to_.toString(QStringLiteral("dd/MM/yyyy")));
    // Zero means that no movement was left out; the stock map may still list negative balances on
    // the same PDF.
    const int all = total();
    r.item<report::LabelItem>(QStringLiteral("lblTotal"))
        .setCaption(all == 0 ? QStringLiteral("Nenhum movimento do período ficou fora dos mapas.")
                               : QStringLiteral("Total: %1 fora dos mapas (o Mapa de Estoque repete os dos mapas de origem e não é somado).")
                                     .arg(movementsText(all)));

    // Beside the target under a temporary name, taking the name only when
    // whole; archival like the maps when the pack asks for it.
    try {
        report::writePdfFile(r, path);
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace kovra::host
