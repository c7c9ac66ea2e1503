// The first business day of every month of a span of years, by the host's
// own due date rule (the first business day of a month is the due date of
// the month before with due_business_day=1): what the scheduling script
// must find too. Usage: first_business_days <holidays> <first year> <last year>
#include "DueDate.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: first_business_days <holidays> <first year> <last year>\n");
        return 2;
    }
    kovra::host::DueRule rule;
    QString error;
    if (!kovra::host::DueRule::parse(QStringLiteral("1"), QString::fromUtf8(argv[1]), &rule, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    const int first = QByteArray(argv[2]).toInt();
    const int last = QByteArray(argv[3]).toInt();
    for (int year = first; year <= last; ++year)
        for (int month = 1; month <= 12; ++month)
            std::printf("%04d-%02d %s\n", year, month,
                        qPrintable(rule.dueDate(QDate(year, month, 1).addMonths(-1)).toString(Qt::ISODate)));
    return 0;
}
