#pragma once

#include "course/source.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace oralnest::course {

/// One file of a package, at its name inside the unit folder.
struct Entry {
    QString name;
    QByteArray bytes;
};

/// Gives the MP3 of a spoken text.
using Speaker = std::function<QByteArray(const QString& text)>;

/// The unit folder's name that the readers look for; the package is this name followed by ".zip".
QString unitFolderName(const Book& book, const Unit& unit);

/// The text each sentence's model recording speaks.
QString spokenText(const Sentence& sentence);

/// Every file of a unit's folder: its XML files, pictures, recordings and, for a textbook unit, its cover.
std::vector<Entry> packageEntries(const Book& book, const Unit& unit, const Speaker& speaker);

/// Writes a zip whose entries lie at its top, so that unpacking it into the unit folder gives the files.
void writeZip(const QString& path, const std::vector<Entry>& entries);

/// The two tables that start-up loads, as the app reads them.
QByteArray exerciseTypeTable(const Course& course);
QByteArray coverTable(const Course& course);

} // namespace oralnest::course
