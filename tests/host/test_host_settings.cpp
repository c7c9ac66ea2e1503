/*
 * Checks how a settings text becomes the host's settings, and from which files that text is
 * gathered. Two tests pass a text through DeploymentSettings::fromText to readHostSettings, one
 * expecting a refusal with a named setting, the other the exact values. The rest exercise the file
 * side: the order of the three places, their default paths and the environment variable that
 * replaces them. Qt Test runs a slot once for each row that the slot of the same name ending in
 * _data adds. The file tests work in temporary folders, and the tests that change environment
 * variables put them back before comparing anything.
 */
#include "DeploymentSettings.h"
#include "HostSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using kovra::host::HostSettings;
using kovra::host::readHostSettings;
using kovra::module::DeploymentSettings;

namespace {

// Every day of a leap year: no business day is left.
QString everyDay()
{
    QStringList days;
    // 2024 is chosen so that 02-29 is in the list too, 366 entries in all. With a common year that
    // date would be missing and could remain a business day in a leap year.
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1))
        days << d.toString(QStringLiteral("MM-dd"));
    return days.join(QLatin1Char(','));
}

// Makes the parent folders first, because the places under a fresh temporary folder do not exist
// yet. A folder that could not be made shows up as a failed open, and a short write also gives
// false. The file is closed when the function returns, so its content can be read back at once.
bool writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

class TestHostSettings : public QObject {
    Q_OBJECT
private slots:
    // Each bad value of a numeric setting is refused at start-up with a
    // message that names the setting, and echoes the value cut short.
    void refused_data()
    {
        QTest::addColumn<QString>("lines");
        // An invalid date here means that no pack is being made, and then the due-date rule is not
        // evaluated. The [pack] rows therefore need a real month, or their bad values would go
        // unnoticed.
        QTest::addColumn<QDate>("packMonth");
        QTest::addColumn<QString>("message");
        const QDate march(2026, 3, 31);
        const QString watchdog = QStringLiteral("a configuração [batch] watchdog_minutes");
        // The values close to the limits pair with accepted ones below: 0.01 minutes is 0.6 s and
        // refused while 0.0167 is about one second and taken, and 1441 is one minute more than the
        // 1440 of a day. The others are not finite, not positive, far out of range or not plain
        // numbers.
        for (const char *value : {"1e300", "inf", "-inf", "nan", "1e-9", "0", "-1", "0.01", "1441", "1e5", "sixty", "60min"})
            QTest::addRow("watchdog_minutes=%s", value)
                << QStringLiteral("[batch]\nwatchdog_minutes=%1\n").arg(QLatin1String(value)) << QDate() << watchdog;
        // 131,072 digits, to prove that the message does not carry the whole value: refused()
        // allows it fewer than 300 characters.
        QTest::newRow("watchdog_minutes of 128 KB")
            << QStringLiteral("[batch]\nwatchdog_minutes=%1\n").arg(QString(128 * 1024, QLatin1Char('9'))) << QDate()
            << watchdog;
        // 25d is 2,160,000,000 ms, more than the 2,147,483,647 a signed 32-bit number holds,
        // whereas the 24d accepted below is 2,073,600,000 ms. 2147483648 is the first whole number
        // past that same limit. 10s5 has a valid start, so it checks that the text after the unit
        // is not ignored.
        for (const char *key : {"lock_timeout", "statement_timeout"})
            for (const char *value : {"abc", "-1s", "10 parsecs", "25d", "1e10", "2147483648", "nan", "inf", "10s5"})
                QTest::addRow("%s=%s", key, value)
                    << QStringLiteral("[session]\n%1=%2\n").arg(QLatin1String(key), QLatin1String(value)) << QDate()
                    << QStringLiteral("a configuração [session] %1").arg(QLatin1String(key));
        // The empty value matters: a key that is present but blank is refused and does not fall
        // back to the default zone, as a missing key does.
        for (const char *value : {"Mars/Olympus", "", "America/Sao Paulo", "../../etc/localtime", "Sao_Paulo"})
            QTest::addRow("time_zone=%s", value)
                << QStringLiteral("[module]\ntime_zone=%1\n").arg(QLatin1String(value)) << QDate()
                << QStringLiteral("a configuração [module] time_zone");
        // No month has more than 23 weekdays, so 24 could never be reached. 1e1 is refused
        // although it equals ten, so the day has to be written in plain digits, and the twenty
        // nines overflow even a 64-bit integer.
        for (const char *value : {"0", "24", "-3", "ten", "1e1", "99999999999999999999", "nan"})
            QTest::addRow("due_business_day=%s", value)
                << QStringLiteral("[pack]\ndue_business_day=%1\n").arg(QLatin1String(value)) << march
                << QStringLiteral("a seção [pack] das configurações: due_business_day");
        QTest::newRow("holidays: a day that is none") << QStringLiteral("[pack]\nholidays=02-30\n") << march
                                                      << QStringLiteral("a seção [pack] das configurações: holidays");
        QTest::newRow("holidays: every day of the year")
            << QStringLiteral("[pack]\nholidays=%1\n").arg(everyDay()) << march
            << QStringLiteral("a seção [pack] das configurações: holidays e due_business_day não deixam prazo");
        // Every weekday of the year but nine: the tenth business day is
        // more than a year away.
        QStringList weekdays;
        int spared = 0;
        // Walks from 1 April 2026, the first day after the pack's month, to 31 March 2027. The
        // counter moves on weekdays only, because the test of the weekday comes first and
        // short-circuits. The nine spared days are 1, 2, 3, 6, 7, 8, 9, 10 and 13 April, so the
        // first holiday listed is 14 April.
        for (QDate d(2026, 4, 1); d.year() == 2026 || d.month() < 4; d = d.addDays(1))
            if (d.dayOfWeek() <= 5 && spared++ >= 9)
                weekdays << d.toString(QStringLiteral("MM-dd/2026"));
        QTest::newRow("holidays: nine business days left in the year")
            << QStringLiteral("[pack]\nholidays=%1\n").arg(weekdays.join(QLatin1Char(','))) << march
            << QStringLiteral("não deixam prazo em até um ano depois de 03/2026");
    }
    void refused()
    {
        QFETCH(QString, lines);
        QFETCH(QDate, packMonth);
        QFETCH(QString, message);
        HostSettings read;
        QString error;
        // The error has to come from readHostSettings: fromText returns its settings without
        // reporting anything here, even for a bad value.
        QVERIFY(!readHostSettings(DeploymentSettings::fromText(lines), packMonth, &read, &error));
        QVERIFY2(error.startsWith(message) || error.contains(message), qPrintable(error));
        QVERIFY2(error.size() < 300, qPrintable(QStringLiteral("%1 characters").arg(error.size())));
    }

    // Good values are taken as written; outside a pack the due date is not
    // asked for.
    void accepted_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QDate>("packMonth");
        QTest::addColumn<double>("watchdog");
        QTest::addColumn<QDate>("due");
        // 15 April 2026 is the eleventh weekday of that month. It is the tenth business day
        // because one weekday before it, Good Friday on the 3rd, does not count although no
        // holidays are configured.
        QTest::newRow("defaults") << QString() << QDate(2026, 3, 1) << 60.0 << QDate(2026, 4, 15);
        QTest::newRow("a second") << QStringLiteral("[batch]\nwatchdog_minutes=0.0167\n") << QDate() << 0.0167 << QDate();
        QTest::newRow("a day") << QStringLiteral("[batch]\nwatchdog_minutes=1440\n") << QDate() << 1440.0 << QDate();
        QTest::newRow("durations") << QStringLiteral("[session]\nlock_timeout=1.5s\nstatement_timeout=24d\n") << QDate()
                                   << 60.0 << QDate();
        QTest::newRow("another zone") << QStringLiteral("[module]\ntime_zone=America/Manaus\n") << QDate() << 60.0 << QDate();
        QTest::newRow("UTC") << QStringLiteral("[module]\ntime_zone=UTC\n") << QDate() << 60.0 << QDate();
        // The same list is refused above when a pack month is given. Here it must pass, so a run
        // that makes no pack is not stopped by a [pack] section that leaves no due date.
        QTest::newRow("every day a holiday, no pack") << QStringLiteral("[pack]\nholidays=%1\n").arg(everyDay()) << QDate()
                                                      << 60.0 << QDate();
    }
    // The files of the earlier versions' folder, the machine's and the
    // user's, read in that order: a later file's value wins, the earlier
    // folder's file is read with a note, an unusable file stops the reading.
    // Each text is a file's content, "-" no file, "DIR" a folder in its place.
    void readingOrder_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("zone");   // [module] time_zone read
        QTest::addColumn<QString>("role");   // [role] kovra_user_password read
        QTest::addColumn<int>("notes");
        QTest::addColumn<QString>("problem"); // the start of problem(), empty for none
        // Each text carries its own section header, so the texts can be joined in one file in any
        // order.
        const QString role = QStringLiteral("[role]\nkovra_user_password=%1\n");
        const QString zone = QStringLiteral("[module]\ntime_zone=%1\n");
        QTest::newRow("none") << "-" << "-" << "-" << "America/Sao_Paulo" << "" << 0
                              << "não há arquivo de configurações: nenhum de ";
        QTest::newRow("the machine's alone") << "-" << role.arg("SYS") << "-" << "America/Sao_Paulo" << "SYS" << 0 << "";
        QTest::newRow("the user's alone") << "-" << "-" << role.arg("USR") << "America/Sao_Paulo" << "USR" << 0 << "";
        QTest::newRow("the user's over the machine's")
            << "-" << role.arg("SYS") + zone.arg("America/Manaus") << role.arg("USR") << "America/Manaus" << "USR" << 0
            << "";
        // Values are merged key by key, not file by file: the zone comes from the machine's file,
        // while the password, which that file lacks, still comes from the earlier one.
        QTest::newRow("the machine's over the earlier")
            << role.arg("OLD") + zone.arg("America/Recife") << zone.arg("America/Belem") << "-" << "America/Belem"
            << "OLD" << 1 << "";
        QTest::newRow("the earlier alone, with a note") << role.arg("OLD") << "-" << "-" << "America/Sao_Paulo" << "OLD"
                                                        << 1 << "";
        // Within one file the first line wins, the opposite of the rule between files, where the
        // later one does.
        QTest::newRow("the first line of a name within a file")
            << "-" << role.arg("FIRST") + role.arg("SECOND") << "-" << "America/Sao_Paulo" << "FIRST" << 0 << "";
        // Files that were read without trouble still give a problem when none of them holds the
        // role password. The zone is taken all the same.
        QTest::newRow("no role password in any") << "-" << zone.arg("America/Manaus") << zone.arg("America/Belem")
                                                 << "America/Belem" << "" << 0
                                                 << "os arquivos de configurações ";
        // The user's file holds a password, yet the expected role is empty: reading stops at the
        // folder and never gets to that file.
        QTest::newRow("the machine's a folder") << "-" << "DIR" << role.arg("USR") << "America/Sao_Paulo" << "" << 0
                                                << "o arquivo de configurações ";
    }

    void readingOrder()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, system);
        QFETCH(QString, user);
        QFETCH(QString, zone);
        QFETCH(QString, role);
        QFETCH(int, notes);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const DeploymentSettings::Places places{dir.filePath(QStringLiteral("share/kovra/kovra.conf")),
                                                dir.filePath(QStringLiteral("etc/kovra/kovra.conf")),
                                                dir.filePath(QStringLiteral("config/kovra/kovra.conf"))};
        const std::pair<QString, QString> files[] = {{places.earlier, earlier}, {places.system, system}, {places.user, user}};
        for (const auto &[path, content] : files) {
            // DIR makes a folder at the path of the file itself, so the path exists but cannot be
            // read as a file. For "-" nothing is created, not even the parent folder.
            if (content == QLatin1String("DIR"))
                QVERIFY(QDir().mkpath(path));
            else if (content != QLatin1String("-"))
                QVERIFY(writeFile(path, content.toUtf8()));
        }
        const DeploymentSettings settings = DeploymentSettings::load(places);
        QCOMPARE(settings.timeZone(), zone);
        QCOMPARE(settings.rolePassword(), role);
        QCOMPARE(settings.notes().size(), notes);
        // The note has to name both the file found in the earlier folder and the user's path.
        if (notes)
            QVERIFY2(settings.notes().first().contains(places.earlier) && settings.notes().first().contains(places.user),
                     qPrintable(settings.notes().first()));
        // An empty expectation needs its own branch, since every text starts with the empty string
        // and a real problem would pass. Otherwise only the start is compared.
        if (problem.isEmpty())
            QVERIFY2(settings.problem().isEmpty(), qPrintable(settings.problem()));
        else
            QVERIFY2(settings.problem().startsWith(problem), qPrintable(settings.problem()));
    }

    // Where the files are looked for: the machine's in /etc, the user's
    // under XDG_CONFIG_HOME (else ~/.config); KOVRA_SETTINGS's file instead.
    void places_data()
    {
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("user");
        QTest::newRow("XDG_CONFIG_HOME") << "/srv/cfg" << "/srv/cfg/kovra/kovra.conf";
        QTest::newRow("the default") << "" << QDir::homePath() + QStringLiteral("/.config/kovra/kovra.conf");
    }

    void places()
    {
        QFETCH(QString, configHome);
        QFETCH(QString, user);
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        if (configHome.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
        const DeploymentSettings::Places places = DeploymentSettings::places();
        // Restored before the comparisons, because a failed QCOMPARE returns from the function and
        // would leave the changed value to later tests. A null array means the variable was not
        // set at all, which differs from set but empty.
        saved.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", saved);
        QCOMPARE(places.system, QStringLiteral("/etc/kovra/kovra.conf"));
        QCOMPARE(places.user, user);
        QVERIFY(places.earlier.endsWith(QStringLiteral("/kovra/kovra.conf")));
    }

    void explicitFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chosen.conf"));
        QVERIFY(writeFile(path, "[role]\nkovra_user_password=CHOSEN\n"));
        const QByteArray saved = qgetenv("KOVRA_SETTINGS");
        qputenv("KOVRA_SETTINGS", path.toUtf8());
        const DeploymentSettings settings = DeploymentSettings::load();
        // The first settings are already loaded, so the variable can now point to a file that does
        // not exist. Only the problem text of this second load is kept.
        qputenv("KOVRA_SETTINGS", dir.filePath(QStringLiteral("missing.conf")).toUtf8());
        const QString missing = DeploymentSettings::load().problem();
        saved.isNull() ? qunsetenv("KOVRA_SETTINGS") : qputenv("KOVRA_SETTINGS", saved);
        QCOMPARE(settings.rolePassword(), QStringLiteral("CHOSEN"));
        // The chosen file is the only one read: the usual places add nothing to it.
        QCOMPARE(settings.files(), QStringList{path});
        QVERIFY(settings.notes().isEmpty());
        QVERIFY2(missing.contains(QStringLiteral("missing.conf")) && missing.contains(QStringLiteral("não existe")),
                 qPrintable(missing));
    }

    void accepted()
    {
        QFETCH(QString, lines);
        QFETCH(QDate, packMonth);
        QFETCH(double, watchdog);
        QFETCH(QDate, due);
        HostSettings read;
        QString error;
        QVERIFY2(readHostSettings(DeploymentSettings::fromText(lines), packMonth, &read, &error), qPrintable(error));
        // QCOMPARE compares doubles with a relative tolerance, so 0.0167 need not match bit for
        // bit.
        QCOMPARE(read.watchdogMinutes, watchdog);
        // Without a pack month both sides are invalid dates, which compare equal, so this also
        // checks that no due date was filled in.
        QCOMPARE(read.due, due);
    }
};

// The guiless main creates a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestHostSettings)
#include "test_host_settings.moc"
