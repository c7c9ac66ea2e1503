// The host: plays the ERP that owns the database connection and loads the
// PCP063 module. It opens the connection, prepares its session, writes the
// session rows for the module, loads the module and calls its three exports
// in order.

#include "BatchOptions.h"
#include "BatchRun.h"
#include "HostSettings.h"
#include "LogRules.h"
#include "Messages.h"
#include "OutputFiles.h"
#include "PackFolder.h"
#include "PackRun.h"
#include "Watchdog.h"
#include "PackCorrections.h"
#include "PackVerify.h"
#include "SampleRun.h"
#include "SafeFiles.h"
#include "DatabaseError.h"
#include "Exports.h"
#include "HostHandle.h"
#include "HostSession.h"
#include "DeploymentSettings.h"
#include "PlantClock.h"
#include "Translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <dlfcn.h>

using namespace kovra;
using kovra::host::oneLine;
using kovra::host::shown;

namespace {

// Prints one line to standard error in the terminal's encoding and returns. It neither ends the
// program nor sets a status: the caller picks the exit status and closes whatever is open.
void fail(const QString &message)
{
    std::fprintf(stderr, "kovra-host: %s\n", message.toLocal8Bit().constData());
}

// The connection when none is given: KOVRA_CONNINFO, else the service
// PGSERVICE names (alone: the settings' server would override its host,
// port and database), else the deployment settings (server, login and
// passfile of the private cluster).
QString defaultConninfo(const module::DeploymentSettings &settings)
{
    // An unset variable and one set to an empty text read the same here, so either way the next
    // source is tried. PGSERVICE below is tested the same way.
    const QString fromEnvironment = qEnvironmentVariable("KOVRA_CONNINFO");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (const QString service = qEnvironmentVariable("PGSERVICE"); !service.isEmpty())
        return QStringLiteral("service=") + host::conninfoValue(service);
    // server_name goes in unquoted, as the start of the string, so it can carry several libpq
    // keywords at once. The login and the passfile are single values and are added after it, each
    // left out when its setting is empty.
    QString info = settings.value(QStringLiteral("database"), QStringLiteral("server_name"));
    const QString user = settings.value(QStringLiteral("database"), QStringLiteral("user_name"));
    const QString passfile = settings.value(QStringLiteral("database"), QStringLiteral("passfile"));
    // Quoted, so that a value cannot add keywords of its own.
    if (!user.isEmpty())
        info += QStringLiteral(" user=") + host::conninfoValue(user);
    if (!passfile.isEmpty())
        info += QStringLiteral(" passfile=") + host::conninfoValue(passfile);
    return info;
}

// Before Qt reads the command line: a run without a window must never try
// to open one, whichever form its option takes (--pack DIR, --pack=DIR).
bool batchRequested(int argc, char *argv[])
{
    // Works on the raw argv, since no QCoreApplication exists yet. Index 0 is the program's own
    // name.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            break;
        // The "=" belongs to each prefix, so --packs, an option of --sample, is not taken for
        // --pack. --batch carries no value and has no "=" form.
        if (arg == "--batch" || arg == "--pack" || arg.startsWith("--pack=") || arg == "--verify-pack"
            || arg.startsWith("--verify-pack=") || arg == "--sample" || arg.startsWith("--sample="))
            return true;
    }
    return false;
}

// Help and version need no window: answered on any machine, a server
// without a display included.
bool onlyInformationRequested(int argc, char *argv[])
{
    // The answer outranks batchRequested() in main: with both true, neither the signal cleanup nor
    // the offscreen platform is set up, because nothing will be written.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--") // what follows are values, not options
            break;
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

// The language the messages speak from the first one on, the command
// line's own refusals included; a bad value is refused later, in
// Portuguese.
int requestedLanguage(int argc, char *argv[])
{
    // Stays in force when the option is missing. The loop below runs to the end, so of two
    // --language options the last one counts, as it does for parser.value() later.
    int language = platform::Portuguese;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        QByteArray value;
        // The separate form takes the next word and steps over it. In the joined form sizeof
        // counts the closing zero of the literal, hence the 1 taken off: 12 - 1 = 11 characters
        // are skipped and "--language=3" leaves "3".
        if (arg == "--language" && i + 1 < argc)
            value = argv[++i];
        else if (arg.startsWith("--language="))
            value = arg.mid(int(sizeof "--language=") - 1);
        else
            continue;
        bool ok = false;
        const int n = value.toInt(&ok);
        // A text that is no number, or a number outside the languages, falls back without a
        // message. With --language 7 the messages are in Portuguese, and the range check in main
        // then refuses the 7.
        language = ok && n >= platform::Portuguese && n <= platform::English ? n : platform::Portuguese;
    }
    return language;
}

// The window needs a display; without one Qt would abort the program
// before a word of explanation.
bool displayAvailable()
{
    // One variable with a value is enough. QT_QPA_PLATFORM counts because it may name a platform
    // that needs no display, such as offscreen. An empty variable counts as unset.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Finds the module's window by its object name, since the export hands back no pointer to it. A
// window that exists but is hidden does not count. Null means no screen is open; the pointer is
// not the caller's to delete.
QWidget *openedScreen()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_RMapa_SIGSIF_PCP063") && w->isVisible())
            return w;
    return nullptr;
}

// Returns an invalid date both for a wrong form and for a day that does not exist, so callers test
// isValid() and, where the message must differ, match the form again.
QDate dateOption(const QString &text)
{
    // Two digits each, as the screen's date fields take them: 1/3/2026 or
    // 2026-03-01 are refused, never read another way.
    static const QRegularExpression form(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    if (!form.match(text).hasMatch())
        return {};
    // The pattern lets 31/02/2026 through, as it looks at digits alone; the calendar is checked
    // here, and that text gives an invalid date.
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

// What the help says after the options: the maps and the exit statuses.
QString helpEpilogue()
{
    // The names come from the same table as the help of --map, so a map added there shows up in
    // both. The statuses are written out by hand: a change to what main returns has to be made in
    // this text too.
    QStringList names;
    for (const host::BatchMap &map : host::batchMaps())
        names << map.name;
    return QCoreApplication::translate("kovra-host", "Mapas (--map): %1.\n"
                      "\n"
                      "Status de saída:\n"
                      "  0  impresso (o caminho do PDF na saída padrão); pacote: todos os mapas impressos ou sem "
                      "movimento; --verify-pack: nenhum mapa alterado\n"
                      "  1  falhou: o banco de dados, um arquivo que não pôde ser gravado, o watchdog, um sinal\n"
                      "  2  recusado: uma opção ou configuração inválida, ou a tela recusou os dados (a mensagem dela "
                      "na saída de erros)\n"
                      "  3  o mapa não teve movimento (o aviso da tela na saída de erros)\n"
                      "  4  --verify-pack: os registros mudaram depois que o pacote foi arquivado; --sample: uma linha "
                      "da amostra difere dos registros\n"
                      "130  interrompido (Ctrl+C)\n")
        .arg(names.join(QStringLiteral(", ")));
}

// The file options whose value is a name on disk.
constexpr const char *kFileOptions[] = {"pdf", "csv", "pack", "verify-pack", "corrections", "sample", "packs"};

// A file name given in bytes that are not UTF-8 would be written under
// another name (the bytes replaced): refused instead, before Qt reads the
// arguments. Returns the option, or null.
const char *fileNameNotUtf8(int argc, char *argv[])
{
    // Compares the bytes of argv, not the parser's texts: once decoded, a replaced byte can no
    // longer be told from what was typed.
    for (int i = 1; i < argc; ++i) {
        for (const char *option : kFileOptions) {
            const QByteArray flag = QByteArray("--") + option;
            const QByteArray arg(argv[i]);
            QByteArray value;
            // The index does not move on after a separate value, so that word is looked at again
            // as an option in the next round. A flag at the very end has no value to check, and
            // the parser refuses it.
            if (arg == flag && i + 1 < argc)
                value = argv[i + 1];
            else if (arg.startsWith(flag + '='))
                value = arg.mid(flag.size() + 1);
            else
                continue;
            // Valid UTF-8 survives the way to QString and back unchanged. A lone byte E9, a
            // Latin-1 "é", is decoded as the replacement character and comes back as the three
            // bytes EF BF BD, so the two differ. The pointer returned is into kFileOptions and
            // stays valid.
            if (QString::fromUtf8(value).toUtf8() != value)
                return option;
        }
    }
    return nullptr;
}

// Qt reads "-batch" as the short options b, a, t, c and h; the user meant a
// long option, or wrote one that does not exist. The message says which.
// Empty when no such word is on the command line.
QString singleDashWord(const QStringList &arguments, const QList<QCommandLineOption> &options)
{
    // The pointer is into the caller's list and is good for as long as that list is unchanged.
    // Null means no option has that name.
    auto optionNamed = [&](const QString &name) -> const QCommandLineOption * {
        for (const QCommandLineOption &o : options)
            if (o.names().contains(name))
                return &o;
        return nullptr;
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--"))
            break;
        if (arg.startsWith(QLatin1String("--"))) {
            // The value of "--option value" is no option of its own.
            const QCommandLineOption *o = optionNamed(arg.mid(2));
            // An option with a value name takes the next word, which may itself begin with a dash,
            // as in --pdf -x.pdf. The joined form --pdf=x.pdf matches no name here, so nothing is
            // skipped, which is right: its value is in the same word.
            if (o && !o->valueName().isEmpty())
                ++i;
            continue;
        }
        // A word without a dash, a lone "-" and a single short option such as -h are not what is
        // looked for here.
        if (!arg.startsWith(QLatin1Char('-')) || arg.size() < 3)
            continue;
        // Short options run together (-hv) are Qt's to read.
        if (std::all_of(arg.begin() + 1, arg.end(), [](QChar c) { return QStringLiteral("hv?").contains(c); }))
            continue;
        // Drops the dash and anything from "=" on: -pdf=x.pdf gives "pdf", a known long option,
        // and the message can then spell out --pdf. A name that is not known gets the other
        // message below.
        const QString name = arg.mid(1).section(QLatin1Char('='), 0, 0);
        if (optionNamed(name))
            return QCoreApplication::translate("kovra-host", "%1: as opções longas começam com dois traços: --%2")
                .arg(shown(arg), name);
        return QCoreApplication::translate("kovra-host", "%1: opção desconhecida (as opções longas começam com dois "
                                                         "traços; veja --help)")
            .arg(shown(arg));
    }
    return {};
}

// The period of --month, or of --from and --to (today, the plant's, by
// default); false, with the messages
// on standard error, on a bad one.
bool readPeriod(const QCommandLineParser &parser, const QCommandLineOption &month, const QCommandLineOption &from,
                const QCommandLineOption &to, const QDate &today, QDate *first, QDate *last)
{
    // --month settles both ends of the period and returns from here; --from and --to are refused
    // beside it rather than overruled. On a false return the two dates must not be used.
    if (parser.isSet(month)) {
        if (parser.isSet(from) || parser.isSet(to)) {
            fail(QCoreApplication::translate("kovra-host", "--month dá o período inteiro: não vai com --from nem --to"));
            return false;
        }
        static const QRegularExpression form(QStringLiteral("^[0-9]{2}/[0-9]{4}$"));
        const QString text = parser.value(month);
        // The month is read as its first day: 02/2026 becomes 01/02/2026. The last day is one
        // month on and one day back, 01/03/2026 and then 28/02/2026, which gives the right length
        // for every month, leap years included.
        const QDate day = form.match(text).hasMatch()
                              ? QDate::fromString(QStringLiteral("01/") + text, QStringLiteral("dd/MM/yyyy"))
                              : QDate();
        if (!day.isValid()) {
            // The form is matched again to choose the message: 13/2026 is written correctly but is
            // no month, while 3/2026 is not in the form mm/aaaa.
            fail(form.match(text).hasMatch()
                     ? QCoreApplication::translate("kovra-host", "--month: o mês %1 não existe").arg(shown(text))
                     : QCoreApplication::translate("kovra-host", "--month: não é um mês escrito mm/aaaa: %1").arg(shown(text)));
            return false;
        }
        *first = day;
        *last = day.addMonths(1).addDays(-1);
        return true;
    }
    *first = parser.isSet(from) ? dateOption(parser.value(from)) : today;
    *last = parser.isSet(to) ? dateOption(parser.value(to)) : *first;
    // The last day falls back on the first, so --from 05/03/2026 alone is a period of one day, and
    // --to alone starts today. A bad --from without a --to therefore leaves both dates invalid.
    if (!first->isValid() || !last->isValid()) {
        // The screen's own first check, then which option and the form the
        // dates are written in.
        std::fprintf(stderr, "%s\n", QStringLiteral("Data Inicial ou Data Final Inválida!").toLocal8Bit().constData());
        static const QRegularExpression form(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
        for (const QCommandLineOption *option : {&from, &to}) {
            // An option that was not given is passed over even if its date came out invalid by way
            // of the other one, so the user is told about the option that was typed. When both are
            // bad, both are reported.
            if (!parser.isSet(*option) || dateOption(parser.value(*option)).isValid())
                continue;
            const QString text = parser.value(*option);
            // 31/02/2026 is written as asked: the day is what is wrong.
            fail(form.match(text).hasMatch()
                     ? QCoreApplication::translate("kovra-host", "--%1: o dia %2 não existe")
                           .arg(option->names().first(), shown(text))
                     : QCoreApplication::translate("kovra-host", "--%1: não é uma data escrita dd/mm/aaaa: %2")
                           .arg(option->names().first(), shown(text)));
        }
        return false;
    }
    return true;
}

} // namespace

// Goes from the cheapest check to the dearest: the command line, the target names, the packs'
// files, the settings, and only then the database and the module. Up to the connection a plain
// return is enough. After it each way out must close the handle, and once the module is loaded the
// library as well. Status 2 is a refusal, 1 a failure; the runs at the end add their own.
int main(int argc, char *argv[])
{
    // A batch run has no window: the screen works on the offscreen platform.
    // Its signals remove what it was writing from the first moment on.
    const bool unattended = batchRequested(argc, argv);
    const bool onlyInformation = onlyInformationRequested(argc, argv);
    if (unattended && !onlyInformation) {
        // The three calls come before the application object is built: Qt picks its platform in
        // that constructor, so a later change of QT_QPA_PLATFORM would have no effect. A value the
        // user set is overwritten for a run without a window.
        host::OutputFiles::installSignalCleanup();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        host::installUnattendedMessageHandler();
    }
    // Help, version, and a window without a display to open it on: no
    // windowing at all, so that the answer (or the refusal) is given on any
    // machine.
    const bool windowless = onlyInformation || (!unattended && !displayAvailable());
    // Declared ahead of the parser, the plans and the window answerer, so it is destroyed after
    // them on every return. Locals that use Qt may rely on it to the end of main.
    std::unique_ptr<QCoreApplication> app;
    if (windowless)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kovra-host"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOVRA_VERSION));
    // The screen's translations speak for the host too.
    platform::setLanguage(requestedLanguage(argc, argv));
    // Has to follow setLanguage(): the signal handlers went in at the top of main, before a
    // language was chosen.
    if (unattended && !onlyInformation)
        host::OutputFiles::translateSignalMessage();

    // The option texts below are translated at the moment each option is built, so this whole part
    // has to stay after setLanguage().
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("kovra-host", "Abre a tela PCP063 (Relatório Mapa SIGSIF) no banco de dados da planta; sem janela, gera os mapas "
                   "em PDF e CSV (--batch), o pacote de arquivamento do mês (--pack), confere um pacote "
                   "(--verify-pack) e prepara a amostra trimestral da inspeção (--sample)."));
    const QCommandLineOption conninfoOption(QStringLiteral("conninfo"),
        QCoreApplication::translate("kovra-host", "Texto de conexão do libpq (padrão: KOVRA_CONNINFO, senão as configurações de implantação)."),
        QStringLiteral("conninfo"));
    const QCommandLineOption moduleOption(QStringLiteral("module"),
        QCoreApplication::translate("kovra-host", "O módulo a carregar (padrão: kovra_sigsif.so ao lado deste programa)."), QCoreApplication::translate("kovra-host", "caminho"));
    const QCommandLineOption languageOption(QStringLiteral("language"),
        QCoreApplication::translate("kovra-host", "Idioma das telas e mensagens: 1 português, 2 espanhol, 3 inglês (padrão 1)."), QStringLiteral("n"),
        QStringLiteral("1"));
    const QCommandLineOption companyOption(QStringLiteral("company"),
        QCoreApplication::translate("kovra-host", "A empresa padrão da sessão (padrão 1)."), QCoreApplication::translate("kovra-host", "código"), QStringLiteral("1"));
    const QCommandLineOption nonModalOption(QStringLiteral("non-modal"),
        QCoreApplication::translate("kovra-host", "Abre a tela não modal e roda até ela ser fechada."));
    const QCommandLineOption batchOption(QStringLiteral("batch"),
        QCoreApplication::translate("kovra-host", "Gera um mapa sem janela e o imprime em --pdf."));
    QStringList mapNames;
    for (const host::BatchMap &map : host::batchMaps())
        mapNames << map.name;
    // Has no default value, because its absence means something: the ticked boxes decide. That is
    // why the check of the name further down asks isSet() first.
    const QCommandLineOption mapOption(QStringLiteral("map"),
        QCoreApplication::translate("kovra-host", "O mapa de uma execução em lote: %1. Sem ela, decidem as caixas marcadas com --tick; sem elas, "
                   "abate.").arg(mapNames.join(QStringLiteral(", "))),
        QCoreApplication::translate("kovra-host", "mapa"));
    const QCommandLineOption fromOption(QStringLiteral("from"),
        QCoreApplication::translate("kovra-host", "Primeiro dia do período (dd/mm/aaaa; padrão hoje)."), QCoreApplication::translate("kovra-host", "data"));
    const QCommandLineOption toOption(QStringLiteral("to"),
        QCoreApplication::translate("kovra-host", "Último dia do período (dd/mm/aaaa; padrão o primeiro dia)."), QCoreApplication::translate("kovra-host", "data"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"),
        QCoreApplication::translate("kovra-host", "O arquivo PDF em que a execução em lote imprime."), QCoreApplication::translate("kovra-host", "arquivo"));
    const QCommandLineOption csvOption(QStringLiteral("csv"),
        QCoreApplication::translate("kovra-host", "Grava também as linhas do mapa neste arquivo CSV."), QCoreApplication::translate("kovra-host", "arquivo"));
    const QCommandLineOption setOption(QStringLiteral("set"),
        QCoreApplication::translate("kovra-host", "Preenche o controle NOME da tela como um usuário (foco, valor, saída). Repetível."),
        QCoreApplication::translate("kovra-host", "NOME=VALOR"));
    const QCommandLineOption tickOption(QStringLiteral("tick"),
        QCoreApplication::translate("kovra-host", "Clica na caixa NOME quando ela não está marcada. Repetível."), QCoreApplication::translate("kovra-host", "NOME"));
    const QCommandLineOption untickOption(QStringLiteral("untick"),
        QCoreApplication::translate("kovra-host", "Clica na caixa NOME quando ela está marcada. Repetível."), QCoreApplication::translate("kovra-host", "NOME"));
    const QCommandLineOption packOption(QStringLiteral("pack"),
        QCoreApplication::translate("kovra-host", "Gera todos os mapas nesta pasta: o pacote de arquivamento do mês."), QCoreApplication::translate("kovra-host", "pasta"));
    const QCommandLineOption monthOption(QStringLiteral("month"),
        QCoreApplication::translate("kovra-host", "O mês (mm/aaaa) de uma execução em lote ou de um pacote, em vez de --from e --to."),
        QCoreApplication::translate("kovra-host", "mês"));
    const QCommandLineOption verifyOption(QStringLiteral("verify-pack"),
        QCoreApplication::translate("kovra-host", "Confere um pacote arquivado: seus arquivos contra o SHA256SUMS, seus mapas gerados de novo contra "
                   "seus CSVs (status 4: os registros mudaram depois do arquivamento)."),
        QCoreApplication::translate("kovra-host", "pasta"));
    const QCommandLineOption correctionsOption(QStringLiteral("corrections"),
        QCoreApplication::translate("kovra-host", "Com --verify-pack: grava neste PDF (e no CSV ao lado dele, o mesmo nome com .csv), fora da "
                   "pasta do pacote, as linhas dos mapas a corrigir no SIGSIF e os registros que as movem."),
        QCoreApplication::translate("kovra-host", "arquivo.pdf"));
    const QCommandLineOption sampleOption(QStringLiteral("sample"),
        QCoreApplication::translate("kovra-host", "Prepara nesta pasta a amostra trimestral da inspeção: os dias sorteados dos pacotes "
                   "do trimestre, cada linha arquivada ao lado dos seus registros de agora (status 4: uma difere)."),
        QCoreApplication::translate("kovra-host", "pasta"));
    const QCommandLineOption quarterOption(QStringLiteral("quarter"),
        QCoreApplication::translate("kovra-host", "O trimestre da amostra (q/aaaa, 1 a 4)."), QCoreApplication::translate("kovra-host", "trimestre"));
    const QCommandLineOption packsOption(QStringLiteral("packs"),
        QCoreApplication::translate("kovra-host", "Os três pacotes do trimestre, um por mês, separados por vírgulas (só lidos)."),
        QCoreApplication::translate("kovra-host", "pastas"));
    // The default is a text that the parser returns when the option is absent, and sample.days is
    // set from it. A change of the default belongs here and in the help text; the 10 in
    // SampleOptions is overwritten.
    const QCommandLineOption daysOption(QStringLiteral("days"),
        QCoreApplication::translate("kovra-host", "Quantos dias a amostra sorteia (padrão 10)."), QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QCoreApplication::translate("kovra-host", "A semente do sorteio, para repetir um sorteio (a amostra imprime a que usou)."),
        QCoreApplication::translate("kovra-host", "semente"));
    const QCommandLineOption datesOption(QStringLiteral("dates"),
        QCoreApplication::translate("kovra-host", "Os dias da amostra (dd/mm/aaaa, separados por vírgulas), em vez do sorteio."),
        QCoreApplication::translate("kovra-host", "datas"));
    // This one list feeds both the parser and singleDashWord(). An option declared above but left
    // out here would be refused as unknown.
    QList<QCommandLineOption> allOptions{conninfoOption, moduleOption, languageOption, companyOption, nonModalOption,
                                         batchOption,    mapOption,    fromOption,     toOption,      pdfOption,
                                         csvOption,      setOption,    tickOption,     untickOption,  packOption,
                                         monthOption,    verifyOption, correctionsOption, sampleOption, quarterOption,
                                         packsOption,    daysOption,   seedOption,     datesOption};
    parser.addOptions(allOptions);
    const QList<host::Shorthand> &shorthands = host::shorthands();
    QList<QCommandLineOption> shorthandOptions;
    for (const host::Shorthand &s : shorthands) {
        // The help of a shorthand comes from its table and is looked up under the context
        // BatchOptions, not the host's own.
        const QString help = QCoreApplication::translate("BatchOptions", s.help.toUtf8().constData());
        // A shorthand without a value name is a plain flag. Giving the parser an empty value name
        // is what makes an option take no value, so the two constructors keep the cases apart. The
        // options are also collected for singleDashWord().
        shorthandOptions << (s.valueName.isEmpty() ? QCommandLineOption(s.name, help)
                                                   : QCommandLineOption(s.name, help, s.valueName));
        parser.addOption(shorthandOptions.last());
    }
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    // addHelpOption() makes the parser know help-all as well but returns the help option alone. A
    // bare option of that name is added to the list, not to the parser, so that -help-all gets the
    // hint about two dashes.
    allOptions << shorthandOptions << helpOption << versionOption
               << QCommandLineOption(QStringLiteral("help-all"));
    // A bad command line is status 2, as every other refused option.
    if (!parser.parse(QCoreApplication::arguments())) {
        // parse() is used instead of process(), which would print Qt's own text and end the
        // program with its own status. The search for a single dash runs after a failure alone;
        // when it finds nothing, the parser's own message is shown.
        const QString singleDash = singleDashWord(QCoreApplication::arguments(), allOptions);
        fail(singleDash.isEmpty() ? shown(parser.errorText()) : singleDash);
        return 2;
    }
    // Answered ahead of the checks on modes and values, so help is given even beside options that
    // exclude one another. The text is put together here because showHelp() would exit before the
    // list of maps and statuses.
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs((parser.helpText() + QLatin1Char('\n') + helpEpilogue()).toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (const char *option = fileNameNotUtf8(argc, argv)) {
        fail(QCoreApplication::translate("kovra-host", "--%1: o nome do arquivo não é texto UTF-8; informe o nome em UTF-8").arg(QLatin1String(option)));
        return 2;
    }
    for (const char *option : kFileOptions) {
        const QString name = QString::fromLatin1(option);
        // isSet() is asked first because value() also returns an empty text for an option that was
        // never given. Both --pdf= and --pdf "" end up here.
        if (parser.isSet(name) && parser.value(name).isEmpty()) {
            fail(QCoreApplication::translate("kovra-host", "--%1 precisa de um nome, não de um texto vazio").arg(name));
            return 2;
        }
    }

    const bool batchRun = parser.isSet(batchOption);
    const bool packRun = parser.isSet(packOption);
    const bool verifyRun = parser.isSet(verifyOption);
    const bool sampleRun = parser.isSet(sampleOption);
    // The flags are added up as numbers. Past this point at most one of the four is true, so the
    // order of the if chains below does not matter; none of them true means the window.
    if (int(packRun) + int(batchRun) + int(verifyRun) + int(sampleRun) > 1) {
        fail(QCoreApplication::translate("kovra-host", "--pack, --batch, --verify-pack e --sample excluem umas às outras"));
        return 2;
    }
    {
        // Each mode takes its own options; one it would ignore is refused.
        QSet<QString> taken{QStringLiteral("conninfo"), QStringLiteral("module"), QStringLiteral("language"),
                            QStringLiteral("company")};
        const QStringList period{QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("month")};
        const QStringList controls{QStringLiteral("set"), QStringLiteral("tick"), QStringLiteral("untick")};
        QString mode;
        if (batchRun) {
            mode = QStringLiteral("--batch");
            for (const QCommandLineOption &o : {batchOption, mapOption, pdfOption, csvOption})
                taken.insert(o.names().first());
            for (const host::Shorthand &s : shorthands)
                taken.insert(s.name);
            // The controls and shorthands are taken by --batch; --pack takes the controls but not
            // the shorthands, which are refused there by name.
            taken.unite(QSet<QString>(period.begin(), period.end())).unite(QSet<QString>(controls.begin(), controls.end()));
        } else if (packRun) {
            mode = QStringLiteral("--pack");
            taken.insert(packOption.names().first());
            taken.unite(QSet<QString>(period.begin(), period.end())).unite(QSet<QString>(controls.begin(), controls.end()));
        } else if (verifyRun) {
            // The company and the period are the pack's own.
            mode = QStringLiteral("--verify-pack");
            // Assigned, not inserted: this replaces the starting set and so drops --company, which
            // the other modes accept.
            taken = {QStringLiteral("conninfo"), QStringLiteral("module"), QStringLiteral("language"),
                     verifyOption.names().first(), correctionsOption.names().first()};
        } else if (sampleRun) {
            mode = QStringLiteral("--sample");
            // --from and --to are left out, so --month stands alone in a sample and readPeriod()
            // below cannot meet the clash between them.
            for (const QCommandLineOption &o : {sampleOption, quarterOption, packsOption, daysOption, seedOption, datesOption, monthOption})
                taken.insert(o.names().first());
        } else {
            taken.insert(nonModalOption.names().first());
        }
        // optionNames() lists what was really on the command line, not the defaults, so the
        // defaults of --days or --language do not trip a mode that has no use for them. An option
        // given twice is looked at twice, without harm.
        for (const QString &name : parser.optionNames()) {
            if (taken.contains(name))
                continue;
            fail(mode.isEmpty() ? QCoreApplication::translate("kovra-host", "--%1 é uma opção de --batch ou --pack; a janela da tela não a aceita").arg(name)
                                : QCoreApplication::translate("kovra-host", "--%1 não é uma opção de %2").arg(name, mode));
            return 2;
        }
    }

    host::HostOptions options;
    bool ok = false;
    options.language = parser.value(languageOption).toInt(&ok);
    // A text that is no number leaves ok false; the range shuts out numbers such as 0 or 4. The
    // same flag is used again for the company.
    if (!ok || options.language < 1 || options.language > 3) {
        fail(QCoreApplication::translate("kovra-host", "--language deve ser 1, 2 ou 3"));
        return 2;
    }
    // Read with a decimal point whatever the locale, so "1,5" is refused. A verify accepts no
    // --company: the default 1 passes here and is replaced by the pack's company later.
    options.company = parser.value(companyOption).toDouble(&ok);
    if (!ok) {
        fail(QCoreApplication::translate("kovra-host", "--company deve ser um número"));
        return 2;
    }
    // Every option of the window was checked; it has nowhere to open.
    if (windowless) {
        // Status 1 and not 2: the command line was right, but this machine cannot carry it out.
        fail(QCoreApplication::translate("kovra-host", "não há tela (DISPLAY) onde abrir a janela; sem tela, use --batch, --pack, --verify-pack ou --sample "
                        "(veja --help)"));
        return 1;
    }
    // The control options, in the order the command line gives them.
    QList<host::BatchAction> actions;
    // Counts how often each option name has come by. optionNames() keeps order and repeats, while
    // values() lists the values of one option. For --set A=1 --tick B --set C=2 the indexes are 0,
    // 0 and 1, so the second --set picks C=2 and the actions stay in the order typed.
    QHash<QString, int> seen;
    for (const QString &name : parser.optionNames()) {
        const int index = seen[name]++;
        QString error;
        if (name == setOption.names().first()) {
            const QString text = parser.values(setOption).value(index);
            const int eq = text.indexOf(QLatin1Char('='));
            // -1 means there is no "=", 0 that the name before it is empty. The split is at the
            // first one: A=B=C sets A to "B=C", and A= sets A to an empty text.
            if (eq <= 0) {
                fail(QCoreApplication::translate("kovra-host", "--set precisa de NOME=VALOR: %1").arg(shown(text)));
                return 2;
            }
            actions << host::BatchAction{host::BatchAction::Set, text.left(eq), text.mid(eq + 1),
                                         QStringLiteral("--set ") + shown(text)};
        } else if (name == tickOption.names().first() || name == untickOption.names().first()) {
            const bool tick = name == tickOption.names().first();
            const QString box = parser.values(name).value(index);
            actions << host::BatchAction{tick ? host::BatchAction::Tick : host::BatchAction::Untick, box, {},
                                         QStringLiteral("--") + name + QLatin1Char(' ') + shown(box)};
        } else {
            // Any other option, such as --pdf or --from, matches no shorthand and adds nothing.
            for (int i = 0; i < shorthands.size(); ++i) {
                if (shorthands[i].name != name)
                    continue;
                const QString value = shorthands[i].valueName.isEmpty() ? QString() : parser.values(name).value(index);
                const QString option = QStringLiteral("--") + name + (value.isEmpty() ? QString() : QLatin1Char(' ') + shown(value));
                // The expansion receives the shared list, so its actions take their place among
                // the --set and --tick options around it. On a refusal the reason is in error, and
                // the option is put in front of it as it was typed.
                if (!shorthands[i].expand(value, option, &actions, &error)) {
                    fail(option + QStringLiteral(": ") + error);
                    return 2;
                }
            }
        }
    }
    // Read here for the plant's date, which the default period is; checked
    // below, once the command line is.
    const auto settings = module::DeploymentSettings::load();
    // The date in the plant's time zone, not the machine's: around midnight the two can be a day
    // apart, and a run without dates would print the wrong day.
    const QDate today = platform::plantNow(settings.timeZone()).date();
    host::PackOptions pack;
    if (packRun) {
        if (!readPeriod(parser, monthOption, fromOption, toOption, today, &pack.from, &pack.to))
            return 2;
    }
    host::BatchOptions batch;
    if (batchRun) {
        batch.map = parser.value(mapOption);
        batch.company = options.company;
        // Made absolute at once, so the checks, the run and the path printed at the end all mean
        // the same file.
        batch.pdf = QFileInfo(parser.value(pdfOption)).absoluteFilePath();
        // An empty path stands for "no CSV"; the check of the targets below passes it over.
        batch.csv = parser.isSet(csvOption) ? QFileInfo(parser.value(csvOption)).absoluteFilePath() : QString();
        batch.actions = actions;
        if (!parser.isSet(pdfOption)) {
            fail(QCoreApplication::translate("kovra-host", "uma execução em lote precisa de --pdf"));
            return 2;
        }
        // An absent --map leaves batch.map empty, which is not an unknown map: the run then goes
        // by the boxes. A name is checked only when one was given.
        if (parser.isSet(mapOption) && !host::batchMapNamed(batch.map)) {
            fail(host::unknownMapText(shown(batch.map)));
            return 2;
        }
        if (!readPeriod(parser, monthOption, fromOption, toOption, today, &batch.from, &batch.to))
            return 2;
    }
    // A target that is not a regular file (a device, a FIFO, a socket, a
    // folder) would be replaced by the map's file: refused before any work.
    if (batchRun) {
        const std::pair<const QCommandLineOption *, QString> targets[] = {{&pdfOption, batch.pdf}, {&csvOption, batch.csv}};
        for (const auto &[option, path] : targets) {
            // targetProblem() returns an empty text when there is nothing against the name, so the
            // loop goes on; the first target with a problem ends the run.
            if (path.isEmpty() || kovra::platform::files::targetProblem(path).isEmpty())
                continue;
            fail(QCoreApplication::translate("kovra-host", "--%1: %2 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um soquete); "
                            "informe o nome de um arquivo")
                     .arg(option->names().first(), path));
            return 2;
        }
    }
    if (packRun) {
        // Asked before the settings and the database, so a folder that cannot take the pack costs
        // no connection. pack itself is filled in later, once the host settings are read.
        if (const QString refusal = host::packFolderRefusal(parser.value(packOption)); !refusal.isEmpty()) {
            fail(refusal);
            return 2;
        }
    }
    // Declared here and not inside the block that fills it, because the plan holds the locks on
    // the packs' folders: they must last until runSample() is done.
    host::sample::SamplePlan samplePlan;
    if (sampleRun) {
        host::sample::SampleOptions sample;
        sample.out = QFileInfo(parser.value(sampleOption)).absoluteFilePath();
        sample.company = options.company;
        if (!parser.isSet(quarterOption) || !host::sample::parseQuarter(parser.value(quarterOption), &sample.quarter)) {
            // One condition covers two cases, an absent option and one that cannot be read; the
            // message is chosen by asking isSet() again.
            fail(parser.isSet(quarterOption)
                     ? QCoreApplication::translate("kovra-host", "--quarter: não é um trimestre escrito q/aaaa (1 a 4): %1").arg(shown(parser.value(quarterOption)))
                     : QCoreApplication::translate("kovra-host", "a amostra precisa de --quarter"));
            return 2;
        }
        if (!parser.isSet(packsOption)) {
            fail(QCoreApplication::translate("kovra-host", "a amostra precisa de --packs"));
            return 2;
        }
        // A doubled or trailing comma gives an empty part, which is refused: made absolute, it
        // could no longer be told from a real name. That there are three packs, and of the right
        // months, is for prepareSample() to check.
        for (const QString &dir : parser.value(packsOption).split(QLatin1Char(','))) {
            if (dir.isEmpty()) {
                fail(QCoreApplication::translate("kovra-host", "--packs: um dos pacotes é um nome vazio"));
                return 2;
            }
            sample.packs << QFileInfo(dir).absoluteFilePath();
        }
        // Digits alone, so a sign or a blank is refused. Eighteen digits stay below the limit of a
        // quint64, so the seed read further down cannot overflow.
        static const QRegularExpression number(QStringLiteral("^[0-9]{1,18}$"));
        const QString days = parser.value(daysOption);
        // A number with more digits than an int can hold makes toInt() return 0, and so does a
        // text that is no number here; both fall to the range check. 92 is the length of the
        // longest quarters: July to September has 31 + 31 + 30 days.
        sample.days = number.match(days).hasMatch() ? days.toInt() : 0;
        if (sample.days < 1 || sample.days > 92) {
            fail(QCoreApplication::translate("kovra-host", "--days deve ser um número de 1 a 92: %1").arg(shown(days)));
            return 2;
        }
        if (parser.isSet(seedOption) && parser.isSet(datesOption)) {
            fail(QCoreApplication::translate("kovra-host", "--seed repete um sorteio e --dates dá os dias sem sorteio: não vão juntas"));
            return 2;
        }
        if (parser.isSet(seedOption)) {
            const QString seed = parser.value(seedOption);
            if (!number.match(seed).hasMatch()) {
                fail(QCoreApplication::translate("kovra-host", "--seed deve ser um número inteiro sem sinal: %1").arg(shown(seed)));
                return 2;
            }
            // Kept beside the seed because 0 is a seed a user may ask for, so the number alone
            // could not tell whether one was given.
            sample.seedGiven = true;
            sample.seed = seed.toULongLong();
        }
        if (parser.isSet(datesOption)) {
            for (const QString &text : parser.value(datesOption).split(QLatin1Char(','))) {
                // Form and calendar are checked here, one date at a time, and the first bad one
                // ends the run. Whether the day lies in the quarter is checked in prepareSample(),
                // which knows the quarter.
                const QDate day = dateOption(text);
                if (!day.isValid()) {
                    fail(QCoreApplication::translate("kovra-host", "--dates: não é uma data escrita dd/mm/aaaa: %1").arg(shown(text)));
                    return 2;
                }
                sample.dates << day;
            }
        }
        if (parser.isSet(monthOption)) {
            // The sample needs the month's first day alone; the last is read because readPeriod()
            // fills both. Without --month the date stays invalid, which SampleOptions defines as
            // the quarter's first month.
            QDate last;
            if (!readPeriod(parser, monthOption, fromOption, toOption, today, &sample.month, &last))
                return 2;
        }
        // The status is passed on as it is, 1 or 2, and the message has already been written.
        if (const int status = host::sample::prepareSample(sample, &samplePlan); status != 0)
            return status;
    }
    // The sums and the summary are checked before the database is reached:
    // a pack whose files changed is not worth running again.
    host::VerifyPlan verifyPlan;
    if (verifyRun && parser.isSet(correctionsOption)) {
        // Refused before the pack is read: the pack's folder is never
        // written by a verify, whatever name leads into it.
        verifyPlan.corrections = QFileInfo(parser.value(correctionsOption)).absoluteFilePath();
        // Both names are made absolute first, so a relative name is compared from the same
        // starting folder as the pack's.
        if (const QString refusal = host::correctionsRefusal(verifyPlan.corrections,
                                                             QFileInfo(parser.value(verifyOption)).absoluteFilePath());
            !refusal.isEmpty()) {
            fail(refusal);
            return 2;
        }
    }
    if (verifyRun) {
        if (const int status = host::prepareVerify(QFileInfo(parser.value(verifyOption)).absoluteFilePath(), &verifyPlan);
            status != 0)
            return status;
        // The session must run under the company the pack was filed for. This has to come before
        // sessionParameters() writes the rows the module reads.
        options.company = verifyPlan.summary.company.toDouble();
    }
    // Notes are shown on every run that gets this far and do not stop it; what does is decided by
    // the check below.
    for (const QString &note : settings.notes())
        fail(note);
    // A connection the command line or the environment gives in full needs
    // no settings file for it; the role password is the one setting the
    // session cannot do without.
    const bool connectionGiven = parser.isSet(conninfoOption) || !qEnvironmentVariableIsEmpty("KOVRA_CONNINFO")
                                 || !qEnvironmentVariableIsEmpty("PGSERVICE");
    // Three separate reasons to stop. A problem with a settings file counts even when the
    // connection is given elsewhere; a missing file counts only when it is not; an empty role
    // password always counts, as prepareSession() is handed it in every mode.
    if (settings.fileProblem() || (!settings.found() && !connectionGiven) || settings.rolePassword().isEmpty()) {
        fail(settings.problem());
        return 2;
    }
    host::HostSettings hostSettings;
    // A pack passes the last day of its period; the other modes pass an invalid date, as they have
    // no due date to carry. error lives for the length of this if alone.
    if (QString error; !host::readHostSettings(settings, packRun ? pack.to : QDate(), &hostSettings, &error)) {
        fail(error);
        return 2;
    }
    platform::setPlantTimeZone(hostSettings.timeZone);
    // The watchdog covers the whole run, the start-up included: a database
    // that does not answer the connection is a run that never ends too.
    host::Watchdog startLimit(hostSettings.watchdogMinutes);
    // Not started for the window, which a user may leave open for as long as they like. The text
    // names the stage being timed.
    if (unattended)
        startLimit.start(packRun ? QCoreApplication::translate("kovra-host", "o início do pacote")
                                 : verifyRun ? QCoreApplication::translate("kovra-host", "a conferência do pacote")
                                 : sampleRun ? QCoreApplication::translate("kovra-host", "a amostra trimestral")
                                             : QCoreApplication::translate("kovra-host", "a execução em lote"));

    // The command line comes first, then the environment, then the settings; defaultConninfo()
    // holds the order of the last two.
    options.conninfo = parser.isSet(conninfoOption) ? parser.value(conninfoOption) : defaultConninfo(settings);
    options.rolePassword = settings.rolePassword();
    options.lockTimeout = hostSettings.lockTimeout;
    options.statementTimeout = hostSettings.statementTimeout;
    if (packRun) {
        pack.dir = QFileInfo(parser.value(packOption)).absoluteFilePath();
        pack.company = options.company;
        pack.watchdogMinutes = hostSettings.watchdogMinutes;
        pack.due = hostSettings.due;
        pack.dueRule = hostSettings.dueRule;
        pack.timeZone = hostSettings.timeZone;
        pack.actions = actions;
        // Any whole number above 0 turns this on. An unset variable, or a text that is no number,
        // reads as 0.
        pack.timings = qEnvironmentVariableIntValue("KOVRA_TIMINGS") > 0;
    }
    // Beside the program in a build; in the private library folder when
    // installed.
    QString modulePath = parser.value(moduleOption);
    // --module is used as given, with no search. Otherwise the file beside the program wins, and
    // the library folder is tried only when that one does not exist. If neither does, dlopen()
    // below reports the path that was tried last.
    if (modulePath.isEmpty()) {
        const QDir bin(QCoreApplication::applicationDirPath());
        modulePath = bin.filePath(QStringLiteral("kovra_sigsif.so"));
#ifdef KOVRA_MODULE_FROM_BIN
        if (!QFileInfo::exists(modulePath))
            modulePath = QDir::cleanPath(bin.filePath(QStringLiteral(KOVRA_MODULE_FROM_BIN "/kovra_sigsif.so")));
#endif
    }

    // A plain pointer with no owner: every return from here on closes it by hand, and a new one
    // must do the same.
    data::HostHandle *handle = nullptr;
    try {
        handle = data::HostHandle::open(options.conninfo);
    } catch (const data::DatabaseError &e) {
        // The reason in the user's words; libpq's own text below it, for
        // whoever looks after the server.
        const QString reason = host::connectionFailure(e.message());
        // An empty reason means connectionFailure() has no words of its own for this error, so
        // libpq's text becomes the message itself instead of a second line.
        if (reason.isEmpty()) {
            fail(QCoreApplication::translate("kovra-host", "não foi possível conectar ao banco de dados: %1").arg(oneLine(e.message())));
        } else {
            fail(QCoreApplication::translate("kovra-host", "não foi possível conectar ao banco de dados: %1").arg(reason));
            std::fprintf(stderr, "  libpq: %s\n", oneLine(e.message()).toLocal8Bit().constData());
        }
        data::HostHandle::close(handle);
        return 1;
    }
    try {
        host::prepareSession(handle, options);
    } catch (const data::DatabaseError &e) {
        // A wrong role password is a bad setting, as every other.
        if (e.message().startsWith(QLatin1String("ORA-01979"))) {
            // Names the files the settings were read from, so the user knows where the password
            // stands. This one error is status 2, since a setting is wrong; the other failures to
            // prepare the session are status 1.
            fail(QCoreApplication::translate("kovra-host", "a senha do papel KOVRA_USER nas configurações ([role] "
                                                           "kovra_user_password de %1) não confere com a do banco de "
                                                           "dados")
                     .arg(settings.files().isEmpty() ? QStringLiteral("-") : settings.files().join(QStringLiteral(", "))));
            data::HostHandle::close(handle);
            return 2;
        }
        fail(QCoreApplication::translate("kovra-host", "não foi possível preparar a sessão do banco de dados: %1").arg(oneLine(e.message())));
        data::HostHandle::close(handle);
        return 1;
    }
    try {
        // Follows prepareSession(), which sets up the session these rows belong to, and comes
        // before the module is loaded, which reads them.
        host::writeSessionParameters(handle, host::sessionParameters(options));
    } catch (const data::DatabaseError &e) {
        // Writing the session rows sweeps the rows of ended sessions from
        // every session table: a lock on any of them stops it.
        const QString state = e.sqlState();
        // PostgreSQL's codes for a lock that could not be had in time and for a cancelled
        // statement. Waiting on a lock can end in either, depending on whether the lock timeout or
        // the statement timeout runs out first.
        if (state == QLatin1String("55P03") || state == QLatin1String("57014")) {
            // Asked after the failure, so the other session may have let go by then; an empty list
            // gets the message without table names.
            const QStringList tables = host::lockedSessionTables(handle);
            fail(tables.isEmpty()
                     ? QCoreApplication::translate("kovra-host", "a limpeza inicial das tabelas de sessão esperou por um bloqueio de outra sessão: %1")
                           .arg(oneLine(e.message()))
                     : QCoreApplication::translate("kovra-host", "a limpeza inicial das tabelas de sessão esperou por um bloqueio de outra sessão em %1: %2")
                           .arg(tables.join(QStringLiteral(", ")), oneLine(e.message())));
        } else {
            fail(QCoreApplication::translate("kovra-host", "não foi possível gravar os parâmetros da sessão: %1").arg(oneLine(e.message())));
        }
        data::HostHandle::close(handle);
        return 1;
    }

    // RTLD_NOW resolves every symbol at once, so a module that lacks one fails here with a message
    // and not in the middle of a run. RTLD_LOCAL keeps its symbols from being used by libraries
    // loaded later.
    void *library = dlopen(QFile::encodeName(modulePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror() describes the latest failure and clears it as it is read, so it is called once
        // and before any other dl function.
        fail(QCoreApplication::translate("kovra-host", "não foi possível carregar o módulo: %1").arg(QString::fromLocal8Bit(dlerror())));
        data::HostHandle::close(handle);
        return 1;
    }
    // The cast is taken on trust by the compiler: the function types in Exports.h must match what
    // the module exports. The names are looked up exactly as written.
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
    auto exScreen = reinterpret_cast<ExFRMapaSigsifFn>(dlsym(library, "Ex_F_RMapa_SIGSIF_PCP063"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(library, "LibExit"));
    // All three are checked before the first is called, so a run never starts with a module it
    // could not end through LibExit.
    if (!dbSync || !exScreen || !libExit) {
        fail(QCoreApplication::translate("kovra-host", "falta ao módulo um dos seus pontos de entrada: %1").arg(modulePath));
        dlclose(library);
        data::HostHandle::close(handle);
        return 1;
    }

    int status = 0;
    // Without a window every modal window is answered, from before the
    // screen exists: an error while it opens must end the run, not wait.
    std::unique_ptr<host::WindowAnswerer> answers;
    // Stays null for the window, where the user answers. The four branches that dereference it
    // below are those of these four flags.
    if (batchRun || packRun || verifyRun || sampleRun)
        answers = std::make_unique<host::WindowAnswerer>();
    // Opens the screen non-modally, lets Qt work off the pending events so that the window is
    // really shown, and then looks it up. Null means it did not open. The pack, verify and sample
    // runs receive the function itself, so they decide when to open the screen.
    auto openScreen = [&]() -> QWidget * {
        exScreen(0, 0);
        QCoreApplication::processEvents();
        return openedScreen();
    };
    try {
        // Hands the module the connection, so it comes before any call that opens a screen.
        dbSync(0, handle, 0);
        if (sampleRun) {
            // The sample is kept with the packs: PDF/A as theirs.
            qputenv("KOVRA_PDF_ARCHIVAL", "1");
            // The plan was made before there was a connection, so the handle and the time zone are
            // added just before the run. The verify and the pack are completed in the same way.
            samplePlan.hostHandle = handle;
            samplePlan.timeZone = hostSettings.timeZone;
            status = host::sample::runSample(samplePlan, openScreen, *answers);
        } else if (verifyRun) {
            verifyPlan.hostHandle = handle;
            verifyPlan.timeZone = hostSettings.timeZone;
            status = host::verifyPack(verifyPlan, openScreen, *answers);
        } else if (packRun) {
            // Regulatory records are kept for years: the pack's PDFs are
            // PDF/A (the report engine reads this for every PDF file).
            qputenv("KOVRA_PDF_ARCHIVAL", "1");
            pack.hostHandle = handle;
            status = host::runPack(pack, openScreen, *answers);
        } else if (batchRun) {
            QWidget *screen = openScreen();
            // Asked before the null check: an error window that was answered while the screen
            // opened is the real cause, and a second message about a missing screen would hide it.
            if (answers->failed) {
                status = host::BatchFailed;
            } else if (!screen) {
                fail(QCoreApplication::translate("kovra-host", "o módulo não abriu a tela"));
                status = host::BatchFailed;
            } else {
                status = host::runBatch(screen, batch, *answers).status;
                // The path is the one thing a batch run's success puts on standard output here,
                // and in the bytes of the file's name, so a script can take the line as it is. The
                // other outcomes print no path.
                if (status == host::BatchPrinted)
                    std::fprintf(stdout, "%s\n", QFile::encodeName(batch.pdf).constData());
            }
        } else if (parser.isSet(nonModalOption)) {
            // The call returns at once with the screen open, so the event loop has to run here; it
            // ends when the last window is closed.
            exScreen(0, 0);
            status = QApplication::exec();
        } else {
            // With 1 as its last argument the screen is modal and the call lasts until it is
            // closed, so no event loop follows and status stays 0.
            exScreen(0, 1);
        }
    } catch (const data::DatabaseError &e) {
        // Caught here so that the closing steps below still run after a failure, and while the
        // module, from which the error may come, is still loaded.
        fail(QCoreApplication::translate("kovra-host", "o módulo falhou: %1").arg(e.message()));
        status = 1;
    } catch (const std::exception &e) {
        fail(QCoreApplication::translate("kovra-host", "o módulo falhou: %1").arg(QString::fromUtf8(e.what())));
        status = 1;
    }
    // The order matters: LibExit is code inside the library, so it runs before dlclose(), and the
    // connection the module was given through DBSync is closed last, when nothing of the module
    // can use it any more.
    libExit();
    dlclose(library);
    data::HostHandle::close(handle);
    return status;
}
