#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace kovra::report {

class Report;

// Builds reports from layout files, the JSON format described in
// layouts/README.md. The layouts of the module's reports are compiled into
// the library as resources. Every error (malformed JSON, an unknown key or
// item type, a duplicate name, a missing frame file) throws LayoutError
// naming the file and the item.

// The resource path of a built-in layout: ":/kovra/report/layouts/<name>.json".
QString layoutPath(const QString &reportName);

// Loads a layout from a file or resource path; a frame it uses is looked up
// in the same directory.
std::unique_ptr<Report> loadLayout(const QString &path);

// Loads a layout held in memory; `frameDirectory` is where its frame file is
// looked up (the built-in layouts' directory by default).
std::unique_ptr<Report> loadLayoutFromJson(const QByteArray &json, const QString &sourceName = QStringLiteral("layout"),
                                           const QString &frameDirectory = {});

} // namespace kovra::report
