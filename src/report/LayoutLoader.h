#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace kovra::report {

class Report;

// Builds reports from layout files, the JSON format described in
// LayoutFormat.md. The layouts belong to the screens and forms that print
// them, which keep them in their own resources. Every error (malformed JSON,
// an unknown key or item type, a duplicate name, a missing frame file)
// throws LayoutError naming the file and the item.

// Loads a layout from a file or resource path; a frame it uses is looked up
// in the same directory.
std::unique_ptr<Report> loadLayout(const QString &path);

// Loads a layout held in memory; `frameDirectory` is where its frame file is
// looked up (without one, a layout that uses a frame is refused).
std::unique_ptr<Report> loadLayoutFromJson(const QByteArray &json, const QString &sourceName = QStringLiteral("layout"),
                                           const QString &frameDirectory = {});

} // namespace kovra::report
