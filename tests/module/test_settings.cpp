/*
 * Checks the reading of two kinds of INI text: the deployment settings and the translations of a
 * control's own texts. Settings come from a string or from a file on disk, and a file that cannot
 * be used is told by the full sentence in problem(). The localizer cases write a temporary file,
 * load it and look a text up. One case goes further and hands the loaded texts to setControlTexts,
 * then reads them off the buttons of a date field's calendar.
 */
#include "ControlTexts.h"
#include "DateEdit.h"
#include "DeploymentSettings.h"
#include "U_Datamodule_Library.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace kovra;
using namespace kovra::module;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void defaultParameterList()
    {
        // The server name and the password both hold "=" in their values, so a line may be split
        // at its first "=" only. The PASSWORD under [parameters] is there to be left out of the
        // list.
        const auto settings = DeploymentSettings::fromText(QStringLiteral(
            "[database]\nserver_name=host=/run/pg port=5439 dbname=kovra\nuser_name=kovra_app\npassword=x=y\n"
            "[parameters]\nDEFAULT COMPANY=2\nPASSWORD=leak\nEXTRA=1\n"));
        const QStringList list = settings.defaultParameterList();
        QCOMPARE(list.first(), QStringLiteral("SERVER NAME=host=/run/pg port=5439 dbname=kovra"));
        QVERIFY(list.contains(QStringLiteral("USER NAME=kovra_app")));
        QVERIFY(list.contains(QStringLiteral("DEFAULT COMPANY=2")));
        QVERIFY(list.contains(QStringLiteral("EXTRA=1")));
        // The text sets no protocol, so this line is supplied by the settings themselves, straight
        // after the server name.
        QCOMPARE(list.indexOf(QStringLiteral("NET PROTOCOL=TNS")), 1);
        // The password never travels in the list.
        for (const QString &line : list)
            QVERIFY2(!line.startsWith(QStringLiteral("PASSWORD"), Qt::CaseInsensitive), qPrintable(line));
        QCOMPARE(settings.databasePassword(), QStringLiteral("x=y")); // everything after the first "="
        // No time zone in the text either: this is the default.
        QCOMPARE(settings.timeZone(), QStringLiteral("America/Sao_Paulo"));
    }

    // A settings file that cannot serve a login says which file and why,
    // instead of failing later on the role check.
    void unusableSettingsFile()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("nothing.conf"));
        QCOMPARE(DeploymentSettings::load(missing).problem(),
                 QStringLiteral("o arquivo de configurações %1 não existe").arg(missing));
        QCOMPARE(DeploymentSettings::load(dir.path()).problem(),
                 QStringLiteral("o arquivo de configurações %1 é uma pasta").arg(dir.path()));
        // Readable and well formed, but without a [role] section, so the message has to name the
        // missing key instead of a fault in the file.
        const QString noRole = dir.filePath(QStringLiteral("norole.conf"));
        QFile file(noRole);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[database]\nuser_name=kovra_app\n");
        file.close();
        QCOMPARE(DeploymentSettings::load(noRole).problem(),
                 QStringLiteral("o arquivo de configurações %1 não tem [role] kovra_user_password").arg(noRole));
        if (::geteuid() != 0) { // root reads any file
            // An empty set clears the permission bits. The file is the one that just lacked its
            // role, and now the message is about permission: the reading is judged before the
            // content.
            QVERIFY(file.setPermissions(QFileDevice::Permissions()));
            QCOMPARE(DeploymentSettings::load(noRole).problem(),
                     QStringLiteral("não foi possível ler o arquivo de configurações %1: permissão negada").arg(noRole));
        }
        // The role password alone is enough; a missing [database] section is not reported as a
        // problem.
        QVERIFY(DeploymentSettings::fromText(QStringLiteral("[role]\nkovra_user_password=X\n")).problem().isEmpty());
    }

    void localizer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("today");
        // The section is picked by a language's number: with 0 and 1 listed the text comes from
        // [1], with 0 alone it comes from [0]. Without [Languages] the [0] section is not used at
        // all.
        QTest::newRow("second language") << "[Languages]\n0=Portuguese\n1=Spanish\n[0]\nToday=Hoje\n[1]\nToday=Hoy\n" << true << "Hoy";
        QTest::newRow("clamped to the last") << "[Languages]\n0=Portuguese\n[0]\nToday=Hoje\n" << true << "Hoje";
        QTest::newRow("no languages") << "[0]\nToday=Hoje\n" << false << "Today";
    }

    void localizer()
    {
        QFETCH(QString, file);
        QFETCH(bool, active);
        QFETCH(QString, today);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.toUtf8());
        out.close();
        Localizer localizer;
        localizer.load(path);
        QCOMPARE(localizer.isActive(), active);
        // Both arguments are the same word, so the inactive row gets "Today" back untranslated.
        QCOMPARE(localizer.text(QStringLiteral("Today"), QStringLiteral("Today")), today);
    }

    // The file's entries reach the date fields' own texts.
    void localizerTextsReachTheDateField()
    {
        forms::DateEdit date;
        date.showCalendar();
        // This pointer is used again after the second showCalendar, so the popup has to keep its
        // buttons and change their texts in place.
        auto *today = date.popup()->findChild<QPushButton *>(QStringLiteral("today"));
        QVERIFY(today);
        QCOMPARE(today->text(), QStringLiteral("Hoje"));
        date.popup()->hide();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("[Languages]\n0=English\n1=Spanish\n[0]\ncxSDatePopupToday=Today\n"
                  "[1]\ncxSDatePopupToday=Hoy\ncxSDatePopupClear=Borrar\n");
        out.close();
        Localizer localizer;
        QVERIFY(localizer.load(path));
        // Set after the popup was built and shown once: the new texts have to arrive when it is
        // shown again.
        platform::setControlTexts(localizer.texts());
        date.showCalendar();
        QCOMPARE(today->text(), QStringLiteral("Hoy"));
        QCOMPARE(date.popup()->findChild<QPushButton *>(QStringLiteral("clear"))->text(), QStringLiteral("Borrar"));
        // Clears the texts, so Spanish does not carry over to whatever runs later in the same
        // process.
        platform::setControlTexts({});
    }

    void missingTranslationFileIsSkipped()
    {
        Localizer localizer;
        QVERIFY(!localizer.load(QStringLiteral("/nonexistent/traducaodevexpress.ini")));
        QVERIFY(!localizer.isActive());
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
