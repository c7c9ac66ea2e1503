#pragma once

#include "SampleLines.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::host::sample {

// One part of the sample: a day drawn (the daily maps' lines of that day)
// or the month of the other maps.
struct SampleSection {
    QDate day;   // invalid: the month's section
    QDate month; // the month's first day, for the month's section
    QList<SampleLine> lines;
    QStringList notes; // what a map of it could not show ("not filed in the pack")
    int agreeing() const;
    int differing() const { return int(lines.size()) - agreeing(); }
};

struct SampleDocumentData {
    QString plant;
    QString sif;
    Quarter quarter;
    QString how; // how the days were chosen, as the document says it
    QList<QDate> days;
    QDateTime emitted; // on the plant's clock
    QList<SampleSection> sections; // the days in order, then the month
};

// The file names in OUT: amostra-<q>-<aaaa>.pdf and .csv.
QString sampleStem(const Quarter &quarter);

// What a section is called in the document: "05/03/2026" or "03/2026".
QString sectionName(const SampleSection &section);

// The sample as CSV: its heading lines (the plant, the SIF number, the
// quarter, the days and how they were chosen), a summary line per section,
// then each line and its records. Columns TIPO, SECAO, MAPA, LINHA,
// ARQUIVADO, AGORA, RESULTADO, LINHAS, CONFEREM, DIFEREM.
QByteArray sampleCsv(const SampleDocumentData &data);

// The sample as PDF (archival when KOVRA_PDF_ARCHIVAL is set), written
// through the report engine's writer: whole or not at all.
bool writeSamplePdf(const SampleDocumentData &data, const QString &path, QString *error);

} // namespace kovra::host::sample
